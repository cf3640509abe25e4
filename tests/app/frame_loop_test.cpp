/*
 * Tests single steps of the main loop with the game running in-process. The FrameLoop fixture
 * installs recording seams, pins the stepped clock, starts the game on an empty temporary data
 * root and resizes the window to the design size. Tests then push SDL events or call
 * DispatchInputEvent, run a step, and check the calls, handled input events, sound time steps,
 * window sizes, view scale and log lines that the step left behind. Fixture state carries over
 * between loop iterations inside a test, so later cases build on the display mode and quit flag
 * that earlier ones set.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/app_config.h"
#include "app/display_modes.h"
#include "app/frame_events.h"
#include "app/frame_stand_ins.h"
#include "harness/harness.h"
#include "shell/main_loop.h"

namespace {

// The game running in-process on an empty data root, its stand-ins and the test clock.
class FrameLoop : public ::testing::Test {
protected:
    // Members are built in declaration order (clock, data root, seams, then mGame), even though
    // mSeams sits in the initializer list. So the game starts against the stepped clock, the
    // temporary root and the fresh seams.
    FrameLoop() : mSeams(InstallStandIns()) {}

    void SetUp() override {
        // An ASSERT in SetUp skips the test body when start-up did not return 0.
        ASSERT_EQ(mGame.GetStartResult(), 0);
        harness::UseDesignSizedWindow();
        // Window events of the size change are not what the tests look at.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // One step runs before the records are cleared, so each test sees only the calls its own
        // actions cause.
        mGame.Step();
        mSeams->calls.clear();
        mSeams->handled.clear();
        mSeams->soundUpdates.clear();
    }

    // Static, so it needs no fixture state. SDL_PushEvent returns 1 when the event was queued; the
    // ASSERT only ends Push, not the calling test.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

    // Order-insensitive: true if the name was recorded anywhere since the last clear.
    bool Called(const std::string& name) const {
        return std::find(mSeams->calls.begin(), mSeams->calls.end(), name) != mSeams->calls.end();
    }

    // The loop sees time pass only when a test calls Advance; the clock reads 1000 until then.
    harness::SteppedClock mClock{1000};
    harness::ScopedDataRoot mRoot{harness::MakeTempFolder()};
    StandInSeams* mSeams;
    harness::RunningGame mGame;
};

TEST_F(FrameLoop, QuitRequestsEndTheStepBeforeUpdateAndDraw) {
    struct Case {
        const char* name;
        SDL_Event quit;
        // The pointer move pushed after the quit: handled in the same step, or left queued.
        bool laterEventHandled;
    };
    const Case cases[] = {
        {"close button", WindowEvent(SDL_WINDOWEVENT_CLOSE), false},
        {"alt+f4", KeyEvent(SDL_KEYDOWN, SDLK_F4, KMOD_LALT), false},
        {"quit event", QuitEvent(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the flag set, and the queue may still hold its unhandled pointer
        // move.
        GetLoopState().mQuitRequested = false;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        mSeams->calls.clear();
        mSeams->handled.clear();
        // 20 ms pass, so an update would run if the quit did not cut the step short; the missing
        // UpdateSound is due to the quit, not to a still clock.
        mClock.Advance(20);
        Push(c.quit);
        Push(MotionEvent(0, 5, 6));
        RunLoopStep();
        EXPECT_TRUE(GetLoopState().mQuitRequested);
        EXPECT_FALSE(Called("UpdateSound"));
        EXPECT_FALSE(Called("DrawWindows"));
        // The quit is consumed by the loop itself and no kInputQuit event ever reaches the
        // windows.
        const bool windowsSawQuit = std::any_of(mSeams->handled.begin(), mSeams->handled.end(),
                                                [](const TInputEvent& e) { return e.kind == kInputQuit; });
        EXPECT_FALSE(windowsSawQuit);
        // Close and Alt+F4 end event handling at once. An SDL_QUIT event lets the rest of the
        // queue be handled in the same step, so the motion arrives as one handled event.
        EXPECT_EQ(mSeams->handled.size(), c.laterEventHandled ? 1u : 0u);
        // With a null array and SDL_PEEKEVENT, SDL_PeepEvents counts matching queued events
        // without removing them: 1 when the motion was left queued, 0 when it was taken.
        EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION),
                  c.laterEventHandled ? 0 : 1);
    }
}

TEST_F(FrameLoop, UpdatesOnlyWhenTheClockMoved) {
    // The clock has not moved since SetUp, so this step draws but gives sound no update, and the
    // window manager is not made again.
    RunLoopStep();
    EXPECT_TRUE(Called("DrawWindows"));
    EXPECT_TRUE(mSeams->soundUpdates.empty());
    EXPECT_FALSE(Called("CreateWindowManager"));

    mSeams->calls.clear();
    mClock.Advance(25);
    RunLoopStep();
    ASSERT_EQ(mSeams->soundUpdates.size(), 1u);
    // 25 ms on the clock arrive as 0.025 s.
    EXPECT_FLOAT_EQ(mSeams->soundUpdates[0], 0.025f);
    // The update's order: sound, cursor, the window manager made sure of, the screen saver; then the draw.
    const std::vector<std::string> expected = {
        "UpdateSound", "UpdateCursor", "CreateWindowManager", "TSettings::IsFullscreen", "DrawWindows", "DrawCursor"};
    EXPECT_EQ(mSeams->calls, expected);
}

// The view fits the 1366 x 768 design into the window at one scale. For 1920 x 1080 the scale is
// min(1920/1366, 1080/768) ≈ 1.4055, so (960, 540) maps to (683, 384). For 800 x 600 the scale is
// ≈ 0.5857 with a vertical offset of 75, so (400, 300) maps to ((400)/0.5857, (300-75)/0.5857) ≈
// (683, 384).
TEST_F(FrameLoop, PointerReachesTheWindowsInDesignCoordinates) {
    struct Case {
        const char* name;
        int windowWidth;
        int windowHeight;
        int x;
        int y;
        int wantX;
        int wantY;
    };
    const Case cases[] = {
        {"design-sized window", 1366, 768, 960, 540, 960, 540},
        {"1920 x 1080 window", 1920, 1080, 960, 540, 683, 384},
        {"800 x 600 window", 800, 600, 400, 300, 683, 384},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window is resized the way the settings do it; the loop takes the scale from the output.
        TAppConfig::Get()->SetDisplayMode(c.windowWidth, c.windowHeight, false);
        // A step lets the loop take the new output size before the click; the resize's own events
        // are then dropped from the record.
        mGame.Step();
        mSeams->handled.clear();
        Push(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.x, c.y));
        mGame.Step();
        ASSERT_EQ(mSeams->handled.size(), 1u);
        EXPECT_EQ(mSeams->handled[0].kind, kInputLeftDown);
        EXPECT_EQ(mSeams->handled[0].x, c.wantX);
        EXPECT_EQ(mSeams->handled[0].y, c.wantY);
    }
}

TEST_F(FrameLoop, DesignSizedWindowHasScaleOne) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(TAppConfig::Get()->GetWindow(), &width, &height);
    EXPECT_EQ(width, 1366);
    EXPECT_EQ(height, 768);
    EXPECT_FALSE(IsWindowFullscreen());
    // Exact float comparison holds because 1366/1366 and 768/768 are exactly 1.
    EXPECT_EQ(GetDisplay().mView.scale, 1.0f);
    EXPECT_EQ(GetDisplay().mView.offsetX, 0);
    EXPECT_EQ(GetDisplay().mView.offsetY, 0);
}

TEST_F(FrameLoop, ToggleEventSwitchesFullScreenAndGoesOnToTheWindows) {
    struct Expect {
        bool fullscreen;
        int width;
        int height;
    };
    // The dummy desktop is 1024 x 768 with that one mode, so the windowed size is the 800 x 600 fallback.
    const Expect toggles[] = {{true, 1024, 768}, {false, 800, 600}, {true, 1024, 768}};
    for (const Expect& want : toggles) {
        mSeams->handled.clear();
        // Each dispatch flips the mode from the previous iteration: full screen, windowed, full
        // screen. The event is still passed on to the windows exactly once.
        EXPECT_TRUE(DispatchInputEvent(TInputEvent{kInputToggleFullscreen, 0, 0, 0, 0}));
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(TAppConfig::Get()->GetWindow(), &width, &height);
        EXPECT_EQ(IsWindowFullscreen(), want.fullscreen);
        EXPECT_EQ(width, want.width);
        EXPECT_EQ(height, want.height);
        ASSERT_EQ(mSeams->handled.size(), 1u);
        EXPECT_EQ(mSeams->handled[0].kind, kInputToggleFullscreen);
    }
}

// The display line shows the one scale of the view and where it puts the design origin; the error line
// comes only with an error text.
TEST_F(FrameLoop, DisplaySwitchesLogTheViewAndAnErrorOnlyWhenSdlHasOne) {
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> lines;
        bool errorLine;
    };
    // The cases run in order on shared state: the first toggles to full screen, the second toggles
    // back, and the third sets a size SDL refuses. The full-screen scale is min(1024/1366,
    // 768/768) ≈ 0.749634, with offsety (768 - 768·0.749634)/2 ≈ 96. The windowed scale is
    // 800/1366 ≈ 0.585652, with offsety 75.
    const Case cases[] = {
        {"full screen on the 1024 x 768 desktop",
         [] {
             DispatchInputEvent(TInputEvent{kInputToggleFullscreen, 0, 0, 0, 0});
         },
         {"set window size: w=1024 h=768  neww=1024 newh=768",
          "update display fullscreen = 1 mRealResolutionWidth =  1024  mRealResolutionHeight = 768  "
          "mWindowedResolutionWidth =  800  mWindowedResolutionHeight = 600 offsetx = 0  offsety = 96",
          "scalex=0.749634 scaley=0.749634"},
         false},
        {"windowed: the 800 x 600 fallback",
         [] {
             DispatchInputEvent(TInputEvent{kInputToggleFullscreen, 0, 0, 0, 0});
         },
         {"set window size: w=800 h=600  neww=800 newh=600",
          "update display fullscreen = 0 mRealResolutionWidth =  1024  mRealResolutionHeight = 600  "
          "mWindowedResolutionWidth =  800  mWindowedResolutionHeight = 600 offsetx = 0  offsety = 75",
          "scalex=0.585652 scaley=0.585652"},
         false},
        {"a width SDL refuses",
         [] { TAppConfig::Get()->SetDisplayMode(0, 600, false); },
         {"ERROR: Parameter 'w' is invalid", "set window size: w=0 h=600  neww=800 newh=600"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only lines written during this case count, so the log is sliced from the length it had
        // before.
        const size_t before = harness::LogLines().size();
        c.act();
        const std::vector<std::string> all = harness::LogLines();
        const std::vector<std::string> lines(all.begin() + static_cast<long>(before), all.end());
        EXPECT_TRUE(harness::HasLinesInOrder(lines, c.lines));
        // rfind with position 0 is a starts-with test for the error prefix.
        const bool errorLine = std::any_of(lines.begin(), lines.end(),
                                           [](const std::string& line) { return line.rfind("ERROR: ", 0) == 0; });
        EXPECT_EQ(errorLine, c.errorLine);
    }
}

TEST_F(FrameLoop, ScreenSaverIsHeldOffOnlyFullScreenWithFocus) {
    struct Step {
        const char* name;
        TInputEvent event;
        bool saverEnabled;
    };
    const TInputEvent toggle{kInputToggleFullscreen, 0, 0, 0, 0};
    const TInputEvent lost{kInputFocus, 0, 0, 0, 0};
    const TInputEvent gained{kInputFocus, 1, 0, 0, 0};
    const TInputEvent none{kInputNone, 0, 0, 0, 0};
    // The steps run in order on one game, each starting from the mode and focus the previous step
    // left. In kInputFocus, the first field 1 means focus gained and 0 means lost.
    const Step steps[] = {
        {"windowed", none, true},
        {"full screen", toggle, false},
        {"full screen, focus lost", lost, true},
        {"full screen, focus back", gained, false},
        {"windowed again", toggle, true},
        {"windowed, focus lost", lost, true},
        {"windowed, focus back", gained, true},
    };
    for (const Step& step : steps) {
        if (step.event.kind != kInputNone) {
            DispatchInputEvent(step.event);
        }
        // The time advance makes the step run its update, where full-screen state is read and the
        // saver setting is applied.
        mClock.Advance(20);
        RunLoopStep();
        EXPECT_EQ(SDL_IsScreenSaverEnabled() == SDL_TRUE, step.saverEnabled) << step.name;
    }
}

TEST(FramePacing, WaitsForTheRestOfTheFrame) {
    struct Case {
        uint64_t elapsedUs;
        uint32_t delayMs;
    };
    // The delay is the whole milliseconds left of the frame, truncated, and never negative. 5000
    // µs elapsed leaves 11 ms; 16000 µs and beyond, up to the 40000 µs overrun, give 0.
    const Case cases[] = {{0, 16}, {5000, 11}, {16000, 0}, {16666, 0}, {40000, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(FramePacingDelay(c.elapsedUs), c.delayMs) << c.elapsedUs;
    }
}

} // namespace
