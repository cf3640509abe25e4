// The controller where a literal reading would crash, lose data or count wrongly: missing levels, the
// menu after a solve (a second solve report counts once), an unchosen difficulty, a focus change under
// a dialog, and a one-row board flying in.

#include "board/board_appear_effect.h"
#include "controller_fixture.h"

namespace controllertest {
namespace {

TEST_F(ControllerTest, LevelsThatCannotBePlayedLeadToTheMapWithTheProfileUntouched) {
    struct Case {
        int stage;
        int level;
        const char* log;
    };
    const Case cases[] = {
        {1, 0, "level 2-1 cannot be loaded: back to the map"},
        {0, 2, "level 1-3 does not exist: back to the map"},
        {5, 0, "level 6-1 does not exist: back to the map"},
        {0, -1, "level 1-0 does not exist: back to the map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        GetCurrentModeProgress().mStage = c.stage;
        GetCurrentModeProgress().mLevel = c.level;
        mController->Enter();
        EXPECT_EQ(mWindows.Take(), std::vector<std::string>({"map"}));
        EXPECT_EQ(mController->GetPlayState(), TBoardMahjong::kStateIdle);
        EXPECT_TRUE(harness::LogContains(c.log));
        // Closing an intro that never opened starts nothing.
        CloseDialog(kLevelIntroId, 0);
        Step(1000);
        EXPECT_EQ(mController->GetPlayState(), TBoardMahjong::kStateIdle);
        EXPECT_EQ(GetCurrentModeProgress().mScore, 0);
        EXPECT_EQ(GetCurrentModeProgress().mStage, c.stage);
        mController->Leave();
    }
}

// Hears the controller ask its screen for the next level.
class TNextLevelRecorder : public TGameBaseListener {
public:
    void OnNextLevel(TGameBase* game) override { mAskedBy = game; }
    TGameBase* mAskedBy = nullptr;
};

TEST_F(ControllerTest, OnlyTheFirstSolveCountsAndTheMenuStaysShutAfterIt) {
    TNextLevelRecorder screen;
    mController->SetListener(&screen);
    // The stage's last level: the first solve moves the profile to stage 2.
    Play(0, 1);
    // Before the solve the menu opens.
    mWindows.Take();
    mController->OnButtonClick(kGameScreenId, mScreen, 4, mController->GetMenuButton());
    EXPECT_EQ(mWindows.Take(), std::vector<std::string>({"game menu"}));
    CloseDialog(kGameMenuId, 4);
    // The board fades back in before it takes strokes again.
    Step(1000);
    Solve();
    EXPECT_EQ(GetCurrentModeProgress().mStage, 1);
    EXPECT_EQ(GetCurrentModeProgress().mLevel, -1);
    // A second report asks the profile again, which already stands before stage 2's first level: it
    // stays there, and the solve is not counted again.
    const size_t captions = mController->GetCaptionEffects().GetCount();
    mController->OnLevelSolved(mController->GetActiveLayout());
    EXPECT_EQ(GetCurrentModeProgress().mStage, 1);
    EXPECT_EQ(GetCurrentModeProgress().mLevel, -1);
    EXPECT_EQ(TRewardConnector::Get().mLevelsSolvedThisRun, 1);
    EXPECT_EQ(mController->GetCaptionEffects().GetCount(), captions) << "one level-complete caption";
    // The menu does nothing once the level is solved.
    mWindows.Take();
    mController->OnButtonClick(kGameScreenId, mScreen, 4, mController->GetMenuButton());
    EXPECT_TRUE(mWindows.Take().empty());
    // "Next" follows the last answer: more levels in the stage the profile stands in, so the screen is
    // asked for its next level (stage 2's first) rather than the map opened.
    ASSERT_NO_FATAL_FAILURE(WaitForResults());
    mWindows.Take();
    CloseDialog(kResultsWindowId, TBoardMahjong::kResultNext);
    EXPECT_TRUE(mWindows.Take().empty());
    EXPECT_EQ(screen.mAskedBy, mController.get());
    mController->SetListener(nullptr);
}

TEST_F(ControllerTest, AnUnchosenDifficultyJudgesByTheCasualStars) {
    // The casual group's one rule asks for no mistake; every other group's rule is always met.
    WriteData("stages.xml", R"(<root><stages folder="levels/">
        <stage><level filename="a.xml" stars="0error;complete;complete;complete"/></stage></stages></root>)");
    FreeStages();
    LoadStages();
    struct Case {
        bool mistake;
        int stars;
    };
    for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.mistake);
        TUserInfo::Get()->SetDifficultyChoice(TUserInfo::kDifficultyNotChosen);
        Play(0, 0);
        if (c.mistake) {
            Mistake(0);
        }
        Solve();
        ASSERT_NO_FATAL_FAILURE(WaitForResults());
        EXPECT_EQ(mWindows.mResult.mStars, c.stars);
        EXPECT_TRUE(harness::LogContains("difficulty 4 has no star list: casual stars used"));
        CloseDialog(kResultsWindowId, TBoardMahjong::kResultMainMenu);
        mController->Leave();
    }
}

TEST_F(ControllerTest, BestValuesGoToTheRecordOfTheLevelInItsOwnSet) {
    // The second set's stage 2 starts at its third level; in the main set's shape stage 2 starts at the
    // second, which is the second set's level 1-2.
    WriteData("stages.xml", R"(<root><stages folder="levels/"><stage><level filename="a.xml"/></stage>
        <stage><level filename="b.xml"/><level filename="a.xml"/></stage></stages>
        <stagesusual folder="levels/"><stage><level filename="b.xml"/><level filename="a.xml"/></stage>
        <stage><level filename="a.xml"/></stage></stagesusual></root>)");
    LoadStages();
    TUserInfo::Get()->SetCurrentMode(1);
    struct Case {
        size_t records; // kept in the profile for the second set
        bool kept;
    };
    for (const Case& c : {Case{3, true}, Case{2, false}}) {
        SCOPED_TRACE(c.records);
        GetCurrentModeProgress().Reset();
        ASSERT_EQ(GetCurrentModeProgress().mLevels.size(), 3u);
        GetCurrentModeProgress().mLevels.resize(c.records);
        Play(1, 0);
        Solve();
        ASSERT_NO_FATAL_FAILURE(WaitForResults());
        const std::vector<TLevelProgress>& levels = GetCurrentModeProgress().mLevels;
        EXPECT_EQ(levels[1].mBestScore, 0) << "another level's record stays as it was";
        EXPECT_EQ(mWindows.mResult.mNewBest, c.kept);
        if (c.kept) {
            EXPECT_EQ(levels[2].mBestScore, 100);
        } else {
            EXPECT_TRUE(harness::LogContains("level 2-1 has no progress record: best values not kept"));
        }
        CloseDialog(kResultsWindowId, TBoardMahjong::kResultMainMenu);
        mController->Leave();
    }
}

TEST_F(ControllerTest, AFocusChangeUnderADialogKeepsPlayFrozen) {
    Play(0, 0);
    mController->OnDialogShown();
    mController->SetFrozen(true);
    mController->SetFrozen(false);
    const float played = mController->GetPlayTime();
    Step(1000);
    EXPECT_FLOAT_EQ(mController->GetPlayTime(), played);
    mController->OnDialogHidden();
    // The first press and release after the thaw are swallowed.
    Stroke(0, 0, 2);
    EXPECT_EQ(mController->GetActiveLayout().GetBoard().GetCell(0, 0).player, 0);
    Step(1000);
    EXPECT_GT(mController->GetPlayTime(), played + 0.9f);
}

TEST_F(ControllerTest, AOneRowBoardFliesInFromItsOnlyRow) {
    struct Case {
        const char* level;
        int row;
    };
    const Case cases[] = {
        {R"(<l><info rows="1" cols="3"/><line line="111"/></l>)", 0},
        {R"(<l><info rows="3" cols="1"/><line line="1"/><line line="1"/><line line="1"/></l>)", -1},
    };
    for (const Case& c : cases) {
        WriteData("levels/line.xml", c.level);
        MosaicLayout_t board;
        ASSERT_TRUE(board.Load("levels/line.xml", false));
        BoardAppearMosaicEffectListener listener;
        TBoardAppearEffect effect(board, &listener, [] { return 7; });
        EXPECT_EQ(effect.GetPieceCount(), 3u);
        if (c.row == 0) {
            EXPECT_EQ(effect.GetStartRow(), 0);
            EXPECT_EQ(effect.GetStartColumn(), 7 % 2);
        } else {
            EXPECT_EQ(effect.GetStartColumn(), 0);
            EXPECT_EQ(effect.GetStartRow(), 7 % 2);
        }
    }
}

} // namespace
} // namespace controllertest
