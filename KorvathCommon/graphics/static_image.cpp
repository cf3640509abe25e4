/*
 * Draws one texture through a render state that UpdateTransform rebuilds from the image's
 * position, offset, scale, angle and centring before each draw and each hit test. HitTest takes a
 * design point back through that same transform into the source rectangle, undoes the flips and
 * reads the texture's alpha there. AlphaStaticImage waits out its delay, then steps its alpha
 * tween on each Update and copies the tween's value into the drawn alpha. TClippingImage wraps
 * Draw in an SDL clip rectangle.
 */
#include "graphics/static_image.h"

#include <SDL.h>
#include <cmath>

#include "app/renderer.h"
#include "app/whole_numbers.h"
#include "graphics/texture_cache.h"

StaticImage::StaticImage() {
    const TFloatPoint origin;
    mRenderState.Init(&origin, 1, 1, 0);
}

void StaticImage::Draw(float parentAlpha) {
    // A missing texture, one of zero width or a hidden image draws nothing, and the transform is
    // not rebuilt either.
    if (!mTexture || mTexture->GetWidth() == 0 || !mVisible) {
        return;
    }
    UpdateTransform();
    // Alpha multiplies down from the parent: 0.5 here under a parent at 0.8 draws at 0.4.
    mRenderState.alpha = mAlpha * parentAlpha;
    mTexture->Draw(mRenderState);
}

void StaticImage::SetPosition(float x, float y, bool centred) {
    mBaseX = x;
    mBaseY = y;
    mCentred = centred;
}

float StaticImage::GetX() {
    // Only when the source width is known; e.g. base 100 with srcW 40 gives 120, while srcW 0
    // gives the base alone.
    return mCentred && mRenderState.srcW != 0 ? mBaseX + mRenderState.srcW * 0.5f : mBaseX;
}

float StaticImage::GetY() {
    return mCentred && mRenderState.srcH != 0 ? mBaseY + mRenderState.srcH * 0.5f : mBaseY;
}

void StaticImage::SetImage(const std::string& name) {
    // Releasing first means an empty name still leaves the image without its old texture.
    ReleaseImage();
    if (name.empty()) {
        return;
    }
    mImageName = name;
    // The colour + mask pair is tried with both files required; a miss falls back to the single
    // image of that name.
    mTexture = FindMaskedTexture(name, name, true);
    if (!mTexture) {
        mTexture = GetTexture(name);
    }
}

void StaticImage::ReleaseImage() {
    // A texture with no name behind it, such as one shared by CopyTexture into an unnamed image,
    // is kept.
    if (mTexture && !mImageName.empty()) {
        mTexture.Reset();
    }
}

void StaticImage::CopyTexture(const StaticImage& other) {
    mTexture = other.mTexture;
}

int StaticImage::GetHeight() const {
    // A source rectangle's height wins over the texture's.
    if (mRenderState.srcH > 0) {
        return WholePixels(mRenderState.srcH);
    }
    return mTexture ? mTexture->GetHeight() : 0;
}

bool StaticImage::IsOpaqueAt(int x, int y, int minAlpha) const {
    // Valid columns run from 0 to width - 1 and rows from 0 to height - 1.
    if (!mTexture || x < 0 || y < 0 || x > mTexture->GetWidth() - 1 || y > mTexture->GetHeight() - 1) {
        return false;
    }
    return mTexture->GetAlphaAt(x, y) >= minAlpha;
}

void StaticImage::UpdateTransform() {
    TRenderState& state = mRenderState;
    state.SetScale(mScaleX, mScaleY);
    state.angle = mAngle;
    // The screen offset is added here; LocalPoint takes it back out.
    float x = mOffsetX + mBaseX + static_cast<float>(gScreenOffset.x);
    float y = mOffsetY + mBaseY + static_cast<float>(gScreenOffset.y);
    if (mCentred) {
        if ((state.flags & TRenderState::kSourceRect) != 0) {
            state.centreX = state.srcW * 0.5f;
            state.centreY = state.srcH * 0.5f;
        } else if (mTexture && !mCustomCentre) {
            state.centreX = static_cast<float>(mTexture->GetWidth()) * 0.5f;
            state.centreY = static_cast<float>(mTexture->GetHeight()) * 0.5f;
            state.flags |= TRenderState::kCentre;
        }
        // Moves the drawn corner so that the pivot lands on the base position: a 64x32 texture at
        // scale 2 with base (100, 50) goes to (36, 18).
        x -= state.centreX * mScaleX;
        y -= state.centreY * mScaleY;
    } else if (!mCustomCentre) {
        // With no centring, the pivot is cleared, so the image turns about its top-left corner.
        state.centreX = 0;
        state.centreY = 0;
        state.flags &= ~TRenderState::kCentre;
    } else {
        // The owner's pivot, measured from the source rectangle's corner, lands on the base
        // position.
        x -= (state.centreX - state.srcX) * mScaleX;
        y -= (state.centreY - state.srcY) * mScaleY;
    }
    state.SetTranslation(x, y);
}

// Takes a design point back through the draw: translation, rotation about the drawn pivot, then scale.
// The result is in source pixels from the source rectangle's corner.
bool StaticImage::LocalPoint(int x, int y, float& localX, float& localY) {
    UpdateTransform();
    const TRenderState& state = mRenderState;
    const float scaleX = state.GetScaleX(), scaleY = state.GetScaleY();
    // A zero, negative or NaN scale cannot be divided out, so there is no local point.
    if (!(scaleX > 0 && scaleY > 0)) {
        return false;
    }
    float pivotX = 0, pivotY = 0;
    if ((state.flags & TRenderState::kCentre) != 0) {
        pivotX = state.centreX * scaleX;
        pivotY = state.centreY * scaleY;
    }
    // The pixel's centre, as the renderer decides which pixels a drawn quad covers.
    const double dx = x + 0.5 - (state.GetTranslationX() - static_cast<float>(gScreenOffset.x)) - pivotX;
    const double dy = y + 0.5 - (state.GetTranslationY() - static_cast<float>(gScreenOffset.y)) - pivotY;
    const double cosA = std::cos(state.angle), sinA = std::sin(state.angle);
    // At angle 0, scale 2, translation 10 and no pivot, design x = 15 gives dx = 5.5 and localX =
    // 2.75.
    localX = static_cast<float>((dx * cosA + dy * sinA + pivotX) / scaleX);
    localY = static_cast<float>((-dx * sinA + dy * cosA + pivotY) / scaleY);
    return true;
}

bool StaticImage::HitTest(int x, int y, int minAlpha) {
    float localX = 0, localY = 0;
    if (!mTexture || !LocalPoint(x, y, localX, localY)) {
        return false;
    }
    const TRenderState& state = mRenderState;
    const bool useSource = (state.flags & TRenderState::kSourceRect) != 0;
    // The tested area is the source rectangle when one is set with a positive size, else the whole
    // texture.
    const int w = useSource && state.srcW > 0 ? WholePixels(state.srcW) : mTexture->GetWidth();
    const int h = useSource && state.srcH > 0 ? WholePixels(state.srcH) : mTexture->GetHeight();
    // Written negated so that a NaN coordinate also misses.
    if (!(localX >= 0 && localY >= 0 && localX < static_cast<float>(w) && localY < static_cast<float>(h))) {
        return false;
    }
    int column = static_cast<int>(localX), row = static_cast<int>(localY);
    if ((state.flags & TRenderState::kFlipHorizontal) != 0) {
        // Mirrors within the tested area: with w = 10, column 2 reads column 7.
        column = w - 1 - column;
    }
    if ((state.flags & TRenderState::kFlipVertical) != 0) {
        row = h - 1 - row;
    }
    if (useSource) {
        // Source coordinates become texture coordinates by adding the rectangle's corner.
        column += WholePixels(state.srcX);
        row += WholePixels(state.srcY);
    }
    return IsOpaqueAt(column, row, minAlpha);
}

AlphaStaticImage::AlphaStaticImage() {
    mAlphaTween.SetValue(0);
}

bool AlphaStaticImage::Update(float seconds) {
    if (IsFinished()) {
        return true;
    }
    if (mDelay > 0) {
        // The frame on which the delay runs out does not step the tween, and the leftover time is
        // not carried over.
        mDelay -= seconds;
        if (mDelay <= 0 && mListener != nullptr) {
            // Called once, since a delay at or below 0 skips this branch from then on.
            mListener->OnDelayOver();
        }
        return false;
    }
    bool justFinished = false;
    if (mAlphaTween.running) {
        justFinished = mAlphaTween.Update(seconds);
    }
    mAlpha = mAlphaTween.current;
    // In ping-pong mode a finished leg restarts back to where it began, over the same duration
    // (0→1, then 1→0), unless the listener returns true.
    if (mMode == kPingPong && justFinished && (mListener == nullptr || !mListener->OnFadeDone(mAlphaTween.current))) {
        mAlphaTween.Set(mAlphaTween.current, mAlphaTween.from, mAlphaTween.duration, true);
    }
    return IsFinished();
}

void AlphaStaticImage::SetAlpha(float a) {
    // Leaves ping-pong mode, so the tween stays at a.
    mMode = kFadeOnce;
    mAlphaTween.SetValue(a);
    mAlpha = a;
}

void AlphaStaticImage::FadeAlpha(float from, float to, float seconds) {
    // A negative duration is used by its size.
    mAlphaTween.Set(from, to, std::fabs(seconds), true);
    mAlpha = from;
}

void TClippingImage::DrawClipped() {
    SDL_Renderer* renderer = GetSDLRenderer();
    // Without a renderer, or with an all-zero rectangle, the image is drawn unclipped.
    if (renderer == nullptr || (mClipX == 0 && mClipY == 0 && mClipW == 0 && mClipH == 0)) {
        Draw(1.0f);
        return;
    }
    const SDL_Rect clip{mClipX, mClipY, mClipW, mClipH};
    SDL_RenderSetClipRect(renderer, &clip);
    Draw(1.0f);
    // Clipping is switched off afterwards, not set back to any clip that was there before.
    SDL_RenderSetClipRect(renderer, nullptr);
}
