// The controller's level set-up: its controls on the game screen, choosing and loading the level, the
// level intro, the cells flying in and the start of play.

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/log.h"
#include "app/settings.h"
#include "app/xml_reader.h"
#include "controller/board_mahjong.h"
#include "controller/game_windows.h"
#include "data/level_info.h"
#include "data/level_layout_file.h"
#include "data/rewards.h"
#include "data/stages.h"
#include "data/stars.h"
#include "data/tilesets.h"
#include "data/user_records.h"
#include "media/play_list.h"
#include "media/sound_manager.h"
#include "windows/game_cursors.h"
#include "windows/image_control.h"
#include "windows/text_label.h"
#include "windows/ui_button_box.h"
#include "windows/ui_image_box.h"
#include "windows/ui_info_holder.h"
#include "windows/ui_text_box.h"
#include "windows/window_manager.h"

namespace {

// The windows the game really opens, for the singleton and any controller made without its own.
TControllerWindows& GameWindows() {
    // A function-local static, built on first use and shared by the singleton and by any
    // controller made with a null windows argument.
    static TGameWindows windows;
    return windows;
}

// Holds the one controller that Get creates on demand and Release destroys; FindInstance reads it
// without creating it.
std::unique_ptr<TBoardMahjong>& Singleton() {
    static std::unique_ptr<TBoardMahjong> controller;
    return controller;
}

// Null when the global UI holder has no image description of that name, so callers must check.
TMyImage* MakeImage(TMyWindow* screen, const std::string& name) {
    TUIMyImage* box = FindUIObject<TUIMyImage>(*TUIInfoHolder::GetGlobal(), name);
    return box != nullptr ? TMyImage::Create(box, screen) : nullptr;
}

TSimpleTextImage* MakeLabel(TMyWindow* screen, const std::string& name) {
    TUIImageText* box = FindUIObject<TUIImageText>(*TUIInfoHolder::GetGlobal(), name);
    if (box == nullptr) {
        return nullptr;
    }
    // A new label starts blank until play sets its text.
    TSimpleTextImage* label = TSimpleTextImage::Create(box, screen);
    label->ClearText();
    return label;
}

} // namespace

// The first call builds the controller with the game windows; later calls return the same one
// until Release.
TBoardMahjong* TBoardMahjong::Get() {
    if (Singleton() == nullptr) {
        Singleton() = std::make_unique<TBoardMahjong>(&GameWindows());
    }
    return Singleton().get();
}

TBoardMahjong* TBoardMahjong::FindInstance() {
    return Singleton().get();
}

void TBoardMahjong::Release() {
    Singleton().reset();
}

// A null windows argument falls back to the game windows, so mWindows is never null.
TBoardMahjong::TBoardMahjong(TControllerWindows* windows) : mWindows(windows != nullptr ? windows : &GameWindows()) {
    mComboWindow.listener = this;
    mTipTween.listener = this;
    // The three effect lists delete effects once they finish, so effects handed to them need no
    // other deletion.
    for (ObjectsManager* list : {&mHintEffects, &mSparkleEffects, &mCaptionEffects}) {
        list->mDeleteFinished = true;
    }
    // Its operations keep their empty defaults.
    mSparkleEffects.mListener = static_cast<ObjectsManagerListener*>(this);
    LoadSceneParticles();
}

// The particles behind the board come from the first object of the scene file; without the file the
// scene stays empty.
void TBoardMahjong::LoadSceneParticles() {
    TiXmlDocument* document = nullptr;
    const TiXmlElement* root = LoadXmlDocument(kSceneFile, document);
    // The unique_ptr takes whatever document pointer was set, so it is freed on the early return
    // as well.
    std::unique_ptr<TiXmlDocument> owner(document);
    if (root == nullptr) {
        return;
    }
    // Only the first "object" child is read, with texture paths taken under "textures/".
    if (const TiXmlElement* element = root->FirstChildElement("object")) {
        mSceneParticles.LoadFromXml(element, "textures/");
    }
}

void TBoardMahjong::Activate() {
    TSoundManager* sounds = TSoundManager::GetInstance();
    sounds->StopMusic();
    // The stage and level are those of the last level started (0, 0 in a new run): the first game screen
    // of a run opens with the list's first tune.
    sounds->StartMusicList(kLevelMusic, !(mStage == 0 && mLevel == 0));
    SetTutorialListener(this);
}

// The tutorial window drops this controller as listener only if it still points here, so another
// listener it holds is left alone.
TBoardMahjong::~TBoardMahjong() {
    if (TMyTutorialWindow* tutorial = TMyTutorialWindow::FindInstance();
        tutorial != nullptr && tutorial->mTutorialListener == this) {
        tutorial->mTutorialListener = nullptr;
    }
    // The profile outlives the controller: it must not call a deleted listener.
    if (TUserInfo::Get()->GetListener() == this) {
        TUserInfo::Get()->SetListener(nullptr);
    }
    // Leave empties the game screen and drops the control pointers before the boards' listeners
    // are cleared.
    Leave();
    ForgetDialogListener(this);
    if (mComboEffect != nullptr) {
        mComboEffect->DropListener();
    }
    mMosaicBoard.SetListener(nullptr);
    mPictureBoard.SetListener(nullptr);
}

TMyWindow* TBoardMahjong::FindGameScreen() const {
    TMyWindowManager* manager = TMyWindowManager::FindInstance();
    if (manager == nullptr) {
        return nullptr;
    }
    // While a fade swaps one game screen for another both are on the stack: the new one is on top.
    const std::vector<TMyWindow*>& screens = manager->GetScreens();
    // Searched from the top of the stack so the newest game screen wins; FindById is the fallback
    // when no stacked screen has the id.
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        if ((*it)->mId == kGameScreenId) {
            return *it;
        }
    }
    return manager->FindById(kGameScreenId);
}

// The profile's listener is set first; controls are made only when a game screen exists.
// StartLevel(-1, -1) takes stage and level from the mode's saved progress.
void TBoardMahjong::Enter() {
    TUserInfo::Get()->SetListener(this);
    if (TMyWindow* screen = FindGameScreen()) {
        CreateControls(screen);
    }
    StartLevel(-1, -1);
    ApplyHintRecharge(true);
}

// A recharge time of 0 or less recharges the next hint at once.
void TBoardMahjong::ApplyHintRecharge(bool log) {
    if (mHintButton == nullptr) {
        return;
    }
    const int recharge = GetProfileDifficulty().mHintRecharge;
    // Applied only to the hint button, so it does nothing before the button exists.
    mHintButton->mRechargeTime = static_cast<float>(recharge);
    if (log) {
        TLogFile::Get()->Printf("hint regeneration time %f", static_cast<double>(recharge));
    }
}

void TBoardMahjong::CreateControls(TMyWindow* screen) {
    TUIInfoHolder& holder = *TUIInfoHolder::GetGlobal();
    // Each control is made only while its pointer is null, so a second call keeps the controls it
    // has; Leave clears the pointers so the next Enter builds new ones.
    if (mColourChangeBack == nullptr) {
        mColourChangeBack = MakeImage(screen, "imagecolorchangeback");
    }
    if (mImageBack == nullptr) {
        mImageBack = MakeImage(screen, "imageback");
    }
    if (mHintButton == nullptr) {
        if (TUIMyButton* box = FindUIObject<TUIMyButton>(holder, "hintbtn")) {
            mHintButton = new TStandartRegenerateButton(screen);
            mHintButton->ApplyDescription(box);
            mHintButton->mId = 1;
            mHintButton->mMinAlpha = 0.2f;
            mHintButton->mButtonListener = this;
            // The recharge is set on the new button here; Enter applies it again after StartLevel.
            ApplyHintRecharge(true);
            // A new button stands empty; the first hint needs no wait.
            mHintButton->SetFull();
        }
    }
    if (mMenuButton == nullptr) {
        if (TUIMyButton* box = FindUIObject<TUIMyButton>(holder, "menubtn")) {
            mMenuButton = TMyButton::Create(box, screen);
            mMenuButton->mId = 4;
            mMenuButton->mMinAlpha = 0.9f;
            mMenuButton->mButtonListener = this;
        }
    }
    // The numbered lists start fully hidden; StartPlay later shows one colour button per board
    // colour and one mistake mark per allowed error.
    CreateNumberedList(screen, "mosaiccolor", mColourButtons, true);
    CreateNumberedList(screen, "mosaicshape", mShapeButtons, true);
    CreateNumberedList(screen, "mosaicerror", mMistakeMarks, false);
    SetShownCount(mColourButtons, 0);
    SetShownCount(mShapeButtons, 0);
    SetShownCount(mMistakeMarks, 0);
    // Each indicator is made once and given this controller as listener; the colour mix hint is
    // made only when the colour change image exists.
    for (auto [control, name] : {std::pair{&mColourIndicator, "imagecolor"}, std::pair{&mShapeIndicator, "imageshape"},
                                 std::pair{&mColourChange, "imagecolorchange"}}) {
        if (*control == nullptr && (*control = MakeImage(screen, name)) != nullptr) {
            (*control)->SetListener(this);
        }
    }
    if (mColourChange != nullptr && mColourMixHint == nullptr) {
        mColourMixHint = MakeImage(screen, "imagecolormixhint");
    }
    if (mGameTypeLabel == nullptr) {
        mGameTypeLabel = MakeLabel(screen, "GameTypeLbl");
    }
    if (mTimerLabel == nullptr) {
        mTimerLabel = MakeLabel(screen, "TimerValueLbl");
    }
}

// Controls named prefix1, prefix2 and so on are made until the first missing name or failed image,
// so a gap ends the list: with mosaiccolor1, 2 and 4 only two are made. A list that is not empty
// is left as it is.
void TBoardMahjong::CreateNumberedList(TMyWindow* screen, const std::string& prefix, TControls& list, bool listen) {
    if (!list.empty()) {
        return;
    }
    for (int n = 1;; ++n) {
        const std::string name = prefix + std::to_string(n);
        if (TUIInfoHolder::GetGlobal()->FindObject(name) == nullptr) {
            return;
        }
        TMyImage* image = MakeImage(screen, name);
        if (image == nullptr) {
            return;
        }
        if (listen) {
            image->SetListener(this);
        }
        list.push_back(image);
    }
}

void TBoardMahjong::Leave() {
    mWindows->HideTutorial();
    TSoundManager* sounds = TSoundManager::GetInstance();
    sounds->StopMusic();
    mWindows->CloseHelpWindow();
    if (TMyWindow* screen = FindGameScreen()) {
        screen->RemoveAllChildren(true, true);
    }
    // The screen's children are gone, so every control pointer is cleared; CreateControls then
    // makes fresh ones on the next Enter.
    mHintButton = nullptr;
    mMenuButton = nullptr;
    mGameTypeLabel = mTimerLabel = nullptr;
    mColourChange = mColourChangeBack = mColourMixHint = mColourIndicator = mShapeIndicator = mImageBack = nullptr;
    mColourButtons.clear();
    mShapeButtons.clear();
    mMistakeMarks.clear();
    // A screen's worth of pixels, not wanted off the game screen.
    mBoardLayers.Release();
    // The frame and its back belong to the level's board size; the next level's start places them again.
    mFrameImage.mTexture.Reset();
    mFrameBackImage.mTexture.Reset();
    mBackground.ReleaseUnseen();
#if defined(__GLIBC__)
    // glibc keeps those freed screens of pixels resident until something reuses them: the menus after the
    // game screen would carry them.
    malloc_trim(0);
#endif
}

// Either index as -1 takes the saved position. If the level cannot be chosen or loaded, the map
// opens with mLoaded false, so BeginLevelAppear later does nothing.
void TBoardMahjong::StartLevel(int stage, int level) {
    if (TGameCursors* cursors = TGameCursors::FindInstance()) {
        cursors->SetDefault();
    }
    mPlayState = kStateSetUp;
    mFrozenCount = 0;
    mLoaded = false;
    if (!ChooseLevel(stage, level)) {
        return;
    }
    // DefaultRewardCellCount is set before the level file is loaded, then frame, stage sounds,
    // board and tileset follow in that order.
    PrepareRewardCells();
    PlaceFrame();
    if (TSoundPlayList* list = TSoundManager::GetInstance()->FindSoundList(mStageRecord->mSoundList)) {
        list->LoadSounds();
    }
    PrepareBoard();
    LoadTileset();
    // A level larger than the screen cannot be played: refused as one that cannot be read.
    if (!GetActiveLayout().Load(mLevelRecord->mFileName, false) || !FitsTheScreen(GetActiveLayout().GetBoard())) {
        AbandonLevel("cannot be loaded");
        return;
    }
    mLoaded = true;
    // The hidden-cell tip waits only when the layout has hidden cells and the profile lacks the
    // "IHelpShown" / "TipHiddenCell" pair.
    mHiddenCellTipPending =
        GetActiveLayout().CountHiddenCells() > 0 && !TUserInfo::Get()->HasPair("IHelpShown", "TipHiddenCell");
    ChooseStars();
    ChooseBackground();
    mHintEffects.Clear();
    mSparkleEffects.Clear();
    mCaptionEffects.Clear();
    mAppearEffect.reset();
    PrepareStatistics();
    // Stage and level go to the intro counted from 1; the per-level state is reset right after the
    // intro is asked for.
    mWindows->ShowLevelIntro(mStage + 1, mLevel + 1, *mLevelRecord, mStatistics, this);
    ResetLevelState();
}

// Stage and level of the current mode's set; an index beyond it abandons the level.
bool TBoardMahjong::ChooseLevel(int stage, int level) {
    TUserInfo* user = TUserInfo::Get();
    const TModeProgress& progress = user->GetCurrentModeProgress();
    // Any value other than -1 is taken as given; the range checks below decide whether it exists.
    mStage = stage != -1 ? stage : progress.mStage;
    mLevel = level != -1 ? level : progress.mLevel;
    const TStageList& list = GetStageList(LevelSetOfMode(user->GetCurrentMode()));
    mStageRecord = nullptr;
    mLevelRecord = nullptr;
    if (mStage >= 0 && mStage < static_cast<int>(list.mStages.size())) {
        mStageRecord = list.mStages[static_cast<size_t>(mStage)].get();
        if (mLevel >= 0 && mLevel < static_cast<int>(mStageRecord->mLevels.size())) {
            mLevelRecord = mStageRecord->mLevels[static_cast<size_t>(mLevel)].get();
        }
    }
    if (mLevelRecord == nullptr) {
        AbandonLevel("does not exist");
        return false;
    }
    return true;
}

void TBoardMahjong::AbandonLevel(const char* reason) {
    TLogFile::Get()->Printf("level %d-%d %s: back to the map", mStage + 1, mLevel + 1, reason);
    mPlayState = kStateIdle;
    mWindows->ShowMap();
}

void TBoardMahjong::PrepareRewardCells() {
    const TReward* reward = FindReward(mLevelRecord->mReward);
    // One reward cell only while the level's reward exists and has not been obtained; otherwise
    // none.
    DefaultRewardCellCount = reward != nullptr && !reward->mObtained ? 1 : 0;
}

void TBoardMahjong::PlaceFrame() {
    // The level's frame name wins when not empty; with no frame found, the board images keep no
    // frame, since Leave reset their textures.
    const std::string& name = mLevelRecord->mFrame.empty() ? mStageRecord->mFrame : mLevelRecord->mFrame;
    TMapFrame* frame = FindMapFrame(name);
    if (frame == nullptr) {
        return;
    }
    // Only the level's own frame is loaded: the frames of every board size together held over 100 MB.
    LoadMapFrameImages(*frame);
    // The board's images take the frame's textures and positions before the frame's images are
    // released; the back stays transparent until StartPlay sets its alpha to 1.
    mFrameImage.CopyTexture(frame->mFrameImage);
    mFrameImage.SetPosition(static_cast<float>(frame->mX), static_cast<float>(frame->mY), false);
    mFrameBackImage.CopyTexture(frame->mBackImage);
    mFrameBackImage.SetPosition(static_cast<float>(frame->mBackX), static_cast<float>(frame->mBackY), false);
    mFrameBackImage.mAlpha = 0.0f;
    ReleaseMapFrameImages();
}

void TBoardMahjong::PrepareBoard() {
    mGameType = mLevelRecord->mGameType;
    GetActiveLayout().SetMode(MosaicLayout_t::kModeShown);
    GetActiveLayout().mAlpha = 1.0f;
    GetActiveLayout().ReleaseAll();
    // A start of 0 means unset and falls back to the default origin, so a level cannot place its
    // grid at coordinate 0.
    GetActiveLayout().SetGridOrigin(mLevelRecord->mStartX != 0 ? mLevelRecord->mStartX : kDefaultOriginX,
                                    mLevelRecord->mStartY != 0 ? mLevelRecord->mStartY : kDefaultOriginY);
    GetActiveLayout().mSolved = false;
    GetActiveLayout().SetDeveloperHighlight(mDeveloperHighlight);
    // The board stays hidden through the intro and the fly-in until OnBoardAppeared shows it.
    GetActiveLayout().SetVisible(false);
}

void TBoardMahjong::LoadTileset() {
    UnloadCurrentTileset();
    std::string name = mLevelRecord->mTileset;
    // With no tileset named by the level, the first default for the game type is used; with no
    // defaults the name stays empty.
    if (name.empty()) {
        const TTilesetDefaults* defaults = FindTilesetDefaults(mGameType);
        if (defaults != nullptr && !defaults->mTilesets.empty()) {
            name = defaults->mTilesets.front();
        }
    }
    FindAndLoadTileset(name);
}

int TBoardMahjong::StarDifficulty() const {
    const int choice = TUserInfo::Get()->GetDifficultyChoice();
    // The chosen difficulty may map to another star group; the log notes when it does and that
    // group is used.
    const int group = JudgedStarGroup(choice);
    if (group != choice) {
        TLogFile::Get()->Printf("difficulty %d has no star list: casual stars used", choice);
    }
    return group;
}

void TBoardMahjong::ChooseStars() {
    mLevelStars = FindMosaicStars(mLevelRecord->GetStarKeys(StarDifficulty()));
}

// Always from the main set's list, whatever the mode.
void TBoardMahjong::ChooseBackground() {
    // An index of -1 uses the level number; if no entry is found the previous background stays,
    // but the timings are always set.
    const int index = mLevelRecord->mBackIndex != -1 ? mLevelRecord->mBackIndex : mLevel;
    if (const TStageBackground* entry = FindBackground(index)) {
        mBackground.SetBackground(*entry, "");
    }
    mBackground.SetTimings(18000.0f, 90.0f, 60.0f);
}

float TBoardMahjong::TimeFactor(int gameType) const {
    // The first entry for the game type wins; kDefaultTimeFactor applies when the profile
    // difficulty has none.
    for (const TMosaicTimeEntry& entry : GetProfileDifficulty().mTimeEntries) {
        if (entry.mGameType == gameType) {
            return entry.mSecondsPerItem;
        }
    }
    return kDefaultTimeFactor;
}

float TBoardMahjong::TimeAllowed() const {
    // 80 visible cells at 2 s per item give 160 s, used both for the statistics and for the
    // countdown in StartPlay.
    return static_cast<float>(GetActiveLayout().GetBoard().GetVisibleCellCount()) * TimeFactor(mGameType);
}

void TBoardMahjong::FillStatistics(TLevelStatistics& record) const {
    record.mHintsUsed = mHintsUsed;
    record.mMistakes = GetActiveLayout().GetBoard().GetMistakes();
}

void TBoardMahjong::PrepareStatistics() {
    FillStatistics(mStatistics);
    mStatistics.mTimeAllowed = TimeAllowed();
}

void TBoardMahjong::ResetLevelState() {
    SetShownCount(mMistakeMarks, 0);
    SetCheckedCount(mMistakeMarks, 0);
    if (mTimerLabel != nullptr) {
        mTimerLabel->SetTextKey("");
        mTimerLabel->RefreshText();
    }
    mSolvedOnce = false;
    mPlayTime = 0;
    mPlayTimePaused = false;
    mResultsOpen = false;
    // A level counts as won without a hint until a hint is used.
    mNoHint = true;
    mComboCount = 0;
    mHintsUsed = 0;
    // The mistake marks count this level's mistakes only.
    mMistakes = 0;
    DeleteComboEffect();
    // Hide accepts null, so controls the screen never had are skipped.
    for (TMyImage* image : {mColourChangeBack, mColourChange, mColourIndicator, mColourMixHint, mShapeIndicator}) {
        Hide(image);
    }
    SetShownCount(mColourButtons, 0);
    SetShownCount(mShapeButtons, 0);
}

void TBoardMahjong::BeginLevelAppear() {
    // A level that failed to load never appears, so OnBoardAppeared is not reached for it.
    if (!mLoaded) {
        return;
    }
    GetActiveLayout().SetListener(this);
    GetActiveLayout().ResetHints();
    GetCurrentModeProgress().mLevelScore = 0;
    GetActiveLayout().GetBoard().ResetMistakes();
    GetActiveLayout().SetMode(MosaicLayout_t::kModeShown);
    GetActiveLayout().mAlpha = 1.0f;
    // The effect is given the layout and this controller; it calls OnBoardAppeared when the board
    // has appeared.
    mAppearEffect = std::make_unique<TBoardAppearEffect>(GetActiveLayout(), this);
}

void TBoardMahjong::OnBoardAppeared() {
    // The effect calls from its own update: it is deleted once that update is over (leaving set-up).
    if (mGameTypeLabel != nullptr) {
        mGameTypeLabel->SetTextKey("");
    }
    TModeProgress& progress = GetCurrentModeProgress();
    progress.mLevelRunning = true;
    progress.mModePlayed = true;
    mPlayState = kStatePlaying;
    GetActiveLayout().SetVisible(true);
    GetActiveLayout().ResetSelection();
    mBackground.RequestSwitch();
    TRewardConnector& counters = TRewardConnector::Get();
    // These reward counters start from 0 at each level's start.
    counters.mLastScore = counters.mSpare7 = counters.mSpare12 = 0;
    // A board that is already solved when it appears is solved at once, with the play time paused.
    if (!mSolvedOnce && GetActiveLayout().IsSolved()) {
        mPlayTimePaused = true;
        OnLevelSolved(GetActiveLayout());
    }
    SaveProgress();
    StartPlay();
}

void TBoardMahjong::StartPlay() {
    mCountdown = {TimeAllowed(), false, true, nullptr};
    mComboCount = 0;
    mBonusCount = 0;
    StopComboWindow();
    DeleteComboEffect();
    // One colour button is shown per colour record of the board; with none, the indicator and the
    // buttons stay hidden.
    const int colours = static_cast<int>(GetActiveLayout().GetBoard().GetColourRecords().size());
    if (mColourIndicator != nullptr) {
        mColourIndicator->mShown = colours > 0;
    }
    SetShownCount(mColourButtons, colours);
    RefreshColourButtonImages();
    // The board starts on its first colour.
    if (colours > 0) {
        ShowColourChoice(0);
    }
    RefreshColourMarks();
    mCurrentShape = 0;
    RefreshShapeMarks();
    SelectFirstShape();
    // As many mistake marks as allowed errors are shown, none checked.
    SetShownCount(mMistakeMarks, GetMaxErrors());
    SetCheckedCount(mMistakeMarks, 0);
    mFrameBackImage.mAlpha = 1.0f;
    ShowHelpOnce();
}

void TBoardMahjong::ShowHelpOnce() {
    const int page = HelpPageOfGameType(mGameType);
    // The flag is per help page in the mode's progress and is set before showing, so each page
    // opens at most once per mode.
    bool& shown = GetCurrentModeProgress().mHelpShown[page];
    if (!shown) {
        shown = true;
        mWindows->ShowHelpPage(page, 1.5f, this);
    }
}

int TBoardMahjong::GetMaxErrors() const {
    // The level's own limit applies when positive; otherwise the profile difficulty's.
    if (mLevelRecord != nullptr && mLevelRecord->mMaxErrors > 0) {
        return mLevelRecord->mMaxErrors;
    }
    return GetProfileDifficulty().mMaxErrors;
}

void TBoardMahjong::OnSettingsChanged() {
    ApplyHintRecharge(false);
    SetShownCount(mMistakeMarks, GetMaxErrors());
    OnMistakes(0);
}

void TBoardMahjong::SetShownCount(TControls& list, int count) {
    for (size_t i = 0; i < list.size(); ++i) {
        // Control i is shown while i is below count: 0 hides all, a count above the size shows
        // all. Hidden controls lose their mouse-over.
        list[i]->mShown = static_cast<int>(i) < count;
        if (!list[i]->mShown) {
            list[i]->mMouseOver = false;
        }
    }
}

void TBoardMahjong::SetCheckedCount(TControls& list, int count) {
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->mShowChecked = static_cast<int>(i) < count;
    }
}

void TBoardMahjong::SetCheckedIndex(TControls& list, int index) {
    for (size_t i = 0; i < list.size(); ++i) {
        // Only the control at index is checked; -1 or any index out of range clears them all.
        list[i]->mShowChecked = static_cast<int>(i) == index;
    }
}

void TBoardMahjong::SaveProgress() {
    // Nothing is saved when no settings object exists.
    if (TSettings* settings = TSettings::Get()) {
        settings->SaveProgress();
    }
}

void TBoardMahjong::Hide(TMyWindow* window) {
    if (window != nullptr) {
        window->mShown = false;
        window->mMouseOver = false;
    }
}

MosaicLayout_t& TBoardMahjong::GetActiveLayout() {
    // The picture game type uses the picture board and every other type the mosaic board, so
    // mGameType must be set (PrepareBoard) before a level uses the layout.
    if (mGameType == kPictureGameType) {
        return mPictureBoard;
    }
    return mMosaicBoard;
}

const MosaicLayout_t& TBoardMahjong::GetActiveLayout() const {
    if (mGameType == kPictureGameType) {
        return mPictureBoard;
    }
    return mMosaicBoard;
}
