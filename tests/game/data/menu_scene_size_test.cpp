// The menu's scene file grown far past what the engine makes of one file: the game still starts, shows its
// menu and draws its frames, having made the scene's bound's worth of objects and said so once.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/app_config.h"
#include "harness/child_process.h"
#include "harness/game_child.h"
#include "harness/harness.h"

namespace {

namespace fs = std::filesystem;

// Wait limit for every forked game in both tests; each grown or refused scene must still let the
// game exit within it.
constexpr std::chrono::seconds kGrownMenuLimit{90};

// One grown scene: what labels the trace, object is the markup repeated objects times, and
// effectors is markup added once near the end of the scene.
struct TGrownMenuCase {
    const char* what;
    const char* object;
    int objects;
    const char* effectors;
};

// Appends object c.objects times, puts that run before the first "</Objects>" and then the
// effectors before the last "</scene>", so the scene must hold both tags. For the first case that
// is 50000 × 23 characters, about 1.15 MB, inside the 32 per object reserved.
std::string GrownMenuScene(const std::string& scene, const TGrownMenuCase& c) {
    std::string objects;
    objects.reserve(static_cast<size_t>(c.objects) * 32);
    for (int i = 0; i < c.objects; ++i) {
        objects += c.object;
    }
    std::string grown = scene;
    grown.insert(grown.find("</Objects>"), objects);
    grown.insert(grown.rfind("</scene>"), c.effectors);
    return grown;
}

// Counts starts of part, resuming one past each hit, so overlapping hits count: "aa" occurs twice
// in "aaa".
size_t CountOccurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Both counts pass the 20000-object bound the log names, by 2.5 and 25 times, so each run must cut
// the objects off and report it.
TEST(MenuSceneSizeTest, AHugeMenuSceneStillShowsTheMenu) {
    const TGrownMenuCase cases[] = {
        {"objects sharing one effector", "<object effector=\"e\"/>\n", 50000,
         "<effector name=\"e\"><key id=\"x\" time=\"0\" value=\"1\"/><key id=\"x\" time=\"1\" "
         "value=\"2\"/></effector>"},
        {"plain objects", "<object/>\n", 500000, ""},
    };
    const fs::path shipped = fs::canonical(GetExecutableFolder() + "/assets");
    const std::string scene = harness::ReadFile(shipped.string() + "/mainmenu.xml");
    // Without this anchor GrownMenuScene would have nowhere to insert the objects.
    ASSERT_NE(scene.find("</Objects>"), std::string::npos);
    for (const TGrownMenuCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder per case gives each run its own copy of the assets and its own data home,
        // so the log read below holds only this case's lines.
        const std::string folder = harness::MakeTempFolder();
        fs::create_directories(folder + "/root");
        fs::copy(shipped, folder + "/root/assets", fs::copy_options::recursive);
        ASSERT_TRUE(harness::WriteFile(folder + "/root/assets/mainmenu.xml", GrownMenuScene(scene, c)));
        const harness::TChildGame game{folder + "/root", folder + "/home", 30, nullptr, nullptr};
        const pid_t pid = harness::ForkGame(game, folder + "/output.txt");
        ASSERT_GT(pid, 0);
        const int status = harness::WaitForExit(pid, kGrownMenuLimit);
        EXPECT_TRUE(harness::ExitedWith(status, 0)) << harness::ReadFile(folder + "/output.txt");
        const std::string log = harness::ReadFile(harness::LogPathIn(game.dataHome));
        EXPECT_NE(log.find("show main menu"), std::string::npos) << log;
        // Exactly once: the refusal is one line for the file, not one per object past the bound.
        EXPECT_EQ(CountOccurrences(log, "mainmenu.xml: objects beyond 20000 refused"), 1u);
        fs::remove_all(folder);
    }
}

// A menu scene whose markup is beyond what the parser may be handed: nesting hidden from a careless count
// inside an instruction's quotes, one element with a hundred thousand attributes, and millions of elements no
// reader takes. Each is refused whole before it is parsed, with one line, and the game still shows its menu.
TEST(MenuSceneSizeTest, AMenuSceneBeyondTheMarkupBoundsIsRefusedAndTheMenuStillShows) {
    // Builds text repeated the given number of times, reserving the full length first; the 2000000
    // repeats of "<a/>" make 8 MB.
    const auto repeat = [](const std::string& text, int times) {
        std::string out;
        out.reserve(text.size() * static_cast<size_t>(times));
        for (int i = 0; i < times; ++i) {
            out += text;
        }
        return out;
    };
    // Distinct names a0 to a99999 keep every attribute legal, so only their count can cause the
    // refusal.
    std::string attributes;
    for (int i = 0; i < 100000; ++i) {
        attributes += " a" + std::to_string(i) + "=\"\"";
    }
    // Each scene goes with the one log line its refusal must write; the trailing space is part of
    // the text counted.
    const struct {
        const char* what;
        std::string scene;
        const char* line;
    } cases[] = {
        {"nesting inside an instruction's quotes", "<?pi a=\"><room>" + repeat("<x>", 40000) + "\"?>",
         "xml nested deeper than 256 elements "},
        {"attributes of one element", "<scene" + attributes + "/>", "xml element with more than 1024 attributes "},
        {"elements no reader takes", "<scene>" + repeat("<a/>", 2000000) + "</scene>",
         "xml with more than 524288 elements, attributes and other nodes "},
    };
    const fs::path shipped = fs::canonical(GetExecutableFolder() + "/assets");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = harness::MakeTempFolder();
        fs::create_directories(folder + "/root");
        fs::copy(shipped, folder + "/root/assets", fs::copy_options::recursive);
        ASSERT_TRUE(harness::WriteFile(folder + "/root/assets/mainmenu.xml", c.scene));
        const harness::TChildGame game{folder + "/root", folder + "/home", 30, nullptr, nullptr};
        const pid_t pid = harness::ForkGame(game, folder + "/output.txt");
        ASSERT_GT(pid, 0);
        const int status = harness::WaitForExit(pid, kGrownMenuLimit);
        EXPECT_TRUE(harness::ExitedWith(status, 0)) << harness::ReadFile(folder + "/output.txt");
        const std::string log = harness::ReadFile(harness::LogPathIn(game.dataHome));
        EXPECT_NE(log.find("show main menu"), std::string::npos) << log;
        // Only the log's first 2000 characters are printed with a failure, keeping the report
        // short.
        EXPECT_EQ(CountOccurrences(log, c.line), 1u) << log.substr(0, 2000);
        fs::remove_all(folder);
    }
}

} // namespace
