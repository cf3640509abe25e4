/*
 * Loads a room and its nested pockets from an XML file and runs them. The base room forwards
 * object events to its owner listener, updates and draws its objects (ghost and infrared objects
 * only under a lens) and saves object states; the room adds pockets, item lists, tools, effectors
 * and music. LoadSource walks the file in a fixed order: common attributes, objects with their
 * anim files, pockets, lists, links, tools, sounds, then every effector name before any effector,
 * because each step looks up what earlier steps made. Pockets recurse through the same load, draw
 * and state calls. A room's saved state ends with one blob per pocket, in pocket order.
 */
#include "rooms/room.h"

#include <tinyxml.h>

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "app/buffer.h"
#include "app/data_bounds.h"
#include "app/log.h"
#include "app/string_utils.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "media/sound_manager.h"
#include "objects/ghost_object.h"
#include "objects/infrared_object.h"
#include "objects/object.h"
#include "objects/tool.h"
#include "rooms/effector.h"
#include "rooms/interface_events.h"
#include "rooms/object_index.h"
#include "rooms/pocket.h"
#include "rooms/room_lens.h"
#include "rooms/tip_panel.h"
#include "windows/game_cursors.h"
#include "windows/viewport.h"

namespace {

// Little-endian, low byte first, so the saved bytes do not depend on the machine; -1 writes four
// 0xFF bytes.
void WriteInt32Bytes(TBaseBuffer& writer, int32_t value) {
    for (int i = 0; i < 4; ++i) {
        writer.WriteByte(static_cast<uint8_t>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
    }
}

// Reverses WriteInt32Bytes: four bytes, low first, reinterpreted as signed, so FF FF FF FF reads
// back as -1.
int32_t ReadInt32Bytes(TBaseBuffer& reader) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value |= static_cast<uint32_t>(reader.ReadByte()) << (8 * i);
    }
    return static_cast<int32_t>(value);
}

constexpr const char* kRoomEffectToDrop = "909090";

} // namespace

// Rectangles are left, top, width, height, and touching or disjoint rectangles give all zeros. For
// a = 0,0,10,10 and b = 5,5,10,10 the result is 5,5,5,5.
std::array<float, 4> IntersectRects(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    const float left = std::max(a[0], b[0]);
    const float top = std::max(a[1], b[1]);
    const float right = std::min(a[0] + a[2], b[0] + b[2]);
    const float bottom = std::min(a[1] + a[3], b[1] + b[3]);
    if (right <= left || bottom <= top) {
        return {0, 0, 0, 0};
    }
    return {left, top, right - left, bottom - top};
}

// A single flag for the whole program, held in a function-local static and read by Show and
// SetDebugDraw.
bool& DebugOutlineOption() {
    static bool option = false;
    return option;
}

// ---- the base room ----

TBaseRoom::TBaseRoom() {
    mUpdateObjects = false;
}

TBaseRoom::~TBaseRoom() = default;

// Null for an index of -1 or past the lists, so callers must check the result.
ItemsList* TBaseRoom::GetCurrentList() const {
    if (mCurrentListIndex < 0 || static_cast<size_t>(mCurrentListIndex) >= mItemsLists.size()) {
        return nullptr;
    }
    return mItemsLists[static_cast<size_t>(mCurrentListIndex)].get();
}

void TBaseRoom::OnToolFound(const TGivenTool& tool) {
    if (mOwner != nullptr) {
        mOwner->OnToolFound(tool.name);
    }
}

// Of a completed list, only its first task group and its first removal group are applied.
void TBaseRoom::OnListComplete(ItemsList* list) {
    ApplyPathGroups(list->mGroups, 0);
    if (!list->mTasks.empty()) {
        AddTasks(list->mTasks.front(), nullptr);
    }
    if (!list->mTasksRemoved.empty()) {
        RemoveTasks(list->mTasksRemoved.front(), nullptr);
    }
    ApplyFlagGroup(0, list->mFlags);
    ApplyStateGroup(0, list->mStates);
}

// An event the interface blocks by name is dropped, not posted.
void TBaseRoom::OnFlag(const TFlagItem& item, TObject* object) {
    if (!TInterfaceEvents::Get().IsBlocked(item.name)) {
        PostInterfaceEvent(item.name, item.value, item.extra, object, false);
    }
}

void TBaseRoom::PostEvent(const std::string& name, int delayMs, TObject* object) {
    PostInterfaceEvent(name, delayMs, "", object, false);
}

void TBaseRoom::ForwardNotice() {
    if (mOwner != nullptr) {
        mOwner->ForwardNotice();
    }
}

void TBaseRoom::OnMouseEnterObject(TObject* object, TMouseEvent* event) {
    if (mOwner != nullptr) {
        mOwner->OnMouseEnterObject(object, event);
    }
}

void TBaseRoom::OnMouseLeaveObject(TObject* object, TMouseEvent* event) {
    if (mOwner != nullptr) {
        mOwner->OnMouseLeaveObject(object, event);
    }
}

void TBaseRoom::OnFirstHover(TObject* object, TMouseEvent* event) {
    if (mOwner != nullptr) {
        mOwner->OnFirstHover(object, event);
    }
}

void TBaseRoom::OnObjectPressed(TObject* object, TMouseEvent* event) {
    if (mOwner != nullptr) {
        mOwner->OnObjectPressed(object, event);
    }
}

void TBaseRoom::ForwardToOwner(int value) {
    if (mOwner != nullptr) {
        mOwner->ForwardToOwner(value);
    }
}

void TBaseRoom::LoadFromXml(const TiXmlElement* element) {
    TGameSpace::LoadFromXml(element);
    mCloseFlag = ReadXmlString(element, "closeflag", "");
    mTool = ReadXmlString(element, "tool", "");
    mSubTool = ReadXmlString(element, "subtool", "");
    mDuplicatedCursor = ReadXmlBool(element, "duplicatedcursor", false);
    mOwnSounds.clear();
    ReadXmlStringList(element, "runsounds", ',', mOwnSounds);
    mHintOnShow = ReadXmlString(element, "hint_on_show", "");
    // Three sides, each read as a flag and a room name, filling the neighbour arrays in the order
    // left, top, right.
    static const char* const kSides[3][2] = {{"left", "leftroom"}, {"top", "toproom"}, {"right", "rightroom"}};
    for (size_t i = 0; i < 3; ++i) {
        mNeighbours[i] = ReadXmlBool(element, kSides[i][0], false);
        mNeighbourRooms[i] = ReadXmlString(element, kSides[i][1], "");
    }
}

void TBaseRoom::Show() {
    TGameSpace::Show();
    mHeldTool = nullptr;
    if (TGameCursors* cursors = TGameCursors::Get()) {
        cursors->SetDefault();
    }
    // An effect with this name is removed on every show, if present.
    if (DrawObject* effect = mRoomEffects.FindByName(kRoomEffectToDrop)) {
        mRoomEffects.Remove(effect);
    }
}

void TBaseRoom::Hide() {
    // Logged only on the first hide, while the show count is 1, with the profile's play time.
    if (mShowCount == 1) {
        if (const THopaBaseUserInfo* profile = GetHopaUserInfo()) {
            TLogFile::Get()->Printf("==============  %s First Hide : %s =======================", mName.c_str(),
                                    ToUtf8(profile->GetPlayTimeText()).c_str());
        }
    }
    mTransientText.clear();
    TGameSpace::Hide();
}

// A ghost outside the lens FindSlotLens gives for false is hidden and not updated. Inside it, the
// mask offset is the ghost's position relative to the lens rectangle, in whole pixels.
void TBaseRoom::UpdateGhostUnderLens(TObject* object, float seconds) {
    auto* ghost = dynamic_cast<TGhostObject*>(object);
    if (ghost == nullptr) {
        return;
    }
    TLens lens;
    if (FindSlotLens(mHeldTool, false, lens) && LensCovers(lens, *ghost)) {
        ghost->SetMask(WholePixels(ghost->GetX() - lens.rect[0]), WholePixels(ghost->GetY() - lens.rect[1]), lens.mask);
        ghost->mShown = true;
        ghost->Update(seconds);
    } else {
        ghost->ClearMask();
        ghost->mShown = false;
    }
}

void TBaseRoom::UpdateInfraredUnderLens(TObject* object, float seconds) {
    auto* infrared = dynamic_cast<TInfraredObject*>(object);
    if (infrared == nullptr) {
        return;
    }
    TLens lens;
    if (FindSlotLens(mHeldTool, true, lens) && LensCovers(lens, *infrared)) {
        infrared->SetMask(WholePixels(infrared->GetX() - lens.rect[0]), WholePixels(infrared->GetY() - lens.rect[1]),
                          lens.mask);
        // The visible part is the overlap of the object's box and the lens rectangle, so only that
        // area of the infrared object shows.
        const std::array<float, 4> view = IntersectRects(ObjectBox(*infrared), lens.rect);
        infrared->mViewX = view[0];
        infrared->mViewY = view[1];
        infrared->mViewW = view[2];
        infrared->mViewH = view[3];
        infrared->mShown = true;
        infrared->Update(seconds);
    } else {
        infrared->ClearMask();
        infrared->mShown = false;
    }
}

// A ghost is drawn only under the lens at the pointer.
bool TBaseRoom::IsGhostDrawn(TObject& ghost) const {
    const TGameCursors* cursors = TGameCursors::Get();
    TLens lens;
    return cursors != nullptr && FindPointerLens(mHeldTool, cursors->mPointerX, cursors->mPointerY, lens) &&
           LensCovers(lens, ghost);
}

bool TBaseRoom::Update(float seconds) {
    TGameSpace::Update(seconds);
    // Counts down only while positive, so it can end slightly below zero.
    if (mCountdown > 0) {
        mCountdown -= seconds;
    }
    if (mOwner != nullptr) {
        mOwner->OnRoomUpdate(this);
    }
    // Ghost and infrared objects update only through their lens checks; every other object updates
    // directly.
    for (const auto& object : mObjects) {
        const int id = object->GetTypeId();
        if (id == TRoom::kGhostTypeId) {
            UpdateGhostUnderLens(object.get(), seconds);
        } else if (id == TRoom::kInfraredTypeId) {
            UpdateInfraredUnderLens(object.get(), seconds);
        } else {
            object->Update(seconds);
        }
    }
    // Only the current list is updated, and only while it has entries.
    if (ItemsList* list = GetCurrentList(); list != nullptr && !list->IsEmpty()) {
        list->Update(seconds);
    }
    mRoomEffects.Update(seconds);
    return false;
}

void TBaseRoom::Draw() {
    // Only layer-0 objects draw inside the clip. Hint effects and room effects draw after the clip
    // is cleared, so they are not clipped.
    SetClip();
    for (const auto& object : mObjects) {
        if (object->mDrawLayer != 0) {
            continue;
        }
        if (object->GetTypeId() == TRoom::kGhostTypeId && !IsGhostDrawn(*object)) {
            continue;
        }
        object->Draw(1.0f);
    }
    ClearClip();
    // The first two hint effects draw with the room; the third is drawn by DrawHintEffects.
    for (size_t i = 0; i < 2; ++i) {
        if (mHintEffects[i]) {
            mHintEffects[i]->Draw(1.0f);
        }
    }
    mRoomEffects.Draw();
}

void TBaseRoom::Reset(bool deleteContent) {
    TGameSpace::Reset(deleteContent);
    ReleaseObjects(deleteContent);
}

// The hint key follows the base object states, and ReadObjectStates reads it back from the same
// place.
void TBaseRoom::WriteObjectStates(TBaseBuffer& writer) {
    TGameSpace::WriteObjectStates(writer);
    writer.WriteString(mHintOnShow);
}

void TBaseRoom::ReadObjectStates(TBaseBuffer& reader) {
    TGameSpace::ReadObjectStates(reader);
    // A failed record stops there: what follows its bad length is not the tip key. The lists still look at
    // the objects restored before it.
    if (!reader.IsFailed()) {
        // A key running past the bytes left keeps the room's own and says so: in the second copy of a room
        // without pockets nothing read after it would.
        std::string key = reader.ReadString();
        if (reader.IsFailed()) {
            TLogFile::Get()->Printf("room %s: tip key ends early", mName.c_str());
        } else {
            mHintOnShow = std::move(key);
        }
    }
    // The lists are told the state was restored even when the read failed.
    for (const auto& list : mItemsLists) {
        list->OnStateRestored();
    }
}

// ---- the room ----

TRoom::TRoom() {
    // Both calls delete content, so a new room starts with no objects and no pockets.
    Reset(true);
    ReleaseObjects(true);
}

TRoom::~TRoom() {
    // The open chain points into the pockets deleted below.
    mOpenSubSpace = nullptr;
    Reset(true);
}

void TRoom::LoadFromXml(const TiXmlElement* element) {
    TBaseRoom::LoadFromXml(element);
    mObjectsNeedingLock.clear();
    ReadXmlStringList(element, "objneedlockedtoclose", ',', mObjectsNeedingLock);
    mConnectedRoomNames.clear();
    ReadXmlStringList(element, "connectedroomsformap", ',', mConnectedRoomNames);
    mCloseAfterAllToolsTaken = ReadXmlBool(element, "closeafteralltoolstaken", false, "caatt");
    mCloseAfterAllToolsTakenUpdate = ReadXmlBool(element, "closeafteralltoolstakenupdate", false);
}

void TRoom::Load(const std::string& file) {
    LoadSource(ReadXmlSource(file));
}

void TRoom::LoadSource(const TXmlSource& source) {
    // Set before parsing, so even a file whose root fails to parse leaves the list index at 0 and
    // the file flag on.
    mCurrentListIndex = 0;
    mFileLoad = true;
    TiXmlElement* root = ParseXmlRoot(source);
    if (root == nullptr) {
        return;
    }
    // The objects, pockets, lists and tools below read from the shared root: none of them may load another.
    std::optional<TXmlRootWalk> walk;
    walk.emplace();
    mFilePath = source.mName;
    mCounts.reset();
    mFileEffectorNames.clear();
    const TiXmlElement* common = root->FirstChildElement("Common");
    // A missing attribute keeps the current value of this flag, while the back hint offsets
    // default to 0.
    mSetToolsToOpenPocketAuto = ReadXmlBool(common, "settoolstoopenpocketauto", mSetToolsToOpenPocketAuto);
    const std::string& owner = source.mName;
    mBackHintY = ReadXmlIntWithin(common, "back_hint_y", 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
    mBackHintX = ReadXmlIntWithin(common, "back_hint_x", 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
    std::vector<std::unique_ptr<TiXmlDocument>> documents;
    // The parsed anim documents must outlive every use of their roots, so documents holds them
    // until loading ends.
    const std::vector<const TiXmlElement*> animRoots = OpenAnimFiles(common, documents);
    LoadFromXml(common);
    if (const TiXmlElement* objects = root->FirstChildElement("Objects")) {
        // Anim files load only when an Objects element exists, since they go under the anim-file
        // objects made here.
        LoadObjectsFromXml(objects, static_cast<TObject*>(nullptr));
        LoadAnimFiles(animRoots);
        SetObjectsListener();
    }
    LoadPocketsFromXml(root->FirstChildElement("pockets"));
    if (!mObjects.empty()) {
        mObjects.front()->mCheckOnlyBounds = true;
    }
    LoadItemsLists(root->FirstChildElement("lists"));
    // Links are resolved after the pockets load, because a path to a pocket object needs the
    // pocket's index.
    ResolveObjectLinks();
    TToolList::GetPlayerTools().LoadFromXml(root, true, GetRootName());
    LoadGlobalTools(root->FirstChildElement("globaltools"));
    PlaceFrame(root);
    LoadSoundsFromXml(root);
    // Pocket effector references are gathered into the room before effectors load, so the room's
    // list covers every level.
    AddPocketEffectorReferences(*this);
    // Every effector name of the file, the anim files' too, is known before the first copy is named.
    NoteEffectorNames(root);
    for (const TiXmlElement* animRoot : animRoots) {
        NoteEffectorNames(animRoot);
    }
    LoadEffectorsFromXml(root);
    LoadItemsToFind(root);
    for (const TiXmlElement* animRoot : animRoots) {
        LoadEffectorsFromXml(animRoot);
    }
    // Attached only after every effector is loaded, from the room file and from the anim files
    // alike.
    AttachEffectors();
    if (mSetToolsToOpenPocketAuto) {
        CollectPocketTools();
    }
    OnLoaded();
    // The documents go before the walk, and the root is released last. The open pocket is cleared
    // so none is open after loading.
    documents.clear();
    walk.reset();
    ReleaseXmlRoot();
    mOpenSubSpace = nullptr;
}

std::vector<const TiXmlElement*> TRoom::OpenAnimFiles(const TiXmlElement* common,
                                                      std::vector<std::unique_ptr<TiXmlDocument>>& documents) {
    std::vector<std::string> animFiles;
    ReadXmlStringList(common, "animfiles", ',', animFiles);
    std::vector<const TiXmlElement*> animRoots;
    for (const std::string& file : animFiles) {
        // Each anim file takes one from the file's budget; once it is spent, the remaining files
        // are ignored.
        if (!Counts().Take(TFileThing::kAnimFiles)) {
            break;
        }
        TiXmlDocument* document = nullptr;
        animRoots.push_back(LoadXmlDocument(file, document));
        // Owns the parsed document so its root stays valid until documents is cleared.
        documents.emplace_back(document);
    }
    return animRoots;
}

// Recursive, so references from pockets inside pockets reach the room too.
void TRoom::AddPocketEffectorReferences(const TRoom& space) {
    for (const auto& pocket : space.mPockets) {
        mEffectorReferences.insert(mEffectorReferences.end(), pocket->mEffectorReferences.begin(),
                                   pocket->mEffectorReferences.end());
        AddPocketEffectorReferences(*pocket);
    }
}

// One index of the room's effectors serves the room and every pocket below it.
void TRoom::AttachEffectors() {
    const TEffectorsByName effectors = IndexEffectors(mEffectors);
    AttachEffectorsTo(mObjects, effectors);
    AttachPocketEffectors(*this, effectors);
}

void TRoom::AttachPocketEffectors(const TRoom& space, const TEffectorsByName& effectors) {
    for (const auto& pocket : space.mPockets) {
        AttachEffectorsTo(pocket->mObjects, effectors);
        AttachPocketEffectors(*pocket, effectors);
    }
}

void TRoom::LoadItemsLists(const TiXmlElement* element) {
    if (element == nullptr) {
        return;
    }
    for (const TiXmlElement* child = element->FirstChildElement("list"); child != nullptr;
         child = child->NextSiblingElement("list")) {
        if (!Counts().Take(TFileThing::kItemsLists)) {
            break;
        }
        auto list = std::make_unique<ItemsList>();
        list->mCounts = &Counts();
        list->LoadFromXml(child);
        list->mCounts = nullptr;
        mItemsLists.push_back(std::move(list));
    }
    if (mItemsLists.empty()) {
        return;
    }
    // A file with lists starts on its first list.
    mCurrentListIndex = 0;
    // The entries stand for the room's own top-level objects only, the first of an id in the list.
    TObjectIndex objects;
    objects.AddTopLevel(mObjects);
    for (const auto& list : mItemsLists) {
        list->LinkObjects(objects);
        // The room listens to each list, so list events reach the room.
        list->mListener = this;
    }
    mHasLists = true;
    MarkListObjects();
}

void TRoom::LoadGlobalTools(const TiXmlElement* element) {
    if (element == nullptr) {
        return;
    }
    mGlobalTools = std::make_unique<TToolList>();
    mGlobalTools->LoadFromXml(element, false, "");
    // An element that yields no tools leaves no global tool list at all.
    if (mGlobalTools->GetCount() == 0) {
        mGlobalTools.reset();
        return;
    }
    for (size_t i = 0; i < mGlobalTools->GetCount(); ++i) {
        mGlobalTools->GetAt(i)->AddPart("");
    }
}

// A top-level object shown by any list is cut to one click, unless its clicks are unlimited.
void TRoom::MarkListObjects() {
    for (const auto& list : mItemsLists) {
        std::unordered_set<const TObject*> shown;
        for (size_t i = 0; i < list->GetShownCount(); ++i) {
            shown.insert(list->GetShown(i)->objects.begin(), list->GetShown(i)->objects.end());
        }
        for (const auto& object : mObjects) {
            const bool listed = shown.count(object.get()) != 0;
            if (listed && object->mMaxClicks != TObject::kUnlimited) {
                object->mMaxClicks = 1;
            }
        }
    }
}

std::unique_ptr<TPocket> TRoom::CreatePocket(const std::string& name, const std::string& type) {
    auto pocket = std::make_unique<TPocket>();
    pocket->mName = name;
    return pocket;
}

void TRoom::LoadPocketsFromXml(const TiXmlElement* element) {
    if (element == nullptr) {
        return;
    }
    for (const TiXmlElement* child = element->FirstChildElement("pocket"); child != nullptr;
         child = child->NextSiblingElement("pocket")) {
        // Once the pocket budget is spent, no further pockets load at this level.
        if (!Counts().Take(TFileThing::kPockets)) {
            return;
        }
        std::unique_ptr<TPocket> pocket =
            CreatePocket(ReadXmlString(child, "name", ""), ReadXmlString(child, "type", ""));
        pocket->LoadFromXml(child);
        pocket->mParent = this;
        Counts();
        // The pocket shares this room's counts, so nested pockets draw from the same budget as the
        // file.
        pocket->mCounts = mCounts;
        pocket->mPath = pocket->GetSpacePath();
        pocket->mFolder = mFolder;
        pocket->LoadObjectsFromXml(child, static_cast<TObject*>(nullptr));
        // Without a named box object, the pocket's first object is its box.
        if (pocket->mBoxObject.empty() && !pocket->mObjects.empty()) {
            pocket->mBoxObject = pocket->mObjects.front()->mName;
        }
        if (TObject* box = pocket->FindObjectById(pocket->mBoxObject)) {
            int* values[4] = {&pocket->mX, &pocket->mY, &pocket->mW, &pocket->mH};
            // Held within reach of int: a box object a broken file puts beyond any screen (or at infinity)
            // leaves the pocket a place whose sums with its size stay inside int.
            const int taken[4] = {WholePixels(box->GetX()), WholePixels(box->GetY()), WholeNumber(box->GetWidth()),
                                  WholeNumber(box->GetHeight())};
            for (size_t i = 0; i < 4; ++i) {
                // Only values the XML left at 0 take the box object's value: a pocket given x 100
                // and no y keeps x 100 and takes its y from the box.
                if (*values[i] == 0) {
                    *values[i] = taken[i];
                }
            }
        }
        // The box as configured, before anything moves or zooms the pocket.
        pocket->mConfiguredBox = {pocket->mX, pocket->mY, pocket->mW, pocket->mH};
        pocket->PlaceFrame(child);
        pocket->SetObjectsListener();
        // Nested pockets load after this pocket is set up, through the same code, with this pocket
        // as their parent.
        pocket->LoadPocketsFromXml(child);
        pocket->OnLoaded();
        mPockets.push_back(std::move(pocket));
    }
}

void TRoom::LoadAnimFiles(const std::vector<const TiXmlElement*>& roots) {
    if (roots.empty()) {
        return;
    }
    size_t next = 0;
    // Counted before any loading, so objects loaded from anim files are not scanned themselves.
    // With 3 roots and 2 anim-file objects, the third root loads at top level.
    const size_t topCount = mObjects.size();
    for (size_t i = 0; i < topCount && next < roots.size(); ++i) {
        if (mObjects[i]->GetTypeId() == kAnimFileTypeId) {
            LoadObjectsFromXml(roots[next++], mObjects[i].get());
        }
    }
    for (; next < roots.size(); ++next) {
        LoadObjectsFromXml(roots[next], static_cast<TObject*>(nullptr));
    }
}

// A path without a space belongs to this room, and to the first pocket that holds its object.
void TRoom::ResolveObjectLinks() {
    // Each id with the first pocket that holds it.
    std::unordered_map<std::string, std::string> inPocket;
    for (const auto& pocket : mPockets) {
        // A pocket's index includes its nested pockets, so their ids map to this top pocket's
        // name; emplace keeps the first pocket found.
        const TObjectIndex objects = pocket->IndexObjects();
        for (const auto& [id, object] : objects.All()) {
            inPocket.emplace(id, pocket->mName);
        }
    }
    // Only paths that name neither a space nor a pocket are filled; paths that name one keep it.
    const auto resolve = [this, &inPocket](TObject& object) {
        for (TReactionList& list : object.mReactions) {
            for (TObjectPathGroup& group : list) {
                for (TObjectPath& path : group) {
                    if (!path.space.empty() || !path.subSpace.empty()) {
                        continue;
                    }
                    const auto found = inPocket.find(path.object);
                    if (found != inPocket.end()) {
                        path.subSpace = found->second;
                    }
                    // The space is set on every such path, whether or not a pocket holds its
                    // object.
                    path.space = mName;
                }
            }
        }
    };
    // Resolves top-level objects, their children and the objects of first-level pockets only.
    for (const auto& object : mObjects) {
        resolve(*object);
        for (const auto& child : object->GetChildren()) {
            resolve(*child);
        }
    }
    for (const auto& pocket : mPockets) {
        for (const auto& object : pocket->mObjects) {
            resolve(*object);
        }
    }
}

void TRoom::SetOwnerListener(TGameSpaceListener* owner) {
    mOwner = owner;
    for (const auto& pocket : mPockets) {
        pocket->SetOwnerListener(owner);
    }
}

// Searches pockets depth-first, and the first match wins.
TObjectSpace* TRoom::FindPocket(const std::string& name) {
    for (const auto& pocket : mPockets) {
        if (TObjectSpace* found = pocket->FindPocket(name)) {
            return found;
        }
    }
    return nullptr;
}

void TRoom::OnFirstShow() {
    TBaseRoom::OnFirstShow();
    CollectMinigameTools();
    // Cleared only after the base first-show work and the tool collection.
    mFirstShowPending = false;
}

void TRoom::Show() {
    TBaseRoom::Show();
    // With frozen lists, the first entry is used on every show; otherwise show n uses entry n-1. A
    // count of 0 gives -1, which cast to size_t is past every list and adds nothing, as do shows
    // past the lists' end.
    const int visit = mLists.freeze ? 0 : mShowCount - 1;
    if (mOwner != nullptr) {
        if (static_cast<size_t>(visit) < mLists.tasksShow.size()) {
            AddTasks(mLists.tasksShow[static_cast<size_t>(visit)], nullptr);
        }
        if (static_cast<size_t>(visit) < mLists.tasksShowRemove.size()) {
            RemoveTasks(mLists.tasksShowRemove[static_cast<size_t>(visit)], nullptr);
        }
    }
    const int kinds = GetKindFlags();
    // Rooms and list rooms play music when told to start now or once the show count reaches its
    // threshold (with 3, from the third show on), and otherwise may stop the previous music.
    // Pockets leave the music alone, and any other kind stops it.
    if ((kinds & (kKindRoom | kKindListRoom)) != 0) {
        const bool countReached = mStartMusicAfterShowCount > 0 && mShowCount >= mStartMusicAfterShowCount;
        if (mStartMusicNow || countReached) {
            if (!mMusic.empty()) {
                TSoundManager::GetInstance()->PlayMusic(mMusic.front());
            }
        } else if (mStopPreviousMusic) {
            TSoundManager::GetInstance()->StopMusic();
        }
    } else if ((kinds & kKindPocket) == 0) {
        TSoundManager::GetInstance()->StopMusic();
    }
    mTransientText.clear();
    if (TTipPanel* tips = TTipPanel::GetInstance()) {
        tips->ShowTip(mHintOnShow, 0);
    }
    SetDebugDraw(DebugOutlineOption());
}

void TRoom::Hide() {
    // Wraps to 0 at kFarBeyondAnyUse, so the count stays within int.
    mHideCount = mHideCount < kFarBeyondAnyUse ? mHideCount + 1 : 0;
    ClosePocketsAtOnce();
    TBaseRoom::Hide();
}

void TRoom::ClosePocketsAtOnce() {
    CloseOpenPocket(true);
    // A pocket still shrinking would end its zoom only when this room is updated again: it ends now, so
    // nothing of it is left armed for the next show.
    if (auto* shrinking = dynamic_cast<TPocket*>(mOpenSubSpace)) {
        shrinking->EndZoom();
        if (!shrinking->mOpened) {
            shrinking->UnloadImages();
        }
    }
    mOpenSubSpace = nullptr;
    mShadow.reset();
}

bool TRoom::Update(float seconds) {
    TBaseRoom::Update(seconds);
    if (mShadow) {
        mShadow->Update(seconds);
    }
    if (mOpenSubSpace != nullptr) {
        mOpenSubSpace->Update(seconds);
        // Checked again because Update can clear the open pocket. A pocket that answers
        // ReservedQueryC is closed after 500 ms.
        if (mOpenSubSpace != nullptr && mOpenSubSpace->ReservedQueryC()) {
            PostInterfaceEvent("closepocket", 500, "", nullptr, false);
        }
    }
    // The flag is cleared so the event is posted only once. A pocket closes itself, while a room
    // goes back.
    if (mCloseAfterAllToolsTakenUpdate && AreAllToolsTaken()) {
        mCloseAfterAllToolsTakenUpdate = false;
        if (IsKind(kKindPocket)) {
            PostInterfaceEvent("closepocket", 500, "", nullptr, false);
        } else {
            PostInterfaceEvent("goback", 100, "", nullptr, false);
        }
    }
    return false;
}

void TRoom::Draw() {
    // While the appear effector has an owner, the room draws scaled into its place. The viewport
    // is then reset, so the shadow and the open pocket draw unscaled.
    const bool zoomed = mAppearEffector && mAppearEffector->mOwner != nullptr;
    if (zoomed) {
        SetScaledViewport(GetX(), GetY(), GetScaleX(), GetScaleY());
    }
    TBaseRoom::Draw();
    if (zoomed) {
        RestoreRenderScale();
    }
    if (mShadow) {
        mShadow->Draw();
    }
    // The open pocket draws last, above the room and its shadow.
    if (mOpenSubSpace != nullptr) {
        mOpenSubSpace->Draw();
    }
}

void TRoom::RestoreRenderScale() {
    ResetViewport();
}

// The room's layer 1 draws before the open pocket's, so the pocket's layer 1 lies above it.
void TRoom::DrawLayer1() {
    DrawLayer(1);
    if (mOpenSubSpace != nullptr) {
        mOpenSubSpace->DrawLayer1();
    }
}

// The third hint effect draws here, for the room and then for every pocket, recursively.
void TRoom::DrawHintEffects() {
    if (mHintEffects[2]) {
        mHintEffects[2]->Draw(1.0f);
    }
    for (const auto& pocket : mPockets) {
        pocket->DrawHintEffects();
    }
}

void TRoom::LoadImages(bool flag) {
    // Guarded by mImagesLoaded, so repeated calls load only once.
    if (mImagesLoaded) {
        return;
    }
    TGameSpace::LoadImages(flag);
    for (const auto& pocket : mPockets) {
        // Only pockets flagged to load with their owner load their images here.
        if (pocket->mLoadTexturesOnLoadOwner) {
            pocket->LoadImages(flag);
        }
    }
    TToolList::GetPlayerTools().LoadImages(true, GetRootName());
    if (mGlobalTools) {
        mGlobalTools->LoadImages(false, "");
    }
    for (const auto& list : mItemsLists) {
        list->LoadImages();
    }
    // Names are looked up across the room and all its pockets; names not found are skipped.
    mObjectsNeedingLockFound.clear();
    const TObjectIndex objects = IndexObjects();
    for (const std::string& name : mObjectsNeedingLock) {
        if (TObject* object = objects.Find(name)) {
            mObjectsNeedingLockFound.push_back(object);
        }
    }
    mImagesLoaded = true;
}

void TRoom::UnloadImages() {
    if (!mImagesLoaded) {
        return;
    }
    TGameSpace::UnloadImages();
    UnloadPocketImages();
    for (const auto& list : mItemsLists) {
        list->UnloadImages();
    }
    TToolList::GetPlayerTools().UnloadImages(true, mName);
    if (mGlobalTools) {
        mGlobalTools->UnloadImages(false, "");
    }
}

// Each pocket unloads its own pockets first and then itself, down every level.
void TRoom::UnloadPocketImages() {
    for (const auto& pocket : mPockets) {
        pocket->UnloadPocketImages();
        pocket->UnloadImages();
    }
}

void TRoom::Reset(bool deleteContent) {
    TBaseRoom::Reset(deleteContent);
    ResetPockets(deleteContent);
}

void TRoom::ResetPockets(bool deleteContent) {
    for (const auto& pocket : mPockets) {
        pocket->Reset(deleteContent);
    }
    // Pockets are reset before they are deleted, so their content is released first.
    if (deleteContent) {
        mPockets.clear();
    }
}

void TRoom::MoveObjectsBy(int dx, int dy) {
    if (dx != 0 || dy != 0) {
        for (const auto& object : mObjects) {
            object->MoveBy(dx, dy);
        }
    }
    for (const auto& pocket : mPockets) {
        // Each pocket's objects move by that pocket's own position rather than by dx and dy, even
        // when dx and dy are zero.
        pocket->MoveObjectsBy(pocket->mX, pocket->mY);
    }
}

TObjectIndex TRoom::IndexObjects() const {
    TObjectIndex index;
    AddToIndex(index);
    return index;
}

// The room's objects enter the index before any pocket's objects.
void TRoom::AddToIndex(TObjectIndex& index) const {
    index.AddObjects(mObjects);
    for (const auto& pocket : mPockets) {
        pocket->AddToIndex(index);
    }
}

// The room's own objects win over pocket objects with the same id, and pockets are searched
// depth-first.
TObject* TRoom::FindObjectById(const std::string& id) {
    if (TObject* found = TGameSpace::FindObjectById(id)) {
        return found;
    }
    for (const auto& pocket : mPockets) {
        if (TObject* found = pocket->FindObjectById(id)) {
            return found;
        }
    }
    return nullptr;
}

void TRoom::RoomBroadcast(int value) {
    for (const auto& object : mObjects) {
        object->OnRoomBroadcast(value);
    }
    for (const auto& pocket : mPockets) {
        pocket->RoomBroadcast(value);
    }
}

void TRoom::SetDebugDraw(bool flag) {
    // An outline needs both the flag and the global option, and only objects that need tools or
    // are not plain decor get one.
    const bool outline = flag && DebugOutlineOption();
    for (const auto& object : mObjects) {
        object->mDebugOutline = outline && (!object->mNeededTools.empty() || !object->IsPlainDecor());
    }
    for (const auto& pocket : mPockets) {
        pocket->SetDebugDraw(flag);
    }
}

// True only while the open pocket answers true, which passes the question down through nested open
// pockets.
bool TRoom::ReservedQueryC() {
    return mOpenSubSpace != nullptr && mOpenSubSpace->ReservedQueryC();
}

// The object states (with the hint-on-show key) follow the room's own fields a second time: readers of
// earlier records expect both copies.
void TRoom::WriteState(TBaseBuffer& writer) {
    TGameSpace::WriteState(writer);
    // The order here must match ReadState: base state, two flag bytes, show count, list index,
    // object states, then one blob per pocket.
    writer.WriteByte(mReserved ? 1 : 0);
    writer.WriteByte(mFirstShowPending ? 1 : 0);
    WriteInt32Bytes(writer, mShowCount);
    WriteInt32Bytes(writer, mCurrentListIndex);
    WriteObjectStates(writer);
    // ReadState pairs blobs with pockets by position, so adding or reordering pockets changes
    // which saved state each pocket reads.
    for (const auto& pocket : mPockets) {
        TBaseBuffer blob;
        pocket->WriteState(blob);
        writer.WriteBuffer(blob);
    }
}

void TRoom::ReadState(TBaseBuffer& reader) {
    TGameSpace::ReadState(reader);
    // A record that failed before the room's own fields is read no further. One that merely ends among them
    // reads 0 for what is missing, as every short record does.
    if (reader.IsFailed()) {
        TLogFile::Get()->Printf("room %s: saved state ends early", mName.c_str());
        return;
    }
    mReserved = reader.ReadByte() != 0;
    mFirstShowPending = reader.ReadByte() != 0;
    // Every show counts one more and every hide looks one back: a count from a damaged record is held
    // where neither leaves int.
    mShowCount = HoldInt(ReadInt32Bytes(reader), 0, kFarBeyondAnyUse, DataOwner(), "saved show count");
    // -1 before any list was shown.
    mCurrentListIndex = HoldInt(ReadInt32Bytes(reader), -1, std::max<int>(static_cast<int>(mItemsLists.size()) - 1, 0),
                                DataOwner(), "saved items list");
    // The second copy is restored last, so it is the one that holds.
    ReadObjectStates(reader);
    // Stops at the first missing blob, so the pockets after it keep their current state.
    for (const auto& pocket : mPockets) {
        TBaseBuffer blob;
        reader.ReadBuffer(blob);
        if (reader.IsFailed()) {
            TLogFile::Get()->Printf("room %s: pocket states end early", mName.c_str());
            return;
        }
        // Each pocket reads only from its own blob, so a pocket that reads too little or too much
        // cannot shift the next one.
        pocket->ReadState(blob);
    }
}
