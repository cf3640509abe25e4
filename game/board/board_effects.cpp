/*
 * Runs the game screen's short effects as small state machines built from tweens, point movers and
 * particles. Each effect's Update advances its timers by the frame's seconds and returns true once
 * it is finished. Draw renders from the current tween values, multiplied by the parent's alpha.
 * Listeners are held as weak references and checked for null before every call. Each milestone is
 * reported once, guarded by a flag or a one-way state change. Rings and bomb marks restart their
 * tweens whenever a growth ends; the caption, flying heads, counter and reward burst each run
 * through once.
 */
#include "board_effects.h"

#include <algorithm>
#include <cmath>

#include "app/string_utils.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "graphics/font_image.h"
#include "graphics/font_registry.h"
#include "graphics/random15.h"
#include "media/sound_manager.h"

namespace {

constexpr const char* kRingImages[] = {"textures/rings/ringyellow", "textures/rings/ringblue",
                                       "textures/rings/ringgreen", "textures/rings/ringpurple"};
// Drawn under a ring (not under a fixed picture), so the ring reads over pale cells where adding light
// changes nothing.
constexpr const char* kRingShadeImage = "textures/rings/ringshade";
// The start scale of a ring is drawn anew on every restart, so rings that restart together do not
// pulse in step.
constexpr float kRingStartScaleMin = 0.35f;
constexpr float kRingStartScaleMax = 0.40f;
// Extra seconds added at random to a growth's duration. The alpha fade keeps the exact duration,
// so a mark has faded out before its growth ends.
constexpr float kRestartSpread = 0.1f;

// A uniform value in [a, b], one fresh draw.
float RandomBetween(float a, float b) {
    // Example: with kRingStartScaleMin and kRingStartScaleMax this gives a ring's start scale
    // between 0.35 and 0.40.
    return a + static_cast<float>((Rand15() % 32767) / 32767.0) * (b - a);
}

// The fade travels in the image's own alpha, so the image is drawn with a parent alpha of 1.0.
void DrawImageAt(StaticImage& image, float x, float y, float scale, float alpha) {
    image.SetPosition(x, y, true);
    image.SetScale(scale);
    image.mAlpha = alpha;
    image.Draw(1.0f);
}

} // namespace

EffectGo::EffectGo(const std::string& image, int x, int y, float hold, EffectGoListener* listener, int kind, float fade)
    : mHold(hold), mFade(fade), mKind(kind), mListener(listener) {
    mImage.SetImage(image);
    mImage.SetPosition(static_cast<float>(x), static_cast<float>(y), true);
    mX = static_cast<float>(x);
    mY = static_cast<float>(y);
    // Only the fade-in runs at first; the scale stays at 1 until the hold ends.
    mAlphaTween.Set(0.0f, 1.0f, kFadeInTime, true);
    mScaleTween.SetValue(1.0f);
}

// The timer is never reset, so kHoldEnd is measured from creation. Example: with hold 0.5 the
// fade-in ends at 0.4 s and the fade and growth are armed at 0.5 s. Fading starts at 1.0 s. If
// hold is 1.0 or more, kHolding ends on the next update.
bool EffectGo::Update(float seconds) {
    switch (mState) {
    case kAppearing:
        mTimer += seconds;
        mAlphaTween.Update(seconds);
        if (mAlphaTween.finished && mTimer >= mHold) {
            // The fade-out and growth are only armed here. Neither tween is advanced during
            // kHolding, so the caption stays opaque at scale 1 until kFading.
            mAlphaTween.Set(1.0f, 0.0f, mFade, true);
            mScaleTween.Set(1.0f, kGrowScale, kGrowTime, true);
            mState = kHolding;
        }
        break;
    case kHolding:
        mTimer += seconds;
        if (mTimer >= kHoldEnd) {
            mState = kFading;
            if (mListener != nullptr) {
                mListener->OnEffectGoHoldEnd(this);
            }
        }
        break;
    case kFading:
        mScaleTween.Update(seconds);
        // The scale tween keeps being advanced after the finish; mFinished keeps
        // OnEffectGoFinished to a single call.
        if (!mFinished && mAlphaTween.Update(seconds)) {
            mFinished = true;
            if (mListener != nullptr) {
                mListener->OnEffectGoFinished(this);
            }
        }
        break;
    }
    return mFinished;
}

void EffectGo::Draw(float parentAlpha) {
    DrawImageAt(mImage, mX, mY, mScaleTween.current, mAlphaTween.current * parentAlpha);
}

EffectRemover::EffectRemover(int startX, int startY, const std::vector<TTarget>& targets,
                             EffectRemoverListener* listener, int tag)
    : mListener(listener), mTag(tag) {
    for (size_t i = 0; i < targets.size(); ++i) {
        const float dx = static_cast<float>(targets[i].x - startX);
        const float dy = static_cast<float>(targets[i].y - startY);
        // The arc bulges by a sixth of the straight distance, with the sign alternating by index
        // so that neighbouring arcs curve opposite ways. Example: a target 60 right and 80 down
        // gives a distance of 100, so the bulge is 16.7 for index 0 and -16.7 for index 1.
        const float bulge = std::sqrt(dx * dx + dy * dy) / 6.0f * (i % 2 == 0 ? 1.0f : -1.0f);
        THead head;
        head.path = TSplinePath::CreateArc(startX, startY, targets[i].x, targets[i].y, bulge);
        // The mover keeps a raw pointer to the path. THead declares path before mover, so the
        // mover is destroyed first. The path's heap address does not change when the head is moved
        // into mHeads.
        head.mover = std::make_unique<MoveObj_t>(kSpeedFactor * head.path->ComputeLength(), head.path.get());
        mHeads.push_back(std::move(head));
    }
}

void EffectRemover::LeaveTrailParticle(float x, float y) {
    // Opaque red, green, blue, magenta and cyan.
    static const TColorArgb kColours[] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 0, 255, 255}, {0, 255, 255, 255}};
    auto particle = std::make_unique<Particle>(x, y, 0.0f, kTrailImage, 0, 0, 0, 0);
    // Whole degrees 0 to 359, converted to radians.
    const float angle = static_cast<float>(Rand15() % 360) * 3.14159265f / 180.0f;
    particle->mVelocityX = kTrailSpeed * std::cos(angle);
    particle->mVelocityY = kTrailSpeed * std::sin(angle);
    particle->mColor = kColours[Rand15() % 5];
    particle->mCentred = true;
    mTrailParticles.push_back(std::move(particle));
}

// With no targets there are no heads and no trail, so the effect finishes and reports on its first
// update.
bool EffectRemover::Update(float seconds) {
    bool allArrived = true;
    for (THead& head : mHeads) {
        if (!head.mover->IsDone()) {
            head.mover->Update(seconds);
        }
        // Arrival is checked after the step, so a head that arrives in this update counts at once.
        allArrived = allArrived && head.mover->IsDone();
    }
    for (size_t i = 0; i < mHeads.size(); ++i) {
        THead& head = mHeads[i];
        // Heads that have arrived keep sparkling at their cells until the last one is there.
        if (!allArrived) {
            // Every head leaves one particle per update, including heads already parked at their
            // targets, as long as any head is still flying.
            LeaveTrailParticle(head.mover->mBaseX, head.mover->mBaseY);
        }
        if (head.mover->IsDone() && !head.reported) {
            head.reported = true;
            if (mListener != nullptr) {
                // The index reported is the target's position in the constructor's vector.
                mListener->OnRemoverTargetReached(this, static_cast<int>(i), mTag);
            }
        }
    }
    for (auto& particle : mTrailParticles) {
        particle->Update(seconds);
    }
    // The trail has to empty before the effect can finish, so the finish comes after the last
    // particle has expired, not at the last arrival.
    std::erase_if(mTrailParticles, [](const std::unique_ptr<Particle>& particle) { return particle->IsFinished(); });
    if (allArrived && mTrailParticles.empty() && !mFinished) {
        mFinished = true;
        if (mListener != nullptr) {
            mListener->OnRemoverFinished(this, mTag);
        }
    }
    return mFinished;
}

void EffectRemover::Draw(float parentAlpha) {
    for (auto& particle : mTrailParticles) {
        particle->Draw(parentAlpha);
    }
}

EffectBonusTime::EffectBonusTime(const TLayout& layout, EffectBonusTimeListener* listener)
    : mLayout(layout), mListener(listener) {
    mMover.StartSegment(layout.startX, layout.startY, layout.x, layout.y, layout.moveTime, 0, false);
    // The move and the fade-in both wait a third of the move time. Example: with the default 0.5 s
    // move, both wait about 0.17 s, and the fade-in then takes 0.25 s.
    mMover.startDelay = layout.moveTime / 3.0f;
    mAlphaTween.Set(0.0f, 1.0f, layout.moveTime * 0.5f, true);
    mAlphaTween.delay = mMover.startDelay;
    TiXmlDocument* document = nullptr;
    mAnimation.LoadFromXml(LoadXmlDocument(kAnimationFile, document), true, "");
    // The document is deleted once the animation has read it.
    delete document;
    RestartAnimation();
}

void EffectBonusTime::RestartAnimation() {
    // At least one frame is used, so the division below is never by zero.
    const int frames = std::max(mAnimation.mFrameCount, 1);
    // Each frame lasts life divided by the frame count, so one play spans the whole life. Example:
    // a 5 s life with 10 frames gives 0.5 s per frame.
    mAnimation.SetFrames(mLayout.life / static_cast<float>(frames), frames, mAnimation.mFrameWidth,
                         mAnimation.mFrameHeight);
    mAnimation.Play(1);
}

// The count reaches the listener only here, so the owner must delete the effect to deliver it, or
// call DropListener first to discard it.
EffectBonusTime::~EffectBonusTime() {
    if (mListener != nullptr) {
        mListener->OnBonusTime(mCount);
    }
}

void EffectBonusTime::AddCount() {
    PlaySoundByName("newpair");
    ++mCount;
    // Refilling the life in kShown postpones the flight back. During kEntering it has no lasting
    // effect, because arrival sets the life again.
    mLifeLeft = mLayout.life;
    RestartAnimation();
}

bool EffectBonusTime::Update(float seconds) {
    // The alpha, the animation and the mover advance in every phase. The phase logic only reacts
    // to the mover's arrival and to the life running out.
    mAlphaTween.Update(seconds);
    mAnimation.Update(seconds);
    const bool arrived = mMover.Update(seconds);
    switch (mPhase) {
    case kEntering:
        if (arrived) {
            mPhase = kShown;
            mLifeLeft = mLayout.life;
        }
        break;
    case kShown:
        mLifeLeft -= seconds;
        if (mLifeLeft <= 0) {
            mPhase = kLeaving;
            // The same segment is played in reverse, back to the start point.
            mMover.StartSegment(mLayout.x, mLayout.y, mLayout.startX, mLayout.startY, mLayout.moveTime, 0, false);
            mAlphaTween.Set(1.0f, 0.0f, mLayout.moveTime * 0.5f, true);
            if (mListener != nullptr) {
                mListener->OnBonusTimeShown(this);
            }
        }
        break;
    case kLeaving:
        if (arrived) {
            mPhase = kDone;
            mFinished = true;
        }
        break;
    case kDone:
        break;
    }
    return mFinished;
}

void EffectBonusTime::DrawEffect() {
    const float alpha = mAlphaTween.current;
    // Nothing is drawn while the alpha is zero, which covers the delay before the fade-in and the
    // end of the fade-out.
    if (alpha <= 0) {
        return;
    }
    mAnimation.mImage.SetPosition(mMover.currentX, mMover.currentY, true);
    mAnimation.Draw(alpha);
    ImageFont* font = TFontRegistry::GetInstance()->FindFont(kFont);
    // Without the font, only the animation is drawn.
    if (font == nullptr) {
        return;
    }
    // The count centred in its box beside the point.
    const std::wstring text = FromUtf8(FormatString("%d", mCount));
    const int left = WholePixels(mMover.currentX + mLayout.textDx);
    const int top = WholePixels(mMover.currentY + mLayout.textDy);
    // Example: a text 20 pixels wide in the 54-pixel box starts 17 pixels right of the box's left
    // edge.
    const int x = left + (kLabelWidth - font->GetTextWidthW(text)) / 2;
    const int y = top + (kLabelHeight + font->GetAscent() - font->GetDescent()) / 2;
    // Example: an alpha of 0.5 gives 127 after truncation, so the colour is 0x7fffffff, white at
    // half opacity.
    const auto a = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
    font->DrawStringW(x, y, text, (a << 24) | 0xffffffu, 0, nullptr, nullptr, true);
}

EffectGotReward::EffectGotReward(int x, int y, const std::string& image, float seconds) {
    mImage.SetImage(image);
    const int first = Rand15() % 6;
    for (int i = 0; i < kCopies; ++i) {
        // The six directions are spaced π/3 apart and share an offset of first radians, a whole
        // number from 0 to 5.
        const double angle = first + i * M_PI / 3.0;
        mMovers[i].StartSegment(static_cast<float>(x), static_cast<float>(y),
                                static_cast<float>(x + kDistance * std::cos(angle)),
                                static_cast<float>(y + kDistance * std::sin(angle)), seconds, 0, false);
    }
}

bool EffectGotReward::Update(float seconds) {
    bool allArrived = true;
    for (TPointMover& mover : mMovers) {
        if (!mover.done) {
            mover.Update(seconds);
        }
        allArrived = allArrived && mover.done;
    }
    // The burst finishes when every copy has reached its end point. The copies are never restarted
    // and never fade.
    mFinished = allArrived;
    return mFinished;
}

void EffectGotReward::Draw(float parentAlpha) {
    for (TPointMover& mover : mMovers) {
        DrawImageAt(mImage, mover.currentX, mover.currentY, 1.0f, parentAlpha);
    }
}

EffectChange3One::EffectChange3One(int x, int y, int dx, int dy, float endScale, float seconds)
    : mEndScale(endScale), mTime(seconds) {
    mX = static_cast<float>(x + dx);
    mY = static_cast<float>(y + dy);
    // Rings light up what they cover.
    mImage.mRenderState.blend = TRenderState::kBlendAdd;
    mShade.SetImage(kRingShadeImage);
    Reset();
}

EffectChange3One::EffectChange3One(int x, int y, float seconds, float endScale, float startAlpha)
    : mEndScale(endScale), mTime(seconds), mStartAlpha(startAlpha) {
    mX = static_cast<float>(x);
    mY = static_cast<float>(y);
    mImage.mRenderState.blend = TRenderState::kBlendAdd;
    mShade.SetImage(kRingShadeImage);
    Reset();
}

void EffectChange3One::Reset() {
    if (!mFixedImage) {
        // A ring of random colour picks one of the four ring images on each restart.
        mImage.SetImage(kRingImages[Rand15() % 4]);
    }
    mScaleTween.Set(RandomBetween(kRingStartScaleMin, kRingStartScaleMax), mEndScale,
                    RandomBetween(mTime, mTime + kRestartSpread), true);
    // Example: with mTime 0.5 the ring is invisible at 0.5 s, and its growth ends somewhere
    // between 0.5 and 0.6 s. That moment is when the next run starts.
    mAlphaTween.Set(mStartAlpha, 0.0f, mTime, true);
}

void EffectChange3One::SetImage(const std::string& name) {
    mImage.ReleaseImage();
    mImage.SetImage(name);
    mShade.ReleaseImage();
    // The shade is released and never drawn again, and from now on Reset keeps this picture.
    mFixedImage = true;
}

bool EffectChange3One::Update(float seconds) {
    mAlphaTween.Update(seconds);
    // Each end of growth counts one run and restarts the ring at once. With the default limit of
    // 1, the effect is finished after its first growth, having already restarted. With -1, it is
    // never finished.
    if (mScaleTween.Update(seconds)) {
        ++mRuns;
        Reset();
        // mFinished is only ever set, never cleared.
        mFinished = mFinished || (mRunLimit != -1 && mRuns >= mRunLimit);
    }
    return mFinished;
}

void EffectChange3One::Draw(float parentAlpha) {
    if (!mFixedImage) {
        // The shade is drawn first, at the same scale and alpha, so the ring is drawn over it.
        DrawImageAt(mShade, mX, mY, mScaleTween.current, mAlphaTween.current * parentAlpha);
    }
    DrawImageAt(mImage, mX, mY, mScaleTween.current, mAlphaTween.current * parentAlpha);
}

EffectOneBomb::EffectOneBomb(const std::string& image, int x, int y, float first, float startScale, float endScale,
                             float seconds)
    : mStartScale(startScale), mEndScale(endScale), mTime(seconds) {
    mImage.SetImage(image);
    mX = static_cast<float>(x);
    mY = static_cast<float>(y);
    Reset();
}

// The alpha fade uses exactly mTime, while the growth takes up to kRestartSpread longer.
void EffectOneBomb::Reset() {
    mScaleTween.Set(mStartScale, mEndScale, RandomBetween(mTime, mTime + kRestartSpread), true);
    mAlphaTween.Set(1.0f, 0.0f, mTime, true);
}

bool EffectOneBomb::Update(float seconds) {
    mAlphaTween.Update(seconds);
    // One run: the mark restarts when its growth ends and is finished with that.
    if (mScaleTween.Update(seconds)) {
        // The tweens restart, but the effect already reports itself finished on this update.
        Reset();
        mFinished = true;
    }
    return mFinished;
}

void EffectOneBomb::Draw(float parentAlpha) {
    DrawImageAt(mImage, mX, mY, mScaleTween.current, mAlphaTween.current * parentAlpha);
}
