#include "room_host.h"

#include "added_draws.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/buffer.h"
#include "app/clock.h"
#include "app/data_bounds.h"
#include "app/file_object.h"
#include "app/log.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "graphics/font_registry.h"
#include "graphics/spline_path.h"
#include "graphics/texture_cache.h"
#include "objects/object.h"
#include "objects/object_factory.h"
#include "rooms/pocket.h"
#include "rooms/space_manager.h"
#include "windows/game_cursors.h"
#include "windows/messages.h"
#include "windows/mouse_event.h"

namespace {

constexpr float kFrameSeconds = 0.01f;
// The longest wait of one action: ten minutes of frames.
constexpr int kLongestWaitMs = 600000;
const char* const kActionsOwner = "roomview actions";

// The viewer's frames are its clock: a replay runs as fast as it can and still keeps every delay.
double gHostMs = 1000;

uint32_t HostTicks() {
    return static_cast<uint32_t>(gHostMs);
}

std::string Names(const TObjectPathGroup& group) {
    std::string text;
    for (const TObjectPath& path : group) {
        text += (text.empty() ? "" : ",") + path.object;
    }
    return text;
}

} // namespace

// ---- the entry kind ----

void TViewItem::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    ReadXmlStringList(element, "objects", ',', objectIds);
    needed = static_cast<int>(objectIds.size());
    reserve = ReadXmlBool(element, "reserve", false);
    active = ReadXmlBool(element, "active", true);
    tool.name = ReadXmlString(element, "tool", "");
}

bool TViewItem::Update(float seconds) {
    found = 0;
    for (const TObject* object : objects) {
        found += object->mVisible ? 0 : 1;
    }
    return found >= needed;
}

std::unique_ptr<ItemsListItem> TViewItemFactory::Create(const std::string& type) {
    return std::make_unique<TViewItem>();
}

// ---- the host ----

TRoomHost::TRoomHost() {
    SetTickSource(&HostTicks);
    ItemsListItemFactory::SetInstance(&mItems);
    TInterfaceEvents::Get().mListener = this;
    // Rooms make their objects by kind through the object factory, which a game's start-up would make.
    if (TObjectFactory::GetInstance() == nullptr) {
        TObjectFactory::CreateInstance();
        mOwnsObjectFactory = true;
    }
    StartWorld();
}

TRoomHost::~TRoomHost() {
    EndWorld();
    SetHopaUserInfo(nullptr);
    TInventoryPanel::SetInstance(nullptr);
    TInterfaceEvents::Get().mListener = nullptr;
    if (mOwnsObjectFactory) {
        TObjectFactory::DestroyInstance();
    }
    if (mOwnsFonts) {
        TFontRegistry::Destroy(TFontRegistry::GetInstance());
    }
    ItemsListItemFactory::SetInstance(nullptr);
    SetTickSource(nullptr);
}

void TRoomHost::StartWorld() {
    gHostMs = 1000;
    TGameSpaceManager::CreateInstance();
    TEffectorsFactory::CreateInstance();
    mCollections = std::make_unique<TViewCollections>([this](const std::string& line) { Add(line); });
    // Random flights and pauses repeat from run to run, so a replay ends where it ended before.
    std::srand(1);
    mPanel = std::make_unique<TInventoryPanel>();
    mPanel->SetSlotCounts(1, 0);
    TInventoryPanel::SetInstance(mPanel.get());
    mProfile = std::make_unique<THopaBaseUserInfo>();
    SetHopaUserInfo(mProfile.get());
    mInventory.clear();
    mCompleted = false;
    mCompleting = false;
    mButtonDown = false;
    mPointerX = 0;
    mPointerY = 0;
    mFolder.clear();
}

void TRoomHost::EndWorld() {
    TInterfaceEvents::Get().Clear();
    mHeld = nullptr;
    if (mPanel) {
        mPanel->mMainRow.clear();
    }
    mRoom = nullptr;
    if (TGameSpaceManager* manager = TGameSpaceManager::GetInstance()) {
        manager->mSpaces.clear();
        manager->mCurrent = nullptr;
    }
    // Not hidden: hiding would close pockets and play what a leaving room plays, which a fresh host never did.
    mRooms.clear();
    TGameSpaceManager::DestroyInstance();
    TEffectorsFactory::DestroyInstance();
    // Messages still queued go before the process-wide tables they are counted in.
    TMyMessageManager::Release();
    mCollections.reset();
    TToolList::GetPlayerTools().Clear();
    GetHandedOutTools().clear();
}

TRoom* TRoomHost::LoadRoom(const std::string& file) {
    auto room = std::make_unique<TRoom>();
    const auto kept = mSources.find(file);
    const TXmlSource source = kept != mSources.end() ? TXmlSource{file, kept->second, nullptr} : ReadXmlSource(file);
    mCollections->ReadFrom(source);
    room->LoadSource(source);
    if (room->mFilePath.empty()) {
        return nullptr;
    }
    room->SetOwnerListener(this);
    room->LoadImages(false);
    TGameSpaceManager::GetInstance()->mSpaces.push_back(room.get());
    mRooms.push_back(std::move(room));
    return mRooms.back().get();
}

bool TRoomHost::Open(const std::string& file) {
    // The fonts a game's start-up reads, so that text labels show in the developer view.
    if (!mOwnsFonts && FileExists("fonts.xml")) {
        if (TiXmlElement* root = LoadXmlRoot("fonts.xml")) {
            TXmlRootWalk walk;
            TFontRegistry::GetInstance()->LoadXml(root);
            mOwnsFonts = true;
        }
        ReleaseXmlRoot();
    }
    return LoadAndShow(file, true);
}

bool TRoomHost::LoadAndShow(const std::string& file, bool announce) {
    // The named paths path images follow, which a game's start-up reads; a root without them has none.
    if (FileExists("trajectories.dat")) {
        GetGlobalPathSet().Load("trajectories.dat");
    } else {
        GetGlobalPathSet().Clear();
    }
    const size_t slash = file.rfind('/');
    mFolder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
    TRoom* room = LoadRoom(file);
    if (room == nullptr) {
        return false;
    }
    ShowRoom(room, announce);
    return true;
}

void TRoomHost::ShowRoom(TRoom* room, bool announce) {
    if (mRoom != nullptr) {
        mRoom->Hide();
        DropRoomEvents();
    }
    mRoom = room;
    TGameSpaceManager::GetInstance()->mCurrent = room;
    room->Show();
    if (announce) {
        Add("room " + room->mName);
    }
}

// What the left room (or the state left by a restore) still had coming closes a pocket of, or completes,
// whichever room is shown when it arrives: it goes with the room.
void TRoomHost::DropRoomEvents() {
    std::vector<TInterfaceEvent>& pending = TInterfaceEvents::Get().mPending;
    std::erase_if(pending, [this](const TInterfaceEvent& event) {
        const bool ours = event.name == "closepocket" || event.name == "undoneclosepocket" || event.name == "complete";
        if (ours) {
            TLogFile::Get()->Printf("roomview: pending %s of room %s dropped", event.name.c_str(),
                                    mRoom->mName.c_str());
        }
        return ours;
    });
}

void TRoomHost::DropPendingEvents() {
    std::vector<TInterfaceEvent>& pending = TInterfaceEvents::Get().mPending;
    for (const TInterfaceEvent& event : pending) {
        TLogFile::Get()->Printf("roomview: pending %s of room %s dropped", event.name.c_str(), mRoom->mName.c_str());
    }
    pending.clear();
    if (TMyMessageManager* messages = TMyMessageManager::FindInstance()) {
        if (messages->GetQueuedCount() > 0) {
            TLogFile::Get()->Printf("roomview: %d queued messages of room %s dropped",
                                    static_cast<int>(messages->GetQueuedCount()), mRoom->mName.c_str());
        }
        messages->DropQueued();
    }
}

// A link names a room; its file is the name beside the first room's file.
void TRoomHost::GoToRoom(const std::string& name, TGameSpace* space, bool flag) {
    for (const auto& room : mRooms) {
        if (room->mName == name) {
            ShowRoom(room.get());
            return;
        }
    }
    if (TRoom* room = LoadRoom(mFolder + name + ".xml")) {
        ShowRoom(room);
    } else {
        Add("no room " + name);
    }
}

std::vector<std::string> TRoomHost::TakeTranscript() {
    std::vector<std::string> lines;
    lines.swap(mTranscript);
    return lines;
}

// ---- input and frames ----

static TMouseEvent EventAt(int x, int y, TTool* tool) {
    TMouseEvent event;
    event.x = event.gameX = x;
    event.y = event.gameY = y;
    event.buttons = TMouseEvent::kLeft;
    event.tool = tool;
    return event;
}

void TRoomHost::PointAt(int x, int y) {
    mPointerX = x;
    mPointerY = y;
    TInventorySlot& slot = mPanel->mMainRow.front();
    slot.pointX = x;
    slot.pointY = y;
    if (TGameCursors* cursors = TGameCursors::Get()) {
        cursors->mPointerX = x;
        cursors->mPointerY = y;
    }
}

void TRoomHost::Hold(TTool* tool) {
    mHeld = tool;
    TInventorySlot& slot = mPanel->mMainRow.front();
    slot.tool = tool;
    slot.inUse = tool != nullptr;
}

void TRoomHost::Press(int x, int y) {
    PointAt(x, y);
    mButtonDown = true;
    if (mRoom != nullptr) {
        TMouseEvent press = EventAt(x, y, mHeld);
        mRoom->OnMouseDown(&press);
    }
}

// A move with the button down is also a drag, as the window manager passes it on to the room's window.
void TRoomHost::Move(int x, int y) {
    PointAt(x, y);
    if (mRoom != nullptr) {
        TMouseEvent move = EventAt(x, y, mHeld);
        mRoom->OnMouseMove(&move);
    }
    if (mRoom != nullptr && mButtonDown) {
        TMouseEvent drag = EventAt(x, y, mHeld);
        mRoom->OnMouseDrag(&drag);
    }
}

void TRoomHost::Release(int x, int y) {
    PointAt(x, y);
    mButtonDown = false;
    if (mRoom != nullptr) {
        TMouseEvent release = EventAt(x, y, mHeld);
        mRoom->OnMouseUp(&release);
    }
}

void TRoomHost::Drag(int x0, int y0, int x1, int y1) {
    // Ten steps a frame apart, as a hand moves, so objects that follow the pointer see each step.
    constexpr int kSteps = 10;
    Move(x0, y0);
    Press(x0, y0);
    for (int i = 1; i <= kSteps; ++i) {
        const int x = x0 + static_cast<int>((int64_t{x1} - x0) * i / kSteps);
        const int y = y0 + static_cast<int>((int64_t{y1} - y0) * i / kSteps);
        // The button is held: the move reaches the room as a drag as well.
        Move(x, y);
        Update(kFrameSeconds);
    }
    Release(x1, y1);
}

void TRoomHost::Update(float seconds) {
    gHostMs += static_cast<double>(seconds) * 1000.0;
    if (mRoom != nullptr) {
        mRoom->Update(seconds);
    }
    if (mHeld != nullptr) {
        mHeld->Update(seconds);
    }
    TInterfaceEvents::Get().Update();
    // The game's window manager delivers the objects' messages each frame; the host stands in for it.
    if (TMyMessageManager* messages = TMyMessageManager::FindInstance()) {
        messages->Dispatch(seconds);
    }
}

void TRoomHost::Draw(int pointerX, int pointerY) {
    if (mRoom == nullptr) {
        return;
    }
    mRoom->Draw();
    mRoom->DrawLayer1();
    mRoom->DrawLayer2();
    mRoom->DrawHintEffects();
    if (mAddedDraws) {
        for (const auto& object : mRoom->GetObjects()) {
            DrawAddedOperations(*object);
        }
    }
    if (mHeld != nullptr) {
        if (StaticImage* image = mHeld->GetFlyImage()) {
            const auto [hx, hy] = mHeld->GetHotPoint();
            image->SetPosition(static_cast<float>(pointerX - hx), static_cast<float>(pointerY - hy), false);
            image->Draw(1.0f);
        }
        mHeld->DrawAt(pointerX, pointerY, 1.0f, 1.0f);
        mHeld->DrawOverlayAt(pointerX, pointerY, 1.0f, 1.0f);
    }
}

TTool* TRoomHost::FindTool(const std::string& id) const {
    if (mRoom != nullptr && mRoom->GetGlobalTools() != nullptr) {
        if (TTool* tool = mRoom->GetGlobalTools()->FindById(id)) {
            return tool;
        }
    }
    return TToolList::GetPlayerTools().FindById(id);
}

// Points of an action: whole numbers held within 2^29, as the places of a room file are.
static bool ReadPoints(std::istringstream& line, int* values, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        long long value = 0;
        if (!(line >> value)) {
            return false;
        }
        values[i] = HoldInt(value, -kFarBeyondAnyUse, kFarBeyondAnyUse, kActionsOwner, "point");
    }
    return true;
}

bool TRoomHost::Run(const std::string& action) {
    std::istringstream line(action);
    std::string verb;
    line >> verb;
    if (verb.empty() || verb[0] == '#') {
        return true;
    }
    int p[4] = {0, 0, 0, 0};
    if (verb == "click") {
        if (!ReadPoints(line, p, 2)) {
            return false;
        }
        Move(p[0], p[1]);
        Press(p[0], p[1]);
        Release(p[0], p[1]);
    } else if (verb == "press" || verb == "move" || verb == "release") {
        if (!ReadPoints(line, p, 2)) {
            return false;
        }
        Move(p[0], p[1]);
        if (verb == "press") {
            Press(p[0], p[1]);
        } else if (verb == "release") {
            Release(p[0], p[1]);
        }
    } else if (verb == "drag") {
        if (!ReadPoints(line, p, 4)) {
            return false;
        }
        Drag(p[0], p[1], p[2], p[3]);
    } else if (verb == "take") {
        std::string id;
        line >> id;
        Hold(FindTool(id));
        if (mHeld == nullptr) {
            return false;
        }
        mHeld->Take();
        Add("holds " + id);
    } else if (verb == "drop") {
        if (mHeld != nullptr) {
            mHeld->Release();
        }
        Hold(nullptr);
    } else if (verb == "wait") {
        long long given = 0;
        if (!(line >> given)) {
            return false;
        }
        const int ms = HoldInt(given, 0, kLongestWaitMs, kActionsOwner, "wait");
        for (int t = 0; t < ms; t += 10) {
            Update(kFrameSeconds);
        }
    } else if (verb == "hint") {
        Add(mRoom != nullptr && mRoom->ShowHint() ? "hint shown" : "no hint");
    } else if (verb == "save") {
        Save();
    } else if (verb == "restore") {
        Restore();
    } else {
        return false;
    }
    return true;
}

// ---- saved state ----

// The room's own tools, then the rooms' tools tagged with this room.
std::vector<TTool*> TRoomHost::RoomTools() const {
    std::vector<TTool*> tools;
    if (const TToolList* own = mRoom->GetGlobalTools()) {
        for (size_t i = 0; i < own->GetCount(); ++i) {
            tools.push_back(own->GetAt(i));
        }
    }
    const TToolList& shared = TToolList::GetPlayerTools();
    for (size_t i = 0; i < shared.GetCount(); ++i) {
        if (shared.GetAt(i)->mRoomName == mRoom->GetRootName()) {
            tools.push_back(shared.GetAt(i));
        }
    }
    return tools;
}

// The room's record, then one record per tool of the room: the parts collected are kept with it.
std::vector<uint8_t> TRoomHost::SavedState() const {
    TBaseBuffer buffer;
    if (mRoom == nullptr) {
        return {};
    }
    TBaseBuffer room;
    mRoom->WriteState(room);
    buffer.WriteBuffer(room);
    for (TTool* tool : RoomTools()) {
        TBaseBuffer record;
        tool->WriteState(record);
        buffer.WriteBuffer(record);
    }
    return buffer.GetBytes();
}

bool WriteRoomState(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteFileAtomicallyAt(path, bytes.data(), bytes.size());
}

void TRoomHost::Save() {
    mSaved = SavedState();
    Add("saved");
}

// The viewer becomes what a host opened afresh on the shown room's file has, then reads the record: nothing
// the live rooms ran, owed or held before can act afterwards, because none of it is there any more. Pending
// events and queued messages are logged as they go; the rooms go without being hidden, as a fresh host never
// showed them.
void TRoomHost::Restore() {
    if (mRoom == nullptr || mSaved.empty()) {
        return;
    }
    TBaseBuffer saved;
    for (uint8_t byte : mSaved) {
        saved.WriteByte(byte);
    }
    TBaseBuffer room;
    saved.ReadBuffer(room);
    const std::string file = mRoom->mFilePath;
    DropPendingEvents();
    // The record holds the shown room only: the rooms its links opened since are, as in a fresh host, not
    // yet loaded; the next link loads them from their files.
    for (const auto& other : mRooms) {
        if (other.get() != mRoom) {
            Add("dropped " + other->mName);
        }
    }
    // The room's images outlive its objects for the moment it takes to build it again: read from the same
    // files, they would only be decoded again.
    const std::vector<TTextureHandle> images = TTextureCache::Get().HoldLive();
    EndWorld();
    StartWorld();
    // The room shown again is the one the transcript already names.
    if (!LoadAndShow(file, false)) {
        TLogFile::Get()->Printf("roomview: %s could not be loaded again for the restore", file.c_str());
        Add("restore failed");
        return;
    }
    mRoom->ReadState(room);
    for (TTool* tool : RoomTools()) {
        TBaseBuffer record;
        saved.ReadBuffer(record);
        tool->ReadState(record);
    }
    Add(saved.IsFailed() ? "restore failed" : "restored");
}

// ---- what the room tells its owner ----

void TRoomHost::OnSpaceCompleted(TGameSpace* space) {
    Add("completed " + space->mName);
    if (space == mRoom) {
        mCompleted = true;
    }
}

TObject* TRoomHost::FindObject(const TObjectPath& path) {
    for (const auto& room : mRooms) {
        if (!path.space.empty() && room->mName != path.space) {
            continue;
        }
        if (TObject* object = room->FindObjectById(path.object)) {
            return object;
        }
    }
    return nullptr;
}

void TRoomHost::ForEach(const TObjectPathGroup& group, const char* what, void (*apply)(TObject&)) {
    for (const TObjectPath& path : group) {
        if (TObject* object = FindObject(path)) {
            apply(*object);
        }
    }
    Add(std::string(what) + " " + Names(group));
}

void TRoomHost::ActivateObjects(const TObjectPathGroup& group) {
    ForEach(group, "activate", [](TObject& o) { o.ActivateDefault(); });
}

void TRoomHost::DeactivateObjects(const TObjectPathGroup& group) {
    ForEach(group, "deactivate", [](TObject& o) { o.DeactivateDefault(); });
}

void TRoomHost::ShowObjects(const TObjectPathGroup& group) {
    ForEach(group, "show", [](TObject& o) { o.SetVisible(true); });
}

void TRoomHost::HideObjects(const TObjectPathGroup& group) {
    ForEach(group, "hide", [](TObject& o) { o.SetVisible(false); });
}

void TRoomHost::LockObjects(const TObjectPathGroup& group) {
    ForEach(group, "lock", [](TObject& o) { o.Lock(); });
}

void TRoomHost::UnlockObjects(const TObjectPathGroup& group) {
    ForEach(group, "unlock", [](TObject& o) { o.Unlock(); });
}

void TRoomHost::OnObjectFound(TObject* object, TGameSpace* space) {
    Add("found " + object->mName);
}

void TRoomHost::OnWrongClick(TObject* object, TGameSpace* space) {
    Add("miss " + object->mName);
}

void TRoomHost::OnInteractionFound(TObject* object, TGameSpace* space) {
    Add("interaction " + object->mName);
}

void TRoomHost::OnToolApplied(TGameSpace* space, TObject* object, TTool* tool) {
    Add("applied " + (tool != nullptr ? tool->GetCurrentId() : std::string()) + " " + object->mName);
}

// Handed-out tools go to the inventory; a tool made of parts gets the part.
void TRoomHost::OnToolGiven(const std::vector<TGivenTool>& tools, TObject* object, float delay) {
    for (const TGivenTool& record : tools) {
        mInventory.push_back(record.name);
        if (TTool* tool = FindTool(record.name); tool != nullptr && !tool->mRoomTool) {
            tool->AddPart(record.extra);
        }
        Add("given " + record.name + (record.extra.empty() ? "" : " " + record.extra));
    }
}

void TRoomHost::OnToolFound(const std::string& tool) {
    Add("toolfound " + tool);
}

void TRoomHost::OnMouseEnterObject(TObject* object, TMouseEvent* event) {
    TLogFile::Get()->Printf("roomview: enter %s at %d %d", object->mName.c_str(), event->x, event->y);
}

void TRoomHost::OnMouseLeaveObject(TObject* object, TMouseEvent* event) {
    TLogFile::Get()->Printf("roomview: leave %s at %d %d", object->mName.c_str(), event->x, event->y);
}

void TRoomHost::OnFirstHover(TObject* object, TMouseEvent* event) {
    TLogFile::Get()->Printf("roomview: first hover %s at %d %d", object->mName.c_str(), event->x, event->y);
}

void TRoomHost::OnObjectPressed(TObject* object, TMouseEvent* event) {
    TLogFile::Get()->Printf("roomview: pressed %s at %d %d", object->mName.c_str(), event->x, event->y);
}

void TRoomHost::ForwardNotice() {
    TLogFile::Get()->Printf("roomview: notice forwarded");
}

// "closepocket" closes the deepest open pocket; "complete" ends the room through its completion.
void TRoomHost::OnInterfaceEvent(TInterfaceEvent event, std::string name) {
    Add("event " + name + (event.argument1.empty() ? "" : " " + event.argument1));
    if (mRoom == nullptr) {
        return;
    }
    // A press beside an open pocket closes it, as the interface's close button would.
    if (name == "closepocket" || name == "undoneclosepocket") {
        mRoom->CloseOpenPocket(false);
    } else if (name == "complete") {
        // The room's own completion flags may say "complete" again, heard at once: it completes once.
        if (mCompleting) {
            TLogFile::Get()->Printf("roomview: complete of room %s heard while it completes, ignored",
                                    mRoom->mName.c_str());
            return;
        }
        mCompleting = true;
        mRoom->Complete();
        mCompleting = false;
    }
}
