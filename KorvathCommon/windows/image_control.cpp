/*
 * A picture control built from a UI description box. It holds up to three images (main, second and
 * checked), each drawn at the control's place plus its own offset, either at natural size or
 * scaled to fit. ApplyDescription copies the box's fields and takes the size from the main texture
 * when the box gives none. DrawSelf picks the scale on every draw, and DrawImage adds up the
 * offsets. When the box asks for the hand, entering and leaving the control switch the shared game
 * cursor by name.
 */
#include "windows/image_control.h"

#include <algorithm>

#include "app/whole_numbers.h"
#include "graphics/build_maps_scope.h"
#include "graphics/data_numbers.h"
#include "graphics/texture.h"
#include "windows/game_cursors.h"
#include "windows/image_parts.h"
#include "windows/ui_image_box.h"

TMyImage::TMyImage(TMyWindowContainer* parent) : TMyWindow(parent) {}

// A null box allocates nothing and returns null.
TMyImage* TMyImage::Create(TUIMyImage* box, TMyWindow* window) {
    if (box == nullptr) {
        return nullptr;
    }
    auto* image = new TMyImage(window);
    image->ApplyDescription(box);
    return image;
}

void TMyImage::ApplyDescription(TUIMyImage* box) {
    mId = box->mId;
    mName = box->mName;
    mVAlign = box->mVAlign;
    mHAlign = box->mHAlign;
    mMainImage.SetImage(box->mImage);
    mSecondImage.SetImage(box->mImage2);
    mCheckedImage.SetImage(box->mImageChecked);
    mShowChecked = box->mChecked;
    mShowSecond = box->mDraw2;
    // A size of 0 in the box means the texture's own size: mW 0 with a 64-pixel-wide main texture
    // gives width 64.
    const int width = box->mW != 0 ? box->mW : TextureWidth(mMainImage);
    const int height = box->mH != 0 ? box->mH : TextureHeight(mMainImage);
    SetRect(box->mX, box->mY, width, height);
    mHand = box->mDoFinger;
    mDrawMode = box->mDrawMode;
    mCursorName = box->mCursorOver;
    mAlpha = box->mAlpha;
    mKeepAlphaMap = box->mNeedCache;
    mMainImage.SetPosition(static_cast<float>(mX), static_cast<float>(mY), false);
    mMainOffsetX = box->mDraw1X;
    mMainOffsetY = box->mDraw1Y;
    mSecondOffsetX = box->mDraw2X;
    mSecondOffsetY = box->mDraw2Y;
    mCheckedOffsetX = box->mCheckedX;
    mCheckedOffsetY = box->mCheckedY;
    mInteractive = box->mMouseReaction;
}

void TMyImage::SetImage(const std::string& name) {
    TBuildMapsScope maps(mKeepAlphaMap);
    mMainImage.SetImage(name);
}

// Uses the main image's source rectangle when set, else its texture size. It takes the smaller
// ratio so the whole image fits, then centres it. A 200x100 control with a 100x100 image gives
// scale 1, offset X 50 and offset Y 0. Returns false with no texture, so nothing is drawn.
bool TMyImage::Fit() {
    const TRenderState& main = mMainImage.mRenderState;
    const int imageW = main.srcW > 0 ? WholePixels(main.srcW) : TextureWidth(mMainImage);
    const int imageH = main.srcH > 0 ? WholePixels(main.srcH) : TextureHeight(mMainImage);
    // Without a main texture there is no factor to fit by.
    if (imageW <= 0 || imageH <= 0) {
        return false;
    }
    const float scale = std::min(static_cast<float>(mWidth) / static_cast<float>(imageW),
                                 static_cast<float>(mHeight) / static_cast<float>(imageH));
    mFitOffsetX = (mWidth - WholePixels(static_cast<float>(imageW) * scale)) / 2;
    mFitOffsetY = (mHeight - WholePixels(static_cast<float>(imageH) * scale)) / 2;
    for (StaticImage* image : {&mMainImage, &mCheckedImage, &mSecondImage}) {
        // The main image is always scaled; the second and checked images only when they have a
        // texture.
        if (image == &mMainImage || TextureWidth(*image) != 0) {
            image->SetScale(scale);
        }
    }
    return true;
}

// The control's place, the image's own offset, the fit offset and the draw offset are all summed
// into one position.
void TMyImage::DrawImage(StaticImage& image, int offsetX, int offsetY, float alpha) {
    image.SetPosition(static_cast<float>(PixelSum({mX, offsetX, mFitOffsetX, mDrawOffsetX})),
                      static_cast<float>(PixelSum({mY, offsetY, mFitOffsetY, mDrawOffsetY})), false);
    image.Draw(alpha);
}

void TMyImage::DrawSelf() {
    if (!mShown) {
        return;
    }
    if (mDrawMode == kDrawFit) {
        if (!Fit()) {
            return;
        }
    } else {
        // Non-fit modes reset the fit offsets and the scale to 1, so an earlier fitted draw leaves
        // no trace.
        mFitOffsetX = 0;
        mFitOffsetY = 0;
        for (StaticImage* image : {&mMainImage, &mCheckedImage, &mSecondImage}) {
            if (image == &mMainImage || TextureWidth(*image) != 0) {
                image->SetScale(1.0f);
            }
        }
    }
    // Alpha is the parent's alpha times the control's own, applied to each image drawn.
    const float alpha = GetParentAlpha() * mAlpha;
    DrawImage(mMainImage, mMainOffsetX, mMainOffsetY, alpha);
    if (mShowChecked && TextureWidth(mCheckedImage) != 0) {
        DrawImage(mCheckedImage, mCheckedOffsetX, mCheckedOffsetY, alpha);
    }
    if (mShowSecond && TextureWidth(mSecondImage) != 0) {
        DrawImage(mSecondImage, mSecondOffsetX, mSecondOffsetY, alpha);
    }
}

void TMyImage::OnMouseEnter() {
    TMyWindow::OnMouseEnter();
    if (mHand) {
        // When the name is absent from the current family, Select leaves the cursor unchanged.
        TGameCursors::Get()->Select(mCursorName);
    }
}

void TMyImage::OnMouseLeave() {
    if (mHand) {
        // The default cursor is restored before the base class handles the leave.
        TGameCursors::Get()->SetDefault();
    }
    TMyWindow::OnMouseLeave();
}
