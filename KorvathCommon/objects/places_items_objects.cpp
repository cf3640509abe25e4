/*
 * Runs the slots puzzle. A slot shows one of its children, chosen by mIndex, and a handle groups
 * the slots. A slot hands out an inventory tool through GiveTool, and SetToolSource stores the
 * slot's address in that tool. When that tool is pressed on another slot, OnMouseDown exchanges
 * the two indices and asks the owning handle to CheckSolved. That check marks every slot that is
 * correct or activated as placed, and fires after-event 0 once all slots are placed. The tools'
 * source pointers are state shared across objects, so each slot's destructor clears them. The
 * handle must have been shown (OnSpaceShow) before slots can find their owner.
 */
#include "objects/places_items_objects.h"

#include "app/buffer.h"
#include "app/data_bounds.h"
#include "app/log.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "graphics/saved_flags.h"
#include "objects/children_in_order.h"
#include "objects/tool.h"
#include "windows/mouse_event.h"

// ---- tool sources ----

void SetToolSource(const std::string& toolId, TObject* source, const std::string& flyImage) {
    // An unknown id changes nothing, not even the source.
    TTool* tool = TToolList::GetPlayerTools().FindById(toolId);
    if (tool == nullptr) {
        return;
    }
    tool->mSourceObject = source;
    // An empty picture sets the source but leaves the tool's flying images untouched.
    if (flyImage.empty()) {
        return;
    }
    // The first flying image shows what was handed out; a tool without one gets it.
    if (tool->mFlyImageNames.empty()) {
        tool->mFlyImageNames.push_back(flyImage);
        // A name and an image slot are added together, so index 0 exists in both lists.
        tool->mFlyImages.emplace_back();
        tool->mCurrentImage = 0;
    } else {
        tool->mFlyImageNames[0] = flyImage;
    }
    // When the tool's images are not loaded, only the name at index 0 changes.
    if (tool->AreImagesLoaded() && !tool->mFlyImages.empty()) {
        tool->mFlyImages[0].SetImage(flyImage);
    }
}

void ForgetToolSource(const TObject* source) {
    const TToolList& tools = TToolList::GetPlayerTools();
    // Every tool that names this object is cleared, so no tool keeps the address of an object
    // being destroyed.
    for (size_t i = 0; i < tools.GetCount(); ++i) {
        if (tools.GetAt(i)->mSourceObject == source) {
            tools.GetAt(i)->mSourceObject = nullptr;
        }
    }
}

TObject* GetToolSource(const TTool* tool) {
    return tool != nullptr ? static_cast<TObject*>(tool->mSourceObject) : nullptr;
}

// ---- slot ----

TPlacesItemsObject::~TPlacesItemsObject() {
    ForgetToolSource(this);
}

void TPlacesItemsObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mLockAfterSet = ReadXmlBool(element, "lock_after_set", false);
    mCorrectIndex = ReadXmlInt(element, "correctindex", 0);
    // Saved and read back within the same bound; only compared with the pictures and the correct index.
    mIndex = ReadXmlIntWithin(element, "index", 0, -kMostCounts, kMostCounts, LogOwner("placesitems_object"));
    LoadStaticImageFromXml(mMarker, element, folder);
    mMarker.SetVisible(false);
    // Set after the base load, so it holds whatever the XML says.
    mCheckOnlyBounds = true;
    mTakeSound = ReadXmlString(element, "soundtake", "");
}

void TPlacesItemsObject::LoadResources() {
    TObject::LoadResources();
    mMarker.SetImage(mMarker.mImageName);
}

void TPlacesItemsObject::UnloadResources() {
    TObject::UnloadResources();
    mMarker.ReleaseImage();
}

void TPlacesItemsObject::SetIndex(int index) {
    mIndex = index;
    const auto& children = GetChildren();
    // Example: with three children and index 1, child 1 is shown and children 0 and 2 are hidden.
    // An index out of range, such as -1 or 5, hides all three.
    for (size_t k = 0; k < children.size(); ++k) {
        children[k]->SetVisible(static_cast<int>(k) == index);
    }
    // An index outside the children keeps the slot's current rectangle.
    if (index >= 0 && index < static_cast<int>(children.size())) {
        const TObject& shown = *children[static_cast<size_t>(index)];
        mX = shown.mX;
        mY = shown.mY;
        mW = shown.mW;
        mH = shown.mH;
    }
    // Reaching the correct index marks the slot placed once. Moving away later never clears
    // mPlaced.
    if (index == mCorrectIndex && !mPlaced) {
        MarkPlaced();
    }
}

void TPlacesItemsObject::MarkPlaced() {
    // Repeated calls do nothing, so the lock and marker are applied once.
    if (mPlaced) {
        return;
    }
    mPlaced = true;
    if (mLockAfterSet) {
        TObject::Lock();
        ShowMarker();
    }
}

void TPlacesItemsObject::ShowMarker() {
    mMarker.SetVisible(true);
    // Where the slot's own image is drawn; read from the draw position, which is fresh even when the
    // index has just moved the slot.
    mMarker.SetPosition(static_cast<float>(WholePixels(GetX())), static_cast<float>(WholePixels(GetY())),
                        mDrawType == kDrawCentred);
}

TPlacesItemsHandleObject* TPlacesItemsObject::GetOwner() const {
    // mOwner is set by the handle on show. It counts only while the slot still has that handle as
    // its parent.
    return mOwner != nullptr && GetParent() == mOwner ? mOwner : nullptr;
}

void TPlacesItemsObject::OnLoaded() {
    TObject::OnLoaded();
    // The index is re-applied so the visible child and the slot's rectangle match mIndex after
    // loading.
    SetIndex(mIndex);
}

void TPlacesItemsObject::OnSpaceShow() {
    TObject::OnSpaceShow();
    SetIndex(mIndex);
}

void TPlacesItemsObject::Activate(int index, int x, int y) {
    // This does not check the puzzle. AreAllPlaced counts an activated slot as placed at its next
    // check.
    mDone = true;
}

void TPlacesItemsObject::Unlock() {
    // A slot that is placed and locks after set ignores every unlock, including one from its
    // handle.
    if (!(mPlaced && mLockAfterSet)) {
        mLocked = false;
    }
}

bool TPlacesItemsObject::OnMouseDown(TMouseEvent* event) {
    if (mLocked || !mVisible) {
        return false;
    }
    // Only a tool whose source is another slot can exchange. A tool from any other object, or from
    // this slot, only reaches the base handler.
    auto* other = dynamic_cast<TPlacesItemsObject*>(GetToolSource(event->tool));
    if (event->buttons == TMouseEvent::kLeft && other != nullptr && other != this && HitTestSelf(event->x, event->y)) {
        PlaySpaceSound(mSoundTool);
        // The other index is kept before the other slot changes. Example: this slot holds 0 and
        // the other holds 2, so afterwards this slot holds 2 and the other holds 0. Either
        // SetIndex may mark its slot placed.
        const int otherIndex = other->mIndex;
        other->SetIndex(mIndex);
        SetIndex(otherIndex);
        // The content is put down: the same tool cannot exchange the other slot's new content again.
        event->tool->mSourceObject = nullptr;
        if (TPlacesItemsHandleObject* owner = GetOwner()) {
            owner->CheckSolved();
        }
    }
    // The base handler runs whether or not an exchange happened.
    return TObject::OnMouseDown(event);
}

bool TPlacesItemsObject::GiveTool(int index, std::vector<TGivenTool>& list) {
    // The base decides whether a tool is given and fills the list; `index` selects the entry in
    // it.
    if (!TObject::GiveTool(index, list)) {
        return false;
    }
    PlaySpaceSound(mTakeSound);
    const auto& children = GetChildren();
    const std::string& toolId = list[static_cast<size_t>(index)].name;
    const TTool* tool = TToolList::GetPlayerTools().FindById(toolId);
    std::string picture;
    // Only a tool that flies with a picture shows the content; none is made up for one that does not.
    if (tool != nullptr && !tool->mFlyImageNames.empty() && mIndex >= 0 && mIndex < static_cast<int>(children.size())) {
        picture = children[static_cast<size_t>(mIndex)]->mImageName;
    }
    // An empty picture still records this slot as the tool's source.
    SetToolSource(toolId, this, picture);
    return true;
}

void TPlacesItemsObject::DrawAll() {
    TObject::Draw(1.0f);
    // The marker is drawn after the slot so it lies on top.
    mMarker.Draw(1.0f);
}

void TPlacesItemsObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    WriteFlag(writer, mPlaced);
    writer.WriteInt32(mIndex);
}

void TPlacesItemsObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    const bool placed = ReadFlag(reader);
    const int index = ReadInt32Within(reader, -kMostCounts, kMostCounts, LogOwner("placesitems_object"), "saved index");
    // On a failed read nothing is changed, so the slot keeps its loaded state.
    if (reader.IsFailed()) {
        return;
    }
    // mPlaced is set before SetIndex. A slot already placed is therefore not passed to MarkPlaced,
    // and its lock and marker are applied just below.
    mPlaced = placed;
    SetIndex(index);
    if (mPlaced && mLockAfterSet) {
        TObject::Lock();
        ShowMarker();
    }
}

// ---- handle ----

void TPlacesItemsHandleObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mAlignToCenter = ReadXmlBool(element, "align_to_center", mAlignToCenter);
}

bool TPlacesItemsHandleObject::OnMouseDown(TMouseEvent* event) {
    // A locked handle returns false without offering the event to any slot.
    return !mLocked && OfferInOrder(*this, [&](TObject& child) { return child.OnMouseDown(event); });
}

bool TPlacesItemsHandleObject::OnMouseMove(TMouseEvent* event, bool* firstHover) {
    return !mLocked && OfferInOrder(*this, [&](TObject& child) { return child.OnMouseMove(event, firstHover); });
}

bool TPlacesItemsHandleObject::OnMouseUp(TMouseEvent* event) {
    return !mLocked && OfferInOrder(*this, [&](TObject& child) { return child.OnMouseUp(event); });
}

void TPlacesItemsHandleObject::OnSpaceFirstShow() {
    TObject::OnSpaceFirstShow();
    if (mAlignToCenter) {
        // Done only on the first show, so each child's anchor is moved once.
        CentreChildren();
    }
}

// Each child's anchor becomes the centre of its picture, so it is drawn where it was.
void TPlacesItemsHandleObject::CentreChildren() {
    for (const auto& child : GetChildren()) {
        const StaticImage* image = child->GetImage();
        float w = 0, h = 0;
        // The source rectangle's size is used when it is set, then the texture's size. A child
        // without an image keeps its position and becomes centred. Example: a child at (100,40)
        // with a 30×20 picture is anchored at (115,50).
        if (image != nullptr && image->mRenderState.srcW > 0) {
            w = image->mRenderState.srcW;
            h = image->mRenderState.srcH;
        } else if (image != nullptr && image->mTexture) {
            w = static_cast<float>(image->mTexture->GetWidth());
            h = static_cast<float>(image->mTexture->GetHeight());
        }
        child->mDrawType = kDrawCentred;
        child->SetPosition(static_cast<float>(WholePixels(child->mX + w * 0.5f)),
                           static_cast<float>(WholePixels(child->mY + h * 0.5f)), true);
    }
}

void TPlacesItemsHandleObject::OnSpaceShow() {
    TObject::OnSpaceShow();
    for (const auto& child : GetChildren()) {
        if (auto* slot = dynamic_cast<TPlacesItemsObject*>(child.get())) {
            slot->mOwner = this;
        } else {
            TLogFile::Get()->Printf("places items %s: child %s is not a slot, skipped", mName.c_str(),
                                    child->mName.c_str());
        }
    }
    // Runs on every show, so a puzzle that is already complete and unlocked fires after-event 0
    // again.
    CheckSolved();
}

bool TPlacesItemsHandleObject::AreAllPlaced() {
    bool all = true;
    // No early exit, so every correct slot is marked placed even after one wrong slot is found.
    // With no slots the result is true.
    for (const auto& child : GetChildren()) {
        auto* slot = dynamic_cast<TPlacesItemsObject*>(child.get());
        if (slot == nullptr) {
            continue;
        }
        if (slot->mIndex == slot->mCorrectIndex || slot->mDone) {
            slot->MarkPlaced();
        } else {
            all = false;
        }
    }
    return all;
}

void TPlacesItemsHandleObject::CheckSolved() {
    // AreAllPlaced runs first, so slots are marked placed even while the handle is locked.
    if (AreAllPlaced() && !mLocked) {
        ApplyAfterEvent(0);
    }
}

void TPlacesItemsHandleObject::Lock() {
    TObject::Lock();
    for (const auto& child : GetChildren()) {
        child->Lock();
    }
}

void TPlacesItemsHandleObject::Unlock() {
    // The flag is cleared directly. Each slot then applies its own rule, so slots that were placed
    // and lock after set stay locked.
    mLocked = false;
    for (const auto& child : GetChildren()) {
        child->Unlock();
    }
}

void TPlacesItemsHandleObject::DrawAll() {
    // Only the handle's own image is drawn here; slots are not drawn by this method.
    TObject::Draw(1.0f);
}
