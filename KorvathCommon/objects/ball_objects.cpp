#include "objects/ball_objects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/buffer.h"
#include "app/data_bounds.h"
#include "app/log.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "graphics/saved_flags.h"
#include "media/sound_manager.h"
#include "objects/cadr_object.h"
#include "objects/flexible_objects.h"
#include "objects/input_walk.h"
#include "objects/object_space.h"
#include "objects/scene_values.h"
#include "objects/slider_objects.h"

namespace {

constexpr float kGunFlightSeconds = 1.2f;
constexpr float kGunPauseSeconds = 0.07f;
constexpr float kGunDeliverySeconds = 0.5f;
// How far (pixels) the ball may be from a barrier edge and still touch it.
constexpr int kGunTouch = 7;
constexpr float kShotSpeed = 33.0f;
constexpr float kShotDeceleration = 1.06f;
// Pixels a frame: a shot leaves at 33 and falls back about as fast; a ball falling 470,000 pixels would not
// reach it. A saved speed or slowdown beyond it is damage.
constexpr float kFastestBall = 1000.0f;
constexpr float kShooterDeliverySeconds = 0.3f;
// How close (pixels) the ball must come to the bar's underside or top to hit it.
constexpr int kBarTouch = 10;
// How far (pixels) the ball must keep from both bar edges to count for the bar.
constexpr int kBarSideGap = 15;
constexpr float kShutterSlideSeconds = 0.2f;
constexpr float kShutterDropSeconds = 0.4f;

struct TIntBox {
    int x, y, w, h;
};

TIntBox BoxOf(TObject& object) {
    float rect[4];
    object.GetRect(rect);
    return {WholePixels(rect[0]), WholePixels(rect[1]), WholePixels(rect[2]), WholePixels(rect[3])};
}

// Neither lies wholly to one side of the other.
bool Overlap(const TIntBox& a, const TIntBox& b) {
    return !(a.x >= b.x + b.w || b.x >= a.x + a.w || a.y >= b.y + b.h || b.y >= a.y + a.h);
}

} // namespace

// ---- gun ball ----

void TGunBallObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mStartX = WholePixels(mX);
    mStartY = WholePixels(mY);
    const std::string owner = "gun ball " + mName;
    mEndY = ReadXmlPixels(element, "endY", 0, owner);
    mEndX = ReadXmlPixels(element, "endX", 0, owner);
    mDeliveredY = ReadXmlPixels(element, "deliveredY", 0, owner);
    mDeliveredX = ReadXmlPixels(element, "deliveredX", 0, owner);
    mOffBoardX = ReadXmlPixels(element, "offBoardX", 0, owner);
    mBarrierId = ReadXmlString(element, "barrier", "");
    FindBarrier();
}

void TGunBallObject::FindBarrier() {
    if (mBarrier != nullptr || mBarrierId.empty()) {
        return;
    }
    if (TObjectSpace* space = GetRootSpace()) {
        mBarrier = space->FindObjectById(mBarrierId);
    }
}

void TGunBallObject::OnSpaceShow() {
    TObject::OnSpaceShow();
    FindBarrier();
    if (mBarrier == nullptr && !mBarrierId.empty()) {
        TLogFile::Get()->Printf("gun ball %s: barrier %s not found, flies without it", mName.c_str(),
                                mBarrierId.c_str());
        // Logged once: the id is forgotten.
        mBarrierId.clear();
    }
}

void TGunBallObject::StartMove(int toX, int toY, float seconds) {
    // A new move replaces whatever segment was under way.
    mMover.queue.clear();
    mMover.MoveTo(WholePixels(mX), WholePixels(mY), toX, toY, seconds);
}

void TGunBallObject::FollowMover() {
    SetPosition(static_cast<float>(WholePixels(mMover.currentX)), static_cast<float>(WholePixels(mMover.currentY)),
                true);
}

void TGunBallObject::Activate(int index, int x, int y) {
    TObject::Activate(index, x, y);
    if (mLaunched) {
        return;
    }
    mLaunched = true;
    mState = kFlyingOut;
    mMover.queue.clear();
    mMover.MoveTo(mStartX, mStartY, mEndX, mEndY, kGunFlightSeconds);
}

bool TGunBallObject::TouchesBarrier() {
    return mBarrier != nullptr && Overlap(BoxOf(*this), BoxOf(*mBarrier));
}

bool TGunBallObject::Update(float seconds) {
    TObject::Update(seconds);
    if (mResumeFlight) {
        ResumeFlight();
    }
    switch (mState) {
    case kFlyingOut:
        UpdateFlyingOut(seconds);
        break;
    case kFlyingBack:
        UpdateFlyingBack(seconds);
        break;
    case kPausing:
        if (mPauseTimer.Update(seconds)) {
            mState = kFlyingBack;
            StartMove(mStartX, mStartY, kGunFlightSeconds);
        }
        break;
    case kRiding:
        if (mResumeOnBarrier) {
            ResumeOnBarrier();
            break;
        }
        UpdateRiding();
        break;
    case kDelivering:
        UpdateDelivering(seconds);
        break;
    default:
        break;
    }
    return false;
}

void TGunBallObject::UpdateFlyingOut(float seconds) {
    mMover.Update(seconds);
    FollowMover();
    if (mMover.done) {
        mState = kPausing;
        mPauseTimer.Start(kGunPauseSeconds);
    }
    if (!TouchesBarrier()) {
        return;
    }
    const TIntBox ball = BoxOf(*this), barrier = BoxOf(*mBarrier);
    // Hit the barrier's underside on the way out: straight back.
    if (std::abs(ball.y - barrier.y - barrier.h) <= kGunTouch) {
        mState = kFlyingBack;
        StartMove(mStartX, mStartY, kGunFlightSeconds);
    }
}

void TGunBallObject::UpdateFlyingBack(float seconds) {
    mMover.Update(seconds);
    FollowMover();
    if (TouchesBarrier()) {
        const TIntBox ball = BoxOf(*this), barrier = BoxOf(*mBarrier);
        if (std::abs(ball.h + ball.y - barrier.y) <= kGunTouch) {
            mState = kRiding;
            SetPosition(mX, static_cast<float>(barrier.y - ball.h), true);
            mOffsetX = WholePixels(mX) - WholePixels(mBarrier->mX);
            mOffsetY = WholePixels(mY) - WholePixels(mBarrier->mY);
            // Marked in the record: a restored ball caught by the barrier goes back onto it.
            mSolved = true;
            return;
        }
    }
    if (mMover.done) {
        mState = kIdle;
    }
}

void TGunBallObject::UpdateRiding() {
    if (WholePixels(mBarrier->mX) == mOffBoardX) {
        mState = kDelivering;
        StartMove(mDeliveredX, mDeliveredY, kGunDeliverySeconds);
        mBarrier->Lock();
        return;
    }
    SetPosition(static_cast<float>(WholePixels(mBarrier->mX) + mOffsetX),
                static_cast<float>(WholePixels(mBarrier->mY) + mOffsetY), true);
}

void TGunBallObject::ResumeOnBarrier() {
    // The barrier's record has been read by now: the ball stands on it again; a barrier the ball had
    // locked was carrying it off, and the delivery starts again from there.
    mResumeOnBarrier = false;
    const TIntBox ball = BoxOf(*this), barrier = BoxOf(*mBarrier);
    SetPosition(static_cast<float>(barrier.x + (barrier.w - ball.w) / 2), static_cast<float>(barrier.y - ball.h), true);
    mOffsetX = WholePixels(mX) - WholePixels(mBarrier->mX);
    mOffsetY = WholePixels(mY) - WholePixels(mBarrier->mY);
    mState = kRiding;
    if (mBarrier->IsLocked()) {
        mState = kDelivering;
        StartMove(mDeliveredX, mDeliveredY, kGunDeliverySeconds);
    }
}

void TGunBallObject::UpdateDelivering(float seconds) {
    mMover.Update(seconds);
    FollowMover();
    if (!mMover.done) {
        return;
    }
    mState = kDone;
    mBarrier->Unlock();
    SetVisible(false);
    ApplyAfterEvent(0);
}

void TGunBallObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    mMover = TPointMover();
    mLaunched = mActive;
    mState = kIdle;
    mResumeOnBarrier = false;
    mResumeFlight = false;
    if (!mActive) {
        return;
    }
    if (!mVisible) {
        mState = kDone;
        return;
    }
    if (mSolved && mBarrier != nullptr) {
        // Saved on the barrier: back onto it at the next update, else a barrier gone on would never catch
        // it again, or one it locked would stay locked for good.
        mState = kRiding;
        mResumeOnBarrier = true;
        return;
    }
    SetPosition(static_cast<float>(mStartX), static_cast<float>(mStartY), true);
    mState = kFlyingOut;
    mMover.MoveTo(mStartX, mStartY, mEndX, mEndY, kGunFlightSeconds);
    mResumeFlight = true;
}

void TGunBallObject::ResumeFlight() {
    mResumeFlight = false;
    if (mBarrier == nullptr) {
        return;
    }
    const TIntBox ball = BoxOf(*this), barrier = BoxOf(*mBarrier);
    if (ball.x >= barrier.x + barrier.w || barrier.x >= ball.x + ball.w) {
        return;
    }
    // The barrier already stands over the ball's way: flown out again, the ball would hit it from below
    // and go home, with the shot spent. It comes back from its end point instead, onto the barrier.
    SetPosition(static_cast<float>(mEndX), static_cast<float>(mEndY), true);
    mState = kFlyingBack;
    StartMove(mStartX, mStartY, kGunFlightSeconds);
}

// ---- shutter ----

void TShutterObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    // Taken from or added to places within 2^29 pixels: held there too, the sums stay inside int.
    mShutterOffset = ReadXmlPixels(element, "shutter_offset", 0, "shutter " + mName);
    mBallOffset = ReadXmlPixels(element, "ball_offset", 0, "shutter " + mName);
}

void TShutterObject::OnSpaceShow() {
    TObject::OnSpaceShow();
    TObject* child = FindChildById("sh_ball");
    mBall = dynamic_cast<TCadrObject*>(child);
    if (mBall == nullptr) {
        TLogFile::Get()->Printf("shutter %s: child sh_ball %s, no ball drops", mName.c_str(),
                                child == nullptr ? "missing" : "is not a frame object");
    }
    if (mBall != nullptr && !mBallPlaceKept) {
        mBallPlaceKept = true;
        mBallX = mBall->mX;
        mBallY = mBall->mY;
    }
}

void TShutterObject::EndRunForRestore() {
    TObject::EndRunForRestore();
    if (mBall != nullptr && mBallPlaceKept) {
        mBall->SetPosition(mBallX, mBallY, true);
    }
}

void TShutterObject::Activate(int index, int x, int y) {
    TObject::Activate(index, x, y);
    mState = kOpening;
    mMover.queue.clear();
    mMover.MoveTo(WholePixels(mX), WholePixels(mY), WholePixels(mX) - mShutterOffset, WholePixels(mY),
                  kShutterSlideSeconds);
}

bool TShutterObject::Update(float seconds) {
    TObject::Update(seconds);
    if (mState != kOpening && mState != kDropping) {
        return false;
    }
    mMover.Update(seconds);
    if (mState == kOpening) {
        // The shutter slides alone; its ball stays where it hangs.
        SetPosition(static_cast<float>(WholePixels(mMover.currentX)), static_cast<float>(WholePixels(mMover.currentY)),
                    false);
        if (!mMover.done) {
            return false;
        }
        ApplyAfterEvent(1);
        mState = kDropping;
        const int ballX = mBall != nullptr ? WholePixels(mBall->mX) : 0;
        const int ballY = mBall != nullptr ? WholePixels(mBall->mY) : 0;
        if (mBall != nullptr) {
            mBall->ActivateDefault();
        }
        mMover.queue.clear();
        mMover.MoveTo(ballX, ballY, ballX, ballY + mBallOffset, kShutterDropSeconds);
        return false;
    }
    PlaceBallOnMover();
    if (mMover.done) {
        if (mBall != nullptr) {
            mBall->DeactivateDefault();
        }
        mState = kDone;
        ApplyAfterEvent(0);
    }
    return false;
}

void TShutterObject::PlaceBallOnMover() {
    if (mBall != nullptr) {
        mBall->SetPosition(static_cast<float>(WholePixels(mMover.currentX)),
                           static_cast<float>(WholePixels(mMover.currentY)), true);
    }
}

void TShutterObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    writer.WriteByte(static_cast<uint8_t>(mState));
    mMover.Write(writer);
}

void TShutterObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    const int state = reader.ReadByte();
    TPointMover mover;
    mover.Read(reader);
    if (reader.IsFailed()) {
        return;
    }
    if (state > kDone) {
        TLogFile::Get()->Printf("shutter %s: saved state %d unknown, kept %d", mName.c_str(), state, mState);
        return;
    }
    mState = state;
    mMover = mover;
    // The ball's own record holds its position only when it is movable; the drop says where it is.
    if (mState == kDropping || mState == kDone) {
        PlaceBallOnMover();
    }
}

// ---- ball shooter ----

void TBallShooterObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mBallId = ReadXmlString(element, "ball", "");
    mBarId = ReadXmlString(element, "bar", "");
    mHandleId = ReadXmlString(element, "handle", "");
    mSpringId = ReadXmlString(element, "spring", "");
    const std::string owner = "ball shooter " + mName;
    mReleasePos = ReadXmlPixels(element, "del_pos", 0, owner);
    mDeliveryY = ReadXmlPixels(element, "ach_py", 0, owner);
    mDeliveryX = ReadXmlPixels(element, "ach_px", 0, owner);
    mShotSound = ReadXmlString(element, "shot_sound", "");
    mKickSound = ReadXmlString(element, "kick_sound", "");
}

void TBallShooterObject::OnSpaceShow() {
    TObject::OnSpaceShow();
    mBar = FindChildById(mBarId);
    mBall = FindChildById(mBallId);
    if (mBall != nullptr && mBall->mEffector != nullptr) {
        mBallEffector = mBall->mEffector;
    }
    TObject* spring = FindChildById(mSpringId);
    TObject* handle = FindChildById(mHandleId);
    mSpring = dynamic_cast<TUDFlexibleObject*>(spring);
    mHandle = dynamic_cast<TSpringedObject*>(handle);
    const char* missing = mBar == nullptr      ? "bar"
                          : mBall == nullptr   ? "ball"
                          : spring == nullptr  ? "spring"
                          : mSpring == nullptr ? "spring of another kind"
                          : handle == nullptr  ? "handle"
                          : mHandle == nullptr ? "handle of another kind"
                                               : nullptr;
    if (missing != nullptr) {
        TLogFile::Get()->Printf("ball shooter %s: no %s, the shooter does nothing", mName.c_str(), missing);
    }
}

// The launcher's own object handlers, not the container's: only the handle of its children hears the pointer.
bool TBallShooterObject::OnMouseDown(TMouseEvent* event) {
    const TInputWalk walk(*this);
    TObject::OnMouseDown(event); // NOLINT(bugprone-parent-virtual-call)
    if (!mLocked && HasParts() && !walk.Ended()) {
        mHandle->OnMouseDown(event);
    }
    return false;
}

bool TBallShooterObject::OnMouseMove(TMouseEvent* event, bool* firstHover) {
    const TInputWalk walk(*this);
    TObject::OnMouseMove(event, firstHover); // NOLINT(bugprone-parent-virtual-call)
    if (!mLocked && HasParts() && !walk.Ended()) {
        mHandle->OnMouseDrag(event);
    }
    return false;
}

bool TBallShooterObject::OnMouseDrag(TMouseEvent* event) {
    const TInputWalk walk(*this);
    TObject::OnMouseDrag(event); // NOLINT(bugprone-parent-virtual-call)
    if (mLocked || !HasParts() || walk.Ended()) {
        return false;
    }
    return mHandle->OnMouseDrag(event);
}

bool TBallShooterObject::OnMouseUp(TMouseEvent* event) {
    TObject::OnMouseUp(event); // NOLINT(bugprone-parent-virtual-call)
    if (!HasParts()) {
        return false;
    }
    mHandle->OnMouseUp(event);
    if (mState == kOnSpring) {
        mDeceleration = kShotDeceleration;
        mSpeed = mHandle->GetValue() * kShotSpeed;
        mBall->ActivateDefault();
        mState = kFlying;
        TSoundManager::GetInstance()->PlaySound(mShotSound);
    }
    return false;
}

void TBallShooterObject::PlaceBall(int x, int y) {
    mBall->SetPosition(static_cast<float>(x), static_cast<float>(y), true);
}

bool TBallShooterObject::Update(float seconds) {
    TObject::Update(seconds);
    if (mLocked || !HasParts()) {
        return false;
    }
    mSpring->ApplyStretch(std::max(1.0f - mHandle->GetValue(), 0.2f));
    const int springTop = mSpring->mCurrentRect.y;
    const int ballX = WholePixels(mBall->mX);
    switch (mState) {
    case kOnSpring:
        PlaceBall(ballX, WholePixels(static_cast<float>(springTop) - static_cast<float>(mBall->GetHeight()) * 0.8f));
        break;
    case kFlying:
        UpdateFlight(springTop);
        break;
    case kRiding:
        PlaceBall(WholePixels(mBar->mX) + mBallOffsetX, WholePixels(mBar->mY) + mBallOffsetY);
        if (WholePixels(mBar->mX) < mReleasePos) {
            mState = kDelivering;
            mMover.queue.clear();
            mMover.MoveTo(WholePixels(mBall->mX), WholePixels(mBall->mY), mDeliveryX, mDeliveryY,
                          kShooterDeliverySeconds);
        }
        break;
    case kDelivering:
        mMover.Update(seconds);
        PlaceBall(WholePixels(mMover.currentX), WholePixels(mMover.currentY));
        if (mMover.done) {
            ApplyAfterEvent(0);
            Lock();
        }
        break;
    default:
        break;
    }
    return false;
}

void TBallShooterObject::UpdateFlight(int springTop) {
    PlaceBall(WholePixels(mBall->mX), WholePixels(mBall->mY) - WholePixels(mSpeed));
    mSpeed -= mDeceleration;
    const TIntBox ball = BoxOf(*mBall), bar = BoxOf(*mBar);
    const int leftGap = std::abs(ball.x - bar.x - bar.w);
    const int rightGap = std::abs(ball.w + ball.x - bar.x);
    // The gaps alone would also pass a ball far to one side of the bar: it must be under the bar as well.
    const bool under = ball.x < bar.x + bar.w && bar.x < ball.x + ball.w;
    const bool clear = under && leftGap >= kBarSideGap && rightGap >= kBarSideGap;
    const int restY = WholePixels(static_cast<float>(springTop) - static_cast<float>(ball.h) * 0.8f);
    if (clear && std::abs(ball.y - bar.y - bar.h) <= kBarTouch && mSpeed > 0) {
        TSoundManager::GetInstance()->PlaySound(mKickSound);
        mSpeed = -std::fabs(mSpeed);
        PlaceBall(WholePixels(mBall->mX), WholePixels(static_cast<float>(bar.y) + static_cast<float>(bar.h) * 0.5f));
    } else if (clear && std::abs(ball.h + ball.y - bar.y) <= kBarTouch && mSpeed < 0) {
        mState = kRiding;
        PlaceBall(WholePixels(mBall->mX), WholePixels(static_cast<float>(bar.y) - static_cast<float>(ball.h) * 0.9f));
        mBall->DeactivateDefault();
        mBallOffsetX = WholePixels(mBall->mX) - WholePixels(mBar->mX);
        mBallOffsetY = WholePixels(mBall->mY) - WholePixels(mBar->mY);
    } else if (mSpeed < 0 && restY < ball.y) {
        PlaceBall(WholePixels(mBall->mX), restY);
        mBall->DeactivateDefault();
        mState = kOnSpring;
    }
}

void TBallShooterObject::OnEffectorTrackFinished(int track) {
    if (mBall == nullptr) {
        return;
    }
    mBall->DeactivateDefault();
    mBall->mEffector = nullptr;
    mState = kOnSpring;
}

void TBallShooterObject::EndRunForRestore() {
    if (mBall != nullptr && mBall->mEffector == nullptr && mBallEffector != nullptr) {
        mBall->mEffector = mBallEffector;
    }
}

void TBallShooterObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    writer.WriteInt16(mState);
    WriteFixed1000(writer, mSpeed);
    WriteFixed1000(writer, mDeceleration);
    mMover.Write(writer);
}

void TBallShooterObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    const int state = reader.ReadInt16();
    const std::string owner = LogOwner("ball shooter");
    const float speed = ReadFixed1000Within(reader, -kFastestBall, kFastestBall, owner, "saved speed");
    // A ball in flight always slows by the shot's own amount; less would keep it rising for hours, or for good.
    const float slowest = state == kFlying ? kShotDeceleration : 0.0f;
    const float deceleration = ReadFixed1000Within(reader, slowest, kFastestBall, owner, "saved slowdown");
    TPointMover mover;
    mover.Read(reader);
    if (reader.IsFailed()) {
        return;
    }
    if (state < kIdle || state > kDelivering) {
        TLogFile::Get()->Printf("ball shooter %s: saved state %d unknown, kept %d", mName.c_str(), state, mState);
        return;
    }
    mState = state;
    mSpeed = speed;
    mDeceleration = deceleration;
    mMover = mover;
    if (mState == kRiding && HasParts()) {
        // Where the ball stood on the bar is not in the record: it rides on the middle of the bar, standing
        // on it as it lands, rather than inside the bar at its corner.
        const TIntBox ball = BoxOf(*mBall), bar = BoxOf(*mBar);
        mBallOffsetX = bar.w / 2 - ball.w / 2;
        mBallOffsetY =
            WholePixels(static_cast<float>(bar.y) - static_cast<float>(ball.h) * 0.9f) - WholePixels(mBar->mY);
    }
}
