// Calls that can end their caller: a link followed from an open pocket hides the room the press came
// through, and a pocket left while it zooms keeps nothing armed for the next time it opens.

#include <algorithm>

#include "room_play_support.h"

namespace {

using roomtest::RoomPlayTest;

// Objects 100 x 100 from box.png; the drawer's objects lie inside its box (400, 300, 300, 300).
const char* const kLinkInPocket = R"(<scene>
  <Common name="hall" folder="scenes/test/"/>
  <Objects>
    <object id="back" name="back.png" x="1360" y="760"/>
    <object id="chest" name="box.png" x="100" y="100" pocket="drawer"/>
    <object id="under" name="box.png" x="420" y="320" dialog="behind"/>
  </Objects>
  <pockets>
    <pocket name="drawer" x="400" y="300" w="300" h="300" appeartime="0" disappeartime="0">
      <object id="hatch" name="box.png" x="420" y="320" room="attic"/>
      <object id="map" name="box.png" x="560" y="320" tools="map"/>
    </pocket>
  </pockets>
</scene>)";

// An owner that shows the other room as the game does: the room the link came from is hidden at once.
class TLeavingOwner : public roomtest::TRecordingOwner {
public:
    void GoToRoom(const std::string& room, TGameSpace* space, bool flag) override {
        TRecordingOwner::GoToRoom(room, space, flag);
        if (mRoom != nullptr) {
            mRoom->Hide();
        }
    }
    TRoom* mRoom = nullptr;
};

TEST_F(RoomPlayTest, ALinkInAnOpenPocketLeavesTheRoomWithoutReadingThePocketAgain) {
    TLeavingOwner owner;
    TInterfaceEvents::Get().mListener = &owner;
    auto room = Play(kLinkInPocket);
    room->SetOwnerListener(&owner);
    owner.mRoom = room.get();
    ASSERT_TRUE(Click(*room, 150, 150));
    ASSERT_NE(room->GetOpenSubSpace(), nullptr);
    owner.Take();
    // The hatch is pressed through the open drawer; the link hides the hall (and closes the drawer).
    EXPECT_TRUE(Click(*room, 450, 350));
    Wait(*room, 300);
    const std::vector<std::string> heard = owner.Take();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "goto attic");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "hidden hall"), 1);
    // Neither the close of a pocket already closed, nor the object under the hatch in the hall behind it.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "event undoneclosepocket"), 0);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "event dialog behind"), 0);
    EXPECT_EQ(room->GetOpenSubSpace(), nullptr);
    EXPECT_TRUE(room->mTransientText.empty());
    TInterfaceEvents::Get().mListener = &mOwner;
}

// A pocket shrinking when its room is left: shown again and opened without a zoom of its own, it stays open,
// whole and in its place, however long the room then runs.
TEST_F(RoomPlayTest, APocketLeftWhileItShrinksOpensAgainWithNothingLeftOfTheZoom) {
    struct Case {
        const char* name;
        const char* times;
    };
    const Case cases[] = {
        {"left while it shrinks", R"(appeartime="0" disappeartime="0.5")"},
        {"left while it grows, closed without a shrink", R"(appeartime="0.5" disappeartime="0")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto room = Play(std::string(R"(<scene><Common name="hall"/><pockets><pocket name="p" x="400" y="300"
            w="300" h="300" startx="150" starty="160" )") +
                         c.times + "/></pockets></scene>");
        auto* pocket = dynamic_cast<TPocket*>(room->FindPocket("p"));
        ASSERT_NE(pocket, nullptr);
        auto* zoom = dynamic_cast<TShowPocketEffector*>(pocket->mAppearEffector.get());
        ASSERT_NE(zoom, nullptr);
        room->OpenPocket(0, 0, pocket);
        Wait(*room, 100);
        room->Hide();
        EXPECT_EQ(room->GetOpenSubSpace(), nullptr);
        EXPECT_EQ(zoom->mOwner, nullptr);
        EXPECT_EQ(zoom->mPocketListener, nullptr);
        room->Show();
        // Opened again: only a pocket that grows has a zoom, and it is a new one.
        pocket->mAppearTime = 0;
        room->OpenPocket(0, 0, pocket);
        Wait(*room, 1000);
        EXPECT_EQ(room->GetOpenSubSpace(), pocket);
        EXPECT_TRUE(pocket->mOpened);
        EXPECT_FLOAT_EQ(pocket->GetScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(pocket->GetX(), 0.0f);
        EXPECT_FLOAT_EQ(pocket->GetY(), 0.0f);
    }
}

// The shrink's end names its pocket: a room whose open pocket changed meanwhile keeps the new one open.
TEST_F(RoomPlayTest, TheEndOfAShrinkClosesOnlyThePocketThatShrank) {
    auto room = Play(R"(<scene><Common name="hall"/><pockets>
        <pocket name="a" x="400" y="300" w="300" h="300" appeartime="0" disappeartime="0.3"/>
        <pocket name="b" x="100" y="100" w="200" h="200" appeartime="0" disappeartime="0"/></pockets></scene>)");
    auto* a = dynamic_cast<TPocket*>(room->FindPocket("a"));
    auto* b = dynamic_cast<TPocket*>(room->FindPocket("b"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    room->OpenPocket(0, 0, a);
    room->CloseOpenPocket(false);
    ASSERT_EQ(room->GetOpenSubSpace(), a);
    auto* zoom = dynamic_cast<TShowPocketEffector*>(a->mAppearEffector.get());
    ASSERT_NE(zoom, nullptr);
    // The room moves on to the other pocket before the shrink reports.
    room->OpenPocket(0, 0, b);
    zoom->Update(1.0f);
    EXPECT_EQ(room->GetOpenSubSpace(), b);
    EXPECT_TRUE(b->mOpened);
    EXPECT_EQ(zoom->mOwner, nullptr);
}

// A pocket shrinking inside an open pocket is closed already: a close asked for meanwhile closes nothing
// more, so the pocket around it stays open.
TEST_F(RoomPlayTest, APocketShrinkingInsideAnOpenPocketKeepsItsHolderOpen) {
    auto room = Play(R"(<scene><Common name="hall"/><pockets>
        <pocket name="a" x="400" y="300" w="300" h="300" appeartime="0" disappeartime="0">
          <pocket name="b" x="450" y="350" w="100" h="100" appeartime="0" disappeartime="0.3"/></pocket>
        </pockets></scene>)");
    auto* a = dynamic_cast<TPocket*>(room->FindPocket("a"));
    ASSERT_NE(a, nullptr);
    auto* b = dynamic_cast<TPocket*>(a->FindPocket("b"));
    ASSERT_NE(b, nullptr);
    room->OpenPocket(0, 0, a);
    a->OpenPocket(0, 0, b);
    EXPECT_TRUE(room->CloseOpenPocket(false));
    ASSERT_EQ(a->GetOpenSubSpace(), b);
    ASSERT_FALSE(b->mOpened);
    EXPECT_TRUE(room->CloseOpenPocket(false));
    EXPECT_EQ(room->GetOpenSubSpace(), a);
    EXPECT_TRUE(a->mOpened);
    // Closing everything still closes the holder.
    EXPECT_FALSE(room->CloseOpenPocket(true));
    EXPECT_FALSE(a->mOpened);
}

} // namespace
