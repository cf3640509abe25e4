/*
 * Carries drawing objects along paths. MoveObj_t solves one natural cubic per segment and axis
 * when a path is set. Each update turns elapsed time times speed into a distance, walks the
 * segment lengths to the segment holding it, and sets position, turn and scale from that segment's
 * cubics and end points. TrajectoryMoverCadrImage2 reads its settings from an XML element and owns
 * such a mover, copying the mover's place and turn onto a frame strip or key frames; the end of
 * the path can start a restart pause. TImageLineMoving carries an image copy in a straight line.
 */
#include "graphics/move_obj.h"

#include <cmath>

#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "graphics/angles.h"
#include "graphics/data_numbers.h"

namespace {
// Turned half way round, so a sprite drawn facing up looks along its path.
constexpr float kHalfTurn = 3.1415927f;
// Parameter step to the point that gives the direction along the curve.
constexpr float kDirectionStep = 0.1f;
} // namespace

MoveObj_t::MoveObj_t(float speed, TSplinePath* path) : mSpeed(speed) {
    SetPath(path);
}

// Done is read after the move, so the update that reaches the end already returns true.
bool MoveObj_t::Update(float seconds) {
    Move(seconds);
    return IsDone();
}

void MoveObj_t::SetPath(TSplinePath* path) {
    mPath = path;
    mCubicsX.clear();
    mCubicsY.clear();
    mPointCount = path != nullptr ? path->GetPointCount() : 0;
    if (mPointCount >= 2) {
        std::vector<int32_t> xs, ys;
        for (const TSplinePoint& point : path->mPoints) {
            xs.push_back(point.x);
            ys.push_back(point.y);
        }
        // n points give n - 1 segments, each with one cubic per axis, indexed like the point the
        // segment starts from.
        mCubicsX = SolveNaturalCubicSpline(mPointCount - 1, xs);
        mCubicsY = SolveNaturalCubicSpline(mPointCount - 1, ys);
    }
    if (mPointCount >= 1) {
        DrawObject::SetPosition(static_cast<float>(path->mPoints[0].x), static_cast<float>(path->mPoints[0].y), false);
    }
}

void MoveObj_t::Restart() {
    mElapsed = 0;
    mDone = false;
    if (mPath != nullptr && !mPath->mPoints.empty()) {
        DrawObject::SetPosition(static_cast<float>(mPath->mPoints[0].x), static_cast<float>(mPath->mPoints[0].y),
                                false);
    }
}

// A mover without a path neither moves nor finishes.
void MoveObj_t::Move(float seconds) {
    mElapsed += seconds;
    if (mPath == nullptr) {
        return;
    }
    // Distance is reckoned from the whole elapsed time rather than added step by step, so it does
    // not depend on step sizes: speed 50 after 0.5 s is 25 units.
    float distance = mSpeed * mElapsed;
    // Elapsed time keeps growing past the end, so this branch and its listener call repeat on each
    // later update.
    if (distance > mPath->mTotalLength) {
        distance = mPath->mTotalLength;
        mDone = true;
        if (mListener != nullptr) {
            mListener->OnMoveFinished(this);
        }
    }
    if (mCubicsX.empty() || mCubicsY.empty()) {
        return;
    }
    const size_t segments = std::min(mCubicsX.size(), mPath->mPoints.size() - 1);
    for (size_t i = 0; i < segments; ++i) {
        const float length = mPath->mPoints[i].length;
        distance -= length;
        // Subtracting each segment length finds the segment that holds the distance, and the
        // overshoot gives t. With lengths 10 and 20 and a distance of 15, the second step leaves
        // -15, so t = 1 - 15/20 = 0.25. If the lengths add up to less than the distance, nothing
        // is placed and the last position stays.
        if (distance <= 0) {
            // A segment of no length is passed at its end.
            PlaceOnSegment(i, length > 0 ? 1.0f - std::fabs(distance) / length : 1.0f);
            return;
        }
    }
}

void MoveObj_t::PlaceOnSegment(size_t segment, float t) {
    const TCubic& cx = mCubicsX[segment];
    const TCubic& cy = mCubicsY[segment];
    const float x = cx.At(t), y = cy.At(t);
    DrawObject::SetPosition(x, y, false);
    const TSplinePoint& from = mPath->mPoints[segment];
    const TSplinePoint& to = mPath->mPoints[segment + 1];
    if (!mFixedAngle) {
        // The heading comes from a point a small step further along. atan2 takes the x change
        // first, so 0 means moving toward larger y, and the half turn makes a sprite drawn facing
        // up look along the path.
        const float direction = std::atan2(cx.At(t + kDirectionStep) - x, cy.At(t + kDirectionStep) - y) + kHalfTurn;
        mAngle = (to.angle - from.angle) * t * from.angleFactor + from.angle + direction;
    }
    // Scale is blended like the angle. From scale 1 to 2 with factor 1 at t 0.5 it gives 1.5. It
    // is set even when the angle is fixed.
    mScaleX = mScaleY = (to.scale - from.scale) * t * from.scaleFactor + from.scale;
}

TrajectoryMoverCadrImage2::TrajectoryMoverCadrImage2() : mMover(1.0f, nullptr) {}

void TrajectoryMoverCadrImage2::LoadFromXml(const TiXmlElement* element) {
    if (element == nullptr) {
        return;
    }
    // Textures are always loaded with the description; "loadtex" is read for its place in the vocabulary.
    ReadXmlBool(element, "loadtex", true);
    mUsesStrip = element->NoChildren();
    if (mUsesStrip) {
        mStrip.LoadFromXml(element, true, "");
    } else {
        mKeyFrames.LoadFromXml(element, true);
    }
    const std::string pathName = ReadXmlString(element, "tr", "");
    const std::string owner = "trajectory mover " + pathName;
    TSplinePath* path = FindSplinePath(pathName);
    mPathOffsetY = ReadXmlPixels(element, "offy", 0, owner);
    mPathOffsetX = ReadXmlPixels(element, "offx", 0, owner);
    mScale = ReadXmlFinite(element, "scale", 1.0f, owner);
    mId = ReadXmlInt(element, "id", 0);
    const float speed = ReadXmlFinite(element, "movetime", 0, owner);
    mAddedAngle = ReadXmlFinite(element, "addangle", 0, owner) * kRadiansPerDegree;
    mRestartPause = ReadXmlFinite(element, "startagaintime", 0, owner);
    mMover.mFixedAngle = !ReadXmlBool(element, "enablerotate", true);
    const bool active = ReadXmlBool(element, "active", true);
    // Without its path the mover neither moves nor finishes; nothing is logged.
    if (path != nullptr) {
        mMover.SetPath(path);
        // Speed is only set with a path; without one the mover keeps speed 1 from the constructor.
        mMover.mSpeed = speed;
    }
    mMover.mListener = this;
    if (active) {
        Restart();
    }
}

bool TrajectoryMoverCadrImage2::Update(float seconds) {
    const bool done = mMover.Update(seconds);
    const float x = mMover.GetX() + static_cast<float>(mPathOffsetX);
    const float y = mMover.GetY() + static_cast<float>(mPathOffsetY);
    // The mover's angle is subtracted, so the drawn turn runs opposite to it; the fixed extra
    // angle is then added.
    const float angle = mAddedAngle - mMover.mAngle;
    if (mUsesStrip) {
        mStrip.Update(seconds);
        // The strip image is placed on whole pixels and centred; key frames take the unrounded
        // point.
        mStrip.mImage.SetPosition(static_cast<float>(WholePixels(x)), static_cast<float>(WholePixels(y)), true);
        mStrip.SetScale(mScale);
        mStrip.SetAngleAboutFrameCentre(angle);
    } else {
        mKeyFrames.Update(seconds);
        mKeyFrames.SetPosition(x, y, true);
        mKeyFrames.SetScaleXY(mScale, mScale);
        mKeyFrames.mAnimAngle = angle;
    }
    if (mRestartTween.running) {
        mRestartTween.Update(seconds);
    }
    return done;
}

void TrajectoryMoverCadrImage2::Draw(float parentAlpha) {
    if (mUsesStrip) {
        mStrip.Draw(parentAlpha);
    } else {
        mKeyFrames.Draw(parentAlpha);
    }
}

void TrajectoryMoverCadrImage2::SetPosition(float x, float y, bool /*centred*/) {
    if (mUsesStrip) {
        mStrip.mImage.SetPosition(static_cast<float>(WholePixels(x)), static_cast<float>(WholePixels(y)), false);
    } else {
        mKeyFrames.SetPosition(x, y, false);
    }
}

void TrajectoryMoverCadrImage2::Restart() {
    if (mUsesStrip) {
        mStrip.Play(TCadrImage::kEndless);
    } else {
        mKeyFrames.Restart();
    }
    mMover.Restart();
}

void TrajectoryMoverCadrImage2::LoadImages() {
    if (mUsesStrip) {
        mStrip.mImage.SetImage(mStrip.mImageName);
    } else {
        mKeyFrames.LoadImages();
    }
}

void TrajectoryMoverCadrImage2::ReleaseImages() {
    if (mUsesStrip) {
        mStrip.mImage.ReleaseImage();
    } else {
        mKeyFrames.ReleaseImages();
    }
}

void TrajectoryMoverCadrImage2::OnMoveFinished(MoveObj_t* /*mover*/) {
    // OnMoveFinished arrives on every update after the end, so the running check starts the pause
    // once. With no pause the animation stays at the end of the path.
    if (mRestartPause > 0 && !mRestartTween.running) {
        mRestartTween.listener = this;
        mRestartTween.Start(mRestartPause);
    }
}

void TrajectoryMoverCadrImage2::OnIncValueFinished(IncValue& value) {
    // The tween goes back to 0 before the restart, so the next pause counts from zero again.
    value.SetValue(0);
    Restart();
}

TImageLineMoving::TImageLineMoving(const StaticImage& image, TIntPoint from, TIntPoint to, float seconds)
    : mImage(image) {
    // The copy is shown at the start point at once and keeps the centring of the source image.
    mImage.SetPosition(static_cast<float>(from.x), static_cast<float>(from.y), image.mCentred);
    mMover.MoveTo(from.x, from.y, to.x, to.y, seconds);
}

bool TImageLineMoving::Update(float seconds) {
    mMover.Update(seconds);
    mImage.SetPosition(mMover.currentX, mMover.currentY, mImage.mCentred);
    if (mMover.done) {
        mFinished = true;
        if (mListener != nullptr) {
            mListener->OnLineMoveFinished(this);
        }
    }
    return mMover.done;
}
