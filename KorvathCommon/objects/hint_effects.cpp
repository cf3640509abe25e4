/*
 * Sparkle effects for hints. TSparkleTracks holds a half-turn rotation tween and scale and alpha
 * cyclers marked to stop half way; its Update reports the alpha track's end, and Draw copies the
 * current values into the image. EffectBlink is one sparkle that waits a random delay before
 * starting. TEffectRoomXoItemHint is one particle that rises from its spawn point after a random
 * delay. TEffectRoomXoHint keeps adding such particles at random points of its rectangle up to a
 * limit taken from its area, and its list deletes finished ones.
 */
#include "objects/hint_effects.h"

#include <cmath>
#include <cstdint>

#include "graphics/random15.h"
#include "objects/object_records.h"

namespace {

constexpr float kHalfTurn = 3.1415927f;

// 0 up to (not quite) 1.
float RandomFraction() {
    return static_cast<float>(Rand15() % 32767) / 32767.0f;
}

} // namespace

void TSparkleTracks::Setup(float startAngle, float turnSeconds, float scaleFrom, float scaleTo, float alphaFrom,
                           float alphaTo, float seconds) {
    // The angle turns by half a turn, in radians, over turnSeconds.
    angleTrack.Set(startAngle, startAngle + kHalfTurn, turnSeconds, true);
    scaleTrack.Setup(scaleFrom, scaleTo, scaleFrom, seconds);
    scaleTrack.stopHalfWay = true;
    alphaTrack.Setup(alphaFrom, alphaTo, alphaFrom, seconds);
    alphaTrack.stopHalfWay = true;
}

bool TSparkleTracks::Update(float seconds) {
    angleTrack.Update(seconds);
    scaleTrack.Update(seconds);
    // The sparkle's end is the alpha track's; the angle and scale tracks are not checked.
    return alphaTrack.Update(seconds);
}

void TSparkleTracks::Draw() {
    // Draw uses whatever the last Update left, so it shows the state after the most recent step.
    image.mAlpha = alphaTrack.tween.current;
    image.mAngle = angleTrack.current;
    image.SetScale(scaleTrack.tween.current);
    image.Draw(1.0f);
}

EffectBlink::EffectBlink(int x, int y, float blinkTime, const std::string& imageName, float maxDelay)
    : mBlinkTime(blinkTime) {
    mSparkle.image.SetImage(imageName);
    mSparkle.image.SetPosition(static_cast<float>(x), static_cast<float>(y), true);
    // With maxDelay 2 the wait is anything from 0 up to 2 seconds; a wait of exactly 0 starts at
    // once, otherwise Update starts it when the wait runs out.
    mDelay = RandomFraction() * maxDelay;
    if (mDelay == 0) {
        Start();
    }
}

void EffectBlink::Start() {
    const float angle = DegToRad(RandomFraction() * 179.0f);
    // Scale and alpha both go from 0 to 1 over the blink time, starting at a random angle of 0 to
    // 179 degrees.
    mSparkle.Setup(angle, std::fabs(mBlinkTime), 0, 1, 0, 1, mBlinkTime);
}

bool EffectBlink::Update(float seconds) {
    if (mDelay > 0) {
        mDelay -= seconds;
        if (mDelay > 0) {
            return false;
        }
        // The same step that ends the wait then also advances the sparkle by the whole of seconds.
        Start();
    }
    return mSparkle.Update(seconds);
}

bool EffectBlink::IsFinished() {
    // The delay is checked first, so a sparkle still waiting never counts as finished.
    return mDelay <= 0 && mSparkle.alphaTrack.finished;
}

void EffectBlink::DrawEffect() {
    mSparkle.Draw();
}

TEffectRoomXoItemHint::TEffectRoomXoItemHint(int x, int y) : mSpawnX(x), mSpawnY(y) {
    const float angle = DegToRad(static_cast<float>(Rand15() % 179));
    // Half a turn in 1.5 seconds, scale 0.2 to 1 and alpha 1 to 0.5 over 1 second.
    mSparkle.Setup(angle, 1.5f, 0.2f, 1.0f, 1.0f, 0.5f, 1.0f);
    mSparkle.image.SetImage("textures/effect/particles");
    TRenderState& state = mSparkle.image.mRenderState;
    state.srcX = 32;
    state.srcY = 64;
    state.srcW = 32;
    state.srcH = 32;
    // Only the 32 x 32 region at 32, 64 of the particle texture is drawn.
    state.flags |= TRenderState::kSourceRect;
    mSparkle.image.SetPosition(static_cast<float>(x), static_cast<float>(y), true);
    // The delay is under a second and is counted against mElapsed.
    mDelay = RandomFraction();
}

bool TEffectRoomXoItemHint::Update(float seconds) {
    mElapsed += seconds;
    if (mElapsed < mDelay) {
        return false;
    }
    // The rise is set up only once, on the first update past the delay: from the spawn point to
    // spawnY minus 50 minus the remainder of Rand15() by 50, over 2.5 seconds.
    if (!mRising && !mRise.moving) {
        mRise.MoveTo(mSpawnX, mSpawnY, mSpawnX, mSpawnY - Rand15() % 50 - 50, 2.5f);
        mRising = true;
    }
    mRise.Update(seconds);
    mFinished = mSparkle.Update(seconds);
    return mFinished;
}

void TEffectRoomXoItemHint::DrawEffect() {
    // The position comes from the mover at draw time, not from Update.
    mSparkle.image.SetPosition(mRise.currentX, mRise.currentY, true);
    mSparkle.Draw();
}

TEffectRoomXoHint::TEffectRoomXoHint(int left, int top, int right, int bottom)
    : mLeft(left), mTop(top), mRight(right), mBottom(bottom) {
    mSparkles.mDeleteFinished = true;
    // The rectangle comes from the object's data: its area is taken in 64 bits, so a huge rectangle gives the
    // largest limit rather than a wrapped one.
    const int64_t area = (static_cast<int64_t>(right) - left) * (static_cast<int64_t>(bottom) - top);
    // The limit is 0.15% of the area: a 200 x 100 rectangle gives 20000 x 100 / 10000 x 15 / 100 =
    // 30 sparkles.
    const float limit = static_cast<float>(area) * 100 / 10000 * 15 / 100;
    // 2^31 is the first float beyond int.
    constexpr float kBeyondInt = 2147483648.0f;
    mSparkleLimit = limit >= kBeyondInt ? INT32_MAX : limit <= -kBeyondInt ? INT32_MIN : static_cast<int>(limit);
}

bool TEffectRoomXoHint::Update(float seconds) {
    // At most one sparkle is added per update, so the count climbs to the limit over several
    // frames.
    if (static_cast<int>(mSparkles.GetCount()) < mSparkleLimit) {
        const int x = static_cast<int>(mLeft + Rand15() % (static_cast<int64_t>(mRight) - mLeft));
        const int y = static_cast<int>(mTop + Rand15() % (static_cast<int64_t>(mBottom) - mTop));
        mSparkles.Add(0, new TEffectRoomXoItemHint(x, y));
    }
    mSparkles.Update(seconds);
    // The effect itself never reports finished; only its sparkles do.
    return false;
}

void TEffectRoomXoHint::DrawEffect() {
    mSparkles.Draw();
}
