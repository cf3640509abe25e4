/*
 * Implements a spinner that shows one of its clipped pictures and, on an accepted click, rolls the
 * previous one into place over mRollTime, plus a container that checks its spinner children
 * against required indices. mOutgoing marks a running roll: StartRoll sets it, Update moves both
 * pictures until the tween finishes and then clears it, and hit testing, drawing and restore read
 * it with mCurrent. The sequence gathers its spinners in OnLoaded, which must run before Update
 * can solve it. Once solved, it fires after-event 0 and locks itself and every spinner.
 */
#include "objects/spinner_objects.h"

#include <cmath>
#include <cstdlib>

#include "app/buffer.h"
#include "app/count_bounds.h"
#include "app/data_bounds.h"
#include "app/log.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"

namespace {

// Drops a coordinate to whole pixels and returns it as a float.
float Trunc(float value) {
    return static_cast<float>(WholePixels(value));
}

} // namespace

// ---- spinner ----

void TSpinnerObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    const std::string owner = LogOwner("spinner");
    // "dy" is the distance one roll moves the pictures.
    mStep = ReadXmlIntWithin(element, "dy", 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
    mRollTime = ReadXmlSeconds(element, "time", 0.2f, owner);
    int clip[4] = {0, 0, 0, 0};
    // A rect that is not four numbers leaves the clip all zero.
    if (!ReadXmlFourInts(element, "rect", ",", clip)) {
        clip[0] = clip[1] = clip[2] = clip[3] = 0;
    }
    for (int& value : clip) {
        value = HoldInt(value, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner, "rect");
    }
    std::vector<TiXmlElement*> images;
    CollectXmlChildrenOf(element, "img", kMostObjectPictures, owner, images);
    mPictures.clear();
    for (const TiXmlElement* image : images) {
        // Every picture shares the same clip; all start hidden and only the current one is shown
        // below.
        auto picture = std::make_unique<TClippingImage>();
        picture->mClipX = clip[0];
        picture->mClipY = clip[1];
        picture->mClipW = clip[2];
        picture->mClipH = clip[3];
        LoadStaticImageFromXml(*picture, image, folder);
        picture->mVisible = false;
        mPictures.push_back(std::move(picture));
    }
    // A reload never leaves a roll running.
    mOutgoing = -1;
    mCurrent = ReadXmlInt(element, "cur", 0);
    if (mCurrent < 0 || mCurrent >= static_cast<int>(mPictures.size())) {
        TLogFile::Get()->Printf("spinner %s: cur %d outside its %d pictures, the first shown", mName.c_str(), mCurrent,
                                static_cast<int>(mPictures.size()));
        // With no pictures, -1 tells the other methods there is nothing to show.
        mCurrent = mPictures.empty() ? -1 : 0;
    }
    if (mCurrent >= 0) {
        mPictures[mCurrent]->mVisible = true;
    }
}

bool TSpinnerObject::OnMouseDown(TMouseEvent* event) {
    if (!TObject::OnMouseDown(event)) {
        return false;
    }
    // A click during a roll is still reported handled but starts nothing.
    if (!IsRolling()) {
        StartRoll();
    }
    return true;
}

// Each roll walks the list backwards: the previous picture slides in from one step above.
void TSpinnerObject::StartRoll() {
    if (mPictures.empty()) {
        return;
    }
    mOutgoing = mCurrent;
    // Example: with 4 pictures, current 0 becomes 3 and current 2 becomes 1.
    mCurrent = mCurrent > 0 ? mCurrent - 1 : static_cast<int>(mPictures.size()) - 1;
    const TClippingImage& out = *mPictures[mOutgoing];
    TClippingImage& in = *mPictures[mCurrent];
    // Example: outgoing at y 100 with step 40 starts the incoming one at 60, tweening to 100,
    // while the outgoing follows 40 below and ends at 140.
    const float top = Trunc(out.mBaseY) - static_cast<float>(mStep);
    const float restY = out.mBaseY;
    in.mVisible = true;
    in.SetPosition(Trunc(out.mBaseX), top, false);
    mRoll.Set(top, restY, std::fabs(mRollTime), true);
}

bool TSpinnerObject::Update(float seconds) {
    TObject::Update(seconds);
    if (!IsRolling()) {
        return false;
    }
    if (!mRoll.finished) {
        mRoll.Update(seconds);
        TClippingImage& in = *mPictures[mCurrent];
        TClippingImage& out = *mPictures[mOutgoing];
        in.SetPosition(in.mBaseX, mRoll.current, false);
        out.SetPosition(out.mBaseX, mRoll.current + static_cast<float>(mStep), false);
    }
    // Checked after the update, so the frame that completes the tween also hides the outgoing
    // picture and ends the roll.
    if (mRoll.finished) {
        mPictures[mOutgoing]->mVisible = false;
        mOutgoing = -1;
    }
    return false;
}

bool TSpinnerObject::HitTestSelf(int x, int y) {
    // Only the current picture counts for hits, not the outgoing one.
    return TObject::HitTestSelf(x, y) || (mCurrent >= 0 && mPictures[mCurrent]->HitTest(x, y));
}

void TSpinnerObject::DrawAll() {
    TObject::Draw(1.0f);
    if (mCurrent >= 0) {
        mPictures[mCurrent]->DrawClipped();
    }
    // The outgoing picture is drawn after, so over, the incoming one.
    if (mOutgoing >= 0) {
        mPictures[mOutgoing]->DrawClipped();
    }
}

void TSpinnerObject::LoadResources() {
    TObject::LoadResources();
    for (const auto& picture : mPictures) {
        picture->SetImage(picture->mImageName);
    }
}

void TSpinnerObject::UnloadResources() {
    TObject::UnloadResources();
    for (const auto& picture : mPictures) {
        picture->ReleaseImage();
    }
}

void TSpinnerObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    // Only the index is saved; a running roll's progress is not.
    writer.WriteInt32(mCurrent);
}

void TSpinnerObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    const int stored = reader.ReadInt32();
    // Without pictures the stored value is still consumed, then ignored.
    if (reader.IsFailed() || mCurrent < 0) {
        return;
    }
    if (stored < 0 || stored >= static_cast<int>(mPictures.size())) {
        TLogFile::Get()->Printf("spinner %s: saved picture %d of %d refused", mName.c_str(), stored,
                                static_cast<int>(mPictures.size()));
        return;
    }
    // The stored picture takes the shown one's place in the window: it may last have slid out below it.
    TClippingImage& shown = *mPictures[mCurrent];
    // Position and centring are taken from the shown picture before it is hidden.
    const float restX = shown.mBaseX, restY = shown.mBaseY;
    const bool centred = shown.mCentred;
    if (mOutgoing >= 0) {
        mPictures[mOutgoing]->mVisible = false;
        mOutgoing = -1;
        // The tween jumps to its end, so Update moves nothing afterwards.
        mRoll.SetValue(mRoll.to);
    }
    shown.mVisible = false;
    mCurrent = stored;
    mPictures[mCurrent]->SetPosition(restX, restY, centred);
    mPictures[mCurrent]->mVisible = true;
}

// ---- spinner sequence ----

void TSpinnerSequenceObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TTransparentObject::LoadFromXml(element, folder);
    std::vector<std::string> pieces;
    ReadXmlStringList(element, "correct", ',', pieces);
    mRequired.clear();
    for (const std::string& piece : pieces) {
        // A piece that is not a number becomes 0.
        mRequired.push_back(std::atoi(piece.c_str()));
    }
}

void TSpinnerSequenceObject::OnLoaded() {
    TTransparentObject::OnLoaded();
    mSpinners.clear();
    // Only direct children that are spinners are kept, in child order; other children are skipped.
    for (const auto& child : GetChildren()) {
        if (auto* spinner = dynamic_cast<TSpinnerObject*>(child.get())) {
            mSpinners.push_back(spinner);
        }
    }
    // Extra required entries beyond the spinner count are never checked.
    if (mRequired.size() < mSpinners.size()) {
        TLogFile::Get()->Printf("spinner_seq %s: %d required pictures for %d spinners, never solved", mName.c_str(),
                                static_cast<int>(mRequired.size()), static_cast<int>(mSpinners.size()));
    }
}

bool TSpinnerSequenceObject::Update(float seconds) {
    TTransparentObject::Update(seconds);
    // Once locked, the check stops, so the solve fires only once.
    if (IsLocked() || mRequired.size() < mSpinners.size()) {
        return false;
    }
    for (size_t k = 0; k < mSpinners.size(); ++k) {
        // Mid-roll, a spinner counts with the picture that is leaving until the roll ends.
        if (mSpinners[k]->GetShownIndex() != mRequired[k]) {
            return false;
        }
    }
    // The event fires before anything locks.
    ApplyAfterEvent(0);
    Lock();
    for (TSpinnerObject* spinner : mSpinners) {
        spinner->Lock();
    }
    return false;
}
