// The room viewer driven by seeded random actions: clicks near objects and anywhere, drags, taking and
// dropping every tool, waits, hints, saves and restores into the live room and into a fresh viewer, over
// every demonstration room and over rooms put together from their pieces (a pocket holding another room's
// objects, a link and a tool that closes it; a pocket nested in it holding a third room's). Each run
// checks: no sanitizer report and no hang; a save restored and saved again gives the same bytes, in the
// live room and in a fresh viewer; a completed room reports its completion once; and after the random
// actions, the room's start state restored and its own action table played completes it. A failing seed
// prints its actions. VERDANEL_LONG_TESTS=1 runs many seeds (VERDANEL_ROOM_MONKEY_FIRST and
// VERDANEL_ROOM_MONKEY_SEEDS choose which).

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "app/buffer.h"
#include "objects/object.h"
#include "objects/object_factory.h"
#include "objects/places_objects.h"
#include "objects/tool.h"
#include "room_table_fixture.h"
#include "rooms/object_index.h"
#include "rooms/pocket.h"
#include "rooms/space_manager.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

using roomtable::Lines;

constexpr int kDesignWidth = 1366;
constexpr int kDesignHeight = 768;
// Rooms a link in a put-together room leads to.
const char* const kLinkTargets[] = {"garden", "gallery", "harbour", "routing_side"};
// What a dying run prints: kept outside the test, for the sanitizer's death callback and the watchdog.
std::string gRunText;
std::atomic<long> gSteps{0};

void PrintRun() {
    std::fprintf(stderr, "room monkey failed; its run so far:\n%s\n", gRunText.c_str());
}

void OnAbort(int /*signal*/) {
    PrintRun();
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

// No action for a minute of real time: the run so far, then the process ends.
class Watchdog {
public:
    Watchdog() {
        mThread = std::thread([this] { Watch(); });
    }
    ~Watchdog() {
        mRunning = false;
        mThread.join();
    }

private:
    void Watch() {
        long last = gSteps.load();
        auto since = std::chrono::steady_clock::now();
        while (mRunning) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const long now = gSteps.load();
            if (now != last) {
                last = now;
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(60)) {
                std::fprintf(stderr, "room monkey: no action ended for 60 s\n");
                std::abort();
            }
        }
    }

    std::atomic<bool> mRunning{true};
    std::thread mThread;
};

std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// One room a run plays: a demonstration room, or one put together in memory.
struct TRoomCase {
    std::string name;
    // The demonstration room whose table it plays.
    std::string base;
    std::string file;
    std::string text;
    Lines table;
    std::string pieces;
    // Other rooms as the put-together room's viewer reads them: their links back to the base lead to it.
    std::map<std::string, std::string> sources;
};

struct TDemoRoom {
    std::string name;
    std::string folder;
    std::string text;
};

const std::vector<TDemoRoom>& DemoRooms() {
    static const std::vector<TDemoRoom> rooms = [] {
        std::vector<TDemoRoom> found;
        for (const auto& entry : std::filesystem::directory_iterator(roomtable::RoomsFolder() + "/assets/roomview")) {
            if (entry.path().extension() != ".xml") {
                continue;
            }
            TDemoRoom room;
            room.name = entry.path().stem().string();
            room.text = ReadText(entry.path().string());
            TiXmlDocument document;
            document.Parse(room.text.c_str());
            const TiXmlElement* common =
                document.RootElement() != nullptr ? document.RootElement()->FirstChildElement("Common") : nullptr;
            room.folder =
                common != nullptr && common->Attribute("folder") != nullptr ? common->Attribute("folder") : "";
            found.push_back(room);
        }
        std::sort(found.begin(), found.end(), [](const TDemoRoom& a, const TDemoRoom& b) { return a.name < b.name; });
        return found;
    }();
    return rooms;
}

std::vector<const TDemoRoom*> PlayableRooms() {
    std::vector<const TDemoRoom*> rooms;
    for (const TDemoRoom& room : DemoRooms()) {
        rooms.push_back(&room);
    }
    return rooms;
}

// The first picture an object of the room shows, other than its backdrop.
std::string SomePicture(const TiXmlElement* root) {
    const TiXmlElement* objects = root->FirstChildElement("Objects");
    for (const TiXmlElement* object = objects != nullptr ? objects->FirstChildElement("object") : nullptr;
         object != nullptr; object = object->NextSiblingElement("object")) {
        const char* name = object->Attribute("name");
        const char* id = object->Attribute("id");
        if (name != nullptr && (id == nullptr || std::string(id) != "back")) {
            return name;
        }
    }
    return "";
}

// A guest's own ending goes: the put-together room completes by its base's table alone, once.
void DropCompletion(TiXmlNode* node) {
    TiXmlElement* element = node != nullptr ? node->ToElement() : nullptr;
    if (element == nullptr) {
        return;
    }
    for (const char* name : {"flags", "tflags"}) {
        const char* value = element->Attribute(name);
        if (value != nullptr && std::string(value).find("complete") != std::string::npos) {
            element->RemoveAttribute(name);
        }
    }
    for (TiXmlElement* child = element->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
        DropCompletion(child);
    }
}

// Moves a guest room's objects (but its backdrop), its pockets and the rest of its description into place.
void TakeGuest(const TiXmlElement* guest, TiXmlElement& pocket, TiXmlElement& root) {
    if (const TiXmlElement* objects = guest->FirstChildElement("Objects")) {
        for (const TiXmlElement* object = objects->FirstChildElement("object"); object != nullptr;
             object = object->NextSiblingElement("object")) {
            const char* id = object->Attribute("id");
            if (id == nullptr || std::string(id) != "back") {
                DropCompletion(pocket.InsertEndChild(*object));
            }
        }
    }
    if (const TiXmlElement* pockets = guest->FirstChildElement("pockets")) {
        for (const TiXmlElement* inner = pockets->FirstChildElement("pocket"); inner != nullptr;
             inner = inner->NextSiblingElement("pocket")) {
            DropCompletion(pocket.InsertEndChild(*inner));
        }
    }
    for (const TiXmlElement* child = guest->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        const std::string tag = child->Value();
        if (tag != "Common" && tag != "Objects" && tag != "pockets") {
            root.InsertEndChild(*child);
        }
    }
}

// The ids of every object below the element.
void CollectIds(const TiXmlElement* element, std::set<std::string>& ids) {
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        if (const char* id = child->Attribute("id"); id != nullptr && std::string(child->Value()) == "object") {
            ids.insert(id);
        }
        CollectIds(child, ids);
    }
}

// Pieces the demonstration rooms hold only in one form: a video gets a limit on its plays, a clock hand its
// right angle as a point to aim at (a thousand pixels out, so the pivot's rounding moves it by less than a
// degree); what they vary is added to the room's pieces.
void Vary(TiXmlElement* element, std::mt19937& rng, std::set<std::string>& varied) {
    for (TiXmlElement* child = element->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
        const char* type = child->Attribute("type");
        const std::string kind = type != nullptr ? type : "";
        if (kind == "video" && rng() % 2 == 0) {
            const int plays = static_cast<int>(rng() % 3);
            child->SetAttribute("maxcountactive", plays);
            varied.insert("a video limited to " + std::to_string(plays) + " plays");
        }
        double right = 0;
        if (kind == "clockarrow" && child->Attribute("rightangle", &right) != nullptr && rng() % 2 == 0) {
            int x = 0, y = 0, tcx = 0, tcy = 0;
            child->QueryIntAttribute("x", &x);
            child->QueryIntAttribute("y", &y);
            child->QueryIntAttribute("tcx", &tcx);
            child->QueryIntAttribute("tcy", &tcy);
            const double radians = right * std::numbers::pi / 180.0;
            child->RemoveAttribute("rightangle");
            child->SetAttribute("rx", static_cast<int>(std::lround(x - tcx + 1000.0 * std::cos(radians))));
            child->SetAttribute("ry", static_cast<int>(std::lround(y - tcy + 1000.0 * std::sin(radians))));
            varied.insert("an aimed clock hand");
        }
        Vary(child, rng, varied);
    }
}

std::string Times(std::mt19937& rng) {
    static const char* const kTimes[] = {"0", "0.3"};
    return kTimes[rng() % 2];
}

// An object of the put-together room's own: a picture of the base's at a place.
TiXmlElement Piece(const char* id, const std::string& picture, int x, int y) {
    TiXmlElement piece("object");
    piece.SetAttribute("id", id);
    piece.SetAttribute("name", picture);
    piece.SetAttribute("x", x);
    piece.SetAttribute("y", y);
    return piece;
}

// A pocket at a place, zooming in and out in 0 or 0.3 s.
TiXmlElement Pocket(const char* name, int x, int y, int w, int h, std::mt19937& rng) {
    TiXmlElement pocket("pocket");
    pocket.SetAttribute("name", name);
    pocket.SetAttribute("x", x);
    pocket.SetAttribute("y", y);
    pocket.SetAttribute("w", w);
    pocket.SetAttribute("h", h);
    pocket.SetAttribute("appeartime", Times(rng));
    pocket.SetAttribute("disappeartime", Times(rng));
    return pocket;
}

// A room of a base room's pieces with a pocket holding a guest room's objects, a link to another room and
// a tool that closes the pocket, and a pocket nested in it holding a second guest's.
TRoomCase PutTogether(uint32_t seed) {
    std::mt19937 rng(seed);
    const std::vector<const TDemoRoom*> rooms = PlayableRooms();
    const TDemoRoom& base = *rooms[rng() % rooms.size()];
    std::vector<const TDemoRoom*> guests;
    for (const TDemoRoom* room : rooms) {
        if (room != &base && room->folder == base.folder) {
            guests.push_back(room);
        }
    }
    std::shuffle(guests.begin(), guests.end(), rng);
    guests.resize(std::min<size_t>(guests.size(), 2));

    TiXmlDocument document;
    document.Parse(base.text.c_str());
    TiXmlElement* root = document.RootElement();
    // A guest object with an id of the base room's takes reactions meant for the base's: the base's table
    // is then no measure of the room.
    std::set<std::string> baseIds;
    CollectIds(root, baseIds);
    bool shared = false;
    for (const TDemoRoom* guest : guests) {
        TiXmlDocument text;
        text.Parse(guest->text.c_str());
        std::set<std::string> ids;
        CollectIds(text.RootElement(), ids);
        ids.erase("back");
        shared =
            shared || std::any_of(ids.begin(), ids.end(), [&](const std::string& id) { return baseIds.count(id); });
    }
    // A link leads to a room none of whose pieces are here: a room's tools are the player's once, by id,
    // so a second room declaring the same ones would find them taken.
    std::vector<std::string> targets;
    for (const char* target : kLinkTargets) {
        if (target != base.name &&
            std::none_of(guests.begin(), guests.end(), [&](const TDemoRoom* guest) { return guest->name == target; })) {
            targets.push_back(target);
        }
    }
    TRoomCase made;
    made.name = "mk_" + std::to_string(seed);
    made.file = "roomview/" + made.name + ".xml";
    made.table = roomtable::ReadTable(base.name);
    made.base = base.name;
    root->FirstChildElement("Common")->SetAttribute("name", made.name);
    const std::string picture = SomePicture(root);
    if (root->FirstChildElement("Objects") == nullptr) {
        root->InsertEndChild(TiXmlElement("Objects"));
    }
    if (root->FirstChildElement("pockets") == nullptr) {
        root->InsertEndChild(TiXmlElement("pockets"));
    }
    // In the corner, where it covers nothing the base room's table clicks.
    TiXmlElement opener = Piece("mk_open", picture, 1340, 745);
    opener.SetAttribute("pocket", "mk_outer");
    root->FirstChildElement("Objects")->InsertEndChild(opener);

    TiXmlElement outer = Pocket("mk_outer", 150, 80, 1060, 600, rng);
    outer.SetAttribute("toolstoclosepocket", "mk_gift");
    TiXmlElement link = Piece("mk_link", picture, 160, 90);
    link.SetAttribute("room", targets[rng() % targets.size()]);
    outer.InsertEndChild(link);
    TiXmlElement gift = Piece("mk_gift", picture, 1100, 90);
    gift.SetAttribute("tools", "mk_gift");
    outer.InsertEndChild(gift);
    made.pieces = base.name + " + a pocket with a link and a tool that closes it";
    if (!guests.empty()) {
        TiXmlDocument guest;
        guest.Parse(guests[0]->text.c_str());
        TakeGuest(guest.RootElement(), outer, *root);
        made.pieces += " holding " + guests[0]->name;
    }
    if (guests.size() > 1) {
        TiXmlElement inner = Pocket("mk_inner", 300, 150, 760, 460, rng);
        TiXmlElement innerLink = Piece("mk_deeplink", picture, 310, 160);
        innerLink.SetAttribute("room", targets[rng() % targets.size()]);
        inner.InsertEndChild(innerLink);
        TiXmlDocument guest;
        guest.Parse(guests[1]->text.c_str());
        TakeGuest(guest.RootElement(), inner, *root);
        TiXmlElement innerOpener = Piece("mk_nest", picture, 1100, 560);
        innerOpener.SetAttribute("pocket", "mk_inner");
        outer.InsertEndChild(innerOpener);
        outer.InsertEndChild(inner);
        made.pieces += ", a nested pocket with a link holding " + guests[1]->name;
    }
    root->FirstChildElement("pockets")->InsertEndChild(outer);
    std::set<std::string> varied;
    Vary(root, rng, varied);
    for (const std::string& piece : varied) {
        made.pieces += ", " + piece;
    }
    if (shared) {
        made.table.clear();
        made.pieces += " (ids shared with the base room: its table is not played)";
    }
    TiXmlPrinter printer;
    document.Accept(&printer);
    made.text = printer.CStr();
    // The base's table may leave by a link and come back by another room's link to the base.
    const std::string back = "room=\"" + base.name + "\"";
    for (const TDemoRoom& other : DemoRooms()) {
        std::string text = other.text;
        for (size_t at = text.find(back); at != std::string::npos; at = text.find(back, at)) {
            text.replace(at, back.size(), "room=\"" + made.name + "\"");
        }
        if (&other != &base && text != other.text) {
            made.sources["roomview/" + other.name + ".xml"] = text;
        }
    }
    return made;
}

TRoomCase DemoCase(const TDemoRoom& room) {
    TRoomCase demo;
    demo.name = room.name;
    demo.file = "roomview/" + room.name + ".xml";
    demo.table = roomtable::ReadTable(room.name);
    demo.base = room.name;
    demo.pieces = room.name;
    return demo;
}

// Seed n plays demonstration room n (every third seed a put-together room instead).
TRoomCase CaseOfSeed(uint32_t seed) {
    const std::vector<const TDemoRoom*> rooms = PlayableRooms();
    if (seed % 3 == 2) {
        return PutTogether(seed);
    }
    return DemoCase(*rooms[seed % rooms.size()]);
}

// Completions heard, of whichever room (a table may end in a room its links lead to).
int Completions(const Lines& lines) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [](const std::string& line) { return line.rfind("completed ", 0) == 0; }));
}

class RoomMonkeyTest : public roomtable::RoomTableTest {
protected:
    struct TRun {
        size_t actions = 0;
        bool replayed = false;
        // A put-together room whose base table does not complete it from its start in a fresh viewer.
        bool composedIncomplete = false;
    };

    std::unique_ptr<TRoomHost> OpenHost(const TRoomCase& room, const std::string& file) {
        auto host = std::make_unique<TRoomHost>();
        if (!room.text.empty()) {
            host->AddSource(room.file, room.text);
        }
        for (const auto& [file, text] : room.sources) {
            host->AddSource(file, text);
        }
        EXPECT_TRUE(host->Open(file)) << file;
        return host;
    }

    // The objects the pointer can reach now: the deepest open pocket's, or the room's, with their children.
    static std::vector<TObject*> Reachable(TRoomHost& host) {
        TRoom* space = host.GetRoom();
        while (space->GetOpenSubSpace() != nullptr) {
            space = space->GetOpenSubSpace();
        }
        std::vector<TObject*> objects;
        for (const auto& object : space->GetObjects()) {
            if (object->mVisible) {
                objects.push_back(object.get());
            }
            for (const auto& child : object->GetChildren()) {
                objects.push_back(child.get());
            }
        }
        return objects;
    }

    static std::vector<std::string> ToolIds(TRoomHost& host) {
        std::vector<std::string> ids;
        if (const TToolList* own = host.GetRoom()->GetGlobalTools()) {
            for (size_t i = 0; i < own->GetCount(); ++i) {
                ids.push_back(own->GetAt(i)->mId);
            }
        }
        const TToolList& shared = TToolList::GetPlayerTools();
        for (size_t i = 0; i < shared.GetCount(); ++i) {
            ids.push_back(shared.GetAt(i)->mId);
        }
        return ids;
    }

    static std::string Point(std::mt19937& rng, TRoomHost& host, bool nearObject) {
        const std::vector<TObject*> objects = Reachable(host);
        int x = static_cast<int>(rng() % kDesignWidth);
        int y = static_cast<int>(rng() % kDesignHeight);
        if (nearObject && !objects.empty()) {
            const TObject* object = objects[rng() % objects.size()];
            x = std::clamp(object->GetCenterX() + static_cast<int>(rng() % 41) - 20, 0, kDesignWidth - 1);
            y = std::clamp(object->GetCenterY() + static_cast<int>(rng() % 41) - 20, 0, kDesignHeight - 1);
        }
        return std::to_string(x) + " " + std::to_string(y);
    }

    static std::string PickAction(std::mt19937& rng, TRoomHost& host) {
        const int roll = static_cast<int>(rng() % 100);
        if (roll < 34) {
            return "click " + Point(rng, host, true);
        }
        if (roll < 42) {
            return "click " + Point(rng, host, false);
        }
        if (roll < 50) {
            return "drag " + Point(rng, host, true) + " " + Point(rng, host, rng() % 2 == 0);
        }
        if (roll < 54) {
            static const char* const kParts[] = {"press ", "move ", "release "};
            return kParts[rng() % 3] + Point(rng, host, true);
        }
        if (roll < 62) {
            const std::vector<std::string> ids = ToolIds(host);
            return ids.empty() ? "drop" : "take " + ids[rng() % ids.size()];
        }
        if (roll < 66) {
            return "drop";
        }
        if (roll < 78) {
            static const int kWaits[] = {0, 20, 100, 300, 700, 1500};
            return "wait " + std::to_string(kWaits[rng() % std::size(kWaits)]);
        }
        if (roll < 81) {
            return "hint";
        }
        if (roll < 86) {
            return "save";
        }
        if (roll < 90) {
            return "restore";
        }
        if (roll < 95) {
            return "roundtrip";
        }
        return "fresh";
    }

    static bool AnyPlaceGiven(const std::vector<std::unique_ptr<TObject>>& objects) {
        return std::any_of(objects.begin(), objects.end(), [](const auto& object) {
            const auto* place = dynamic_cast<const TPlacesObject*>(object.get());
            return (place != nullptr && place->mGiven) || AnyPlaceGiven(object->GetChildren());
        });
    }
    static bool AnyPlaceGiven(const TRoom& room) {
        const auto& pockets = room.GetPockets();
        return AnyPlaceGiven(room.GetObjects()) ||
               std::any_of(pockets.begin(), pockets.end(), [](const auto& pocket) { return AnyPlaceGiven(*pocket); });
    }

    // Restored, then saved again: the same bytes. A place that handed its piece out is restored holding it
    // again (by design), so then the state of the restored room is the one that must come back unchanged.
    void ExpectSameAfterRestore(TRoomHost& host, const std::vector<uint8_t>& saved, const char* where) {
        const bool normalised = AnyPlaceGiven(*host.GetRoom());
        const auto records = Records(*host.GetRoom());
        host.SetSaved(saved);
        host.Restore();
        std::vector<uint8_t> expected = saved;
        if (normalised) {
            expected = host.SavedState();
            host.SetSaved(expected);
            host.Restore();
        }
        const std::vector<uint8_t> again = host.SavedState();
        if (again != expected) {
            ADD_FAILURE() << "restored into " << where << " " << host.GetRoom()->mName << ", saved again; "
                          << Differing(records, Records(*host.GetRoom()));
            ReportFirstDifference(expected, again);
        }
    }

    // The room's state saved, restored into the live room and saved again.
    void RoundTrip(TRoomHost& host) { ExpectSameAfterRestore(host, host.SavedState(), "the live room"); }

    // The viewer closed and opened again on the room shown, its state restored and saved again.
    void Fresh(std::unique_ptr<TRoomHost>& host, const TRoomCase& room) {
        const std::vector<uint8_t> saved = host->SavedState();
        const std::string file = host->GetRoom()->mFilePath;
        const bool normalised = AnyPlaceGiven(*host->GetRoom());
        const auto records = Records(*host->GetRoom());
        host.reset();
        host = OpenHost(room, file);
        host->SetSaved(saved);
        host->Restore();
        if (normalised) {
            ExpectSameAfterRestore(*host, host->SavedState(), "a fresh viewer");
            return;
        }
        const std::vector<uint8_t> again = host->SavedState();
        if (again != saved) {
            ADD_FAILURE() << "restored into a fresh viewer " << file << ", saved again; "
                          << Differing(records, Records(*host->GetRoom()));
            ReportFirstDifference(saved, again);
        }
    }

    // One seed: its random actions, then its room's start state and own table.
    TRun RunSeed(uint32_t seed, size_t most) {
        const TRoomCase room = CaseOfSeed(seed);
        gRunText = "seed " + std::to_string(seed) + ": " + room.pieces + "\n";
        std::mt19937 rng(seed * 2654435761u + 17u);
        // A guest's lists or reactions may ask more of a put-together room than its base's table does:
        // such a table, played from the room's start in a viewer of its own, completes nothing and is no
        // measure of the room.
        bool playTable = !room.table.empty();
        bool composedIncomplete = false;
        if (playTable && !room.text.empty()) {
            auto fresh = OpenHost(room, room.file);
            Lines heard;
            if (fresh->GetRoom() != nullptr && PlayTable(*fresh, room, fresh->SavedState(), heard) == 0) {
                playTable = false;
                composedIncomplete = true;
            }
        }
        std::unique_ptr<TRoomHost> host = OpenHost(room, room.file);
        if (host->GetRoom() == nullptr) {
            ADD_FAILURE() << gRunText;
            return {};
        }
        const std::string rootName = host->GetRoom()->mName;
        const std::vector<uint8_t> start = host->SavedState();
        host->TakeTranscript();
        TRun run;
        run.composedIncomplete = composedIncomplete;
        const size_t count = most == 0 ? 0 : rng() % (most + 1);
        // Completions heard of each room since its state was last read back.
        std::map<std::string, int> completions;
        std::string savedRoom;
        for (size_t i = 0; i < count && !HasFailure(); ++i) {
            std::string action = PickAction(rng, *host);
            // A record read into another room is a test of its bounds of its own: the monkey restores a state
            // into the room it was saved in.
            if (action == "save") {
                savedRoom = host->GetRoom()->mName;
            } else if (action == "restore" && savedRoom != host->GetRoom()->mName) {
                action = "wait 0";
            } else if (action == "fresh" && ((!room.text.empty() && host->GetRoom()->mName != rootName) ||
                                             TGameSpaceManager::GetInstance()->mSpaces.size() > 1)) {
                // A room a put-together room links to may share its guests' tools, which a viewer opened on
                // that room alone holds and the live one does not; and a room's record may say what it knows
                // of the other rooms loaded (a map location's availability): with other rooms loaded the
                // round trip stays in the live viewer.
                action = "roundtrip";
            }
            gRunText += action + "\n";
            if (action == "roundtrip") {
                RoundTrip(*host);
                // The round trip leaves the room's own state as the one saved.
                savedRoom = host->GetRoom()->mName;
            } else if (action == "fresh") {
                Fresh(host, room);
                savedRoom = host->GetRoom()->mName;
                completions.clear();
            } else {
                host->Run(action);
            }
            const Lines heard = host->TakeTranscript();
            if (std::count(heard.begin(), heard.end(), "restored") != 0) {
                completions.erase(host->GetRoom()->mName);
            }
            for (const std::string& line : heard) {
                // A room let go of by a restore is loaded afresh by the next link.
                if (line.rfind("dropped ", 0) == 0) {
                    completions.erase(line.substr(8));
                }
                if (line.rfind("completed ", 0) == 0) {
                    EXPECT_LE(++completions[line.substr(10)], 1)
                        << "completion reported again after " << action << ": " << testing::PrintToString(heard);
                }
            }
            ++gSteps;
            ++run.actions;
        }
        if (playTable && !HasFailure()) {
            Replay(*host, room, rootName, start, run);
        }
        if (HasFailure()) {
            ADD_FAILURE() << gRunText;
        }
        return run;
    }

    // Back in the room with nothing held and no pocket open, its start state restored: its own table
    // completes it, once.
    // The table played in the host from its room's start state: the completions it hears.
    static int PlayTable(TRoomHost& host, const TRoomCase& room, const std::vector<uint8_t>& start, Lines& heard) {
        host.TakeTranscript();
        host.SetSaved(start);
        host.Restore();
        for (const std::string& action : room.table) {
            host.Run(action);
            for (std::string& line : host.TakeTranscript()) {
                heard.push_back(std::move(line));
            }
            ++gSteps;
        }
        return Completions(heard);
    }

    // Back in the room with nothing held and no pocket open, its start state restored into the live room:
    // its own table completes it, once.
    void Replay(TRoomHost& live, const TRoomCase& room, const std::string& rootName, const std::vector<uint8_t>& start,
                TRun& run) {
        gRunText += "# the start state restored, the room's table played\n";
        run.replayed = true;
        live.Run("drop");
        if (live.GetRoom()->mName != rootName) {
            live.GoToRoom(rootName, nullptr, true);
        }
        live.GetRoom()->CloseOpenPocket(true);
        live.Run("wait 2000");
        Lines heard;
        const int completions = PlayTable(live, room, start, heard);
        EXPECT_EQ(completions, 1) << room.pieces << "\n" << testing::PrintToString(heard);
    }

    void RunSeeds(uint32_t first, uint32_t count, size_t most) {
        Watchdog watchdog;
        std::signal(SIGABRT, OnAbort);
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(PrintRun);
#endif
        size_t actions = 0;
        size_t replays = 0;
        std::map<std::string, int> composedIncomplete;
        std::set<std::string> pieces;
        uint32_t ran = 0;
        for (uint32_t seed = first; seed < first + count && !HasFailure(); ++seed) {
            ++ran;
            const TRun run = RunSeed(seed, most);
            actions += run.actions;
            replays += run.replayed ? 1 : 0;
            if (run.composedIncomplete) {
                ++composedIncomplete[CaseOfSeed(seed).base];
            }
            if (seed % 3 == 2) {
                pieces.insert(CaseOfSeed(seed).pieces);
            }
            if ((seed - first + 1) % 250 == 0) {
                std::printf("room monkey: seeds %u..%u done, %zu actions, %zu tables replayed\n", first, seed, actions,
                            replays);
                std::fflush(stdout);
            }
        }
        std::string composed;
        for (const auto& [name, times] : composedIncomplete) {
            composed += " " + name + " " + std::to_string(times);
        }
        std::printf("room monkey: %u seeds from %u, %zu actions, %zu tables replayed, %zu rooms put together\n"
                    "room monkey: put-together rooms whose base table completes nothing from their start, by base:%s\n",
                    ran, first, actions, replays, pieces.size(), composed.c_str());
        std::signal(SIGABRT, SIG_DFL);
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(nullptr);
#endif
    }
};

// A few seeds in every run of the suite: a few rooms of each sort, short runs.
TEST_F(RoomMonkeyTest, FewSeeds) {
    RunSeeds(1, 6, 30);
}

uint32_t EnvNumber(const char* name, uint32_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? static_cast<uint32_t>(std::strtoul(value, nullptr, 10)) : fallback;
}

constexpr uint32_t kLongRunFirst = 1000;

TEST_F(RoomMonkeyTest, ManySeeds) {
    const char* value = std::getenv("VERDANEL_LONG_TESTS");
    if (value == nullptr || std::string(value) != "1") {
        GTEST_SKIP() << "the long run needs VERDANEL_LONG_TESTS=1";
    }
    RunSeeds(EnvNumber("VERDANEL_ROOM_MONKEY_FIRST", kLongRunFirst), EnvNumber("VERDANEL_ROOM_MONKEY_SEEDS", 600), 60);
}

// The type names of the objects loaded in a space, its pockets and their pockets, children included.
void CollectKinds(const std::vector<std::unique_ptr<TObject>>& objects, std::set<std::string>& kinds) {
    for (const auto& object : objects) {
        kinds.insert(object->mTypeName);
        CollectKinds(object->GetChildren(), kinds);
    }
}
void CollectKinds(const TGameSpace& space, std::set<std::string>& kinds) {
    CollectKinds(space.GetObjects(), kinds);
    if (const auto* room = dynamic_cast<const TRoom*>(&space)) {
        for (const auto& pocket : room->GetPockets()) {
            CollectKinds(*pocket, kinds);
        }
    }
}

// Every kind of the object factory's table is loaded in a room the monkey plays: the rooms of a whole cycle
// of the long run's seeds (each demonstration room once as itself, put-together rooms between), opened as a
// seed opens them, every room loaded then walked.
TEST_F(RoomMonkeyTest, EveryObjectKindIsInARoomItPlays) {
    std::set<std::string> loaded;
    std::set<std::string> playedAsThemselves;
    const uint32_t cycle = 3 * static_cast<uint32_t>(DemoRooms().size());
    for (uint32_t seed = kLongRunFirst; seed < kLongRunFirst + cycle; ++seed) {
        const TRoomCase room = CaseOfSeed(seed);
        // A demonstration room loads the same objects each time.
        if (room.text.empty() && !playedAsThemselves.insert(room.name).second) {
            continue;
        }
        std::unique_ptr<TRoomHost> host = OpenHost(room, room.file);
        for (const TGameSpace* space : TGameSpaceManager::GetInstance()->mSpaces) {
            CollectKinds(*space, loaded);
        }
    }
    std::string missing;
    for (const TObjectKind& kind : GetObjectKinds()) {
        if (loaded.count(kind.typeName) == 0) {
            missing += std::string(" ") + kind.typeName;
        }
    }
    EXPECT_EQ(missing, "") << "object kinds in no room the monkey plays:" << missing;
    // A room count the put-together seeds divide would leave a third of the rooms never played as themselves.
    std::string unplayed;
    for (const TDemoRoom& room : DemoRooms()) {
        if (playedAsThemselves.count(room.name) == 0) {
            unplayed += " " + room.name;
        }
    }
    EXPECT_EQ(unplayed, "") << "demonstration rooms the monkey never plays as themselves:" << unplayed;
}

} // namespace
