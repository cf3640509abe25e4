/*
 * Implements a game space, a room or pocket that reads its settings, objects, effectors, sounds
 * and reaction lists from XML and then runs them. Objects must load before effectors:
 * LoadObjectsFromXml records each object's effector-name string, ShareOutCopies splits those names
 * among copies of an effector, and AttachEffectors binds them. Every load step counts against one
 * TFileCounts per file. Show and Hide apply the reaction groups picked by visit number and report
 * to the owner, and pointer input goes to the top-level objects from last to first. Saved state
 * writes fields, effector blobs, tweens and object records in one order that reading follows.
 */
#include "rooms/game_space.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "app/buffer.h"
#include "app/clock.h"
#include "app/data_bounds.h"
#include "app/log.h"
#include "app/renderer.h"
#include "app/string_utils.h"
#include "app/user_info.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "media/play_list.h"
#include "media/sound_manager.h"
#include "objects/input_walk.h"
#include "objects/object.h"
#include "objects/object_factory.h"
#include "objects/object_services.h"
#include "objects/particle_object.h"
#include "rooms/effector.h"
#include "rooms/interface_events.h"
#include "rooms/space_lists.h"
#include "windows/mouse_event.h"
#include <tinyxml.h>

TGameSpace::TGameSpace() {
    mUpdateObjects = true;
}

TGameSpace::~TGameSpace() {
    for (auto& effect : mHintEffects) {
        effect.reset();
    }
    mEffectors.clear();
    // Sounds the space started must not outlive it, nor its sound list.
    if (TSoundManager* sounds = TSoundManager::FindInstance()) {
        for (const std::string& id : mOwnSounds) {
            sounds->StopSound(id);
        }
        if (TSoundPlayList* list = sounds->FindSoundList(GetSoundListName())) {
            list->UnloadSounds();
        }
    }
}

void TGameSpace::PlaySound(const std::string& name) {
    if (!name.empty()) {
        TSoundManager::GetInstance()->PlaySound(name);
    }
}

void TGameSpace::PlayOwnSounds() {
    for (const std::string& id : mOwnSounds) {
        GetSoundPlayer()->PlaySound(id);
    }
}

void TGameSpace::Reset(bool deleteContent) {
    mElapsed = 0;
    mClosing = false;
    mMark = false;
    // The reference list points into objects' own strings and the index is built over it, so both
    // are dropped on every reset, before any object is deleted or reloaded.
    mEffectorReferences.clear();
    mReferenceIndex.reset();
    mFileEffectorNames.clear();
    if (deleteContent) {
        // The next Counts() call makes fresh counts, so the bounds start over for a reloaded file.
        mCounts.reset();
        for (auto& object : mObjects) {
            // Objects drop their effector pointers before mEffectors frees the effectors those
            // pointers name.
            object->mEffector = nullptr;
        }
        mEffectors.clear();
        mObjects.clear();
        // mPressed points into mObjects, so it is cleared together with them.
        mPressed = nullptr;
    }
}

// ---- settings ----

void TGameSpace::LoadFromXml(const TiXmlElement* element) {
    if (element == nullptr) {
        return;
    }
    mName = ReadXmlString(element, "name", mName);
    DrawObject::mName = mName;
    mFolder = ReadXmlString(element, "folder", mFolder);
    mRules = ReadXmlString(element, "rules", mRules);
    mHelpFontName = ReadXmlString(element, "helpfontname", mHelpFontName);
    mResetButton = ReadXmlBool(element, "resetbtnavalible", mResetButton);
    // Places and sizes within 2^29, so a place plus a size stays inside int.
    const std::string owner = DataOwner();
    // Each pixel attribute defaults to 0 and is held within ±kFarBeyondAnyUse, reported under this
    // space's owner name.
    const auto pixels = [&](const char* name) {
        return ReadXmlIntWithin(element, name, 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
    };
    int clip[4] = {0, 0, 0, 0};
    // cliprect is four values split on '.', each held to the same range; a width of 0 or less
    // later means no clip at all (SetClip).
    ReadXmlFourInts(element, "cliprect", ".", clip);
    for (int& value : clip) {
        value = HoldInt(value, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner, "cliprect");
    }
    mClip = TRect{clip[0], clip[1], clip[2], clip[3]};
    mVirtualWidth = pixels("virtualwidth");
    mVirtualHeight = pixels("virtualheight");
    mShowSound = ReadXmlString(element, "showsound", "");
    mHideSound = ReadXmlString(element, "hidesound", "");
    mX = pixels("x");
    mY = pixels("y");
    mW = pixels("w");
    mH = pixels("h");
    mCanBeOpened = ReadXmlBool(element, "canbeopened", true);
    mCanShowBackHint = ReadXmlBool(element, "canshowbackhint", false);
    LoadReactionListsFromXml(element);
    LoadMusicFromXml(element);
}

void TGameSpace::LoadMusicFromXml(const TiXmlElement* element) {
    if (element == nullptr) {
        return;
    }
    mMusic.clear();
    ReadXmlStringList(element, "music", ',', mMusic);
    mStartMusicNow = ReadXmlBool(element, "StartMusicNow", true);
    mStartMusicAfterShowCount = ReadXmlInt(element, "AnywayStartMusicAfterShowCount", 0);
    mStopPreviousMusic = ReadXmlBool(element, "StopPrevMusic", true);
    // With no music listed there is nothing to start now, whatever StartMusicNow says.
    if (mMusic.empty()) {
        mStartMusicNow = false;
    }
}

void TGameSpace::LoadReactionListsFromXml(const TiXmlElement* element) {
    if (element == nullptr) {
        return;
    }
    // Each list holds one group per visit number, which ApplyPathGroups, ApplyStateGroup and
    // ApplyFlagGroup pick by index.
    auto paths = [&](const char* name, TReactionList& list) {
        ParseSpacePathList(ReadXmlAttribute(element, name), list);
    };
    auto tasks = [&](const char* name, TTaskList& list) { ParseTaskList(ReadXmlAttribute(element, name), list); };
    auto flags = [&](const char* name, TFlagList& list) { ParseSpaceFlagList(ReadXmlAttribute(element, name), list); };
    auto states = [&](const char* name, TStateList& list) {
        ParseSpaceStateList(ReadXmlAttribute(element, name), list);
    };
    auto names = [&](const char* name, std::vector<std::string>& list) { ReadXmlStringList(element, name, ',', list); };
    TSpaceReactionLists& l = mLists;
    paths("unlock", l.onComplete[kPathUnlock]);
    paths("activate", l.onComplete[kPathActivate]);
    paths("deactivate", l.onComplete[kPathDeactivate]);
    paths("visible", l.onComplete[kPathVisible]);
    paths("hide", l.onComplete[kPathHide]);
    paths("lock", l.onComplete[kPathLock]);
    paths("unlockshow", l.onShow[kPathUnlock]);
    paths("activateshow", l.onShow[kPathActivate]);
    paths("deactivateshow", l.onShow[kPathDeactivate]);
    paths("visibleshow", l.onShow[kPathVisible]);
    paths("hideshow", l.onShow[kPathHide]);
    paths("lockshow", l.onShow[kPathLock]);
    states("statesshow", l.statesShow);
    paths("unlockhide", l.onHide[kPathUnlock]);
    paths("activatehide", l.onHide[kPathActivate]);
    paths("deactivatehide", l.onHide[kPathDeactivate]);
    paths("visiblehide", l.onHide[kPathVisible]);
    paths("hidehide", l.onHide[kPathHide]);
    paths("lockshide", l.onHide[kPathLock]);
    tasks("taskshide", l.tasksHide);
    tasks("tasksshow", l.tasksShow);
    tasks("tasksr", l.tasksRemoved);
    tasks("tasksshowremove", l.tasksShowRemove);
    flags("flagsshow", l.flagsShow);
    flags("flags", l.flags);
    flags("flagshide", l.flagsHide);
    states("states", l.states);
    states("stateshide", l.statesHide);
    names("aobj", l.aobj);
    names("robj", l.robj);
    names("cobj", l.cobj);
    names("aobjshow", l.aobjShow);
    names("robjshow", l.robjShow);
    names("cobjshow", l.cobjShow);
    // freeze and freezehide pin Show and Hide to group 0 on every visit.
    l.freeze = ReadXmlBool(element, "freeze", false);
    l.freezeHide = ReadXmlBool(element, "freezehide", false);
}

// ---- objects ----

void TGameSpace::LoadObjectsFromXml(const TiXmlElement* element, const std::string& folder) {
    mFolder = folder;
    LoadObjectsFromXml(element, static_cast<TObject*>(nullptr));
    // Only top-level objects get this space as their listener here.
    SetObjectsListener();
}

void TGameSpace::LoadObjectsFromXml(const TiXmlElement* element, TObject* parent) {
    if (element == nullptr) {
        return;
    }
    for (const TiXmlElement* child = element->FirstChildElement("object"); child != nullptr;
         child = child->NextSiblingElement("object")) {
        // Once the bound is reached, every later object element is refused: this return ends the
        // level, and each level above fails the same check at its next element.
        if (!Counts().Take(TFileThing::kObjects)) {
            return;
        }
        const std::string type = ReadXmlString(child, "type", "");
        TBaseObjectFactory* factory = TObjectFactory::GetInstance();
        // Without an object factory, every type makes a plain TObject.
        std::unique_ptr<TObject> object(factory != nullptr ? factory->Create(type) : new TObject());
        // A type no factory knows drops the element and its subtree without a message.
        if (!object) {
            continue;
        }
        // A refused particle object has already been counted against kObjects above.
        if (dynamic_cast<TParticleObject*>(object.get()) != nullptr && !Counts().Take(TFileThing::kParticleObjects)) {
            continue;
        }
        // Space, type name and folder are set before LoadFromXml reads the element.
        object->mSpace = this;
        object->mTypeName = type;
        object->LoadFromXml(child, mFolder);
        // Built once the id is known, so a refused saved state names its object.
        object->mSaveKey = object->BuildSaveKey();
        TObject* loaded = object.get();
        // mObjects owns top-level objects; a child is released to its parent only when AddChild
        // accepts it, otherwise the unique_ptr deletes it at continue and its subtree stays
        // unread.
        if (parent == nullptr) {
            mObjects.push_back(std::move(object));
        } else if (parent->AddChild(loaded)) {
            static_cast<void>(object.release()); // the parent owns it now
        } else {
            continue;
        }
        if (!loaded->mEffectorName.empty()) {
            // Keeps a pointer to the object's own name string so ShareOutCopies can rename that
            // object in place; it stays valid only while the object lives, and Reset clears the
            // list.
            mEffectorReferences.push_back(&loaded->mEffectorName);
        }
        // Children finish loading before OnLoaded runs on their parent.
        LoadObjectsFromXml(child, loaded);
        loaded->OnLoaded();
    }
}

void TGameSpace::SetObjectsListener() {
    for (const auto& object : mObjects) {
        object->SetListener(this);
    }
}

void TGameSpace::LoadItemsToFind(const TiXmlElement* element) {
    if (element == nullptr) {
        return;
    }
    for (const TiXmlElement* child = element->FirstChildElement("itemtofind"); child != nullptr;
         child = child->NextSiblingElement("itemtofind")) {
        // As with objects, the first refused item ends the list.
        if (!Counts().Take(TFileThing::kItemsToFind)) {
            return;
        }
        auto item = std::make_unique<TItemToFind>();
        item->id = ReadXmlString(child, "id", "");
        LoadStaticImageFromXml(item->image, child, mFolder);
        mItemsToFind.push_back(std::move(item));
    }
}

void TGameSpace::ReleaseObjects(bool deleteOwned) {
    for (const auto& object : mObjects) {
        // ReleaseAll runs on every object even when the objects are kept.
        object->ReleaseAll();
    }
    if (deleteOwned) {
        mObjects.clear();
        mPressed = nullptr;
    }
}

TObject* TGameSpace::FindObjectById(const std::string& id) {
    for (const auto& object : mObjects) {
        // Depth first per top-level object: the first top's whole subtree is searched before the
        // second top's own id is checked.
        if (object->mName == id) {
            return object.get();
        }
        if (TObject* found = object->FindChildById(id)) {
            return found;
        }
    }
    return nullptr;
}

TObject* TGameSpace::FindParentOf(const TObject* object) {
    for (const auto& top : mObjects) {
        // Direct children of every top-level object are checked first, then deeper levels through
        // each top's FindParentOf.
        if (top->ContainsChild(object)) {
            return top.get();
        }
    }
    for (const auto& top : mObjects) {
        if (TObject* parent = top->FindParentOf(object)) {
            return parent;
        }
    }
    return nullptr;
}

TObject* TGameSpace::FindObjectForTool(const std::string& toolName) {
    for (const auto& object : mObjects) {
        if (TObject* found = object->FindObjectForTool(toolName)) {
            return found;
        }
    }
    return nullptr;
}

bool TGameSpace::AnyObjectHasGivenTool(const std::string& toolName) const {
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it) {
        if ((*it)->HasGivenTool(toolName)) {
            return true;
        }
    }
    return false;
}

void TGameSpace::PropagateSignalC(int value) {
    for (const auto& object : mObjects) {
        object->PropagateSignalC(value);
    }
}

void TGameSpace::PropagateSignalD(int value) {
    for (const auto& object : mObjects) {
        object->PropagateSignalD(value);
    }
}

bool TGameSpace::ContainsPoint(int x, int y) const {
    // A half-open box: e.g. mX 10 and mW 5 take x from 10 to 14, and the 2^29 range on places and
    // sizes keeps mX + mW inside int.
    return mX <= x && x < mX + mW && mY <= y && y < mY + mH;
}

std::string TGameSpace::DataOwner() const {
    // Names this space in range and bound messages, as "room " or "pocket " followed by its name.
    return (IsKind(kKindPocket) ? "pocket " : "room ") + mName;
}

std::string TGameSpace::GetSpacePath() const {
    std::string path = mName;
    // Each ancestor's name is put in front with a dot: a space "c" inside "b" inside "a" gives
    // "a.b.c".
    for (const TObjectSpace* space = mParent; space != nullptr; space = space->mParent) {
        path = space->mName + "." + path;
    }
    return path;
}

std::string TGameSpace::GetRootName() const {
    std::string name;
    // Each non-empty name going up overwrites the last, so the topmost non-empty name wins, with
    // mName as the fallback.
    for (const TObjectSpace* space = this; space != nullptr; space = space->mParent) {
        if (!space->mName.empty()) {
            name = space->mName;
        }
    }
    return name.empty() ? mName : name;
}

void TGameSpace::LoadDescription(const std::string& file) {
    mFilePath = file;
    if (TiXmlElement* root = LoadXmlRoot(file)) {
        const TiXmlElement* common = root->FirstChildElement("Common");
        mFolder = ReadXmlString(common, "folder", mFolder);
        mName = ReadXmlString(common, "name", mName);
        // The root is released only when it was loaded.
        ReleaseXmlRoot();
    }
    // An unnamed space gets a random number as its draw name, so unnamed spaces seldom share one.
    DrawObject::mName = mName.empty() ? std::to_string(std::rand() % 2147483647) : mName;
}

// ---- effectors ----

namespace {

// Without the process's factory a space makes its animators itself; the pocket's show effector is not one of
// them.
std::unique_ptr<TEffector> MakeOwnEffector(const std::string& type) {
    return type == "showpocket" ? nullptr : CreateEffector(type);
}

} // namespace

void TGameSpace::NoteEffectorNames(const TiXmlElement* element) {
    if (element == nullptr) {
        return;
    }
    for (const TiXmlElement* child = element->FirstChildElement("effector"); child != nullptr;
         child = child->NextSiblingElement("effector")) {
        // Every effector element's name is noted, even those later skipped for type, missing name
        // or bounds, so no copy takes a name the file uses.
        mFileEffectorNames.insert(ReadXmlString(child, "name", ""));
    }
}

void TGameSpace::LoadEffectorsFromXml(const TiXmlElement* element) {
    if (element == nullptr) {
        return;
    }
    // All names are noted before any effector is read, so copies of an early effector also avoid
    // the names of later ones.
    NoteEffectorNames(element);
    for (const TiXmlElement* child = element->FirstChildElement("effector"); child != nullptr;
         child = child->NextSiblingElement("effector")) {
        const std::string type = ReadXmlString(child, "type", "");
        TBaseEffectorsFactory* factory = TEffectorsFactory::GetInstance();
        std::unique_ptr<TEffector> effector = factory != nullptr ? factory->Create(type) : MakeOwnEffector(type);
        // A type no factory knows is skipped without a message.
        if (!effector) {
            continue;
        }
        effector->LoadFromXml(child);
        // An effector without a name would match every object that names none. Logged once a file.
        if (effector->mName.empty()) {
            if (FirstInXmlFile(child, "effector without a name")) {
                TLogFile::Get()->Printf("warning: space %s: effector without a name skipped", mName.c_str());
            }
            continue;
        }
        // Both the effector and all its keys must fit; e.g. 50 keys with 40 left refuses the
        // effector.
        if (!Counts().Take(TFileThing::kEffectors) || !Counts().Take(TFileThing::kEffectorKeys, effector->KeyCount())) {
            continue;
        }
        // Copies are pushed before the original, so in mEffectors, and so in the saved state, they
        // come ahead of it.
        ShareOutCopies(*effector);
        mEffectors.push_back(std::move(effector));
    }
}

// Every object naming the effector but the last gets a copy of its own, named after the effector and the
// number of objects still sharing it: "e_3", "e_2"; the last keeps "e".
void TGameSpace::ShareOutCopies(const TEffector& effector) {
    // Rebuilt only when references were added since it was built; MoveFirst renames strings in
    // place and leaves their count unchanged.
    if (!mReferenceIndex || mReferenceIndex->Size() != mEffectorReferences.size()) {
        mReferenceIndex = std::make_unique<TEffectorReferences>(mEffectorReferences);
    }
    TEffectorReferences& references = *mReferenceIndex;
    // n is the number of objects still holding the name; e.g. three objects naming "e" give "e_3"
    // and "e_2" to the first two in load order, and the last keeps "e".
    size_t n = references.CountHolding(effector.mName);
    for (; n > 1; --n) {
        // Each copy counts as a new effector with its keys; when a bound is hit, the loop stops
        // with n still above 1.
        if (!Counts().Take(TFileThing::kEffectors) || !Counts().Take(TFileThing::kEffectorKeys, effector.KeyCount())) {
            break;
        }
        std::unique_ptr<TEffector> clone = effector.Clone();
        clone->mName = effector.mName + "_" + std::to_string(n);
        // A copy's name an object or another effector of the file already has would mix the two up.
        while (references.CountHolding(clone->mName) > 0 || mFileEffectorNames.count(clone->mName) > 0) {
            // Underscores are added until the name is free, e.g. "e_2" already taken becomes
            // "e_2_".
            clone->mName += "_";
        }
        mFileEffectorNames.insert(clone->mName);
        // The earliest object still holding the original name takes the copy's name in its own
        // mEffectorName.
        references.MoveFirst(effector.mName, clone->mName);
        mEffectors.push_back(std::move(clone));
    }
    // Objects left without a copy play nothing rather than share the last object's effector.
    for (; n > 1; --n) {
        // Only the last holder keeps the original name; the loop ends at n 1.
        references.MoveFirst(effector.mName, "");
    }
}

void TGameSpace::AttachEffectors() {
    // The name index is built again from mEffectors on each call.
    AttachEffectorsTo(mObjects, IndexEffectors(mEffectors));
}

void TGameSpace::AttachEffectorsTo(const std::vector<std::unique_ptr<TObject>>& objects,
                                   const TEffectorsByName& effectors) {
    AttachEffectorsByName(objects, effectors);
}

TFileCounts& TGameSpace::Counts() {
    if (!mCounts) {
        // Made on first use and named by the file path, or by DataOwner while no file path is set.
        mCounts = std::make_shared<TFileCounts>(mFilePath.empty() ? DataOwner() : mFilePath);
    }
    return *mCounts;
}

TEffector* TGameSpace::GetEffector(size_t index) {
    return index < mEffectors.size() ? mEffectors[index].get() : nullptr;
}

// ---- resources and sounds ----

void TGameSpace::LoadImages(bool flag) {
    // Loads only once until UnloadImages clears the flag.
    if (mImagesLoaded) {
        return;
    }
    int widest = 0;
    int tallest = 0;
    for (const auto& object : mObjects) {
        object->LoadResources();
        // Held as the box's own values are, so the box's sums stay inside int.
        widest = std::max(widest, WholeNumber(object->GetWidth()));
        tallest = std::max(tallest, WholeNumber(object->GetHeight()));
    }
    // A width or height of 0 from the XML takes the largest object size, so ContainsPoint has a
    // box.
    if (mW == 0) {
        mW = widest;
    }
    if (mH == 0) {
        mH = tallest;
    }
    mImagesLoaded = true;
}

void TGameSpace::UnloadImages() {
    for (const auto& object : mObjects) {
        object->UnloadResources();
    }
    mImagesLoaded = false;
}

void TGameSpace::LoadResources() {
    const uint32_t start = SDL_GetTicks();
    LoadImages(false);
    LoadSounds();
    // SDL_GetTicks counts milliseconds as unsigned 32-bit, so the difference stays correct across
    // a wraparound.
    TLogFile::Get()->Printf("loadresource %s time  = %d", mName.c_str(), static_cast<int>(SDL_GetTicks() - start));
}

void TGameSpace::UnloadResources() {
    const uint32_t start = SDL_GetTicks();
    UnloadImages();
    // Own sounds are stopped before the sound list is unloaded.
    StopOwnSounds();
    UnloadSounds();
    TLogFile::Get()->Printf("unloadresource %s time  = %d", mName.c_str(), static_cast<int>(SDL_GetTicks() - start));
}

void TGameSpace::LoadSoundsFromXml(const TiXmlElement* element) {
    // The list is kept under GetSoundListName, the same name LoadSounds, UnloadSounds and the
    // destructor look up.
    TSoundManager::GetInstance()->AddSoundList(GetSoundListName(), element, "sound", false, TSoundGroup{});
}

void TGameSpace::LoadSounds() {
    if (TSoundPlayList* list = TSoundManager::GetInstance()->FindSoundList(GetSoundListName())) {
        list->LoadSounds();
    }
}

void TGameSpace::UnloadSounds() {
    if (TSoundPlayList* list = TSoundManager::GetInstance()->FindSoundList(GetSoundListName())) {
        list->UnloadSounds();
    }
}

void TGameSpace::StopOwnSounds() {
    for (const std::string& id : mOwnSounds) {
        TSoundManager::GetInstance()->StopSound(id);
    }
}

// ---- reaction lists ----

void TGameSpace::ApplyPathGroups(const std::array<TReactionList, kPathKinds>& lists, int index) {
    // index is the visit number; each kind is skipped on its own when its list is shorter than
    // that, so lists of different lengths run out independently.
    if (index < 0) {
        return;
    }
    const auto group = [&](TPathListKind kind) -> const TObjectPathGroup* {
        const TReactionList& list = lists[kind];
        return static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
    };
    // The owner receives the groups in this order: unlock, lock, show, hide, activate, deactivate.
    if (const auto* g = group(kPathUnlock)) {
        UnlockObjects(*g);
    }
    if (const auto* g = group(kPathLock)) {
        LockObjects(*g);
    }
    if (const auto* g = group(kPathVisible)) {
        ShowObjects(*g);
    }
    if (const auto* g = group(kPathHide)) {
        HideObjects(*g);
    }
    if (const auto* g = group(kPathActivate)) {
        ActivateObjects(*g);
    }
    if (const auto* g = group(kPathDeactivate)) {
        DeactivateObjects(*g);
    }
}

void TGameSpace::ApplyFlagGroup(int index, const TFlagList& list) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        return;
    }
    for (const TFlagItem& item : list[static_cast<size_t>(index)]) {
        // Blocked event names are skipped item by item, and the rest are posted in list order.
        if (!TInterfaceEvents::Get().IsBlocked(item.name)) {
            PostInterfaceEvent(item.name, item.value, item.extra, nullptr, false);
        }
    }
}

void TGameSpace::ApplyStateGroup(int index, const TStateList& list) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        return;
    }
    for (const TStateItem& item : list[static_cast<size_t>(index)]) {
        // Each state pair is added to the current user's info.
        GetCurrentUserInfo()->AddPair(item.name, item.value);
    }
}

void TGameSpace::PassFirstShowLists() {
    if (mOwner == nullptr) {
        return;
    }
    // Only the first list is skipped when empty; the owner hears the other two as they are.
    if (!mLists.robjShow.empty()) {
        mOwner->PassRobjList(mLists.robjShow);
    }
    mOwner->PassCobjList(mLists.cobjShow);
    mOwner->PassAobjList(mLists.aobjShow);
}

bool TGameSpace::OnToolGiven(const std::vector<TGivenTool>& tools, TObject* object, float delay) {
    if (mOwner != nullptr) {
        mOwner->OnToolGiven(tools, object, delay);
    }
    return false;
}
void TGameSpace::UnlockObjects(const TObjectPathGroup& group) {
    if (mOwner != nullptr) {
        mOwner->UnlockObjects(group);
    }
}
void TGameSpace::LockObjects(const TObjectPathGroup& group) {
    if (mOwner != nullptr) {
        mOwner->LockObjects(group);
    }
}
void TGameSpace::ActivateObjects(const TObjectPathGroup& group) {
    if (mOwner != nullptr) {
        mOwner->ActivateObjects(group);
    }
}
void TGameSpace::DeactivateObjects(const TObjectPathGroup& group) {
    if (mOwner != nullptr) {
        mOwner->DeactivateObjects(group);
    }
}
void TGameSpace::ShowObjects(const TObjectPathGroup& group) {
    if (mOwner != nullptr) {
        mOwner->ShowObjects(group);
    }
}
void TGameSpace::HideObjects(const TObjectPathGroup& group) {
    if (mOwner != nullptr) {
        mOwner->HideObjects(group);
    }
}
void TGameSpace::RunEffects(const TObjectPathGroup& group, TObject* object) {
    if (mOwner != nullptr) {
        mOwner->RunEffects(group, object);
    }
}
void TGameSpace::RunEffectSets(const TObjectPathGroup& group, TObject* object) {
    if (mOwner != nullptr) {
        mOwner->RunEffectSets(group, object);
    }
}
void TGameSpace::AddTasks(const std::vector<std::string>& tasks, TObject* object) {
    if (mOwner != nullptr) {
        // The object argument is dropped, and the owner gets only the names.
        mOwner->AddTasks(tasks);
    }
}
void TGameSpace::RemoveTasks(const std::vector<std::string>& tasks, TObject* object) {
    if (mOwner != nullptr) {
        mOwner->RemoveTasks(tasks);
    }
}
void TGameSpace::PassAobjList(const std::vector<std::string>& names, TObject* object) {
    if (mOwner != nullptr) {
        mOwner->PassAobjList(names);
    }
}
void TGameSpace::PassRobjList(const std::vector<std::string>& names, TObject* object) {
    if (mOwner != nullptr) {
        mOwner->PassRobjList(names);
    }
}
void TGameSpace::PassCobjList(const std::vector<std::string>& names, TObject* object) {
    if (mOwner != nullptr) {
        mOwner->PassCobjList(names);
    }
}

// ---- lifecycle ----

void TGameSpace::OnFirstShow() {
    for (const auto& object : mObjects) {
        // Objects hear of the first show before the owner does.
        object->OnSpaceFirstShow();
    }
    if (mOwner != nullptr) {
        mOwner->OnSpaceFirstShown(this);
    }
}

void TGameSpace::Show() {
    // The first-show steps run before objects hear OnSpaceShow and before mShowCount is raised.
    if (mShowCount == 0) {
        OnFirstShow();
        PassFirstShowLists();
    }
    for (const auto& object : mObjects) {
        object->OnSpaceShow();
    }
    // visit is read before the increment: the first show applies group 0 and the second group 1,
    // while freeze keeps it at 0.
    const int visit = mLists.freeze ? 0 : mShowCount;
    // Held at the bound its reader takes back, so a count read from a damaged record saves what it reads.
    if (mShowCount < kFarBeyondAnyUse) {
        ++mShowCount;
    }
    ApplyPathGroups(mLists.onShow, visit);
    ApplyStateGroup(visit, mLists.statesShow);
    ApplyFlagGroup(visit, mLists.flagsShow);
    if (!mShowSound.empty()) {
        GetSoundPlayer()->PlaySound(mShowSound);
    }
    PlayOwnSounds();
    LogDebug("Show Room %s", mName.c_str());
    if (mOwner != nullptr) {
        mOwner->OnSpaceShown(this);
    }
}

void TGameSpace::Hide() {
    // Hint effects end on hide, before any sound or reaction.
    for (auto& effect : mHintEffects) {
        effect.reset();
    }
    if (!mHideSound.empty()) {
        GetSoundPlayer()->PlaySound(mHideSound);
    }
    for (const auto& object : mObjects) {
        object->OnSpaceHide();
    }
    // A hide before any show ends no visit.
    const int visit = mLists.freezeHide ? 0 : mShowCount - 1;
    ApplyPathGroups(mLists.onHide, visit);
    ApplyStateGroup(visit, mLists.statesHide);
    ApplyFlagGroup(visit, mLists.flagsHide);
    StopOwnSounds();
    if (mOwner != nullptr) {
        mOwner->OnSpaceHidden(this);
    }
}

void TGameSpace::CloseMinigame() {
    mClosing = true;
    // Posts closeminigame, records the space name under "GSD" in the user info, then tells the
    // owner.
    PostInterfaceEvent("closeminigame", 150, "", nullptr, false);
    GetCurrentUserInfo()->AddPair("GSD", mName);
    if (mOwner != nullptr) {
        mOwner->OnSpaceClosing(this);
    }
    // A space closed without ever being shown still passes its first-show lists to the owner.
    if (mShowCount == 0) {
        PassFirstShowLists();
    }
}

void TGameSpace::CollectHintCandidates(std::vector<TObject*>& candidates) {
    for (const auto& object : mObjects) {
        object->CollectHintCandidates(candidates);
    }
}

bool TGameSpace::ShowHint() {
    // Only marks the hint as used, a flag the saved state keeps; nothing is shown here.
    mHintUsed = true;
    return false;
}

bool TGameSpace::Update(float seconds) {
    mOffsetTweenY.Update(seconds);
    mOffsetTweenX.Update(seconds);
    mDrawOffsetX = mOffsetTweenX.current;
    // Each frame, the draw offset follows both tweens.
    mDrawOffsetY = mOffsetTweenY.current;
    mThirdTween.Update(seconds);
    if (mAppearEffector) {
        mAppearEffector->Update(seconds);
    }
    // Objects update only while mUpdateObjects is set; the constructor sets it.
    if (mUpdateObjects) {
        for (const auto& object : mObjects) {
            object->Update(seconds);
        }
    }
    for (auto& effect : mHintEffects) {
        if (effect) {
            effect->Update(seconds);
            // A finished effect is freed in place, leaving its slot null.
            if (effect->IsFinished()) {
                effect.reset();
            }
        }
    }
    return false;
}

// ---- drawing ----

void TGameSpace::SetClip() const {
    SDL_Renderer* renderer = GetSDLRenderer();
    // A clip width of 0 or less means no clip, and ClearClip then leaves the renderer's clip as it
    // is.
    if (mClip.w > 0 && renderer != nullptr) {
        const SDL_Rect clip{mClip.x, mClip.y, mClip.w, mClip.h};
        SDL_RenderSetClipRect(renderer, &clip);
    }
}

void TGameSpace::ClearClip() const {
    SDL_Renderer* renderer = GetSDLRenderer();
    if (mClip.w > 0 && renderer != nullptr) {
        SDL_RenderSetClipRect(renderer, nullptr);
    }
}

void TGameSpace::DrawLayer(int layer) {
    SetClip();
    for (const auto& object : mObjects) {
        // Only objects of the given layer draw, in list order, so later objects draw on top.
        if (object->mDrawLayer == layer) {
            object->Draw(1.0f);
        }
    }
    ClearClip();
}

void TGameSpace::Draw() {
    // Only layer 0 is drawn here.
    DrawLayer(0);
}

void TGameSpace::DrawHintEffects() {
    // Only hint slot 2 is drawn here.
    if (mHintEffects[2]) {
        mHintEffects[2]->Draw(1.0f);
    }
}

// ---- pointer ----

bool TGameSpace::OnMouseDown(TMouseEvent* event) {
    // Cleared on every press; only an object that takes the press becomes the pressed one.
    mPressed = nullptr;
    mHeldTool = event->tool;
    // Last object first, as it draws on top; objects with used-up clicks are passed over.
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it) {
        if ((*it)->AreClicksUsedUp()) {
            continue;
        }
        // Made before the object's handler runs, so Ended can report what that call did.
        const TInputWalk walk(**it);
        if ((*it)->OnMouseDown(event)) {
            mPressed = it->get();
            return true;
        }
        // A press that clicked, passed the point on and left the room (a link) or opened a pocket over it:
        // the objects below it belong to a room no longer taking input and hear nothing of it.
        if (walk.Ended()) {
            return false;
        }
    }
    return false;
}

bool TGameSpace::OnMouseMove(TMouseEvent* event) {
    mHeldTool = event->tool;
    bool firstHover = false;
    bool any = false;
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it) {
        const TInputWalk walk(**it);
        // The call comes before `|| any`, so every object hears the move even after one has taken
        // it; firstHover is shared by all of them.
        any = (*it)->OnMouseMove(event, &firstHover) || any;
        // A move whose call out left the room or opened a pocket over it reaches no object below.
        if (walk.Ended()) {
            break;
        }
    }
    return any;
}

bool TGameSpace::OnMouseUp(TMouseEvent* event) {
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it) {
        const TInputWalk walk(**it);
        if ((*it)->OnMouseUp(event)) {
            return true;
        }
        // As for a press: a release that left the room or opened a pocket over it goes no further.
        if (walk.Ended()) {
            return false;
        }
    }
    return false;
}

// The pointer point itself is tested, also while a tool is held: nothing moves a tool's pick point.
TObject* TGameSpace::HitTopObject(int x, int y) {
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it) {
        TObject* object = it->get();
        if (object->HitTest(x, y, false)) {
            TObject* hit = object->GetHitObject();
            // With mIgnoreSubObjects set, the top object answers for its children, and a hit on no
            // child also returns the top object.
            return hit == nullptr || object->mIgnoreSubObjects ? object : hit;
        }
    }
    return nullptr;
}

TObject* TGameSpace::GetHoveredObject() {
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it) {
        // Searching from the end, the hovered object found first is the last one in list order.
        if ((*it)->mHovered) {
            return it->get();
        }
    }
    return nullptr;
}

bool TGameSpace::GetCursorNameAt(int x, int y, std::string& name) {
    name.clear();
    TObject* object = ObjectAt(x, y);
    if (object == nullptr || !object->mVisible || object->IsLocked()) {
        return false;
    }
    const bool clicksLeft = !object->AreClicksUsedUp();
    // The object's own cursor name wins; with clicks left, givers show "active" and objects
    // needing tools show "tool"; pocket, minigame, room or dialog targets show "glass"; otherwise
    // the name stays empty but true is returned.
    if (!object->mCursorName.empty()) {
        name = object->mCursorName;
    } else if (clicksLeft && !object->mGivenTools.empty()) {
        name = "active";
    } else if (clicksLeft && !object->mNeededTools.empty()) {
        name = "tool";
    } else if (!object->mTargets[kTargetPocket].empty() || !object->mTargets[kTargetMiniGame].empty() ||
               !object->mTargets[kTargetRoomXo].empty() || !object->mTargets[kTargetDialog].empty()) {
        name = "glass";
    }
    return true;
}

// ---- saved state ----

std::vector<TObject*> TGameSpace::NumberRecords() {
    std::vector<TObject*> order;
    for (const auto& object : mObjects) {
        object->NumberRecords(order);
    }
    return order;
}

void TGameSpace::WriteObjectStates(TBaseBuffer& writer) {
    // Numbered the same way as in ReadObjectStates, so writing and reading agree on record
    // numbers.
    NumberRecords();
    for (const auto& object : mObjects) {
        // Each top-level object goes into a blob of its own, so reading takes exactly one record
        // per object.
        TBaseBuffer record;
        object->SaveState(record);
        writer.WriteBuffer(record);
    }
}

// Every object gets its holder from the records once all are read; states that end early move nothing.
void TGameSpace::ReadObjectStates(TBaseBuffer& reader) {
    const std::vector<TObject*> order = NumberRecords();
    for (const auto& object : mObjects) {
        TBaseBuffer record;
        reader.ReadBuffer(record);
        // A short save stops here: objects already read keep their restored state, the rest keep
        // what they had, and no object is moved.
        if (reader.IsFailed()) {
            TLogFile::Get()->Printf("space %s: object states end early", mName.c_str());
            return;
        }
        RestoreObjectState(*object, record);
    }
    PutObjectsWhereSaved(order, mName);
}

void TGameSpace::WriteState(TBaseBuffer& writer) {
    // The path is worked out once and kept; the block key ties the saved block to this space's
    // place in the space tree.
    if (mPath.empty()) {
        mPath = GetSpacePath();
    }
    const std::string key = "gamespace_" + mPath;
    writer.BeginWriteBlock(key.c_str());
    writer.WriteString(DrawObject::mName);
    // Each flag is one byte, 1 or 0.
    writer.WriteByte(mSaved ? 1 : 0);
    writer.WriteByte(mHintUsed ? 1 : 0);
    writer.WriteString(mSavedText);
    WriteFixed1000(writer, mElapsed);
    // One blob per effector in mEffectors order; reading pairs blobs with effectors by position,
    // so the file must load the same effectors in the same order.
    for (const auto& effector : mEffectors) {
        TBaseBuffer blob;
        effector->WriteState(blob);
        writer.WriteBuffer(blob);
    }
    mOffsetTweenX.Write(writer);
    mOffsetTweenY.Write(writer);
    WriteObjectStates(writer);
}

void TGameSpace::ReadState(TBaseBuffer& reader) {
    if (mPath.empty()) {
        mPath = GetSpacePath();
    }
    const std::string key = "gamespace_" + mPath;
    reader.BeginReadBlock(key.c_str());
    // A string longer than the bytes left stops the reading there, as a blob does: nothing after it is read
    // from the bytes that follow the bad length.
    std::string name = reader.ReadString();
    // Nothing is changed until the name has been read.
    if (reader.IsFailed()) {
        TLogFile::Get()->Printf("space %s: saved state ends early", mName.c_str());
        return;
    }
    DrawObject::mName = std::move(name);
    // Both flags are taken before the next failure check, so a stop at the text still keeps them.
    mSaved = reader.ReadByte() != 0;
    mHintUsed = reader.ReadByte() != 0;
    std::string text = reader.ReadString();
    if (reader.IsFailed()) {
        TLogFile::Get()->Printf("space %s: saved state ends early", mName.c_str());
        return;
    }
    mSavedText = std::move(text);
    // An elapsed time outside 0 to kLongestSeconds is held within that range and reported under
    // DataOwner.
    mElapsed = ReadFixed1000Within(reader, 0, kLongestSeconds, DataOwner(), "saved elapsed");
    for (const auto& effector : mEffectors) {
        TBaseBuffer blob;
        reader.ReadBuffer(blob);
        // A missing blob ends reading: earlier effectors keep their restored state, and tweens and
        // objects stay as they were.
        if (reader.IsFailed()) {
            TLogFile::Get()->Printf("space %s: effector states end early", mName.c_str());
            return;
        }
        effector->ReadState(blob);
    }
    mOffsetTweenX.Read(reader);
    mOffsetTweenY.Read(reader);
    // Draw offsets take the restored tweens at once instead of waiting for the next Update.
    mDrawOffsetX = mOffsetTweenX.current;
    mDrawOffsetY = mOffsetTweenY.current;
    ReadObjectStates(reader);
}
