#include "objects/hidden_object.h"

#include <utility>

#include "app/buffer.h"
#include "app/data_bounds.h"
#include "app/log.h"
#include "app/xml_reader.h"
#include "graphics/saved_flags.h"
#include "objects/scene_values.h"

THiddenObject::THiddenObject() {
    mFlash.stopHalfWay = true;
    mPauseTimer.SetValue(0);
}

void THiddenObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    const std::string owner = "hidden " + mName;
    mDuration = ReadSceneValue(element, "speed", 1.0f, owner, "time");
    mMaxAlpha = ReadSceneValue(element, "maxalpha", 1.0f, owner);
    mMinAlpha = ReadSceneValue(element, "minalpha", 1.0f, owner);
    const std::string kind = ReadXmlString(element, "animtype", "");
    mKind = kind == "flipflop"      ? kFlipFlop
            : kind == "flash"       ? kFlash
            : kind == "flashrepeat" ? kFlashRepeat
                                    : kFadeOnce;
    mPause = ReadSceneValue(element, "pause", 0, owner);
    ReadXmlStringList(element, "soundasteps", ',', mStepSounds);
    mAlphaTween.SetValue(mAlpha);
    mFlash.Setup(mAlpha, mAlpha, mAlpha, 0);
    mFlash.finished = true;
    mFlash.state = TValueCycler::kIdle;
    mFlash.active = false;
    mPauseTimer.SetValue(0);
}

void THiddenObject::PlayStepSounds() const {
    for (const std::string& sound : mStepSounds) {
        PlaySpaceSound(sound);
    }
}

void THiddenObject::StartAlphaAnimation(bool keepTarget) {
    if (mDuration != 0) {
        if (IsFlashing()) {
            if (!keepTarget) {
                mTarget = mMaxAlpha - mAlpha;
            }
            mFlash.Setup(mAlpha, mTarget, mAlpha, mDuration);
            PlayStepSounds();
        } else if (mKind == kFlipFlop) {
            if (!keepTarget) {
                mTarget = mAlpha <= mMinAlpha ? mMaxAlpha : mMinAlpha;
            }
            mAlphaTween.Set(mAlpha, mTarget, mDuration, true);
            PlayStepSounds();
        } else {
            if (!keepTarget) {
                mTarget = mMaxAlpha - mAlpha;
            }
            mAlphaTween.Set(mAlpha, mTarget, mDuration, true);
            mEndedAtOnce = !mAlphaTween.running;
        }
    }
    mAlpha = IsFlashing() ? mFlash.tween.current : mAlphaTween.current;
}

void THiddenObject::Activate(int index, int x, int y) {
    TObject::Activate(index, x, y);
    if (IsSpent()) {
        return;
    }
    StartAlphaAnimation(false);
    mStarted = true;
    mClickDelayLeft = mClickDelay;
    mActive = true;
}

void THiddenObject::DoClickAction(int clickNumber, int x, int y) {
    if (!mAcceptsClicks || IsSpent()) {
        return;
    }
    StartAlphaAnimation(false);
    mStarted = true;
    PlaySpaceSound(mSound);
}

void THiddenObject::EndRun(bool repeats) {
    if (!repeats) {
        mActive = false;
        ApplyAfterEvent(0);
    } else if (mPause == 0) {
        StartAlphaAnimation(false);
    } else {
        mPauseTimer.Start(mPause);
    }
}

bool THiddenObject::Update(float seconds) {
    TObject::Update(seconds);
    // A run with equal ends never runs, yet it ended: it reports like any other.
    const bool endedAtOnce = std::exchange(mEndedAtOnce, false);
    if ((mAlphaTween.running && mAlphaTween.Update(seconds)) || endedAtOnce) {
        mAlpha = mAlphaTween.current;
        EndRun(mKind == kFlipFlop);
    }
    if (mFlash.active && mFlash.Update(seconds)) {
        mAlpha = mFlash.tween.current;
        EndRun(mKind == kFlashRepeat);
    }
    if (mPauseTimer.running && mPauseTimer.Update(seconds) && (mKind == kFlipFlop || mKind == kFlashRepeat)) {
        StartAlphaAnimation(false);
    }
    mAlpha = IsFlashing() ? mFlash.tween.current : mAlphaTween.current;
    return false;
}

void THiddenObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    WriteFlag(writer, mActive);
    writer.WriteByte(static_cast<uint8_t>(mKind));
    WriteFixed1000(writer, mTarget);
    mFlash.Write(writer);
    mAlphaTween.Write(writer);
}

void THiddenObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    mActive = ReadFlag(reader);
    const int kind = reader.ReadByte();
    if (kind > kFlashRepeat) {
        // Read as an "animtype" the object does not know.
        TLogFile::Get()->Printf("hidden %s: saved kind %d read as fade once", mName.c_str(), kind);
    }
    mKind = kind > kFlashRepeat ? kFadeOnce : kind;
    mTarget = ReadFixed1000(reader);
    mFlash.Read(reader);
    mAlphaTween.Read(reader);
    // The record does not say whether a fade once has run; its tween does: a run set keeps its length, a
    // tween never set has none. Otherwise the object that ran stays spent under a record from before its
    // run, and a fresh object runs again under a record from after it.
    mStarted = mActive || mAlphaTween.duration != 0;
    if (!mActive) {
        return;
    }
    if (mKind != kFlipFlop) {
        // A repeating flash saved in its pause flashes again at once; a fade saved at its very end reads back
        // with equal ends and reports at the next update.
        StartAlphaAnimation(true);
        return;
    }
    // A flipflop saved in the pause between two swings, or within a thousandth of a swing's end, holds a
    // swing already at its end: set up again it would finish at once and stand for good, as a swing that
    // finishes at once never ends. From the pause it waits a whole pause (the record does not hold what was
    // left of it), then swings on; near an end the swing runs out its time and pauses as a swing does.
    if (!mAlphaTween.running) {
        EndRun(true);
        return;
    }
    mAlphaTween.finishAtOnce = false;
    StartAlphaAnimation(true);
    mAlphaTween.finishAtOnce = true;
}

void THiddenObject::EndRunForRestore() {
    mPauseTimer.SetValue(0);
    mEndedAtOnce = false;
    // The record holds the flash but not whether it runs: a running restored object sets it up again. Left
    // running over a finished record, the flash would report at every update.
    mFlash.active = false;
}

void THiddenObject::ResetState() {
    mKind = kFlipFlop;
    mDuration = 0;
    mAlphaTween.SetValue(0);
    mStarted = false;
    mTarget = 0;
    mMaxAlpha = 1.0f;
    mMinAlpha = 0;
    mPause = 0;
}
