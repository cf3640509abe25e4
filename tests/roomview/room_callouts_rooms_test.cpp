// Rooms whose own reports end what reported them, played through the viewer's host: a link in an open pocket,
// a pocket whose show or hide closes it at once, and a room left while its completion is still on its way.

#include "room_table_fixture.h"

namespace {

using roomtable::Lines;

class RoomCalloutsTest : public roomtable::RoomTableTest {
protected:
    // Opens the description under a file name of the rooms' folder.
    static void Open(TRoomHost& host, const std::string& text) {
        host.AddSource("roomview/callouts.xml", text);
        ASSERT_TRUE(host.Open("roomview/callouts.xml"));
        host.TakeTranscript();
    }
    static void Click(TRoomHost& host, const std::string& id) {
        TObject* object = Object(host, id);
        ASSERT_NE(object, nullptr) << id;
        host.Run("click " + std::to_string(object->GetCenterX()) + " " + std::to_string(object->GetCenterY()));
    }
    static int Count(const Lines& lines, const std::string& line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

// The hatch lies in the pocket over the hall's cat: the press that follows its link shows the garden, and
// neither the hall behind the pocket nor the closed pocket hears anything more of it.
TEST_F(RoomCalloutsTest, ALinkInAnOpenPocketShowsTheOtherRoom) {
    TRoomHost host;
    Open(host, R"(<room><Common name="hall" folder="roomview/img/"/><Objects>
        <object id="back" name="workshop_back.png"/>
        <object id="cabinet" name="cabinet.png" x="100" y="260" pocket="drawer"/>
        <object id="cat" name="cat.png" x="450" y="200" exe="xomiss"/></Objects>
      <pockets><pocket name="drawer" x="400" y="150" w="560" h="460" appeartime="0" disappeartime="0">
        <object id="shelf" name="shelf.png" x="400" y="150"/>
        <object id="hatch" name="wick.png" x="450" y="200" room="garden"/></pocket></pockets></room>)");
    Click(host, "cabinet");
    ASSERT_NE(host.GetRoom()->GetOpenSubSpace(), nullptr);
    TRoom* hall = host.GetRoom();
    Click(host, "hatch");
    host.Run("wait 300");
    const Lines heard = host.TakeTranscript();
    EXPECT_EQ(heard, (Lines{"room garden"}));
    EXPECT_EQ(host.GetRoom()->mName, "garden");
    EXPECT_EQ(hall->GetOpenSubSpace(), nullptr);
    EXPECT_TRUE(hall->mTransientText.empty());
}

// The arch's press leads to the garden. The hall it hid keeps no text of the arch's hints, and the hints
// were not stepped by it: back in the hall, a release over the arch gives the first one.
TEST_F(RoomCalloutsTest, APressThatLeavesTheRoomTakesNoHintFromIt) {
    TRoomHost host;
    Open(host, R"(<room><Common name="hall" folder="roomview/img/"/><Objects>
        <object id="back" name="workshop_back.png"/>
        <object id="arch" name="cabinet.png" x="100" y="260" room="garden" hint="arch_first,arch_second"/>
        </Objects></room>)");
    TRoom* hall = host.GetRoom();
    Click(host, "arch");
    EXPECT_EQ(host.TakeTranscript(), (Lines{"room garden"}));
    EXPECT_TRUE(hall->mTransientText.empty());
    EXPECT_EQ(hall->FindObjectById("arch")->mHintCounter, 0);
    host.GoToRoom("hall", nullptr, true);
    ASSERT_EQ(host.GetRoom(), hall);
    host.Run("press 700 100");
    host.Run("release 160 350");
    EXPECT_EQ(hall->mTransientText, "arch_first");
}

// A pocket whose show or hide posts the close at once: it is shown and hidden once each, nothing of it is
// left open, and no shadow stays over the room.
TEST_F(RoomCalloutsTest, APocketClosedByItsOwnShowOrHideClosesOnce) {
    struct Case {
        const char* name;
        const char* flags;
        bool closesOnItsOwn;
    };
    const Case cases[] = {
        {"its show closes it", R"(flagsshow="closepocket.0")", true},
        {"its hide closes it again", R"(flagshide="closepocket.0")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRoomHost host;
        Open(host, std::string(R"(<room><Common name="hall" folder="roomview/img/"/><Objects>
            <object id="back" name="workshop_back.png"/>
            <object id="cabinet" name="cabinet.png" x="100" y="260" pocket="drawer"/></Objects>
          <pockets><pocket name="drawer" x="400" y="150" w="560" h="460" appeartime="0" disappeartime="0" )") +
                       c.flags + R"(><object id="shelf" name="shelf.png" x="400" y="150"/></pocket></pockets></room>)");
        Click(host, "cabinet");
        const Lines opened = host.TakeTranscript();
        if (!c.closesOnItsOwn) {
            ASSERT_NE(host.GetRoom()->GetOpenSubSpace(), nullptr);
            host.GetRoom()->CloseOpenPocket(false);
        }
        host.Run("wait 300");
        Lines heard = host.TakeTranscript();
        heard.insert(heard.begin(), opened.begin(), opened.end());
        EXPECT_EQ(Count(heard, "event closepocket 0"), 1) << testing::PrintToString(heard);
        EXPECT_EQ(host.GetRoom()->GetOpenSubSpace(), nullptr);
        EXPECT_EQ(host.GetRoom()->GetShadow(), nullptr);
    }
}

// The door's completion is on its way when the arch leads to the garden: it goes with the hall, and the
// garden is not completed by it.
TEST_F(RoomCalloutsTest, ACompletionOnItsWayGoesWithTheRoomLeft) {
    TRoomHost host;
    Open(host, R"(<room><Common name="hall" folder="roomview/img/"/><Objects>
        <object id="back" name="workshop_back.png"/>
        <object id="door" name="door.png" x="1100" y="240" flags="complete.300"/>
        <object id="arch" name="cabinet.png" x="100" y="260" room="garden"/></Objects></room>)");
    Click(host, "door");
    Click(host, "arch");
    host.Run("wait 600");
    const Lines heard = host.TakeTranscript();
    EXPECT_EQ(heard, (Lines{"room garden"}));
    EXPECT_FALSE(host.IsCompleted());
    EXPECT_TRUE(harness::LogContains("roomview: pending complete of room hall dropped"));
}

// The door's completion is on its way when the room is restored to before the door was clicked: it goes
// with the state left, and the door completes the restored room once when it is clicked again.
TEST_F(RoomCalloutsTest, ACompletionOnItsWayGoesWithTheStateARestoreLeaves) {
    TRoomHost host;
    Open(host, R"(<room><Common name="hall" folder="roomview/img/"/><Objects>
        <object id="back" name="workshop_back.png"/>
        <object id="door" name="door.png" x="1100" y="240" flags="complete.100"/></Objects></room>)");
    host.Run("save");
    Click(host, "door");
    host.Run("restore");
    host.Run("wait 300");
    EXPECT_EQ(host.TakeTranscript(), (Lines{"saved", "restored"}));
    EXPECT_FALSE(host.IsCompleted());
    Click(host, "door");
    host.Run("wait 300");
    EXPECT_EQ(host.TakeTranscript(), (Lines{"event complete", "completed hall"}));
}

// The clock's solving press reports the click through the click itself and once more when it ends: a link
// that left the room on the first report is not followed again, so the garden is entered once. A link that
// stays in the room is still followed (its two dialog posts make one pending event).
TEST_F(RoomCalloutsTest, AClockSolvedThroughItsLinkEntersTheOtherRoomOnce) {
    struct Case {
        const char* name;
        const char* link;
        const char* room;
        Lines heard;
    };
    const Case cases[] = {
        {"a room link", R"(room="garden")", "garden", {"unlock chest", "room garden"}},
        {"a dialog, which stays", R"(dialog="note")", "clockface", {"unlock chest", "event dialog note"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRoomHost host;
        Open(host, std::string(R"(<room><Common name="clockface" folder="roomview/img/"/><Objects>
            <object id="back" name="clocks_back.png"/>
            <object id="clock" type="clock" name="clocks_dial.png" x="483" y="184" uae="chest" )") +
                       c.link + R"(>
              <object id="hour" type="clockarrow" name="clocks_hour.png" x="683" y="384" tcx="8" tcy="8"
                      angle="30" rightangle="285"/>
              <object id="minute" type="clockarrow" name="clocks_minute.png" x="683" y="384" tcx="5" tcy="5"
                      angle="150" rightangle="90"/></object>
            <object id="chest" name="clocks_chest.png" x="1100" y="500" locked="1"/></Objects></room>)");
        TObject* clock = host.GetRoom()->FindObjectById("clock");
        ASSERT_NE(clock, nullptr);
        // The minute hand is turned to 3 o'clock, then the hour hand to its place: both hands are right.
        for (const char* action : {"click 570 449", "click 833 384", "click 813 386", "move 685 534", "click 685 534",
                                   "click 735 414", "move 722 239", "click 722 239"}) {
            host.Run(action);
        }
        host.Run("wait 400");
        EXPECT_EQ(host.TakeTranscript(), c.heard);
        ASSERT_EQ(host.GetRoom()->mName, c.room);
        EXPECT_EQ(host.GetRoom()->mShowCount, 1);
        EXPECT_TRUE(clock->IsSolved());
    }
}

// A room left while its dial turns and its glow fades: nothing of either is heard while another room is
// shown; back in the room they run on from where they stood and each reports its end once.
TEST_F(RoomCalloutsTest, RunsOfARoomLeftReportNothingUntilItIsShownAgain) {
    TRoomHost host;
    Open(host, R"(<room><Common name="hall" folder="roomview/img/"/><Objects>
        <object id="back" name="workshop_back.png"/>
        <object id="lever" name="rot_lever.png" x="150" y="300" aac="dial"/>
        <object id="dial" type="rotator" name="rot_dial.png" x="450" y="260" turns="0.25" time="0.5"
                eflags="turned.0"/>
        <object id="bell" name="bell_button.png" x="150" y="560" aac="glow"/>
        <object id="glow" type="blending_obj" name="glow.png" x="800" y="250" time="0.5" eflags="glowed.0"/>
        <object id="gate" name="cat.png" x="1100" y="560" room="garden"/></Objects></room>)");
    Click(host, "lever");
    Click(host, "bell");
    host.Run("wait 100");
    EXPECT_EQ(host.TakeTranscript(), (Lines{"activate dial", "activate glow"}));
    Click(host, "gate");
    ASSERT_EQ(host.GetRoom()->mName, "garden");
    host.Run("wait 2000");
    EXPECT_EQ(host.TakeTranscript(), (Lines{"room garden"}));
    host.GoToRoom("hall", nullptr, true);
    host.Run("wait 300");
    EXPECT_EQ(host.TakeTranscript(), (Lines{"room hall"}));
    host.Run("wait 2000");
    const Lines heard = host.TakeTranscript();
    EXPECT_EQ(Count(heard, "event turned 0"), 1) << testing::PrintToString(heard);
    EXPECT_EQ(Count(heard, "event glowed 0"), 1) << testing::PrintToString(heard);
}

// An object that hands out a tool on its click and links to another room: the hand-out's report already
// followed the link, so the click's own report does not follow it again (the garden would be hidden and
// shown again).
TEST_F(RoomCalloutsTest, AHandOutThatFollowsTheLinkEntersTheOtherRoomOnce) {
    TRoomHost host;
    Open(host, R"(<room><Common name="hall" folder="roomview/img/"/><Objects>
        <object id="back" name="workshop_back.png"/>
        <object id="cat" name="cat.png" x="450" y="200" tools="key" room="garden"/></Objects>
      <tools><tool id="key" imgfly="roomview/coin_fly"/></tools></room>)");
    Click(host, "cat");
    host.Run("wait 300");
    const Lines heard = host.TakeTranscript();
    EXPECT_EQ(Count(heard, "room garden"), 1) << testing::PrintToString(heard);
    EXPECT_EQ(Count(heard, "given key"), 1) << testing::PrintToString(heard);
    ASSERT_EQ(host.GetRoom()->mName, "garden");
    EXPECT_EQ(host.GetRoom()->mShowCount, 1);
}

// A tool of the hall's own, held through the link its use follows into the garden: a restore there lets go
// of the hall, and the tool with it; nothing is held afterwards, and waiting and dropping go on.
TEST_F(RoomCalloutsTest, AHeldToolOfARoomARestoreLetsGoOfGoesWithIt) {
    TRoomHost host;
    Open(host, R"(<room><Common name="hall" folder="roomview/img/"/><Objects>
        <object id="back" name="workshop_back.png"/>
        <object id="gate" name="cat.png" x="450" y="200" tool="lantern" roomaftertool="garden"/></Objects>
      <globaltools><tools><tool id="lantern" imgfly="roomview/lamp_fly"/></tools></globaltools></room>)");
    host.Run("take lantern");
    Click(host, "gate");
    ASSERT_EQ(host.GetRoom()->mName, "garden");
    host.Run("save");
    host.Run("restore");
    host.Run("wait 100");
    host.Run("drop");
    const Lines heard = host.TakeTranscript();
    EXPECT_EQ(Count(heard, "dropped hall"), 1) << testing::PrintToString(heard);
    EXPECT_EQ(host.GetHeldTool(), nullptr);
}

// Three reports that end their caller's work: a pocket whose show closes it while it zooms shrinks and is
// gone; a room whose own completion says "complete" again completes once; a press that follows a link out
// of the room reaches no object below it in the room left (the cabinet's pocket stays shut).
TEST_F(RoomCalloutsTest, AReportThatEndsTheWorkOfItsCallerEndsIt) {
    {
        SCOPED_TRACE("a pocket closed by its own show while it zooms");
        TRoomHost host;
        Open(host, R"(<room><Common name="hall" folder="roomview/img/"/><Objects>
            <object id="back" name="workshop_back.png"/>
            <object id="cabinet" name="cabinet.png" x="100" y="260" pocket="drawer"/></Objects>
          <pockets><pocket name="drawer" x="400" y="150" w="560" h="460" flagsshow="closepocket.0">
            <object id="shelf" name="shelf.png" x="400" y="150"/></pocket></pockets></room>)");
        Click(host, "cabinet");
        host.Run("wait 1000");
        const Lines heard = host.TakeTranscript();
        EXPECT_EQ(Count(heard, "event closepocket 0"), 1) << testing::PrintToString(heard);
        EXPECT_EQ(host.GetRoom()->GetOpenSubSpace(), nullptr);
    }
    {
        SCOPED_TRACE("a room whose completion says complete again");
        TRoomHost host;
        Open(host, R"(<room><Common name="hall" folder="roomview/img/" flags="complete.0"/><Objects>
            <object id="back" name="workshop_back.png"/>
            <object id="door" name="cat.png" x="450" y="200" flags="complete.0"/></Objects></room>)");
        Click(host, "door");
        host.Run("wait 300");
        const Lines heard = host.TakeTranscript();
        EXPECT_EQ(Count(heard, "completed hall"), 1) << testing::PrintToString(heard);
    }
    {
        SCOPED_TRACE("a link over a pocket's object");
        TRoomHost host;
        Open(host, R"(<room><Common name="hall" folder="roomview/img/"/><Objects>
            <object id="back" name="workshop_back.png"/>
            <object id="cabinet" name="cabinet.png" x="450" y="200" pocket="drawer"/>
            <object id="card" type="collection_item" iid="nowhere" name="cat.png" x="450" y="200" room="garden"/>
            </Objects>
          <pockets><pocket name="drawer" x="400" y="150" w="560" h="460" appeartime="0" disappeartime="0">
            <object id="shelf" name="shelf.png" x="400" y="150"/></pocket></pockets></room>)");
        TRoom* hall = host.GetRoom();
        Click(host, "card");
        host.Run("wait 300");
        const Lines heard = host.TakeTranscript();
        EXPECT_EQ(Count(heard, "room garden"), 1) << testing::PrintToString(heard);
        EXPECT_EQ(host.GetRoom()->mName, "garden");
        EXPECT_EQ(hall->GetOpenSubSpace(), nullptr);
    }
}

// A film that hands out a tool at its end and links to another room: the hand-out's report already followed
// the link, so the end's own report does not follow it again.
TEST_F(RoomCalloutsTest, AFilmsHandOutThatFollowsTheLinkEntersTheOtherRoomOnce) {
    TRoomHost host;
    host.AddSource("roomview/callouts.xml", R"(<room><Common name="hall" folder="roomview/catcher/"/><Objects>
        <object id="back" name="projector_back.png"/>
        <object id="spool" name="projector_spool.png" x="100" y="150" maxclicks="1" aac="film"/>
        <object id="film" type="video" name="ghost.ogv" x="500" y="300" withalpha="1" toolsae="reel,false"
                room="garden"/></Objects>
      <tools><tool id="reel" imgfly="roomview/coin_fly"/></tools></room>)");
    ASSERT_TRUE(host.Open("roomview/callouts.xml"));
    host.TakeTranscript();
    Click(host, "spool");
    host.Run("wait 4000");
    const Lines heard = host.TakeTranscript();
    EXPECT_EQ(Count(heard, "room garden"), 1) << testing::PrintToString(heard);
    ASSERT_EQ(host.GetRoom()->mName, "garden");
    EXPECT_EQ(host.GetRoom()->mShowCount, 1);
}

// A pocket closed twice while it shrinks: hidden once (its hide lists heard once) and its shrink not begun
// again from the whole size.
TEST_F(RoomCalloutsTest, APocketClosedAgainWhileItShrinksIsHiddenOnce) {
    TRoomHost host;
    Open(host, R"(<room><Common name="hall" folder="roomview/img/"/><Objects>
        <object id="back" name="workshop_back.png"/>
        <object id="cabinet" name="cabinet.png" x="100" y="260" pocket="drawer"/></Objects>
      <pockets><pocket name="drawer" x="400" y="150" w="560" h="460" appeartime="0" disappeartime="0.3"
                       flagshide="hid.0">
        <object id="shelf" name="shelf.png" x="400" y="150"/></pocket></pockets></room>)");
    Click(host, "cabinet");
    TRoom* drawer = host.GetRoom()->GetOpenSubSpace();
    ASSERT_NE(drawer, nullptr);
    host.GetRoom()->CloseOpenPocket(false);
    host.Run("wait 150");
    const float halfway = drawer->GetScaleX();
    host.GetRoom()->CloseOpenPocket(false);
    host.Run("wait 10");
    EXPECT_LE(drawer->GetScaleX(), halfway);
    host.Run("wait 1000");
    const Lines heard = host.TakeTranscript();
    EXPECT_EQ(Count(heard, "event hid 0"), 1) << testing::PrintToString(heard);
    EXPECT_EQ(host.GetRoom()->GetOpenSubSpace(), nullptr);
}

} // namespace
