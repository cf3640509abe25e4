/*
 * Builds and runs the level map screen. The constructor reads the plate geometry from the map's
 * layout file and loads the plate strip and star images, which all plates share. OnShow builds the
 * page of the stage stored in the current mode's progress, arms both tip timers, sets the paging
 * buttons and creates the reward places. Each plate is owned by the window but points at the
 * window's shared images, so plates must not outlive it. Mouse events mark plates hovered or
 * pressed, and a left release over a plate hands its stage and index to StartLevel, which stores
 * them in the progress before the game screen replaces the map.
 */
#include "map_window.h"

#include <algorithm>

#include "app/data_bounds.h"
#include "app/log.h"
#include "app/renderer.h"
#include "app/user_info.h"
#include "board/board_effects.h"
#include "controller/developer_keys.h"
#include "data/rewards.h"
#include "data/stages.h"
#include "graphics/terms.h"
#include "map/map_openers.h"
#include "map/reward_place.h"
#include "screens/screen_openers.h"
#include "windows/game_cursors.h"
#include "windows/image_parts.h"
#include "windows/tutorial_window.h"
#include "windows/window_manager.h"

namespace {

// A pressed plate draws its stars, picture and reward mark this many pixels right and down while
// the strip stays put, so the contents look pushed in.
constexpr int kPressedShift = 2;
// Side in pixels of the square mark drawn at a plate's corner when developer unlock is on and the
// plate's reward is still missing.
constexpr int kRewardMarkSize = 8;
// End scale and duration given to the ring effect that AddRing centres on the first starless
// plate.
constexpr float kRingEndScale = 3.0f;
constexpr float kRingSeconds = 1.0f;

// A plate's place sums several of the map's offsets and multiples of them: within 2^24 pixels each (far
// beyond any screen), the sums stay far inside int.
constexpr int kMapReach = 1 << 24;

// The rectangle's x and y of a named object of the map's file, held within kMapReach; 0, 0 when it is
// absent.
void ReadPoint(const TUIInfoHolder* holder, const char* name, int& x, int& y) {
    // The object's name plus " x" or " y" is passed to HoldInt with the file name as the label of
    // the value it bounds.
    const TUIBaseBox* box = holder != nullptr ? holder->FindObject(name) : nullptr;
    x = box != nullptr ? HoldInt(box->mX, -kMapReach, kMapReach, TMapWindow::kFile, (std::string(name) + " x").c_str())
                       : 0;
    y = box != nullptr ? HoldInt(box->mY, -kMapReach, kMapReach, TMapWindow::kFile, (std::string(name) + " y").c_str())
                       : 0;
}

// Mode 0 counts as the main set; any other current mode is treated as the second set by the
// progress checks.
bool IsSecondSet() {
    return TUserInfo::Get()->GetCurrentMode() != 0;
}

// Page building and forward paging use this list of the current mode's set, while
// UpdateButtonStates counts the main set.
const TStageList& CurrentLevelSet() {
    return GetStageList(LevelSetOfMode(TUserInfo::Get()->GetCurrentMode()));
}

void DrawImageAt(StaticImage& image, int x, int y, bool centred) {
    image.SetPosition(static_cast<float>(x), static_cast<float>(y), centred);
    image.Draw(1.0f);
}

} // namespace

// Half-open bounds: with x 100 and width 50, px 149 is inside and px 150 is not, so two plates
// with zero gap never both claim a pixel.
bool TMapLevelPlate::Contains(int px, int py) const {
    return x <= px && px < x + width && y <= py && py < y + height;
}

void TMapLevelPlate::Draw() {
    // The strip holds three frames stacked vertically, normal, hovered and pressed, each one plate
    // high, and pressed wins over hovered; with a plate height of 80 a pressed plate reads rows
    // 160 to 240.
    const int row = pressed ? 2 : (hovered ? 1 : 0);
    TRenderState& state = strip->mRenderState;
    state.srcX = 0;
    state.srcY = static_cast<float>(row * height);
    state.srcW = static_cast<float>(width);
    state.srcH = static_cast<float>(height);
    // All plates share one strip image and its render state, so each plate rewrites the whole
    // source rectangle before it draws.
    state.flags |= TRenderState::kSourceRect;
    DrawImageAt(*strip, x, y, false);

    const int shift = pressed ? kPressedShift : 0;
    // Both star colours are spaced by the gold star's width: with width 20 and gap 4 the stars sit
    // at 0, 24 and 48 past starOffsetX.
    const int starWidth = TextureWidth(*goldStar);
    for (int k = 0; k < 3; ++k) {
        // The first bestStars stars are gold and the rest gray; a count above 3 still shows three
        // gold stars.
        StaticImage& star = k < bestStars ? *goldStar : *grayStar;
        DrawImageAt(star, x + starOffsetX + k * (starWidth + starGap) + shift, y + starOffsetY + shift, false);
    }
    DrawImageAt(picture, x + pictureOffsetX + shift, y + pictureOffsetY + shift, true);
    // The mark is drawn only when both corner coordinates are at least 0.
    if (unlockAll && hasOpenReward && x + shift >= 0 && y + shift >= 0) {
        GetRenderer()->FillRect(x + shift, y + shift, kRewardMarkSize, kRewardMarkSize, TColor{0, 0, 1, 1});
    }
}

std::string PlatePictureName(const TLevelInfoMosaic& level, int bestStars, bool unlockAll) {
    if (bestStars >= 1 || unlockAll) {
        return "textures/layouts/" + level.mBaseName;
    }
    // Game types 5 to 8 each have their own preview; every other type uses the default preview.
    switch (level.mGameType) {
    case 5:
        return "textures/map/prevrome";
    case 6:
        return "textures/map/prevlabyrinth";
    case 7:
        return "textures/map/prevmystery";
    case 8:
        return "textures/map/prevchangecolor";
    default:
        return "textures/map/prevtreecolor";
    }
}

void CloseMapTutorial() {
    TMyTutorialWindow::Get()->Close(0);
}

TMapWindow::TMapWindow() : TClassicWindow(kFile, true) {
    mId = kWindowId;
    // GetNamedButton gives nullptr for a missing or non-button child, which UpdateButtonStates
    // checks before use.
    mNext = GetNamedButton(kNextButtonName);
    mPrev = GetNamedButton(kPrevButtonName);
    mMenu = GetNamedButton(kMenuButtonName);
    ReadGeometry();
    mPlateStrip.SetImage("textures/map/level");
    mGoldStar.SetImage("textures/map/goldstar");
    mGrayStar.SetImage("textures/map/graystar");
    mEffects.mDeleteFinished = true;
    // The scene is loaded now but only shown in OnShow.
    mScene.Load(kSceneFile);
}

TMapWindow::~TMapWindow() {
    // The reward tip is a separate window held by the manager, so it is closed before the plates
    // and effects owned here go.
    RemoveRewardTip();
    mPlates.clear();
    mEffects.Clear();
}

TMyButton* TMapWindow::GetButton(int id) const {
    return dynamic_cast<TMyButton*>(FindChildById(id));
}

TMyButton* TMapWindow::GetNamedButton(const std::string& name) const {
    return dynamic_cast<TMyButton*>(FindChildByName(name));
}

// The objects hold pairs by position: BoardSpaceWH gives the gaps between plates, StarSpaceX only
// its x as the star gap, and Prev the picture's offset inside a plate.
void TMapWindow::ReadGeometry() {
    const TUIInfoHolder* holder = GetHolder();
    int unused = 0;
    ReadPoint(holder, "BoardXY", mBoardX, mBoardY);
    ReadPoint(holder, "BoardSpaceWH", mGapX, mGapY);
    ReadPoint(holder, "StarXY", mStarX, mStarY);
    ReadPoint(holder, "StarSpaceX", mStarGap, unused);
    ReadPoint(holder, "Prev", mPictureX, mPictureY);
}

void TMapWindow::OnShow() {
    // The map is at full opacity at once: no fade-in.
    TMyWindow::OnShow(); // NOLINT(bugprone-parent-virtual-call): the classic fade-in is skipped
    mFade.SetValue(1.0f);
    SetAlpha(mFade.current);
    mEffects.Clear();
    // The plate height is the strip's height over its three frames; both sizes must be set before
    // BuildPage copies them into each plate.
    mPlateWidth = TextureWidth(mPlateStrip);
    mPlateHeight = TextureHeight(mPlateStrip) / 3;
    // The page shown is the stage kept in the current mode's progress, the one StartLevel last
    // stored.
    BuildPage(GetCurrentModeProgress().mStage);
    mClickTipTimer = kTipDelay;
    mNextStageTipTimer = kTipDelay;
    UpdateButtonStates();
    CreateRewardPlaces();
    mScene.Show();
    PlayMenuMusic();
}

void TMapWindow::OnHide() {
    CloseMapTutorial();
    // The classic fade-out is skipped: the fader covers the change of screen.
    TMyWindow::OnHide(); // NOLINT(bugprone-parent-virtual-call)
    // A screen's worth of pixels, not wanted off the map.
    mLayers.Release();
}

// Effects, plates and the ring are cleared and mPage is set even when the stage is out of range,
// so a bad stage leaves an empty page.
void TMapWindow::BuildPage(int stage) {
    mEffects.Clear();
    mPage = stage;
    mPlates.clear();
    mRingPlate = -1;
    const TStageList& list = CurrentLevelSet();
    if (stage < 0 || stage >= static_cast<int>(list.mStages.size())) {
        return;
    }
    const TModeProgress& record = GetCurrentModeProgress();
    const int count = static_cast<int>(list.mStages[static_cast<size_t>(stage)]->mLevels.size());
    for (int i = 0; i < count; ++i) {
        const int index = GetGlobalLevelIndex(stage, i, list);
        const TLevelInfoMosaic* level = GetLevelByIndex(index, list);
        auto plate = std::make_unique<TMapLevelPlate>();
        // Plates fill rows of kColumns: with 3 columns, plate 4 lands in column 1, row 1, at x =
        // gapX + width + boardX and y = gapY + height + boardY.
        plate->x = (mGapX + mPlateWidth) * (i % kColumns) + mBoardX;
        plate->y = (mGapY + mPlateHeight) * (i / kColumns) + mBoardY;
        plate->width = mPlateWidth;
        plate->height = mPlateHeight;
        plate->strip = &mPlateStrip;
        plate->goldStar = &mGoldStar;
        plate->grayStar = &mGrayStar;
        // The record holds one result per level of the set: every reset and read sizes it so.
        plate->bestStars = record.mLevels[static_cast<size_t>(index)].mBestStars;
        plate->starOffsetX = mStarX;
        plate->starOffsetY = mStarY;
        plate->pictureOffsetX = mPictureX;
        plate->pictureOffsetY = mPictureY;
        plate->starGap = mStarGap;
        plate->unlockAll = mUnlockAll;
        // Without level info the plate keeps no reward mark and an empty picture.
        if (level != nullptr) {
            const TReward* reward = FindReward(level->mReward);
            plate->hasOpenReward = reward != nullptr && !reward->mObtained;
            plate->picture.SetImage(PlatePictureName(*level, plate->bestStars, mUnlockAll));
        }
        // The ring goes on the first plate in index order whose best stars are 0; if every level
        // of the page has a star, mRingPlate stays -1.
        if (mRingPlate < 0 && plate->bestStars == 0) {
            AddRing(*plate);
            mRingPlate = i;
        }
        mPlates.push_back(std::move(plate));
    }
}

void TMapWindow::AddRing(const TMapLevelPlate& plate) {
    // Centred by integer halving: a plate at x 100 with width 51 gets its ring at x 125.
    auto* ring =
        new EffectChange3One(plate.x + plate.width / 2, plate.y + plate.height / 2, 0, 0, kRingEndScale, kRingSeconds);
    ring->mRunLimit = -1;
    mEffects.Add(0, ring);
}

// The buttons' states go by the main set whatever the mode.
void TMapWindow::UpdateButtonStates() {
    // Counted on the main set even in the second mode; ShowNextPage itself stops at the current
    // set's last stage.
    const int lastPage = static_cast<int>(GetStageList(kMainLevelSet).mStages.size()) - 1;
    if (mNext != nullptr) {
        mNext->mDisabled = mPage >= lastPage;
    }
    if (mPrev != nullptr) {
        mPrev->mDisabled = mPage <= 0;
    }
}

bool TMapWindow::Update(float dt) {
    TClassicWindow::Update(dt);
    mScene.Update(dt);
    UpdateTipTimers(dt);
    mEffects.Update(dt);
    return false;
}

void TMapWindow::UpdateTipTimers(float dt) {
    // Each timer is clamped to exactly 0, so its tip fires only on the frame it gets there; it
    // then stays idle until OnShow arms it again.
    if (mClickTipTimer > 0) {
        mClickTipTimer = std::max(0.0f, mClickTipTimer - dt);
        if (mClickTipTimer == 0) {
            ShowTutorial("TipMapClickToPlay", true, kWindowId);
        }
    }
    if (mNextStageTipTimer > 0) {
        mNextStageTipTimer = std::max(0.0f, mNextStageTipTimer - dt);
        // If the progress does not yet report five levels done for this set when the timer runs
        // out, no next-stage tip comes during this showing.
        if (mNextStageTipTimer == 0 && GetCurrentModeProgress().HasFiveLevelsDone(IsSecondSet())) {
            ShowTutorial("TipMapClickToNextStage", true, kWindowId);
        }
    }
}

void TMapWindow::Draw() {
    if (!mShown) {
        return;
    }
    // The controls stay out of the cache: their labels' glyphs are drawn past the draw notes, so the
    // cache could neither see a label change nor redraw one clipped to the ring's place.
    const auto under = [this] { DrawBackgroundAndPlates(); };
    const auto ring = [this] { mEffects.Draw(); };
    const auto nothing = [] {};
    // When the layer cache cannot draw, the base window's own draw is used instead.
    if (!mLayers.Draw(under, ring, nothing)) {
        TClassicWindow::Draw();
        return;
    }
    // Controls and then the scene are drawn over the cached layer every frame, in that order.
    DrawChildren();
    DrawOver();
}

void TMapWindow::DrawBackgroundAndPlates() {
    TClassicWindow::DrawSelf();
    for (const auto& plate : mPlates) {
        plate->Draw();
    }
}

void TMapWindow::DrawSelf() {
    DrawBackgroundAndPlates();
    mEffects.Draw();
}

void TMapWindow::DrawOver() {
    // The scene lies over the buttons and the reward places.
    mScene.Draw(mFade.current);
}

void TMapWindow::OnMouseDown(TMouseEvent* event) {
    TClassicWindow::OnMouseDown(event);
    if (event->buttons != TMouseEvent::kLeft) {
        return;
    }
    // The loop stops at the hit plate, so plates before it lose their marks while plates after it
    // keep theirs.
    for (const auto& plate : mPlates) {
        const bool hit = plate->Contains(event->x, event->y);
        plate->hovered = hit;
        plate->pressed = hit;
        if (hit) {
            return;
        }
    }
}

void TMapWindow::OnMouseMove(TMouseEvent* event) {
    TClassicWindow::OnMouseMove(event);
    // The cursor goes back to default on each move and turns into a hand only over a plate; plates
    // the mouse is not over lose both marks.
    TGameCursors::Get()->SetDefault();
    for (const auto& plate : mPlates) {
        if (plate->Contains(event->x, event->y)) {
            TGameCursors::Get()->Select("hand");
            plate->hovered = true;
        } else {
            plate->hovered = false;
            plate->pressed = false;
        }
    }
}

void TMapWindow::OnMouseUp(TMouseEvent* event) {
    TClassicWindow::OnMouseUp(event);
    if (event->buttons != TMouseEvent::kLeft) {
        return;
    }
    // A left release over a plate starts its level even without a press on it; plates before it
    // are unmarked and the loop stops at the first hit.
    for (size_t i = 0; i < mPlates.size(); ++i) {
        TMapLevelPlate& plate = *mPlates[i];
        plate.hovered = false;
        plate.pressed = false;
        if (plate.Contains(event->x, event->y)) {
            StartLevel(static_cast<int>(i));
            return;
        }
    }
}

void TMapWindow::StartLevel(int plateIndex) {
    // Nothing here resets mLevelStarted, so one map instance starts at most one level; a running
    // fader also blocks the start.
    if (mLevelStarted || TMyWindowManager::Get()->GetActiveFader() != nullptr) {
        return;
    }
    mLevelStarted = true;
    TModeProgress& record = GetCurrentModeProgress();
    record.mStage = mPage;
    record.mLevel = plateIndex;
    CloseMapTutorial();
    RemoveRewardTip();
    ShowGameScreen();
}

bool TMapWindow::OnKeyUp(TKeyEvent* event) {
    if (event->key == kUnlockKey) {
        // The toggle takes effect at the next BuildPage, since plates copy the flag when they are
        // built.
        if (DeveloperKeysEnabled()) {
            mUnlockAll = !mUnlockAll;
        }
    } else if (event->key == kReloadTermsKey) {
        GetTerms()->LoadIni("termins.txt");
    }
    // Every key release reports handled, known key or not.
    return true;
}

void TMapWindow::OnButtonClick(int /*parentId*/, TMyWindow* /*parent*/, int buttonId, TMyButton* /*button*/) {
    switch (buttonId) {
    case kMenuButton:
        CloseMapTutorial();
        RemoveRewardTip();
        ShowMainMenuScreen();
        break;
    case kPrevButton:
        ShowPreviousPage();
        break;
    case kNextButton:
        ShowNextPage();
        break;
    default:
        break;
    }
}

void TMapWindow::ShowPreviousPage() {
    if (mPage > 0) {
        BuildPage(mPage - 1);
        UpdateButtonStates();
    }
}

// Only the first stage gates paging: once it is done every further page can be reached.
void TMapWindow::ShowNextPage() {
    CloseMapTutorial();
    // The tip shows and the page stays unless the first stage of the set in play is done or
    // developer unlock is on.
    if (!mUnlockAll && !GetCurrentModeProgress().IsFirstStageDone(IsSecondSet())) {
        ShowTutorial("TipMapLockedCities", false, kWindowId);
        return;
    }
    if (mPage < static_cast<int>(CurrentLevelSet().mStages.size()) - 1) {
        BuildPage(mPage + 1);
        UpdateButtonStates();
    }
}

void TMapWindow::RemoveRewardTip() {
    if (TMyWindowManager* manager = TMyWindowManager::FindInstance()) {
        manager->CloseById(kRewardTipId);
    }
}

void TMapWindow::CreateRewardPlaces() {
    const TRewardList& rewards = GetRewardList();
    // An empty catalogue counts as all obtained, since all_of on an empty range is true, and the
    // find-pieces tip then never shows.
    mAllRewardsObtained = std::all_of(rewards.begin(), rewards.end(), [](const auto& r) { return r->mObtained; });
    int newCount =
        static_cast<int>(std::count_if(rewards.begin(), rewards.end(), [](const auto& r) { return r->mNew; }));
    // Delays count down in catalogue order: with three new rewards the first waits 2 spacings, the
    // second 1 and the last 0, so the last new one flies first.
    int k = newCount - 1;
    std::vector<TRewardPlace*> newPlaces;
    for (const std::unique_ptr<TReward>& reward : rewards) {
        auto* place = new TRewardPlace(this);
        place->SetListener(this);
        float delay = 0;
        if (reward->mNew) {
            delay = static_cast<float>(k) * TRewardPlace::kFlightSpacing;
            --k;
            newPlaces.push_back(place);
        }
        place->Start(delay, reward.get());
        place->mNew = reward->mNew;
    }
    // Raising the new places after every place exists puts their flights above all the old places.
    for (TRewardPlace* place : newPlaces) {
        place->BringToFront();
    }
}

void TMapWindow::OnWindowMouseDown(TMyWindow* window, TMouseEvent* /*event*/) {
    // A press on any reward place shows the find-pieces tip while a reward is missing; the flag is
    // only computed when the places are created.
    if (window != nullptr && window->GetType() == TRewardPlace::kType && !mAllRewardsObtained) {
        ShowTutorial("TipMahFindPieces", false, kWindowId);
    }
}
