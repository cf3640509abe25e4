#include "app/timer.h"

#include "app/buffer.h"
#include "app/data_bounds.h"

void TTimer::Start(float duration) {
    mDuration = duration;
    mElapsed = 0.0f;
    mRunning = true;
    if (mListener != nullptr) {
        mListener->OnTimerStarted();
    }
}

bool TTimer::Update(float dt) {
    if (!mRunning) {
        return true;
    }
    mElapsed += dt;
    // A time that is not a number never reaches the duration.
    if (!(mElapsed >= mDuration)) {
        return false;
    }
    mRunning = false;
    if (mListener != nullptr) {
        mListener->OnTimerFired();
    }
    // The fired report may have ended the listener's life.
    if (mListener != nullptr) {
        mListener->OnTimerDone();
    }
    return true;
}

void TTimer::Write(TBaseBuffer& buffer) const {
    WriteFixed1000(buffer, mDuration);
    buffer.WriteByte(mRunning ? 1 : 0);
}

void TTimer::Read(TBaseBuffer& buffer) {
    mDuration = ReadFixed1000Within(buffer, -kLongestSeconds, kLongestSeconds, "timer", "saved duration");
    mRunning = buffer.ReadByte() != 0;
}
