#include "media/sound_info.h"

#include "app/data_bounds.h"
#include "app/log.h"
#include "app/xml_reader.h"
#include "media/openal_system.h"

namespace {

// A base volume far above full: OpenAL refuses a gain below 0 or not finite and plays such a sound at
// full volume instead.
constexpr float kLoudestVolume = 16.0f;
// Eleven days before a requested play starts.
constexpr float kLongestDelaySeconds = 1e6f;

} // namespace

TSoundInfoPtr TAlSoundInfo::Create(const TiXmlElement* element, bool loadNow) {
    TSoundInfoPtr entry(new TAlSoundInfo());
    entry->LoadFromXml(element, loadNow);
    return entry;
}

TAlSoundInfo::TAlSoundInfo() {
    mTimer.SetListener(this);
}

TAlSoundInfo::~TAlSoundInfo() {
    Close();
}

void TAlSoundInfo::LoadFromXml(const TiXmlElement* element, bool loadNow) {
    mId = ReadXmlString(element, "id", "");
    mLoop = ReadXmlInt(element, "loop", 1);
    mRepeatsLeft = mLoop;
    const std::string owner = "sound " + mId;
    mBaseVolume = ReadXmlFloatWithin(element, "volume", 1.0f, 0.0f, kLoudestVolume, owner);
    mDelay = ReadXmlFloatWithin(element, "delay", 0.0f, -kLongestDelaySeconds, kLongestDelaySeconds, owner);
    mStreamed = ReadXmlBool(element, "streamed", true);
    mPath = "assets/" + ReadXmlString(element, "name", "") + ".ogg";
    if (loadNow) {
        Open();
    }
}

void TAlSoundInfo::Open() {
    if (mHandle == 0) {
        mHandle = TOpenAlSystem::GetInstance()->OpenStream(mPath);
    }
}

void TAlSoundInfo::Close() {
    if (mHandle != 0) {
        TOpenAlSystem::GetInstance()->CloseStream(mHandle);
    }
    mHandle = 0;
    mPlayId = 0;
    // A closed entry has no request left to start.
    mTimer.Stop();
}

uint32_t TAlSoundInfo::GetPlayId() const {
    // The audio thread frees the source of a finished play, and the next play of another sound
    // may get the same name; only the source our stream still holds is ours.
    if (mPlayId == 0 || TOpenAlSystem::GetInstance()->GetSource(mHandle) != mPlayId) {
        return 0;
    }
    return mPlayId;
}

void TAlSoundInfo::Play() {
    if (mHandle == 0) {
        LogDebug("Cannot play sound %s", mId.c_str());
        return;
    }
    mRepeatsLeft = mLoop;
    if (mDelay > 0.0f) {
        mTimer.Start(mDelay);
        return;
    }
    PlayNow();
}

void TAlSoundInfo::PlayNow() {
    mPlayId = TOpenAlSystem::GetInstance()->Play(mHandle, mLoop == -1, mGain);
    if (mRepeatsLeft > 0) {
        --mRepeatsLeft;
    }
}

void TAlSoundInfo::Stop() {
    TOpenAlSystem::GetInstance()->Stop(GetPlayId());
    mPlayId = 0;
    // A stopped request must not start later when its delay runs out.
    mTimer.Stop();
}

void TAlSoundInfo::Pause(bool pause) {
    TOpenAlSystem::GetInstance()->Pause(GetPlayId(), pause);
}

void TAlSoundInfo::SetVolume(float v) {
    if (v < 0.0f || v > 1.0f) {
        LogDebug("Wrong volume value(%f) on sound %s", static_cast<double>(v), mId.c_str());
        v = v < 0.0f ? 0.0f : 1.0f;
    }
    mGain = mBaseVolume * v;
    if (IsPlaying()) {
        TOpenAlSystem::GetInstance()->SetGain(GetPlayId(), mGain);
    }
}

void TAlSoundInfo::Update(float dt) {
    if (mPlayId != 0 && !IsPlaying() && !IsPaused()) {
        if (mRepeatsLeft != 0) {
            PlayNow();
        } else {
            mPlayId = 0;
            if (mListener != nullptr) {
                mListener->OnSoundFinished();
            }
        }
    }
    mTimer.Update(dt);
}

bool TAlSoundInfo::IsPlaying() const {
    return TOpenAlSystem::GetInstance()->IsPlaying(GetPlayId());
}

bool TAlSoundInfo::IsPaused() const {
    return TOpenAlSystem::GetInstance()->IsPaused(GetPlayId());
}
