// While a dialog's shadow lies over the game screen, the screen comes from a cached layer: every frame
// must show what the plain frame shows, the still frames must come from the cache, and whatever changes
// under the dialog or in it must show on the very first frame after the change.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controller/board_mahjong.h"
#include "controller/controller_windows.h"
#include "game/growth/play_script.h"
#include "game/growth/play_script_fixture.h"
#include "harness/harness.h"
#include "harness/screen_checks.h"
#include "screens/room_window.h"
#include "windows/button.h"
#include "windows/window_manager.h"

namespace {

class DialogLayerTest : public PlayScriptTest {
protected:
    void SetUp() override {
        PlayScriptTest::SetUp();
        mGame = std::make_unique<harness::RunningGame>();
        ASSERT_EQ(mGame->GetStartResult(), 0);
        harness::UseDesignSizedWindow();
        const playscript::TLevelChoice level = playscript::FindLargestLevel();
        ASSERT_GT(level.cells, 0);
        ASSERT_TRUE(mScript.Open(level));
        // The script closes the level intro; the help page over the board that follows is left open.
        for (int i = 0; i < 1200 && Dialog() == nullptr; ++i) {
            mScript.BeforeFrame();
            Step();
        }
        ASSERT_NE(Dialog(), nullptr) << "no help page";
        ASSERT_TRUE(SettleUnderDialog()) << "no still dialog over the game screen";
    }

    void TearDown() override {
        mGame.reset();
        PlayScriptTest::TearDown();
    }

    void Step() {
        ++mFrame;
        mClock.Advance(static_cast<uint32_t>(mFrame * 1000 / 60 - (mFrame - 1) * 1000 / 60));
        mGame->Step();
    }

    static TRoomWindow* Screen() {
        return dynamic_cast<TRoomWindow*>(TMyWindowManager::Get()->FindById(kGameScreenId));
    }

    // Frames on the clock, updated and not drawn.
    void StepWithoutDrawing(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++mFrame;
            mClock.Advance(static_cast<uint32_t>(mFrame * 1000 / 60 - (mFrame - 1) * 1000 / 60));
            mGame->StepWithoutDrawing();
        }
    }

    static TMyWindow* Dialog() { return TMyWindowManager::Get()->FindById(kHelpWindowId); }

    static TLayerCache::TOutcome LastOutcome() {
        const TRoomWindow* screen = Screen();
        return screen != nullptr ? screen->GetDialogLayer().GetLastOutcome() : TLayerCache::kNotUsed;
    }

    // Frames until a dialog's shadow is up and two frames running came from the cache; false when that
    // does not happen within ten seconds.
    bool SettleUnderDialog() {
        int copiedRunning = 0;
        for (int i = 0; i < 600 && copiedRunning < 2; ++i) {
            Step();
            const TBoardMahjong* board = TBoardMahjong::Get();
            const bool copied = board != nullptr && board->HasDialogShadow() && LastOutcome() == TLayerCache::kCopied;
            copiedRunning = copied ? copiedRunning + 1 : 0;
        }
        return copiedRunning == 2;
    }

    static std::vector<uint32_t> LastFrame() {
        int width = 0;
        int height = 0;
        return harness::ReadFramePixels(width, height);
    }

    harness::SteppedClock mClock;
    long mFrame = 0;
    std::unique_ptr<harness::RunningGame> mGame;
    playscript::TPlayScript mScript;
};

std::string Describe(const harness::FrameDifference& difference) {
    return std::to_string(difference.pixels) + " pixels differ, the first at (" + std::to_string(difference.firstX) +
           ", " + std::to_string(difference.firstY) + ")";
}

TEST_F(DialogLayerTest, StillFramesComeFromTheCacheWithThePlainFramesPixels) {
    for (int check = 0; check < 3; ++check) {
        Step();
        EXPECT_EQ(LastOutcome(), TLayerCache::kCopied) << "frame " << mFrame;
        const harness::FrameDifference difference = harness::CompareWithPlainFrame();
        EXPECT_EQ(difference.failure, "");
        EXPECT_EQ(difference.largest, 0) << "frame " << mFrame << ": " << Describe(difference);
        Step();
    }
}

// Each change is made between two frames; the first frame after it must be the plain frame, and differ
// from the frame before (else the change would show nothing and prove nothing).
TEST_F(DialogLayerTest, AChangeUnderOrInTheDialogShowsOnTheFirstFrameAfterIt) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const auto board = [] { return TBoardMahjong::Get(); };
    const Case cases[] = {
        {"the board fading under the dialog", [&board] { board()->GetActiveLayout().mAlpha = 0.5f; }},
        {"a hovered button under the dialog", [&board] { board()->GetMenuButton()->mMouseOver = true; }},
        {"the dialog moved", [] { Dialog()->mX += 24; }},
        // Last: the shadow is gone soon after.
        {"the shadow falling as the dialog goes",
         [this, &board] {
             board()->OnDialogHidden();
             StepWithoutDrawing(5);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(SettleUnderDialog());
        const std::vector<uint32_t> before = LastFrame();
        test.change();
        const harness::FrameDifference difference = harness::CompareWithPlainFrame();
        EXPECT_EQ(difference.failure, "");
        EXPECT_EQ(difference.largest, 0) << Describe(difference);
        const std::vector<uint32_t> after = LastFrame();
        ASSERT_EQ(before.size(), after.size());
        EXPECT_TRUE(before != after) << "the change shows nothing";
    }
}

} // namespace
