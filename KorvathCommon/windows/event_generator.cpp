/*
 * Times events for a listener. Each interval is a tween that ArmInterval starts with a randomised
 * length and start delay. Update advances it and, on completion, counts an event, tells the
 * listener, and then either stops at the count limit or arms the next interval. Start and Stop
 * replace a shared run token, so Update can tell whether the listener restarted, stopped or
 * destroyed the generator during its call.
 */
#include "windows/event_generator.h"

#include <cmath>
#include <string>

#include "app/xml_reader.h"
#include "graphics/data_numbers.h"
#include "graphics/random15.h"

namespace {
// The runtime's rand cut to the 15 bits the interval arithmetic was worked out for.
int (*gDraw)() = Rand15;
} // namespace

void SetEventGeneratorDraws(int (*draw)()) {
    // Null puts the default draw back rather than leaving no source.
    gDraw = draw != nullptr ? draw : Rand15;
}

TEventGenerator::TEventGenerator() {
    mPeriodTween.SetValue(0);
}

void TEventGenerator::LoadFromXml(const TiXmlElement* element) {
    // Each attribute defaults to the current value, so a missing one keeps it.
    mId = ReadXmlInt(element, "id", mId);
    // Seconds, finite and within 2^29, so an interval and its jitter add up to a finite time.
    const std::string owner = "event generator " + std::to_string(mId);
    mPeriod = ReadXmlFinite(element, "time", mPeriod, owner);
    mPeriodJitter = ReadXmlFinite(element, "duration", mPeriodJitter, owner);
    mStartDelay = ReadXmlFinite(element, "delay", mStartDelay, owner);
    mStartDelayJitter = ReadXmlFinite(element, "delayduration", mStartDelayJitter, owner);
    mRunning = ReadXmlBool(element, "play", mRunning);
    mCountLimit = ReadXmlInt(element, "count", mCountLimit);
    if (mRunning) {
        Start();
    }
}

float TEventGenerator::Draw01() {
    // The remainder by 32767 keeps the result below 1 and maps 32767 itself to 0; a draw of 16383
    // gives just under 0.5.
    return static_cast<float>(gDraw() % 32767) / 32767.0f;
}

void TEventGenerator::ArmInterval() {
    const float r1 = Draw01();
    // Uniform in period ± jitter, folded positive by fabs: period 5, jitter 2 and draw 0.25 give 5
    // + 1 - 2 = 4 seconds.
    const float interval = std::fabs(mPeriod + (r1 * 2 * mPeriodJitter - mPeriodJitter));
    mPeriodTween.Start(interval);
    const float r2 = Draw01();
    const float delay = mStartDelay + (r2 * 2 * mStartDelayJitter - mStartDelayJitter);
    // A negative delay is floored at 0.
    mPeriodTween.delay = delay > 0 ? delay : 0;
}

void TEventGenerator::Start() {
    mRunToken = std::make_shared<const bool>(true);
    mRunning = true;
    mEventsFired = 0;
    ArmInterval();
}

void TEventGenerator::Stop() {
    mRunToken = std::make_shared<const bool>(true);
    mRunning = false;
    mEventsFired = 0;
    // The tween is reset so the stopped generator does nothing in Update.
    mPeriodTween.SetValue(0);
}

void TEventGenerator::Update(float dt) {
    if (!mRunning || !mPeriodTween.Update(dt)) {
        return;
    }
    ++mEventsFired;
    if (mListener != nullptr) {
        const std::weak_ptr<const bool> run = mRunToken;
        mListener->OnGeneratorEvent(this);
        // The listener restarted, stopped or deleted this generator: what it did stands.
        if (run.expired()) {
            return;
        }
    }
    if (mCountLimit != kEndless && mEventsFired >= mCountLimit) {
        Stop();
        return;
    }
    // Endless generators reset the count so it never grows.
    if (mCountLimit == kEndless) {
        mEventsFired = 0;
    }
    ArmInterval();
}
