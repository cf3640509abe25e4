/*
 * Runs the level-complete popup. Construction places a star outline and a hidden gold star at each
 * of the layout's Star1 to Star3 boxes, finds the buttons, and shows only the picture controls of
 * the result's size class. After fly-in, a won level starts awarding: Update counts down a timer
 * and, each time it runs out, shows the next gold star with two ring effects and a sound, until
 * the clamped star count is reached. Rings are held both in mRings and in mRingList, which
 * FollowRings walks each frame to keep them on their star; fly-out empties both.
 */
#include "level_complete_window.h"

#include <algorithm>

#include "app/whole_numbers.h"
#include "board/board_effects.h"
#include "controller/controller_windows.h"
#include "data/game_types.h"
#include "data/level_info.h"
#include "media/sound_manager.h"
#include "windows/button.h"
#include "windows/image_control.h"
#include "windows/ui_info_holder.h"

namespace {

constexpr const char* kStarShape = "textures/gui/levelcomplete/starshape";
constexpr const char* kGoldStar = "textures/gui/levelcomplete/star";

// One size class: its three controls and the back and frame pictures.
struct TPictureSet {
    const char* image;
    const char* back;
    const char* frame;
    const char* backPicture;
    const char* framePicture;
};

// Indexed by size class 0, 1 or 2.
constexpr TPictureSet kPictureSets[] = {
    {"image", "imageback", "imageframe", "textures/gui/levelcomplete/frameback", "textures/gui/levelcomplete/frame"},
    {"imagebig", "imagebackbig", "imageframebig", "textures/gui/levelcomplete/framebackbig",
     "textures/gui/levelcomplete/framebig"},
    {"imagebig15", "imagebackbig15", "imageframebig15", "textures/gui/levelcomplete/framebackbig15",
     "textures/gui/levelcomplete/framebig15"},
};

} // namespace

TLevelCompleteWindow::TLevelCompleteWindow(const TLevelResult& result, const TLevelInfoMosaic& level,
                                           const TLevelStatistics& /*statistics*/, TFlyWindowListener* listener)
    : TFlyWindow(listener, true, kFile), mWon(result.mWon),
      // A star group with more met rules than places would show stars past the three.
      mStarsToAward(std::clamp(result.mStars, 0, kStarCount)), mBaseName(level.mBaseName),
      mSizeClass(result.mPreviewType) {
    mId = kResultsWindowId;
    mCloseRequest = false;
    mRings.mDeleteFinished = true;
    PlaceStars();
    FindButtons();
    SetUpPicture();
}

void TLevelCompleteWindow::PlaceStars() {
    for (int k = 0; k < kStarCount; ++k) {
        // A missing place leaves the star at 0, 0.
        if (const TUIBaseBox* box = GetHolder()->FindObject("Star" + std::to_string(k + 1))) {
            mStarX[k] = box->mX;
            mStarY[k] = box->mY;
        }
        // Outline and gold star share the same place; the gold one stays hidden until it is
        // awarded.
        for (StaticImage* image : {&mStarShapes[k], &mGoldStars[k]}) {
            image->SetImage(image == &mStarShapes[k] ? kStarShape : kGoldStar);
            image->SetPosition(static_cast<float>(mStarX[k]), static_cast<float>(mStarY[k]), true);
        }
        mGoldStars[k].mVisible = false;
    }
}

void TLevelCompleteWindow::SetUpPicture() {
    // Every other class's controls are hidden, and a hidden control also loses its mouse-over
    // flag.
    for (int c = 0; c < 3; ++c) {
        const TPictureSet& set = kPictureSets[c];
        for (const char* name : {set.image, set.back, set.frame}) {
            if (TMyWindow* control = FindChildByName(name)) {
                control->mShown = c == mSizeClass;
                control->mMouseOver = control->mMouseOver && control->mShown;
            }
        }
    }
    // Any class other than 0 or 1 takes set 2.
    const TPictureSet& chosen = kPictureSets[mSizeClass == 0 ? 0 : mSizeClass == 1 ? 1 : 2];
    mPicture = dynamic_cast<TMyImage*>(FindChildByName(chosen.image));
    // Controls that are missing are skipped; the picture itself comes from the level's base name.
    const std::pair<TMyImage*, std::string> pictures[] = {
        {dynamic_cast<TMyImage*>(FindChildByName(chosen.back)), chosen.backPicture},
        {dynamic_cast<TMyImage*>(FindChildByName(chosen.frame)), chosen.framePicture},
        {mPicture.Get(), "textures/biglayouts/" + mBaseName}};
    for (const auto& [control, picture] : pictures) {
        if (control != nullptr) {
            control->SetImage(picture);
        }
    }
}

void TLevelCompleteWindow::FindButtons() {
    mNextLevelButton = dynamic_cast<TMyButton*>(FindChildByName("nextlevel"));
    mMainMenuButton = dynamic_cast<TMyButton*>(FindChildByName("mainmenu"));
    mRepeatButton = dynamic_cast<TMyButton*>(FindChildByName("repeat"));
}

void TLevelCompleteWindow::OnFlyInDone(TMyWindow* /*window*/, int /*windowId*/) {
    // A lost level never awards stars.
    mAwardState = mWon ? kStateAwarding : kStateNothing;
}

void TLevelCompleteWindow::OnFlyOutStarted(TMyWindow* /*window*/, int /*windowId*/) {
    mRingList.clear();
    mRings.Clear();
}

void TLevelCompleteWindow::StarPlace(int index, float& x, float& y) const {
    // The star's offset is added to the window's absolute position, so the place follows the
    // window as it moves.
    const auto [left, top] = GetAbsolutePosition();
    // Both come from the window's file: added as floats, they cannot overflow.
    x = static_cast<float>(left) + static_cast<float>(mStarX[index]);
    y = static_cast<float>(top) + static_cast<float>(mStarY[index]);
}

void TLevelCompleteWindow::AwardNextStar() {
    const int k = mNextStar;
    mGoldStars[k].mVisible = true;
    float x = 0;
    float y = 0;
    StarPlace(k, x, y);
    // Two rings per star, 1.5 s growing to scale 1.5 and 1.7 s growing to scale 2.0; mStarIndex
    // lets FollowRings keep them on their star.
    for (auto [seconds, scale] : {std::pair{1.5f, 1.5f}, std::pair{1.7f, 2.0f}}) {
        auto* ring = new EffectChange3One(WholePixels(x), WholePixels(y), seconds, scale, 0.7f);
        ring->SetImage(kGoldStar);
        ring->mRunLimit = -1;
        ring->mStarIndex = k;
        mRings.Add(0, ring);
        mRingList.push_back(ring);
    }
    PlaySoundByName("gotstar");
    ++mNextStar;
    mStarTimer = kStarInterval;
    // With 2 stars to award, the second call raises mNextStar to 2 and ends the awarding; with 0
    // stars, the guard in Update keeps any star from showing.
    if (mNextStar >= mStarsToAward) {
        mAwardState = kStateDone;
    }
}

void TLevelCompleteWindow::FollowRings() {
    for (int k = 0; k < kStarCount; ++k) {
        float x = 0;
        float y = 0;
        StarPlace(k, x, y);
        for (EffectChange3One* ring : mRingList) {
            if (ring->mStarIndex == k) {
                ring->MoveTo(x, y);
            }
        }
    }
}

bool TLevelCompleteWindow::Update(float dt) {
    // While the base window's update returns true, its result is returned and the awarding and
    // rings wait.
    if (TFlyWindow::Update(dt)) {
        return true;
    }
    if (mAwardState == kStateAwarding) {
        // The timer only counts down while positive; a star comes on the frame it reaches zero,
        // and AwardNextStar resets it to kStarInterval.
        if (mStarTimer > 0) {
            mStarTimer -= dt;
        }
        if (mWon && mNextStar < mStarsToAward && mStarTimer <= 0) {
            AwardNextStar();
        }
    }
    mRings.Update(dt);
    FollowRings();
    return mCloseRequest;
}

void TLevelCompleteWindow::DrawSelf() {
    TFlyWindow::DrawSelf();
    mRings.Draw();
    const auto [left, top] = GetAbsolutePosition();
    // Positions are set again every frame from the window's absolute place; the outlines are drawn
    // first, so the gold stars end up on top.
    for (StaticImage* list : {mStarShapes, mGoldStars}) {
        for (int k = 0; k < kStarCount; ++k) {
            list[k].SetPosition(static_cast<float>(left + mStarX[k]), static_cast<float>(top + mStarY[k]), true);
            list[k].Draw(mAlpha);
        }
    }
}
