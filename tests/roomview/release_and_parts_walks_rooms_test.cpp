// Walks over children for the inputs other than a press. A release reaches a drag slider as a press of its
// own (a click with its after-click reactions), so a container whose release walk offers it to two sliders
// can see the first one's click close the pocket that holds them; the later slider then hears nothing.
//
// Moves and drags call nothing out in any kind: a move tells the host of enter, leave and first hover (the
// host only logs them), moves a slider's thumb or turns a clock hand, and starts a ghost's or an infrared
// object's flight; a drag moves a drag slider's thumb, turns a limited hand or pulls the ball shooter's
// handle. None of these follows a link, opens or closes a pocket or hands out a tool, so the move and drag
// walks that carry the check have no call out to end them, kind by kind:
//   transp, group, fgroup, bring_to_top, case_lock and the other see-through kinds: children's moves and drags;
//   animfile, me_group: children's moves and drags;
//   multytool (with group): its parts' moves and drags;
//   button_seq_control: its buttons' moves (enter, leave, hover);
//   balance_object: its parts' moves (the pans' too);
//   clock: a held hand turns, the others note the hover;
//   places_handle_object(2), placesitems_handle_object(2): their places' and items' moves;
//   ball_shooter_object: its own hover, then the handle's thumb follows.
// The room's own move, release and drag walks check all the same.

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

#include "app/whole_numbers.h"
#include "objects/object_factory.h"
#include "room_table_fixture.h"
#include "walk_rooms.h"

namespace {

using roomtable::Lines;

const std::vector<std::string> kSliders = {"first", "second"};

// What the first part's click does, and whether the walk ends there.
struct TPartCallOut {
    const char* name;
    const char* attributes;
    bool endsWalk;
};

class ReleaseWalksTest : public roomtable::RoomTableTest, public testing::WithParamInterface<std::string> {
protected:
    // The kind holding two drag sliders with one thumb place, each with its own attributes, in the drawer.
    static std::string Room(const std::string& kind, const std::map<std::string, std::string>& attributes) {
        std::string nest = R"(<object id="outer" type=")" + kind + R"(" name="cabinet.png" x="400" y="200">)";
        for (const std::string& slider : kSliders) {
            const auto found = attributes.find(slider);
            nest += R"(<object id=")" + slider +
                    R"(" type="dragslider" x="420" y="260" length="40" slider="sw_track.png" thumb="sw_thumb.png" )" +
                    (found != attributes.end() ? found->second : "") + "/>";
        }
        return walkrooms::Hall(nest + "</object>", true);
    }

    // Opens the drawer, presses the thumbs and releases them there; what the release said. False when the
    // nest did not load.
    static bool PressAndRelease(TRoomHost& host, const std::string& text, Lines& released) {
        TRoom* drawer = walkrooms::OpenHall(host, text, true);
        TObject* slider = drawer != nullptr ? drawer->FindObjectById("first") : nullptr;
        if (slider == nullptr) {
            return false;
        }
        // The thumb is drawn centred on the slider's place.
        const std::string thumb =
            std::to_string(WholePixels(slider->GetX())) + " " + std::to_string(WholePixels(slider->GetY()));
        host.Run("press " + thumb);
        host.TakeTranscript();
        host.Run("release " + thumb);
        host.Run("wait 300");
        released = host.TakeTranscript();
        return true;
    }

public:
    // The sliders whose release clicked, in the order the kind's walk offered it to them.
    static std::vector<std::string> ReleaseHeardInOrder(const std::string& kind) {
        TRoomHost host;
        std::map<std::string, std::string> attributes;
        for (const std::string& slider : kSliders) {
            attributes[slider] = R"(flags="pressed.0;heard_)" + slider + R"(.0")";
        }
        Lines released;
        if (!PressAndRelease(host, Room(kind, attributes), released)) {
            return {};
        }
        return walkrooms::HeardParts(released, kSliders);
    }
};

// Each kind of the factory's table whose release walk reaches two sliders: the first one's release clicks
// and closes the drawer that holds them (the walk ends), or completes the room (the walk goes on).
TEST_P(ReleaseWalksTest, AReleaseThatClosesThePocketEndsTheWalk) {
    struct TCallOut {
        const char* name;
        const char* flag;
        bool endsWalk;
    };
    const TCallOut callOuts[] = {
        {"an after-click that closes the pocket", "closepocket", true},
        {"a completion", "complete", false},
    };
    const std::string kind = GetParam();
    const std::vector<std::string> heard = ReleaseHeardInOrder(kind);
    if (heard.size() < 2) {
        // Covered by the press walks or the tables below: WalkCoverageTest names any kind left out.
        GTEST_SKIP() << kind << ": its release reaches " << heard.size() << " of the two sliders";
    }
    for (const TCallOut& callOut : callOuts) {
        SCOPED_TRACE(std::string(callOut.name) + " on " + heard[0] + ", then " + heard[1]);
        TRoomHost host;
        const std::map<std::string, std::string> attributes = {
            {heard[0], std::string(R"(flags="pressed.0;)") + callOut.flag + R"(.0")"},
            {heard[1], R"(flags="pressed.0;heard_)" + heard[1] + R"(.0")"},
        };
        Lines lines;
        ASSERT_TRUE(PressAndRelease(host, Room(kind, attributes), lines));
        const std::string said = testing::PrintToString(lines);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("event ") + callOut.flag + " 0"), 1) << said;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "event heard_" + heard[1] + " 0"), callOut.endsWalk ? 0 : 1)
            << said;
        TRoom* hall = host.GetRoom();
        ASSERT_EQ(hall->mName, "hall");
        EXPECT_EQ(hall->GetOpenSubSpace() != nullptr ? hall->GetOpenSubSpace()->mName : "",
                  callOut.endsWalk ? "" : "drawer");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ReleaseWalksTest, testing::ValuesIn(walkrooms::KindNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// The kinds that walk their own parts past ones they skip (a balance's pans, a clock's hands) or in their
// own order (a handle's places and items, a weight system's pans and weights). Their parts here are ball
// shooters without a barrel: a shooter's press clicks and then says it took nothing, so the walk goes on to
// the next part unless the click left the room or opened a pocket over it.
class SpecialPartWalksTest : public roomtable::RoomTableTest,
                             public testing::WithParamInterface<std::pair<std::string, std::string>> {
public:
    static std::string Room(const std::string& kind, const std::string& switches,
                            const std::map<std::string, std::string>& attributes) {
        std::string nest =
            R"(<object id="outer" type=")" + kind + R"(" name="cabinet.png" x="400" y="200" )" + switches + ">";
        for (const std::string& part : kParts) {
            const auto found = attributes.find(part);
            nest += R"(<object id=")" + part + R"(" type="ball_shooter_object" name="cabinet.png" x="400" y="200" )" +
                    (found != attributes.end() ? found->second : "") + "/>";
        }
        return walkrooms::Hall(nest + "</object>", false);
    }

    // Presses the nest's centre; what the press said.
    static Lines Press(TRoomHost& host, const std::string& text) {
        TRoom* hall = walkrooms::OpenHall(host, text, false);
        TObject* outer = hall != nullptr ? hall->FindObjectById("outer") : nullptr;
        if (outer == nullptr) {
            ADD_FAILURE() << text;
            return {};
        }
        host.TakeTranscript();
        host.Run("click " + std::to_string(outer->GetCenterX()) + " " + std::to_string(outer->GetCenterY()));
        host.Run("wait 300");
        return host.TakeTranscript();
    }

    // The parts that clicked, in the order the kind's walk offered them the press.
    static std::vector<std::string> HeardInOrder(const std::string& kind, const std::string& switches) {
        TRoomHost host;
        std::map<std::string, std::string> attributes;
        for (const std::string& part : kParts) {
            attributes[part] = R"(flags="heard_)" + part + R"(.0")";
        }
        return walkrooms::HeardParts(Press(host, Room(kind, switches, attributes)), kParts);
    }

    static inline const std::vector<std::string> kParts = {"a", "b"};
};

TEST_P(SpecialPartWalksTest, ACallOutThatTakesTheInputEndsTheWalk) {
    const TPartCallOut callOuts[] = {
        {"a room link", R"(room="garden")", true},
        {"a pocket", R"(pocket="drawer")", true},
        {"a tool handed out, then a room link", R"(tools="key" room="garden")", true},
        {"only a flag", R"(flags="clicked.0")", false},
    };
    const auto& [kind, switches] = GetParam();
    const std::vector<std::string> heard = HeardInOrder(kind, switches);
    ASSERT_EQ(heard.size(), 2u) << kind << ": both parts should click when nothing calls out";
    for (const TPartCallOut& callOut : callOuts) {
        SCOPED_TRACE(std::string(callOut.name) + " on " + heard[0] + ", then " + heard[1]);
        TRoomHost host;
        const std::map<std::string, std::string> attributes = {
            {heard[0], callOut.attributes},
            {heard[1], R"(pocket="box" flags="heard_)" + heard[1] + R"(.0")"},
        };
        const Lines lines = Press(host, Room(kind, switches, attributes));
        const std::string said = testing::PrintToString(lines);
        const bool leaves = std::string(callOut.attributes).find("room") != std::string::npos;
        EXPECT_EQ(host.GetRoom()->mName, leaves ? "garden" : "hall") << said;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "room garden"), leaves ? 1 : 0) << said;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "event heard_" + heard[1] + " 0"), callOut.endsWalk ? 0 : 1)
            << said;
        if (leaves) {
            host.GoToRoom("hall", nullptr, true);
        }
        TRoom* hall = host.GetRoom();
        ASSERT_EQ(hall->mName, "hall");
        const std::string open = !callOut.endsWalk ? "box" : leaves ? "" : "drawer";
        EXPECT_EQ(hall->GetOpenSubSpace() != nullptr ? hall->GetOpenSubSpace()->mName : "", open) << said;
    }
}

// Each with the switch that turns its walk on.
const std::pair<std::string, std::string> kSpecialKinds[] = {
    {"balance_object", ""},
    {"clock", ""},
    {"places_handle_object", ""},
    {"places_handle_object2", ""},
    {"placesitems_handle_object", ""},
    {"placesitems_handle_object2", ""},
    {"weight_system", R"(group="1")"},
    {"animfile", ""},
};

INSTANTIATE_TEST_SUITE_P(SpecialParts, SpecialPartWalksTest, testing::ValuesIn(kSpecialKinds),
                         [](const auto& info) { return info.param.first; });

// The ball shooter's own press clicks first, then its handle hears the press: the handle's press belongs to
// the room the shooter's click left, or to the pocket it opened over it, and is not made.
class BallShooterWalkTest : public roomtable::RoomTableTest {};

TEST_F(BallShooterWalkTest, TheShootersCallOutEndsTheWalkBeforeItsHandle) {
    const TPartCallOut callOuts[] = {
        {"a room link", R"(room="garden")", true},
        {"a pocket", R"(pocket="drawer")", true},
        {"a tool handed out", R"(tools="key")", false},
        {"only a flag", R"(flags="clicked.0")", false},
    };
    for (const TPartCallOut& callOut : callOuts) {
        SCOPED_TRACE(callOut.name);
        const std::string shooter =
            std::string(R"(<object id="outer" type="ball_shooter_object" name="cabinet.png" x="400" y="200" )"
                        R"(ball="ball" bar="bar" handle="handle" spring="spring" )") +
            callOut.attributes +
            R"(><object id="spring" type="udflex" name="cabinet.png" x="400" y="200"/>)"
            R"(<object id="handle" type="springedobj" x="460" y="290" length="40" slider="sw_track.png" )"
            R"(thumb="sw_thumb.png" flags="heard_handle.0"/>)"
            R"(<object id="bar" name="cabinet.png" x="400" y="200"/><object id="ball" name="cabinet.png" x="400" y="200"/>)"
            "</object>";
        TRoomHost host;
        ASSERT_NE(walkrooms::OpenHall(host, walkrooms::Hall(shooter, false), false), nullptr);
        host.TakeTranscript();
        // The handle's thumb is drawn centred on its place, over the shooter's own picture.
        host.Run("press 460 290");
        const Lines lines = host.TakeTranscript();
        const std::string said = testing::PrintToString(lines);
        const bool leaves = std::string(callOut.attributes).find("room") != std::string::npos;
        EXPECT_EQ(host.GetRoom()->mName, leaves ? "garden" : "hall") << said;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "event heard_handle 0"), callOut.endsWalk ? 0 : 1) << said;
        if (leaves) {
            host.GoToRoom("hall", nullptr, true);
        }
        TRoom* hall = host.GetRoom();
        ASSERT_EQ(hall->mName, "hall");
        EXPECT_EQ(hall->GetOpenSubSpace() != nullptr ? hall->GetOpenSubSpace()->mName : "",
                  std::string(callOut.attributes).find("pocket") != std::string::npos ? "drawer" : "")
            << said;
    }
}

class WalkCoverageTest : public roomtable::RoomTableTest {};

// Kinds that hand no press or release to two of their parts here, each with why (read from its code).
const std::map<std::string, std::string> kNoChildWalk = {
    {"switcher", "a plain object's press, clicks off unless asked for; it walks no children"},
    {"cloud", "hit only on its own drawn clouds; it walks no children"},
    {"light_checkbutton", "hit only on its state image (none here); it walks no children"},
    {"light_checkbutton2", "hit only on its state image (none here); it walks no children"},
    {"timer", "a plain object's press; it walks no children"},
    {"ghost", "hears a press only while a finding tool is held; it walks no children"},
    {"infrared", "hears a press only while a finding tool is held; it walks no children"},
    {"clockarrow", "a press picks the hand up and clicks only when put down at its angle; no child walk"},
    {"limitedarrow", "a press picks the hand up and clicks only when put down at its angle; no child walk"},
    {"trajectorymovercadr2", "a plain object's press on its moving frame; it walks no children"},
};

// Built from the factory's table: every kind either has a press walk over two of its parts (the child
// walks test drives it), a release walk over two sliders, special parts driven above, a press that stops at
// the kind itself (it hands nothing on, so there is no walk to end), or is named in the table with its reason.
TEST_F(WalkCoverageTest, EveryKindIsWalkedOrSaysWhyNot) {
    std::set<std::string> special = {"ball_shooter_object"};
    for (const auto& [kind, switches] : kSpecialKinds) {
        special.insert(kind);
    }
    std::set<std::string> made;
    std::vector<std::string> left;
    for (const TObjectKind& kind : GetObjectKinds()) {
        const std::string name = kind.typeName;
        made.insert(name);
        if (special.count(name) != 0) {
            continue;
        }
        if (kNoChildWalk.count(name) != 0) {
            EXPECT_EQ(walkrooms::PressHeardInOrder(name, "").size(), 0u) << name << " hears a press: check its reason";
            continue;
        }
        bool covered = ReleaseWalksTest::ReleaseHeardInOrder(name).size() >= 2;
        for (const char* switches : {"", R"(group="1")"}) {
            const std::vector<std::string> heard = walkrooms::PressHeardInOrder(name, switches);
            covered = covered || heard.size() >= 2 || heard == std::vector<std::string>{"outer"};
        }
        if (!covered) {
            left.push_back(name);
        }
    }
    EXPECT_TRUE(left.empty()) << "no walk test drives these kinds: " << testing::PrintToString(left);
    for (const auto& [name, reason] : kNoChildWalk) {
        EXPECT_EQ(made.count(name), 1u) << name << " is no kind of the factory's";
    }
    for (const std::string& name : special) {
        EXPECT_EQ(made.count(name), 1u) << name << " is no kind of the factory's";
    }
}

} // namespace
