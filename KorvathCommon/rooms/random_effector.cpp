/*
 * Builds random keyframe animations for an effector. Reading the XML fills the track list, a value
 * range per track and the timing, and attaching an owner captures each track's start value and
 * generates every key at once. GenerateKeys puts a key at the start values, then for each change
 * moves over a random duration to a random value and holds it for a pause; the last change holds
 * for the rest pause instead. Start arms a regeneration timer as long as the whole run when
 * regeneration is on. When that timer fires, Update rebuilds the keys from scratch and starts
 * again. The OwnSV variant draws its start values from ranges of its own instead of reading the
 * owner.
 */
#include "rooms/random_effector.h"

#include <algorithm>

#include "app/data_bounds.h"
#include "app/log.h"
#include "app/string_utils.h"
#include "app/xml_reader.h"
#include "rooms/repeater.h"
#include "rooms/room_bounds.h"

void TRandomEffector::LoadFromXml(const TiXmlElement* element) {
    TEffector::LoadFromXml(element);
    ReadRandomAttributes(element);
}

// Track ids that TrackIndex does not know (a negative index) are dropped, so the minmax pairs line
// up with the remaining tracks by position.
void TRandomEffector::ReadRandomAttributes(const TiXmlElement* element) {
    const std::string owner = "effector " + mName;
    std::vector<std::string> ids;
    ReadXmlStringList(element, "tracks", ',', ids);
    mTrackList.clear();
    for (const std::string& id : ids) {
        const int track = TrackIndex(id);
        if (track >= 0) {
            mTrackList.push_back(track);
        }
    }
    // Every listed track gets the keys of every change at once: a list beyond the seven tracks only repeats
    // them, so it is held there.
    mTrackList.resize(
        static_cast<size_t>(HoldInt(static_cast<long long>(mTrackList.size()), 0, kTrackCount, owner, "tracks")));
    // Read after the track list because ReadPairs trims the tracks to the number of pairs, so a
    // track beyond the last pair gets no keys.
    ReadPairs(element, "minmax", mRanges);
    // Every change is generated at once, also for no track: the count bounds the work and the keys.
    mChanges = ReadXmlIntWithin(element, "changes", mChanges, 0, kMostRandomChanges, owner);
    mRegenerate = ReadXmlBool(element, "regen", true);
    mReturnToStart = ReadXmlBool(element, "rts", false);
    mRelative = ReadXmlBool(element, "relative", false);
    mStartAtRest = ReadXmlBool(element, "rst", false);
    // Each time is held within plus or minus kLongestSeconds. The rest pause defaults to the pause
    // and its spread to the pause's spread, so a file giving only tbc uses it for both.
    const auto seconds = [&](const char* name, float def) {
        return ReadXmlFloatWithin(element, name, def, -kLongestSeconds, kLongestSeconds, owner);
    };
    mDuration = seconds("dt", 0);
    mDurationRandom = seconds("dtd", 0);
    mPause = seconds("tbc", 0);
    mPauseRandom = seconds("tbcd", 0);
    mRestPause = seconds("tbr", mPause);
    mRestPauseRandom = seconds("tbrd", mPauseRandom);
}

// Clears and refills pairs, holds each bound, and shrinks mTrackList when there are fewer pairs
// than tracks: with 5 tracks and 3 pairs, 2 tracks are dropped with a warning. Extra pairs beyond
// the tracks are kept.
void TRandomEffector::ReadPairs(const TiXmlElement* element, const char* name,
                                std::vector<std::pair<float, float>>& pairs) {
    pairs.clear();
    ReadXmlFloatPairs(element, name, pairs);
    // The values of the animated properties, as keys give them.
    const std::string owner = "effector " + mName;
    for (auto& [low, high] : pairs) {
        low = HoldFloat(low, -kFarBeyondAnyUseF, kFarBeyondAnyUseF, owner, name);
        high = HoldFloat(high, -kFarBeyondAnyUseF, kFarBeyondAnyUseF, owner, name);
    }
    if (pairs.size() < mTrackList.size()) {
        TLogFile::Get()->Printf("warning: effector %s: %d tracks without a \"%s\" pair dropped", mName.c_str(),
                                static_cast<int>(mTrackList.size() - pairs.size()), name);
        mTrackList.resize(pairs.size());
    }
}

// Start values are captured before the keys are made, because the first key of each track and a
// return to start use them. A playing effector is restarted so it runs the new keys.
void TRandomEffector::SetOwner(DrawObject* owner) {
    mOwner = owner;
    CaptureStartValues();
    GenerateKeys();
    if (mPlaying) {
        Start();
    }
}

void TRandomEffector::CaptureStartValues() {
    if (mOwner == nullptr) {
        return;
    }
    // Starts at the number of values already held, so a later call only adds values for tracks not
    // yet captured and keeps the earlier ones.
    for (size_t i = mStartValues.size(); i < mTrackList.size(); ++i) {
        mStartValues.push_back(ReadProperty(mOwner, mTrackList[i]));
    }
}

void TRandomEffector::GenerateKeys() {
    // The pause and rest pause are drawn once per generation, so every change in one run holds for
    // the same time.
    const float pause = DrawUniform(mPause, mPause + mPauseRandom);
    const float rest = DrawUniform(mRestPause, mRestPause + mRestPauseRandom);
    // The smallest of the three counts bounds every track loop, so a track without a start value
    // or a range gets no keys.
    const size_t count = std::min({mTrackList.size(), mStartValues.size(), mRanges.size()});
    // With rst the first key sits at the rest pause, so the start values hold that long before
    // anything moves.
    float time = mStartAtRest ? rest : 0;
    for (size_t j = 0; j < count; ++j) {
        AddKey(mTrackList[j], time, mStartValues[j]);
    }
    // With dt 1, dtd 0, tbc 0.5 and two changes, keys fall at 0, then 1 and 1.5, then 2.5 and 2.5
    // plus the rest pause, which is also the total time.
    for (int32_t i = 0; i < mChanges; ++i) {
        const bool last = i == mChanges - 1;
        time += DrawUniform(mDuration, mDuration + mDurationRandom);
        const float hold = last ? rest : pause;
        for (size_t j = 0; j < count; ++j) {
            float value;
            if (last && mReturnToStart) {
                value = mStartValues[j];
            } else if (!mRelative) {
                value = DrawUniform(mRanges[j].first, mRanges[j].second);
            } else {
                // A relative value is drawn around the owner's property as it reads now, not
                // around the previous key; without an owner the start value is used.
                const float current = mOwner != nullptr ? ReadProperty(mOwner, mTrackList[j]) : mStartValues[j];
                value = DrawUniform(current + mRanges[j].first, current + mRanges[j].second);
            }
            AddKey(mTrackList[j], time, value);
            AddKey(mTrackList[j], time + hold, value);
        }
        time += hold;
    }
    mTotalTime = time;
}

void TRandomEffector::Start() {
    TEffector::Start();
    // A total time of zero or less, as with no changes and no pauses, arms no timer, so the keys
    // are never regenerated.
    if (mRegenerate && mTotalTime > 0) {
        mRegenTimer.Start(mTotalTime);
    }
}

void TRandomEffector::Update(float seconds) {
    TEffector::Update(seconds);
    if (!mRegenTimer.IsRunning()) {
        return;
    }
    // When the timer runs out, the start values are refreshed first, then the effector stops,
    // loses its keys, gets new ones and starts again, and that start rearms the timer.
    if (mRegenTimer.Update(seconds)) {
        RefreshStartValues();
        Stop();
        ClearKeys();
        GenerateKeys();
        Start();
    }
}

// Copies the start values and the running regeneration timer with the settings, so a clone keeps
// the same timing state.
void TRandomEffector::CopyRandomTo(TRandomEffector& clone) const {
    CopyTo(clone);
    clone.mTrackList = mTrackList;
    clone.mRanges = mRanges;
    clone.mStartValues = mStartValues;
    clone.mChanges = mChanges;
    clone.mRegenerate = mRegenerate;
    clone.mReturnToStart = mReturnToStart;
    clone.mRelative = mRelative;
    clone.mStartAtRest = mStartAtRest;
    clone.mPause = mPause;
    clone.mPauseRandom = mPauseRandom;
    clone.mRestPause = mRestPause;
    clone.mRestPauseRandom = mRestPauseRandom;
    clone.mDuration = mDuration;
    clone.mDurationRandom = mDurationRandom;
    clone.mRegenTimer = mRegenTimer;
    clone.mTotalTime = mTotalTime;
}

std::unique_ptr<TEffector> TRandomEffector::Clone() const {
    auto clone = std::make_unique<TRandomEffector>();
    CopyRandomTo(*clone);
    return clone;
}

// The start ranges also pass through ReadPairs, so they too can drop the tracks beyond their
// count.
void TRandomEffectorOwnSV::LoadFromXml(const TiXmlElement* element) {
    TRandomEffector::LoadFromXml(element);
    ReadPairs(element, "sminmax", mStartRanges);
}

// Replaces every start value with a fresh draw on each call. The base version instead only adds
// values for new tracks and reads them from the owner.
void TRandomEffectorOwnSV::CaptureStartValues() {
    mStartValues.clear();
    for (size_t i = 0; i < mTrackList.size() && i < mStartRanges.size(); ++i) {
        mStartValues.push_back(DrawUniform(mStartRanges[i].first, mStartRanges[i].second));
    }
}

std::unique_ptr<TEffector> TRandomEffectorOwnSV::Clone() const {
    auto clone = std::make_unique<TRandomEffectorOwnSV>();
    CopyRandomTo(*clone);
    clone->mStartRanges = mStartRanges;
    return clone;
}
