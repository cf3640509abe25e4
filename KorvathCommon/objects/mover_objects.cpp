#include "objects/mover_objects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/buffer.h"
#include "app/data_bounds.h"
#include "app/log.h"
#include "app/string_utils.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "graphics/saved_flags.h"
#include "media/sound_manager.h"
#include "objects/scene_values.h"

namespace {

// A target's reach either side of it, at most: its place is held within 2^29 pixels, so sums stay inside int.
constexpr int kFarRadius = 536870912;

// "x,y" as "%d,%d" reads it, each held within 2^29 pixels: what does not read as a number stays 0.
std::pair<int, int> ParsePosition(const std::string& piece, const std::string& owner) {
    const char* text = piece.c_str();
    char* end = nullptr;
    const long long x = std::strtoll(text, &end, 10);
    long long y = 0;
    if (end != text && *end == ',') {
        y = std::strtoll(end + 1, nullptr, 10);
    }
    return {HoldInt(x, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner, "poss"),
            HoldInt(y, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner, "poss")};
}

// A time as "%f" reads it, held within a million seconds: what does not read as a number stays 0.
float ParseTime(const std::string& piece, const std::string& owner) {
    const char* text = piece.c_str();
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    return end == text ? 0.0f : HoldFloat(value, -kLargestFactor, kLargestFactor, owner, "time");
}

} // namespace

// ---- mover ----

void TMoverObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    const std::string owner = "mover " + mName;
    std::vector<std::string> pieces;
    ReadXmlStringList(element, "poss", ';', pieces);
    mPositions.clear();
    for (const std::string& piece : pieces) {
        mPositions.push_back(ParsePosition(piece, owner));
    }
    mPositionCount = static_cast<int>(mPositions.size());
    if (!mPositions.empty()) {
        mX = static_cast<float>(mPositions[0].first);
        mY = static_cast<float>(mPositions[0].second);
        RefreshCachedDrawPosition();
    }
    ReadXmlStringList(element, "time", ';', pieces);
    mTimes.assign(std::max(mPositions.size(), pieces.size()), 0.0f);
    for (size_t i = 0; i < pieces.size(); ++i) {
        mTimes[i] = ParseTime(pieces[i], owner);
    }
    for (size_t i = 1; i < mTimes.size(); ++i) {
        if (mTimes[i] == 0) {
            mTimes[i] = mTimes[0];
        }
    }
    const std::string anim = ReadXmlString(element, "animtype", "");
    mAnimType = anim.empty() || anim == "looped" ? kAnimWrap : kAnimStay;
    mOnClick = ReadXmlBool(element, "onclick", true);
    mContinueSteps = ReadXmlBool(element, "continuesteps", false);
    // A target places its own eight points once this reader is done.
    if (mPositions.empty() && dynamic_cast<TTargetObject*>(this) == nullptr) {
        TLogFile::Get()->Printf("mover %s: no positions, it stays where it is", mName.c_str());
    }
    if (mActive) {
        Activate(0, 0, 0);
    }
}

void TMoverObject::NextIndex() {
    if (mPositionCount <= 0) {
        return;
    }
    if (mAnimType == kAnimStay) {
        mTargetIndex = std::min(mTargetIndex + 1, mPositionCount - 1);
    } else if (mAnimType == kAnimWrap) {
        mTargetIndex = mTargetIndex + 1 >= mPositionCount ? 0 : mTargetIndex + 1;
    }
}

void TMoverObject::PlaceAt(int index) {
    SetPosition(static_cast<float>(mPositions[static_cast<size_t>(index)].first),
                static_cast<float>(mPositions[static_cast<size_t>(index)].second), true);
}

bool TMoverObject::StartMove() {
    if (!HasPosition(mCurrentIndex) || !HasPosition(mTargetIndex)) {
        mMoving = false;
        mActive = false;
        return false;
    }
    const size_t current = static_cast<size_t>(mCurrentIndex);
    if (current < mTimes.size() && mTimes[current] != 0) {
        NextIndex();
        if (mTargetIndex != mCurrentIndex) {
            const auto& from = mPositions[current];
            const auto& to = mPositions[static_cast<size_t>(mTargetIndex)];
            mPointMover.StartSegment(static_cast<float>(from.first), static_cast<float>(from.second),
                                     static_cast<float>(to.first), static_cast<float>(to.second), mTimes[current], 0,
                                     true);
            mMoving = true;
        }
    } else {
        mMoving = false;
        NextIndex();
        mCurrentIndex = mTargetIndex;
        PlaceAt(mTargetIndex);
    }
    mActive = mMoving;
    return mMoving;
}

void TMoverObject::Activate(int index, int x, int y) {
    TObject::Activate(index, x, y);
    StartMove();
}

void TMoverObject::DoClickAction(int clickNumber, int x, int y) {
    if (!mOnClick) {
        return;
    }
    StartMove();
    if (!mSound.empty()) {
        PlaySpaceSound(mSound);
    }
}

bool TMoverObject::Update(float seconds) {
    if (mMoving) {
        const bool done = mPointMover.Update(seconds);
        if (mPointMover.moving) {
            SetPosition(mPointMover.currentX, mPointMover.currentY, true);
        }
        if (done || !mPointMover.moving) {
            mCurrentIndex = mTargetIndex;
            mActive = false;
            mMoving = false;
            PlaceAt(mCurrentIndex);
            ApplyAfterEvent(0);
            if (mCurrentIndex == mPositionCount - 1) {
                ApplyAfterEvent(1);
            }
            if (mContinueSteps) {
                StartMove();
            }
        }
    }
    TObject::Update(seconds);
    return false;
}

void TMoverObject::MoveBy(int dx, int dy) {
    TObject::MoveBy(dx, dy);
    // Held within 2^29 pixels as they were loaded, however far the owner moves them.
    for (auto& [x, y] : mPositions) {
        x = WholeNumber(static_cast<double>(x) + dx);
        y = WholeNumber(static_cast<double>(y) + dy);
    }
}

void TMoverObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    writer.WriteInt32(mCurrentIndex);
    writer.WriteInt32(mTargetIndex);
    writer.WriteInt32(mPositionCount);
    WriteFlag(writer, mMoving);
    writer.WriteInt32(static_cast<int>(mPositions.size()));
    for (const auto& [x, y] : mPositions) {
        writer.WriteInt32(x);
        writer.WriteInt32(y);
    }
    mPointMover.Write(writer);
}

void TMoverObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    mCurrentIndex = reader.ReadInt32();
    mTargetIndex = reader.ReadInt32();
    mPositionCount = reader.ReadInt32();
    mMoving = ReadFlag(reader);
    const int count = reader.ReadInt32();
    // Each position takes 8 bytes; a count the record cannot hold is damage, not a list.
    if (count < 0 || count > reader.GetBytesLeft() / 8) {
        TLogFile::Get()->Printf("mover %s: saved position count %d refused", mName.c_str(), count);
        reader.SetFailed();
        return;
    }
    mPositions.resize(static_cast<size_t>(count));
    // Within 2^29 pixels as the loaded ones, so moving them along stays inside int.
    const std::string owner = "mover " + mName;
    for (auto& [x, y] : mPositions) {
        x = HoldInt(reader.ReadInt32(), -kFarBeyondAnyUse, kFarBeyondAnyUse, owner, "saved position");
        y = HoldInt(reader.ReadInt32(), -kFarBeyondAnyUse, kFarBeyondAnyUse, owner, "saved position");
    }
    mPointMover.Read(reader);
    if (mPositionCount != count || !HasPosition(mCurrentIndex) || !HasPosition(mTargetIndex)) {
        TLogFile::Get()->Printf("mover %s: saved indices %d, %d of %d positions refused", mName.c_str(), mCurrentIndex,
                                mTargetIndex, count);
        mPositionCount = count;
        mCurrentIndex = mTargetIndex = 0;
        mMoving = false;
        mActive = false;
        return;
    }
    if (mActive && mMoving && !mPointMover.moving) {
        // The segment was saved as it ended: finish it on the next update.
        mPointMover.JumpTo(static_cast<float>(mPositions[static_cast<size_t>(mTargetIndex)].first),
                           static_cast<float>(mPositions[static_cast<size_t>(mTargetIndex)].second));
    }
}

// ---- target ----

void TTargetObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TMoverObject::LoadFromXml(element, folder);
    mTargetRadius = ReadXmlPixels(element, "targetradius", 25, "target " + mName);
    mMaxRadius = ReadXmlInt(element, "maxradius", 45);
    // Its positions lie this far either side of it: beyond any screen they would overflow int.
    if (mMaxRadius > kFarRadius || mMaxRadius < -kFarRadius) {
        TLogFile::Get()->Printf("target %s: max radius %d refused, 45 used", mName.c_str(), mMaxRadius);
        mMaxRadius = 45;
    }
    const float time = ReadSceneValue(element, "time", 0, "target " + mName);
    const int x = WholePixels(GetX()), y = WholePixels(GetY()), r = mMaxRadius;
    mPositions = {{x, y}, {x + r, y}, {x, y}, {x - r, y}, {x, y}, {x, y + r}, {x, y}, {x, y - r}};
    mPositionCount = 8;
    mTimes.assign(8, time);
}

bool TTargetObject::IsSolved() const {
    auto* self = const_cast<TTargetObject*>(this);
    // In doubles: the cached place is the draw position counted to int's ends.
    const double dx = static_cast<double>(WholePixels(self->GetX())) - mCachedDrawX;
    const double dy = static_cast<double>(WholePixels(self->GetY())) - mCachedDrawY;
    self->mSolved = std::sqrt(dx * dx + dy * dy) <= mTargetRadius;
    return mSolved;
}

// ---- arc ----

void TArcMotion::Setup(bool play) {
    currentAngle = startAngle;
    elapsed = 0;
    running = play;
    finished = false;
    passes = 0;
    centreX = rectX + rectW / 2;
    centreY = rectY + rectH / 2;
    // Stands on the ellipse from the start, even when a pass of no time ends before its first step.
    PlacePoint();
}

void TArcMotion::PlacePoint() {
    // Without width or height there is no ellipse (its radius would be 0 / 0): the point stays where it is.
    if (rectW <= 0 || rectH <= 0) {
        return;
    }
    const double theta = currentAngle * M_PI / 180.0;
    // The polar radius of the ellipse whose longer half-axis a lies along x, whichever side of the rectangle
    // is the longer one.
    const double a = std::max(rectW, rectH) / 2.0, b = std::min(rectW, rectH) / 2.0;
    const double c = std::cos(theta), s = std::sin(theta);
    const double rho = a * b / std::sqrt(b * b * c * c + a * a * s * s);
    x = WholeNumber(centreX - c * rho);
    y = WholeNumber(centreY - s * rho);
}

void TArcMotion::Step(float dt) {
    if (!running || elapsed >= time) {
        running = false;
        finished = true;
        return;
    }
    if (clockwise) {
        float sweep = endAngle - startAngle;
        sweep += sweep < 0 ? 360.0f : 0.0f;
        currentAngle += sweep * dt / time;
    } else {
        float sweep = startAngle - endAngle;
        sweep += sweep < 0 ? 360.0f : 0.0f;
        currentAngle -= sweep * dt / time;
    }
    // Wrapped whole, not by one turn: a short pass with a wide sweep turns several times in one update,
    // and an angle that kept growing would lose its precision (and its saved value).
    currentAngle = std::fmod(currentAngle, 360.0f);
    if (currentAngle < 0) {
        currentAngle += 360.0f;
    }
    PlacePoint();
    elapsed += dt;
    if (elapsed < time) {
        return;
    }
    // Passes count against "loop" - 1 from the start of each pass: -1 runs for ever, 2 or less stops after
    // one pass, 3 and more never stop.
    ++passes;
    if (loop == -1 || passes < loop - 1) {
        passes = 0;
        elapsed = 0;
    } else {
        running = false;
        finished = true;
    }
}

void TArcMoverObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    const std::string owner = "arc mover " + mName;
    mArc.rectX = ReadXmlPixels(element, "rectX", 0, owner);
    mArc.rectY = ReadXmlPixels(element, "rectY", 0, owner);
    mArc.rectW = ReadXmlPixels(element, "rectW", 0, owner);
    mArc.rectH = ReadXmlPixels(element, "rectH", 0, owner);
    mArc.startAngle = ReadSceneValue(element, "startAngle", 0, owner);
    mArc.endAngle = ReadSceneValue(element, "sweepAngle", 0, owner);
    mArc.time = ReadSceneValue(element, "time", 0, owner);
    mArc.clockwise = ReadXmlBool(element, "clockwise", true);
    const bool play = ReadXmlBool(element, "play", false);
    mPlaySound = ReadXmlString(element, "play_sound", "");
    // Passes are counted against it less 1.
    mArc.loop = ReadSceneCount(element, "loop", 1, -kMostCounts, owner);
    mValidRect = mArc.rectW > 0 && mArc.rectH > 0;
    if (!mValidRect) {
        // Its passes still take their time, play their sound and report: a room may time a reaction by them.
        TLogFile::Get()->Printf("arc mover %s: rectangle %d x %d has no ellipse, it stays still", mName.c_str(),
                                mArc.rectW, mArc.rectH);
    }
    mArc.Setup(play);
    if (play) {
        Activate(0, 0, 0);
    }
}

void TArcMoverObject::Activate(int index, int x, int y) {
    mArc.running = true;
    // A new run must not report the end of the previous one again.
    mArc.finished = false;
    mArc.passes = 0;
    mArc.elapsed = 0;
    PlaySpaceSound(mPlaySound);
}

void TArcMoverObject::Deactivate(int index, int x, int y) {
    TObject::Deactivate(index, x, y);
    TSoundManager::GetInstance()->StopSound(mPlaySound);
}

bool TArcMoverObject::Update(float seconds) {
    TObject::Update(seconds);
    if (mArc.running) {
        mArc.Step(seconds);
        if (mValidRect) {
            SetPosition(static_cast<float>(mArc.x), static_cast<float>(mArc.y), true);
        }
        if (mArc.finished) {
            ApplyAfterEvent(0);
        }
    }
    return false;
}

void TArcMoverObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    WriteFixed1000(writer, mArc.currentAngle);
    WriteFixed1000(writer, mArc.elapsed);
    WriteFlag(writer, mArc.running);
    WriteFlag(writer, mArc.finished);
}

void TArcMoverObject::EndRunForRestore() {
    TObject::EndRunForRestore();
    mArc.passes = 0;
}

void TArcMoverObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    const std::string owner = LogOwner("arc_mover");
    // As its description's start angle, from which it turns.
    mArc.currentAngle = ReadFixed1000Within(reader, -kLargestFactor, kLargestFactor, owner, "saved angle");
    mArc.elapsed = ReadFixed1000Within(reader, 0, kLongestSeconds, owner, "saved elapsed");
    mArc.running = ReadFlag(reader);
    mArc.finished = ReadFlag(reader);
}
