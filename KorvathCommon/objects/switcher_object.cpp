/*
 * Implements an object that steps through a list of named images, either cross-fading or switching
 * at once, and can move to a position given for each image. StartSwitch is the one step: it may
 * arm the delay timer, advances mNextIndex, and either starts the fade or copies the index into
 * mCurrentIndex. Update finishes the fade with that copy and calls StartSwitch again when the
 * delay timer runs out, which chains a run. Switches come from Activate, from clicks when
 * "onclick" is set, or from the space showing when "activate" is set. LoadImages builds the images
 * from mNames, and UnloadResources and ReleaseAll release them.
 */
#include "objects/switcher_object.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/data_bounds.h"
#include "app/log.h"
#include "app/xml_reader.h"

TSwitcherObject::TSwitcherObject() {
    // Clicks stay off and both timers stay at 0 until LoadFromXml reads the element.
    mAcceptsClicks = false;
    mDelayTimer.SetValue(0);
    mFadeTween.SetValue(0);
}

namespace {

// Read as "%d,%d" reads it: a number, a comma and a number; whatever follows the second number is not read.
// Each coordinate is held within kFarBeyondAnyUse, with a log line for the owner.
std::optional<std::pair<int, int>> ParsePosition(const std::string& text, const std::string& owner) {
    const char* first = text.c_str();
    char* end = nullptr;
    // strtoll skips leading spaces: "12, 34" gives (12, 34), while "12 ,34" fails because the
    // first number ends at the space.
    const long long x = std::strtoll(first, &end, 10);
    if (end == first || *end != ',') {
        return std::nullopt;
    }
    const char* second = end + 1;
    const long long y = std::strtoll(second, &end, 10);
    if (end == second) {
        return std::nullopt;
    }
    return std::pair<int, int>(HoldInt(x, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner, "poss"),
                               HoldInt(y, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner, "poss"));
}

} // namespace

void TSwitcherObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    ReadXmlStringList(element, "names", ';', mNames);
    mImageCount = static_cast<int>(mNames.size());
    const int start = ReadXmlInt(element, "startcadr", 0);
    // Example: with 3 images, startcadr 5 becomes 2 and is logged; with no images the index is 0
    // and any other start value is logged.
    mStartIndex = mImageCount > 0 ? std::clamp(start, 0, mImageCount - 1) : 0;
    if (start != mStartIndex) {
        TLogFile::Get()->Printf("switcher %s: start image %d outside its %d images", mName.c_str(), start, mImageCount);
    }
    mCurrentIndex = mNextIndex = mStartIndex;
    mAcceptsClicks = ReadXmlBool(element, "onclick", false);
    std::vector<std::string> positions;
    ReadXmlStringList(element, "poss", ';', positions);
    mPositions.clear();
    for (const std::string& text : positions) {
        // A position that fails to parse is kept as an empty entry, so entries stay aligned with
        // image indices.
        mPositions.push_back(ParsePosition(text, LogOwner("switcher")));
        if (!mPositions.back()) {
            TLogFile::Get()->Printf("switcher %s: position %s is not two numbers", mName.c_str(), text.c_str());
        }
    }
    mFadeSeconds = ReadXmlSeconds(element, "speed", 0, LogOwner("switcher"));
    mDelaySeconds = ReadXmlSeconds(element, "delay", 0, LogOwner("switcher"));
    const std::string looped = ReadXmlString(element, "animtype", "");
    // A missing value or "looped" loops; anything else stops at the last image. "runtype" is read
    // the same way below.
    mLooped = looped.empty() || looped == "looped";
    const std::string run = ReadXmlString(element, "runtype", "");
    mRun = run.empty() || run == "run";
    mActivateOnShow = ReadXmlBool(element, "activate", false);
}

const std::pair<int, int>* TSwitcherObject::PositionOf(int index) const {
    if (index < 0 || index >= static_cast<int>(mPositions.size()) || !mPositions[static_cast<size_t>(index)]) {
        return nullptr;
    }
    return &*mPositions[static_cast<size_t>(index)];
}

StaticImage* TSwitcherObject::ImageAt(int index) const {
    return index >= 0 && index < static_cast<int>(mImages.size()) ? mImages[static_cast<size_t>(index)].get() : nullptr;
}

void TSwitcherObject::StepImage() {
    if (mImageCount <= 0) {
        return;
    }
    // Example: with 3 images, index 2 steps to 0 when looped and stays at 2 otherwise.
    if (++mNextIndex >= mImageCount) {
        mNextIndex = mLooped ? 0 : mImageCount - 1;
    }
}

// Without a fade the next image shows at once; with one the shown image follows when the fade ends.
void TSwitcherObject::StartSwitch() {
    // The timer is armed only in run mode with a nonzero delay; each time it runs out, Update
    // calls StartSwitch again.
    if (mDelaySeconds != 0 && mRun) {
        mDelayTimer.Start(mDelaySeconds);
    }
    StepImage();
    if (mFadeSeconds != 0) {
        // The tween runs from 1 to 0, and DrawImages uses it as the current image's alpha, giving
        // the next image the rest.
        mFadeTween.Set(1, 0, std::fabs(mFadeSeconds), true);
        mFading = 1;
    } else {
        mCurrentIndex = mNextIndex;
    }
}

void TSwitcherObject::Activate(int index, int x, int y) {
    // A switcher that does not loop starts only once; a looped one switches on every activation.
    if (mLooped || !mStarted) {
        mStarted = true;
        mClickDelayLeft = mClickDelay;
        StartSwitch();
    }
}

void TSwitcherObject::DoClickAction(int clickNumber, int x, int y) {
    if (mAcceptsClicks && (mLooped || !mStarted)) {
        StartSwitch();
    }
}

void TSwitcherObject::OnSpaceShow() {
    TObject::OnSpaceShow();
    if (mActivateOnShow) {
        StartSwitch();
    }
}

bool TSwitcherObject::Update(float seconds) {
    // The click delay runs down here too, or a "delayclick" would block clicks for good.
    if (mClickDelayLeft > 0) {
        mClickDelayLeft -= seconds;
    }
    // The timer advances only while running, and its expiry switches only in run mode.
    if (mDelayTimer.running && mDelayTimer.Update(seconds) && mRun) {
        StartSwitch();
    }
    if (mFading && mFadeTween.Update(seconds)) {
        mFading = 0;
        mCurrentIndex = mNextIndex;
    }
    // Each frame moves the object to the current image's position; an image without one leaves the
    // object where it is.
    if (const std::pair<int, int>* position = PositionOf(mCurrentIndex)) {
        SetPosition(static_cast<float>(position->first), static_cast<float>(position->second), true);
    }
    return false;
}

void TSwitcherObject::DrawImages() {
    StaticImage* current = ImageAt(mCurrentIndex);
    if (current == nullptr) {
        return;
    }
    mX = GetX();
    mY = GetY();
    // The object's size follows the current image's texture, or 0 when it has none.
    mW = current->mTexture ? static_cast<float>(current->mTexture->GetWidth()) : 0.0f;
    mH = current->mTexture ? static_cast<float>(current->mTexture->GetHeight()) : 0.0f;
    StaticImage* next = ImageAt(mNextIndex);
    // During a fade both images are drawn, current first, with alphas that add up to 1.
    if (mFading && next != nullptr) {
        current->mAlpha = mFadeTween.current;
        current->Draw(1.0f);
        next->mAlpha = 1.0f - mFadeTween.current;
        next->Draw(1.0f);
        return;
    }
    current->Draw(1.0f);
}

void TSwitcherObject::LoadImages(const std::string& folder) {
    // Images are cleared first, so loading again does not add to the list.
    ReleaseAll();
    for (size_t i = 0; i < mNames.size(); ++i) {
        auto image = std::make_unique<StaticImage>();
        // An empty folder falls back to "textures/".
        image->SetImage((folder.empty() ? std::string("textures/") : folder) + mNames[i]);
        // Each image is placed at its own position, or else at the object's.
        const std::pair<int, int>* position = PositionOf(static_cast<int>(i));
        if (position != nullptr) {
            image->SetPosition(static_cast<float>(position->first), static_cast<float>(position->second), false);
        } else {
            image->SetPosition(GetX(), GetY(), false);
        }
        mImages.push_back(std::move(image));
    }
}

void TSwitcherObject::UnloadResources() {
    TObject::UnloadResources();
    mImages.clear();
}

void TSwitcherObject::ReleaseAll() {
    TObject::ReleaseAll();
    mImages.clear();
}

// Exactly the state of a new switcher: the loaded count, modes and timings are put back too.
void TSwitcherObject::ResetState() {
    mCurrentIndex = mNextIndex = 0;
    mImageCount = 0;
    mLooped = mRun = true;
    mFadeSeconds = mDelaySeconds = 0;
    mFading = 0;
    mFadeTween.SetValue(0);
    mStarted = false;
    mAcceptsClicks = false;
    mActivateOnShow = false;
    mDelayTimer.SetValue(0);
}
