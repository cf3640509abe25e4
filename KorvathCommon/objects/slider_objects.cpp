/*
 * Implements three sliders whose thumb image sits along a track, offset from the object's corner
 * by length times a value in 0..1. SetValue both checks the range and places the thumb, and
 * MoveThumb, the restore and the spring reuse it or mirror its placement. The plain slider flips
 * mDragging on left presses over the thumb, and its moves follow the pointer while that flag is
 * set. The drag slider moves only on drags and hands each release to the plain press handler, and
 * the springed slider then tweens back to its default in Update.
 */
#include "objects/slider_objects.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "app/buffer.h"
#include "app/log.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "media/sound_manager.h"
#include "windows/mouse_event.h"

// ---- slider ----

void TSliderObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mLength = ReadXmlInt(element, "length", 0);
    if (mLength == 0) {
        // A track of no length has no fraction to give; the thumb then stays at the start.
        TLogFile::Get()->Printf("slider %s: length 0, the thumb stays at the start", mName.c_str());
    }
    mSlideSound = ReadXmlString(element, "slide_sound", "");
    mTrack.mImageName = folder + ReadXmlString(element, "slider", "");
    mThumb.mImageName = folder + ReadXmlString(element, "thumb", "");
    // Track and thumb both start at the object's whole-pixel corner; SetValue below then moves the
    // thumb along the track.
    const float x = static_cast<float>(WholePixels(GetX())), y = static_cast<float>(WholePixels(GetY()));
    mTrack.SetPosition(x, y, true);
    mThumb.SetPosition(x, y, true);
    mDefaultValue = ReadXmlFloat(element, "def_val", 0);
    mHorizontal = ReadXmlBool(element, "horiz", true);
    // A reload drops any held thumb before the start value is placed.
    mDragging = false;
    // An out-of-range "val" is ignored by SetValue, leaving the thumb at the corner and mValue
    // unchanged.
    SetValue(ReadXmlFloat(element, "val", 0));
}

void TSliderObject::SetValue(float value) {
    if (!(value >= 0 && value <= 1)) {
        return;
    }
    mValue = value;
    // Example: length 200, value 0.25 gives offset 50, so a horizontal thumb sits 50 pixels right
    // of the object.
    const int offset = WholePixels(static_cast<float>(mLength) * value);
    const int x = WholePixels(GetX()), y = WholePixels(GetY());
    if (mHorizontal) {
        mThumb.SetPosition(static_cast<float>(x + offset), static_cast<float>(y), true);
    } else {
        mThumb.SetPosition(static_cast<float>(x), static_cast<float>(y + offset), true);
    }
}

void TSliderObject::Reset() {
    if (!mDragging) {
        SetValue(mDefaultValue);
    }
}

bool TSliderObject::OnMouseDown(TMouseEvent* event) {
    // The base handler runs for every button and its result is what is returned; only left presses
    // touch the drag state.
    const bool taken = TObject::OnMouseDown(event);
    if (event->buttons != TMouseEvent::kLeft) {
        return taken;
    }
    // A left press picks the thumb up only when it lands on the thumb of an unlocked slider; any
    // other left press, including one while held, puts it down.
    if (!mDragging && !IsLocked() && mThumb.HitTest(event->x, event->y)) {
        mDragging = true;
        // The pointer's distance from the thumb's origin is kept so the thumb does not jump under
        // the pointer; it is computed in 64 bits and clamped into int.
        const int64_t offset = static_cast<int64_t>(mHorizontal ? event->x : event->y) -
                               WholePixels(mHorizontal ? mThumb.mBaseX : mThumb.mBaseY);
        mGrabOffset = static_cast<int>(std::clamp<int64_t>(offset, INT_MIN, INT_MAX));
    } else {
        mDragging = false;
    }
    return taken;
}

bool TSliderObject::OnMouseMove(TMouseEvent* event, bool* firstHover) {
    const bool hit = TObject::OnMouseMove(event, firstHover);
    MoveThumb(event);
    return hit;
}

void TSliderObject::MoveThumb(TMouseEvent* event) {
    if (!mDragging) {
        return;
    }
    // The sound only starts when not already playing, so a long drag does not restart it on each
    // move.
    if (!mSlideSound.empty()) {
        TSoundManager* sound = TSoundManager::GetInstance();
        if (!sound->IsSoundPlaying(mSlideSound)) {
            sound->PlaySound(mSlideSound);
        }
    }
    // In 64 bits: a track as long as int reaches, or a pointer far from the grab, overflows no sum.
    const int64_t p = static_cast<int64_t>(mHorizontal ? event->x : event->y) - mGrabOffset;
    // Example: start 100, length 200, grab offset 10, pointer at 160 gives p 150 and value 0.25; a
    // pointer at 400 gives p 390, past 300, so value 1.
    const int64_t start = WholePixels(mHorizontal ? GetX() : GetY());
    if (p > start + mLength) {
        SetValue(1);
    } else if (p < start || mLength == 0) {
        SetValue(0);
    } else {
        // mValue is set directly rather than through SetValue, so the thumb lands exactly on p;
        // the cross coordinate keeps the thumb's whole-pixel base.
        mValue = static_cast<float>(p - start) / static_cast<float>(mLength);
        if (mHorizontal) {
            mThumb.SetPosition(static_cast<float>(p), static_cast<float>(WholePixels(mThumb.mBaseY)), true);
        } else {
            mThumb.SetPosition(static_cast<float>(WholePixels(mThumb.mBaseX)), static_cast<float>(p), true);
        }
    }
}

bool TSliderObject::HitTest(int x, int y, bool respectLock) {
    if (TObject::HitTest(x, y, respectLock)) {
        return true;
    }
    // The track and thumb keep the object's lock: a locked slider takes no press through them.
    if (respectLock && mLocked) {
        return false;
    }
    return mTrack.HitTest(x, y) || mThumb.HitTest(x, y);
}

void TSliderObject::LoadResources() {
    TObject::LoadResources();
    mTrack.SetImage(mTrack.mImageName);
    mThumb.SetImage(mThumb.mImageName);
}

void TSliderObject::UnloadResources() {
    TObject::UnloadResources();
    mTrack.ReleaseImage();
    mThumb.ReleaseImage();
}

void TSliderObject::DrawAll() {
    TObject::Draw(1.0f);
    if (mVisible) {
        mTrack.Draw(1.0f);
        mThumb.Draw(1.0f);
    }
}

void TSliderObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    // RestoreState reads this value back after the base record, so both must keep this order.
    WriteFixed1000(writer, mValue);
}

void TSliderObject::EndRunForRestore() {
    TObject::EndRunForRestore();
    mDragging = false;
}

void TSliderObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    const float value = ReadFixed1000(reader);
    // After a failed read nothing changes.
    if (reader.IsFailed()) {
        return;
    }
    // A share of the track: beyond it the thumb stays where it is.
    if (!(value >= 0 && value <= 1)) {
        TLogFile::Get()->Printf("slider %s: saved value %g refused", mName.c_str(), static_cast<double>(value));
        return;
    }
    SetValue(value);
}

// ---- drag slider ----

bool TDragSliderObject::OnMouseMove(TMouseEvent* event, bool* firstHover) {
    // Calling TObject directly skips the plain slider's override, so moves never reach MoveThumb.
    return TObject::OnMouseMove(event, firstHover);
}

bool TDragSliderObject::OnMouseDrag(TMouseEvent* event) {
    // Drags are refused unless a press picked the thumb up.
    if (!mDragging) {
        return false;
    }
    MoveThumb(event);
    return true;
}

bool TDragSliderObject::OnMouseUp(TMouseEvent* event) {
    if (!mDragging) {
        return false;
    }
    // With mDragging set, the plain press handler's else branch clears it for a left button; the
    // base press handler also sees this release.
    return TSliderObject::OnMouseDown(event);
}

// ---- springed slider ----

void TSpringedObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TDragSliderObject::LoadFromXml(element, folder);
    mSpringTime = ReadXmlSeconds(element, "time", 0.1f, LogOwner("slider"));
}

bool TSpringedObject::OnMouseUp(TMouseEvent* event) {
    const bool released = TDragSliderObject::OnMouseUp(event);
    // Runs after every release, from the current value to the default; fabs turns a negative time
    // into a positive duration.
    mSpring.Set(mValue, mDefaultValue, std::fabs(mSpringTime), true);
    return released;
}

bool TSpringedObject::Update(float seconds) {
    TObject::Update(seconds);
    if (!mSpring.finished) {
        mSpring.Update(seconds);
        // Each spring value goes through SetValue, so a value outside 0..1 would leave the thumb
        // in place.
        SetValue(mSpring.current);
    }
    return false;
}

void TSpringedObject::SaveState(TBaseBuffer& writer) {
    TDragSliderObject::SaveState(writer);
    // The spring follows the slider record, and RestoreState reads it in the same order.
    mSpring.Write(writer);
}

void TSpringedObject::RestoreState(TBaseBuffer& reader) {
    TDragSliderObject::RestoreState(reader);
    mSpring.Read(reader);
}
