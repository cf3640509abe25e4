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

constexpr std::chrono::seconds kGrownMenuLimit{90};

struct TGrownMenuCase {
    const char* what;
    const char* object;
    int objects;
    const char* effectors;
};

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

size_t CountOccurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(MenuSceneSizeTest, AHugeMenuSceneStillShowsTheMenu) {
    const TGrownMenuCase cases[] = {
        {"objects sharing one effector", "<object effector=\"e\"/>\n", 50000,
         "<effector name=\"e\"><key id=\"x\" time=\"0\" value=\"1\"/><key id=\"x\" time=\"1\" "
         "value=\"2\"/></effector>"},
        {"plain objects", "<object/>\n", 500000, ""},
    };
    const fs::path shipped = fs::canonical(GetExecutableFolder() + "/assets");
    const std::string scene = harness::ReadFile(shipped.string() + "/mainmenu.xml");
    ASSERT_NE(scene.find("</Objects>"), std::string::npos);
    for (const TGrownMenuCase& c : cases) {
        SCOPED_TRACE(c.what);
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
        EXPECT_EQ(CountOccurrences(log, "mainmenu.xml: objects beyond 20000 refused"), 1u);
        fs::remove_all(folder);
    }
}

} // namespace
