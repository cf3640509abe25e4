#include "objects/flexible_objects.h"

#include <cmath>

#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "graphics/saved_flags.h"
#include "objects/scene_values.h"

void TFlexibleObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mTime = ReadSceneValue(element, "time", 0.1f, "flexible " + mName);
}

void TFlexibleObject::OnSpaceShow() {
    TObject::OnSpaceShow();
    // The logical position, not the drawn one: an owner offset or centring would otherwise be added again
    // at every stretch. Whole pixels within reach of int, so a broken file cannot overflow the bottom edge.
    mBaseRect = {WholePixels(mX), WholePixels(mY), WholePixels(GetImageWidth()), WholePixels(GetImageHeight())};
    mCurrentRect = mBaseRect;
    mFactor = 1.0f;
}

void TFlexibleObject::SetScaleXY(float target, float seconds) {
    const float duration = seconds < 0 ? mTime : seconds;
    mStretch.Set(mFactor, target, std::fabs(duration), true);
}

bool TFlexibleObject::Update(float seconds) {
    if (mStretch.running) {
        mStretch.Update(seconds);
        ApplyStretch(mStretch.current);
    }
    return false;
}

void TUDFlexibleObject::ApplyStretch(float factor) {
    if (GetImage() == nullptr) {
        return;
    }
    mFactor = factor;
    const int height = StretchedSize();
    // Only the picture is stretched: the object's own scale stays as loaded.
    GetImage()->SetScaleXY(1.0f, factor);
    const int x = mBaseRect.x, y = mBaseRect.y + mBaseRect.h - height;
    SetPosition(static_cast<float>(x), static_cast<float>(y), true);
    mCurrentRect = {x, y, WholePixels(GetImageWidth()), height};
}

int TUDFlexibleObject::StretchedSize() {
    return WholePixels(static_cast<float>(mBaseRect.h) * mFactor);
}

float TUDFlexibleObject::FactorForSize(int size) {
    return static_cast<float>(mBaseRect.h) / static_cast<float>(size);
}

// ---- asterisk ----

void TAsterixObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mTurnTime = ReadSceneValue(element, "rot_time", 3.0f, "asterix " + mName);
    mClockwise = ReadXmlBool(element, "clockwise", true);
}

void TAsterixObject::LoadResources() {
    TObject::LoadResources();
    MakeCentred();
}

void TAsterixObject::Activate(int index, int x, int y) {
    TObject::Activate(index, x, y);
    mStarted = true;
    Restart();
}

void TAsterixObject::Restart() {
    mTurn.Set(0.0f, 360.0f, std::fabs(mTurnTime), true);
}

bool TAsterixObject::Update(float seconds) {
    TObject::Update(seconds);
    if (mTurn.running) {
        mTurn.Update(seconds);
        // The picture turns, not the object: the object's own angle stays as loaded.
        const float degrees = mClockwise ? mTurn.current : 360.0f - mTurn.current;
        if (StaticImage* image = GetImage()) {
            image->mAngle = degrees * 0.017453292f;
            image->UpdateTransform();
        }
        if (mTurn.finished) {
            Restart();
        }
    }
    return false;
}

void TAsterixObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    WriteFlag(writer, mStarted);
}

void TAsterixObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    mStarted = ReadFlag(reader);
    if (mStarted) {
        Activate(0, 0, 0);
    }
}
