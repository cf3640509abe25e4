/*
 * Drives a drawing object's properties from keyed tracks. Each key read from XML goes to the track
 * named by its id. Start primes every keyed track, and Update advances the running tracks and
 * writes their values into the owner. A track's end is reported to the owner object and to the
 * listener, and an optional repeater is updated after the tracks. The play flag, the tracks and
 * the repeater are saved and read back in one fixed order. Subclasses lay a frame strip onto the
 * owner or report track ends to the owner's parent, and a factory makes the kind a type string
 * names.
 */
#include "rooms/effector.h"
#include "rooms/show_pocket_effector.h"

#include <algorithm>

#include "app/buffer.h"
#include "app/data_bounds.h"
#include "app/log.h"
#include "app/xml_reader.h"
#include "graphics/cadr_image.h"
#include "graphics/saved_flags.h"
#include "objects/cadr_object.h"
#include "objects/object.h"
#include "rooms/random_effector.h"
#include "rooms/repeater.h"
#include "rooms/room_bounds.h"
#include "rooms/trajectory_effector.h"

namespace {

constexpr const char* kTrackIds[TEffector::kTrackCount] = {"x", "y", "a", "o", "s", "sx", "sy"};

// Made by the first Create or CreateInstance and freed by DestroyInstance.
std::unique_ptr<TBaseEffectorsFactory> gEffectorsFactory;

} // namespace

TEffector::TEffector() = default;
TEffector::~TEffector() = default;

// The position in kTrackIds is the track number used by AddKey, ReadProperty and WriteProperty; an
// unknown id gives -1.
int TEffector::TrackIndex(const std::string& id) {
    for (int i = 0; i < kTrackCount; ++i) {
        if (id == kTrackIds[i]) {
            return i;
        }
    }
    return -1;
}

// Scene objects keep a logical position apart from where they are drawn: tracks read and write the
// logical one, so one axis's track never drags the other by the draw anchor.
float TEffector::ReadProperty(DrawObject* owner, int track) {
    // Owners that are not scene objects fall back to their drawn position.
    auto* object = dynamic_cast<TObject*>(owner);
    switch (track) {
    case kX:
        return object != nullptr ? object->mX : owner->GetX();
    case kY:
        return object != nullptr ? object->mY : owner->GetY();
    case kAngle:
        return owner->mAngle;
    case kAlpha:
        return owner->mAlpha;
    case kScale:
    case kScaleX:
        // A uniform scale is read from the x scale.
        return owner->GetScaleX();
    case kScaleY:
        return owner->GetScaleY();
    default:
        return 0;
    }
}

void TEffector::WriteProperty(DrawObject* owner, int track, float value) {
    switch (track) {
    case kX:
        // Moving one axis rewrites the position using the other axis's logical value, so that axis
        // stays where it was.
        owner->SetPosition(value, ReadProperty(owner, kY), true);
        break;
    case kY:
        owner->SetPosition(ReadProperty(owner, kX), value, true);
        break;
    case kAngle:
        owner->mAngle = value;
        break;
    case kAlpha:
        owner->mAlpha = value;
        break;
    case kScale:
        owner->SetScale(value);
        break;
    case kScaleX:
        owner->SetScaleXY(value, owner->GetScaleY());
        break;
    case kScaleY:
        owner->SetScaleXY(owner->GetScaleX(), value);
        break;
    default:
        break;
    }
}

void TEffector::AddKey(int track, float time, float value) {
    // Tracks out of range, including -1 for an unknown id, drop the key silently. Keys are
    // appended in file order and are not sorted by time.
    if (track < 0 || track >= kTrackCount) {
        return;
    }
    TEffectorTrack& t = mTracks[static_cast<size_t>(track)];
    t.keys.times.push_back(time);
    t.keys.values.push_back(value);
    t.keyed = true;
}

long long TEffector::KeyCount() const {
    long long count = 0;
    for (const TEffectorTrack& track : mTracks) {
        count += static_cast<long long>(track.keys.times.size());
    }
    return count;
}

void TEffector::SetOwner(DrawObject* owner) {
    mOwner = owner;
}

void TEffector::LoadFromXml(const TiXmlElement* element) {
    mName = ReadXmlString(element, "name", "");
    // The current values are the defaults, so an attribute the file leaves out keeps what the
    // effector already had.
    mPlaying = ReadXmlBool(element, "play", mPlaying);
    mLoop = ReadXmlInt(element, "loop", mLoop);
    const std::string owner = "effector " + mName;
    int keys = 0;
    for (const TiXmlElement* key = element->FirstChildElement("key"); key != nullptr;
         key = key->NextSiblingElement("key")) {
        // The count is checked before a key is read, so at most kMostEffectorKeys keys are kept.
        if (++keys > kMostEffectorKeys) {
            TLogFile::Get()->Printf("%s: keys beyond %d refused", owner.c_str(), kMostEffectorKeys);
            break;
        }
        AddKey(TrackIndex(ReadXmlString(key, "id", "")),
               ReadXmlFloatWithin(key, "time", 0, -kLongestSeconds, kLongestSeconds, owner),
               ReadXmlFloatWithin(key, "value", 0, -kFarBeyondAnyUseF, kFarBeyondAnyUseF, owner));
    }
    ReadRepeater(element->FirstChildElement("repeater"));
    // With a repeater present, loading does not start playback.
    if (mPlaying && !mRepeater) {
        Start();
    }
}

void TEffector::ReadRepeater(const TiXmlElement* element) {
    if (element != nullptr) {
        mRepeater = CreateRepeater(element, this);
    }
}

void TEffector::Start() {
    for (TEffectorTrack& track : mTracks) {
        if (!track.keyed) {
            continue;
        }
        TKeyTrack& keys = track.keys;
        // Each start resets the repeats, the segment and the end flag, so a restart plays from the
        // first key.
        keys.repeats = mLoop;
        keys.segment = 0;
        keys.finished = false;
        if (keys.values.size() >= 2 && keys.times.size() >= 2) {
            keys.StartSegment(0);
        } else if (!keys.values.empty()) {
            // A lone key is a value to set once, not a segment.
            keys.tween.SetValue(keys.values[0]);
        }
        // A keyed track is marked running whatever its key count.
        track.running = true;
    }
    mPlaying = true;
    if (mListener != nullptr) {
        mListener->OnStarted(this);
    }
}

void TEffector::Stop() {
    for (TEffectorTrack& track : mTracks) {
        // Each tween is frozen at its current value, so the owner keeps the last value written.
        track.keys.tween.SetValue(track.keys.tween.current);
        track.keys.finished = true;
        track.running = false;
    }
    mPlaying = false;
    if (mListener != nullptr) {
        mListener->OnStopped(this);
    }
}

void TEffector::Update(float seconds) {
    // With no owner, nothing advances, not even the repeater.
    if (!mPlaying || mOwner == nullptr) {
        return;
    }
    for (int i = 0; i < kTrackCount; ++i) {
        TEffectorTrack& track = mTracks[static_cast<size_t>(i)];
        if (!track.running) {
            continue;
        }
        const bool ended = track.keys.Update(seconds);
        if (ended) {
            track.running = false;
        }
        // The value is written even on the step that ends the track, so the owner lands on the
        // last key's value.
        WriteProperty(mOwner, i, track.keys.tween.current);
        if (ended) {
            OnTrackFinished(i);
            // What heard the end may have taken the effector off its object: the other tracks write nothing.
            if (mOwner == nullptr) {
                return;
            }
        }
    }
    // The repeater is skipped on a step where a track end removed the owner.
    if (mRepeater) {
        mRepeater->Update(seconds);
    }
}

void TEffector::OnTrackFinished(int track) {
    if (auto* object = dynamic_cast<TObject*>(mOwner)) {
        object->OnEffectorTrackFinished(track);
    }
    if (mListener != nullptr) {
        mListener->OnTrackFinished(this, track);
    }
}

void TEffector::ClearKeys() {
    for (TEffectorTrack& track : mTracks) {
        track.keys.values.clear();
        track.keys.times.clear();
        // Tweens keep their current value, and mPlaying is left unchanged.
        track.keys.tween.SetValue(track.keys.tween.current);
        track.running = false;
        track.keyed = false;
    }
}

void TEffector::CopyTo(TEffector& clone) const {
    clone.mName = mName;
    clone.mListener = mListener;
    clone.mOwner = mOwner;
    clone.mLoop = mLoop;
    clone.mPlaying = mPlaying;
    // The tracks are copied by value, and the clone gets the same owner and listener; the repeater
    // is cloned for the new effector.
    clone.mTracks = mTracks;
    if (mRepeater) {
        clone.mRepeater = mRepeater->CloneFor(&clone);
    }
}

std::unique_ptr<TEffector> TEffector::Clone() const {
    auto clone = std::make_unique<TEffector>();
    CopyTo(*clone);
    return clone;
}

void TEffector::WriteState(TBaseBuffer& buffer) const {
    // This order must match ReadState: the play flag, then for each track its running flag, keyed
    // flag and keys, then the repeater.
    WriteFlag(buffer, mPlaying);
    for (const TEffectorTrack& track : mTracks) {
        WriteFlag(buffer, track.running);
        WriteFlag(buffer, track.keyed);
        track.keys.Write(buffer);
    }
    if (mRepeater) {
        mRepeater->WriteState(buffer);
    }
}

void TEffector::ReadState(TBaseBuffer& buffer) {
    mPlaying = ReadFlag(buffer);
    for (TEffectorTrack& track : mTracks) {
        track.running = ReadFlag(buffer);
        track.keyed = ReadFlag(buffer);
        track.keys.Read(buffer);
        // The key track holds a saved segment far past its keys itself.
        if (buffer.IsFailed()) {
            return;
        }
    }
    if (mRepeater) {
        mRepeater->ReadState(buffer);
    }
}

// ---- frame strips and parent signals ----

void TCadrEffector::LoadFromXml(const TiXmlElement* element) {
    TEffector::LoadFromXml(element);
    // Sizes within 2^29, so the strip's own divisions and products of them stay inside int.
    const std::string owner = "effector " + mName;
    mFrameWidth = ReadXmlIntWithin(element, "cadr_width", -1, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
    mFrameHeight = ReadXmlIntWithin(element, "cadr_height", -1, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
    mFrames = ReadXmlIntWithin(element, "frames", -1, -1, kMostStripFrames, owner);
    mSpeed = ReadXmlFloatWithin(element, "speed", 0, -kLongestSeconds, kLongestSeconds, owner);
    mTextureWidth = ReadXmlIntWithin(element, "tw", 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
    mTextureHeight = ReadXmlIntWithin(element, "th", 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
}

void TCadrEffector::SetOwner(DrawObject* owner) {
    mOwner = owner;
    auto* cadr = dynamic_cast<TCadrObject*>(owner);
    if (cadr == nullptr) {
        return;
    }
    TCadrImage* image = cadr->mAnimation.Get();
    image->mTextureWidth = mTextureWidth;
    image->mTextureHeight = mTextureHeight;
    // Without a count (-1) the strip starts with none and the object counts them over its texture.
    image->SetFrames(mSpeed, std::max(mFrames, 0), mFrameWidth, mFrameHeight);
    image->SetScale(owner->GetScaleX());
    // The object lays its frames out again once its texture is loaded, counting them over the texture when
    // it was given no count: this strip's count is ours now.
    cadr->mDescribedFrames = mFrames;
}

std::unique_ptr<TEffector> TCadrEffector::Clone() const {
    auto clone = std::make_unique<TCadrEffector>();
    CopyTo(*clone);
    // CopyTo copies only the base fields, so the strip's fields are copied here.
    clone->mFrameWidth = mFrameWidth;
    clone->mFrameHeight = mFrameHeight;
    clone->mFrames = mFrames;
    clone->mSpeed = mSpeed;
    clone->mTextureWidth = mTextureWidth;
    clone->mTextureHeight = mTextureHeight;
    return clone;
}

void TParentSignalEffector::OnTrackFinished(int track) {
    auto* object = dynamic_cast<TObject*>(mOwner);
    // The end goes to the owner's parent instead of the owner; an owner without a parent reports
    // only to the listener.
    if (object != nullptr && object->GetParent() != nullptr) {
        object->GetParent()->OnEffectorTrackFinished(track);
    }
    if (mListener != nullptr) {
        mListener->OnTrackFinished(this, track);
    }
}

std::unique_ptr<TEffector> TParentSignalEffector::Clone() const {
    auto clone = std::make_unique<TParentSignalEffector>();
    CopyTo(*clone);
    return clone;
}

// ---- making them ----

std::unique_ptr<TEffector> CreateEffector(const std::string& type) {
    // An empty type gives the plain effector, and an unknown type gives null, which the caller
    // must handle.
    if (type.empty()) {
        return std::make_unique<TEffector>();
    }
    if (type == "cadr") {
        return std::make_unique<TCadrEffector>();
    }
    if (type == "parent_signal") {
        return std::make_unique<TParentSignalEffector>();
    }
    if (type == "random") {
        return std::make_unique<TRandomEffector>();
    }
    if (type == "randomsv") {
        return std::make_unique<TRandomEffectorOwnSV>();
    }
    if (type == "trajectory") {
        return std::make_unique<TTrajectoryEffector>();
    }
    if (type == "showpocket") {
        return std::make_unique<TShowPocketEffector>();
    }
    return nullptr;
}

TBaseEffectorsFactory* TEffectorsFactory::GetInstance() {
    return gEffectorsFactory.get();
}

void TEffectorsFactory::CreateInstance() {
    // Made only once; later calls keep the existing factory.
    if (!gEffectorsFactory) {
        gEffectorsFactory = std::make_unique<TEffectorsFactory>();
    }
}

void TEffectorsFactory::DestroyInstance() {
    gEffectorsFactory.reset();
}

std::unique_ptr<TEffector> TEffectorsFactory::Create(const std::string& type) {
    // Create makes the factory if needed, though the effector itself comes from CreateEffector
    // either way.
    CreateInstance();
    return CreateEffector(type);
}
