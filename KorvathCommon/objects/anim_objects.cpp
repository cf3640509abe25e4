/*
 * Animates a frame strip loaded from XML and moves it through a looping list of move steps.
 * NextMoveStep advances the step index, wrapping to 0, and starts a random pause; when Update sees
 * the pause end it starts the move through the virtual StartMoveStep, then polls UpdateMove each
 * frame until the move reports done, which calls NextMoveStep again. mStepIndex, mWaiting,
 * mMoving, mPlaying and mActive carry that cycle and are saved and restored in a fixed order.
 * TLineMovingAnimObject supplies the move as a straight line through its mover.
 */
#include "objects/anim_objects.h"

#include <cmath>

#include "app/buffer.h"
#include "app/count_bounds.h"
#include "app/data_bounds.h"
#include "app/log.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "graphics/random15.h"
#include "graphics/saved_flags.h"
#include "objects/scene_values.h"

// In test mode the strip is left unstarted and the object made active at once; otherwise the strip
// starts endless and stops again when "play" is false. The move sequence starts here, but Update
// does nothing until the object is active.
void TAnimObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mPlaying = ReadXmlBool(element, "play", false);
    const std::string name = folder + ReadXmlString(element, "filename", "");
    const std::string owner = "anim " + mName;
    const int frameWidth = ReadXmlPixels(element, "cadr_width", -1, owner);
    const int frameHeight = ReadXmlPixels(element, "cadr_height", -1, owner);
    const int frames = ReadXmlInt(element, "frames", -1);
    const float speed = ReadSceneValue(element, "speed", 0, owner);
    // A width the strip's layout divides by a frame width: no texture is narrower than nothing.
    const int textureWidth = ReadXmlIntWithin(element, "tw", 0, 0, kFarBeyondAnyUse, owner);
    const int textureHeight = ReadXmlIntWithin(element, "th", 0, 0, kFarBeyondAnyUse, owner);
    const bool test = ReadXmlBool(element, "test", false);
    mStrip.mTextureWidth = textureWidth;
    mStrip.mTextureHeight = textureHeight;
    mStrip.mImageName = name;
    mStrip.SetFrames(speed, frames, frameWidth, frameHeight);
    SetAnimationPos(WholePixels(GetX()), WholePixels(GetY()));
    mStrip.mImage.SetScale(GetScaleX());
    mStrip.SetVisible(mVisible);
    if (test) {
        mPlaying = false;
        mActive = true;
    } else {
        mStrip.Play(TCadrImage::kEndless);
        if (!mPlaying) {
            mStrip.Stop();
        }
    }
    LoadMoveSteps(element);
    StartMoveSequence();
}

// Steps are read in document order until EntryFits refuses the count. With "dont_move" absent the
// strip stops during each pause.
void TAnimObject::LoadMoveSteps(const TiXmlElement* element) {
    if (element == nullptr) {
        return;
    }
    const std::string owner = "anim " + mName;
    for (const TiXmlElement* child = element->FirstChildElement("movedat"); child != nullptr;
         child = child->NextSiblingElement("movedat")) {
        if (!EntryFits(static_cast<long long>(mSteps.size()), kMostListEntries, owner, "move steps")) {
            break;
        }
        TAnimMoveStep step;
        step.pause = ReadSceneValue(child, "pause", 0, owner);
        step.spread = ReadSceneValue(child, "diff", 0, owner);
        if (ReadXmlBool(child, "sflp", false)) {
            // Chained: from where the previous move ended, or from the strip for the first.
            step.startX = mSteps.empty() ? WholePixels(mStrip.mImage.GetX()) : mSteps.back().endX;
            step.startY = mSteps.empty() ? WholePixels(mStrip.mImage.GetY()) : mSteps.back().endY;
        } else {
            step.startX = ReadXmlPixels(child, "startX", 0, owner);
            step.startY = ReadXmlPixels(child, "startY", 0, owner);
        }
        step.endX = ReadXmlPixels(child, "endX", 0, owner);
        step.endY = ReadXmlPixels(child, "endY", 0, owner);
        step.moveTime = ReadSceneValue(child, "time", 0, owner);
        step.stopDuringPause = ReadXmlBool(child, "dont_move", true);
        mSteps.push_back(step);
    }
}

// Marks the object active, which Update and DrawAnimation require, and restarts the strip
// endlessly.
void TAnimObject::Activate(int index, int x, int y) {
    mActive = true;
    Restart();
}

void TAnimObject::Restart() {
    mPlaying = true;
    mStrip.Play(TCadrImage::kEndless);
}

void TAnimObject::StopAnimation() {
    mPlaying = false;
    mStrip.Stop();
}

void TAnimObject::SetAnimationPos(int x, int y) {
    mStrip.mImage.SetPosition(static_cast<float>(x), static_cast<float>(y), false);
}

// The new image is only named here; LoadResources loads it from mImageName.
void TAnimObject::SetAnimation(const std::string& name, int frames, float secondsPerFrame, int frameWidth,
                               int frameHeight) {
    // Only the strip's texture goes; the children keep theirs.
    mStrip.mImage.ReleaseImage();
    mStrip.mImageName = name;
    mStrip.SetFrames(secondsPerFrame, frames, frameWidth, frameHeight);
}

void TAnimObject::SetVisible(bool visible) {
    TObject::SetVisible(visible);
    mStrip.SetVisible(visible);
}

// The children load as any object's do: a room shows them and nothing else of a strip object.
void TAnimObject::LoadResources() {
    mStrip.mImage.SetImage(mStrip.mImageName);
    for (const auto& child : GetChildren()) {
        child->LoadResources();
    }
}

void TAnimObject::UnloadResources() {
    mStrip.mImage.ReleaseImage();
    for (const auto& child : GetChildren()) {
        child->UnloadResources();
    }
}

void TAnimObject::DrawAnimation() {
    if (mActive) {
        mStrip.Draw(1.0f);
    }
}

// Only starts when no step is moving or pausing; index -1 makes NextMoveStep pick step 0.
void TAnimObject::StartMoveSequence() {
    if (!mSteps.empty() && !mMoving && !mWaiting) {
        mStepIndex = -1;
        NextMoveStep();
    }
}

// With 3 steps, index 2 wraps to 0. The pause is drawn between pause - diff and pause + diff, e.g.
// pause 2, diff 0.5 and fraction 0.5 give 2.0; a low end below 0 is folded back by fabs.
void TAnimObject::NextMoveStep() {
    if (mSteps.empty()) {
        return;
    }
    mWaiting = true;
    mStepIndex = mStepIndex + 1 >= static_cast<int>(mSteps.size()) ? 0 : mStepIndex + 1;
    const TAnimMoveStep& step = mSteps[static_cast<size_t>(mStepIndex)];
    const float low = step.pause - step.spread, high = step.pause + step.spread;
    const float random = static_cast<float>(Rand15() % 32767) / 32767.0f;
    mPauseTween.Set(0, 1, std::fabs(low + random * (high - low)), true);
    if (step.stopDuringPause) {
        StopAnimation();
    }
}

void TAnimObject::ClearMoveFlags() {
    mMoving = false;
    mWaiting = false;
}

void TAnimObject::ResetMoveSequence() {
    ClearMoveFlags();
    mStepIndex = -1;
}

// Always returns false. hasStep guards against index -1 after a reset; the strip restarts only if
// the pause stopped it.
bool TAnimObject::Update(float seconds) {
    if (!mActive) {
        return false;
    }
    const bool hasStep = mStepIndex >= 0 && mStepIndex < static_cast<int>(mSteps.size());
    if (mWaiting && hasStep && mPauseTween.Update(seconds)) {
        mMoving = true;
        mWaiting = false;
        const TAnimMoveStep& step = mSteps[static_cast<size_t>(mStepIndex)];
        if (step.stopDuringPause) {
            Restart();
        }
        StartMoveStep(step.startX, step.startY, step.endX, step.endY, step.moveTime);
    }
    if (mMoving) {
        // UpdateMove's result decides whether the step is still moving; the line mover's own
        // NextMoveStep has already begun the next pause.
        mMoving = UpdateMove(seconds);
    }
    mStrip.Update(seconds);
    return false;
}

// RestoreState reads these in the same order: the 16-bit step index, -1 included, then four flags.
void TAnimObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    writer.WriteInt16(mStepIndex);
    WriteFlag(writer, mPlaying);
    WriteFlag(writer, mMoving);
    WriteFlag(writer, mWaiting);
    WriteFlag(writer, mActive);
}

void TAnimObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    // The int16_t cast turns a saved -1 back into -1 rather than 65535.
    const int index = static_cast<int16_t>(reader.ReadInt16());
    mPlaying = ReadFlag(reader);
    mMoving = ReadFlag(reader);
    mWaiting = ReadFlag(reader);
    mActive = ReadFlag(reader);
    // A step the list does not have would be read past its end.
    if (index < -1 || index >= static_cast<int>(mSteps.size())) {
        TLogFile::Get()->Printf("anim %s: saved step %d of %d refused", mName.c_str(), index,
                                static_cast<int>(mSteps.size()));
        ResetMoveSequence();
        return;
    }
    mStepIndex = index;
}

// ---- line mover ----

void TLineMovingAnimObject::StartMoveStep(int startX, int startY, int endX, int endY, float seconds) {
    mLineMover.MoveTo(startX, startY, endX, endY, seconds);
}

// The strip is placed even on the last update, so it ends exactly where the mover stopped before
// the next pause begins.
bool TLineMovingAnimObject::UpdateMove(float seconds) {
    const bool done = mLineMover.Update(seconds);
    SetAnimationPos(WholePixels(mLineMover.currentX), WholePixels(mLineMover.currentY));
    if (done || !mLineMover.moving) {
        NextMoveStep();
        return false;
    }
    return true;
}

// The mover's state follows the base state, and RestoreState reads it back in that order.
void TLineMovingAnimObject::SaveState(TBaseBuffer& writer) {
    TAnimObject::SaveState(writer);
    mLineMover.Write(writer);
}

void TLineMovingAnimObject::RestoreState(TBaseBuffer& reader) {
    TAnimObject::RestoreState(reader);
    mLineMover.Read(reader);
}
