/*
 * Helpers here pick a random flee point around a start and move an object there in drawing
 * positions. TGhostObject joins them: with the finding tool, a pointer move starts a flight when
 * none runs, Update steps it before the video update, and a press marks the ghost caught, after
 * which LoadResources loads nothing. SetMask and ClearMask fill or empty the window's mask, and
 * DrawAll draws the frame texture only when that window is visible and has a written frame.
 */
#include "objects/ghost_object.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/buffer.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "graphics/random15.h"
#include "graphics/saved_flags.h"
#include "objects/object_services.h"
#include "windows/mouse_event.h"

namespace {

constexpr int kDesignWidth = 1366;
constexpr int kDesignHeight = 768;
// Farthest a flee point may lie from the start on each axis, in pixels.
constexpr int kFleeReach = 200;

// low + a random step below the band's width; a band of no width gives its lower end, not a division by 0.
// The point is held within 2^29 pixels.
int PickInBand(int64_t low, int64_t high) {
    if (high == low) {
        return WholeNumber(static_cast<double>(low));
    }
    // For a band 100..500 this is 100 plus the remainder of Rand15() by 400.
    return WholeNumber(static_cast<double>(low + Rand15() % (high - low)));
}

} // namespace

// Counted in 64 bits: the object's size is whatever its data says, and twice the height of a huge object
// is beyond int.
TFleePoint PickFleePoint(int startX, int startY, int width, int height) {
    const int64_t sx = startX, sy = startY, w = width, h = height;
    // Start x 1300 with width 100: the band is max(0, 1100) to min(1266, 1500), that is
    // 1100..1266.
    const int64_t xLow = std::max<int64_t>(0, sx - kFleeReach), xHigh = std::min(kDesignWidth - w, sx + kFleeReach);
    const int64_t yLow = std::max<int64_t>(0, sy - kFleeReach),
                  yHigh = std::min(kDesignHeight - 2 * h, sy + kFleeReach);
    TFleePoint point;
    // y is drawn before x, so the Rand15 calls go in that order.
    point.y = PickInBand(yLow, yHigh);
    point.x = PickInBand(xLow, xHigh);
    return point;
}

float PointDistance(const TFleePoint& a, const TFleePoint& b) {
    const float dx = static_cast<float>(a.x - b.x), dy = static_cast<float>(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

bool HoldsFindingTool(const TObject& object, const TMouseEvent& event) {
    return event.tool != nullptr && !object.mNeededTools.empty() &&
           event.tool->GetCurrentId() == object.mNeededTools.front();
}

void StartFlight(TPointMover& mover, const TFleePoint& from, const TFleePoint& to, float speed) {
    // A distance of 250 at speed 1 gives a flight of 0.5 seconds.
    mover.MoveTo(from.x, from.y, to.x, to.y, PointDistance(to, from) * 0.002f / speed);
}

void StepFlight(TObject& object, TPointMover& mover, float seconds) {
    if (!mover.moving) {
        return;
    }
    mover.Update(seconds);
    // If the drawn x is 40 beyond mX, a mover at 540 sets mX to 500, keeping that gap.
    const float offsetX = object.GetX() - object.mX, offsetY = object.GetY() - object.mY;
    object.SetPosition(mover.currentX - offsetX, mover.currentY - offsetY, true);
}

TGhostObject::TGhostObject() : mMover(std::make_unique<TPointMover>()) {}

TGhostObject::~TGhostObject() = default;

void TGhostObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TVideoObject::LoadFromXml(element, folder);
    // Find flags are replaced only when the attribute is present.
    if (element != nullptr && element->Attribute("findghost") != nullptr) {
        ParseFlagList(ReadXmlString(element, "findghost", ""), mFlags[kAfterTool]);
    }
    // Set after the base load, so these override whatever the data gave.
    mHoldToolAfterUse = 1;
    mSoundTool.clear();
    // The start is the drawn position, as flights run in drawing positions; the logical position
    // is kept apart for restores.
    mStartX = WholePixels(GetX());
    mStartY = WholePixels(GetY());
    mLoadedX = mX;
    mLoadedY = mY;
}

void TGhostObject::EndRunForRestore() {
    TVideoObject::EndRunForRestore();
    // A fresh mover drops any flight in progress.
    mMover = std::make_unique<TPointMover>();
    // A movable one's record puts it back itself.
    if (!IsMovable() && (mX != mLoadedX || mY != mLoadedY)) {
        SetPosition(mLoadedX, mLoadedY, true);
    }
}

void TGhostObject::LoadResources() {
    if (!mCaught) {
        TVideoObject::LoadResources();
    }
}

bool TGhostObject::OnMouseDown(TMouseEvent* event) {
    // The tool check comes first, so without the tool the base handler is never called.
    if (!HoldsFindingTool(*this, *event) || !TVideoObject::OnMouseDown(event)) {
        return false;
    }
    mCaught = true;
    return true;
}

TFleePoint TGhostObject::PickFleeTarget() {
    return PickFleePoint(mStartX, mStartY, GetWidth(), GetHeight());
}

bool TGhostObject::OnMouseMove(TMouseEvent* event, bool* firstHover) {
    if (!HoldsFindingTool(*this, *event) || !TVideoObject::OnMouseMove(event, firstHover)) {
        return false;
    }
    // A move during a flight is still handled but does not pick a new target.
    if (mMover->moving) {
        return true;
    }
    // The flight starts here but aims around the loaded start, so the ghost stays near where it
    // began.
    const TFleePoint here{WholePixels(GetX()), WholePixels(GetY())};
    StartFlight(*mMover, here, PickFleeTarget(), kFlightSpeed);
    return true;
}

bool TGhostObject::Update(float seconds) {
    // The flight is stepped before the video update.
    StepFlight(*this, *mMover, seconds);
    return TVideoObject::Update(seconds);
}

void TGhostObject::SetMask(int x, int y, const TTextureHandle& mask) {
    if (mWindow) {
        mWindow->mMaskOffsetX = x;
        mWindow->mMaskOffsetY = y;
        mWindow->mMask = mask;
    }
}

void TGhostObject::ClearMask() {
    if (mWindow) {
        mWindow->mMaskOffsetX = 0;
        mWindow->mMaskOffsetY = 0;
        mWindow->mMask.Reset();
        // Clearing the mask also marks the window's alpha as not visible, which stops DrawAll.
        mWindow->mAlphaVisible = false;
    }
}

void TGhostObject::DrawAll() {
    if (mShown && mWindow && mWindow->mAlphaVisible && mVisible && mActive && mFrameTexture && mWindow->mFrameWritten) {
        DrawFrameTexture();
    }
}

void TGhostObject::SaveState(TBaseBuffer& writer) {
    TVideoObject::SaveState(writer);
    // RestoreState reads the caught flag back in this same order.
    WriteFlag(writer, mCaught);
}

void TGhostObject::RestoreState(TBaseBuffer& reader) {
    TVideoObject::RestoreState(reader);
    mCaught = ReadFlag(reader);
}
