/*
 * Runs four small scene objects: a timer, an activation counter, a sound tied to its space, and a
 * sound played after a list of delays. The timer starts waiting on activation, within a start
 * limit. Update counts the seconds and, once the wait is reached, runs the common click, gives
 * tools and stops. The counter fires its after event and tools when its count reaches zero. The
 * delay sound's timer calls OnTimerDone, which plays the sound and starts the next delay. After
 * the last delay it either loops or marks itself solved and fires the after event. Each record is
 * the common state followed by the object's own fields.
 */
#include "objects/timer_objects.h"

#include <climits>
#include <cstdlib>

#include "app/buffer.h"
#include "app/data_bounds.h"
#include "app/log.h"
#include "app/xml_reader.h"
#include "graphics/saved_flags.h"
#include "media/sound_manager.h"
#include "windows/mouse_event.h"

// ---- timer ----

void TTimerObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    const std::string owner = LogOwner("timer");
    // With a wait of 0, the first Update after a start already fires.
    mWait = ReadXmlSeconds(element, "time", 0, owner);
    // The starts are counted up to one past the maximum.
    mMaxActivations = ReadXmlIntWithin(element, "maxactive", 1, -kMostCounts, kMostCounts, owner);
}

void TTimerObject::Activate(int index, int x, int y) {
    // Read before the common activation runs. An activation while the timer is already waiting
    // leaves that wait and its start count unchanged.
    const bool wasWaiting = mActive;
    TObject::Activate(index, x, y);
    if (wasWaiting) {
        return;
    }
    // "maxactive" + 1 starts. A refused start must not leave the timer waiting: it would fire again
    // and "maxactive" would limit nothing.
    if (mActivations > mMaxActivations) {
        mActive = false;
        return;
    }
    // With maxactive 1, starts that see counts 0 and 1 pass. The third start sees 2 and is
    // refused.
    mActive = true;
    mElapsed = 0;
    ++mActivations;
    LogDebug("activate timerobject %s", mName.c_str());
}

bool TTimerObject::Update(float seconds) {
    TObject::Update(seconds);
    if (!mActive) {
        return false;
    }
    mElapsed += seconds;
    // Besides the wait, the click counter must be below mMaxClicks - 1. Until both hold, the timer
    // keeps counting while active.
    if (mElapsed >= mWait && mClickCounter < mMaxClicks - 1) {
        ++mClickCounter;
        mElapsed = 0;
        // Cleared so it fires once per start and waits for the next activation.
        mActive = false;
        // A default-made event is passed to the common click handling.
        TMouseEvent click;
        TObject::OnClick(&click);
        GiveTool(0, mGivenTools);
        LogDebug("timerobject ready %s", mName.c_str());
    }
    return false;
}

void TTimerObject::ResetState() {
    // Returns the fields to the defaults LoadFromXml uses for missing attributes. The click
    // counter is left unchanged.
    mActive = false;
    mWait = 0;
    mElapsed = 0;
    mActivations = 0;
    mMaxActivations = 1;
}

void TTimerObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    WriteFlag(writer, mActive);
    WriteFixed1000(writer, mElapsed);
    writer.WriteInt32(mActivations);
}

void TTimerObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    mActive = ReadFlag(reader);
    // Elapsed seconds go through WriteFixed1000 and come back clamped to 0..kLongestSeconds.
    mElapsed = ReadFixed1000Within(reader, 0, kLongestSeconds, LogOwner("timer"), "saved elapsed");
    // Starts are counted up to one past the largest maximum.
    mActivations = HoldInt(reader.ReadInt32(), -kMostCounts, kMostCounts + 1, LogOwner("timer"), "saved activations");
}

// ---- counter ----

void TActivateCounter::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mCount = ReadXmlIntWithin(element, "count", 1, -kMostCounts, kMostCounts, LogOwner("counter"));
}

void TActivateCounter::Activate(int index, int x, int y) {
    // Each activation counts down, also below 0, where the count never fires again; it stops at int's end.
    if (mCount > INT_MIN) {
        --mCount;
    }
    // For example, count 3: the first two activations leave 2 and 1, and the third reaches 0 and
    // fires. A count of 0 at load goes straight to -1 and never fires.
    if (mCount == 0) {
        ApplyAfterEvent(0);
        GiveTool(0, mGivenTools);
    }
}

void TActivateCounter::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    writer.WriteInt32(mCount);
}

void TActivateCounter::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    mCount = HoldInt(reader.ReadInt32(), -kMostCounts, kMostCounts, LogOwner("counter"), "saved count");
}

// ---- sound object ----

void TSoundObject::OnSpaceShow() {
    TObject::OnSpaceShow();
    // A locked sound stays silent when its space is shown; Unlock starts it.
    if (!mLocked) {
        TSoundManager::GetInstance()->PlaySound(mName);
    }
}

void TSoundObject::OnSpaceHide() {
    TObject::OnSpaceHide();
    // The sound is named by the object's own name and is stopped on every hide, locked or not.
    TSoundManager::GetInstance()->StopSound(mName);
}

void TSoundObject::Lock() {
    TObject::Lock();
    TSoundManager::GetInstance()->StopSound(mName);
}

void TSoundObject::Unlock() {
    TObject::Unlock();
    TSoundManager::GetInstance()->PlaySound(mName);
}

// ---- delayed-loop sound ----

TDelayLoopsSoundObject::TDelayLoopsSoundObject() {
    // The timer reports each finished delay to OnTimerDone.
    mTimer.SetListener(this);
}

void TDelayLoopsSoundObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    // The solved flag of the record reads "no loops under way": set until an activation starts them.
    mSolved = true;
    // -1 repeats the delay list for ever. Any other value ends after one pass.
    mLoop = ReadXmlInt(element, "loop", 1);
    mSoundName = ReadXmlString(element, "sound", "");
    std::vector<std::string> delays;
    ReadXmlStringList(element, "delays", ',', delays);
    mDelays.clear();
    for (const std::string& delay : delays) {
        // atof turns a non-number into 0, then the value is clamped.
        mDelays.push_back(HoldFloat(std::atof(delay.c_str()), -kLongestSeconds, kLongestSeconds,
                                    LogOwner("delay loops sound"), "delays"));
    }
    if (mDelays.empty()) {
        TLogFile::Get()->Printf("delay loops sound %s: no delays, it stays silent", mName.c_str());
    }
}

void TDelayLoopsSoundObject::Activate(int index, int x, int y) {
    TObject::Activate(index, x, y);
    mSolved = false;
    Restart();
}

void TDelayLoopsSoundObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    // Progress within the list is not saved, so a sequence still under way starts again from the
    // first delay.
    mTimer.Stop();
    if (mActive && !mSolved) {
        Restart();
    }
}

void TDelayLoopsSoundObject::Restart() {
    if (mDelays.empty()) {
        return;
    }
    mNextDelay = 1;
    // A first delay of 0 or less starts no timer, so nothing plays after this restart.
    if (mDelays[0] > 0) {
        mTimer.Start(mDelays[0]);
    }
}

bool TDelayLoopsSoundObject::Update(float seconds) {
    TObject::Update(seconds);
    if (mTimer.IsRunning()) {
        mTimer.Update(seconds);
    }
    return false;
}

void TDelayLoopsSoundObject::OnTimerDone() {
    TSoundManager::GetInstance()->PlaySound(mSoundName);
    // For example, delays "2,3" with loop 1: the sound plays at 2 s, then at 5 s. At that point
    // mNextDelay is 2, so the object is marked solved and the after event fires.
    if (mNextDelay >= mDelays.size()) {
        if (mLoop == -1) {
            Restart();
        } else {
            mSolved = true;
            ApplyAfterEvent(0);
        }
        return;
    }
    const float delay = mDelays[mNextDelay++];
    // A delay of 0 or less starts no timer. The sequence halts there without the after event.
    if (delay > 0) {
        mTimer.Start(delay);
    }
}
