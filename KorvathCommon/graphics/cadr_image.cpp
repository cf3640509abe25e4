/*
 * Loads, advances and saves three kinds of frame animation. A TCadrImage reads its description,
 * and SetFrames builds one source rectangle per frame from the frame size and the texture width.
 * ShowFrame then copies one of these rectangles into the image's render state, so Draw shows only
 * that frame. Update steps the frames on elapsed seconds and calls EndPass at the strip's end,
 * which tells the listener and then rewinds, stays on the last frame or stops. TTimeCadrImage
 * steps on its own frame timer and a list of times, and TCadrImage2 draws one separate image at a
 * time at the animation's position plus that item's offset. SaveState and RestoreState write and
 * read the play state in the same order.
 */
#include "graphics/cadr_image.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "app/buffer.h"
#include "app/count_bounds.h"
#include "app/data_bounds.h"
#include "app/log.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "graphics/angles.h"
#include "graphics/data_numbers.h"
#include "graphics/saved_flags.h"

namespace {

// Who a strip's numbers belong to in the log lines of values held.
std::string StripOwner(const std::string& name) {
    return name.empty() ? "frame strip" : "frame strip " + name;
}
// Far more frames than any strip has; a larger count in a description is cut to it.
constexpr int32_t kMaxFrames = 4096;
} // namespace

void TCadrImage::Draw(float parentAlpha) {
    mImage.Draw(parentAlpha);
}

// Without an element every attribute takes its default.
void TCadrImage::LoadFromXml(const TiXmlElement* element, bool loadTextures, const std::string& folder) {
    // The folder is joined to the file name as it stands, so a folder needs its own trailing
    // separator.
    const std::string name = folder + ReadXmlString(element, "filename", "");
    const std::string owner = StripOwner(name);
    const int x = ReadXmlPixels(element, "x", 0, owner), y = ReadXmlPixels(element, "y", 0, owner);
    const int frames = ReadXmlInt(element, "frames", 0);
    const float speed = ReadXmlFinite(element, "speed", 0, owner);
    const int frameWidth = ReadXmlPixels(element, "cadrw", 0, owner);
    const int frameHeight = ReadXmlPixels(element, "cadrh", 0, owner);
    mTextureWidth = ReadXmlPixels(element, "tw", 0, owner);
    mTextureHeight = ReadXmlPixels(element, "th", 0, owner);
    // Read before SetFrames, which takes the start frame as the first frame shown.
    mStartFrame = ReadXmlInt(element, "startcadr", 0);
    mImage.SetPosition(static_cast<float>(x), static_cast<float>(y), false);
    mImageName = name;
    if (loadTextures) {
        mImage.SetImage(name);
    }
    // This comes after SetImage, because GetFrameRect prefers the loaded texture's width to "tw".
    // It also comes after mImageName is set, so a log line about the frame count names the file.
    SetFrames(speed, frames, frameWidth, frameHeight);

    mImage.mRenderState.blend =
        ReadXmlBool(element, "additive", false) ? TRenderState::kBlendAdd : TRenderState::kBlendAlpha;
    const float scale = ReadXmlFinite(element, "scale", 1.0f, owner);
    // A scale of 0 switches to separate axes: scale="0" scalex="2" scaley="0.5" gives
    // SetScaleXY(2, 0.5). When "scale" is absent it defaults to 1, and scalex and scaley are not
    // read at all.
    if (scale != 0) {
        mImage.SetScale(scale);
    } else {
        mImage.SetScaleXY(ReadXmlFinite(element, "scalex", 1.0f, owner), ReadXmlFinite(element, "scaley", 1.0f, owner));
    }
    // Data files give degrees; for example, 90 becomes about 1.5708 radians.
    mImage.mAngle = ReadXmlFinite(element, "angle", 0, owner) * kRadiansPerDegree;
    const int centreX = ReadXmlPixels(element, "centerx", 0, owner);
    const int centreY = ReadXmlPixels(element, "centery", 0, owner);
    // A custom centre is taken only when one coordinate is above 0. Both 0, or centerx="-5" with
    // centery="0", leave the image's own centre.
    if (centreX > 0 || centreY > 0) {
        mImage.mRenderState.centreX = static_cast<float>(centreX);
        mImage.mRenderState.centreY = static_cast<float>(centreY);
        mImage.mRenderState.flags |= TRenderState::kCentre;
        mImage.mCustomCentre = true;
    }
}

void TCadrImage::SetFrames(float secondsPerFrame, int32_t frameCount, int32_t frameWidth, int32_t frameHeight) {
    // Only the count is checked: -3 becomes 0 and 5000 becomes 4096, each with a log line. Frame
    // sizes pass as given.
    if (frameCount < 0 || frameCount > kMaxFrames) {
        TLogFile::Get()->Printf("frame strip %s: %d frames, using %d", mImageName.c_str(), frameCount,
                                frameCount < 0 ? 0 : kMaxFrames);
        frameCount = frameCount < 0 ? 0 : kMaxFrames;
    }
    mSecondsPerFrame = secondsPerFrame;
    mFrameCount = frameCount;
    mFrameWidth = frameWidth;
    mFrameHeight = frameHeight;
    // Resetting the frames also stops playback, so Play must follow before Update moves anything.
    mElapsed = 0;
    mPlaying = false;
    // The rectangles must exist before ValidFrame, which checks the start frame against
    // mFrames.size().
    BuildFrames(mFrameCount);
    mCurrentFrame = ValidFrame(mStartFrame);
    ShowFrame(mCurrentFrame);
}

void TCadrImage::BuildFrames(int32_t count) {
    // The list is rebuilt from scratch. A count of 0 leaves it empty, and ShowFrame then leaves
    // the source rectangle as it was.
    mFrames.clear();
    for (int32_t i = 0; i < count; ++i) {
        mFrames.push_back(GetFrameRect(i));
    }
}

TFrameRect TCadrImage::GetFrameRect(int32_t index) const {
    // With a zero frame size every frame is the same rectangle at the origin, and the division by
    // mFrameWidth below is never reached.
    if (mFrameWidth == 0 || mFrameHeight == 0) {
        return {0, 0, mFrameWidth, mFrameHeight};
    }
    const int32_t width =
        mImage.mTexture && mImage.mTexture->GetWidth() > 0 ? mImage.mTexture->GetWidth() : mTextureWidth;
    // A frame wider than the known width (or no width known) still makes one column.
    int32_t columns = width / mFrameWidth;
    if (columns == 0) {
        columns = 1;
    }
    // Far-fetched sizes in a description must not overflow the row offset.
    const int64_t y = std::clamp<int64_t>(static_cast<int64_t>(mFrameHeight) * (index / columns), INT32_MIN, INT32_MAX);
    // Worked example: a 256-wide texture with 64x32 frames gives 4 columns, so index 5 lies in
    // column 1, row 1, at {64, 32, 64, 32}.
    return {mFrameWidth * (index % columns), static_cast<int>(y), mFrameWidth, mFrameHeight};
}

int32_t TCadrImage::ValidFrame(int32_t index) const {
    return index >= 0 && index < static_cast<int32_t>(mFrames.size()) ? index : 0;
}

void TCadrImage::ShowFrame(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(mFrames.size())) {
        return;
    }
    const TFrameRect& rect = mFrames[static_cast<size_t>(index)];
    TRenderState& state = mImage.mRenderState;
    state.srcX = static_cast<float>(rect.x);
    state.srcY = static_cast<float>(rect.y);
    state.srcW = static_cast<float>(rect.w);
    state.srcH = static_cast<float>(rect.h);
    // This file only ever sets the flag, so after the first shown frame the image keeps drawing a
    // sub-rectangle.
    state.flags |= TRenderState::kSourceRect;
}

void TCadrImage::SetFrame(int32_t index) {
    // The index is stored even when no such frame exists; ShowFrame then ignores it.
    mCurrentFrame = index;
    // Before any SetFrames, mFrameCount is 1 with zero sizes, so this builds the single rectangle
    // {0, 0, 0, 0}.
    if (mFrames.empty()) {
        BuildFrames(mFrameCount);
    }
    ShowFrame(index);
}

void TCadrImage::SetAngleAboutFrameCentre(float angle) {
    mImage.mAngle = angle;
    TRenderState& state = mImage.mRenderState;
    // The centre is the middle of the current source rectangle in texture pixels: srcX 64 with
    // srcW 64 gives 96. It is not moved when the frame later changes, and without a source width
    // only the angle changes.
    if (state.srcW > 0) {
        state.centreX = static_cast<float>(WholePixels(state.srcW * 0.5f + state.srcX));
        state.centreY = static_cast<float>(WholePixels(state.srcH * 0.5f + state.srcY));
        state.flags |= TRenderState::kCentre;
        mImage.mCustomCentre = true;
    }
}

void TCadrImage::Play(int32_t loops) {
    if (mFrames.empty()) {
        return;
    }
    // Resuming keeps the loop count and loops done, and ignores loops. Clearing mPaused makes the
    // following Play rewind again.
    if (mPaused) {
        mPaused = false;
    } else {
        mCurrentFrame = ValidFrame(mStartFrame);
        mElapsed = 0;
        ShowFrame(mCurrentFrame);
        mLoopCount = loops;
        mLoopsDone = 0;
    }
    mPlaying = true;
}

bool TCadrImage::Update(float seconds) {
    if (!mPlaying) {
        return true;
    }
    // At most one frame is stepped per call, and leftover time is dropped. With 0.1 s frames, an
    // update of 0.35 s moves one frame and sets elapsed to 0. With 0 s frames, every call moves a
    // frame.
    mElapsed += seconds;
    if (mElapsed < mSecondsPerFrame) {
        return false;
    }
    ++mCurrentFrame;
    mElapsed = 0;
    // mFrameCount matches mFrames.size() once SetFrames has run.
    if (mCurrentFrame >= mFrameCount) {
        EndPass();
    }
    ShowFrame(mCurrentFrame);
    // Even the update that ends the last pass returns false; true comes on the next call.
    return false;
}

// A pass rewinds to frame 0, or, staying on the last frame, ends every pass there.
void TCadrImage::EndPass() {
    // The listener runs before the pass is counted, so it still sees mPlaying set and the loops
    // done before this pass.
    if (mListener != nullptr) {
        mListener->OnLoopEnd(this);
    }
    if (mLoopCount == kEndless) {
        mCurrentFrame = 0;
        return;
    }
    // A count of 0 is reached by the first pass as well.
    if (++mLoopsDone >= mLoopCount) {
        mLoopsDone = 0;
        mPlaying = false;
    }
    // An endless strip always rewinds to 0 above, whatever mStayOnLast says.
    mCurrentFrame = mStayOnLast ? mFrameCount - 1 : 0;
}

void TCadrImage::SaveState(TBaseBuffer& buffer) {
    // The field order here is the order RestoreState reads. The start frame, sizes and frame list
    // are not saved; they come from the description.
    WriteFlag(buffer, mPlaying);
    WriteFixed1000(buffer, mElapsed);
    buffer.WriteInt32(mCurrentFrame);
    buffer.WriteInt32(mLoopsDone);
    buffer.WriteInt32(mLoopCount);
}

void TCadrImage::RestoreState(TBaseBuffer& buffer) {
    // The strip's description must be loaded first, because the saved frame is checked against its
    // frame count.
    const std::string owner = StripOwner(mImageName);
    mPlaying = ReadFlag(buffer);
    // Elapsed time is held between 0 and kLongestSeconds.
    mElapsed = ReadFixed1000Within(buffer, 0, kLongestSeconds, owner, "saved elapsed");
    // The next frame time adds one to the frame: a frame within the strip always takes it (a record saved by
    // another room's strip or mover may hold any number here).
    mCurrentFrame = ReadIndex(buffer, static_cast<size_t>(std::max(mFrameCount, 0)), owner, "saved frame");
    // A pass adds one to the loops done: a saved count at int's end could not take it.
    mLoopsDone = HoldInt(buffer.ReadInt32(), 0, INT32_MAX - 1, owner, "saved loops done");
    mLoopCount = ReadInt32Within(buffer, -kMostCounts, kMostCounts, owner, "saved loop count");
    // Only a playing strip shows its restored frame; a stopped strip keeps the rectangle it
    // already showed.
    if (mPlaying) {
        ShowFrame(mCurrentFrame);
    }
}

void TTimeCadrImage::LoadTimes(const TiXmlElement* element) {
    std::vector<std::string> pieces;
    ReadXmlStringList(element, "ctime", ',', pieces);
    // Only the first time outside the bounds is logged. A piece that atof cannot read becomes 0,
    // and StartTimer starts no timer for it.
    TListHolds holds(StripOwner(mImageName), "ctime");
    for (const std::string& piece : pieces) {
        mTimes.push_back(holds.Finite(std::atof(piece.c_str())));
    }
    mTimeCursor = 0;
}

void TTimeCadrImage::StartTimer(size_t timeIndex) {
    // With no timer running, Update does not wait on this time. For "0.5,0,0.2", the second frame
    // lasts a single Update call.
    if (timeIndex < mTimes.size() && mTimes[timeIndex] > 0) {
        mFrameTimer.Start(mTimes[timeIndex]);
    }
}

void TTimeCadrImage::Play(int32_t loops) {
    mTimeCursor = 0;
    // This class steps on its own counters, and the base mPlaying and mElapsed are left untouched.
    mFrameCounter = 0;
    // A count below -1 counts down without end, as -1 plays without end; taken as -1, it never reaches int's
    // end on the way.
    mLoopsLeft = std::max(loops, kEndless);
    mTimePlaying = true;
    SetFrame(0);
    StartTimer(0);
}

bool TTimeCadrImage::Update(float seconds) {
    if (!mTimePlaying) {
        return true;
    }
    if (mFrameTimer.IsRunning() && !mFrameTimer.Update(seconds)) {
        return false;
    }
    // The time cursor and the frame counter advance separately.
    if (++mTimeCursor >= mTimes.size()) {
        // A count of 0 goes to -1 here and so never runs out: the strip plays without end.
        if (mLoopsLeft != kEndless && --mLoopsLeft == 0) {
            Stop();
            return true;
        }
        mTimeCursor = 0;
    }
    // With 3 times and 5 frames, the first pass shows frames 0 to 2, and the second pass starts on
    // frame 3 with the first time, because the counter only wraps at the frame count.
    if (++mFrameCounter >= static_cast<int32_t>(mFrames.size())) {
        mFrameCounter = 0;
    }
    SetFrame(mFrameCounter);
    StartTimer(mTimeCursor);
    return false;
}

void TTimeCadrImage::SaveState(TBaseBuffer& buffer) {
    // The fields are appended after the base record, in the order that RestoreState reads them.
    TCadrImage::SaveState(buffer);
    buffer.WriteInt32(mFrameCounter);
    buffer.WriteInt32(mLoopsLeft);
    WriteFlag(buffer, mTimePlaying);
    buffer.WriteInt32(static_cast<int32_t>(mTimeCursor));
}

void TTimeCadrImage::RestoreState(TBaseBuffer& buffer) {
    TCadrImage::RestoreState(buffer);
    const std::string owner = StripOwner(mImageName);
    // The counter is checked against the built frames and the cursor against the times, so both
    // must be loaded before this is called.
    mFrameCounter = ReadIndex(buffer, mFrames.size(), owner, "saved frame counter");
    mLoopsLeft = ReadInt32Within(buffer, kEndless, kMostCounts, owner, "saved loops left");
    mTimePlaying = ReadFlag(buffer);
    mTimeCursor = static_cast<size_t>(ReadIndex(buffer, mTimes.size(), owner, "saved time cursor"));
    if (mTimePlaying) {
        ShowFrame(mFrameCounter);
        // More frames than times: a frame counter past the times has none to start.
        StartTimer(static_cast<size_t>(static_cast<uint32_t>(mFrameCounter)));
    }
}

// Without an element every attribute takes its default and there are no frames.
void TCadrImage2::LoadFromXml(const TiXmlElement* element, bool loadTextures) {
    const std::string name = ReadXmlString(element, "name", "");
    const std::string owner = name.empty() ? "key frames" : "key frames " + name;
    // The owner name is used in every log line for the values read below.
    mSecondsPerFrame = ReadXmlFinite(element, "time", kDefaultFrameSeconds, owner);
    const int x = ReadXmlPixels(element, "x", 0, owner), y = ReadXmlPixels(element, "y", 0, owner);
    const float scaleX = ReadXmlFinite(element, "scalex", 1.0f, owner);
    const float scaleY = ReadXmlFinite(element, "scaley", 1.0f, owner);
    mAnimAlpha = ReadXmlFinite(element, "a", 1.0f, owner);
    mAnimAngle = ReadXmlFinite(element, "angle", 0, owner) * kRadiansPerDegree;
    // Items are read in order. Reading stops once EntryFits refuses the current count against
    // kMostListEntries.
    mFrames.clear();
    for (const TiXmlElement* item = element != nullptr ? element->FirstChildElement("item") : nullptr; item != nullptr;
         item = item->NextSiblingElement("item")) {
        if (!EntryFits(static_cast<long long>(mFrames.size()), kMostListEntries, owner, "items")) {
            break;
        }
        auto frame = std::make_unique<TCadrImage2Frame>();
        frame->name = ReadXmlString(item, "name", "");
        frame->image.mImageName = frame->name;
        frame->x = ReadXmlPixels(item, "x", 0, owner + " item " + frame->name);
        frame->y = ReadXmlPixels(item, "y", 0, owner + " item " + frame->name);
        mFrames.push_back(std::move(frame));
    }
    // mFrameCount mirrors the item list.
    mFrameCount = static_cast<int32_t>(mFrames.size());
    if (loadTextures) {
        LoadImages();
    }
    // Position, scale and blend are written into each frame, so they must follow the item loop;
    // set before it, they would reach no frame.
    SetPosition(static_cast<float>(x), static_cast<float>(y), false);
    SetScaleXY(scaleX, scaleY);
    SetAdditive(ReadXmlBool(element, "additive", false));
}

void TCadrImage2::Load(const std::string& fileName, bool loadTextures) {
    // A missing or unreadable file leaves the animation as it was.
    if (const TiXmlElement* root = LoadXmlRoot(fileName)) {
        TXmlRootWalk walk;
        LoadFromXml(root, loadTextures);
    }
    // The root is released whether it loaded or not.
    ReleaseXmlRoot();
}

void TCadrImage2::LoadImages() {
    for (auto& frame : mFrames) {
        frame->image.SetImage(frame->name);
    }
}

void TCadrImage2::ReleaseImages() {
    for (auto& frame : mFrames) {
        frame->image.ReleaseImage();
    }
}

// Only frames that exist now are changed; frames added later take the default blend.
void TCadrImage2::SetAdditive(bool additive) {
    for (auto& frame : mFrames) {
        frame->image.mRenderState.blend = additive ? TRenderState::kBlendAdd : TRenderState::kBlendAlpha;
    }
}

void TCadrImage2::SetPosition(float x, float y, bool centred) {
    // The position is kept whole per frame and the item offsets are added at Draw. A position of
    // (100, 50) and an item at x 5, y -3 is drawn at (105, 47).
    mAnimX = x;
    mAnimY = y;
    for (auto& frame : mFrames) {
        frame->positionX = WholePixels(x);
        frame->positionY = WholePixels(y);
        frame->centred = centred;
    }
}

void TCadrImage2::SetScaleXY(float scaleX, float scaleY) {
    // The animation keeps its own scale, and each frame image gets the same scale.
    DrawObject::SetScaleXY(scaleX, scaleY);
    for (auto& frame : mFrames) {
        frame->image.SetScaleXY(scaleX, scaleY);
    }
}

void TCadrImage2::Restart() {
    // This resets the frame and elapsed time only; the angle, alpha and position stay.
    mElapsed = 0;
    mCurrentFrame = 0;
    mPlaying = true;
}

bool TCadrImage2::Update(float seconds) {
    if (!mPlaying) {
        return true;
    }
    const int32_t count = static_cast<int32_t>(mFrames.size());
    if (count == 0) {
        return false;
    }
    mElapsed += seconds;
    // One frame per call at most, with leftover time dropped. Past the last frame it wraps, or
    // holds the last frame when mStayOnLast is set.
    if (mElapsed >= mSecondsPerFrame) {
        mElapsed = 0;
        if (++mCurrentFrame >= count) {
            mCurrentFrame = mStayOnLast ? count - 1 : 0;
        }
    }
    // The angle reaches only the current frame, and only here, so a changed mAnimAngle shows after
    // the next Update.
    mFrames[static_cast<size_t>(mCurrentFrame)]->angle = mAnimAngle;
    return false;
}

void TCadrImage2::Draw(float parentAlpha) {
    // A current frame outside the list draws nothing instead of indexing past its end.
    if (!mPlaying || mCurrentFrame < 0 || mCurrentFrame >= static_cast<int32_t>(mFrames.size())) {
        return;
    }
    TCadrImage2Frame& frame = *mFrames[static_cast<size_t>(mCurrentFrame)];
    frame.image.mAngle = frame.angle;
    frame.image.SetPosition(static_cast<float>(frame.positionX + frame.x),
                            static_cast<float>(frame.positionY + frame.y), frame.centred);
    // The animation's alpha scales the parent's, for example 0.5 times 0.8 gives 0.4.
    frame.image.Draw(mAnimAlpha * parentAlpha);
}
