/*
 * Restarts an effector at random intervals. The vartime repeater first waits a delay drawn around
 * its start time, then on each update that finds the wait over it starts the effector and waits
 * again for a delay drawn around its period. CreateRepeater reads the four times from XML, and the
 * timer is the only state saved and restored.
 */
#include "rooms/repeater.h"

#include <cstdlib>

#include "app/data_bounds.h"
#include "app/log.h"
#include "app/xml_reader.h"
#include "rooms/effector.h"
#include "rooms/room_bounds.h"

// Maps rand() onto the range from low toward high, with r running from 0 to just below 1. Reversed
// bounds work too: DrawUniform(2, 1) returns values from 2 down toward 1.
float DrawUniform(float low, float high) {
    const float r = static_cast<float>(std::rand() % 32767) / 32767.0f;
    return low + r * (high - low);
}

TVariousTimeRepeater::TVariousTimeRepeater(TEffector* effector, float time, float offset, float startTime,
                                           float startOffset)
    : mEffector(effector), mTime(time), mOffset(offset), mStartTime(startTime), mStartOffset(startOffset) {
    Wait(DrawUniform(startTime - startOffset, startTime + startOffset));
}

// A wait of zero or less runs no timer: the effector is then started again at its next update.
void TVariousTimeRepeater::Wait(float seconds) {
    if (seconds > 0) {
        mTimer.Start(seconds);
    }
}

// A timer still running that has not expired leaves the effector alone. With no timer running,
// after a wait of zero or less, the effector is started on every update.
void TVariousTimeRepeater::Update(float seconds) {
    if (mTimer.IsRunning() && !mTimer.Update(seconds)) {
        return;
    }
    mEffector->Start();
    Wait(DrawUniform(mTime - mOffset, mTime + mOffset));
}

// Only the timer is saved; the four times come from the XML again.
void TVariousTimeRepeater::WriteState(TBaseBuffer& buffer) const {
    mTimer.Write(buffer);
}

void TVariousTimeRepeater::ReadState(TBaseBuffer& buffer) {
    mTimer.Read(buffer);
}

// The clone draws a fresh first wait from the start times rather than taking over this timer's
// remaining time.
std::unique_ptr<TRepeater> TVariousTimeRepeater::CloneFor(TEffector* effector) const {
    return std::make_unique<TVariousTimeRepeater>(effector, mTime, mOffset, mStartTime, mStartOffset);
}

// Only the vartime type is known. Any other type, an empty one included, makes no repeater and
// returns null after a warning; times not given read as 0.
std::unique_ptr<TRepeater> CreateRepeater(const TiXmlElement* element, TEffector* effector) {
    const std::string type = ReadXmlString(element, "type", "");
    if (type != "vartime") {
        TLogFile::Get()->Printf("warning: effector %s: repeater type %s unknown, none made", effector->mName.c_str(),
                                type.c_str());
        return nullptr;
    }
    const std::string owner = "effector " + effector->mName + " repeater";
    const auto seconds = [&](const char* name) {
        return ReadXmlFloatWithin(element, name, 0, -kLongestSeconds, kLongestSeconds, owner);
    };
    const float time = seconds("time");
    const float offset = seconds("offset");
    const float startTime = seconds("stime");
    return std::make_unique<TVariousTimeRepeater>(effector, time, offset, startTime, seconds("soffset"));
}
