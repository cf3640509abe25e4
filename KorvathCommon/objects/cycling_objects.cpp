/*
 * Image cyclers and the objects that watch them. Each cycler loads its "img" children into its own
 * list and keeps the shown index in mCurrent, which is -1 only when the list is empty; advancing
 * wraps around, and textures follow the object's resource calls. The click cycler fades the next
 * image in when a click is accepted. The activation cycler fades the current image out and, once
 * that fade reaches 0 in Update, moves on and fades the next one in. The parents compare their
 * children's indices with the wanted ones and apply after-event 0. The echo draws the image
 * matching a spinner it finds by a dotted path.
 */
#include "objects/cycling_objects.h"

#include "app/buffer.h"
#include "app/count_bounds.h"
#include "app/log.h"
#include "app/string_utils.h"
#include "app/xml_reader.h"
#include "objects/object_space.h"
#include "objects/scene_values.h"
#include "objects/spinner_objects.h"

namespace {

// The list is cleared and rebuilt from the element's "img" children; textures are set later, by
// LoadTextures.
template <typename Image>
void LoadImages(std::vector<std::unique_ptr<Image>>& images, const TiXmlElement* element, const std::string& folder,
                const std::string& owner) {
    std::vector<TiXmlElement*> children;
    CollectXmlChildrenOf(element, "img", kMostObjectPictures, owner, children);
    images.clear();
    for (const TiXmlElement* child : children) {
        auto image = std::make_unique<Image>();
        LoadStaticImageFromXml(*image, child, folder);
        images.push_back(std::move(image));
    }
}

template <typename Image> void LoadTextures(std::vector<std::unique_ptr<Image>>& images) {
    for (const auto& image : images) {
        image->SetImage(image->mImageName);
    }
}

template <typename Image> void ReleaseTextures(std::vector<std::unique_ptr<Image>>& images) {
    for (const auto& image : images) {
        image->ReleaseImage();
    }
}

// An index read from data, held inside the list: a bad one is logged and the first image taken.
int CheckedIndex(int index, size_t count, const char* kind, const std::string& name, const char* attribute) {
    // An index inside the list comes back unchanged.
    if (index >= 0 && index < static_cast<int>(count)) {
        return index;
    }
    TLogFile::Get()->Printf("%s %s: %s %d outside its %d images, the first shown", kind, name.c_str(), attribute, index,
                            static_cast<int>(count));
    // An empty list gives -1, which every caller treats as nothing shown; e.g. index 5 with 3
    // images gives 0, and with 0 images gives -1.
    return count == 0 ? -1 : 0;
}

// The index wraps after the last image: with 3 images, 2 gives 0 and 0 gives 1.
int Next(int index, size_t count) {
    return index + 1 < static_cast<int>(count) ? index + 1 : 0;
}

std::vector<int> ReadIndexList(const TiXmlElement* element, const char* name, const std::string& owner) {
    std::vector<std::string> pieces;
    ReadXmlStringList(element, name, ',', pieces);
    std::vector<int> values;
    for (const std::string& piece : pieces) {
        // Each comma-separated piece is parsed and held within ±kMostCounts, and data order is
        // kept for matching against children by position.
        values.push_back(HoldInt(ParseListInt(piece), -kMostCounts, kMostCounts, owner, name));
    }
    return values;
}

} // namespace

// ---- change on click ----

void TChangeOnClickObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    LoadImages(mImages, element, folder, LogOwner("change_on_click"));
    mCorrectIndex = ReadXmlInt(element, "correct_idx", 0);
    // A correct_idx outside the list is only logged and kept as it is.
    if (mCorrectIndex < 0 || mCorrectIndex >= static_cast<int>(mImages.size())) {
        TLogFile::Get()->Printf("change_on_click %s: correct_idx %d outside its %d images, never correct",
                                mName.c_str(), mCorrectIndex, static_cast<int>(mImages.size()));
    }
    mMorphTime = ReadSceneValue(element, "morphing_time", 0.2f, "change_on_click " + mName);
    mCurrent = CheckedIndex(ReadXmlInt(element, "cur_idx", 0), mImages.size(), "change_on_click", mName, "cur_idx");
    mPrevious = mImages.empty() ? -1 : 0;
}

bool TChangeOnClickObject::OnMouseDown(TMouseEvent* event) {
    // A click the base handler refuses leaves the image unchanged.
    if (!TObject::OnMouseDown(event)) {
        return false;
    }
    if (mCurrent >= 0) {
        mPrevious = mCurrent;
        mCurrent = Next(mCurrent, mImages.size());
        // The new image fades from 0 to 1 over mMorphTime while DrawAll draws the previous one
        // beneath it.
        mImages[mCurrent]->FadeAlpha(0, 1, mMorphTime);
    }
    return true;
}

bool TChangeOnClickObject::Update(float seconds) {
    TObject::Update(seconds);
    if (mCurrent >= 0) {
        // Only the current image is updated, so only its fade advances.
        mImages[mCurrent]->Update(seconds);
    }
    return false;
}

bool TChangeOnClickObject::HitTestSelf(int x, int y) {
    // A hit on the current image counts, and so does a hit on the object itself.
    return (mCurrent >= 0 && mImages[mCurrent]->HitTest(x, y)) || TObject::HitTestSelf(x, y);
}

void TChangeOnClickObject::DrawAll() {
    TObject::Draw(1.0f);
    if (!mVisible || mCurrent < 0) {
        return;
    }
    AlphaStaticImage& current = *mImages[mCurrent];
    // The previous image shows beneath only while the current one's fade is under way.
    if (!current.mAlphaTween.finished && mPrevious >= 0) {
        mImages[mPrevious]->Draw(1.0f);
    }
    current.Draw(1.0f);
}

void TChangeOnClickObject::LoadResources() {
    TObject::LoadResources();
    LoadTextures(mImages);
}

void TChangeOnClickObject::UnloadResources() {
    TObject::UnloadResources();
    ReleaseTextures(mImages);
}

void TChangeOnClickObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    // Only the index is stored: the fade under way and mPrevious are not.
    writer.WriteInt32(mCurrent);
}

void TChangeOnClickObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    const int stored = reader.ReadInt32();
    // A failed read or an index outside the list leaves the loaded index in place.
    if (reader.IsFailed()) {
        return;
    }
    if (stored < 0 || stored >= static_cast<int>(mImages.size())) {
        TLogFile::Get()->Printf("change_on_click %s: saved image %d of %d refused", mName.c_str(), stored,
                                static_cast<int>(mImages.size()));
        return;
    }
    mCurrent = stored;
}

// ---- change-on-click parent ----

bool TChangeOnClickParentObject::OnMouseDown(TMouseEvent* event) {
    // A locked parent refuses the click; otherwise the base handler decides whether it or a child
    // took it.
    if (IsLocked() || !TTransparentObject::OnMouseDown(event)) {
        return false;
    }
    for (const auto& child : GetChildren()) {
        const auto* cycler = dynamic_cast<const TChangeOnClickObject*>(child.get());
        // One wrong cycler ends the check, yet the click still counts as taken. Children of other
        // kinds are skipped, so with no change-on-click child, after-event 0 follows every
        // accepted click.
        if (cycler != nullptr && !cycler->IsCorrect()) {
            return true;
        }
    }
    ApplyAfterEvent(0);
    return true;
}

// ---- change on activate ----

void TChangeOnActivateObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mAlphaTime = ReadSceneValue(element, "alpha_time", 0.1f, "change_on_activate " + mName);
    LoadImages(mImages, element, folder, LogOwner("change_on_activate"));
    const int index = ReadXmlInt(element, "cur_idx", -1);
    // A missing cur_idx, or an explicit -1, means the first image; any other value is checked
    // against the list.
    mCurrent = CheckedIndex(index == -1 ? 0 : index, mImages.size(), "change_on_activate", mName, "cur_idx");
}

void TChangeOnActivateObject::Activate(int index, int x, int y) {
    TObject::Activate(index, x, y);
    if (mCurrent < 0) {
        return;
    }
    AlphaStaticImage& current = *mImages[mCurrent];
    // A fade already under way is not restarted, so an activation during a fade changes nothing.
    if (current.mAlphaTween.finished) {
        current.FadeAlpha(current.mAlpha, 0, mAlphaTime);
    }
}

bool TChangeOnActivateObject::Update(float seconds) {
    TObject::Update(seconds);
    // Between fades there is nothing to advance. A fade-in ending at 1 stops here without moving
    // on.
    if (mCurrent < 0 || mImages[mCurrent]->mAlphaTween.finished) {
        return false;
    }
    AlphaStaticImage& current = *mImages[mCurrent];
    current.Update(seconds);
    if (current.mAlphaTween.finished && current.mAlpha == 0) {
        // For example, with three images, once image 2 has faded out, image 0 fades in from 0 to
        // 1.
        mCurrent = Next(mCurrent, mImages.size());
        mImages[mCurrent]->FadeAlpha(0, 1, mAlphaTime);
    }
    return false;
}

void TChangeOnActivateObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    int shown = mCurrent;
    // During a fade-out the next index is stored, since that image is the one shown once the fade
    // ends; during a fade-in the current index already is.
    if (mCurrent >= 0 && !mImages[mCurrent]->mAlphaTween.finished && mImages[mCurrent]->mAlphaTween.to == 0) {
        shown = Next(mCurrent, mImages.size());
    }
    writer.WriteInt32(shown);
}

void TChangeOnActivateObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    const int stored = reader.ReadInt32();
    if (reader.IsFailed()) {
        return;
    }
    if (stored < 0 || stored >= static_cast<int>(mImages.size())) {
        TLogFile::Get()->Printf("change_on_activate %s: saved image %d of %d refused", mName.c_str(), stored,
                                static_cast<int>(mImages.size()));
        return;
    }
    // The fade is not in the record: the image stands shown in full.
    mCurrent = stored;
    mImages[mCurrent]->mAlphaTween = IncValue();
    mImages[mCurrent]->SetAlpha(1);
}

void TChangeOnActivateObject::DrawAll() {
    TObject::Draw(1.0f);
    if (mCurrent >= 0) {
        mImages[mCurrent]->Draw(1.0f);
    }
}

void TChangeOnActivateObject::LoadResources() {
    TObject::LoadResources();
    LoadTextures(mImages);
}

void TChangeOnActivateObject::UnloadResources() {
    TObject::UnloadResources();
    ReleaseTextures(mImages);
}

// ---- change-on-activate parent ----

void TChangeOnActivateParentObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    // The wanted indices are matched by position against the change-on-activate children.
    mWanted = ReadIndexList(element, "idxs", "change_on_activatep " + mName);
}

void TChangeOnActivateParentObject::OnLoaded() {
    TObject::OnLoaded();
    // The list is cleared first, so a repeated call does not add children twice.
    mCyclers.clear();
    for (const auto& child : GetChildren()) {
        if (auto* cycler = dynamic_cast<TChangeOnActivateObject*>(child.get())) {
            mCyclers.push_back(cycler);
        }
    }
    // Extra wanted entries are ignored; too few, and Update never checks.
    if (mWanted.size() < mCyclers.size()) {
        TLogFile::Get()->Printf("change_on_activatep %s: %d wanted images for %d children, never solved", mName.c_str(),
                                static_cast<int>(mWanted.size()), static_cast<int>(mCyclers.size()));
    }
}

bool TChangeOnActivateParentObject::Update(float seconds) {
    TObject::Update(seconds);
    // This runs every frame. Locking after success makes the next frames return here, so
    // after-event 0 fires once.
    if (IsLocked() || mCyclers.empty() || mWanted.size() < mCyclers.size()) {
        return false;
    }
    for (size_t k = 0; k < mCyclers.size(); ++k) {
        // For example, wanted 2,0 with children showing 2,0 solves the parent. mCurrent moves when
        // a fade-out ends, so a child whose fade-in has only begun already counts.
        if (mCyclers[k]->mCurrent != mWanted[k]) {
            return false;
        }
    }
    ApplyAfterEvent(0);
    Lock();
    return false;
}

// ---- spinner echo ----

void TSpinnerEchoObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mSpinnerPath = ReadXmlString(element, "objname", "");
    LoadImages(mImages, element, folder, LogOwner("spinner_echo"));
}

void TSpinnerEchoObject::OnSpaceShow() {
    TObject::OnSpaceShow();
    // Once found, the spinner is kept; until then, each show tries the lookup again.
    if (mSpinner != nullptr) {
        return;
    }
    std::vector<std::string> parts;
    SplitString(mSpinnerPath.c_str(), '.', parts);
    TObjectSpace* space = GetRootSpace();
    // For example, "a.b.spin" walks from the root space to pocket "a", then to its pocket "b", and
    // looks for "spin" there; a single part is looked up in the root itself. A missing pocket
    // stops the walk with null.
    for (size_t i = 0; space != nullptr && i + 1 < parts.size(); ++i) {
        space = space->FindPocket(parts[i]);
    }
    TObjectSpace* room = space;
    if (room != nullptr && !parts.empty()) {
        // An object that is not a spinner leaves the pointer null, the same as a missing one.
        mSpinner = dynamic_cast<TSpinnerObject*>(room->FindObjectById(parts.back()));
    }
    if (mSpinner == nullptr) {
        TLogFile::Get()->Printf("spinner_echo %s: no spinner %s, nothing to echo", mName.c_str(), mSpinnerPath.c_str());
    }
}

void TSpinnerEchoObject::DrawAll() {
    TObject::Draw(1.0f);
    if (mSpinner == nullptr) {
        return;
    }
    const int index = mSpinner->mCurrent;
    // The spinner's index selects from this object's own images; an index with no matching image
    // draws nothing.
    if (index >= 0 && index < static_cast<int>(mImages.size())) {
        mImages[index]->Draw(1.0f);
    }
}

void TSpinnerEchoObject::LoadResources() {
    TObject::LoadResources();
    LoadTextures(mImages);
}

void TSpinnerEchoObject::UnloadResources() {
    TObject::UnloadResources();
    ReleaseTextures(mImages);
}
