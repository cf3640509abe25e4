// The controller during play: the frame update and drawing, pointer input to the board, the colour
// pickers, hints, mistakes and the lost level, the countdown and bonus time, and the dialogs it opened.

#include <SDL.h>

#include <iterator>

#include "app/renderer.h"
#include "app/settings.h"
#include "app/string_utils.h"
#include "app/whole_numbers.h"
#include "controller/board_mahjong.h"
#include "controller/developer_keys.h"
#include "data/level_info.h"
#include "data/rewards.h"
#include "data/stars.h"
#include "data/tilesets.h"
#include "data/user_records.h"
#include "media/sound_manager.h"
#include "windows/game_cursors.h"
#include "windows/image_control.h"
#include "windows/text_label.h"
#include "windows/window_manager.h"

bool TBoardMahjong::IsPlayRunning() const {
    return GetCurrentModeProgress().mLevelRunning;
}

// Particles, the board with its extra update, and the dialog shadow advance even while frozen.
// Everything after the freeze check stops while a dialog or the screen freezes play: background,
// appear effect, effects, clock, results and combo.
void TBoardMahjong::Update(float dt) {
    mSceneParticles.Update(dt);
    GetActiveLayout().Update(dt);
    GetActiveLayout().UpdateExtra(dt);
    if (mShadow != nullptr) {
        mShadow->Update(dt);
        if (mShadow->mFinished) {
            // A shadow that has finished is dropped, which also makes HasDialogShadow false.
            mShadow.reset();
        }
    }
    if (IsFrozen()) {
        return;
    }
    mBackground.Update(dt);
    if (mAppearEffect != nullptr) {
        mAppearEffect->Update(dt);
        // The appear effect is kept only while the state is still set-up; once the state leaves
        // set-up it is freed on the next unfrozen frame.
        if (mPlayState != kStateSetUp) {
            mAppearEffect.reset();
        }
    }
    mCaptionEffects.Update(dt);
    mSparkleEffects.Update(dt);
    mHintEffects.Update(dt);
    // The button's own update, which follows this one while the screen is not frozen, sets it again from
    // its recharge: a recharge time of 0 or less recharges at once, not never.
    if (mHintButton != nullptr) {
        mHintButton->mDisabled = GetProfileDifficulty().mHintRecharge <= 0;
    }
    mComboWindow.Update(dt);
    if (mPlayState == kStatePlaying) {
        // A picture solved but still being revealed keeps its time: the clock and countdown stop at the solve.
        if (!mPlayTimePaused) {
            // mTimeSpeed scales play time; at 1 the real frame time is added unchanged.
            mPlayTime += dt * mTimeSpeed;
            CheckTimeOver();
            UpdateTimer(dt);
        }
        mTipTween.Update(dt);
    }
    // Results wait until the level is won, no results window is open and every sparkle effect has
    // ended, so the bonus and hint effects play out first.
    if (mPlayState == kStateWon && !mResultsOpen && mSparkleEffects.GetCount() == 0) {
        ComputeResults();
    }
    // Update returns true when the combo effect is done, and DeleteComboEffect then frees it.
    if (mComboEffect != nullptr && mComboEffect->Update(dt)) {
        DeleteComboEffect();
    }
}

void TBoardMahjong::CheckTimeOver() {
    // Acts only while the level runs with the timer in use and the countdown counting at or below
    // zero. For example, a countdown of -0.1 is clamped to 0 and the level is lost.
    if (!IsPlayRunning() || !GetProfileDifficulty().mUseTimer || mCountdown.stopped || mCountdown.seconds > 0) {
        return;
    }
    DeleteComboEffect();
    mCountdown.seconds = 0;
    if (TGameCursors* cursors = TGameCursors::FindInstance()) {
        cursors->SetDefault();
    }
    // Clearing the flag makes IsPlayRunning false, so this runs once and OnMistakes ignores any
    // later mistakes.
    GetCurrentModeProgress().mLevelRunning = false;
    // Input stops with the time: no stroke can win the level under the coming message box.
    mPlayState = kStateLost;
    // When this caption ends, OnEffectGoFinished with kCaptionTimeOver opens the message box, and
    // closing that box restarts the level.
    mCaptionEffects.Add(0, new EffectGo("textures/loc/timeisover", kCaptionX, kCaptionY, kCaptionHold, this,
                                        kCaptionTimeOver, kCaptionFade));
    PlaySoundByName("timeup");
    FillUpHintButton();
}

void TBoardMahjong::UpdateTimer(float dt) {
    // There is no countdown while the cells are still flying in or when there is no timer label.
    if (mAppearEffect != nullptr || mTimerLabel == nullptr) {
        return;
    }
    const bool useTimer = GetProfileDifficulty().mUseTimer;
    // The label follows the difficulty's timer setting on every frame; a hidden label also drops
    // its hover state.
    mTimerLabel->mShown = useTimer;
    if (!useTimer) {
        mTimerLabel->mMouseOver = false;
        return;
    }
    mCountdown.Update(dt);
    UpdateTimerText();
}

// The countdown is written as the star rules write their times.
void TBoardMahjong::UpdateTimerText() {
    mTimerLabel->SetText(FormatStarTime(WholeNumber(mCountdown.seconds)));
}

// The background and the board up to its cells change only when something is played or the background
// fades, yet cost most of the frame: while the board is shown they come from a cached layer, with the
// particles between them drawn where they are.
void TBoardMahjong::Draw() {
    // With a cell layer, the cache is asked to draw the backdrop, the particles and the board. If
    // it returns false, or there is no cell layer, they are drawn directly, with the board part
    // only when there is a cell layer. The board top is always drawn last.
    const auto under = [this] { DrawBackdrop(); };
    const auto particles = [this] { DrawMoving(); };
    const auto board = [this] { DrawCellLayerPart(); };
    const bool cellLayer = ShowsCellLayer();
    if (!cellLayer || !mBoardLayers.Draw(under, particles, board)) {
        under();
        particles();
        if (cellLayer) {
            board();
        }
    }
    DrawBoardTop();
}

void TBoardMahjong::DrawBackdrop() {
    mBackground.Draw();
}

void TBoardMahjong::DrawMoving() {
    mSceneParticles.Draw(1.0f);
}

// The part of Draw above the backdrop and particles: the cell layer when it is shown, then the
// board top.
void TBoardMahjong::DrawFront() {
    if (ShowsCellLayer()) {
        DrawCellLayerPart();
    }
    DrawBoardTop();
}

bool TBoardMahjong::ShowsCellLayer() const {
    // Only the playing and lost states show the board's cell layer, and only when the active
    // layout has one.
    const bool boardShown = mPlayState == kStatePlaying || mPlayState == kStateLost;
    return boardShown && GetActiveLayout().HasCellLayer();
}

void TBoardMahjong::DrawCellLayerPart() {
    GetActiveLayout().DrawClues();
    mFrameBackImage.Draw(1.0f);
    GetActiveLayout().DrawCellLayer();
}

// Everything over the cell layer (or, without one, the board as a whole) and the effects.
void TBoardMahjong::DrawBoardTop() {
    const bool boardShown = mPlayState == kStatePlaying || mPlayState == kStateLost;
    const bool cellLayer = ShowsCellLayer();
    // There are four cases. With a cell layer shown, only the marks and frame go over it. In
    // set-up with cells flying in: clues, effect and frame. In set-up with no appear effect: frame
    // back and cells. A board shown without a cell layer gets every part in order.
    if (cellLayer) {
        GetActiveLayout().DrawCellMarks();
        mFrameImage.Draw(1.0f);
    } else if (mPlayState == kStateSetUp && mAppearEffect != nullptr) {
        GetActiveLayout().DrawClues();
        mAppearEffect->Draw();
        mFrameImage.Draw(1.0f);
    } else if (mPlayState == kStateSetUp) {
        mFrameBackImage.Draw(1.0f);
        GetActiveLayout().DrawCells();
    } else if (boardShown) {
        GetActiveLayout().DrawClues();
        mFrameBackImage.Draw(1.0f);
        GetActiveLayout().DrawCells();
        mFrameImage.Draw(1.0f);
    }
    // Hint, caption and sparkle effects are hidden while frozen; the combo effect still draws.
    if (!IsFrozen()) {
        mHintEffects.Draw();
        mCaptionEffects.Draw();
        mSparkleEffects.Draw();
    }
    if (mComboEffect != nullptr) {
        mComboEffect->DrawEffect();
    }
}

// Copies only the screen position, the game position and the buttons; every other field keeps its
// default.
TMouseEvent TBoardMahjong::CopyPointer(const TMouseEvent& event) const {
    TMouseEvent copy;
    copy.x = event.x;
    copy.y = event.y;
    copy.gameX = event.gameX;
    copy.gameY = event.gameY;
    copy.buttons = event.buttons;
    return copy;
}

void TBoardMahjong::OnMouseMove(TMouseEvent* event) {
    mPointerX = event->x;
    mPointerY = event->y;
    // The pointer position is recorded in every state, but the board hears moves only during play.
    if (mPlayState == kStatePlaying) {
        const TMouseEvent copy = CopyPointer(*event);
        GetActiveLayout().OnMouseMove(copy.gameX, copy.gameY);
    }
}

void TBoardMahjong::OnMouseDrag(TMouseEvent* event) {
    if (mPlayState == kStatePlaying) {
        GetActiveLayout().OnMouseDrag(event->gameX, event->gameY, event->buttons);
    }
}

void TBoardMahjong::OnMouseDown(TMouseEvent* event) {
    // After an unfreeze mClickGuard is 2. The next press is swallowed and lowers it to 1, then the
    // matching release clears it, so the click that restored focus never reaches the board.
    if (mClickGuard > 0) {
        --mClickGuard;
        return;
    }
    if (mPlayState == kStatePlaying) {
        GetActiveLayout().OnMouseDown(event->gameX, event->gameY, event->buttons);
    }
}

void TBoardMahjong::OnMouseUp(TMouseEvent* event) {
    if (mClickGuard > 0) {
        // A release clears the guard at once, even when no guarded press came before it.
        mClickGuard = 0;
        return;
    }
    if (mPlayState == kStatePlaying) {
        GetActiveLayout().OnMouseUp(event->gameX, event->gameY, event->buttons);
    }
}

void TBoardMahjong::SetFrozen(bool frozen) {
    // The screen's freeze is kept apart from the dialogs', so a focus change while a dialog is open
    // leaves play frozen.
    mScreenFrozen = frozen;
    if (!frozen) {
        // Swallows the next press and its release, as OnMouseDown and OnMouseUp describe.
        mClickGuard = 2;
    }
}

void TBoardMahjong::OnKeyUp(int key) {
    // Every key here is a developer key. Backquote toggles developer mode and the hidden-cell
    // marks; every other key needs that mode on.
    if (!DeveloperKeysEnabled()) {
        return;
    }
    if (key == SDLK_BACKQUOTE) {
        mDeveloperMode = !mDeveloperMode;
        GetActiveLayout().ShowHiddenCellMarks(mDeveloperMode);
        return;
    }
    if (!mDeveloperMode) {
        return;
    }
    if (key == SDLK_c || key == SDLK_x) {
        mDeveloperHighlight = !mDeveloperHighlight;
        GetActiveLayout().SetDeveloperHighlight(mDeveloperHighlight);
        // C and X flip the same highlight flag; X also shows or hides the solution to match it.
        if (key == SDLK_x) {
            GetActiveLayout().ShowSolution(mDeveloperHighlight);
        }
    } else if (key == SDLK_h && mHintButton != nullptr) {
        OnButtonClick(kGameScreenId, nullptr, mHintButton->mId, mHintButton);
    } else if (key == SDLK_DELETE) {
        // Delete solves the level at once and stops the clock, as a real solve does.
        mPlayTimePaused = true;
        OnLevelSolved(GetActiveLayout());
    } else if (key == SDLK_TAB) {
        // With kStateStopped, neither input nor the clock runs any more, since both need
        // kStatePlaying.
        mPlayState = kStateStopped;
    } else if (key == SDLK_HASH) {
        mWindows->CloseHelpWindow();
    }
}

void TBoardMahjong::OnButtonClick(int parentId, TMyWindow* parent, int buttonId, TMyButton* button) {
    if (button != nullptr && button == mHintButton) {
        TakeHint();
        return;
    }
    // Once the level is solved the way on is the results window's: a menu then could replay or leave a
    // level whose result was never taken, after the profile had already moved on.
    if (button == nullptr || button != mMenuButton || mSolvedOnce) {
        return;
    }
    // The board fades out under the game menu; OnDialogClosed fades it back in for an answer that
    // stays on the level.
    GetActiveLayout().SetMode(MosaicLayout_t::kModeFadingOut);
    GetActiveLayout().mAlpha = 1.0f;
    mWindows->ShowGameMenu(this);
}

void TBoardMahjong::OnRegenerated(int, TMyWindow*, int, TStandartRegenerateButton*) {
    PlaySoundByName("hint");
}

void TBoardMahjong::TakeHint() {
    const TMyWindowManager* manager = TMyWindowManager::FindInstance();
    // No hint while a fader runs, while the intro, a message box or the game menu is open, or once
    // the level is lost.
    if ((manager != nullptr && manager->GetActiveFader() != nullptr) || mWindows->IsWindowOpen(kLevelIntroId) ||
        mWindows->IsWindowOpen(kMessageBoxId) || mWindows->IsWindowOpen(kGameMenuId) || mPlayState == kStateLost) {
        return;
    }
    mClickGuard = 0;
    std::vector<MosaicItem_t*> cells;
    // When GetHintCells returns false, no hint is given: nothing is counted and the button does
    // not recharge.
    if (!GetActiveLayout().GetHintCells(cells)) {
        return;
    }
    TRewardConnector::Get().mLevelsWonWithoutHint = 1;
    const int startX = mHintButton != nullptr ? mHintButton->GetCenterX() : 0;
    // The remover starts centred on the hint button, 20 pixels above its top; without a button it
    // starts at 0,0.
    const int startY = mHintButton != nullptr ? mHintButton->GetY() - 20 : 0;
    PlaySoundByName("hint");
    // Clearing first means only one hint's remover flies at a time.
    mHintEffects.Clear();
    std::vector<EffectRemover::TTarget> targets;
    for (const MosaicItem_t* item : cells) {
        const TMosaicCell& cell = item->GetCell();
        // Each target is a cell's centre; for example, x 100 and w 30 give 115.
        targets.push_back({cell.x + cell.w / 2, cell.y + cell.h / 2});
    }
    mHintEffects.Add(0, new EffectRemover(startX, startY, targets, this, 0));
    if (mHintButton != nullptr) {
        mHintButton->StartRecharge();
    }
    ++mHintsUsed;
    mNoHint = false;
}

void TBoardMahjong::OnRemoverTargetReached(EffectRemover* effect, int target, int) {
    const std::vector<MosaicItem_t*>& candidates = GetActiveLayout().GetHintCandidates();
    // The target index is matched against the layout's hint candidates. The bonus-time remover and
    // any index out of range give no sparkle.
    if (effect->mBonus || target < 0 || target >= static_cast<int>(candidates.size())) {
        return;
    }
    const TMosaicCell& cell = candidates[static_cast<size_t>(target)]->GetCell();
    mSparkleEffects.Add(0, new EffectChange3One(cell.x + cell.w / 2, cell.y + cell.h / 2, 5, -5, 2.0f, 0.7f));
}

bool TBoardMahjong::IsColourComplete(int index) const {
    const auto& records = GetActiveLayout().GetBoard().GetColourRecords();
    // False for an index outside the colour records, so -1 counts as not complete.
    return index >= 0 && index < static_cast<int>(records.size()) &&
           records[static_cast<size_t>(index)].AreAllRunsDone();
}

void TBoardMahjong::SelectColour(int index) {
    TMosaicBoard& rules = GetActiveLayout().GetBoard();
    // Colour indexes count from 0, while the board's pair colours count from 1.
    rules.SetCurrentPair({index + 1, 0});
    rules.UpdateRunsDone(false);
    rules.ApplyColourLayer(true);
    ShowColourChoice(index);
}

void TBoardMahjong::ShowColourChoice(int index) {
    if (mColourIndicator != nullptr) {
        const StaticImage* image = GetActiveLayout().GetTileImageByGroup(index + 1, kIndicatorTileGroup);
        // A missing indicator image clears the indicator's picture.
        mColourIndicator->SetImage(image != nullptr ? image->mImageName : "");
    }
    SetCheckedIndex(mColourButtons, index);
}

void TBoardMahjong::SelectNextColour() {
    const int count = static_cast<int>(GetActiveLayout().GetBoard().GetColourRecords().size());
    if (count == 0) {
        return;
    }
    // The pair colour counts from 1, so colour % count is the index after the current one; for
    // example, count 3 and colour 3 give index 0. Complete colours are passed over for at most
    // count steps; if all are complete, the loop returns to that first index, which is selected
    // anyway.
    int index = GetActiveLayout().GetBoard().GetCurrentPair().colour % count;
    for (int step = 0; step < count && IsColourComplete(index); ++step) {
        index = (index + 1) % count;
    }
    SelectColour(index);
    GetActiveLayout().ClearClueHighlights();
    PlaySoundByName("changemosaiccolor");
    RefreshShapeMarks();
    SelectFirstShape();
}

bool TBoardMahjong::IsShapeSkipped(int index) const {
    return GetActiveLayout().IsShapeAvailable(index, GetActiveLayout().GetBoard().GetCurrentColourIndex());
}

void TBoardMahjong::SelectShape(int index, bool restoreLayer) {
    // mCurrentShape counts from 1, and 0 means no shape is chosen.
    mCurrentShape = index + 1;
    GetActiveLayout().GetBoard().ApplyColourLayer(restoreLayer);
    constexpr int previews = static_cast<int>(std::size(kShapePreviews));
    // Only the first three shapes have preview pictures; any other index leaves the indicator's
    // picture as it was.
    if (mShapeIndicator != nullptr && index >= 0 && index < previews) {
        mShapeIndicator->SetImage(kShapePreviews[index]);
    }
    SetCheckedIndex(mShapeButtons, index);
    PlaySoundByName("changemosaicshape");
}

void TBoardMahjong::SelectNextShape() {
    const int count = GetActiveLayout().GetShapeCount();
    if (count <= 0) {
        return;
    }
    // Wraps as colours do: shape 3 of 3 gives index 0. Skipped shapes are passed over for at most
    // count steps.
    int index = mCurrentShape % count;
    for (int step = 0; step < count && IsShapeSkipped(index); ++step) {
        index = (index + 1) % count;
    }
    SelectShape(index, true);
}

void TBoardMahjong::SelectFirstShape() {
    // Picks the first shape that is not skipped, without restoring the layer. If every shape is
    // skipped, nothing is chosen and mCurrentShape keeps its value.
    for (int index = 0; index < GetActiveLayout().GetShapeCount(); ++index) {
        if (!IsShapeSkipped(index)) {
            SelectShape(index, false);
            return;
        }
    }
}

// Only a board with a choice of shapes shows the shape pickers; a skipped shape's button shows its second
// image.
void TBoardMahjong::RefreshShapeMarks() {
    const int count = GetActiveLayout().GetShapeCount() > 1 ? GetActiveLayout().GetShapeCount() : 0;
    SetShownCount(mShapeButtons, count);
    for (size_t i = 0; i < mShapeButtons.size(); ++i) {
        mShapeButtons[i]->mShowSecond = IsShapeSkipped(static_cast<int>(i));
    }
    if (mShapeIndicator != nullptr) {
        // The indicator hides along with the pickers and then drops its hover state.
        mShapeIndicator->mShown = count > 0;
        if (count == 0) {
            mShapeIndicator->mMouseOver = false;
        }
    }
}

void TBoardMahjong::RefreshColourButtonImages() {
    const bool hasTileset = GetActiveLayout().GetTileset() != nullptr;
    // Without a tileset the button images are left unchanged. Buttons count from 0 and tile-group
    // colours from 1.
    for (size_t i = 0; i < mColourButtons.size() && hasTileset; ++i) {
        const StaticImage* image = GetActiveLayout().GetTileImageByGroup(static_cast<int>(i) + 1, kButtonTileGroup);
        mColourButtons[i]->SetImage(image != nullptr ? image->mImageName : "");
    }
}

// A finished colour's button shows its second image.
void TBoardMahjong::RefreshColourMarks() {
    for (size_t i = 0; i < mColourButtons.size(); ++i) {
        mColourButtons[i]->mShowSecond = IsColourComplete(static_cast<int>(i));
    }
}

void TBoardMahjong::OnWindowMouseDown(TMyWindow* window, TMouseEvent*) {
    // Any press on a control clears the click guard, since the control has already taken that
    // press.
    mClickGuard = 0;
    if (window == nullptr) {
        return;
    }
    if (window == mColourIndicator) {
        SelectNextColour();
        return;
    }
    for (size_t i = 0; i < mColourButtons.size(); ++i) {
        const int index = static_cast<int>(i);
        // A complete colour or the current one does nothing. Unlike SelectNextColour, a colour
        // button keeps the current shape.
        if (window == mColourButtons[i] && !IsColourComplete(index) &&
            index != GetActiveLayout().GetBoard().GetCurrentColourIndex()) {
            SelectColour(index);
            GetActiveLayout().ClearClueHighlights();
            PlaySoundByName("changemosaiccolor");
            RefreshShapeMarks();
        }
    }
    if (window == mShapeIndicator) {
        SelectNextShape();
        return;
    }
    for (size_t i = 0; i < mShapeButtons.size(); ++i) {
        const int index = static_cast<int>(i);
        // A press on a shape button beyond the board's shapes, on a skipped shape or on the
        // current shape is ignored.
        if (window == mShapeButtons[i] && index < GetActiveLayout().GetShapeCount() && !IsShapeSkipped(index) &&
            index + 1 != mCurrentShape) {
            SelectShape(index, false);
        }
    }
}

void TBoardMahjong::OnWindowMouseEnter(TMyWindow* window) {
    // The colour-mixing hint shows on hover, except when the difficulty choice is 2.
    if (window == mColourChange && mColourMixHint != nullptr && TUserInfo::Get()->GetDifficultyChoice() != 2) {
        mColourMixHint->mShown = true;
    }
}

void TBoardMahjong::OnWindowMouseLeave(TMyWindow* window) {
    if (window == mColourChange) {
        Hide(mColourMixHint);
    }
}

void TBoardMahjong::OnCellHover(MosaicItem_t*) {
    PlaySoundByName("mosaiccellover");
}

void TBoardMahjong::OnCellFilled(MosaicItem_t* cell) {
    // The hidden-cell tip is only for stage 0, level 3, on a filled hidden-reward cell while the
    // tip is still pending.
    if (mHiddenCellTipPending && cell != nullptr && cell->GetCell().hiddenReward && mStage == 0 && mLevel == 3) {
        mWindows->ShowTutorial("TipHiddenCell");
    }
}

void TBoardMahjong::OnLayoutSolved() {
    mPlayTimePaused = true;
    if (mGameType == 6 && mLevel == 3) {
        mWindows->ShowTutorial("TipLabirythmMode");
    }
}

void TBoardMahjong::OnCellsPainted(int count) {
    mWindows->ShowTutorial("TipHint");
    // mSolvedOnce keeps the solve from being handled twice. On the picture board, IsSolved is true
    // only after completion.
    if (!mSolvedOnce && GetActiveLayout().IsSolved()) {
        mPlayTimePaused = true;
        OnLevelSolved(GetActiveLayout());
    }
    // Moves on once the current colour is finished, then again if the board now skips the current
    // shape; mCurrentShape - 1 is the shape's index counted from 0.
    if (!GetActiveLayout().IsSolved() && IsColourComplete(GetActiveLayout().GetBoard().GetCurrentColourIndex())) {
        SelectNextColour();
    }
    if (!GetActiveLayout().IsSolved() && GetActiveLayout().GetShapeCount() > 0 && IsShapeSkipped(mCurrentShape - 1)) {
        SelectNextShape();
    }
    RefreshColourMarks();
    RefreshShapeMarks();
    // Only a stroke that paints more than one cell counts toward bonus time.
    if (count > 1) {
        CountBonusStroke();
    }
}

void TBoardMahjong::CountBonusStroke() {
    // While a combo effect shows, each counted stroke adds to it. Otherwise the first stroke opens
    // a kComboWindow-second window and a second stroke starts the effect. OnIncValueFinished
    // resets the count for any finished value other than the tip pause.
    if (mComboEffect != nullptr) {
        mComboEffect->AddCount();
        return;
    }
    if (!GetProfileDifficulty().mShowBonusTime) {
        return;
    }
    ++mComboCount;
    if (mComboCount == 1) {
        mComboWindow.Set(0.0f, 1.0f, kComboWindow, true);
    } else if (mComboCount == 2) {
        StopComboWindow();
        StartComboEffect();
    }
}

void TBoardMahjong::StopComboWindow() {
    mComboWindow.SetValue(0.0f);
}

void TBoardMahjong::OnIncValueFinished(IncValue& value) {
    if (&value == &mTipTween) {
        mWindows->ShowTutorial("TipLabirythmModeMove");
        return;
    }
    mComboCount = 0;
}

void TBoardMahjong::OnTutorialFinished(const std::string& name) {
    if (name == "TipLabirythmMode") {
        // After the labyrinth tip, a kTipPause pause runs only during play; its end in
        // OnIncValueFinished shows the move tip.
        mTipTween.Start(kTipPause);
    } else if (name == "TipMixColorsMode") {
        // The mixing tips follow one another: mode, then button, then the second mode tip.
        mWindows->ShowTutorial("TipMixColorsButton");
    } else if (name == "TipMixColorsButton") {
        mWindows->ShowTutorial("TipMixColorsMode2");
    }
}

void TBoardMahjong::StartComboEffect() {
    // A running effect is deleted first, which reports its count.
    DeleteComboEffect();
    mComboEffect = std::make_unique<EffectBonusTime>(EffectBonusTime::TLayout{}, this);
}

void TBoardMahjong::DeleteComboEffect() {
    // Deleting the effect reports its count (OnBonusTime), which must not find it half gone.
    std::unique_ptr<EffectBonusTime> effect = std::move(mComboEffect);
    effect.reset();
}

void TBoardMahjong::OnBonusTime(int count) {
    mComboCount = 0;
    // Without a timer the count is dropped. With one, each count adds kBonusSecondsPerCount
    // seconds; for example, a count of 3 adds 15.
    if (GetProfileDifficulty().mUseTimer) {
        mBonusCount += count;
        mCountdown.seconds += static_cast<float>(count) * kBonusSecondsPerCount;
    }
}

void TBoardMahjong::OnBonusTimeShown(EffectBonusTime* effect) {
    // The flying bonus goes only to a shown timer label. Its remover is marked as bonus, so
    // OnRemoverTargetReached gives it no sparkle. It sits among the sparkle effects, so the
    // results wait for it.
    if (mTimerLabel == nullptr || !mTimerLabel->mShown) {
        return;
    }
    auto* remover = new EffectRemover(WholePixels(effect->GetPointX()), WholePixels(effect->GetPointY()),
                                      {{mTimerLabel->GetX(), mTimerLabel->GetY()}}, this, 0);
    remover->mBonus = true;
    mSparkleEffects.Add(0, remover);
    PlaySoundByName("timerbonus");
}

void TBoardMahjong::OnCellWrong(MosaicItem_t* cell) {
    // Mistake marks appear on cells only in the marked-mistake game type.
    if (mGameType != kMarkedMistakeGameType || cell == nullptr) {
        return;
    }
    const TMosaicCell& c = cell->GetCell();
    mCaptionEffects.Add(
        0, new EffectOneBomb("textures/items/mistake", c.x + c.w / 2, c.y + c.h / 2, 1.0f, 1.0f, 1.5f, 1.0f));
}

void TBoardMahjong::OnMistakes(int count) {
    // Mistakes reported after the level has stopped running are ignored.
    if (!IsPlayRunning()) {
        return;
    }
    if (count > 0) {
        PlaySoundByName("wrongmosaic");
    }
    mMistakes += count;
    SetCheckedCount(mMistakeMarks, mMistakes);
    // The board's own mistake count decides the loss, not mMistakes: one more than the allowed
    // maximum loses, so a maximum of 3 loses at the fourth. No loss is declared while a message
    // box is open.
    if (GetActiveLayout().GetBoard().GetMistakes() >= GetMaxErrors() + 1 && !mWindows->IsWindowOpen(kMessageBoxId)) {
        LoseLevel();
    }
}

void TBoardMahjong::LoseLevel() {
    const bool bomb = mGameType == kBombGameType;
    // Outside the bomb game, one more mistake mark is shown than the maximum allows.
    if (!bomb) {
        SetShownCount(mMistakeMarks, GetMaxErrors() + 1);
        SetCheckedCount(mMistakeMarks, mMistakes + 1);
    }
    mPlayState = kStateLost;
    GetCurrentModeProgress().mLevelRunning = false;
    mCaptionEffects.Add(0, new EffectGo("textures/loc/loselevel", kCaptionX, kCaptionY, kCaptionHold, this,
                                        bomb ? kCaptionBombLost : kCaptionLost, kCaptionFade));
    PlaySoundByName("loselevel");
    FillUpHintButton();
}

void TBoardMahjong::FillUpHintButton() {
    if (mHintButton != nullptr) {
        mHintButton->SetFull();
    }
}

void TBoardMahjong::OnEffectGoFinished(EffectGo* effect) {
    switch (effect->GetKind()) {
    case kCaptionComplete:
        // The end of the completion caption hides the board and sets the won state; Update then
        // computes the results once the sparkles end.
        GetActiveLayout().SetVisible(false);
        mPlayState = kStateWon;
        break;
    case kCaptionTimeOver:
        // Each loss caption opens its message box after kMessageDelay, and closing the box
        // restarts the same level.
        mWindows->ShowMessageBox("timeisovermessageMosaic", kMessageDelay, this);
        break;
    case kCaptionBombLost:
        mWindows->ShowMessageBox("BombMessageMosaic", kMessageDelay, this);
        break;
    case kCaptionLost:
        mWindows->ShowMessageBox("ToManyMistakesMosaic", kMessageDelay, this);
        break;
    default:
        break;
    }
}

void TBoardMahjong::OnEffectGoHoldEnd(EffectGo* effect) {
    if (effect->GetKind() == kCaptionComplete) {
        PlaySoundByName("levelcomplete");
    }
}

void TBoardMahjong::OnHiddenCellFound(MosaicItem_t* item) {
    if (item == nullptr) {
        return;
    }
    const TMosaicCell& cell = item->GetCell();
    const int x = cell.x + cell.w / 2;
    const int y = cell.y + cell.h / 2;
    PlaySoundByName("findhiddencell");
    ++TRewardConnector::Get().mHiddenCellsFound;
    mCaptionEffects.Add(0, new EffectGotReward(x, y, "textures/fx/sparkle", 0.5f));
    TReward* reward = mLevelRecord != nullptr ? FindReward(mLevelRecord->mReward) : nullptr;
    // The sparkle plays for every hidden cell found. The reward, its save and the puzzle-piece
    // caption come only for the level's reward while it is still unobtained.
    if (reward == nullptr || reward->mObtained) {
        return;
    }
    reward->SetObtained();
    SaveProgress();
    PlaySoundByName("findpuzzle");
    mCaptionEffects.Add(0, new EffectGo("textures/gui/gamescreen/puzzlepiece", x, y, kCaptionHold, nullptr,
                                        kCaptionReward, kCaptionFade));
}

void TBoardMahjong::ShowDimShadow(float maxAlpha) {
    // Replaces any current shadow, even one that is still hiding.
    mShadow = std::make_unique<TShadow>();
    mShadow->mMaxAlpha = maxAlpha;
    mShadow->mHold = true;
    mShadow->Show();
}

void TBoardMahjong::HideShadow() {
    if (mShadow != nullptr) {
        mShadow->Hide();
    }
}

void TBoardMahjong::DrawOver() {
    if (mShadow != nullptr) {
        mShadow->Draw();
    }
}

void TBoardMahjong::OnDialogShown() {
    // Each shown dialog adds one freeze and stops the countdown; OnDialogHidden undoes one without
    // going below 0.
    ++mFrozenCount;
    mCountdown.stopped = true;
    ShowDimShadow(kShadowAlpha);
}

void TBoardMahjong::OnDialogHidden() {
    if (mFrozenCount > 0) {
        --mFrozenCount;
        mCountdown.stopped = false;
    }
    HideShadow();
}

void TBoardMahjong::OnDialogClosed(int id, int result) {
    switch (id) {
    case kLevelIntroId:
        BeginLevelAppear();
        break;
    case kPauseWindowId:
        HideShadow();
        // Closing the pause window lifts the screen freeze and hides its shadow.
        mScreenFrozen = false;
        break;
    case kGameMenuId:
        // Replay saves, stops the board and restarts the profile's current level. Quit opens the
        // main menu; map saves first. Any other answer fades the board back in from 0.
        if (result == kMenuReplay) {
            SaveProgress();
            GetActiveLayout().Stop();
            StartLevel(-1, -1);
        } else if (result == kMenuQuit) {
            mWindows->ShowMainMenu();
        } else if (result == kMenuMap) {
            SaveProgress();
            mWindows->ShowMap();
        } else {
            GetActiveLayout().SetMode(MosaicLayout_t::kModeFadingIn);
            GetActiveLayout().mAlpha = 0.0f;
        }
        break;
    case kMessageBoxId:
        // A closed message box always restarts the same stage and level.
        StartLevel(mStage, mLevel);
        break;
    case kHelpWindowId:
        // After help, the colour tip comes only with more than one colour, and the shape tip only
        // when the board has shapes.
        if (mColourIndicator != nullptr && GetActiveLayout().GetBoard().GetColourRecords().size() > 1) {
            mWindows->ShowTutorial("TipChangeColor");
        }
        if (mShapeIndicator != nullptr && GetActiveLayout().GetShapeCount() != 0) {
            mWindows->ShowTutorial("TipChangeShape");
        }
        break;
    case kResultsWindowId:
        OnResultsClosed(result);
        break;
    default:
        break;
    }
}
