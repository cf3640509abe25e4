/*
 * Moves one sprite particle by a fixed velocity on each update, fades it by a life step and steps
 * through frames laid side by side in its image. Draw turns that state into the image's source
 * rectangle, colour, position, angle and alpha.
 */
#include "graphics/particle.h"

#include <algorithm>

Particle::Particle(float x, float y, float velocityY, const std::string& imageName, int frameX, int frameY, int frameW,
                   int frameH)
    : mStartX(x), mStartY(y), mVelocityY(velocityY), mPosX(x), mPosY(y), mFirstFrame{frameX, frameY, frameW, frameH} {
    mImage.SetImage(imageName);
}

bool Particle::Update(float /*seconds*/) {
    if (mLife <= 0) {
        return true;
    }
    // Movement and fading count calls, not seconds.
    ++mCounter;
    mPosX += mVelocityX;
    mPosY += mVelocityY;
    mLife = std::clamp(mLife - mLifeStep, 0.0f, 1.0f);
    // The frame advances once every mFramePeriod updates and wraps back to the first.
    if (mFrameCount > 0 && mCounter % mFramePeriod == 0) {
        mFrame = (mFrame + 1) % mFrameCount;
    }
    return mLife <= 0;
}

void Particle::Draw(float parentAlpha) {
    if (mLife <= 0) {
        return;
    }
    TRenderState& state = mImage.mRenderState;
    if (mFirstFrame.w != 0) {
        // Frames lie in a row: frame 2 of width 16 starting at x 0 reads from x 32.
        state.srcX = static_cast<float>(mFirstFrame.x + mFirstFrame.w * mFrame);
        state.srcY = static_cast<float>(mFirstFrame.y);
        state.srcW = static_cast<float>(mFirstFrame.w);
        state.srcH = static_cast<float>(mFirstFrame.h);
        state.flags |= TRenderState::kSourceRect;
    }
    state.blend = mAdditive ? TRenderState::kBlendAdd : TRenderState::kBlendAlpha;
    if (mParticleScale != 1.0f) {
        mImage.SetScale(mParticleScale);
    }
    state.color = {static_cast<float>(mColor.Red()) / 255.0f, static_cast<float>(mColor.Green()) / 255.0f,
                   static_cast<float>(mColor.Blue()) / 255.0f, static_cast<float>(mColor.Alpha()) / 255.0f};
    mImage.SetPosition(mPosX, mPosY, mCentred);
    mImage.mAngle = -mParticleAngle;
    // The remaining life becomes the image's alpha.
    mImage.mAlpha = mLife;
    mImage.Draw(parentAlpha);
}
