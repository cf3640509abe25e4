/*
 * Runs a puzzle of pieces swapped between places under a handle. A place hands out its piece as a
 * tool through GiveTool. Pressing that tool on another place calls SwapWith, which exchanges the
 * two pictures and slides the returning piece with the source's mover. Each place's Update
 * advances that slide and, when it ends, asks the handle to CheckSolved. That check marks correct
 * places as set and fires after-event 0 when all are correct. The handle delays the check after a
 * restore until its next Update, and skips it while a slide runs.
 */
#include "objects/places_objects.h"

#include <algorithm>

#include <cmath>
#include <utility>

#include "app/buffer.h"
#include "app/log.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "graphics/build_maps_scope.h"
#include "graphics/saved_flags.h"
#include "media/sound_manager.h"
#include "objects/children_in_order.h"
#include "objects/places_items_objects.h"
#include "objects/tool.h"
#include "windows/mouse_event.h"

namespace {

// Seconds per pixel of slide when a place has no handle. Example: a 200 px slide takes 0.2 s.
constexpr float kDefaultMovingTime = 0.001f;

float Truncated(float value) {
    return static_cast<float>(WholePixels(value));
}

} // namespace

// ---- place ----

TPlacesObject::~TPlacesObject() {
    ForgetToolSource(this);
}

void TPlacesObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mNeededImage = folder + ReadXmlString(element, "needed_image", "");
    mLockAfterSet = ReadXmlBool(element, "lock_after_set", false);
    mTakeSound = ReadXmlString(element, "soundtake", "");
    LoadStaticImageFromXml(mOverlay, element, folder);
    // A place without an overlay picture has nothing to load.
    if (ReadXmlString(element, "filename", "").empty() && ReadXmlString(element, "image", "").empty()) {
        mOverlay.mImageName.clear();
    }
    mOverlay.SetVisible(false);
}

void TPlacesObject::LoadResources() {
    TObject::LoadResources();
    if (!mOverlay.mImageName.empty()) {
        mOverlay.SetImage(mOverlay.mImageName);
    }
}

void TPlacesObject::UnloadResources() {
    TObject::UnloadResources();
    mOverlay.ReleaseImage();
}

TPlacesHandleObject* TPlacesObject::GetHandle() const {
    // mHandle counts only while the handle is still the place's parent; otherwise the default
    // moving time applies and no check runs.
    return mHandle != nullptr && GetParent() == mHandle ? mHandle : nullptr;
}

float TPlacesObject::GetMovingTime() const {
    const TPlacesHandleObject* handle = GetHandle();
    return handle != nullptr ? handle->mMovingTime : kDefaultMovingTime;
}

bool TPlacesObject::Update(float seconds) {
    TObject::Update(seconds);
    if (!mMover.moving) {
        return false;
    }
    const bool finished = mMover.Update(seconds);
    // The picture follows the mover each frame, including the frame on which the slide finishes.
    if (StaticImage* image = GetImage()) {
        image->SetPosition(mMover.currentX, mMover.currentY, false);
    }
    if (finished) {
        if (TPlacesHandleObject* handle = GetHandle()) {
            handle->CheckSolved();
        }
    }
    return false;
}

bool TPlacesObject::OnMouseDown(TMouseEvent* event) {
    if (mLocked) {
        return false;
    }
    // Any tool pressed inside a place plays the tool sound. Only a tool handed out by a place
    // swaps.
    if (event->buttons == TMouseEvent::kLeft && event->tool != nullptr && HitTestSelf(event->x, event->y)) {
        TSoundManager::GetInstance()->PlaySound(mSoundTool);
        if (auto* source = dynamic_cast<TPlacesObject*>(GetToolSource(event->tool))) {
            SwapWith(*source);
            // The piece is put down: the same tool cannot swap the source's new piece away again.
            event->tool->mSourceObject = nullptr;
        }
    }
    return TObject::OnMouseDown(event);
}

void TPlacesObject::SwapWith(TPlacesObject& source) {
    StaticImage* mine = GetImage();
    StaticImage* theirs = source.GetImage();
    if (mine != nullptr && theirs != nullptr) {
        // The whole image objects are exchanged. The image now in the source therefore still
        // carries the base position it had here.
        std::swap(*mine, *theirs);
    }
    std::swap(mImageName, source.mImageName);
    if (mine != nullptr) {
        // This place's new picture appears here at once; only the source's picture slides.
        mine->SetPosition(Truncated(GetX()), Truncated(GetY()), false);
    }
    // The piece that goes back slides from where it was shown to its new place.
    const float fromX = theirs != nullptr ? theirs->mBaseX : GetX();
    const float fromY = theirs != nullptr ? theirs->mBaseY : GetY();
    const float toX = Truncated(source.GetX()), toY = Truncated(source.GetY());
    // Example: from (100,0) to (400,0) the distance is 300, so the slide lasts 300 times the
    // moving time.
    const int distance = WholePixels(std::sqrt((toX - fromX) * (toX - fromX) + (toY - fromY) * (toY - fromY)));
    // A new slide replaces one still running, rather than queueing behind it.
    source.mMover.queue.clear();
    source.mMover.MoveTo(WholePixels(fromX), WholePixels(fromY), WholePixels(toX), WholePixels(toY),
                         static_cast<float>(distance) * source.GetMovingTime());
    // The source shows its piece again, because the piece it gave out has come back as a different
    // one.
    source.mGiven = false;
}

void TPlacesObject::MarkSet() {
    if (mSet) {
        return;
    }
    mSet = true;
    if (mLockAfterSet) {
        TObject::Lock();
        const StaticImage* image = GetImage();
        // The overlay is put where the picture was last placed, or at the object's position when
        // there is no image.
        ShowOverlayAt(image != nullptr ? image->mBaseX : GetX(), image != nullptr ? image->mBaseY : GetY());
    }
}

void TPlacesObject::ShowOverlayAt(float x, float y) {
    mOverlay.SetVisible(true);
    mOverlay.SetPosition(x, y, false);
}

void TPlacesObject::Activate(int index, int x, int y) {
    // This does not check the puzzle. IsCorrect decides whether this flag counts at the next
    // check.
    mActivated = true;
}

void TPlacesObject::Unlock() {
    // A set place that locks after set stays locked, even when its handle unlocks.
    if (!(mSet && mLockAfterSet)) {
        mLocked = false;
    }
}

bool TPlacesObject::GiveTool(int index, std::vector<TGivenTool>& list) {
    if (!TObject::GiveTool(index, list)) {
        return false;
    }
    PlaySpaceSound(mTakeSound);
    SetToolSource(list[static_cast<size_t>(index)].name, this, mImageName);
    // The piece counts as handed out until a swap or a restore clears this flag.
    mGiven = true;
    return true;
}

void TPlacesObject::DrawAll() {
    TObject::Draw(1.0f);
    mOverlay.Draw(1.0f);
}

void TPlacesObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    // Read back in this same order: name, activated, set, visible, given.
    writer.WriteString(mImageName);
    WriteFlag(writer, mActivated);
    WriteFlag(writer, mSet);
    WriteFlag(writer, mVisible);
    WriteFlag(writer, mGiven);
}

void TPlacesObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    const std::string picture = reader.ReadString();
    const bool activated = ReadFlag(reader);
    const bool set = ReadFlag(reader);
    const bool visible = ReadFlag(reader);
    const bool given = ReadFlag(reader);
    // All fields are read first, so a failed read leaves the place unchanged.
    if (reader.IsFailed()) {
        return;
    }
    // The picture is reloaded only when it differs, inside a TBuildMapsScope built from
    // mCheckOnlyBounds and mCacheColor.
    if (picture != mImageName && GetImage() != nullptr) {
        TBuildMapsScope maps(!mCheckOnlyBounds, mCacheColor);
        GetImage()->SetImage(picture);
    }
    mImageName = picture;
    mActivated = activated;
    mSet = set;
    mVisible = visible;
    mGiven = given;
    SyncImage();
    // MarkSet is not used because mSet is already true and it would return early.
    if (mSet && mLockAfterSet) {
        TObject::Lock();
        ShowOverlayAt(GetX(), GetY());
    }
    // A piece that was handed out when saved is shown again at its place, and no longer counts as
    // given.
    if (mGiven) {
        mVisible = true;
        mGiven = false;
    }
}

// ---- handle ----

void TPlacesHandleObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    // An absent moving_time keeps the member's current value.
    mMovingTime = ReadXmlSeconds(element, "moving_time", mMovingTime, LogOwner("places"));
    mAlignToCenter = ReadXmlBool(element, "align_to_center", mAlignToCenter);
}

bool TPlacesHandleObject::OnMouseDown(TMouseEvent* event) {
    return !mLocked && OfferInOrder(*this, [&](TObject& child) { return child.OnMouseDown(event); });
}

bool TPlacesHandleObject::OnMouseMove(TMouseEvent* event, bool* firstHover) {
    return !mLocked && OfferInOrder(*this, [&](TObject& child) { return child.OnMouseMove(event, firstHover); });
}

bool TPlacesHandleObject::OnMouseUp(TMouseEvent* event) {
    return !mLocked && OfferInOrder(*this, [&](TObject& child) { return child.OnMouseUp(event); });
}

void TPlacesHandleObject::OnSpaceShow() {
    TObject::OnSpaceShow();
    for (const auto& child : GetChildren()) {
        if (auto* place = dynamic_cast<TPlacesObject*>(child.get())) {
            place->mHandle = this;
        } else {
            TLogFile::Get()->Printf("places %s: child %s is not a place, skipped", mName.c_str(), child->mName.c_str());
        }
    }
    // Runs on every show, so a puzzle that is already solved and unlocked fires after-event 0
    // again.
    CheckSolved();
}

bool TPlacesHandleObject::CheckAll() {
    bool all = true;
    // No early exit, so every correct place is marked set. With no places the result is true.
    for (const auto& child : GetChildren()) {
        auto* place = dynamic_cast<TPlacesObject*>(child.get());
        if (place == nullptr) {
            continue;
        }
        if (place->IsCorrect()) {
            place->MarkSet();
        } else {
            all = false;
        }
    }
    return all;
}

void TPlacesHandleObject::CheckSolved() {
    if (CheckAll() && !mLocked) {
        ApplyAfterEvent(0);
    }
}

void TPlacesHandleObject::RestoreState(TBaseBuffer& reader) {
    TTransparentObject::RestoreState(reader);
    // The check waits for the handle's next Update instead of running inside the restore.
    mCheckAfterRestore = true;
}

bool TPlacesHandleObject::Update(float seconds) {
    TTransparentObject::Update(seconds);
    if (mCheckAfterRestore) {
        mCheckAfterRestore = false;
        // A slide started since then checks when it ends.
        const auto& children = GetChildren();
        // If any place is sliding, this check is dropped. That place's Update checks when its
        // slide finishes.
        if (std::none_of(children.begin(), children.end(), [](const auto& child) {
                const auto* place = dynamic_cast<const TPlacesObject*>(child.get());
                return place != nullptr && place->IsSliding();
            })) {
            CheckSolved();
        }
    }
    return false;
}

void TPlacesHandleObject::Lock() {
    TObject::Lock();
    for (const auto& child : GetChildren()) {
        child->Lock();
    }
}

void TPlacesHandleObject::Unlock() {
    // The flag is cleared directly, and each place applies its own unlock rule.
    mLocked = false;
    for (const auto& child : GetChildren()) {
        child->Unlock();
    }
}

void TPlacesHandleObject::DrawAll() {
    TObject::Draw(1.0f);
    // Only pieces in mid-slide are drawn here, each with its overlay; places at rest are not drawn
    // by this method.
    for (const auto& child : GetChildren()) {
        auto* place = dynamic_cast<TPlacesObject*>(child.get());
        if (place != nullptr && place->IsSliding()) {
            place->DrawAll();
        }
    }
}
