// The demonstration rooms played through the viewer's host: each step's reactions in order, the state of
// the objects and tools it touched, completion, and the same ending after a save and a restore into a
// fresh host in the middle.

#include <algorithm>
#include <fstream>

#include "objects/object.h"
#include "room_table_fixture.h"
#include "rooms/pocket.h"

namespace {

using roomtable::TStep;

class RoomViewTest : public roomtable::RoomTableTest {};

TEST_F(RoomViewTest, Workshop) {
    const auto open = [](const char* pocket) {
        return [pocket](TRoomHost& host) {
            TRoom* sub = host.GetRoom();
            while (sub->GetOpenSubSpace() != nullptr) {
                sub = sub->GetOpenSubSpace();
            }
            EXPECT_EQ(sub->mName, pocket);
        };
    };
    const auto lamp = [](int collected, bool complete) {
        return [=](TRoomHost& host) {
            TTool* tool = host.GetRoom()->GetGlobalTools()->FindById("lamp");
            EXPECT_EQ(tool->GetCollected(), collected);
            EXPECT_EQ(tool->IsComplete(), complete);
        };
    };
    const std::vector<TStep> steps = {
        {"click cat", {"miss cat"}, nullptr},
        {"click cabinet", {}, open("cabinet")},
        {"wait 400", {}, nullptr},
        {"click wick", {"given lamp wick"}, lamp(2, false)},
        {"click casket", {}, open("casket")},
        {"wait 400", {}, nullptr},
        {"click glass", {"given lamp glass"}, lamp(3, true)},
        {"click chip", {"given spark"}, [](TRoomHost& host) { EXPECT_TRUE(Object(host, "chip")->mVisible); }},
        // Both tools the casket names are out: it closes and shrinks away.
        {"wait 800", {"event closepocket"}, open("cabinet")},
        // A press beside the cabinet closes it.
        {"click 200 700", {}, nullptr},
        {"wait 500", {"event undoneclosepocket"}, open("workshop")},
        {"save", {"saved"}, nullptr},
        {"take lamp",
         {"holds lamp"},
         [](TRoomHost& host) { EXPECT_EQ(host.GetHeldTool()->GetCurrentId(), "lamp_lit"); }},
        {"click lantern",
         {"given key", "applied lamp_lit lantern"},
         [](TRoomHost& host) { EXPECT_TRUE(Object(host, "lantern")->mVisible); }},
        {"drop", {}, nullptr},
        {"take key", {"holds key"}, nullptr},
        {"click door", {"applied key door"}, [](TRoomHost& host) { EXPECT_FALSE(host.IsCompleted()); }},
        {"wait 300", {"event complete", "completed workshop"}, nullptr},
    };
    PlayRoom("roomview/workshop.xml", steps);
}

// Restored to before its list was done, the gallery locks the statue again; finishing the list once more
// unlocks it once more, so the room can still be completed.
TEST_F(RoomViewTest, GalleryRestoredBeforeItsListWasDone) {
    const auto statueLocked = [](bool locked) {
        return [=](TRoomHost& host) { EXPECT_EQ(Object(host, "statue")->IsLocked(), locked); };
    };
    const std::vector<TStep> steps = {
        {"click cup", {"found cup"}, nullptr},
        {"click vase", {"found vase"}, nullptr},
        {"save", {"saved"}, nullptr},
        {"click lever", {"interaction lever"}, nullptr},
        {"wait 100", {"unlock statue"}, statueLocked(false)},
        {"restore",
         {"restored"},
         [&](TRoomHost& host) {
             EXPECT_TRUE(Object(host, "lever")->mVisible);
             statueLocked(true)(host);
         }},
        {"wait 100", {}, nullptr},
        {"click lever", {"interaction lever"}, nullptr},
        {"wait 100", {"unlock statue"}, statueLocked(false)},
        {"click statue", {"found statue"}, nullptr},
        {"wait 300", {"event complete", "completed gallery"}, nullptr},
    };
    PlayRoom("roomview/gallery.xml", steps);
}

// The pointer notices the room passes on to its owner are written to the host's log, one line each.
TEST_F(RoomViewTest, PointerNoticesReachTheHostsLog) {
    TRoomHost host;
    ASSERT_TRUE(host.Open("roomview/workshop.xml"));
    const TObject* cat = Object(host, "cat");
    const std::string at =
        std::to_string(static_cast<int>(cat->GetCenterX())) + " " + std::to_string(static_cast<int>(cat->GetCenterY()));
    ASSERT_TRUE(host.Run("move " + at));
    ASSERT_TRUE(host.Run("press " + at));
    ASSERT_TRUE(host.Run("release " + at));
    ASSERT_TRUE(host.Run("move 1 1"));
    for (const char* what : {"enter", "first hover", "pressed"}) {
        EXPECT_TRUE(harness::LogContains(std::string("roomview: ") + what + " cat at " + at)) << what;
    }
    EXPECT_TRUE(harness::LogContains("roomview: leave cat at 1 1"));
}

// An action table's numbers are held where the room's own would be: points within 2^29 pixels, a wait
// within ten minutes of frames, each with its log line; the action still runs.
TEST_F(RoomViewTest, ActionNumbersBeyondReachAreHeld) {
    TRoomHost host;
    ASSERT_TRUE(host.Open("roomview/workshop.xml"));
    const struct {
        const char* action;
        const char* line;
    } cases[] = {
        {"click 2147483647 -2147483648", "roomview actions: point 2147483647 held at 536870912"},
        {"drag -2147483648 10 2147483647 10", "roomview actions: point -2147483648 held at -536870912"},
        {"move 9999999999 5", "roomview actions: point 9999999999 held at 536870912"},
        {"wait 2147483647", "roomview actions: wait 2147483647 held at 600000"},
        {"wait -1", "roomview actions: wait -1 held at 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        EXPECT_TRUE(host.Run(c.action));
        EXPECT_TRUE(harness::LogContains(c.line));
    }
    EXPECT_EQ(host.GetPointerX(), 536870912);
    EXPECT_FALSE(host.Run("click 1"));
}

TEST_F(RoomViewTest, GalleryAndGarden) {
    const auto visible = [](const char* id, bool shown) {
        return [=](TRoomHost& host) { EXPECT_EQ(Object(host, id)->mVisible, shown) << id; };
    };
    const std::vector<TStep> steps = {
        {"click arch", {"room garden"}, nullptr},
        {"wait 100", {}, nullptr},
        {"click gate", {"room gallery"}, nullptr},
        {"wait 100", {}, nullptr},
        {"hint", {"hint shown"}, [](TRoomHost& host) { EXPECT_NE(host.GetRoom()->mHintEffects[0], nullptr); }},
        {"click cup", {"found cup"}, visible("cup", false)},
        {"click vase", {"found vase"}, visible("vase", false)},
        {"click statue", {}, [](TRoomHost& host) { EXPECT_TRUE(Object(host, "statue")->IsLocked()); }},
        {"click lever", {"interaction lever"}, visible("lever", false)},
        // The list is complete: its own reaction unlocks the statue.
        {"wait 100", {"unlock statue"}, [](TRoomHost& host) { EXPECT_FALSE(Object(host, "statue")->IsLocked()); }},
        {"save", {"saved"}, nullptr},
        {"click statue", {"found statue"}, visible("statue", false)},
        {"wait 300", {"event complete", "completed gallery"}, nullptr},
    };
    PlayRoom("roomview/gallery.xml", steps);

    const std::vector<TStep> garden = {
        {"click bell", {"given coin"}, visible("bell", false)},
        {"wait 100", {}, nullptr},
        {"save", {"saved"}, nullptr},
        {"take coin", {"holds coin"}, nullptr},
        {"click well", {"applied coin well"}, nullptr},
        {"wait 300", {"event complete", "completed garden"}, nullptr},
    };
    mSaved.clear();
    PlayRoom("roomview/garden.xml", garden);
}

// A room's own action table, without its saves, restores and screenshots.
std::vector<std::string> OwnTable(const std::string& room) {
    std::ifstream file(roomtable::RoomsFolder() + "/" + room + ".actions");
    std::vector<std::string> table;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line[0] != '#' && line != "save" && line != "restore" && line.rfind("shot ", 0) != 0) {
            table.push_back(line);
        }
    }
    return table;
}

// The room's start state restored into the live room after play, then its own table: what the host hears
// is what a viewer opened afresh on that state hears, and the room completes once. Rooms the links opened
// during the play are let go of by the restore, as the fresh viewer has not loaded them.
TEST_F(RoomViewTest, StartRestoredIntoTheLiveRoomPlaysAsInAFreshViewer) {
    struct TCase {
        const char* room;
        std::vector<std::string> play;
        // The rooms the restore lets go of.
        std::vector<std::string> dropped;
    };
    const TCase cases[] = {
        // The harbour visited: its location is open and its chest spent.
        {"atlas", OwnTable("atlas"), {"dropped harbour"}},
        // Back in the harbour when the record is read: the atlas shown again before it.
        {"atlas", {"click 860 600", "wait 100"}, {"dropped harbour"}},
        // The ghost fled, was caught and the rune found: after the restore the ghost flees again from where
        // it was loaded, with the random numbers a fresh viewer draws.
        {"catcher", OwnTable("catcher"), {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " after " + std::to_string(c.play.size()) + " actions");
        const std::string file = std::string("roomview/") + c.room + ".xml";
        const std::vector<std::string> table = OwnTable(c.room);
        ASSERT_FALSE(table.empty());
        std::vector<std::string> expected;
        {
            TRoomHost fresh;
            ASSERT_TRUE(fresh.Open(file));
            fresh.SetSaved(fresh.SavedState());
            fresh.TakeTranscript();
            fresh.Restore();
            for (const std::string& action : table) {
                ASSERT_TRUE(fresh.Run(action)) << action;
            }
            expected = fresh.TakeTranscript();
        }
        ASSERT_EQ(std::count(expected.begin(), expected.end(), std::string("completed ") + c.room) +
                      std::count(expected.begin(), expected.end(), "completed harbour"),
                  1);
        TRoomHost live;
        ASSERT_TRUE(live.Open(file));
        const std::vector<uint8_t> start = live.SavedState();
        for (const std::string& action : c.play) {
            ASSERT_TRUE(live.Run(action)) << action;
        }
        live.Run("drop");
        if (live.GetRoom()->mName != c.room) {
            live.GoToRoom(c.room, nullptr, true);
        }
        live.Run("wait 2000");
        live.TakeTranscript();
        live.SetSaved(start);
        live.Restore();
        for (const std::string& action : table) {
            ASSERT_TRUE(live.Run(action)) << action;
        }
        std::vector<std::string> heard = live.TakeTranscript();
        std::vector<std::string> dropped;
        std::copy_if(heard.begin(), heard.end(), std::back_inserter(dropped),
                     [](const std::string& line) { return line.rfind("dropped ", 0) == 0; });
        std::erase_if(heard, [](const std::string& line) { return line.rfind("dropped ", 0) == 0; });
        EXPECT_EQ(dropped, c.dropped);
        EXPECT_EQ(heard, expected);
    }
}

} // namespace
