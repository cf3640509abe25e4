// Walks over children for the inputs other than a press. A release reaches a drag slider as a press of its
// own (a click with its after-click reactions), so a container whose release walk offers it to two sliders
// can see the first one's click close the pocket that holds them; the later slider then hears nothing.
//
// Moves and drags call nothing out in any kind: a move tells the host of enter, leave and first hover (the
// host only logs them), moves a slider's thumb or turns a clock hand, and starts a ghost's or an infrared
// object's flight; a drag moves a drag slider's thumb, turns a limited hand or pulls the ball shooter's
// handle. None of these follows a link, opens or closes a pocket or hands out a tool, so those walks have no
// call out to end them (the room's own move and drag walks check all the same).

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

std::vector<std::string> KindNames() {
    std::vector<std::string> names;
    for (const TObjectKind& kind : GetObjectKinds()) {
        names.emplace_back(kind.typeName);
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ReleaseWalksTest, testing::ValuesIn(KindNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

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

// Kinds whose walks carry the check but that no put-together room here drives into two parts yet: the
// parts they skip or answer first (pans, places, the shooter's handle) need rooms of their own.
const std::map<std::string, std::string> kSpecialPartsNotYetDriven = {
    {"balance_object", "pans are skipped; the other parts take the press one at a time"},
    {"places_handle_object", "its places take the press one at a time"},
    {"places_handle_object2", "its places take the press one at a time"},
    {"placesitems_handle_object", "its places and items take the press one at a time"},
    {"placesitems_handle_object2", "its places and items take the press one at a time"},
    {"weight_system", "its pans and weights need a held weight to walk"},
    {"ball_shooter_object", "only its handle hears the pointer, after its own press"},
    {"animfile", "its first part to take the press ends the walk"},
};

// Built from the factory's table: every kind either has a press walk over two of its parts (the child
// walks test drives it), a release walk over two sliders (driven above), the press stops at the kind itself
// (it hands nothing on, so there is no walk to end), or is named in one of the tables with its reason.
TEST_F(WalkCoverageTest, EveryKindIsWalkedOrSaysWhyNot) {
    std::vector<std::string> left;
    for (const TObjectKind& kind : GetObjectKinds()) {
        const std::string name = kind.typeName;
        if (kNoChildWalk.count(name) != 0 || kSpecialPartsNotYetDriven.count(name) != 0) {
            EXPECT_TRUE(walkrooms::PressHeardInOrder(name, "").size() < 2)
                << name << " is walked: drop it from the table";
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
}

} // namespace
