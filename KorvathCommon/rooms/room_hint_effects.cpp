/*
 * Sparkle effects for room hints. An EffectHint adds one ring of RollingParticles around its
 * centre on each Update while it has steps left. Each particle circles that centre and fades out
 * over kLifeSeconds. The hint is finished once every particle has faded and been erased.
 * TEffectBackHint instead pulses one image's scale endlessly and finishes when its life tween
 * does.
 */
#include "rooms/room_hint_effects.h"

#include <cmath>

#include "app/whole_numbers.h"

namespace {

constexpr float kPi = 3.14159265358979f;

} // namespace

RollingParticle::RollingParticle(int x, int y, int centreX, int centreY, int radius, float angle)
    : mCentreX(centreX), mCentreY(centreY), mRadius(radius), mAngleNow(angle) {
    mX = static_cast<float>(x);
    mY = static_cast<float>(y);
    mImage.SetImage("textures/effect/adot_alpha");
    mImage.SetScale(0.3f);
    mFade.Set(1.0f, 0.0f, kLifeSeconds, true);
}

bool RollingParticle::Update(float seconds) {
    mAngleNow += seconds;
    const float r = static_cast<float>(mRadius);
    // The sum of sine and cosine puts the particle at r·√2 from the centre, since (sin a + cos a)²
    // + (cos a − sin a)² = 2. It turns one radian per second.
    mX = static_cast<float>(mCentreX) + r * std::sin(mAngleNow) + r * std::cos(mAngleNow);
    mY = static_cast<float>(mCentreY) + r * std::cos(mAngleNow) - r * std::sin(mAngleNow);
    mFade.Update(seconds);
    mAlpha = mFade.current;
    // The fade runs from 1 to 0, so the particle is done once its alpha reaches zero.
    mFinished = mAlpha <= 0.0f;
    return mFinished;
}

void RollingParticle::DrawParticle() {
    mImage.SetPosition(mX, mY, true);
    mImage.mAlpha = mAlpha;
    mImage.Draw(1.0f);
}

EffectHint::EffectHint(int x, int y, TObject* target) : mTarget(target), mCentreX(x), mCentreY(y) {
    mX = static_cast<float>(x);
    mY = static_cast<float>(y);
}

EffectHint::~EffectHint() = default;

bool EffectHint::Update(float seconds) {
    if (mStepsLeft > 0) {
        const float r = static_cast<float>(mRadius);
        // Both 0 and 360 degrees are included, so each ring holds six particles, two of them
        // starting at the same point.
        for (int degrees = 0; degrees <= 360; degrees += 72) {
            const float a = static_cast<float>(degrees) * kPi / 180.0f;
            const int x = mCentreX + WholePixels(r * std::sin(a) + r * std::cos(a));
            const int y = mCentreY + WholePixels(r * std::cos(a) - r * std::sin(a));
            mParticles.push_back(std::make_unique<RollingParticle>(x, y, mCentreX, mCentreY, mRadius, a));
        }
        // One ring per Update call, until the steps run out.
        --mStepsLeft;
    }
    mFade.Update(seconds);
    mPulse.Update(seconds);
    for (auto it = mParticles.begin(); it != mParticles.end();) {
        if ((*it)->Update(seconds)) {
            it = mParticles.erase(it);
        } else {
            ++it;
        }
    }
    // A hint whose particles have all faded, or that never spawned any, reports itself finished.
    mFinished = mParticles.empty();
    return mFinished;
}

void EffectHint::Draw(float parentAlpha) {
    for (const auto& particle : mParticles) {
        particle->Draw(parentAlpha);
    }
}

TEffectBackHint::TEffectBackHint(int x, int y, const std::string& imageName, float seconds) {
    mImage.SetImage(imageName);
    mImage.SetPosition(static_cast<float>(x), static_cast<float>(y), true);
    mPulse.Setup(1.0f, 0.95f, 0.9f, 1.0f);
    mPulse.cycleLimit = TValueCycler::kEndless;
    // fabs keeps the life tween running forward even when given a negative duration.
    mLife.Set(0.0f, 1.0f, std::fabs(seconds), true);
}

bool TEffectBackHint::Update(float seconds) {
    mLife.Update(seconds);
    mPulse.Update(seconds);
    mImage.SetScale(mPulse.tween.current);
    mFinished = mLife.finished;
    return mFinished;
}

void TEffectBackHint::DrawEffect() {
    mImage.Draw(1.0f);
}
