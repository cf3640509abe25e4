/*
 * Runs the two darkening overlays as small state machines advanced by Update. TFaderShadow goes
 * covering, uncovering, waiting, idle: it turns its alpha ramp round at the middle and tells its
 * listener at the start, the middle and the end. TShadow rises to mMaxAlpha, then either holds or
 * falls to zero, reporting when it is shown and when it is hidden. Both draw the same shared image
 * at their current alpha.
 */
#include "graphics/fader.h"

#include <cmath>

namespace {
const char* const kShadowImage = "textures/gui/sh1";
} // namespace

TFaderShadow::TFaderShadow() {
    mImage.SetImage(kShadowImage);
    mAlpha.SetValue(0);
}

void TFaderShadow::Start() {
    // The ramp runs from 0 to 1 over half of mFadeTime because uncovering reuses the same
    // duration: 1.0 gives 0.5 s each way. fabs keeps a negative time from becoming a negative
    // duration.
    mAlpha.Set(0, 1, std::fabs(mFadeTime * 0.5f), true);
    mState = kCovering;
    mWaitCountdown = 0;
    if (mListener != nullptr) {
        mListener->OnFaderStart(this);
    }
}

void TFaderShadow::StartFromTo(float from, float to, float seconds) {
    mAlpha.Set(from, to, std::fabs(seconds), true);
    mState = kCovering;
    if (mListener != nullptr) {
        mListener->OnFaderStart(this);
    }
}

void TFaderShadow::Update(float seconds) {
    switch (mState) {
    case kCovering:
        mAlpha.Update(seconds);
        if (mAlpha.finished && !mHold) {
            mState = kUncovering;
            // The finished ramp is reversed (to back to from, same duration), so uncovering
            // mirrors covering. With mHold set, the state stays kCovering with the ramp finished,
            // and the middle is not reported.
            mAlpha.Set(mAlpha.to, mAlpha.from, mAlpha.duration, true);
            if (mListener != nullptr) {
                mListener->OnFaderMiddle(this);
            }
        }
        break;
    case kUncovering:
        mAlpha.Update(seconds);
        if (!mAlpha.finished) {
            break;
        }
        // A zero wait skips kWaiting, so the end is reported on this same Update.
        if (mWaitTime == 0) {
            End();
        } else {
            mWaitCountdown = mWaitTime;
            mState = kWaiting;
        }
        break;
    case kWaiting:
        mWaitCountdown -= seconds;
        if (mWaitCountdown <= 0) {
            mWaitCountdown = 0;
            End();
        }
        break;
    default:
        break;
    }
}

void TFaderShadow::End() {
    mState = kIdle;
    if (mListener != nullptr) {
        mListener->OnFaderEnd(this);
    }
}

void TFaderShadow::Draw() {
    mImage.mAlpha = mAlpha.current;
    mImage.Draw(1.0f);
}

void TFaderShadow::ReloadTexture() {
    mImage.ReleaseImage();
    mImage.SetImage(kShadowImage);
}

TShadow::TShadow() {
    mImage.SetImage(kShadowImage);
    mAlpha.SetValue(0);
}

void TShadow::Show() {
    mAlpha.Set(0, mMaxAlpha, std::fabs(mTime), true);
}

// The fall starts from the current alpha, so hiding during a rise begins where the shadow is.
void TShadow::Hide() {
    mState = kFalling;
    mAlpha.Set(mCurrentAlpha, 0, std::fabs(mTime), true);
}

void TShadow::Update(float seconds) {
    // These checks run before the ramp advances, so reaching the maximum is acted on one Update
    // after it happens. With mHold set, kDone is entered without mFinished, and only Hide starts
    // the fall.
    if (mState == kRising && mMaxAlpha <= mCurrentAlpha) {
        mCurrentAlpha = mMaxAlpha;
        if (mListener != nullptr) {
            mListener->OnShadowShown();
        }
        if (mHold) {
            mState = kDone;
        } else {
            mState = kFalling;
            mAlpha.Set(mCurrentAlpha, 0, std::fabs(mTime), true);
        }
        return;
    }
    if (mState == kFalling && mCurrentAlpha <= 0) {
        mState = kDone;
        mFinished = true;
        mCurrentAlpha = 0;
        if (mListener != nullptr) {
            mListener->OnShadowHidden();
        }
        return;
    }
    mAlpha.Update(seconds);
    mCurrentAlpha = mAlpha.current;
}

void TShadow::Draw() {
    mImage.Draw(mCurrentAlpha);
}
