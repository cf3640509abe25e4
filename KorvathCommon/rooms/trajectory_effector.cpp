/*
 * Moves an object along one spline path from a set. The set is loaded from a trajectory file, or
 * is a single ellipse when the file name is "ellipse". Each path has its own travel time.
 * LoadFromXml fills the paths, index and times. Start builds a motion whose rate is the path
 * length over its time, Update advances it, and GetX, GetY and GetAngle read it. Those three
 * dereference the motion, so they need a successful Start and no Stop or Reset since.
 * TTrajectoryEffector drives its owner's position and angle from the mover each update, and
 * restarts or hides the owner at the end.
 */
#include "rooms/trajectory_effector.h"

#include "app/data_bounds.h"
#include "app/log.h"
#include "app/string_utils.h"
#include "app/xml_reader.h"
#include "rooms/room_bounds.h"

TTrajectoryMover::TTrajectoryMover() = default;
TTrajectoryMover::~TTrajectoryMover() = default;

void TTrajectoryMover::LoadFromXml(const TiXmlElement* element, const std::string& owner) {
    if (element == nullptr) {
        return;
    }
    mTrajectoryFile = ReadXmlString(element, "trajfile", "");
    // The defaults are the current values, so an attribute left out keeps what was there before.
    mCalcAngle = ReadXmlBool(element, "calc_angle", mCalcAngle);
    mPathIndex = ReadXmlInt(element, "trajindex", mPathIndex);
    // Corners and sizes within 2^29, so a corner plus a size stays inside int.
    const auto pixels = [&](const char* name) {
        return ReadXmlIntWithin(element, name, 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
    };
    if (mTrajectoryFile != "ellipse") {
        mPaths.Load(mTrajectoryFile);
    } else {
        const int x1 = pixels("elipsex1");
        const int y1 = pixels("elipsey1");
        const int w = pixels("elipsew");
        const int h = pixels("elipseh");
        // The ellipse's opposite corner is the first corner plus the size. For example,
        // elipsex1=100 and elipsew=50 put the right edge at 150.
        mPaths.AddEllipse(x1, y1, x1 + w, y1 + h, static_cast<float>(pixels("amplituda")));
    }
    if (ReadXmlBool(element, "normalize", false)) {
        const int x = pixels("x");
        const int y = pixels("y");
        // Every path, not just the chosen one, gets the element's x and y as its origin.
        for (uint32_t i = 0; i < mPaths.GetCount(); ++i) {
            mPaths.GetPath(i)->SetOrigin(x, y);
        }
    }
    std::vector<std::string> pieces;
    ReadXmlStringList(element, "time", ';', pieces);
    // There is one time per path, zero wherever the text gives none.
    mTimes.assign(mPaths.GetCount(), 0.0f);
    // Pieces beyond the paths have no path to time.
    for (size_t i = 0; i < pieces.size() && i < mTimes.size(); ++i) {
        mTimes[i] = HoldFloat(std::atof(pieces[i].c_str()), -kLongestSeconds, kLongestSeconds, owner, "time");
    }
    // Zero times after the first take the first path's time. For example, "2;0;5" over three paths
    // gives {2,2,5}, and "2" alone gives {2,2,2}. Negative times stay as they are.
    for (size_t i = 1; i < mTimes.size(); ++i) {
        if (mTimes[i] == 0) {
            mTimes[i] = mTimes[0];
        }
    }
    // With no paths the index is left alone, which is harmless because Start returns early.
    if (mPaths.GetCount() > 0 && (mPathIndex < 0 || static_cast<uint32_t>(mPathIndex) >= mPaths.GetCount())) {
        TLogFile::Get()->Printf("warning: trajectory %s: path %d of %u, the first taken", mTrajectoryFile.c_str(),
                                mPathIndex, mPaths.GetCount());
        mPathIndex = 0;
    }
    if (mPaths.GetCount() > 0 && mTimes[static_cast<size_t>(mPathIndex)] <= 0) {
        TLogFile::Get()->Printf("warning: trajectory %s: no time for path %d, it never moves", mTrajectoryFile.c_str(),
                                mPathIndex);
    }
}

void TTrajectoryMover::Start() {
    // A Start during a run is ignored, so the run is not restarted from the path's beginning.
    if (mMoving || mPaths.GetCount() == 0) {
        return;
    }
    TSplinePath* path = mPaths.GetPath(static_cast<uint32_t>(mPathIndex));
    const size_t index = static_cast<size_t>(mPathIndex);
    if (path == nullptr || index >= mTimes.size() || mTimes[index] <= 0) {
        return;
    }
    mMoving = true;
    // The rate is the path length over its time. For example, a length of 600 with a time of 3
    // gives 200 per second.
    mMotion = std::make_unique<MoveObj_t>(path->ComputeLength() / mTimes[index], path);
    // The angle is fixed unless calc_angle asked for it to be computed.
    mMotion->mFixedAngle = !mCalcAngle;
    mMotion->Restart();
}

void TTrajectoryMover::Update(float seconds) {
    if (!mMoving) {
        return;
    }
    mMotion->Update(seconds);
    // The motion is kept after it finishes, so the getters still read the final point.
    if (mMotion->IsDone()) {
        mMoving = false;
    }
}

float TTrajectoryMover::GetX() const {
    return mMotion->GetX();
}

float TTrajectoryMover::GetY() const {
    return mMotion->GetY();
}

float TTrajectoryMover::GetAngle() const {
    return -mMotion->mAngle;
}

void TTrajectoryMover::Stop() {
    mMotion.reset();
    mMoving = false;
}

// Only the motion and the paths are cleared. The index, times and file name stay until they are
// overwritten.
void TTrajectoryMover::Reset() {
    Stop();
    mPaths.Clear();
}

void TTrajectoryMover::CopyDescription(const TTrajectoryMover& other) {
    Reset();
    for (uint32_t i = 0; i < other.mPaths.GetCount(); ++i) {
        // Each path is copied, so the two movers never share a path.
        mPaths.Add(std::make_unique<TSplinePath>(*other.mPaths.GetPath(i)));
    }
    mPathIndex = other.mPathIndex;
    mTrajectoryFile = other.mTrajectoryFile;
    mTimes = other.mTimes;
    mCalcAngle = other.mCalcAngle;
}

// ---- the effector ----

void TTrajectoryEffector::LoadFromXml(const TiXmlElement* element) {
    mHideAtEnd = ReadXmlBool(element, "hide", mHideAtEnd);
    // The mover is read before the name: its log lines take the name from the element.
    mMover.LoadFromXml(element, "effector " + ReadXmlString(element, "name", ""));
    // The base effector reads the element after the mover.
    TEffector::LoadFromXml(element);
}

void TTrajectoryEffector::Start() {
    mMover.Start();
    if (mHideAtEnd && mOwner != nullptr) {
        // This shows an owner that a previous run hid at its end, even if the mover then fails to
        // start.
        mOwner->SetVisible(true);
    }
}

void TTrajectoryEffector::Stop() {
    mMover.Stop();
}

void TTrajectoryEffector::Update(float seconds) {
    if (mOwner == nullptr) {
        return;
    }
    TEffector::Update(seconds);
    // The base update runs even when the mover is idle. Only the move itself is skipped.
    if (!mMover.IsMoving()) {
        return;
    }
    mMover.Update(seconds);
    mOwner->SetPosition(mMover.GetX(), mMover.GetY(), true);
    mOwner->mAngle = mMover.GetAngle();
    if (!mMover.IsMoving()) {
        // An endless loop starts the path again from its beginning. Any other loop value ends the
        // run here, with the owner hidden only if hide was set.
        if (mLoop == TKeyTrack::kEndless) {
            mMover.Start();
        } else if (mHideAtEnd) {
            mOwner->SetVisible(false);
        }
    }
}

std::unique_ptr<TEffector> TTrajectoryEffector::Clone() const {
    auto clone = std::make_unique<TTrajectoryEffector>();
    CopyTo(*clone);
    clone->mHideAtEnd = mHideAtEnd;
    clone->mMover.CopyDescription(mMover);
    // A running original gives a clone that starts fresh at the path's beginning, not at the
    // original's current point.
    if (mMover.IsMoving()) {
        clone->mMover.Start();
    }
    return clone;
}
