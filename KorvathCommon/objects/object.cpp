/*
 * Implements the scene object's draw-position maths, its image handling, the per-frame update and
 * draw, the life-cycle calls it passes down, and its tree of owned children. A logical position
 * (mX, mY) becomes the draw position from the draw type, the centre offset and the owning space's
 * draw offset. SyncImage copies that position and the display state into the StaticImage on every
 * Update, so there is nothing to draw until LoadResources has made the image. Children are owned
 * through mChildren, and most calls recurse through them depth first. A second link, which owns
 * nothing (mFirstHolder and mRecordChildren), remembers the holder that first took each object,
 * and the destructor and ReleaseAll keep both of its sides in step.
 */
#include "objects/object.h"

#include <algorithm>

#include "app/renderer.h"
#include "app/whole_numbers.h"
#include "graphics/build_maps_scope.h"
#include "graphics/texture.h"
#include "media/sound_manager.h"
#include "objects/hint_effects.h"
#include "objects/object_services.h"
#include "objects/object_space.h"
#include "objects/scoped_clip.h"

TObject::TObject() = default;

// Takes itself out of its first holder's record list so that the holder keeps no dangling pointer,
// then frees everything it owns.
TObject::~TObject() {
    if (mFirstHolder != nullptr) {
        auto& records = mFirstHolder->mRecordChildren;
        const auto it = std::find(records.begin(), records.end(), this);
        if (it != records.end()) {
            records.erase(it);
        }
    }
    ReleaseAll();
}

// ---- drawing position ----

float TObject::GetImageWidth() const {
    if (!mImage) {
        return static_cast<float>(GetWidth());
    }
    if (mImage->mRenderState.srcW > 0) {
        return mImage->mRenderState.srcW;
    }
    return mImage->mTexture ? static_cast<float>(mImage->mTexture->GetWidth()) : 0.0f;
}

float TObject::GetImageHeight() const {
    if (!mImage) {
        return static_cast<float>(GetHeight());
    }
    if (mImage->mRenderState.srcH > 0) {
        return mImage->mRenderState.srcH;
    }
    return mImage->mTexture ? static_cast<float>(mImage->mTexture->GetHeight()) : 0.0f;
}

float TObject::GetX() {
    float x = mX;
    // Draw types 1 and 4 centre horizontally on the image width: mX 100, scale 1 and width 40 give
    // 80. Type 2 gives mX + W - scaleX*W: W 40 at scale 0.5 gives mX + 20.
    if (mDrawType == 1 || mDrawType == 4) {
        x = mX - mScaleX * GetImageWidth() * 0.5f;
    } else if (mDrawType == 2) {
        x = mX + static_cast<float>(GetWidth()) - mScaleX * static_cast<float>(GetWidth());
    }
    if (mCentreOffsetX != 0 || mCentreOffsetY != 0) {
        x += static_cast<float>(mCentreOffsetX);
    }
    return x + GetOwnerOffsetX();
}

float TObject::GetY() {
    float y = mY;
    // Type 1 centres on the logical height mH, not the image height. Types 2 and 4 treat mY as the
    // bottom: mY 300 with image height 50 at scale 1 gives 250.
    if (mDrawType == 1) {
        y = mY - mH * 0.5f;
    } else if (mDrawType == 2 || mDrawType == 4) {
        y = mY - mScaleY * GetImageHeight();
    }
    if (mCentreOffsetX != 0 || mCentreOffsetY != 0) {
        y += static_cast<float>(mCentreOffsetY);
    }
    return y + GetOwnerOffsetY();
}

float TObject::GetOwnerOffsetX() const {
    return mSpace != nullptr && !mSkipOwnerOffset ? mSpace->mDrawOffsetX : 0.0f;
}

float TObject::GetOwnerOffsetY() const {
    return mSpace != nullptr && !mSkipOwnerOffset ? mSpace->mDrawOffsetY : 0.0f;
}

// A centred object already stores its centre in mX. Otherwise the centre is the left edge plus
// half the width. The owner offset is not included here, unlike in GetX.
int TObject::GetCenterX() const {
    return SizeToInt(mDrawType == kDrawCentred ? mX : mX + mW * 0.5f);
}

int TObject::GetCenterY() const {
    return SizeToInt(mDrawType == kDrawCentred ? mY : mY + mH * 0.5f);
}

void TObject::GetHintPoint(float& x, float& y) const {
    x = static_cast<float>(GetCenterX()) + static_cast<float>(mHintPointX);
    y = static_cast<float>(GetCenterY()) + static_cast<float>(mHintPointY);
}

// The position is the anchored draw position, but the size is the logical, unscaled mW and mH.
void TObject::GetRect(float rect[4]) {
    rect[0] = GetX();
    rect[1] = GetY();
    rect[2] = mW;
    rect[3] = mH;
}

// MoveBy hands these rounded values to the image.
void TObject::RefreshCachedDrawPosition() {
    mCachedDrawX = SizeToInt(GetX());
    mCachedDrawY = SizeToInt(GetY());
}

// Keeps the object in the same place on screen: mX 10 with mW 40 becomes 30. Calling it a second
// time changes nothing.
void TObject::MakeCentred() {
    if (mDrawType == kDrawCentred) {
        return;
    }
    mDrawType = kDrawCentred;
    mCentreOffsetX = 0;
    mCentreOffsetY = 0;
    mX += mW * 0.5f;
    mY += mH * 0.5f;
}

// Children keep their own anchors: each moves its logical position by the same delta, and so does its
// subtree, so an object carried along is never torn from its own children.
void TObject::SetPosition(float x, float y, bool moveChildren) {
    // The delta is taken before mX is overwritten, because the children are moved by it.
    const float dx = x - mX;
    const float dy = y - mY;
    mX = x;
    mY = y;
    // The image gets the full draw position, owner offset included.
    if (mImage) {
        mImage->SetPosition(GetX(), GetY(), false);
    }
    if (moveChildren) {
        for (const auto& child : mChildren) {
            child->SetPosition(child->mX + dx, child->mY + dy, true);
        }
    }
}

// Unlike SetPosition, this always carries the children along, and it gives the image the rounded
// cached position together with the centred flag.
void TObject::MoveBy(int dx, int dy) {
    mX += static_cast<float>(dx);
    mY += static_cast<float>(dy);
    RefreshCachedDrawPosition();
    if (mImage) {
        mImage->SetPosition(static_cast<float>(mCachedDrawX), static_cast<float>(mCachedDrawY),
                            mDrawType == kDrawCentred);
    }
    for (const auto& child : mChildren) {
        child->MoveBy(dx, dy);
    }
}

// ---- image ----

void TObject::ApplyFrameToImage() {
    // Expects mCurrentFrame to lie inside mFrames, which UpdateFrames ensures. A frame with left
    // 10 and right 50 gives srcW 40, which GetImageWidth then reports as the image width.
    if (!mImage || !IsUsingFrames()) {
        return;
    }
    const TFrameBounds& frame = mFrames[static_cast<size_t>(mCurrentFrame)];
    TRenderState& state = mImage->mRenderState;
    state.srcX = static_cast<float>(frame.left);
    state.srcY = static_cast<float>(frame.top);
    state.srcW = static_cast<float>(frame.right - frame.left);
    state.srcH = static_cast<float>(frame.bottom - frame.top);
    state.flags |= TRenderState::kSourceRect;
}

// Dummy objects never touch their image. A zero centre offset leaves the image's centre settings
// as they were.
void TObject::SyncImage() {
    if (mDummy || !mImage) {
        return;
    }
    if (mCentreOffsetX != 0 || mCentreOffsetY != 0) {
        mImage->mRenderState.centreX = static_cast<float>(mCentreOffsetX);
        mImage->mRenderState.centreY = static_cast<float>(mCentreOffsetY);
        mImage->mRenderState.flags |= TRenderState::kCentre;
        mImage->mCustomCentre = true;
    }
    mImage->mRenderState.blend = mBlendMode;
    mImage->SetScaleXY(mScaleX, mScaleY);
    mImage->mAlpha = mAlpha;
    mImage->mAngle = mAngle;
    mImage->SetPosition(GetX(), GetY(), false);
    // Runs last, so the current frame's source rectangle is the final word on what the image
    // draws.
    ApplyFrameToImage();
}

void TObject::LoadResources() {
    // Replaces any image made before.
    mImage = std::make_unique<StaticImage>();
    {
        // The scope object lives only across SetImage, so its two settings cover this image's load
        // alone.
        TBuildMapsScope maps(!mCheckOnlyBounds, mCacheColor);
        mImage->SetImage(mImageName);
    }
    // A size given by the data is kept. Only a zero size is taken from the image, measured before
    // the frame rectangle is applied further down.
    if (mW == 0) {
        const float width = GetImageWidth();
        if (width > 0) {
            mW = width;
        }
    }
    if (mH == 0) {
        const float height = GetImageHeight();
        if (height > 0) {
            mH = height;
        }
    }
    ApplyFrameToImage();
    // Every child is loaded, and so synced, before this object syncs; the children are then synced
    // a second time after it.
    for (const auto& child : mChildren) {
        child->LoadResources();
    }
    SyncImage();
    for (const auto& child : mChildren) {
        child->SyncImage();
    }
}

// Keeps mW and mH, so a later reload keeps the sizes measured the first time.
void TObject::UnloadResources() {
    mImage.reset();
    for (const auto& child : mChildren) {
        child->UnloadResources();
    }
}

void TObject::ReleaseAll() {
    mHintEffect.reset();
    mImage.reset();
    // Points into the children deleted below.
    mHitChild = nullptr;
    // Unlinked first, so the children going now leave no list behind.
    for (TObject* record : mRecordChildren) {
        record->mFirstHolder = nullptr;
    }
    mRecordChildren.clear();
    // The unique_ptrs delete every child and, with them, each child's own subtree.
    mChildren.clear();
}

void TObject::SetAlpha(float alpha) {
    // The range is tested in negated form so that a NaN is rejected as well.
    if (!(alpha >= 0.0f && alpha <= 1.0f)) {
        return;
    }
    mAlpha = alpha;
    if (mImage) {
        mImage->mAlpha = alpha;
    }
}

void TObject::SetVisible(bool visible) {
    mVisible = visible;
    if (!visible) {
        mHintEffect.reset();
    }
}

void TObject::Lock() {
    mHintEffect.reset();
    mLocked = true;
}

// ---- update and draw ----

bool TObject::Update(float seconds) {
    // The delay may go below zero. It is never clamped.
    if (mClickDelayLeft > 0) {
        mClickDelayLeft -= seconds;
    }
    if (ShouldShowXoHint()) {
        CreateXoHintEffect();
    }
    UpdateHintBlink(seconds);
    // A finished hint effect is deleted in the same update in which it ends.
    if (mHintEffect) {
        mHintEffect->Update(seconds);
        if (mHintEffect->IsFinished()) {
            mHintEffect.reset();
        }
    }
    if (mClickExecuter != nullptr) {
        mClickExecuter->Update(this, seconds);
    }
    if (mEffector != nullptr) {
        mEffector->Update(seconds);
    }
    // Frames advance before the sync, so a new frame reaches the image in this same update.
    UpdateFrames(seconds);
    SyncImage();
    for (const auto& child : mChildren) {
        child->Update(seconds);
    }
    return false;
}

void TObject::UpdateHintBlink(float seconds) {
    // Blinking needs a profile interval of at least one second, and a visible, unlocked object
    // that has a space and no xo room target.
    const THopaBaseUserInfo* profile = GetHopaUserInfo();
    if (profile == nullptr || profile->mHintBlinkSeconds < 1 || mSpace == nullptr || !mVisible || mLocked ||
        !mTargets[kTargetRoomXo].empty()) {
        return;
    }
    const TObjectSpace* root = GetRootSpace();
    if (root == nullptr || root->GetKindFlags() != TObjectSpace::kKindRoom || !IsHintable()) {
        return;
    }
    mHintBlinkTimer += seconds;
    // The timer resets only when it fires. While another hint effect exists it keeps growing, so
    // the blink comes on the first update after that effect ends. With an interval of 5, it fires
    // 5 seconds after the last blink.
    if (mHintBlinkTimer >= static_cast<float>(profile->mHintBlinkSeconds) && !mHintEffect) {
        mHintBlinkTimer = 0;
        // A nonzero blink offset is measured from the logical mX, without the owner offset.
        // Otherwise the blink uses the centre.
        const int x = mBlinkOffsetX != 0 ? WholePixels(mX + static_cast<float>(mBlinkOffsetX)) : GetCenterX();
        const int y = mBlinkOffsetY != 0 ? WholePixels(mY + static_cast<float>(mBlinkOffsetY)) : GetCenterY();
        mHintEffect = std::make_unique<EffectBlink>(x, y, 2.0f, "textures/effect/single_particle", 5.0f);
    }
}

void TObject::UpdateFrames(float seconds) {
    if (!IsUsingFrames()) {
        return;
    }
    // Advances by at most one frame per update, and the reset to 0 throws away the surplus time: a
    // delay of 0.1 with a 0.25-second step still moves only one frame.
    mFrameTimer += seconds;
    if (mFrameTimer < mFrameDelay) {
        return;
    }
    mFrameTimer = 0;
    ++mCurrentFrame;
    if (mCurrentFrame >= static_cast<int>(mFrames.size())) {
        // With 4 frames, stepping past frame 3 goes back to 0 in loop mode and otherwise stays on
        // 3.
        mCurrentFrame = mAnimMode == kAnimLoop ? 0 : static_cast<int>(mFrames.size()) - 1;
    }
}

void TObject::Draw(float alpha) {
    // An invisible object hides its whole subtree.
    if (!mVisible) {
        return;
    }
    if (mDebugOutline) {
        DrawDebugBounds();
    }
    // Drawing the children first puts them underneath the object's own image.
    if (mDrawChildrenFirst) {
        for (const auto& child : mChildren) {
            child->Draw(alpha);
        }
        DrawSelf(alpha);
        return;
    }
    DrawSelf(alpha);
    for (const auto& child : mChildren) {
        child->Draw(alpha);
    }
}

void TObject::DrawSelf(float alpha) {
    // The clip covers only this object's own drawing. Children are drawn outside it.
    TScopedClip clip(mClipRect);
    if (!mDummy && mImage) {
        mImage->Draw(alpha);
    }
    if (mDebugOutline) {
        DrawDebugBounds();
    }
    if (mHintEffect) {
        // The hint effect always draws at full alpha, whatever alpha is passed in.
        mHintEffect->Draw(1.0f);
    }
}

void TObject::DrawDebugBounds() {
    // Red marks the logical rectangle plus the owner offset, and blue marks the anchored draw
    // rectangle. The gap between them shows the anchoring shift.
    DrawRectFrame(WholePixels(mX + GetOwnerOffsetX()), WholePixels(mY + GetOwnerOffsetY()), WholePixels(mW),
                  WholePixels(mH), TColor{1, 0, 0, 1});
    DrawRectFrame(WholePixels(GetX()), WholePixels(GetY()), WholePixels(mW), WholePixels(mH), TColor{0, 0, 1, 1});
}

// ---- life cycle ----

void TObject::OnSpaceFirstShow() {
    // Children are told first. Then an object flagged active runs its default activation.
    for (const auto& child : mChildren) {
        child->OnSpaceFirstShow();
    }
    if (mActive) {
        Activate(0, 0, 0);
    }
}

void TObject::OnSpaceShow() {
    SyncImage();
    if (ShouldShowXoHint()) {
        CreateXoHintEffect();
    }
    for (const auto& child : mChildren) {
        child->OnSpaceShow();
    }
}

void TObject::OnSpaceHide() {
    // Goes back to 0 at kFarBeyondAnyUse, so the int can never overflow.
    mSpaceHides = mSpaceHides < kFarBeyondAnyUse ? mSpaceHides + 1 : 0;
    for (const auto& child : mChildren) {
        child->OnSpaceHide();
    }
}

void TObject::PropagateSignalA(int value) {
    // The base class only passes the value down. Each of the four signals reaches every
    // descendant's override.
    for (const auto& child : mChildren) {
        child->PropagateSignalA(value);
    }
}

void TObject::PropagateSignalB(int value) {
    for (const auto& child : mChildren) {
        child->PropagateSignalB(value);
    }
}

void TObject::PropagateSignalC(int value) {
    for (const auto& child : mChildren) {
        child->PropagateSignalC(value);
    }
}

void TObject::PropagateSignalD(int value) {
    for (const auto& child : mChildren) {
        child->PropagateSignalD(value);
    }
}

void TObject::StartEffector() {
    if (mEffector != nullptr) {
        mEffector->Start();
    }
}

void TObject::StopEffector() {
    if (mEffector != nullptr) {
        mEffector->Stop();
    }
}

// ---- the tree ----

bool TObject::AddChild(TObject* object) {
    // ContainsChild searches the whole subtree, so an object held anywhere below this one is
    // refused, and the caller keeps ownership.
    if (ContainsChild(object)) {
        return false;
    }
    object->mParent = this;
    mChildren.emplace_back(object);
    // The first holder is set only once. An object that is removed and then added elsewhere stays
    // in its first holder's record list.
    if (object->mFirstHolder == nullptr) {
        object->mFirstHolder = this;
        mRecordChildren.push_back(object);
    }
    return true;
}

bool TObject::RemoveChild(TObject* object) {
    for (auto it = mChildren.begin(); it != mChildren.end(); ++it) {
        if (it->get() == object) {
            // Release comes before erase so that the vector does not delete the object. The record
            // link is left in place.
            static_cast<void>(it->release());
            mChildren.erase(it);
            object->mParent = nullptr;
            return true;
        }
    }
    // Direct children are checked first, then each child's subtree in turn.
    for (const auto& child : mChildren) {
        if (child->RemoveChild(object)) {
            return true;
        }
    }
    return false;
}

bool TObject::ContainsChild(const TObject* object) const {
    for (const auto& child : mChildren) {
        if (child.get() == object || child->ContainsChild(object)) {
            return true;
        }
    }
    return false;
}

// Every direct child is checked before any deeper level is searched.
TObject* TObject::FindParentOf(const TObject* object) {
    for (const auto& child : mChildren) {
        if (child.get() == object) {
            return this;
        }
    }
    for (const auto& child : mChildren) {
        if (TObject* parent = child->FindParentOf(object)) {
            return parent;
        }
    }
    return nullptr;
}

TObject* TObject::FindChildById(const std::string& id) {
    // Depth first: each child's whole subtree is searched before the next sibling.
    for (const auto& child : mChildren) {
        if (child->mName == id) {
            return child.get();
        }
        if (TObject* found = child->FindChildById(id)) {
            return found;
        }
    }
    return nullptr;
}

void TObject::SetListener(TObjectListener* listener) {
    mListener = listener;
    for (const auto& child : mChildren) {
        child->SetListener(listener);
    }
}

void TObject::AttachEffector(TObjectEffector* effector) {
    // A match stops the search below this object, but the siblings are still offered the effector.
    // Every matching object that is not under another match therefore takes it, and the last one
    // to do so becomes its owner.
    if (!mEffectorName.empty() && effector->GetName() == mEffectorName) {
        mEffector = effector;
        effector->SetOwner(this);
        return;
    }
    for (const auto& child : mChildren) {
        child->AttachEffector(effector);
    }
}

std::string TObject::BuildSaveKey() const {
    std::string key = mName;
    // Names are added from the innermost space outward: "door" in space "hall" inside "house"
    // gives "house.hall.door".
    for (const TObjectSpace* space = mSpace; space != nullptr; space = space->mParent) {
        key = space->mName + "." + key;
    }
    return key;
}

TObjectSpace* TObject::GetRootSpace() const {
    // Null when the object has no space.
    TObjectSpace* space = mSpace;
    while (space != nullptr && space->mParent != nullptr) {
        space = space->mParent;
    }
    return space;
}

void TObject::PlaySpaceSound(const std::string& name) const {
    TObjectSpace* root = GetRootSpace();
    if (!name.empty() && root != nullptr) {
        root->GetSoundPlayer()->PlaySound(name);
    }
}

void TObject::PlayObjectSound(const std::string& name) const {
    // With a root space, even an empty name goes to PlaySpaceSound, which ignores it. Without one,
    // the global sound manager plays the sound.
    if (GetRootSpace() != nullptr) {
        PlaySpaceSound(name);
    } else if (!name.empty()) {
        TSoundManager::GetInstance()->PlaySound(name);
    }
}
