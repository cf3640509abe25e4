// A record restored into the live viewer must leave the room as a viewer opened afresh on it. The viewer's
// restore lets go of every room and builds the shown one again from its file, with the process-wide state a
// fresh viewer starts with, before it reads the record: what the live room was running (a fade, turn, slide,
// move, play, owed event or delay, a zoom) is gone with it. Every demonstration room with an action table is
// played frame by frame; whether anything runs is read from the room itself (a frame that changed its saved
// bytes or told the host something). Records are taken at the last frames of runs, after actions that frames
// follow and at a sparse sample of frames; each is restored into one live viewer walking the table, at an
// earlier moment and while another run goes on, and the table's next steps played; what the room told its
// host and the saved bytes must equal those of a fresh viewer restored with the same record and played the
// same way. VERDANEL_LONG_TESTS=1 takes a record at every moment and restores each at every running moment,
// each compared over the same window; a room's records are then shared among parts, each a test (and a
// process) of its own, so that no part's restores grow with the square of its table.
// What a record cannot carry: nothing, since both viewers seed the random numbers and then load the room.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "objects/tag_object.h"
#include "objects/tool.h"
#include "room_table_fixture.h"
#include "rooms/space_manager.h"

namespace restoreeverywhere {

using roomtable::Lines;

bool LongRun() {
    const char* value = std::getenv("VERDANEL_LONG_TESTS");
    return value != nullptr && std::string(value) == "1";
}

// One step of a table as the viewer plays it: an action that takes no time, or one frame (a drag's step is a
// move and a frame).
struct TFrameStep {
    enum TKind { kAction, kPress, kRelease, kMoveAndFrame, kFrame };
    TKind kind = kAction;
    std::string action;
    int x = 0;
    int y = 0;
};

std::vector<TFrameStep> Expand(const Lines& table) {
    std::vector<TFrameStep> steps;
    for (const std::string& line : table) {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        if (verb == "wait") {
            long long ms = 0;
            words >> ms;
            for (long long t = 0; t < ms; t += 10) {
                steps.push_back({TFrameStep::kFrame, ""});
            }
        } else if (verb == "drag") {
            int p[4] = {0, 0, 0, 0};
            words >> p[0] >> p[1] >> p[2] >> p[3];
            steps.push_back({TFrameStep::kAction, "move " + std::to_string(p[0]) + " " + std::to_string(p[1])});
            steps.push_back({TFrameStep::kPress, "", p[0], p[1]});
            for (int i = 1; i <= 10; ++i) {
                steps.push_back(
                    {TFrameStep::kMoveAndFrame, "", p[0] + (p[2] - p[0]) * i / 10, p[1] + (p[3] - p[1]) * i / 10});
            }
            steps.push_back({TFrameStep::kRelease, "", p[2], p[3]});
        } else {
            steps.push_back({TFrameStep::kAction, line});
        }
    }
    return steps;
}

void Apply(TRoomHost& host, const TFrameStep& step) {
    switch (step.kind) {
    case TFrameStep::kAction:
        EXPECT_TRUE(host.Run(step.action)) << step.action;
        break;
    case TFrameStep::kPress:
        host.Press(step.x, step.y);
        break;
    case TFrameStep::kRelease:
        host.Release(step.x, step.y);
        break;
    case TFrameStep::kMoveAndFrame:
        host.Move(step.x, step.y);
        host.Run("wait 10");
        break;
    case TFrameStep::kFrame:
        host.Run("wait 10");
        break;
    }
}

bool IsFrame(const TFrameStep& step) {
    return step.kind == TFrameStep::kFrame || step.kind == TFrameStep::kMoveAndFrame;
}

// The viewer after a step of the reference play.
struct TMoment {
    std::vector<uint8_t> bytes;
    Lines heard;
    std::string room;
    std::string held;
    int pointerX = 0;
    int pointerY = 0;
    // Between a press and its release: the moves that follow are drags, which a restored viewer cannot be
    // in the middle of.
    bool buttonDown = false;
    bool frame = false;
    // The frame changed the room's saved state or the room told its host something.
    bool running = false;
};

// What a restored viewer did with the rest of the table.
struct TOutcome {
    Lines heard;
    std::vector<uint8_t> afterRestore;
    std::map<std::string, std::vector<uint8_t>> recordsAfterRestore;
    std::vector<uint8_t> ending;
    std::map<std::string, std::vector<uint8_t>> records;
};

// Records a room gives in the suite's run, and of them those away from the ends of runs; the steps played
// after each restore (a step is a frame or an action).
constexpr size_t kMostRecords = 5;
constexpr size_t kSparseRecords = 1;
constexpr size_t kWindowSteps = 120;

struct TCounts {
    size_t records = 0;
    size_t restores = 0;
    // The first difference between the live and the fresh viewer, if any.
    std::string difference;
};

// The records of a room a test takes: those whose place among the room's records leaves `part` over when
// divided by `parts`.
struct TRoomPart {
    std::string room;
    size_t part = 0;
    size_t parts = 1;
};

// Shown by a failing test's name line and by the listing instead of the record's bytes.
void PrintTo(const TRoomPart& part, std::ostream* out) {
    *out << part.room << " (part " << part.part + 1 << " of " << part.parts << ")";
}

// The long run restores every record at about every moment, so a room's restores grow with the square of
// its steps: a part is given about this many. A restore and its window took 3 to 4 ms on an idle processor,
// and up to 15 ms where a video decodes in every window: a part took 87 s at most there.
constexpr size_t kLongRestoresPerPart = 6000;

std::vector<TRoomPart> TableRooms() {
    std::vector<std::string> rooms;
    for (const auto& entry : std::filesystem::directory_iterator(roomtable::RoomsFolder())) {
        if (entry.path().extension() == ".actions") {
            rooms.push_back(entry.path().stem().string());
        }
    }
    std::sort(rooms.begin(), rooms.end());
    std::vector<TRoomPart> parts;
    for (const std::string& room : rooms) {
        size_t count = 1;
        if (LongRun()) {
            const size_t moments = Expand(roomtable::ReadTable(room)).size() + 1;
            count = std::max<size_t>(1, (moments * moments + kLongRestoresPerPart - 1) / kLongRestoresPerPart);
        }
        for (size_t part = 0; part < count; ++part) {
            parts.push_back({room, part, count});
        }
    }
    return parts;
}

// The long run's parts are named apart, so that each runs as a process of its own.
std::string PartName(const testing::TestParamInfo<TRoomPart>& info) {
    if (!LongRun()) {
        return info.param.room;
    }
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, "_part%02zuof%02zu", info.param.part + 1, info.param.parts);
    return info.param.room + suffix;
}

class RestoreEverywhereTest : public roomtable::RoomTableTest, public testing::WithParamInterface<TRoomPart> {
protected:
    std::string HeldId(TRoomHost& host) const {
        TTool* held = host.GetHeldTool();
        return held != nullptr ? held->mId : "";
    }

    // The table played once, the viewer noted after every step; moment 0 is the opened room.
    std::vector<TMoment> PlayReference(const std::string& file, const std::vector<TFrameStep>& steps) {
        std::vector<TMoment> moments;
        TRoomHost host;
        EXPECT_TRUE(host.Open(file));
        host.TakeTranscript();
        bool down = false;
        auto note = [&](const TFrameStep* step) {
            TMoment moment;
            moment.bytes = host.SavedState();
            moment.heard = host.TakeTranscript();
            moment.room = host.GetRoom()->mFilePath;
            moment.held = HeldId(host);
            moment.pointerX = host.GetPointerX();
            moment.pointerY = host.GetPointerY();
            moment.buttonDown = down;
            moment.frame = step != nullptr && IsFrame(*step);
            moment.running = moment.frame && (moment.bytes != moments.back().bytes || !moment.heard.empty());
            moments.push_back(std::move(moment));
        };
        note(nullptr);
        for (const TFrameStep& step : steps) {
            Apply(host, step);
            if (step.kind == TFrameStep::kPress ||
                (step.kind == TFrameStep::kAction && step.action.rfind("press", 0) == 0)) {
                down = true;
            } else if (step.kind == TFrameStep::kRelease ||
                       (step.kind == TFrameStep::kAction &&
                        (step.action.rfind("release", 0) == 0 || step.action.rfind("click", 0) == 0))) {
                down = false;
            }
            note(&step);
        }
        return moments;
    }

    // Moments a record may be taken at and restored at: in the table's own room, nothing pressed.
    static bool Usable(const std::vector<TMoment>& moments, size_t k) {
        return !moments[k].buttonDown && moments[k].room == moments[0].room;
    }

    // Where records are taken. The long run: every moment. Otherwise the last frame of each run, the moment
    // after an action that frames follow (what it started may run unseen, as an owed event), and every
    // thirteenth frame; of these, at most kMostRecords, the ends of runs first, spread over the table.
    static std::vector<size_t> RecordMoments(const std::vector<TMoment>& moments) {
        std::vector<size_t> ends, others;
        for (size_t k = 0; k < moments.size(); ++k) {
            if (!Usable(moments, k)) {
                continue;
            }
            const bool end = moments[k].running && (k + 1 == moments.size() || !moments[k + 1].running);
            const bool started = !moments[k].frame && k + 1 < moments.size() && moments[k + 1].frame;
            if (LongRun() || end) {
                ends.push_back(k);
            } else if (started || k % 13 == 0) {
                others.push_back(k);
            }
        }
        if (LongRun()) {
            return ends;
        }
        std::vector<size_t> picked = Spread(ends, kMostRecords - kSparseRecords);
        for (size_t k : Spread(others, kMostRecords - picked.size())) {
            picked.push_back(k);
        }
        std::sort(picked.begin(), picked.end());
        return picked;
    }

    // At most count of the moments, evenly spread.
    static std::vector<size_t> Spread(const std::vector<size_t>& moments, size_t count) {
        if (moments.size() <= count) {
            return moments;
        }
        std::vector<size_t> spread;
        for (size_t i = 0; i < count; ++i) {
            spread.push_back(moments[i * moments.size() / count]);
        }
        return spread;
    }

    // The live moments a record saved at records[at] is restored at: an earlier one, a later one, and one
    // while another run goes on (a running frame some way off); in the long run every usable moment that
    // runs or ends a run, and the moments before and after.
    static std::vector<size_t> LiveMoments(const std::vector<TMoment>& moments, const std::vector<size_t>& records,
                                           size_t at) {
        const size_t from = records[at];
        std::vector<size_t> live;
        if (LongRun()) {
            for (size_t k = 0; k < moments.size(); ++k) {
                if (k != from && Usable(moments, k) && (moments[k].running || k + 1 == from || k == from + 1)) {
                    live.push_back(k);
                }
            }
            return live;
        }
        if (at > 0) {
            live.push_back(records[at - 1]);
        } else if (from > 0) {
            live.push_back(0);
        }
        std::vector<size_t> running;
        for (size_t k = 0; k < moments.size(); ++k) {
            const size_t gap = k > from ? k - from : from - k;
            if (moments[k].running && gap > 20 && Usable(moments, k)) {
                running.push_back(k);
            }
        }
        if (!running.empty()) {
            live.push_back(running[(at * 7919) % running.size()]);
        } else if (at + 1 < records.size()) {
            live.push_back(records[at + 1]);
        }
        return live;
    }

    // Moves the live viewer to a moment of the table: on by the steps between, or back by restoring that
    // moment's record (a restore into the live room as well: what it leaves behind shows in the comparisons
    // that follow).
    void WalkTo(TRoomHost& host, const std::vector<TFrameStep>& steps, const std::vector<TMoment>& moments, size_t& at,
                size_t to) {
        if (to < at) {
            Restore(host, moments[to]);
            at = to;
        }
        for (; at < to; ++at) {
            Apply(host, steps[at]);
        }
        host.TakeTranscript();
    }

    // The record into the viewer, with what was held then held again and the pointer where it was.
    static void Restore(TRoomHost& host, const TMoment& saved) {
        // A record is read into the room shown: a viewer left in a room its links led to goes back first.
        if (host.GetRoom()->mFilePath != saved.room) {
            const std::string name = std::filesystem::path(saved.room).stem().string();
            host.GoToRoom(name, nullptr, true);
            ASSERT_EQ(host.GetRoom()->mFilePath, saved.room);
        }
        host.SetSaved(saved.bytes);
        host.Restore();
        host.Run(saved.held.empty() ? "drop" : "take " + saved.held);
        host.Run("move " + std::to_string(saved.pointerX) + " " + std::to_string(saved.pointerY));
    }

    // The record of moments[from] restored, then the table's steps after it up to the window's end.
    TOutcome PlayRest(TRoomHost& host, const std::vector<TFrameStep>& steps, const std::vector<TMoment>& moments,
                      size_t from, size_t end) {
        TOutcome outcome;
        host.TakeTranscript();
        Restore(host, moments[from]);
        outcome.afterRestore = host.SavedState();
        outcome.recordsAfterRestore = Records(*host.GetRoom());
        for (size_t s = from; s < end; ++s) {
            Apply(host, steps[s]);
        }
        // A restore lets go of the other rooms the live viewer had loaded; a fresh one never loaded them.
        for (std::string& line : host.TakeTranscript()) {
            if (line.rfind("dropped ", 0) != 0) {
                outcome.heard.push_back(std::move(line));
            }
        }
        outcome.ending = host.SavedState();
        outcome.records = Records(*host.GetRoom());
        return outcome;
    }

    // Empty when the live viewer did what the fresh one did; else what differs.
    static std::string Compare(const TOutcome& fresh, const TOutcome& live, const std::string& where) {
        std::string text;
        if (live.heard != fresh.heard) {
            text += where + ": heard\n  live:  " + testing::PrintToString(live.heard) +
                    "\n  fresh: " + testing::PrintToString(fresh.heard) + "\n";
        }
        if (live.afterRestore != fresh.afterRestore) {
            text += where + ": saved right after the restore differs; " +
                    Differing(fresh.recordsAfterRestore, live.recordsAfterRestore) + "\n";
        }
        if (live.ending != fresh.ending) {
            text += where + ": saved at the end differs; " + Differing(fresh.records, live.records) + "\n";
        }
        return text;
    }

    // Every record of the room restored at its live moments, against a fresh viewer: the live viewer walks
    // the table and jumps from pairing to pairing, each compared over the window after the restore.
    TCounts CheckRoom(const TRoomPart& part) {
        TCounts counts;
        const std::string& name = part.room;
        const std::string file = "roomview/" + name + ".xml";
        const std::vector<TFrameStep> steps = Expand(roomtable::ReadTable(name));
        const std::vector<TMoment> moments = PlayReference(file, steps);
        const std::vector<size_t> records = RecordMoments(moments);
        // The play after each restore stops at the window's end in the long run too: the restore rebuilds the
        // room, so what differs shows within it, and every (record, moment) pair still gets its restore.
        const size_t window = kWindowSteps;
        std::map<size_t, TOutcome> fresh;
        std::vector<std::pair<size_t, size_t>> pairings;
        for (size_t at = part.part; at < records.size(); at += part.parts) {
            ++counts.records;
            const size_t from = records[at];
            const size_t end = std::min(steps.size(), from + window);
            TRoomHost host;
            EXPECT_TRUE(host.Open(moments[from].room));
            fresh[from] = PlayRest(host, steps, moments, from, end);
            for (size_t live : LiveMoments(moments, records, at)) {
                pairings.emplace_back(live, from);
            }
        }
        std::sort(pairings.begin(), pairings.end());
        TRoomHost host;
        EXPECT_TRUE(host.Open(file));
        size_t at = 0;
        for (const auto& [live, from] : pairings) {
            WalkTo(host, steps, moments, at, live);
            const size_t end = std::min(steps.size(), from + window);
            const std::string where = name + ": record of moment " + std::to_string(from) + " restored at moment " +
                                      std::to_string(live) + ", steps to " + std::to_string(end) + " of " +
                                      std::to_string(steps.size());
            ++counts.restores;
            // One difference a room is enough to read; the next rooms go on.
            counts.difference = Compare(fresh[from], PlayRest(host, steps, moments, from, end), where);
            if (!counts.difference.empty()) {
                return counts;
            }
            at = end;
        }
        return counts;
    }
};

// Each room is an entry of its own, so one room's restores are timed on their own; the whole suite run
// together prints the totals.
TCounts gTotal;
size_t gRooms = 0;

TEST_P(RestoreEverywhereTest, EveryRecordAsAFreshViewer) {
    const auto start = std::chrono::steady_clock::now();
    const TCounts counts = CheckRoom(GetParam());
    EXPECT_TRUE(counts.difference.empty()) << counts.difference;
    ++gRooms;
    gTotal.records += counts.records;
    gTotal.restores += counts.restores;
    std::printf("restore everywhere: %s (part %zu of %zu): %zu records, %zu restores, %.1f s\n",
                GetParam().room.c_str(), GetParam().part + 1, GetParam().parts, counts.records, counts.restores,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    std::printf("restore everywhere: %zu rooms, %zu records, %zu restores\n", gRooms, gTotal.records, gTotal.restores);
}

INSTANTIATE_TEST_SUITE_P(RestoreEverywhere, RestoreEverywhereTest, testing::ValuesIn(TableRooms()), PartName);

} // namespace restoreeverywhere

namespace restoreeverywhere {

class RestoreIntoLiveRoomTest : public roomtable::RoomTableTest {};

// The tiles room played to its solve and saved; one more slide, and the record restored before the slide
// ends: the cell the record empties must not finish the slide and report the solve a second time.
TEST_F(RestoreIntoLiveRoomTest, ASlideIntoACellTheRecordEmptiesEndsUnreported) {
    const Lines table = roomtable::ReadTable("tiles");
    // The table's last two lines open the medal's door after the solve.
    ASSERT_GT(table.size(), 2u);
    ASSERT_EQ(table[table.size() - 2], "click 950 500");
    for (const int slideMs : {0, 10, 30, 60}) {
        SCOPED_TRACE("restored " + std::to_string(slideMs) + " ms into the slide");
        TRoomHost host;
        ASSERT_TRUE(host.Open("roomview/tiles.xml"));
        for (size_t i = 0; i + 2 < table.size(); ++i) {
            ASSERT_TRUE(host.Run(table[i])) << table[i];
        }
        Lines heard = host.TakeTranscript();
        ASSERT_NE(std::find(heard.begin(), heard.end(), "show medal"), heard.end());
        auto* board = dynamic_cast<TTagObject*>(Object(host, "board"));
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(board->IsSolvedBoard());
        host.Save();
        // A tile beside the gap slides into it.
        const int gap = static_cast<int>(
            std::find_if(board->mCells.begin(), board->mCells.end(), [](const TTagCell& cell) { return !cell.image; }) -
            board->mCells.begin());
        ASSERT_LT(gap, TTagObject::kCells);
        const int beside = gap % TTagObject::kSide > 0 ? gap - 1 : gap + 1;
        host.Run("click " + std::to_string(board->mCells[beside].x) + " " + std::to_string(board->mCells[beside].y));
        ASSERT_TRUE(board->mCells[gap].mover.moving) << "the click slid no tile";
        host.Run("wait " + std::to_string(slideMs));
        host.Restore();
        host.Run("wait 1000");
        heard = host.TakeTranscript();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "show medal"), 0) << testing::PrintToString(heard);
        // The restore built the room again: the board is a new one.
        board = dynamic_cast<TTagObject*>(Object(host, "board"));
        ASSERT_NE(board, nullptr);
        EXPECT_TRUE(board->IsSolvedBoard());
    }
}

// A video allowed one play: a record saved during that play, restored into the live room after a refused
// activation, plays out as it does in a fresh viewer, straight after the restore and after the room is left
// and shown again.
TEST_F(RestoreIntoLiveRoomTest, ARefusedPlayIsNotCarriedOverARestore) {
    const std::string room = R"(<?xml version="1.0" encoding="utf-8"?>
<room>
  <Common name="oneplay" folder="roomview/catcher/" StopPrevMusic="0"/>
  <Objects>
    <object id="back" name="projector_back.png"/>
    <object id="lever" name="projector_lever.png" x="100" y="400" aac="film"/>
    <object id="film" type="video" name="ghost.ogv" x="500" y="300" withalpha="1" maxcountactive="0" vae="lamp"/>
    <object id="lamp" name="projector_lamp.png" x="700" y="100" visible="0"/>
  </Objects>
</room>)";
    const char* const kLever = "click 150 450";
    for (const bool leaveAndComeBack : {false, true}) {
        SCOPED_TRACE(leaveAndComeBack ? "the room left and shown again" : "straight after the restore");
        auto playOn = [&](TRoomHost& host) {
            if (leaveAndComeBack) {
                host.GoToRoom("garden", nullptr, true);
                host.GoToRoom("oneplay", nullptr, true);
            }
            host.TakeTranscript();
            host.Run("wait 4000");
            return host.TakeTranscript();
        };
        std::vector<uint8_t> record;
        Lines live;
        {
            TRoomHost host;
            host.AddSource("roomview/oneplay.xml", room);
            ASSERT_TRUE(host.Open("roomview/oneplay.xml"));
            host.Run(kLever);
            host.Run("wait 100");
            record = host.SavedState();
            host.Run("wait 4000");
            Lines heard = host.TakeTranscript();
            ASSERT_NE(std::find(heard.begin(), heard.end(), "show lamp"), heard.end()) << "the one play never ended";
            // Refused: the one play is spent.
            host.Run(kLever);
            host.Run("wait 4000");
            heard = host.TakeTranscript();
            ASSERT_EQ(std::find(heard.begin(), heard.end(), "show lamp"), heard.end()) << "a second play ran";
            host.SetSaved(record);
            host.Restore();
            live = playOn(host);
        }
        TRoomHost fresh;
        fresh.AddSource("roomview/oneplay.xml", room);
        ASSERT_TRUE(fresh.Open("roomview/oneplay.xml"));
        fresh.SetSaved(record);
        fresh.Restore();
        const Lines expected = playOn(fresh);
        ASSERT_NE(std::find(expected.begin(), expected.end(), "show lamp"), expected.end());
        EXPECT_EQ(live, expected);
    }
}

// A restore builds the room again and shows it before it reads the record, and the show runs the room's
// show lists and its objects' own starts. Where the record says nothing (a refusal at the show, a light
// button's state, a show sequence's run, a fade under way), the object goes on as that show left it, as the
// show of the saved session did; what the record does say (a video that played) holds over what the show
// opened.
TEST_F(RestoreIntoLiveRoomTest, WhatTheRebuiltRoomsShowStartedPlaysOnAsTheRecordSays) {
    struct TCase {
        const char* name;
        // The room's own attributes and its objects.
        std::string common;
        std::string objects;
        Lines beforeSave;
        // Heard before the save, when not empty: what the record holds as spent.
        std::string heardBeforeSave;
        Lines afterRestore;
        // Checked once after the session plays on from the save, once after the restore plays on.
        std::function<void(TRoomHost&, const Lines& heard)> check;
    };
    auto heardTimes = [](const std::string& line, size_t times) {
        return [line, times](TRoomHost&, const Lines& heard) {
            EXPECT_EQ(static_cast<size_t>(std::count(heard.begin(), heard.end(), line)), times)
                << line << " in " << testing::PrintToString(heard);
        };
    };
    const TCase cases[] = {
        {"a video every activation of which is refused, started by the show, never plays",
         R"(folder="roomview/catcher/" activateshow="film")",
         R"(<object id="back" name="projector_back.png"/>
            <object id="film" type="video" name="ghost.ogv" x="500" y="300" withalpha="1" maxcountactive="-2"
                    vae="lamp"/>
            <object id="lamp" name="projector_lamp.png" x="700" y="100" visible="0"/>)",
         {"wait 200"},
         "",
         {"wait 4000"},
         heardTimes("show lamp", 0)},
        {"a light button the show releases is pushed by the next click",
         R"(folder="roomview/img/" unlockshow="lamp2")",
         R"(<object id="back" name="clocks_back.png"/>
            <object id="lamp2" type="light_checkbutton2" name="clocks_lightplate.png" x="700" y="300" pushed="1"
                    locked="1" vac="chest">
              <normal_image filename="clocks_bulb_off.png" x="720" y="320"/>
              <pushed_image filename="clocks_bulb_on.png" x="720" y="320"/>
            </object>
            <object id="chest" name="clocks_chest.png" x="1100" y="500" visible="0"/>)",
         {"wait 100"},
         "",
         {"click 750 350"},
         heardTimes("show chest", 1)},
        {"a show sequence the show started shows its next child",
         R"(folder="roomview/img/" activateshow="parade")",
         R"(<object id="back" name="sequences_back.png"/>
            <object id="parade" type="seq_show" showtime="0.3" delaytime="0.1" count="1">
              <object id="red" name="banner_red.png" x="300" y="80" v="0"/>
              <object id="green" name="banner_green.png" x="450" y="80" v="0"/>
            </object>)",
         {"wait 100"},
         "",
         {"wait 500"},
         [](TRoomHost& host, const Lines&) {
             TObject* green = Object(host, "green");
             ASSERT_NE(green, nullptr);
             EXPECT_TRUE(green->mVisible) << "the sequence stood still";
         }},
        {"a fade the show started, saved before it ends, reports its end",
         R"(folder="roomview/img/")",
         R"(<object id="back" name="clocks_back.png"/>
            <object id="glow" type="blending_obj" name="glow.png" x="450" y="250" time="0.3" onshow="1"
                    uae="chest"/>
            <object id="chest" name="clocks_chest.png" x="1100" y="500" locked="1"/>)",
         {"wait 100"},
         "",
         {"wait 3000"},
         heardTimes("unlock chest", 1)},
        {"a video refused after its one play, saved, stays unplayed",
         R"(folder="roomview/catcher/")",
         R"(<object id="back" name="projector_back.png"/>
            <object id="lever" name="projector_lever.png" x="100" y="400" aac="film"/>
            <object id="film" type="video" name="ghost.ogv" x="500" y="300" withalpha="1" maxcountactive="0"
                    vae="lamp"/>
            <object id="lamp" name="projector_lamp.png" x="700" y="100" visible="0"/>)",
         {"click 150 450", "wait 4000", "click 150 450", "wait 100"},
         "show lamp",
         {"wait 4000"},
         // Every play that ends posts it.
         heardTimes("event hideframe", 0)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string room = std::string(R"(<?xml version="1.0" encoding="utf-8"?><room><Common name="shown" )") +
                                 c.common + R"( StopPrevMusic="0"/><Objects>)" + c.objects + "</Objects></room>";
        TRoomHost host;
        host.AddSource("roomview/shown.xml", room);
        ASSERT_TRUE(host.Open("roomview/shown.xml"));
        for (const std::string& action : c.beforeSave) {
            ASSERT_TRUE(host.Run(action)) << action;
        }
        const std::vector<uint8_t> record = host.SavedState();
        const Lines before = host.TakeTranscript();
        if (!c.heardBeforeSave.empty()) {
            ASSERT_NE(std::find(before.begin(), before.end(), c.heardBeforeSave), before.end())
                << testing::PrintToString(before);
        }
        for (const std::string& action : c.afterRestore) {
            ASSERT_TRUE(host.Run(action)) << action;
        }
        {
            SCOPED_TRACE("the saved session played on");
            c.check(host, host.TakeTranscript());
        }
        host.SetSaved(record);
        host.Restore();
        host.TakeTranscript();
        for (const std::string& action : c.afterRestore) {
            ASSERT_TRUE(host.Run(action)) << action;
        }
        SCOPED_TRACE("the record restored and played on");
        c.check(host, host.TakeTranscript());
    }
}

// The shown room's file is read again at a restore: when it no longer loads (changed on disk meanwhile), the
// restore says it failed and the viewer is left with no room, which every later action and frame takes.
TEST_F(RestoreIntoLiveRoomTest, ARoomThatNoLongerLoadsFailsTheRestore) {
    const std::string room = R"(<room><Common name="shed" folder="roomview/img/"/><Objects>)"
                             R"(<object id="back" name="workshop_back.png"/></Objects></room>)";
    TRoomHost host;
    host.AddSource("roomview/shed.xml", room);
    ASSERT_TRUE(host.Open("roomview/shed.xml"));
    host.Save();
    host.AddSource("roomview/shed.xml", "<room><Common");
    host.TakeTranscript();
    host.Restore();
    EXPECT_EQ(host.TakeTranscript(), Lines{"restore failed"});
    EXPECT_EQ(host.GetRoom(), nullptr);
    for (const char* action : {"click 100 100", "wait 100", "save", "restore"}) {
        EXPECT_TRUE(host.Run(action)) << action;
    }
    host.Draw(100, 100);
    EXPECT_TRUE(host.SavedState().empty());
    // Mended on disk, the room opens again.
    host.AddSource("roomview/shed.xml", room);
    ASSERT_TRUE(host.Open("roomview/shed.xml"));
    EXPECT_EQ(host.GetRoom()->mName, "shed");
}

} // namespace restoreeverywhere
