// Every kind the object factory makes, nested two deep (the kind in the kind, over a plain leaf), pressed
// through the viewer's host. A first run with a harmless flag on each of the three shows which of them hear
// one press and in what order; for each pair heard, the first one calls out and the later one would open a
// pocket and hand out a tool. A call out that leaves the room, opens a pocket or closes the pocket holding
// them ends the walk: the later one does nothing. One that stays (a tool handed out, a completion) does not.

#include <algorithm>
#include <iterator>
#include <map>

#include "objects/object_factory.h"
#include "room_table_fixture.h"
#include "walk_rooms.h"

namespace {

using roomtable::Lines;

const auto& kParts = walkrooms::kNestParts;

// What the first object of a pair does, where the three lie, and whether it ends the walk.
struct TCallOut {
    const char* name;
    const char* attributes;
    bool inPocket;
    bool endsWalk;
};

const TCallOut kCallOuts[] = {
    {"a room link", R"(room="garden")", false, true},
    {"a pocket", R"(pocket="drawer")", false, true},
    {"a tool handed out", R"(tools="key")", false, false},
    {"a tool handed out, then a room link", R"(tools="key" room="garden")", false, true},
    {"a completion", R"(flags="complete.0")", false, false},
    {"an after-event that closes the pocket", R"(flags="closepocket.0")", true, true},
    {"a room link inside the open pocket", R"(room="garden")", true, true},
    {"a tool handed out inside the open pocket", R"(tools="key")", true, false},
};

class ChildWalksTest : public roomtable::RoomTableTest, public testing::WithParamInterface<std::string> {
protected:
    // The kind twice (with its switches) over a leaf, each part with its own attributes, in the hall or in its
    // drawer pocket.
    static std::string Room(const std::string& kind, const std::string& switches,
                            const std::map<std::string, std::string>& attributes, bool inPocket) {
        return walkrooms::Hall(walkrooms::KindNest(kind, switches, attributes), inPocket);
    }

    // Opens the room (and its drawer when the three lie in it), presses the three's centre, waits. False
    // when the kind's nest did not load.
    static bool Press(TRoomHost& host, const std::string& text, bool inPocket, bool withLantern = false) {
        host.AddSource("roomview/walks.xml", text);
        if (!host.Open("roomview/walks.xml")) {
            ADD_FAILURE() << text;
            return false;
        }
        if (inPocket) {
            host.Run("click 1100 560");
            if (host.GetRoom()->GetOpenSubSpace() == nullptr) {
                ADD_FAILURE() << "the drawer did not open";
                return false;
            }
        }
        if (withLantern) {
            host.Run("take lantern");
        }
        host.TakeTranscript();
        TRoom* space = inPocket ? host.GetRoom()->GetOpenSubSpace() : host.GetRoom();
        TObject* outer = space->FindObjectById("outer");
        if (outer == nullptr) {
            return false;
        }
        host.Run("click " + std::to_string(outer->GetCenterX()) + " " + std::to_string(outer->GetCenterY()));
        host.Run("wait 300");
        return true;
    }

    static int Count(const Lines& lines, const std::string& line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    // How often a press tells the room that a part handed out its tool, with no other call out in the nest:
    // kinds hand a "tools" record of the plain mode out in their own way (some report it, some only list it).
    static int GivenAlone(const std::string& kind, const std::string& switches, const std::string& part,
                          const std::string& tool, bool inPocket) {
        TRoomHost host;
        std::map<std::string, std::string> attributes;
        attributes[part] = R"(tools=")" + tool + R"(")";
        if (!Press(host, Room(kind, switches, attributes, inPocket), inPocket)) {
            return -1;
        }
        return Count(host.TakeTranscript(), "given " + tool);
    }

    // The first part calls out; the later one (when given) would open the box and hand out the coin.
    static void Play(const std::string& kind, const std::string& switches, const TCallOut& callOut,
                     const std::string& first, const std::string& later) {
        const std::string said = callOut.attributes;
        const bool reached = !later.empty() && !callOut.endsWalk;
        // One host at a time: each stands for the whole game.
        const int keyGiven =
            said.find("key") != std::string::npos ? GivenAlone(kind, switches, first, "key", callOut.inPocket) : 0;
        const int coinGiven = reached ? GivenAlone(kind, switches, later, "coin", callOut.inPocket) : 0;
        TRoomHost host;
        std::map<std::string, std::string> attributes;
        attributes[first] = callOut.attributes;
        if (!later.empty()) {
            attributes[later] = callOut.inPocket ? R"(tools="coin")" : R"(pocket="box" tools="coin")";
        }
        if (!Press(host, Room(kind, switches, attributes, callOut.inPocket), callOut.inPocket)) {
            ADD_FAILURE() << "the nest did not load again";
            return;
        }
        const Lines lines = host.TakeTranscript();
        const bool leaves = said.find("room=") != std::string::npos;
        EXPECT_EQ(host.GetRoom()->mName, leaves ? "garden" : "hall") << testing::PrintToString(lines);
        EXPECT_EQ(Count(lines, "room garden"), leaves ? 1 : 0) << testing::PrintToString(lines);
        EXPECT_EQ(Count(lines, "given key"), keyGiven) << testing::PrintToString(lines);
        EXPECT_EQ(Count(lines, "given coin"), coinGiven) << testing::PrintToString(lines);
        EXPECT_EQ(Count(lines, "completed hall"), said.find("complete") != std::string::npos ? 1 : 0)
            << testing::PrintToString(lines);
        if (leaves) {
            host.GoToRoom("hall", nullptr, true);
        }
        TRoom* hall = host.GetRoom();
        ASSERT_EQ(hall->mName, "hall");
        // What is open in the hall (back in it after a link): the drawer the first part's own pocket opened,
        // the box when the later part was reached, else nothing, so the next press reaches the hall's objects.
        std::string open = reached && !callOut.inPocket ? "box" : "";
        open = said == R"(pocket="drawer")" ||
                       (callOut.inPocket && !leaves && said.find("closepocket") == std::string::npos)
                   ? "drawer"
                   : open;
        EXPECT_EQ(hall->GetOpenSubSpace() != nullptr ? hall->GetOpenSubSpace()->mName : "", open);
        const auto* box = dynamic_cast<TRoom*>(hall->FindPocket("box"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->mOpened, open == "box");
    }
};

// Each kind of the factory's table, alone and with its group switch on. Where one part alone hears the press
// there is no walk to end: its room link is still followed once, and nothing is left open in the hall.
TEST_P(ChildWalksTest, ACallOutThatTakesTheInputEndsTheWalk) {
    const std::string kind = GetParam();
    std::vector<std::string> heardBefore;
    int heardAtAll = 0;
    for (const char* switches : {"", R"(group="1")"}) {
        const std::vector<std::string> heard = walkrooms::PressHeardInOrder(kind, switches);
        if (heard.empty() || heard == heardBefore) {
            continue;
        }
        heardBefore = heard;
        heardAtAll += static_cast<int>(heard.size());
        if (heard.size() == 1) {
            SCOPED_TRACE(std::string(switches) + " a room link on " + heard[0] + " heard alone");
            Play(kind, switches, kCallOuts[0], heard[0], "");
            continue;
        }
        for (size_t first = 0; first + 1 < heard.size(); ++first) {
            for (size_t later = first + 1; later < heard.size(); ++later) {
                for (const TCallOut& callOut : kCallOuts) {
                    SCOPED_TRACE(std::string(switches) + " " + callOut.name + " on " + heard[first] + ", then " +
                                 heard[later]);
                    Play(kind, switches, callOut, heard[first], heard[later]);
                }
            }
        }
    }
    if (heardAtAll == 0) {
        GTEST_SKIP() << kind << ": no part of its nest hears a plain press";
    }
}

// The lantern held: each part that needs it uses it, and a use passes the press on (or completes its holder,
// which then uses it itself). The first part's use follows a room link, opens a pocket, or only marks itself;
// the later part would open the box with its use.
TEST_P(ChildWalksTest, AToolUseThatTakesTheInputEndsTheWalk) {
    struct TUse {
        const char* name;
        const char* attributes;
        bool endsWalk;
    };
    const TUse uses[] = {
        {"a room link after the use", R"(roomaftertool="garden")", true},
        {"a pocket after the use", R"(pocketaftertool="drawer")", true},
        {"only a flag after the use", R"(tflags="used.0")", false},
    };
    const std::string kind = GetParam();
    std::map<std::string, std::string> probe;
    for (const char* part : kParts) {
        probe[part] = std::string(R"(tool="lantern" tflags="heard_)") + part + R"(.0")";
    }
    TRoomHost prober;
    if (!Press(prober, Room(kind, "", probe, false), false, true)) {
        GTEST_SKIP() << kind << ": its nest does not load";
    }
    std::vector<std::string> heard;
    for (const std::string& line : prober.TakeTranscript()) {
        for (const char* part : kParts) {
            if (line.rfind(std::string("event heard_") + part, 0) == 0) {
                heard.push_back(part);
            }
        }
    }
    // The next part to use it: one further down the nest, or the holder that acts on itself after its part's
    // use (a multi-tool object completing). Either way its use belongs to the room the first use left.
    const auto later =
        std::find_if(heard.begin(), heard.end(), [&](const std::string& part) { return part != heard[0]; });
    if (later == heard.end()) {
        GTEST_SKIP() << kind << ": no other part of its nest uses the held tool after the first";
    }
    for (const TUse& use : uses) {
        SCOPED_TRACE(std::string(use.name) + " on " + heard[0] + ", then " + *later);
        TRoomHost host;
        std::map<std::string, std::string> attributes;
        attributes[heard[0]] = std::string(R"(tool="lantern" )") + use.attributes;
        attributes[*later] = R"(tool="lantern" pocketaftertool="box" hideaftertool="back")";
        ASSERT_TRUE(Press(host, Room(kind, "", attributes, false), false, true));
        const Lines lines = host.TakeTranscript();
        const bool leaves = std::string(use.attributes).find("room") != std::string::npos;
        EXPECT_EQ(host.GetRoom()->mName, leaves ? "garden" : "hall") << testing::PrintToString(lines);
        EXPECT_EQ(Count(lines, "room garden"), leaves ? 1 : 0) << testing::PrintToString(lines);
        EXPECT_EQ(Count(lines, "applied lantern " + *later), use.endsWalk ? 0 : 1) << testing::PrintToString(lines);
        if (leaves) {
            host.GoToRoom("hall", nullptr, true);
        }
        TRoom* hall = host.GetRoom();
        ASSERT_EQ(hall->mName, "hall");
        // A holder completed by its part's use stays complete, marked as having had its tool, though its own
        // reaction was not run in the room the use left; a part further down was never reached.
        const bool holder = std::find(std::begin(kParts), std::end(kParts), *later) <
                            std::find(std::begin(kParts), std::end(kParts), heard[0]);
        const TObject* next = hall->FindObjectById(*later);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->mToolApplied, holder || !use.endsWalk);
        // Its after-tool lists change its own room whether or not the input stayed there.
        TObject* back = hall->FindObjectById("back");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->IsVisible(), !(holder || !use.endsWalk));
        const std::string open = !use.endsWalk ? "box" : leaves ? "" : "drawer";
        EXPECT_EQ(hall->GetOpenSubSpace() != nullptr ? hall->GetOpenSubSpace()->mName : "", open);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ChildWalksTest, testing::ValuesIn(walkrooms::KindNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
