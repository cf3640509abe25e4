// Numbers at the ends of their types in the game's own data files and saves. Each case writes a few
// small files over a private copy of the shipped data (or into the per-user folder), then runs the real
// game in a forked child: start-up, the screen that uses the numbers, a few seconds of frames, shutdown.
// Every case must end cleanly (no sanitizer report, every frame drawn) within a bounded time and peak
// memory, and log each value beyond its bound as held.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <vector>

#include "app/app_config.h"
#include "app/settings.h"
#include "app/user_info.h"
#include "controller/board_mahjong.h"
#include "controller/controller_windows.h"
#include "data/rewards.h"
#include "harness/child_process.h"
#include "harness/game_child.h"
#include "harness/harness.h"
#include "harness/load_timing.h"
#include "harness/save_bytes.h"
#include "screens/screen_openers.h"
#include "windows/fly_window.h"
#include "windows/window_manager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A hang, not a slow run: a sanitized case takes about 5 s alone and well over a minute on a machine busy
// with other builds; the test's own limit is 300 s.
constexpr auto kExtremeCaseLimit = std::chrono::seconds(200);
// The sanitized game with the shipped data peaks at a few hundred megabytes; a reader that grows
// without bound passes this within seconds.
constexpr long kPeakLimitKb = 2L * 1024 * 1024;
// Enough game time for the level intro, the cells' flight onto the board and some play.
constexpr int kFrames = 300;

// Parts of a case's folder: the data root (holding "assets/") and the per-user data home.
const std::string kAssets = "root/assets/";
const std::string kUser = "home/Korvath Games/Verdanel/";

// ---- What the child does after start-up.

// Opens a screen; when a level plays, answers its dialogs, then runs the play step once.
class TScreenDriver : public harness::TChildReader {
public:
    using TPlay = std::function<void(TBoardMahjong&)>;
    TScreenDriver(std::function<void()> open, TPlay play) : mOpen(std::move(open)), mPlay(std::move(play)) {}

    void Open() override { mOpen(); }

    void Update(float /*dt*/) override {
        if (!mPlay || mPlayed) {
            return;
        }
        for (int id : {kLevelIntroId, kHelpWindowId}) {
            auto* dialog = dynamic_cast<TFlyWindow*>(TMyWindowManager::Get()->FindById(id));
            if (dialog != nullptr && dialog->GetState() == TFlyWindow::kShown) {
                dialog->Close(1);
            }
        }
        TBoardMahjong* controller = TBoardMahjong::FindInstance();
        if (controller != nullptr && controller->GetPlayState() == TBoardMahjong::kStatePlaying) {
            mPlayed = true;
            mPlay(*controller);
        }
    }

private:
    std::function<void()> mOpen;
    TPlay mPlay;
    bool mPlayed = false;
};

// A player named Ann is current (the settings file of a case may have made her already).
void EnsurePlayer() {
    if (TSettings::Get()->GetUserCount() == 0) {
        TSettings::Get()->AddUser("Ann");
    }
}

// The level of the main set at stage 0 is started, its help page already seen.
void StartLevel(int level) {
    EnsurePlayer();
    TModeProgress& progress = TUserInfo::Get()->GetCurrentModeProgress();
    progress.mStage = 0;
    progress.mLevel = level;
    for (bool& shown : progress.mHelpShown) {
        shown = true;
    }
    ShowGameScreen();
}

// The board reports a mistake and a found hidden cell, as a stroke would.
void MistakeAndHiddenCell(TBoardMahjong& controller) {
    MosaicLayoutListener& listener = controller;
    listener.OnMistakes(1);
    listener.OnHiddenCellFound(controller.GetActiveLayout().GetItem(0, 0));
}

// ---- The files of the cases.

const char* const kTinyLevel = R"(<layout>
  <info name="tiny" rows="3" cols="3"/>
  <line line="110"/>
  <line line="120"/>
  <line line="022"/>
</layout>
)";

const char* const kRewardsLevel = R"(<layout>
  <info name="rewards" rows="3" cols="3" rewards="-2147483648,-2147483648;2147483647,1;1,-2147483648"/>
  <line line="110"/>
  <line line="120"/>
  <line line="022"/>
</layout>
)";

const char* const kCountedRewardsLevel = R"(<layout>
  <info name="counted" rows="3" cols="3" rewardscount="2147483647"/>
  <line line="110"/>
  <line line="120"/>
  <line line="022"/>
</layout>
)";

// Two levels of one stage: the first plays, the second lies far off the screen.
const char* const kExtremeStages = R"(<catalogue>
  <frames>
    <frame id="far" x="2147483647" y="-2147483648" xback="2147483647" yback="-2147483648"
           frame="textures/frames/frame5x5" back="textures/frames/back5x5"/>
  </frames>
  <stages folder="levels/">
    <back back="textures/backs/back1" hero=""/>
    <tilesets gametype="0" canchange="1" tilesets="basic"/>
    <reward i="-2147483648" reward="acorn"/>
    <reward i="2147483647" reward="leaf"/>
    <stage frame="far">
      <level filename="tiny.xml" name="tiny" maxerrors="2147483647" time="1e30" backidx="-2147483648"
             laytype="2147483647" previewtype="-2147483648" hiddencells="2147483647"/>
      <level filename="tiny.xml" name="far" startx="2147483647" starty="-2147483648"/>
    </stage>
  </stages>
  <stagesusual folder="levels/">
    <stage><level filename="tiny.xml" name="tiny"/></stage>
  </stagesusual>
</catalogue>
)";

const char* const kRewardLevelsStages = R"(<catalogue>
  <stages folder="levels/">
    <back back="textures/backs/back1" hero=""/>
    <tilesets gametype="0" canchange="1" tilesets="basic"/>
    <stage>
      <level filename="rewards.xml" name="rewards"/>
      <level filename="counted.xml" name="counted"/>
    </stage>
  </stages>
</catalogue>
)";

const char* const kExtremeSettings = R"(<gamesettings hintmin="-2147483648" hintmax="2147483647" errorsmin="-2147483648"
    errorsmax="2147483647">
  <settings hintrecharge="2147483647" usetimer="1" setnumbersnow="-2147483648" maxerrorscount="2147483647">
    <time time="1e30" type="0"/>
  </settings>
  <settings hintrecharge="-2147483648" maxerrorscount="-2147483648">
    <time time="nan" type="0"/>
  </settings>
  <settings hintrecharge="2147483647" usetimer="1" maxerrorscount="2147483647">
    <time time="-1e30" type="0"/>
  </settings>
  <settings hintrecharge="2147483647" usetimer="1" maxerrorscount="2147483647">
    <time time="inf" type="2147483647"/>
  </settings>
  <baseovercolor color="204.51.51.255"/>
  <baseovercolor color="76.160.64.255"/>
</gamesettings>
)";

const char* const kExtremeRewards = R"(<rewards>
  <reward type="piece" id="acorn" hint="reward_acorn_hint" value="2147483647" image="textures/rewards/acorn"
          imagenotget="textures/rewards/acornoff" small="textures/rewards/acornsmall"
          x="2147483647" y="-2147483648" tipx="2147483647" tipy="-2147483648"/>
  <reward type="piece" id="leaf" hint="reward_leaf_hint" value="-2147483648" image="textures/rewards/leaf"
          imagenotget="textures/rewards/leafoff" small="textures/rewards/leafsmall"
          x="-2147483648" y="2147483647" tipx="-2147483648" tipy="2147483647"/>
</rewards>
)";

const char* const kExtremeHelp = R"(<help>
  <page DX="2147483647" DY="-2147483648">
    <text rect="2147483647.-2147483648.2147483647.2147483647" id="help_goal_title" align="2147483647"
          fontsize="2147483647"/>
    <text x="-2147483648" y="2147483647" w="-2147483648" h="2147483647" id="help_goal_1"/>
    <image image="ui/dialogs/help_clues" x="2147483647" y="-2147483648"/>
    <cadrimage filename="ui/dialogs/help_stroke" frames="6" speed="0.45" cadrw="202" cadrh="162"
               x="2147483647" y="-2147483648"/>
  </page>
</help>
)";

const char* const kExtremeMap = R"(<map>
  <object name="window" type="window" image="textures/map/mapback" x="683" y="384" w="1366" h="768"/>
  <object name="BoardXY" type="rect" x="2147483647" y="-2147483648"/>
  <object name="BoardSpaceWH" type="rect" x="2147483647" y="2147483647"/>
  <object name="StarXY" type="rect" x="2147483647" y="-2147483648"/>
  <object name="StarSpaceX" type="rect" x="2147483647" y="0"/>
  <object name="Prev" type="rect" x="-2147483648" y="2147483647"/>
</map>
)";

// The shipped tileset with every tile's numbers at the ends of int: they are only compared.
std::string ExtremeTileset(const std::string& shipped) {
    std::string text = shipped;
    int count = 0;
    for (const std::string attribute : {"mast=\"", "overcolor=\"", "group=\"", "type=\""}) {
        for (size_t at = text.find(attribute); at != std::string::npos; at = text.find(attribute, at + 1)) {
            const size_t value = at + attribute.size();
            text.replace(value, text.find('"', value) - value, ++count % 2 != 0 ? "2147483647" : "-2147483648");
        }
    }
    return text;
}

// One player, Ann (id 1), current.
std::string AnnSettings() {
    harness::SaveBytes bytes;
    bytes.I32(1000);
    for (int flag : {0, 0, 0, 0, 1}) {
        bytes.U8(flag);
    }
    bytes.I16(0).I16(1).I16(1).I16(1).Str("Ann");
    return bytes.File();
}

// A mode's record at the ends of int: stage, level, scores, and no level results.
void AddExtremeProgress(harness::SaveBytes& bytes) {
    bytes.I32(2147483647).I32(-2147483648LL).I32(-2147483648LL).I32(-7).I32(2147483647);
    for (int flag : {0, 0, 1, 0, 1}) {
        bytes.U8(flag);
    }
    for (int page = 0; page < TModeProgress::kHelpPages; ++page) {
        bytes.U8(1);
    }
    for (int spare = 0; spare < TModeProgress::kSpareFlags; ++spare) {
        bytes.U8(0);
    }
    bytes.I32(0);
}

// Ann's profile: volumes, counter, progress, reward counters and difficulty at the ends of int32.
std::string ExtremeProfile(int rewardCount) {
    harness::SaveBytes bytes;
    bytes.I32(1000);
    bytes.I32(2147483647).I32(-2147483648LL).I32(2147483647);
    bytes.I32(-5).U8(0).U8(0).I16(0);
    bytes.U8(3).U8(0);
    AddExtremeProgress(bytes);
    AddExtremeProgress(bytes);
    for (int reward = 0; reward < rewardCount; ++reward) {
        bytes.U8(0);
    }
    for (int counter = 0; counter < 9; ++counter) {
        bytes.I32(2147483647);
    }
    bytes.I32(2147483647).U8(1).U8(1).I32(-2147483648LL).I32(2147483647);
    bytes.I32(2147483647).I32(0);
    bytes.I32(-2147483648LL).I32(1);
    return bytes.File();
}

struct TExtremeCase {
    const char* name;
    // Paths under the case folder (kAssets... or kUser...) and their text; an empty text means the
    // shipped file changed by edit.
    std::vector<std::pair<std::string, std::string>> files;
    std::function<std::string(const std::string& shipped)> edit;
    std::function<void()> open;
    TScreenDriver::TPlay play;
    // Fragments each of which must appear in one log line; "*" stands for any text within the line.
    std::vector<std::string> logged;
};

void PrintTo(const TExtremeCase& test, std::ostream* out) {
    *out << test.name;
}

std::vector<TExtremeCase> Cases() {
    return {
        {"stages",
         {{kAssets + "stages.xml", kExtremeStages}, {kAssets + "levels/tiny.xml", kTinyLevel}},
         nullptr,
         [] { StartLevel(0); },
         [](TBoardMahjong& controller) {
             MistakeAndHiddenCell(controller);
             controller.StartLevel(0, 1);
         },
         {"level levels/tiny.xml: maxerrors 2147483647 held at 9999", "level levels/tiny.xml: time 1e+30 held at 86400",
          "level levels/tiny.xml: startx 2147483647 held at 536870912",
          "level levels/tiny.xml: starty -2147483648 held at -536870912",
          "map frame far: x 2147483647 held at 536870912", "map frame far: yback -2147483648 held at -536870912",
          "stages.xml reward acorn: i -2147483648 held at -536870912",
          "stages.xml: reward leaf dropped, no level 536870912",
          "level levels/tiny.xml \"tiny\" 3 x 3 (120 x 120 pixels at 536870912, -536870912) does not fit",
          "level 1-2 cannot be loaded: back to the map"}},
        {"level layout rewards",
         {{kAssets + "stages.xml", kRewardLevelsStages},
          {kAssets + "levels/rewards.xml", kRewardsLevel},
          {kAssets + "levels/counted.xml", kCountedRewardsLevel}},
         nullptr,
         [] { StartLevel(0); },
         [](TBoardMahjong& controller) { controller.StartLevel(0, 1); },
         {"Layout levels/rewards.xml: reward 2147483647,1 outside the grid, dropped",
          "Layout levels/counted.xml: rewardscount=2147483647 cut to 6 coloured cells"}},
        {"game settings",
         {{kAssets + "settings.xml", kExtremeSettings}},
         nullptr,
         [] {
             EnsurePlayer();
             OpenDifficultyWindow(nullptr);
         },
         nullptr,
         {"settings.xml: hintmin -2147483648 held at -86400", "settings.xml: hintmax 2147483647 held at 86400",
          "settings.xml: errorsmin -2147483648 held at 0", "settings.xml: errorsmax 2147483647 held at 9999",
          "settings.xml: hintrecharge 2147483647 held at 86400", "settings.xml: maxerrorscount 2147483647 held at 9999",
          "settings.xml: time 1e+30 held at 86400", "settings.xml: time nan held at 0",
          "settings.xml: time -1e+30 held at 0", "settings.xml: time inf held at 86400"}},
        {"rewards",
         {{kAssets + "rewards.xml", kExtremeRewards}},
         nullptr,
         [] {
             EnsurePlayer();
             for (const auto& reward : GetRewardList()) {
                 reward->SetObtained();
             }
             ShowMapScreen();
         },
         nullptr,
         {"reward acorn: x 2147483647 held at 536870912", "reward acorn: y -2147483648 held at -536870912",
          "reward acorn: tipx 2147483647 held at 536870912", "reward acorn: value 2147483647 held at 536870912",
          "reward leaf: x -2147483648 held at -536870912"}},
        {"help book",
         {{kAssets + "help.xml", kExtremeHelp}},
         nullptr,
         [] { OpenHelpWindow(nullptr); },
         nullptr,
         {"help.xml: DX 2147483647 held at 536870912", "help.xml: DY -2147483648 held at -536870912",
          "help.xml: x 2147483647 held at 536870912", "help.xml: w -2147483648 held at 0",
          "help.xml: h 2147483647 held at 536870912"}},
        {"map places",
         {{kAssets + "ui/map.xml", kExtremeMap}},
         nullptr,
         [] {
             EnsurePlayer();
             ShowMapScreen();
         },
         nullptr,
         {"ui/map.xml: BoardXY x * held at 16777216", "ui/map.xml: BoardXY y * held at -16777216",
          "ui/map.xml: BoardSpaceWH x * held at 16777216", "ui/map.xml: StarSpaceX x * held at 16777216",
          "ui/map.xml: Prev x * held at -16777216"}},
        {"tileset",
         {{kAssets + "tilesets/basic.xml", ""}},
         ExtremeTileset,
         [] { StartLevel(0); },
         MistakeAndHiddenCell,
         {}},
        {"profile",
         {{kUser + "settings.dat", AnnSettings()}, {kUser + "user1", ""}},
         nullptr,
         [] { StartLevel(0); },
         MistakeAndHiddenCell,
         {"profile: music volume 2.14748e+06 held at 1", "profile: voice volume -2.14748e+06 held at 0",
          "profile: counter -5 held at 0", "profile: stage 2147483647 of mode 0 out of range, 0 used",
          "profile: level -2147483648 of mode 0 out of range, -1 used", "profile: score -7 held at 0",
          "profile: hidden cells found 2147483647 held at 536870912", "profile: hintrecharge 2147483647 held at 86400",
          "profile: maxerrorscount 2147483647 held at 9999", "profile: time 2.14748e+06 held at 86400",
          "profile: time -2.14748e+06 held at 0"}},
    };
}

// Every regular file under a folder, relative to it.
std::vector<std::string> ShippedFilesUnder(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.push_back(fs::relative(entry.path(), folder).string());
        }
    }
    return files;
}

// Whether some line holds the fragments of the pattern ("*" between them) in order.
bool AnyLineMatches(const std::vector<std::string>& lines, const std::string& pattern) {
    std::vector<std::string> fragments;
    for (size_t from = 0;;) {
        const size_t star = pattern.find('*', from);
        fragments.push_back(pattern.substr(from, star == std::string::npos ? std::string::npos : star - from));
        if (star == std::string::npos) {
            break;
        }
        from = star + 1;
    }
    for (const std::string& line : lines) {
        size_t at = 0;
        bool matched = true;
        for (const std::string& fragment : fragments) {
            at = line.find(fragment, at);
            if (at == std::string::npos) {
                matched = false;
                break;
            }
            at += fragment.size();
        }
        if (matched) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t from = 0; from < text.size();) {
        const size_t end = text.find('\n', from);
        lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        from = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// The sanitizers' first lines of their reports in the child's output.
std::string Reports(const std::string& printed) {
    std::string reports;
    for (const std::string& line : SplitLines(printed)) {
        if (line.find("runtime error") != std::string::npos || line.find("ERROR: ") != std::string::npos ||
            line.find("SUMMARY: ") != std::string::npos) {
            reports += line + "\n";
        }
    }
    return reports;
}

class ExtremeNumbersTest : public testing::TestWithParam<TExtremeCase> {
protected:
    // The shipped data hard-linked (the game never writes it), the case's files written over it.
    void BuildCase(const TExtremeCase& test) {
        const std::string shipped = fs::canonical(GetExecutableFolder() + "/assets").string();
        for (const std::string& file : ShippedFilesUnder(shipped)) {
            const fs::path to = fs::path(mFolder) / kAssets / file;
            fs::create_directories(to.parent_path());
            std::error_code failed;
            fs::create_hard_link(fs::path(shipped) / file, to, failed);
            if (failed) {
                fs::copy_file(fs::path(shipped) / file, to);
            }
        }
        fs::create_directories(mFolder + "/" + kUser);
        for (const auto& [path, text] : test.files) {
            std::string bytes = text;
            if (bytes.empty() && path.rfind(kAssets, 0) == 0) {
                bytes = test.edit(harness::ReadFile(shipped + "/" + path.substr(kAssets.size())));
            } else if (bytes.empty()) {
                bytes = ExtremeProfile(RewardCount());
            }
            const fs::path to = fs::path(mFolder) / path;
            fs::remove(to);
            ASSERT_TRUE(harness::WriteFile(to.string(), bytes)) << path;
        }
    }

    // The rewards the case's data lists: the profile keeps one byte per reward.
    int RewardCount() const {
        const std::string text = harness::ReadFile(mFolder + "/" + kAssets + "rewards.xml");
        int count = 0;
        for (size_t at = text.find("<reward "); at != std::string::npos; at = text.find("<reward ", at + 1)) {
            ++count;
        }
        return count;
    }

    std::string mFolder = harness::MakeTempFolder();
};

TEST_P(ExtremeNumbersTest, LoadsLogsWhatItHoldsAndPlaysWithinBounds) {
    const TExtremeCase& test = GetParam();
    BuildCase(test);
    if (HasFatalFailure()) {
        return;
    }
    harness::TChildGame game;
    game.dataRoot = mFolder + "/root";
    game.dataHome = mFolder + "/home";
    game.frames = kFrames;
    game.makeReader = [&test] { return std::make_unique<TScreenDriver>(test.open, test.play); };
    const std::string output = mFolder + "/output.txt";
    const pid_t pid = harness::ForkGame(game, output);
    ASSERT_GT(pid, 0);

    const Clock::time_point start = Clock::now();
    int status = -1;
    rusage usage{};
    while (wait4(pid, &status, WNOHANG, &usage) != pid) {
        if (Clock::now() - start > kExtremeCaseLimit) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string log = harness::ReadFile(harness::LogPathIn(game.dataHome));
    const std::string printed = harness::ReadFile(output);
    ASSERT_NE(status, -1) << "no end within " << kExtremeCaseLimit.count() << " s";
    EXPECT_TRUE(harness::ExitedWith(status, 0))
        << (WIFEXITED(status) && WEXITSTATUS(status) == harness::kChildFramesMissing ? "frames were not drawn\n" : "")
        << Reports(printed) << "--- output (end)\n"
        << printed.substr(printed.size() - std::min<size_t>(printed.size(), 3000));
    RecordProperty("peak_kilobytes", static_cast<int>(usage.ru_maxrss));
    harness::ReportCost("game's extreme numbers, wall (hang guard)",
                        std::chrono::duration<double>(Clock::now() - start).count(),
                        static_cast<double>(kExtremeCaseLimit.count()), "s");
    harness::ReportCost("game's extreme numbers, peak memory", static_cast<double>(usage.ru_maxrss >> 10),
                        static_cast<double>(kPeakLimitKb >> 10), "MB");
    EXPECT_LT(usage.ru_maxrss, kPeakLimitKb) << "peak memory in kilobytes";
    EXPECT_NE(log.find("\nint complete\n"), std::string::npos) << "start-up did not complete";

    const std::vector<std::string> lines = SplitLines(log);
    for (const std::string& wanted : test.logged) {
        EXPECT_TRUE(AnyLineMatches(lines, wanted)) << "no log line like \"" << wanted << "\"";
    }
    if (HasFailure()) {
        ADD_FAILURE() << "log (end):\n" << log.substr(log.size() - std::min<size_t>(log.size(), 4000));
    }
}

INSTANTIATE_TEST_SUITE_P(GameData, ExtremeNumbersTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TExtremeCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
                             }
                             return name;
                         });

} // namespace
