/*
 * Builds a combination lock from wheels. Each wheel shows one picture of a vertical strip through
 * a source window whose top is the picture's index times the window height. A click slides the
 * window to the next picture, or back to the first after the last, and the finished slide tells
 * its listener. The lock makes itself the listener of its wheel children when loaded and compares
 * their pictures in child order with its comma list. On a match it reports after-event 0 and,
 * after a positive delay, after-event 1. Restores read whole records into locals and keep them
 * only when the reader has not failed.
 */
#include "objects/slide_rotator.h"

#include <cmath>
#include <cstdlib>

#include "app/buffer.h"
#include "app/data_bounds.h"
#include "app/log.h"
#include "app/string_utils.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "graphics/render_state.h"
#include "graphics/saved_flags.h"
#include "windows/mouse_event.h"

namespace {

// Pictures on one wheel's strip, and the strip's window in pixels: the window's top is the picture's index
// times its height, which these keep inside int.
constexpr int kMostPictures = 4096;
// At both limits the top is 4096 × 65536 = 2^28, well inside int.
constexpr int kMostWindowPixels = 65536;

} // namespace

// ---- wheel ----

void TSlideImageRotator::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    const std::string owner = LogOwner("slide_rotator");
    mSlideTime = ReadXmlSeconds(element, "rtime", 0.15f, owner);
    mCurrent = ReadXmlIntWithin(element, "cur_image", 0, -kMostPictures, kMostPictures, owner);
    mCount = ReadXmlIntWithin(element, "num_of_images", 0, -kMostPictures, kMostPictures, owner);
    const TiXmlElement* image = element != nullptr ? element->FirstChildElement("img") : nullptr;
    if (image != nullptr) {
        LoadStaticImageFromXml(mStrip, image, folder);
    }
    // Four dot-separated values: left, top, width and height of the window within the strip. The
    // top is then recomputed by SetIndex when the index is below the count.
    ReadXmlFourInts(element, "vis_rect", ".", mWindow);
    for (int& value : mWindow) {
        value = HoldInt(value, -kMostWindowPixels, kMostWindowPixels, owner, "vis_rect");
    }
    SetIndex(mCurrent);
}

void TSlideImageRotator::SetIndex(int index) {
    // An index at or past the count changes neither the window nor the render state.
    if (index >= mCount) {
        return;
    }
    mCurrent = index;
    // Picture 2 with a 40-pixel window puts the top at 80.
    mWindow[1] = index * mWindow[3];
    ApplyWindow();
}

void TSlideImageRotator::ApplyWindow() {
    TRenderState& state = mStrip.mRenderState;
    state.srcX = static_cast<float>(mWindow[0]);
    state.srcY = static_cast<float>(mWindow[1]);
    state.srcW = static_cast<float>(mWindow[2]);
    state.srcH = static_cast<float>(mWindow[3]);
    // Without this flag the source rectangle copied above would not be marked as set, so every
    // window change goes through here.
    state.flags |= TRenderState::kSourceRect;
}

void TSlideImageRotator::StartSlide() {
    // A click during a slide is ignored.
    if (mSliding) {
        return;
    }
    const float top = static_cast<float>(mWindow[1]);
    if (mCurrent + 1 < mCount) {
        // mCurrent moves when the slide starts, so the listener's check when it ends already sees
        // the new picture.
        ++mCurrent;
        mSlide.Set(top, top + static_cast<float>(mWindow[3]), std::fabs(mSlideTime), true);
    } else {
        // Back through the whole strip, three pictures in a step's time.
        mCurrent = 0;
        // With 6 pictures and 0.15 s per step the return lasts 6 × 0.15 / 3 = 0.3 s.
        mSlide.Set(top, 0.0f, std::fabs(static_cast<float>(mCount) * mSlideTime / 3.0f), true);
    }
    mSliding = true;
}

bool TSlideImageRotator::OnMouseDown(TMouseEvent* event) {
    // Only a press the base object accepts starts a slide and is taken.
    if (!TObject::OnMouseDown(event)) {
        return false;
    }
    StartSlide();
    return true;
}

bool TSlideImageRotator::Update(float seconds) {
    TObject::Update(seconds);
    if (!mSliding) {
        return false;
    }
    mSlide.Update(seconds);
    // The top follows the tween, rounded by WholePixels, on every update of a slide.
    mWindow[1] = WholePixels(mSlide.current);
    ApplyWindow();
    if (mSlide.finished) {
        mSliding = false;
        if (mSlideListener != nullptr) {
            // Called once per slide, after the window has had its last update.
            mSlideListener->OnSlideFinished();
        }
    }
    return false;
}

void TSlideImageRotator::LoadResources() {
    TObject::LoadResources();
    mStrip.SetImage(mStrip.mImageName);
    // Snaps the window top to the current picture's place once the strip's image is set, for an
    // index below the count.
    SetIndex(mCurrent);
}

void TSlideImageRotator::UnloadResources() {
    TObject::UnloadResources();
    mStrip.ReleaseImage();
}

void TSlideImageRotator::DrawAll() {
    TObject::Draw(1.0f);
    mStrip.Draw(mAlpha);
}

void TSlideImageRotator::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    mSlide.Write(writer);
    for (int value : mWindow) {
        // Window values and the index go out as 16-bit integers, in the order RestoreState reads
        // them back.
        writer.WriteInt16(value);
    }
    writer.WriteInt16(mCurrent);
    WriteFlag(writer, mSliding);
}

void TSlideImageRotator::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    // Read into copies, so a failed read leaves the wheel as it was.
    IncValue slide = mSlide;
    slide.Read(reader);
    int window[4];
    for (int& value : window) {
        value = reader.ReadInt16();
    }
    // A step adds one, and the window's top is the picture times its height.
    const int current =
        HoldInt(reader.ReadInt16(), -kMostPictures, kMostPictures, LogOwner("slide_rotator"), "saved picture");
    const bool sliding = ReadFlag(reader);
    if (reader.IsFailed()) {
        return;
    }
    mSlide = slide;
    for (int i = 0; i < 4; ++i) {
        mWindow[i] = window[i];
    }
    mCurrent = current;
    mSliding = sliding;
}

// ---- lock ----

void TCaseLockObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mDelay = ReadXmlSeconds(element, "delay", 1.0f, LogOwner("case_lock"));
    std::vector<std::string> pieces;
    SplitString(ReadXmlString(element, "combination", "").c_str(), ',', pieces);
    mCombination.clear();
    for (const std::string& piece : pieces) {
        // atoi turns a piece that is not a number into 0, so such an entry needs its wheel at
        // picture 0.
        mCombination.push_back(std::atoi(piece.c_str()));
    }
}

void TCaseLockObject::OnLoaded() {
    int wheels = 0;
    for (const auto& child : GetChildren()) {
        // Only wheel children are hooked; other children are also skipped by the combination
        // check.
        if (auto* wheel = dynamic_cast<TSlideImageRotator*>(child.get())) {
            wheel->mSlideListener = this;
            ++wheels;
        }
    }
    // More entries than wheels are allowed and the extra ones are ignored; fewer leave a wheel
    // without an entry.
    if (wheels > static_cast<int>(mCombination.size())) {
        TLogFile::Get()->Printf("case_lock %s: %d wheels, %d combination entries; the lock cannot open", mName.c_str(),
                                wheels, static_cast<int>(mCombination.size()));
    }
}

bool TCaseLockObject::IsCombinationSet() const {
    size_t k = 0;
    // Wheels meet entries in child order: combination "3,1" needs the first wheel at picture 3 and
    // the second at picture 1.
    for (const auto& child : GetChildren()) {
        const auto* wheel = dynamic_cast<const TSlideImageRotator*>(child.get());
        if (wheel == nullptr) {
            continue;
        }
        // A wheel without an entry never matches.
        if (k >= mCombination.size() || wheel->mCurrent != mCombination[k]) {
            return false;
        }
        ++k;
    }
    return true;
}

void TCaseLockObject::OnSlideFinished() {
    if (!IsCombinationSet()) {
        return;
    }
    // Each slide that ends on the combination reports after-event 0 again; here only a positive
    // delay starts the timer for after-event 1.
    ApplyAfterEvent(0);
    if (mDelay > 0) {
        mTimer.Start(mDelay);
    }
}

bool TCaseLockObject::Update(float seconds) {
    TObject::Update(seconds);
    if (mTimer.IsRunning()) {
        mTimer.Update(seconds);
        // The stop is seen only across this tick, so after-event 1 is sent once for each run of
        // the timer.
        if (!mTimer.IsRunning()) {
            ApplyAfterEvent(1);
        }
    }
    return false;
}

void TCaseLockObject::Lock() {
    // Locking clears the hint effect and passes the lock on to every child; unlocking restores no
    // hint effect.
    SetHintEffect(nullptr);
    mLocked = true;
    for (const auto& child : GetChildren()) {
        child->Lock();
    }
}

void TCaseLockObject::Unlock() {
    mLocked = false;
    for (const auto& child : GetChildren()) {
        child->Unlock();
    }
}

void TCaseLockObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    WriteFlag(writer, mTimer.IsRunning());
    // Duration and elapsed time are saved even when the timer is stopped, since RestoreState
    // rebuilds the timer from them.
    WriteFixed1000(writer, mTimer.GetDuration());
    WriteFixed1000(writer, mTimer.GetElapsed());
}

void TCaseLockObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    const std::string owner = LogOwner("case_lock");
    const bool running = ReadFlag(reader);
    const float duration = ReadFixed1000Within(reader, -kLongestSeconds, kLongestSeconds, owner, "saved delay");
    const float elapsed = ReadFixed1000Within(reader, 0, kLongestSeconds, owner, "saved elapsed");
    if (reader.IsFailed()) {
        return;
    }
    // A fresh timer started with the saved delay and then advanced by the saved elapsed time takes
    // the place of the old one.
    mTimer = TTimer();
    mTimer.Start(duration);
    if (running) {
        // Whatever was left stays to count. A delay saved in its last half-thousandth reads back as due
        // (times are saved rounded): it stays a hair short, so the next update ends it, not a whole delay.
        if (elapsed < duration) {
            mTimer.Update(elapsed);
        } else if (duration > 0) {
            mTimer.Update(std::nextafter(duration, 0.0f));
        }
    } else {
        // A delay that ran out keeps its numbers, so the lock saves the record it was read from.
        mTimer.Update(elapsed);
        mTimer.Stop();
    }
}
