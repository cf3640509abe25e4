#include "objects/light_objects.h"

#include <cmath>

#include "app/buffer.h"
#include "app/xml_reader.h"
#include "graphics/random15.h"
#include "graphics/saved_flags.h"
#include "objects/scene_values.h"

namespace {

// In [0, 1).
float RandomUnit() {
    return static_cast<float>(Rand15() % 32767) / 32767.0f;
}

} // namespace

void TLightObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    const std::string owner = "light " + mName;
    mStep = ReadSceneValue(element, "da", 0.2f, owner);
    mMinAlpha = ReadSceneValue(element, "mina", 0, owner);
    mMaxAlpha = ReadSceneValue(element, "maxa", 1.0f, owner);
    mMinTime = ReadSceneValue(element, "mint", 0.5f, owner);
    mMaxTime = ReadSceneValue(element, "maxt", 1.0f, owner);
    NextFlicker();
}

void TLightObject::NextFlicker() {
    const float alpha = mAlpha;
    // Above half the range's width it goes down into the low band, else up into the high band.
    const float r1 = RandomUnit();
    mTargetAlpha = alpha > (mMaxAlpha - mMinAlpha) * 0.5f ? mMinAlpha + r1 * mStep : mMaxAlpha - mStep + r1 * mStep;
    mDuration = mMinTime + RandomUnit() * (mMaxTime - mMinTime);
    const float k = 3.0f + 2.0f * RandomUnit();
    mStartAlpha = mCurrentAlpha = alpha;
    mElapsed = 0;
    // A segment of no time gives speeds that are not finite, but its first update ends it at the target.
    mStartSpeed = 2.0f * (mTargetAlpha - alpha) / ((k + 1.0f) * mDuration);
    mAcceleration = mStartSpeed * (k - 1.0f) / mDuration;
    mRunning = true;
}

bool TLightObject::Update(float seconds) {
    TObject::Update(seconds);
    if (!mRunning) {
        return false;
    }
    mElapsed += seconds;
    const bool ended = mElapsed >= mDuration;
    mCurrentAlpha =
        ended ? mTargetAlpha : mStartAlpha + mStartSpeed * mElapsed + mAcceleration * mElapsed * mElapsed / 2.0f;
    SetAlpha(mCurrentAlpha);
    if (ended) {
        NextFlicker();
    }
    return false;
}

// ---- focuser ----

void TFocuserObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mFullAlpha = mAlpha;
    mAlpha = 0;
    mAlphaTween.SetValue(0);
    mTime = ReadSceneValue(element, "time", 1.0f, "focuser " + mName);
}

void TFocuserObject::Activate(int index, int x, int y) {
    TObject::Activate(index, x, y);
    mAlphaTween.Set(mAlphaTween.current, mFadeInNext ? mFullAlpha : 0.0f, std::fabs(mTime), true);
}

bool TFocuserObject::Update(float seconds) {
    if (mAlphaTween.running) {
        mAlphaTween.Update(seconds);
        SetAlpha(mAlphaTween.current);
        if (mAlphaTween.finished) {
            mFadeInNext = !mFadeInNext;
        }
    }
    TObject::Update(seconds);
    return false;
}

bool TFocuserObject::HitTestSelf(int x, int y) {
    return mAlpha > 0;
}

void TFocuserObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    WriteFixed1000(writer, mAlphaTween.current);
    WriteFlag(writer, mFadeInNext);
    WriteFlag(writer, mAlphaTween.running);
}

void TFocuserObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    mAlphaTween.SetValue(ReadFixed1000(reader));
    mFadeInNext = ReadFlag(reader);
    if (ReadFlag(reader)) {
        // A fade saved within a thousandth of its end is restored standing at it: it still runs out its time
        // and turns the direction, where a fade that ended as it was set would leave the direction unturned
        // and every later activation fading towards where the focuser already stands.
        mAlphaTween.finishAtOnce = false;
        ActivateDefault();
        mAlphaTween.finishAtOnce = true;
    }
}
