// Every puzzle kind that reports a solve, in the demonstration room that shows it, played from the room's
// own action table: its after-event comes as often as the table asks for it, further input after the solve
// neither fires it again nor changes the puzzle, and a save at each of its timed steps restored into a fresh
// host finishes the table to the same ending.

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/buffer.h"
#include "room_table_fixture.h"

namespace {

using roomtable::Lines;

// A save in the middle of a "wait" line of the table: the line's index (after comments, "save" and "shot"
// lines are dropped; negative counts from the end) and how far into the wait.
struct TSavePoint {
    int line;
    int ms;
    // A step the record does not hold starts again: what the player does again right after the restore.
    // The table then runs that much later, so neither the room's completion nor its ending is compared.
    Lines redo = {};
    // How often the after-event is heard in all, when a restore loses one by design; -1: as the table.
    int times = -1;
    // The same saved ending as the whole table; not where the record cannot say where a picture stood.
    bool sameEnding = true;
};

struct TKindRow {
    const char* kind;
    const char* room;
    // The puzzle object, whose record further input must leave as it is.
    const char* object;
    // What the host hears from the puzzle's after-event.
    const char* solved;
    // How often the whole table hears it.
    int times;
    // Solved once for good: the table played again afterwards hears it no more. Kinds whose after-event
    // follows every turn or push by design are not.
    bool once;
    std::vector<TSavePoint> saves;
};

const std::vector<TKindRow> kRows = {
    // Magnets slid along their rails, then the knob: balanced, then the gauges settle.
    {"balance_object", "balance", "beam", "unlock chest", 1, true, {{4, 300}, {7, 50}, {8, 250}}},
    // Shutter opening (0.2 s), then its ball dropping (0.4 s).
    {"shutter_object", "balls", "shutter", "unlock fire", 1, true, {{1, 100}, {1, 400}}},
    // Flying out starts the flight again from the start point; flying back over the barrier comes back
    // from the end point; riding the barrier across and being carried off go on from the barrier.
    {"gun_ball", "balls", "gun", "show trophy", 1, true, {{3, 500, {"wait 500"}}, {5, 300}, {7, 500}, {7, 1200}}},
    // The launcher's ball flying, riding the sweeping bar (where on the bar is not in the record),
    // delivered.
    {"ball_shooter_object",
     "balls",
     "shooter",
     "unlock trophy",
     1,
     true,
     {{10, 300}, {10, 1200, {}, -1, false}, {10, 2200}}},
    // A wrong order waiting for its unlock waits again; the key the right order leaves over is pressed
    // after the solve.
    {"button_seq_control", "buttons", "seq", "unlock chest", 1, true, {{6, 300, {"wait 300"}}, {10, 50}}},
    {"button_seq_control hasgamestate", "vault", "seq", "unlock chest", 1, true, {{3, 300, {"wait 300"}}, {8, 50}}},
    // Each hand set, then the knob turning the hands home.
    {"clock", "clockface", "clock", "unlock chest", 1, true, {{2, 50}, {6, 50}, {10, 50}, {16, 50}}},
    // Tiles fading to their next picture.
    {"change_on_clickp", "cycling", "tiles", "show chest", 1, true, {{1, 150}, {5, 250}}},
    // Lamps fading to their next picture.
    {"change_on_activatep", "cycling", "lamps", "unlock door", 1, true, {{7, 250}, {9, 250}}},
    {"spinner_seq", "spinners", "lock", "unlock door", 1, true, {{1, 100}, {3, 100}, {5, 100}}},
    // Springing back (0.5 s after each push) raises its after-event every time; a push is not in the
    // record, so a restored button stands released and the spring-back under way is not heard.
    {"light_checkbutton",
     "lightpanel",
     "lamp1",
     "unlock chest",
     2,
     false,
     {{2, 300, {}, 1}, {4, 100, {}, 1}, {5, 100, {}, 1}}},
    // Wheels sliding to their next picture; the open lock's delay before its second after-event.
    {"case_lock", "locks", "lock", "show key", 1, true, {{1, 150}, {5, 50}, {7, 300}}},
    // A cart stepping to its last place; a moon on its arc.
    {"mover", "movers", "cart", "unlock door", 1, true, {{1, 150}, {3, 100}}},
    {"arc_mover", "movers", "moon", "show sun", 1, true, {{10, 250}}},
    {"multytool", "multitool", "panel", "unlock door", 1, true, {{2, 50}, {12, 50}}},
    // A piece sliding between places; the last one sliding home.
    {"places_handle_object", "places", "row", "unlock chest", 1, true, {{4, 100}, {5, 100}, {10, 300}}},
    {"placesitems_handle_object", "placesitems", "shelf", "unlock chest", 1, true, {{4, 50}, {9, 50}}},
    // Each quarter turn raises its after-event by design.
    {"rotator", "rotators", "dial", "unlock door", 2, false, {{1, 100}, {3, 200}, {5, 200}}},
    // The beam swinging with the apple on the left pan, then with the pear on the right one; after the solve:
    // ScalesRestoredAfterTheirSolveStaySolved below.
    {"weight_system", "scales", "scales", "show ribbon", 1, true, {{6, 100}, {11, 100}}},
    // The reel's frames running.
    {"cadritemsobj", "sequences", "reel", "unlock door", 1, true, {{5, 100}, {6, 100}}},
    // The last tile sliding home.
    {"tag_object", "tiles", "board", "show medal", 1, true, {{-4, 50}, {-3, 100}}},
    // The timer running, the counter's second activation, the chime's loops.
    {"counter and delay_loops_sound", "timers", "chime", "unlock door", 1, true, {{5, 300}, {6, 300}, {8, 300}}},
    // Linked weights sliding: where they stand is not in their records, so restored they stand where the
    // room put them and are stepped again.
    {"conjunct_weightp",
     "weights",
     "scale",
     "unlock door",
     1,
     true,
     {{2, 100, {"click 630 230"}}, {4, 100, {"click 630 230", "wait 300", "click 790 230"}}, {6, 100}}},
};

class PuzzleKindsRoomsTest : public roomtable::RoomTableTest {
protected:
    static Lines ReadActions(const std::string& room) {
        std::ifstream file(roomtable::RoomsFolder() + "/" + room + ".actions");
        EXPECT_TRUE(file.good()) << room;
        Lines actions;
        std::string line;
        while (std::getline(file, line)) {
            if (line.empty() || line[0] == '#' || line == "save" || line == "restore" || line.rfind("shot ", 0) == 0) {
                continue;
            }
            actions.push_back(line);
        }
        return actions;
    }

    // Plays the lines; what the host heard. A replay after the solve may name a tool already used up.
    static Lines Play(TRoomHost& host, const Lines& actions, size_t from, size_t to, bool strict) {
        Lines heard;
        for (size_t i = from; i < to && i < actions.size(); ++i) {
            SCOPED_TRACE(std::to_string(i) + ": " + actions[i]);
            const bool ran = host.Run(actions[i]);
            if (strict) {
                EXPECT_TRUE(ran);
            }
            for (std::string& line : host.TakeTranscript()) {
                heard.push_back(std::move(line));
            }
        }
        return heard;
    }

    static std::string Joined(const Lines& lines) {
        std::string all;
        for (const std::string& line : lines) {
            all += (all.empty() ? "" : " | ") + line;
        }
        return all;
    }

    static int Count(const Lines& heard, const std::string& line) {
        return static_cast<int>(std::count(heard.begin(), heard.end(), line));
    }

    // The puzzle and everything in it: locked, visible, solved and active, in tree order.
    static std::string Flags(TRoomHost& host, const std::string& id) {
        std::string flags;
        const std::function<void(const TObject&)> add = [&](const TObject& object) {
            flags += object.mName + ":" + (object.IsLocked() ? "L" : "") + (object.mVisible ? "V" : "") +
                     (object.IsSolved() ? "S" : "") + (object.mActive ? "A" : "") + " ";
            for (const auto& child : object.GetChildren()) {
                add(*child);
            }
        };
        if (TObject* object = Object(host, id)) {
            add(*object);
        }
        return flags;
    }

    // After the solve the whole table again: its after-event no more, the puzzle as it was.
    static void ExpectSolvedForGood(TRoomHost& host, const TKindRow& row, const Lines& actions) {
        SCOPED_TRACE("the table played again after the solve");
        EXPECT_NE(Object(host, row.object), nullptr) << row.object;
        const std::string flags = Flags(host, row.object);
        const Lines heard = Play(host, actions, 0, actions.size(), false);
        EXPECT_EQ(Count(heard, row.solved), 0) << Joined(heard);
        EXPECT_EQ(Flags(host, row.object), flags);
    }

    // Saved records are long: where they part, with the bytes around it.
    static void ExpectSameBytes(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected,
                                const std::string& what) {
        if (actual == expected) {
            return;
        }
        size_t i = 0;
        while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) {
            ++i;
        }
        std::string a, b;
        for (size_t k = (i > 24 ? i - 24 : 0); k < i + 8; ++k) {
            a += k < actual.size() ? std::to_string(actual[k]) + " " : "";
            b += k < expected.size() ? std::to_string(expected[k]) + " " : "";
        }
        ADD_FAILURE() << what << " differs at byte " << i << " of " << actual.size() << " (expected " << expected.size()
                      << ")\n  actual:   " << a << "\n  expected: " << b;
    }

    // The whole table in one host: heard as often as asked, completed; the ending the restored runs reach.
    std::vector<uint8_t> PlayWhole(const TKindRow& row, const Lines& actions) {
        TRoomHost host;
        EXPECT_TRUE(host.Open(File(row)));
        host.TakeTranscript();
        const Lines heard = Play(host, actions, 0, actions.size(), true);
        EXPECT_EQ(Count(heard, row.solved), row.times) << Joined(heard);
        EXPECT_TRUE(host.IsCompleted());
        const std::vector<uint8_t> ending = host.SavedState();
        if (row.once) {
            ExpectSolvedForGood(host, row, actions);
        }
        return ending;
    }

    // The table up to the save point in one host, the rest in a fresh host after the restore.
    void PlaySavedAt(const TKindRow& row, const Lines& actions, const TSavePoint& at,
                     const std::vector<uint8_t>& ending) {
        const size_t line = at.line < 0 ? actions.size() - static_cast<size_t>(-at.line) : static_cast<size_t>(at.line);
        ASSERT_LT(line, actions.size());
        SCOPED_TRACE("saved " + std::to_string(at.ms) + " ms into line " + std::to_string(line) + ": " + actions[line]);
        int wait = 0;
        ASSERT_EQ(std::sscanf(actions[line].c_str(), "wait %d", &wait), 1);
        ASSERT_LT(at.ms, wait);
        TRoomHost before;
        ASSERT_TRUE(before.Open(File(row)));
        before.TakeTranscript();
        Lines heard = Play(before, actions, 0, line, true);
        const Lines last = Play(before, {"wait " + std::to_string(at.ms)}, 0, 1, true);
        heard.insert(heard.end(), last.begin(), last.end());
        const std::string beforeSave = Joined(heard);
        const int early = Count(heard, row.solved);
        TRoomHost after;
        ASSERT_TRUE(after.Open(File(row)));
        after.SetSaved(before.SavedState());
        after.Restore();
        const Lines restored = after.TakeTranscript();
        EXPECT_NE(std::find(restored.begin(), restored.end(), "restored"), restored.end()) << Joined(restored);
        Lines rest = at.redo;
        rest.push_back("wait " + std::to_string(wait - at.ms));
        rest.insert(rest.end(), actions.begin() + static_cast<std::ptrdiff_t>(line) + 1, actions.end());
        heard = Play(after, rest, 0, rest.size(), true);
        EXPECT_EQ(early + Count(heard, row.solved), at.times < 0 ? row.times : at.times)
            << "heard before the save: " << beforeSave << "\nheard after the restore: " << Joined(heard);
        // A table run later than written may miss the room's other timed pieces: only its puzzle is judged.
        if (at.redo.empty()) {
            EXPECT_TRUE(after.IsCompleted()) << "heard after the restore: " << Joined(heard);
        }
        if (at.redo.empty() && at.sameEnding) {
            ExpectSameBytes(after.SavedState(), ending, "the room's ending");
        }
        if (row.once) {
            ExpectSolvedForGood(after, row, actions);
        }
    }

    static std::string File(const TKindRow& row) { return std::string("roomview/") + row.room + ".xml"; }
};

TEST_F(PuzzleKindsRoomsTest, SolvedOnceAndPlayableAfterARestoreAtEachTimedStep) {
    for (const TKindRow& row : kRows) {
        SCOPED_TRACE(std::string(row.kind) + " in " + row.room);
        const Lines actions = ReadActions(row.room);
        const std::vector<uint8_t> ending = PlayWhole(row, actions);
        for (const TSavePoint& at : row.saves) {
            PlaySavedAt(row, actions, at, ending);
        }
    }
}

// The scales move each fruit from the shelf onto a pan: restored into a fresh host after the solve, the pans
// carry their fruit again, the scales stay solved and fire their after-event no second time.
TEST_F(PuzzleKindsRoomsTest, ScalesRestoredAfterTheirSolveStaySolved) {
    const TKindRow row = {"weight_system", "scales", "scales", "show ribbon", 1, true, {}};
    const Lines actions = ReadActions(row.room);
    const std::vector<uint8_t> ending = PlayWhole(row, actions);
    PlaySavedAt(row, actions, {11, 1400}, ending);
}

} // namespace
