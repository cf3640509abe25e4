// A space's pointer answers: the cursor named for a point, and presses offered from the top object down,
// past objects whose clicks are used up.

#include "room_play_support.h"

namespace {

using roomtest::RoomPlayTest;

// Objects 100 x 100 from box.png, a row at y 100 and one at y 250.
const char* const kPorch = R"(<scene><Common name="porch" folder="scenes/test/"/><Objects>
    <object id="back" name="back.png" x="1360" y="760"/>
    <object id="sign" name="box.png" x="100" y="100" cursor="hand" pocket="drawer"/>
    <object id="giver" name="box.png" x="250" y="100" tools="key" pocket="drawer"/>
    <object id="lockbox" name="box.png" x="400" y="100" tool="key"/>
    <object id="chest" name="box.png" x="550" y="100" pocket="drawer"/>
    <object id="game" name="box.png" x="700" y="100" minigame="chess"/>
    <object id="xodoor" name="box.png" x="850" y="100" roomxo="cellar"/>
    <object id="note" name="box.png" x="1000" y="100" dialog="letter"/>
    <object id="door" name="box.png" x="100" y="250" room="attic"/>
    <object id="face" name="box.png" x="250" y="250" dialog2="ann"/>
    <object id="bars" name="box.png" x="400" y="250" pocket="drawer" locked="1"/>
    <object id="plain" name="box.png" x="550" y="250"/>
    <object id="gone" name="box.png" x="700" y="250" pocket="drawer" visible="0"/>
  </Objects></scene>)";

TEST_F(RoomPlayTest, TheCursorNamesWhatAPointOffers) {
    auto room = Play(kPorch);
    struct Case {
        int x, y;
        bool named;
        const char* name;
    };
    const Case cases[] = {
        // The object's own cursor comes first, whatever else it offers.
        {150, 150, true, "hand"},
        {300, 150, true, "active"},
        {450, 150, true, "tool"},
        {600, 150, true, "glass"},
        {750, 150, true, "glass"},
        {900, 150, true, "glass"},
        {1050, 150, true, "glass"},
        // A link to a room or a "dialog2" alone gives no glass.
        {150, 300, true, ""},
        {300, 300, true, ""},
        {600, 300, true, ""},
        // Locked, invisible or nothing there: no cursor at all.
        {450, 300, false, ""},
        {750, 300, false, ""},
        {1200, 500, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        std::string name = "old";
        EXPECT_EQ(room->GetCursorNameAt(c.x, c.y, name), c.named);
        EXPECT_EQ(name, c.name);
    }
    // With its clicks used up the giver offers no tools any more and falls back to its pocket's glass; the
    // box that takes a tool offers nothing.
    room->FindObjectById("giver")->UseUpClicks();
    room->FindObjectById("lockbox")->UseUpClicks();
    std::string name;
    EXPECT_TRUE(room->GetCursorNameAt(300, 150, name));
    EXPECT_EQ(name, "glass");
    EXPECT_TRUE(room->GetCursorNameAt(450, 150, name));
    EXPECT_EQ(name, "");
    // A room whose input is locked names nothing.
    room->LockInput();
    name = "old";
    EXPECT_FALSE(room->GetCursorNameAt(150, 150, name));
    EXPECT_EQ(name, "");
}

// The presses the objects report, one line each.
class TPressRecorder : public TGameSpaceListener {
public:
    void OnObjectPressed(TObject* object, TMouseEvent* event) override { mPressed.push_back(object->mName); }
    std::vector<std::string> mPressed;
};

TEST_F(RoomPlayTest, APressPassesBelowAnObjectWhoseClicksAreUsedUp) {
    auto room = Play(R"(<scene><Common name="porch" folder="scenes/test/"/><Objects>
        <object id="back" name="back.png" x="1360" y="760"/>
        <object id="under" name="box.png" x="100" y="100"/>
        <object id="over" name="box.png" x="100" y="100" maxclicks="2"/>
      </Objects></scene>)");
    TPressRecorder presses;
    room->SetOwnerListener(&presses);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Click(*room, 150, 150));
    }
    // Two clicks use "over" up: the third and fourth press go to the object below it.
    EXPECT_EQ(presses.mPressed, (std::vector<std::string>{"over", "over", "under", "under"}));
    EXPECT_EQ(room->FindObjectById("over")->mClickCounter, 1);
    EXPECT_EQ(room->FindObjectById("under")->mClickCounter, 1);
    EXPECT_EQ(room->mPressed, room->FindObjectById("under"));
}

// A room's backdrop is tested by its bounds and loads its picture without an alpha map; an object that
// names the same picture and is hit by its pixels shares that texture. It must still be hit where it is
// opaque, and pass a press through where it is clear. An object tested by its bounds ("cob") before it
// shares the picture the same way.
TEST_F(RoomPlayTest, AnObjectSharingAPictureLoadedWithoutItsAlphaMapIsHitByItsPixels) {
    // 100 x 100: the left half clear, the right half opaque.
    WriteImage("scenes/test/cut.png", 100, 100, [](int x, int) { return x < 50 ? 0x00000000u : kRed; });
    struct Case {
        const char* what;
        const char* first; // the object that loads the picture first
    };
    const Case cases[] = {
        {"the backdrop", R"(<object id="under" name="cut.png" x="100" y="100"/>)"},
        {"an object tested by bounds", R"(<object id="back" name="back.png" x="1360" y="760"/>
            <object id="under" name="cut.png" x="100" y="100" cob="1"/>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto room = Play(std::string(R"(<scene><Common name="porch" folder="scenes/test/"/><Objects>)") + c.first +
                         R"(<object id="over" name="cut.png" x="100" y="100"/></Objects></scene>)");
        TPressRecorder presses;
        room->SetOwnerListener(&presses);
        EXPECT_TRUE(Click(*room, 175, 150));
        EXPECT_TRUE(Click(*room, 125, 150));
        EXPECT_EQ(presses.mPressed, (std::vector<std::string>{"over", "under"}));
    }
}

} // namespace
