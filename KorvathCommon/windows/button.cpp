/*
 * Builds a button from its interface box, picks the frame of its image strip for the current
 * visual state, draws it with an optional caption, and turns pointer events into listener calls.
 * ApplyDescription lays out the frames through SetupFrames before it makes the caption, and
 * DrawSelf asks GetVisualState, then draws the frame and places the caption. The mouse handlers
 * share mPressed and mMouseOver: a press sets both, leaving clears both, and a release is a click
 * only while both still hold. Update drives mMover's slide and reports its end to the listener.
 */
#include "windows/button.h"

#include <algorithm>
#include <cmath>

#include "app/whole_numbers.h"
#include "graphics/data_numbers.h"
#include "windows/game_cursors.h"
#include "windows/image_parts.h"
#include "windows/ui_button_box.h"

TMyButton::TMyButton(TMyWindowContainer* parent) : TMyWindow(parent) {
    mId = 0;
    mHand = true;
}

TMyButton* TMyButton::Create(TUIMyButton* box, TMyWindow* window) {
    auto* button = new TMyButton(window);
    button->ApplyDescription(box);
    return button;
}

void TMyButton::ApplyDescription(TUIMyButton* box) {
    if (box == nullptr) {
        return;
    }
    mImage.SetImage(box->mImage);
    mVAlign = box->mVAlign;
    mHAlign = box->mHAlign;
    // At least 1, so the row height never divides by zero: a texture 200 high with 4 states gives
    // rows 50 high, and a box with 0 states takes the whole height. Zero sizes are written back
    // into the box itself.
    const int states = std::max(box->mStates.states, 1);
    if (box->mW == 0) {
        box->mW = TextureWidth(mImage);
    }
    if (box->mH == 0) {
        box->mH = TextureHeight(mImage) / states;
    }
    SetupFrames(box->mX, box->mY, box->mW, box->mH, box->mStates.states);
    mMover.SetPosition(mX, mY);
    // Explicit rectangles replace all four strip frames, but only when the normal one has a width.
    if (box->mStates.rects[TUIButtonStates::kNormal].w != 0) {
        for (int state = 0; state < kStateCount; ++state) {
            const TUIRect& rect = box->mStates.rects[state];
            mStateRects[state] = {rect.x, rect.y, rect.w, rect.h};
        }
    }
    mDisabled = box->mDisabled;
    mCheckbox = box->mCheckbox;
    mId = box->mId;
    mName = box->mName;
    mTextAsHint = box->mTextAsHint;
    mHintX = box->mHintX;
    mHintY = box->mHintY;
    mCaptionOffX = box->mCaptionOffX;
    mCaptionOffY = box->mCaptionOffY;
    mSoundDown = box->mSoundDown;
    mSoundEnter = box->mSoundEnter;
    mSoundLeave = box->mSoundLeave;
    mTextRect = {box->mTextRect.x, box->mTextRect.y, box->mTextRect.w, box->mTextRect.h};
    mCaptionFlags = box->mFlags;
    mMinAlpha = box->mMinAlpha;
    mHitHeight = box->mVH;
    mHitWidth = box->mVW;
    mShown = box->mVisible;
    mScale = box->mScale;
    mInteractive = box->mMouseReaction;
    CreateCaption(box);
}

void TMyButton::SetupFrames(int x, int y, int w, int h, int states) {
    mHomeX = x;
    mHomeY = y;
    SetRect(x, y, w, h);
    // With h 50: 1 state puts every frame at row 0; 2 states put over, down and disabled at 50; 3
    // put over at 50 and down and disabled at 100; 4 give 0, 50, 100 and 150.
    const int overY = states < 2 ? 0 : h;
    const int downY = states > 2 ? 2 * h : overY;
    const int disabledY = states >= 4 ? 3 * h : downY;
    mStateRects[kNormal] = {0, 0, w, h};
    mStateRects[kOver] = {0, overY, w, h};
    mStateRects[kDown] = {0, downY, w, h};
    mStateRects[kDisabled] = {0, disabledY, w, h};
}

void TMyButton::CreateCaption(TUIMyButton* box) {
    // Without text there is no caption, and DrawSelf then draws the frame alone; PlaceCaption is
    // reached only when a caption exists.
    if (box->mText.empty()) {
        return;
    }
    mCaption = std::make_unique<TSimpleTextImage>();
    mCaption->SetFont(box->mFont);
    mCaption->SetTextKey(box->mText);
    // Relies on ApplyDescription having copied mTextRect before this call; a text rectangle with
    // no width leaves the caption the button's size.
    if (mTextRect.w != 0) {
        mCaption->SetRect(0, 0, mTextRect.w, mTextRect.h);
    } else {
        mCaption->SetRect(0, 0, mWidth, mHeight);
    }
    mCaption->mAlignment = mCaptionFlags;
    mCaption->mWrapped = box->mWrapped;
    mCaption->mColor = box->mColor;
    mPressedTextOffset = box->mDownTextOff;
}

int TMyButton::ParentId() const {
    return mParent != nullptr ? mParent->mId : -1;
}

bool TMyButton::IsPressedInside() const {
    return mPressed && mMouseOver && !mDisabled;
}

int TMyButton::GetVisualState() {
    int imposed = 0;
    // A listener's answer overrides everything; otherwise down outranks disabled, so a checked or
    // forced-down disabled button still shows down.
    if (mButtonListener != nullptr && mButtonListener->GetButtonState(this, imposed)) {
        return imposed;
    }
    if (mChecked || mForcedDown || IsPressedInside()) {
        return kDown;
    }
    if (mDisabled) {
        return kDisabled;
    }
    // A button pressed while the pointer has left shows over, not down.
    return mMouseOver || mPressed ? kOver : kNormal;
}

void TMyButton::DrawFrame(int state, int widthOverride) {
    const int textureHeight = TextureHeight(mImage);
    TWindowRect frame = mStateRects[kNormal];
    // A state out of range, or one whose row starts at or below the texture's bottom, falls back
    // to the normal frame, and the width override is then ignored. For example, with rows 50 high,
    // a down row at 100 on a texture 100 high draws the normal frame.
    if (state >= 0 && state < kStateCount && mStateRects[state].y < textureHeight) {
        frame = mStateRects[state];
        if (widthOverride != 0) {
            frame.w = widthOverride;
        }
    }
    mImage.SetScale(mScale);
    mImage.SetPosition(static_cast<float>(mX + mDrawOffsetX), static_cast<float>(mY + mDrawOffsetY), false);
    SetSourceRect(mImage, frame);
    mImage.Draw(GetParentAlpha() * mAlpha);
}

// Summed wide and held within 2^29: the offsets of a description may each reach that far.
void TMyButton::PlaceCaption() {
    long long x = static_cast<long long>(mX) + mDrawOffsetX;
    long long y = static_cast<long long>(mY) + mDrawOffsetY;
    if (mTextAsHint) {
        x += mHintX;
        y += mHintY;
    } else {
        // A text rectangle with a width sets the position and wins over the caption offsets.
        x += mTextRect.w != 0 ? mTextRect.x : mCaptionOffX;
        y += mTextRect.w != 0 ? mTextRect.y : mCaptionOffY;
        if (mPressed) {
            x += mPressedTextOffset;
            y += mPressedTextOffset;
        }
    }
    mCaption->mX = PixelSum({x});
    mCaption->mY = PixelSum({y});
}

void TMyButton::DrawSelf() {
    if (!mShown) {
        return;
    }
    DrawFrame(GetVisualState(), 0);
    // A hint caption is drawn only while the pointer is over the button.
    if (!mCaption || (mTextAsHint && !mMouseOver)) {
        return;
    }
    PlaceCaption();
    mCaption->SetAlpha(GetParentAlpha() * mAlpha);
    mCaption->DrawSelf();
}

void TMyButton::OnMouseEnter() {
    TMyWindow::OnMouseEnter();
    if (mButtonListener != nullptr) {
        mButtonListener->OnButtonEnter(ParentId(), GetParentWindow(), mId, this);
    }
    // Runs after the listener's enter call, so the cursor shown is the hand whatever the listener
    // did.
    TGameCursors::Get()->Select("handspot");
}

void TMyButton::OnMouseLeave() {
    TGameCursors::Get()->SetDefault();
    TMyWindow::OnMouseLeave();
    // Clearing the press here means a later release finds mPressed false and makes no click.
    mPressed = false;
    mMouseOver = false;
    if (mButtonListener != nullptr) {
        mButtonListener->OnButtonLeave(ParentId(), GetParentWindow(), mId, this);
    }
}

void TMyButton::OnMouseMove(TMouseEvent* event) {
    if (mButtonListener != nullptr) {
        mButtonListener->OnButtonRawMove(this);
    }
    bool ignore = false;
    if (mDisabled) {
        // A disabled button with no listener always ignores moves; a listener decides otherwise.
        ignore = mButtonListener == nullptr ||
                 mButtonListener->IgnoreMoveWhenDisabled(ParentId(), GetParentWindow(), mId, this);
    }
    if (!mShown || ignore) {
        return;
    }
    if (!mMouseOver) {
        // OnButtonEnter runs while mMouseOver is still false; it becomes true only afterwards.
        OnMouseEnter();
        mMouseOver = true;
    }
    TMyWindow::OnMouseMove(event);
}

void TMyButton::OnMouseDown(TMouseEvent* event) {
    if (mButtonListener != nullptr) {
        mButtonListener->OnButtonRawDown(this);
    }
    if (!mShown || mDisabled) {
        return;
    }
    TMyWindow::OnMouseDown(event);
    mPressed = true;
    // A press counts as inside even without an earlier move that set mMouseOver.
    mMouseOver = true;
    if (mButtonListener != nullptr) {
        mButtonListener->OnButtonDown(ParentId(), GetParentWindow(), mId, this);
    }
}

void TMyButton::OnMouseUp(TMouseEvent* event) {
    if (mButtonListener != nullptr) {
        mButtonListener->OnButtonRawUp(this);
    }
    // Only a visible button pressed earlier reaches the base handler; every other release stops
    // after the raw report.
    if (!mShown || !mPressed) {
        return;
    }
    TMyWindow::OnMouseUp(event);
    if (!mMouseOver) {
        return;
    }
    if (mDisabled) {
        if (mButtonListener != nullptr) {
            mButtonListener->OnDisabledButtonClick(ParentId(), GetParentWindow(), mId, this);
        }
        return;
    }
    bool mayClick = true;
    if (mButtonListener != nullptr) {
        mButtonListener->OnButtonMayClick(ParentId(), GetParentWindow(), mId, this, mayClick);
    }
    // A vetoed click neither toggles the check box nor calls OnButtonClick, and it clears the
    // press.
    if (!mayClick) {
        mPressed = false;
        return;
    }
    if (mCheckbox) {
        // Toggled before OnButtonClick, so the listener reads the new checked state.
        mChecked = !mChecked;
    }
    if (mButtonListener != nullptr) {
        mButtonListener->OnButtonClick(ParentId(), GetParentWindow(), mId, this);
    }
    mPressed = false;
}

bool TMyButton::ContainsPoint(int px, int py) {
    int left = mX;
    int top = mY;
    int width = mWidth;
    int height = mHeight;
    if (mHitWidth != 0 || mHitHeight != 0) {
        // The hit box only grows, and it grows evenly on both sides: a width of 40 with a hit
        // width of 60 gives dx 10 and a box 60 wide starting 10 further left. A hit width below
        // the width changes nothing.
        const int dx = std::max(mHitWidth - mWidth, 0) / 2;
        const int dy = std::max(mHitHeight - mHeight, 0) / 2;
        left -= dx;
        top -= dy;
        width += 2 * dx;
        height += 2 * dy;
    }
    // Only the size is scaled, so the box grows from its top-left corner: a width of 60 at scale
    // 1.5 covers 90 pixels.
    width = WholePixels(static_cast<float>(width) * mScale);
    height = WholePixels(static_cast<float>(height) * mScale);
    return left <= px && px < left + width && top <= py && py < top + height;
}

bool TMyButton::AcceptsPoint(int lx, int ly) {
    if (mMinAlpha == 0) {
        return true;
    }
    // Without an image there is no pixel to reach the minimum alpha, not even in an enlarged hit box.
    if (!(mScale > 0) || !mImage.mTexture) {
        return false;
    }
    // The frame is drawn scaled from its top-left corner: the pixel under the point is the point scaled back.
    const double ix = std::floor(lx / static_cast<double>(mScale));
    const double iy = std::floor(ly / static_cast<double>(mScale));
    // With scale 2, a local point at 9 maps to pixel 4. The test is against the unscaled width and
    // height.
    if (ix < 0 || iy < 0 || ix >= mWidth || iy >= mHeight) {
        // Beyond the frame there is no pixel to test: an enlarged hit box takes the point, as it is there for.
        return mHitWidth != 0 || mHitHeight != 0;
    }
    // Sampled from the strip's top-left corner (the normal frame).
    return mImage.IsOpaqueAt(static_cast<int>(ix), static_cast<int>(iy), WholeNumber(mMinAlpha * 255));
}

bool TMyButton::Update(float dt) {
    const bool finished = mMover.Update(dt);
    // Applied on the finishing step as well, so the end position is set even after moving stops.
    if (mMover.moving || finished) {
        ApplyMovePosition();
    }
    if (finished && mButtonListener != nullptr) {
        mButtonListener->OnButtonMoveFinished(this);
    }
    return false;
}

void TMyButton::StartMove(int x, int y, float seconds) {
    // The slide starts from the current position, not from home.
    mMover.MoveTo(mX, mY, x, y, seconds);
    if (mButtonListener != nullptr) {
        mButtonListener->OnButtonMoveStarted(this);
    }
}

void TMyButton::StartMoveHome(float seconds) {
    // Unlike StartMove, this does not call OnButtonMoveStarted, though Update still reports the
    // finish.
    mMover.MoveTo(mX, mY, mHomeX, mHomeY, seconds);
}

void TMyButton::ApplyMovePosition() {
    // The mover's float position passes through WholePixels before the window is placed.
    SetPosition(WholePixels(mMover.currentX), WholePixels(mMover.currentY));
}

void TMyButton::ReleaseTextures() {
    mImage.ReleaseImage();
}
