#include "objects/moving_clock_arrow.h"

#include <cmath>
#include <cstdint>

#include "app/buffer.h"
#include "app/data_bounds.h"
#include "app/log.h"
#include "app/xml_reader.h"
#include "graphics/angles.h"
#include "graphics/saved_flags.h"
#include "media/sound_manager.h"

void TMovingClockArrowObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    // Saved as the division the hand shows, and read back within the same bound.
    mStart = ReadXmlIntWithin(element, "start_count", 0, -kMostCounts, kMostCounts, LogOwner("moving_clock_arrow"));
    mDivisions = ReadXmlInt(element, "div_num", kDefaultDivisions);
    if (mDivisions == 0) {
        TLogFile::Get()->Printf("moving_clock_arrow %s: div_num 0 refused, %d kept", mName.c_str(), kDefaultDivisions);
        mDivisions = kDefaultDivisions;
    }
    mCurrent = mStart;
    // Whole degrees per division; a dial of more divisions than degrees would otherwise never move.
    const int degrees = 360 / mDivisions;
    mAnglePerDivision =
        (degrees != 0 ? static_cast<float>(degrees) : 360.0f / static_cast<float>(mDivisions)) * kRadiansPerDegree;
    const std::string owner = LogOwner("moving_clock_arrow");
    mTimePerDivision = ReadXmlSeconds(element, "time_per_div", 1.0f, owner);
    mTickTime = ReadXmlSeconds(element, "time_tick", 0, owner);
    mTackTime = ReadXmlSeconds(element, "time_tack", 0, owner);
    mTickSound = ReadXmlString(element, "tick_sound", "");
    if (mTickTime == 0 && mTackTime == 0) {
        mTickTime = mTimePerDivision / 3;
        mTackTime = mTimePerDivision - mTickTime;
    } else if (mTickTime == 0) {
        mTickTime = mTimePerDivision - mTackTime;
    } else {
        mTackTime = mTimePerDivision - mTickTime;
    }
}

float TMovingClockArrowObject::GetHandAngle() const {
    return GetImage() != nullptr ? GetImage()->mAngle : mAngle;
}

void TMovingClockArrowObject::SetHandAngle(float radians) {
    // Also the object's: showing the space again gives the image the object's angle.
    mAngle = radians;
    if (StaticImage* image = GetImage()) {
        image->mAngle = radians;
        image->UpdateTransform();
    }
}

void TMovingClockArrowObject::LoadResources() {
    TObject::LoadResources();
    SetHandAngle(static_cast<float>(mCurrent) * mAnglePerDivision);
    Restart();
}

void TMovingClockArrowObject::Restart() {
    StartStep();
}

void TMovingClockArrowObject::Reset() {
    mPhase = kPhaseIdle;
    mCurrent = mStart;
    SetHandAngle(static_cast<float>(mCurrent) * mAnglePerDivision);
}

void TMovingClockArrowObject::StartStep() {
    if (TSoundManager* sounds = TSoundManager::GetInstance()) {
        sounds->PlaySound(mTickSound);
    }
    // In 64 bits: a division read from a file may stand at the end of int.
    const int64_t next = static_cast<int64_t>(mCurrent) + 1;
    mStepTween.Set(static_cast<float>(mCurrent) * mAnglePerDivision, static_cast<float>(next) * mAnglePerDivision,
                   std::fabs(mTickTime), true);
    mPhase = kPhaseStepping;
    mCurrent = static_cast<int>(next % mDivisions);
}

void TMovingClockArrowObject::StartPause() {
    if (mTackTime > 0) {
        mPauseTimer.Start(mTackTime);
    }
    mPhase = kPhasePausing;
}

bool TMovingClockArrowObject::Update(float seconds) {
    if (mLocked) {
        return false;
    }
    if (mPhase == kPhaseStepping) {
        mStepTween.Update(seconds);
        SetHandAngle(mStepTween.current);
        if (mStepTween.finished) {
            StartPause();
        }
    } else if (mPhase == kPhasePausing) {
        // A pause that never started (no tack time) is over at once.
        if (mPauseTimer.Update(seconds)) {
            StartStep();
        }
    }
    return false;
}

void TMovingClockArrowObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    writer.WriteByte(static_cast<uint8_t>(mPhase));
    writer.WriteInt32(mCurrent);
    mStepTween.Write(writer);
    mPauseTimer.Write(writer);
}

void TMovingClockArrowObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    const std::string owner = LogOwner("moving_clock_arrow");
    const int phase = HoldInt(reader.ReadByte(), kPhaseIdle, kPhasePausing, owner, "saved phase");
    // The next step adds one to it.
    const int current = ReadInt32Within(reader, -kMostCounts, kMostCounts, owner, "saved division");
    IncValue tween;
    tween.Read(reader);
    // A copy of the hand's own timer: the record gives the duration and running flag, the elapsed time stays.
    TTimer timer = mPauseTimer;
    timer.Read(reader);
    if (reader.IsFailed()) {
        return;
    }
    mPhase = phase;
    mCurrent = current;
    mStepTween = tween;
    mPauseTimer = timer;
}
