// The controller at the end of a level: the solve recorded in the profile, the level-complete caption,
// then the result (stars, score, best values, reward counters) saved and shown, and the way on.

#include "app/log.h"
#include "app/settings.h"
#include "app/string_utils.h"
#include "app/whole_numbers.h"
#include "controller/board_mahjong.h"
#include "data/game_settings.h"
#include "data/rewards.h"
#include "data/stages.h"
#include "data/stars.h"
#include "data/user_records.h"
#include "media/sound_manager.h"
#include "windows/text_label.h"

namespace {

void SplitTime(int t, int& minutes, int& seconds) {
    minutes = (t / 60) % 60;
    seconds = t % 60;
}

} // namespace

// Marks the layout finished and asks the profile to advance the stage on every call, before the
// first-solve check. The value kept in mStageAdvance later decides what the results window is told
// and where OnResultsClosed goes.
void TBoardMahjong::OnLevelSolved(MosaicLayout_t& board) {
    GetActiveLayout().Finish();
    mStageAdvance = TUserInfo::Get()->AdvanceStage();
    // Only the first solve of a level shows and counts.
    if (mSolvedOnce) {
        return;
    }
    mSolvedOnce = true;
    // The level no longer counts as running in the mode's progress, and the save just below stores
    // that together with the raised solve counter.
    GetCurrentModeProgress().mLevelRunning = false;
    ++TRewardConnector::Get().mLevelsSolvedThisRun;
    SaveProgress();
    // The caption goes into mCaptionEffects, which deletes finished effects (set in the
    // constructor), so nothing else deletes it.
    mCaptionEffects.Add(0, new EffectGo("textures/loc/levelcompletetext", kCaptionX, kCaptionY, kCaptionHold, this,
                                        kCaptionComplete, kCaptionFade));
    // The board is forced fully shown and flagged solved, whatever fade it was in.
    board.SetMode(MosaicLayout_t::kModeShown);
    board.mAlpha = 1.0f;
    board.mSolved = true;
    if (mLevelRecord != nullptr) {
        PlaySoundIfNamed(mLevelRecord->mSound);
    }
    // Hints and the combo window are dropped so neither keeps running over the finished board.
    mHintEffects.Clear();
    StopComboWindow();
    mComboCount = 0;
}

void TBoardMahjong::NotifyListener() {
    if (mListener != nullptr) {
        mListener->OnNextLevel(this);
    }
}

// Stars are judged against the star list of the difficulty group chosen by StarDifficulty, using
// mStatistics. ComputeResults therefore fills the statistics first, and mLevelRecord must not be
// null.
int TBoardMahjong::CountStars() const {
    return CountStarsMet(FindMosaicStars(mLevelRecord->GetStarKeys(StarDifficulty())), mStatistics);
}

// The level's record in the current mode's set, or null when the set has no such level.
TLevelProgress* TBoardMahjong::FindLevelProgress() const {
    const TUserInfo* user = TUserInfo::Get();
    // The flat index of stage and level within the current mode's level set indexes the mode's
    // progress records; a negative or too large index gives null.
    const int index = GetGlobalLevelIndex(mStage, mLevel, GetStageList(LevelSetOfMode(user->GetCurrentMode())));
    std::vector<TLevelProgress>& levels = GetCurrentModeProgress().mLevels;
    return index >= 0 && index < static_cast<int>(levels.size()) ? &levels[static_cast<size_t>(index)] : nullptr;
}

// Statistics come first so CountStars sees this play's hints, mistakes and time. The star counters
// compare against the record's best stars before RecordBestValues raises them; calling that
// earlier would stop those counters from ever rising.
void TBoardMahjong::ComputeResults() {
    DeleteComboEffect();
    FillStatistics(mStatistics);
    mStatistics.mTimeSpent = mPlayTime;
    mResult.mWon = true;
    mResult.mItems = GetActiveLayout().GetBoard().GetItems();
    mResult.mGameType = mGameType;
    mResult.mTime = WholeNumber(mPlayTime);
    mResult.mPreviewType = mLevelRecord->mPreviewType;
    const int stars = CountStars();
    mResult.mStars = stars;
    int score = GetCurrentModeProgress().mLevelScore;
    mResult.mTimeText = FormatString("%g", static_cast<double>(mLevelRecord->mTime));
    TRewardConnector& counters = TRewardConnector::Get();
    TLevelProgress* record = FindLevelProgress();
    // Counts a level once, when its best so far is 0 and this play earned a star: best 0 and stars
    // 2 counts; best 1 and stars 3 does not count here, only in the three-star counter below.
    if (record != nullptr && record->mBestStars == 0 && stars > 0) {
        ++counters.mLevelsStarred;
    }
    if (record != nullptr && stars == 3 && record->mBestStars != 3) {
        ++counters.mLevelsWithThreeStars;
    }
    // Capped at kMaxScore; raised to kMinScore for every game type but kUnclampedGameType, which
    // can keep a score below that floor.
    score = std::min(score, kMaxScore);
    if (mGameType != kUnclampedGameType) {
        score = std::max(score, kMinScore);
    }
    mResult.mScore = score;
    // The clamped score, not the raw level score, goes to the profile total, the reward counters
    // and the best values.
    TUserInfo::Get()->AddScore(score);
    if (mNoHint) {
        ++counters.mLevelsWonWithoutHint;
    }
    ++counters.mLevelsWon;
    counters.mLastScore = score;
    counters.mModeScore = GetCurrentModeProgress().mScore;
    RecordBestValues(stars, score);
    std::vector<TReward*> earned;
    CollectEarnedRewards(0, counters, earned);
    LogCompletion(stars);
    // Saved before the results window takes over, so the best values and counters are already
    // stored when it opens.
    SaveProgress();
    mWindows->CloseTutorial();
    ShowDimShadow(kShadowAlpha);
    if (mGameTypeLabel != nullptr) {
        mGameTypeLabel->ClearText();
    }
    if (mTimerLabel != nullptr) {
        mTimerLabel->ClearText();
    }
    mResultsOpen = true;
    // The controller is passed as the window's listener, so closing it reaches OnResultsClosed;
    // the flag is false only when mStageAdvance is 2.
    mWindows->ShowResults(mResult, *mLevelRecord, mStatistics, mStageAdvance != 2, this);
}

void TBoardMahjong::RecordBestValues(int stars, int score) {
    TLevelProgress* record = FindLevelProgress();
    if (record == nullptr) {
        TLogFile::Get()->Printf("level %d-%d has no progress record: best values not kept", mStage + 1, mLevel + 1);
        mResult.mNewBest = false;
        return;
    }
    // A new best needs a strictly higher score: equalling the stored best is not new. The last
    // time is always overwritten; best score and best stars only rise.
    mResult.mNewBest = score > record->mBestScore;
    record->mLastTime = WholeNumber(mPlayTime);
    record->mBestScore = std::max(record->mBestScore, score);
    record->mBestStars = std::max(record->mBestStars, stars);
}

void TBoardMahjong::LogCompletion(int stars) const {
    const TMosaicGameSettings& settings = TMosaicGameSettings::Get();
    // The logged times for presets 1 and 2 are visible cells times that preset's time factor for
    // this game type: 100 cells at 1.5 s give 150 s, logged as 2 min 30 s.
    const float cells = static_cast<float>(GetActiveLayout().GetBoard().GetVisibleCellCount());
    int played[2];
    int normal[2];
    int expert[2];
    SplitTime(WholeNumber(mPlayTime), played[0], played[1]);
    SplitTime(WholeNumber(cells * settings.GetPreset(1).GetTimeFactor(mGameType)), normal[0], normal[1]);
    SplitTime(WholeNumber(cells * settings.GetPreset(2).GetTimeFactor(mGameType)), expert[0], expert[1]);
    TLogFile::Get()->Printf("complete gametype=%2d  stars=%d layout %20s time min=%2d sec=%2d    normal mode  "
                            "min=%2d sec=%2d   expert mode  min=%2d sec=%2d",
                            mGameType, stars, GetActiveLayout().GetBoard().GetName().c_str(), played[0], played[1],
                            normal[0], normal[1], expert[0], expert[1]);
}

// Play goes idle and the layout stops whatever the choice; an unknown result does nothing more and
// leaves the shadow shown.
void TBoardMahjong::OnResultsClosed(int result) {
    mResultsOpen = false;
    mPlayState = kStateIdle;
    GetActiveLayout().Stop();
    switch (result) {
    // Replay restarts the same stage and level, and StartLevel resets the per-level state.
    case kResultReplay:
        SaveProgress();
        GetActiveLayout().Stop();
        StartLevel(mStage, mLevel);
        break;
    case kResultMainMenu:
        // Progress is saved on the way to the main menu only when mStageAdvance is 2.
        if (mStageAdvance == 2) {
            SaveProgress();
        }
        HideShadow();
        mWindows->ShowMainMenu();
        break;
    case kResultNext:
        HideShadow();
        // The listener is told only when mStageAdvance is 1; in every other case progress is saved
        // and the map is opened.
        if (mStageAdvance == 1) {
            NotifyListener();
        } else {
            SaveProgress();
            mWindows->ShowMap();
        }
        break;
    default:
        break;
    }
}
