/*
 * Tests start-up, the first frame and shutdown, each case on its own temporary data root.
 * MakeDataRoot writes the case's files under assets/, InstallStandIns replaces the seams before
 * RunningGame starts the game, and the recorded calls and log lines are compared with expected
 * sequences. The seams must be installed before the game object is built, because start-up already
 * calls through them. The cases cover load order with missing or broken files, the choice of first
 * screen, shutdown order after a quit, the first step's time, and SDL initialisation failures.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/app_config.h"
#include "app/frame_events.h"
#include "app/frame_stand_ins.h"
#include "harness/harness.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

namespace {

using Files = std::map<std::string, std::string>;

// A data root whose "assets/" holds the given files.
std::string MakeDataRoot(const Files& files) {
    const std::string root = harness::MakeTempFolder();
    // An empty file is written so the assets folder exists even when the case gives no files.
    harness::WriteFile(root + "/assets/.keep", "");
    for (const auto& [name, text] : files) {
        harness::WriteFile(root + "/assets/" + name, text);
    }
    return root;
}

// The display lines before the window, then the loader's.
std::vector<std::string> StartLines() {
    // These are the display set-up lines logged on the 1024 x 768 dummy desktop before the window
    // is created. The view scale is still 1 here.
    std::vector<std::string> lines = {
        "mWidthBeforeStart =  1024  mHeightBeforeStart = 768",
        "screen resolution 1024 768",
        "mRealResolutionWidth =  1280  mRealResolutionHeight = 768",
        "screen resolution 1024 768",
        "mRealResolutionWidth =  1280  mRealResolutionHeight = 768",
        "mWidthBeforeStart 1024  mHeightBeforeStart 768",
        "update display fullscreen = 0 mRealResolutionWidth =  1024  mRealResolutionHeight = 600  "
        "mWindowedResolutionWidth =  800  mWindowedResolutionHeight = 600 offsetx = 0  offsety = 0",
        "scalex=1.000000 scaley=1.000000",
        "mRealResolutionWidth =  1024  mRealResolutionHeight = 600",
        "create window mRealResolutionWidth =  800  mRealResolutionHeight = 600",
    };
    // The loader's progress lines follow the display lines, as the harness lists them.
    const std::vector<std::string>& progress = harness::StartUpProgressLines();
    lines.insert(lines.end(), progress.begin(), progress.end());
    return lines;
}

TEST(FrameStartUp, LoadsInOrderAndSkipsMissingFiles) {
    struct Case {
        const char* name;
        Files files;
        std::vector<std::string> readers;
        std::vector<std::string> notFound;
    };
    // In the second case, an unclosed settings.xml and an empty fonts.xml count as not found, just
    // like the missing interface and main files, so none of their readers is called.
    const Case cases[] = {
        {"data present",
         {{"ui/interface.xml", "<interface/>"},
          {"settings.xml", "<settings/>"},
          {"fonts.xml", "<fonts/>"},
          {"main.xml", "<main/>"}},
         {"LoadInterfaceDescription:interface", "LoadGameSettings:settings", "LoadColorTable:settings",
          "LoadFonts:fonts"},
         {}},
        {"data missing or broken",
         {{"settings.xml", "<settings>"}, {"fonts.xml", ""}},
         {},
         {"File not found ui/interface.xml ", "File not found settings.xml ", "File not found main.xml ",
          "File not found fonts.xml "}},
    };
    for (const Case& c : cases) {
        harness::ScopedDataRoot root(MakeDataRoot(c.files));
        StandInSeams* seams = InstallStandIns();
        harness::RunningGame game;
        ASSERT_EQ(game.GetStartResult(), 0) << c.name;
        const std::vector<std::string> lines = harness::LogLines();
        // Every step's progress line is written, whether its file was read or not.
        EXPECT_TRUE(harness::HasLinesInOrder(lines, StartLines())) << c.name;
        EXPECT_TRUE(harness::HasLinesInOrder(lines, c.notFound)) << c.name;

        // The terms and settings come first; GetTermText asks for the window title.
        std::vector<std::string> expected = {"LoadTerms", "CreateSettings", "TSettings::UpdateDisplay", "GetTermText"};
        // This appends a reader's entry at its place in the sequence only when the case lists it,
        // so one expected list serves both cases. The color table is read from the settings root.
        const auto reader = [&](const std::string& name) {
            for (const std::string& call : c.readers) {
                if (call.rfind(name + ":", 0) == 0) {
                    expected.push_back(call);
                }
            }
        };
        reader("LoadInterfaceDescription");
        expected.emplace_back("AddScreenFader");
        reader("LoadGameSettings");
        reader("LoadColorTable");
        expected.insert(expected.end(), {"CreateStars", "LoadStages"});
        reader("LoadFonts");
        expected.insert(expected.end(), {"LoadSplinePaths", "CreateFactories", "LoadSounds", "LoadSettings",
                                         "LoadProfile", "ApplySettings", "LoadCursors", "TSettings::IsCustomCursor",
                                         "SetCustomCursors", "LoadPreloadList", "LoadRewards", "LoadTilesets",
                                         "LoadTilesetTextures", "ResetRewardCounters", "ShowFirstScreen"});
        EXPECT_EQ(seams->calls, expected) << c.name;

        SDL_Window* window = TAppConfig::Get()->GetWindow();
        ASSERT_NE(window, nullptr) << c.name;
        // No terms yet: a missing term gives its key.
        EXPECT_STREQ(SDL_GetWindowTitle(window), "GameName") << c.name;
    }
}

TEST(FrameStartUp, FirstScreenIsTheSplashWhenItsFirstImageExists) {
    struct Case {
        const char* name;
        Files files;
        bool splash;
    };
    // Only the first splash image counts, as .jpg or .png; splash2 alone gives the main menu.
    const Case cases[] = {
        {"no splash image", {}, false},
        {"jpg", {{"branding/splash1.jpg", "x"}}, true},
        {"png", {{"branding/splash1.png", "x"}}, true},
        {"both", {{"branding/splash1.jpg", "x"}, {"branding/splash1.png", "x"}}, true},
        {"only a later image", {{"branding/splash2.png", "x"}}, false},
    };
    for (const Case& c : cases) {
        harness::ScopedDataRoot root(MakeDataRoot(c.files));
        StandInSeams* seams = InstallStandIns();
        harness::RunningGame game;
        ASSERT_EQ(game.GetStartResult(), 0) << c.name;
        // Exactly one first screen is shown per start-up.
        EXPECT_EQ(seams->firstScreens, std::vector<bool>{c.splash}) << c.name;
        const std::vector<std::string> lines = harness::LogLines();
        EXPECT_TRUE(
            harness::HasLinesInOrder(lines, {"int complete", c.splash ? "run logos window" : "run mainmenu window"}))
            << c.name;
    }
}

TEST(FrameStartUp, QuitOnTheFirstFrameStillReleasesEverythingInOrder) {
    harness::ScopedDataRoot root(MakeDataRoot({}));
    StandInSeams* seams = InstallStandIns();
    harness::RunningGame game;
    ASSERT_EQ(game.GetStartResult(), 0);
    // Start-up's calls are dropped, so only the quitting steps and shutdown are recorded.
    seams->calls.clear();
    SDL_Event quit = QuitEvent();
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    // Bounded, so a quit that is not honoured fails here instead of hanging.
    for (int step = 0; step < 100 && !GetLoopState().mQuitRequested; ++step) {
        RunLoopStep();
    }
    ASSERT_TRUE(GetLoopState().mQuitRequested);
    game.Shutdown();
    const std::vector<std::string> expected = {
        "SaveAndDeleteSettings", "DeleteMessageManager", "ReleasePreloadList",  "DeleteCursors",
        "DestroyTerms",          "ClearRewards",         "DeleteController",    "DeleteFactories",
        "DestroyGameSettings",   "DestroyFonts",         "DeleteWindowManager", "DestroySound",
    };
    // The quitting step neither updates nor draws: shutdown's calls are the only ones.
    EXPECT_EQ(seams->calls, expected);
    // Shutdown also destroys the window.
    EXPECT_EQ(TAppConfig::Get()->GetWindow(), nullptr);
}

TEST(FrameStartUp, FirstStepCountsTimeFromTheEndOfStartUp) {
    // The clock is made before the game, so start-up happens at 5000 ms. If the first step counted
    // from the clock's origin, sound would get 5.02 s instead of 0.020 s.
    harness::SteppedClock clock(5000);
    harness::ScopedDataRoot root(MakeDataRoot({}));
    StandInSeams* seams = InstallStandIns();
    harness::RunningGame game;
    ASSERT_EQ(game.GetStartResult(), 0);
    clock.Advance(20);
    game.Step();
    ASSERT_EQ(seams->soundUpdates.size(), 1u);
    EXPECT_FLOAT_EQ(seams->soundUpdates[0], 0.020f);
}

// Without video nothing can be shown: start-up ends with exit code 1. Sound goes through OpenAL, so a
// machine where SDL finds no audio driver still starts, silent.
TEST(FrameStartUp, SdlWithoutVideoEndsStartUpWithoutAudioGoesOn) {
    struct Case {
        const char* variable;
        int result;
        const char* line;
        bool loaded;
    };
    // A driver name that does not exist makes that SDL subsystem fail. A failing video driver ends
    // start-up with 1 and no window. A failing audio driver is logged and start-up goes on to
    // load.
    const Case cases[] = {
        {"SDL_VIDEODRIVER", 1, "SDL_Init failed", false},
        {"SDL_AUDIODRIVER", 0, "SDL_Init with audio failed", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        harness::ScopedDataRoot root(MakeDataRoot({}));
        const char* previous = std::getenv(c.variable);
        // The previous value is kept as a std::string, because later environment changes can
        // invalidate the pointer getenv returned.
        const std::string saved = previous != nullptr ? previous : "";
        setenv(c.variable, "no-such-driver", 1);
        const int result = StartUp();
        setenv(c.variable, saved.c_str(), 1);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(TAppConfig::Get()->GetWindow() != nullptr, c.loaded);
        EXPECT_TRUE(harness::LogContains(c.line));
        EXPECT_EQ(harness::LogContains("int complete"), c.loaded);
        // Shutdown runs only after a start-up that succeeded.
        if (result == 0) {
            Shutdown();
        }
    }
}

} // namespace
