/*
 * Drives two child-flipping animations from tweens advanced in their Update. The show sequence
 * alternates a showing phase and a hidden gap, steps through the children in order and wraps for
 * more passes until the wanted count, sending no after-event. The frame-items object moves one
 * frame each time its tween runs out while active, and at the end of its passes stops on the last
 * frame and reports after-event 0. Both count passes with CountPass and show a child by making it
 * the only visible one.
 */
#include "objects/sequence_objects.h"

#include <algorithm>
#include <cmath>

#include "app/buffer.h"
#include "app/data_bounds.h"
#include "app/log.h"
#include "app/xml_reader.h"
#include "media/sound_manager.h"

namespace {

// One more pass, up to one past any wanted number: an endless show counts no further.
int CountPass(int passes) {
    // Stops at kMostCounts + 1, above any count the readers let through, so an endless run (-1)
    // never overflows.
    return passes <= kMostCounts ? passes + 1 : passes;
}

} // namespace

// ---- show sequence ----

void TShowSequenceObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    const std::string owner = LogOwner("show sequence");
    mShowTime = ReadXmlSeconds(element, "showtime", 1.0f, owner);
    mGapTime = ReadXmlSeconds(element, "delaytime", 0.5f, owner);
    mPassesWanted = ReadXmlIntWithin(element, "count", 1, -kMostCounts, kMostCounts, owner);
    mStartActive = ReadXmlBool(element, "active", false);
    if (mStartActive) {
        ActivateDefault();
    }
}

void TShowSequenceObject::ActivateDefault() {
    if (mLocked) {
        return;
    }
    mPassesDone = 0;
    Start();
}

void TShowSequenceObject::Start() {
    // Restarts from child 0 but leaves mPassesDone alone; only ActivateDefault resets it.
    mCurrentIndex = 0;
    mPhase = kShowing;
    mPhaseTween.Set(0, 1, std::fabs(mShowTime), true);
    ShowOnly(0);
}

void TShowSequenceObject::ShowOnly(int index) {
    const auto& children = GetChildren();
    if (index >= 0 && index < static_cast<int>(children.size())) {
        // Sounds play only for a real child, so hiding all (-1) or stepping past the last child is
        // silent.
        for (const std::string& sound : mActivationSounds) {
            PlaySpaceSound(sound);
        }
    }
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->SetVisible(static_cast<int>(i) == index);
    }
}

bool TShowSequenceObject::Update(float seconds) {
    // Both phase checks run in one call: a show that ends here hands the same seconds to the fresh
    // gap tween, so a large step can end the gap as well.
    if (mPhase == kShowing && mPhaseTween.running && mPhaseTween.Update(seconds)) {
        ShowOnly(-1);
        mPhaseTween.Set(0, 1, std::fabs(mGapTime), true);
        mPhase = kGap;
    }
    if (mPhase == kGap && mPhaseTween.running && mPhaseTween.Update(seconds)) {
        ++mCurrentIndex;
        // Past the last child this hides them all; the wrap below then shows child 0 again or
        // leaves all hidden.
        ShowOnly(mCurrentIndex);
        bool stopped = false;
        if (mCurrentIndex >= static_cast<int>(GetChildren().size())) {
            mPassesDone = CountPass(mPassesDone);
            mCurrentIndex = 0;
            // With 3 children and count 2 the children show 0,1,2,0,1,2, then all stay hidden with
            // index 0 and the phase idle. A count of 0, or any negative but -1, stops after the
            // first pass.
            if (mPassesDone >= mPassesWanted && mPassesWanted != -1) {
                mPhase = kIdle;
                stopped = true;
            } else {
                ShowOnly(0);
            }
        }
        if (!stopped) {
            mPhase = kShowing;
            mPhaseTween.Start(std::fabs(mShowTime));
        }
    }
    TObject::Update(seconds);
    return false;
}

// ---- frame items ----

void TCadrItemsObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    const std::string owner = LogOwner("frame items");
    // Each frame lasts |speed| seconds; every later Set reuses this duration.
    mFrameTween.duration = std::fabs(ReadXmlSeconds(element, "speed", 0, owner));
    mPassesWanted = ReadXmlIntWithin(element, "count", 1, -kMostCounts, kMostCounts, owner);
    mShowOnFirstEnter = ReadXmlBool(element, "dovisibleonfirstenter", true);
    mCurrentFrame = 0;
}

void TCadrItemsObject::ShowOnly(int index) {
    const auto& children = GetChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->SetVisible(static_cast<int>(i) == index);
    }
}

void TCadrItemsObject::Draw(float alpha) {
    if (mVisible) {
        TObject::Draw(alpha);
    }
}

void TCadrItemsObject::Activate(int index, int x, int y) {
    TObject::Activate(index, x, y);
    mActive = true;
    mPassesDone = 0;
    // Passes restart but the frame does not: an object activated again goes on from the frame it
    // stopped at.
    mFrameTween.Set(0, 1, mFrameTween.duration, true);
    ShowOnly(mCurrentFrame);
}

void TCadrItemsObject::Deactivate(int index, int x, int y) {
    TObject::Deactivate(index, x, y);
    mActive = false;
    if (!mActivationSounds.empty()) {
        // Only the first activation sound is stopped, and the frame shown stays visible.
        TSoundManager::GetInstance()->StopSound(mActivationSounds.front());
    }
}

bool TCadrItemsObject::Update(float seconds) {
    if (!mActive) {
        return false;
    }
    TObject::Update(seconds);
    if (!mFrameTween.Update(seconds)) {
        return false;
    }
    ++mCurrentFrame;
    if (mCurrentFrame >= static_cast<int>(GetChildren().size())) {
        mPassesDone = CountPass(mPassesDone);
        mCurrentFrame = 0;
        // Equality, unlike the show sequence's >=. With 4 frames and count 1, frames 0 to 3 show,
        // the wrap makes passes 1 and it stops with frame 3 still visible and mCurrentFrame 0. A
        // count of 0, or a negative other than -1, is never equal, so that animation keeps
        // looping.
        if (mPassesDone == mPassesWanted && mPassesWanted != -1) {
            // The last frame stays on show.
            mFrameTween.SetValue(0);
            mActive = false;
            ApplyAfterEvent(0);
            return false;
        }
    }
    mFrameTween.Set(0, 1, mFrameTween.duration, true);
    ShowOnly(mCurrentFrame);
    return false;
}

void TCadrItemsObject::OnSpaceFirstShow() {
    // IsActive comes from the base object: an active object starts its frames on the first entry.
    // Otherwise the current frame shows only when dovisibleonfirstenter allows it.
    if (IsActive()) {
        Activate(0, 0, 0);
    } else if (mShowOnFirstEnter) {
        ShowOnly(mCurrentFrame);
    }
}

void TCadrItemsObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    writer.WriteInt32(mCurrentFrame);
}

void TCadrItemsObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    const int frame = reader.ReadInt32();
    // The bound is at least 1, so with no children a saved 0 is kept. A frame out of range falls
    // back to 0 with a log line.
    if (frame < 0 || frame >= std::max<int>(1, static_cast<int>(GetChildren().size()))) {
        TLogFile::Get()->Printf("frame items %s: saved frame %d of %d refused", mName.c_str(), frame,
                                static_cast<int>(GetChildren().size()));
        mCurrentFrame = 0;
    } else {
        mCurrentFrame = frame;
    }
    // Activate resets the pass count and restarts the frame timer from the restored frame.
    if (mActive) {
        Activate(0, 0, 0);
    }
}
