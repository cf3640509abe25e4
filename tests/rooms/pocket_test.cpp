// Pockets as their own rooms: the appear effector they make, and what it does to their closing.

#include "room_play_support.h"
#include "rooms/show_pocket_effector.h"

namespace {

using roomtest::RoomPlayTest;

// A pocket names the kind of its appear effector. Only a zoom ever reports its end, and the room keeps a
// closing pocket with an appear effector until it does: a pocket of any other kind closes at once, and the
// room takes its clicks again.
TEST_F(RoomPlayTest, APocketWhoseEffectorIsNoZoomClosesAtOnce) {
    struct Case {
        const char* effector;
        bool zooms;
        const char* log;
    };
    const Case cases[] = {
        {R"(effector="showpocket")", true, nullptr},
        {"", true, nullptr},
        {R"(effector="")", false, "warning: pocket drawer: effector type  does not zoom, none kept"},
        {R"(effector="random")", false, "warning: pocket drawer: effector type random does not zoom, none kept"},
        {R"(effector="trajectory")", false,
         "warning: pocket drawer: effector type trajectory does not zoom, none kept"},
        {R"(effector="cadr")", false, "warning: pocket drawer: effector type cadr does not zoom, none kept"},
        {R"(effector="randomsv")", false, "warning: pocket drawer: effector type randomsv does not zoom, none kept"},
        {R"(effector="parent_signal")", false,
         "warning: pocket drawer: effector type parent_signal does not zoom, none kept"},
        {R"(effector="fade")", false, nullptr},
        {R"(alloweffectorshow="0")", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effector);
        auto room = Play(std::string(R"(<scene><Common name="hall" folder="scenes/test/"/><Objects>
            <object id="back" name="back.png" x="1360" y="760"/>
            <object id="chest" name="box.png" x="100" y="100" pocket="drawer"/></Objects>
            <pockets><pocket name="drawer" x="400" y="300" w="300" h="300" startx="150" starty="160" )") +
                         c.effector + R"(><object id="cloth" name="box.png" x="420" y="320"/></pocket></pockets>
            </scene>)");
        auto* pocket = dynamic_cast<TPocket*>(room->FindPocket("drawer"));
        ASSERT_NE(pocket, nullptr);
        EXPECT_EQ(dynamic_cast<TShowPocketEffector*>(pocket->mAppearEffector.get()) != nullptr, c.zooms);
        EXPECT_EQ(pocket->mAppearEffector != nullptr, c.zooms);
        if (c.log != nullptr) {
            EXPECT_TRUE(harness::LogContains(c.log));
        }
        EXPECT_TRUE(Click(*room, 150, 150));
        ASSERT_EQ(room->GetOpenSubSpace(), pocket);
        // Without a zoom it shows at its normal size at once.
        EXPECT_FLOAT_EQ(pocket->GetScaleX(), c.zooms ? 0.2f : 1.0f);
        Wait(*room, 400);
        room->CloseOpenPocket(true);
        EXPECT_EQ(room->GetOpenSubSpace() != nullptr, c.zooms);
        Wait(*room, 400);
        EXPECT_EQ(room->GetOpenSubSpace(), nullptr);
        // The chest opens its pocket again.
        mOwner.Take();
        EXPECT_TRUE(Click(*room, 150, 150));
        EXPECT_EQ(room->GetOpenSubSpace(), pocket);
    }
}

// The frame of a pocket loads its picture without an alpha map; the texture cache shares a picture by name,
// and an object of a pocket opened later that shows the same picture is still hit where its picture is.
TEST_F(RoomPlayTest, AnObjectShowingAPocketFramesPictureCanBeClicked) {
    WriteSolidImage("scenes/test/lid.png", 100, 100, kRed);
    auto room = Play(R"(<scene><Common name="hall" folder="scenes/test/"/><Objects>
        <object id="back" name="back.png" x="1360" y="760"/>
        <object id="chest" name="box.png" x="100" y="100" pocket="drawer"/></Objects>
        <pockets><pocket name="drawer" x="400" y="300" w="300" h="300" frame="scenes/test/lid.png" framex="300"
            framey="200" appeartime="0" disappeartime="0">
          <object id="drawerback" name="back.png" x="1360" y="760"/>
          <object id="latch" name="box.png" x="420" y="320" pocket="box"/>
          <pocket name="box" x="420" y="450" w="250" h="120" appeartime="0" disappeartime="0">
            <object id="boxback" name="back.png" x="1360" y="760"/>
            <object id="gem" name="lid.png" x="430" y="460"/>
          </pocket></pocket></pockets></scene>)");
    auto* drawer = dynamic_cast<TPocket*>(room->FindPocket("drawer"));
    ASSERT_NE(drawer, nullptr);
    EXPECT_TRUE(Click(*room, 150, 150));
    ASSERT_EQ(room->GetOpenSubSpace(), drawer);
    ASSERT_TRUE(drawer->mFrameImage.mTexture);
    EXPECT_FALSE(drawer->mFrameImage.mTexture->HasAlphaMap());
    EXPECT_TRUE(Click(*room, 450, 350));
    ASSERT_NE(drawer->GetOpenSubSpace(), nullptr);
    TObject* gem = drawer->GetOpenSubSpace()->FindObjectById("gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_TRUE(gem->HitTest(480, 500, false));
    EXPECT_FALSE(gem->HitTest(600, 500, false));
}

// A pocket hears pointer moves only inside its box, whose right and bottom edges lie outside, and only while
// its input is not locked: what a move brings (the tool held) reaches the pocket or not.
TEST_F(RoomPlayTest, APocketHearsMovesInsideItsBoxOnly) {
    objtest::TTestTool key("key");
    struct Case {
        int x, y;
        bool locked;
        bool heard;
    };
    const Case cases[] = {
        {400, 300, false, true},  {699, 599, false, true},  {700, 450, false, false}, {550, 600, false, false},
        {399, 450, false, false}, {550, 299, false, false}, {550, 450, true, false},
    };
    auto room = Play(R"(<scene><Common name="hall"/><pockets><pocket name="p" x="400" y="300" w="300" h="300"
        appeartime="0"/></pockets></scene>)");
    auto* pocket = dynamic_cast<TPocket*>(room->FindPocket("p"));
    ASSERT_NE(pocket, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.locked ? " locked" : ""));
        pocket->mHeldTool = nullptr;
        pocket->mInputLocked = c.locked;
        EXPECT_FALSE(pocket->OnMouseMove(Ptr(objtest::At(c.x, c.y, &key))));
        EXPECT_EQ(pocket->mHeldTool, c.heard ? &key : nullptr);
    }
}

// A pocket without a box of its own takes it from its visible objects at every show, not only at the first.
TEST_F(RoomPlayTest, APocketWorksOutItsBoxAgainAtEveryShow) {
    auto room = Play(R"(<scene><Common name="hall" folder="scenes/test/"/><pockets><pocket name="p"
        appeartime="0" disappeartime="0"><object id="a" name="box.png" x="0" y="0"/>
        <object id="b" name="box.png" x="300" y="200"/></pocket></pockets></scene>)");
    auto* pocket = dynamic_cast<TPocket*>(room->FindPocket("p"));
    ASSERT_NE(pocket, nullptr);
    room->OpenPocket(10, 10, pocket);
    ASSERT_EQ(room->GetOpenSubSpace(), pocket);
    EXPECT_EQ(pocket->mX, 0);
    EXPECT_EQ(pocket->mY, 0);
    room->CloseOpenPocket(true);
    ASSERT_EQ(room->GetOpenSubSpace(), nullptr);
    pocket->FindObjectById("a")->mVisible = false;
    room->OpenPocket(10, 10, pocket);
    ASSERT_EQ(room->GetOpenSubSpace(), pocket);
    EXPECT_EQ(pocket->mX, 300);
    EXPECT_EQ(pocket->mY, 200);
    // The width and height came from the first object and stay.
    EXPECT_EQ(pocket->mW, 100);
    EXPECT_EQ(pocket->mH, 100);
}

// An object that takes a drag when told to, and keeps the name of who got each drag.
class TDragTaker : public TObject {
public:
    TDragTaker(std::string id, bool takes, std::vector<std::string>& heard) : mTakes(takes), mHeard(heard) {
        mName = std::move(id);
    }
    bool OnMouseDrag(TMouseEvent* event) override {
        mHeard.push_back(mName);
        return mTakes;
    }
    bool mTakes;
    std::vector<std::string>& mHeard;
};

// An open pocket gets a drag before the room: the room's objects hear only what the pocket did not take,
// and a locked room passes nothing on.
TEST_F(RoomPlayTest, AnOpenPocketGetsADragBeforeTheRoom) {
    struct Case {
        const char* name;
        bool open, pocketTakes, locked;
        std::vector<std::string> heard;
        bool taken;
    };
    const Case cases[] = {
        {"closed", false, true, false, {"hall"}, true},
        {"open, taken", true, true, false, {"slider"}, true},
        {"open, passed on", true, false, false, {"slider", "hall"}, true},
        {"locked", true, true, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto room = Play(R"(<scene><Common name="hall"/><pockets><pocket name="p" x="400" y="300" w="300" h="300"
            appeartime="0" disappeartime="0"/></pockets></scene>)");
        auto* pocket = dynamic_cast<TPocket*>(room->FindPocket("p"));
        ASSERT_NE(pocket, nullptr);
        std::vector<std::string> heard;
        room->mObjects.push_back(std::make_unique<TDragTaker>("hall", true, heard));
        pocket->mObjects.push_back(std::make_unique<TDragTaker>("slider", c.pocketTakes, heard));
        if (c.open) {
            room->OpenPocket(500, 400, pocket);
            ASSERT_EQ(room->GetOpenSubSpace(), pocket);
        }
        room->mInputLocked = c.locked;
        EXPECT_EQ(room->OnMouseDrag(Ptr(objtest::At(500, 400))), c.taken);
        EXPECT_EQ(heard, c.heard);
    }
}

} // namespace
