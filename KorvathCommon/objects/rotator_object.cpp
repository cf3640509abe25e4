/*
 * Keeps a list of small effects that update each frame and are dropped once done, and uses one
 * named effect to turn the rotator's own image. An activation starts that effect unless it already
 * runs. Each update advances the effects, and the finished effect calls OnRotationDone, which
 * reports after-event 0. A save records only whether a turn runs or its report is owed. A restore
 * turns that flag into a report the next update makes, and EndRunForRestore drops any running
 * effect and puts the image back at its loaded angle.
 */
#include "objects/rotator_object.h"

#include <cmath>

#include "app/buffer.h"
#include "app/data_bounds.h"
#include "app/xml_reader.h"
#include "graphics/saved_flags.h"
#include "windows/messages.h"

namespace {

constexpr const char* kRotatorEffect = "rotator";

} // namespace

// Linear search: the first effect with that name wins, and nullptr comes back when none has it.
TSimpleObject* TSimpleObjectList::Find(const std::string& name) const {
    for (const auto& object : mObjects) {
        if (object->mName == name) {
            return object.get();
        }
    }
    return nullptr;
}

void TSimpleObjectList::Update(float seconds) {
    // An effect may add effects while it updates; only those present before the pass are updated.
    std::vector<TSimpleObject*> pass;
    // The loop runs over raw pointers, so an Add during an effect's update, which may reallocate
    // the vector, cannot disturb it; the unique_ptrs still own the objects.
    for (const auto& object : mObjects) {
        pass.push_back(object.get());
    }
    for (TSimpleObject* object : pass) {
        object->Update(seconds);
    }
    // Done effects are erased only here, after the whole pass, so an effect is never freed while
    // its own Update or its listener runs.
    std::erase_if(mObjects, [](const std::unique_ptr<TSimpleObject>& object) { return object->mDone; });
}

TRotationEffect::TRotationEffect(const std::string& name, StaticImage* image, float target, float seconds,
                                 TRotationEffectListener* listener)
    : mImage(image), mListener(listener) {
    mName = name;
    mTween.finishAtOnce = true;
    // A negative time, such as the loaded default -1, runs as its magnitude (1 second); with no
    // image the tween starts from angle 0.
    mTween.Set(image != nullptr ? image->mAngle : 0.0f, target, std::fabs(seconds), true);
}

void TRotationEffect::Update(float seconds) {
    mTween.Update(seconds);
    if (mImage != nullptr) {
        mImage->mAngle = mTween.current;
        mImage->UpdateTransform();
    }
    if (!mTween.finished) {
        return;
    }
    // The message is posted before the listener hears, and mDone lets the list erase this effect
    // after the current pass.
    mDone = true;
    if (!mMessageName.empty()) {
        TMyMessageManager::Get()->Post(mMessageName, 0);
    }
    if (mListener != nullptr) {
        mListener->OnRotationDone(mName);
    }
}

// ---- rotator ----

void TRotatorObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    const std::string owner = LogOwner("rotator");
    mTurns = ReadXmlFloatWithin(element, "turns", 0, -kLargestFactor, kLargestFactor, owner);
    mTime = ReadXmlSeconds(element, "time", -1, owner);
    const TiXmlElement* image = element != nullptr ? element->FirstChildElement("img") : nullptr;
    if (image != nullptr) {
        LoadStaticImageFromXml(mRotImage, image, folder);
    }
    // Read after the img element so it holds that image's loaded angle, or the image's default
    // when there is no img.
    mLoadedAngle = mRotImage.mAngle;
}

void TRotatorObject::LoadResources() {
    TObject::LoadResources();
    if (!mRotImage.mImageName.empty()) {
        mRotImage.SetImage(mRotImage.mImageName);
    }
}

void TRotatorObject::UnloadResources() {
    TObject::UnloadResources();
    mRotImage.ReleaseImage();
}

void TRotatorObject::Activate(int index, int x, int y) {
    TObject::Activate(index, x, y);
    // One turn at a time: an activation during a turn is dropped, not queued.
    if (mEffects.Find(kRotatorEffect) != nullptr) {
        return;
    }
    // The target adds whole turns to the current angle: at 0.5 rad with 2 turns it is 0.5 + 2 ×
    // 6.2831855 ≈ 13.07 rad.
    mEffects.Add(
        std::make_unique<TRotationEffect>(kRotatorEffect, &mRotImage, mRotImage.mAngle + mTurns * kTurn, mTime, this));
}

void TRotatorObject::OnRotationDone(const std::string& name) {
    // Reached from inside mEffects.Update, during this rotator's own Update.
    ApplyAfterEvent(0);
}

bool TRotatorObject::Update(float seconds) {
    TObject::Update(seconds);
    mEffects.Update(seconds);
    // Set only by RestoreState, so the owed report is made once, at the first update after a
    // restore.
    if (mDonePending) {
        mDonePending = false;
        ApplyAfterEvent(0);
    }
    return false;
}

void TRotatorObject::DrawAll() {
    TObject::Draw(1.0f);
    if (mVisible) {
        mRotImage.Draw(1.0f);
    }
}

void TRotatorObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    // A turn read back and not yet reported by an update is still owed, so a restored rotator saved again
    // keeps the report.
    WriteFlag(writer, mEffects.Find(kRotatorEffect) != nullptr || mDonePending);
}

void TRotatorObject::EndRunForRestore() {
    mEffects.Clear();
    mDonePending = false;
    // As in a freshly loaded rotator: the turns after it come from the angle the record's room started at.
    mRotImage.mAngle = mLoadedAngle;
}

void TRotatorObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    mDonePending = ReadFlag(reader);
}
