/*
 * Draws the ghost-catch sparkle. Each trail moves a head along an arc between two points and drops
 * a particle at the head's position on every update until it arrives. The trail then lives on
 * until its particles expire. The full effect builds six trails, drops each one as it ends, and
 * finishes when none remain.
 */
#include "rooms/catch_ghost_effect.h"

#include <cmath>

namespace {

const char* const kSparkleImage = "textures/effect/sparklegreen";
constexpr int kSparkleSize = 10;

} // namespace

TEffectCatchGhost::TEffectCatchGhost(int direction, TIntPoint from, TIntPoint to) {
    // Equal points mean there is no trip: the trail starts done and makes no sparkles.
    mMoverDone = from.x == to.x && from.y == to.y;
    const float dx = static_cast<float>(to.x - from.x), dy = static_cast<float>(to.y - from.y);
    const float distance = std::sqrt(dx * dx + dy * dy);
    // The bow grows with the distance, and direction sets its sign.
    mPath = TSplinePath::CreateArc(from.x, from.y, to.x, to.y, static_cast<float>(direction) * distance);
    // Its speed is the path's length: every trip takes one second.
    mMover = std::make_unique<MoveObj_t>(mPath->mTotalLength, mPath.get());
}

TEffectCatchGhost::~TEffectCatchGhost() = default;

bool TEffectCatchGhost::Update(float seconds) {
    if (mFinished) {
        return true;
    }
    ++mUpdates;
    if (!mMoverDone) {
        mMover->Move(seconds);
        mMoverDone = mMover->IsDone();
        // The end is reported at most once, and only after the head has actually run.
        if (mMoverDone && !mEndTold) {
            mEndTold = true;
            if (mEndListener != nullptr) {
                mEndListener->OnMoveFinished(mMover.get());
            }
        }
    }
    for (auto it = mSparkles.begin(); it != mSparkles.end();) {
        // A particle whose Update returns true is erased; erase returns the next element, so the
        // loop neither skips nor repeats one.
        it = (*it)->Update(seconds) ? mSparkles.erase(it) : it + 1;
    }
    if (!mMoverDone) {
        auto sparkle = std::make_unique<Particle>(mMover->GetX(), mMover->GetY(), 0.0f, kSparkleImage, 0, 0,
                                                  kSparkleSize, kSparkleSize);
        sparkle->mLifeStep = kSparkleLifeStep;
        sparkle->mParticleScale = kSparkleScale;
        sparkle->mFrameCount = kSparkleFrames;
        sparkle->mFramePeriod = 1;
        sparkle->mAdditive = true;
        mSparkles.push_back(std::move(sparkle));
    }
    // Finished only once the head is done and the last sparkle is gone.
    mFinished = mMoverDone && mSparkles.empty();
    return mFinished;
}

void TEffectCatchGhost::DrawEffect() {
    if (!mMoverDone) {
        mHead.SetPosition(mMover->GetX(), mMover->GetY(), true);
        mHead.Draw(1.0f);
    }
    for (const auto& sparkle : mSparkles) {
        sparkle->Draw(1.0f);
    }
}

TEffectCatchGhostFull::TEffectCatchGhostFull(int x0, int y0, int x1, int y1) {
    for (int direction : {1, -1}) {
        // The offsets push both ends down by 10, 30 and 50.
        for (int offset : {10, 30, 50}) {
            mTrails.push_back(
                std::make_unique<TEffectCatchGhost>(direction, TIntPoint{x0, y0 + offset}, TIntPoint{x1, y1 + offset}));
        }
    }
}

TEffectCatchGhostFull::~TEffectCatchGhostFull() = default;

bool TEffectCatchGhostFull::Update(float seconds) {
    for (auto it = mTrails.begin(); it != mTrails.end();) {
        it = (*it)->Update(seconds) ? mTrails.erase(it) : it + 1;
    }
    mFinished = mTrails.empty();
    return mFinished;
}

void TEffectCatchGhostFull::DrawEffect() {
    for (const auto& trail : mTrails) {
        trail->DrawEffect();
    }
}
