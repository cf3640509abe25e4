#include "objects/clock_objects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "app/buffer.h"
#include "app/log.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "graphics/angles.h"
#include "media/sound_manager.h"
#include "objects/input_walk.h"
#include "objects/object_listener.h"
#include "objects/object_services.h"
#include "objects/scene_values.h"
#include "windows/game_cursors.h"
#include "windows/mouse_event.h"

namespace {

// Whole degrees 0..360 of any angle in degrees, counting toward zero as turning does.
int WholeDegrees(double degrees) {
    if (!std::isfinite(degrees)) {
        return 0;
    }
    // A thousandth of a degree absorbs the rounding of whole degrees stored in radians, so a hand picked up
    // and put down without turning keeps its angle instead of losing a degree.
    const double whole = std::fmod(std::trunc(std::fabs(degrees) + 0.001), 360.0);
    // Turned back past 0 counts from 360: up to a degree short of 0 reads 360.
    return degrees < 0 ? static_cast<int>(360.0 - whole) : static_cast<int>(whole);
}

// An angle in radians as whole degrees, rounded; one beyond any turn (or not a number) is held, so the
// differences with the bounds stay inside 64 bits.
int64_t RoundedDegrees(float radians) {
    const double degrees = static_cast<double>(radians) * kDegreesPerRadian;
    if (std::isnan(degrees)) {
        return 0;
    }
    return std::llround(std::clamp(degrees, -1e12, 1e12));
}

} // namespace

// ---- clock hand ----

void TClockArrowObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    const std::string owner = "clock hand " + mName;
    // Present counts, even empty: an empty right angle reads as 0.
    if (element != nullptr && element->Attribute("rightangle") != nullptr) {
        mRightAngle = ReadSceneValue(element, "rightangle", 0, owner) * kRadiansPerDegree;
    } else {
        // Aimed from the point the hand turns about: its draw position, which already holds the rotation
        // centre (the loader took the offset out of the logical position). Adding the offset once more would
        // aim the hand off the point, and the clock would be solved by a hand pointing elsewhere.
        const int cx = WholePixels(GetX());
        const int cy = WholePixels(GetY());
        const auto reach = static_cast<float>(kFarBeyondAnyUse);
        const float rx = HoldFloat(ReadXmlFloat(element, "rx", 0), -reach, reach, owner, "rx");
        const float ry = HoldFloat(ReadXmlFloat(element, "ry", 0), -reach, reach, owner, "ry");
        double aimed = std::atan2(ry - static_cast<float>(cy), rx - static_cast<float>(cx)) - std::atan2(0.0, 100.0);
        // Turned hands stand at 0..360 degrees and the snap does not wrap round: a point above the pivot
        // (-180..0 from atan2) is the same direction counted as turning counts it, or no turn could meet it.
        if (aimed < 0) {
            aimed += 2.0 * std::numbers::pi;
        }
        mRightAngle = static_cast<float>(aimed);
    }
    mSlideSound = ReadXmlString(element, "slide_sound", "");
}

void TClockArrowObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    WriteFixed1000(writer, mAngle);
    WriteFixed1000(writer, mRightAngle);
}

void TClockArrowObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    const float angle = ReadFixed1000(reader);
    const float rightAngle = ReadFixed1000(reader);
    if (reader.IsFailed()) {
        return;
    }
    mAngle = angle;
    mRightAngle = rightAngle;
    mDragging = false;
    SyncImage();
}

bool TClockArrowObject::HitTest(int x, int y, bool respectLock) {
    return mDragging || TObject::HitTest(x, y, respectLock);
}

float TClockArrowObject::ComputeDragAngle(int x, int y) {
    const int cx = WholePixels(GetX());
    const int cy = WholePixels(GetY());
    const auto a0 = static_cast<float>(std::atan2(static_cast<double>(mGrabY - cy), static_cast<double>(mGrabX - cx)));
    const auto a1 = static_cast<float>(std::atan2(static_cast<double>(y - cy), static_cast<double>(x - cx)));
    const float degrees = (mGrabAngle - (a0 - a1)) * kDegreesPerRadian;
    return static_cast<float>(WholeDegrees(degrees)) * kRadiansPerDegree;
}

bool TClockArrowObject::IsNearRightAngle() const {
    // Straight apart, not round the circle. A thousandth of a degree absorbs the rounding of whole degrees
    // stored in radians.
    return std::fabs(static_cast<double>(mAngle - mRightAngle) * kDegreesPerRadian) <= kSnapDegrees + 0.001;
}

void TClockArrowObject::StartDrag(int x, int y) {
    mGrabX = x;
    mGrabY = y;
    mGrabAngle = mAngle;
}

void TClockArrowObject::RotateTo(int x, int y) {
    mAngle = ComputeDragAngle(x, y);
    SyncImage();
}

void TClockArrowObject::SetSolved() {
    mAngle = mRightAngle;
    SyncImage();
    mSolved = true;
    ApplyAfterEvent(0);
}

bool TClockArrowObject::OnMouseDown(TMouseEvent* event) {
    mWrongTool = false;
    return mDragging ? PutDown(event) : PickUp(event);
}

bool TClockArrowObject::PickUp(TMouseEvent* event) {
    TTool* tool = event->tool;
    const bool hit = (tool != nullptr && mSolved) || TObject::HitTest(event->x, event->y, false);
    if (!hit || (mClickExecuter != nullptr && !mClickExecuter->OnPress(this, event))) {
        return false;
    }
    if (mClickDelayLeft > 0) {
        return false;
    }
    bool advanced = false;
    if (tool != nullptr) {
        if (!NeedsTool()) {
            return hit;
        }
        if (!AcceptsTool(tool)) {
            mWrongTool = true;
            return hit;
        }
        if (!mPocketTools.empty()) {
            if (mListener != nullptr) {
                mListener->OnObjectClicked(this);
            }
            return true;
        }
        advanced = AdvanceCounter(mToolClickCounter, mMaxToolClicks);
    } else {
        advanced = AdvanceCounter(mClickCounter, mMaxClicks);
    }
    if (advanced && !mDragging && !mSolved) {
        mDragging = true;
        StartDrag(event->x, event->y);
    }
    return hit;
}

bool TClockArrowObject::PutDown(TMouseEvent* event) {
    if (event->tool != nullptr) {
        // A tool the hand does not take leaves it held.
        if (!NeedsTool() || !AcceptsTool(event->tool)) {
            return true;
        }
        mDragging = false;
        if (IsNearRightAngle()) {
            SetSolved();
            ApplyTool(event);
        }
        return true;
    }
    mDragging = false;
    if (IsNearRightAngle()) {
        SetSolved();
        OnClick(event);
    }
    return TObject::HitTest(event->x, event->y, true);
}

void TClockArrowObject::TurnWithPointer(TMouseEvent* event) {
    TSoundManager* sounds = TSoundManager::GetInstance();
    if (sounds != nullptr && !sounds->IsSoundPlaying(mSlideSound)) {
        sounds->PlaySound(mSlideSound);
    }
    RotateTo(event->x, event->y);
}

bool TClockArrowObject::OnMouseMove(TMouseEvent* event, bool* firstHover) {
    if (!mDragging) {
        return TObject::OnMouseMove(event, firstHover);
    }
    TurnWithPointer(event);
    if (firstHover != nullptr) {
        *firstHover = true;
    }
    return true;
}

// ---- limited hand ----

void TLimitedArrowObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TClockArrowObject::LoadFromXml(element, folder);
    // Whole degrees, within the reach of every angle.
    const std::string owner = "clock hand " + mName;
    const int reach = static_cast<int>(kLargestFactor);
    mLowerBound = HoldInt(ReadXmlInt(element, "lbound", 0), -reach, reach, owner, "lbound");
    mUpperBound = HoldInt(ReadXmlInt(element, "ubound", 359), -reach, reach, owner, "ubound");
}

// The plain object's move on purpose, skipping the clock hand's: the knob turns by drags only.
bool TLimitedArrowObject::OnMouseMove(TMouseEvent* event, bool* firstHover) {
    return TObject::OnMouseMove(event, firstHover); // NOLINT(bugprone-parent-virtual-call)
}

bool TLimitedArrowObject::OnMouseUp(TMouseEvent* event) {
    mDragging = false;
    return false;
}

bool TLimitedArrowObject::OnMouseDrag(TMouseEvent* event) {
    if (!mDragging) {
        return false;
    }
    TurnWithPointer(event);
    return true;
}

void TLimitedArrowObject::RotateTo(int x, int y) {
    // Whole degrees by construction: rounded back, not cut, so 30 degrees in radians stays 30.
    const int v = static_cast<int>(std::lround(ComputeDragAngle(x, y) * kDegreesPerRadian));
    const int lb = mLowerBound, ub = mUpperBound;
    const bool inside = (lb < ub && lb <= v && v <= ub) || (ub < lb && ((lb <= v && v < 360) || (0 <= v && v <= ub)));
    if (inside) {
        mAngle = static_cast<float>(v) * kRadiansPerDegree;
    } else {
        // The nearer bound on the straight scale from 0 to 360, not round the circle.
        const int64_t h = RoundedDegrees(mAngle);
        const int bound = h - lb < ub - h ? lb : ub;
        mAngle = static_cast<float>(bound) * kRadiansPerDegree;
    }
    SyncImage();
}

// ---- clock ----

void TClockObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mKeepOrder = ReadXmlBool(element, "keeporder", false);
    mOnClick = ReadXmlBool(element, "onclick", true);
}

// Only plain clock hands count: other kinds may share a base or an id, so both the class and the id decide.
TClockArrowObject* TClockObject::AsHand(TObject* child) {
    auto* hand = dynamic_cast<TClockArrowObject*>(child);
    return hand != nullptr && hand->GetTypeId() == TClockArrowObject::kTypeId ? hand : nullptr;
}

bool TClockObject::HitTest(int x, int y, bool respectLock) {
    if (TObject::HitTest(x, y, respectLock)) {
        return true;
    }
    for (const auto& child : GetChildren()) {
        if (child->HitTest(x, y, respectLock)) {
            return true;
        }
    }
    return false;
}

bool TClockObject::AreAllHandsSolved() const {
    for (const auto& child : GetChildren()) {
        if (AsHand(child.get()) != nullptr && !child->IsSolved()) {
            return false;
        }
    }
    return true;
}

bool TClockObject::HaveAllChildrenHadTools() const {
    for (const auto& child : GetChildren()) {
        if (!child->mToolApplied) {
            return false;
        }
    }
    return true;
}

bool TClockObject::NeedsTool() const {
    for (const auto& child : GetChildren()) {
        if (child->NeedsTool()) {
            return true;
        }
    }
    return false;
}

bool TClockObject::AcceptsTool(TTool* tool) {
    for (const auto& child : GetChildren()) {
        if (child->AcceptsTool(tool)) {
            return true;
        }
        if (mKeepOrder && child->NeedsTool() && !child->mToolApplied) {
            return false;
        }
    }
    return false;
}

bool TClockObject::OnMouseDown(TMouseEvent* event) {
    if (mLocked) {
        return event->tool == nullptr ? HitTest(event->x, event->y, true) : false;
    }
    const bool hit = HitTest(event->x, event->y, false);
    if (!hit || mSolved) {
        return false;
    }
    if (TGameCursors* cursors = TGameCursors::FindInstance()) {
        cursors->Select("active");
    }
    return event->tool != nullptr ? PressWithTool(event, hit) : PressWithoutTool(event, hit);
}

bool TClockObject::PressWithTool(TMouseEvent* event, bool hit) {
    if (!NeedsTool()) {
        return hit;
    }
    if (!AcceptsTool(event->tool)) {
        mWrongTool = true;
        return hit;
    }
    for (const auto& child : GetChildren()) {
        if (!child->AcceptsTool(event->tool)) {
            continue;
        }
        if (child->OnMouseDown(event) && AsHand(child.get()) != nullptr && child->IsSolved()) {
            mSolved = HaveAllChildrenHadTools();
            if (mSolved) {
                ApplyAfterEvent(0);
                ApplyTool(event);
            }
        }
        break;
    }
    return hit;
}

bool TClockObject::PressWithoutTool(TMouseEvent* event, bool hit) {
    if (!mOnClick) {
        return false;
    }
    if (!AdvanceCounter(mClickCounter, mMaxClicks)) {
        return hit;
    }
    bool held = false;
    for (const auto& child : GetChildren()) {
        const TClockArrowObject* hand = dynamic_cast<TClockArrowObject*>(child.get());
        held = held || (hand != nullptr && hand->mDragging);
    }
    const TInputWalk walk(*this);
    for (const auto& child : GetChildren()) {
        // A hand's press that took the input from the clock's space ends the walk.
        if (walk.Ended()) {
            return hit;
        }
        const bool heldBefore = held;
        child->OnMouseDown(event);
        LogDebug("Mouse down: %s", child->mName.c_str());
        auto* hand = dynamic_cast<TClockArrowObject*>(child.get());
        if (heldBefore) {
            // One press drops a held hand or picks one up, never both.
            if (hand != nullptr) {
                hand->mDragging = false;
            }
        } else {
            held = hand != nullptr && hand->mDragging;
        }
        if (AsHand(child.get()) != nullptr && child->IsSolved()) {
            mSolved = AreAllHandsSolved();
            if (mSolved) {
                return FinishByClick(event);
            }
        }
    }
    return hit;
}

bool TClockObject::FinishByClick(TMouseEvent* event) {
    const int hides = mSpaceHides;
    ApplyAfterEvent(0);
    OnClick(event);
    // The click has told the listener already: when that followed the clock's link out of its room, the
    // link is not followed a second time (the other room would be hidden and shown again).
    const bool left = mSpaceHides != hides;
    if (mClickCounter >= 0 && mClickCounter < static_cast<int>(mGivenTools.size())) {
        // The clock's own hand-out, beside whatever its click executer gave during the click: a record of
        // mode 0 reaches the inventory through the giving executer, the others through the listener here.
        const TGivenTool record = mGivenTools[static_cast<size_t>(mClickCounter)];
        GetHandedOutTools().push_back(record);
        if (mListener != nullptr && record.mode != TGivenTool::kModeHandOver) {
            mListener->OnToolGiven({record}, this, 0.1f);
        }
        if (mListener != nullptr && !left) {
            mListener->OnObjectClicked(this);
        }
        Lock();
        if (mHideOnClick) {
            SetVisible(false);
        }
        return true;
    }
    if (mListener != nullptr && !left) {
        mListener->OnObjectClicked(this);
    }
    return true;
}

bool TClockObject::OnMouseMove(TMouseEvent* event, bool* firstHover) {
    const TInputWalk walk(*this);
    const auto& children = GetChildren();
    const bool handled = walk.Broadcast(children.begin(), children.end(), [&](TObject& child) {
        const TClockArrowObject* hand = AsHand(&child);
        return hand != nullptr && hand->mDragging && child.OnMouseMove(event, firstHover);
    });
    if (handled) {
        return true;
    }
    return walk.FirstTaker(children.begin(), children.end(), [&](TObject& child) {
        const TClockArrowObject* hand = AsHand(&child);
        return (hand == nullptr || !hand->mDragging) && child.OnMouseMove(event, firstHover);
    });
}

bool TClockObject::OnMouseUp(TMouseEvent* event) {
    const TInputWalk walk(*this);
    return walk.Broadcast(GetChildren().begin(), GetChildren().end(),
                          [&](TObject& child) { return child.OnMouseUp(event); });
}
