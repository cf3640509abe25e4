// A room's record read back into the live room after play (the room viewer's restore): the objects that
// depend on the room's effectors play on from the record as in a room loaded afresh and restored.

#include "app/buffer.h"
#include "objects/ball_objects.h"
#include "room_play_support.h"
#include "rooms/room.h"

namespace {

using objtest::At;
using roomtest::RoomPlayTest;

// The ball (20 x 20) arrives by its "drop" effector, from y 100 to 300 over a second, onto the spring's top
// (y 300: it rests at 284); the bar stands far to the right, out of the ball's way.
const char* const kLauncherRoom = R"(<room><Common name="launcher" folder="scenes/test/"/><Objects>
    <object id="back" name="back.png"/>
    <object type="ball_shooter_object" id="shooter" ball="ball" bar="bar" handle="handle" spring="spring"
            del_pos="0" ach_px="600" ach_py="40">
      <object type="udflex" id="spring" name="box.png" x="40" y="300"/>
      <object type="springedobj" id="handle" x="200" y="100" horiz="0" length="100" time="0.05" thumb="box.png"/>
      <object id="bar" x="1000" y="100" w="120" h="20"/>
      <object id="ball" x="50" y="100" w="20" h="20" effector="drop"/>
    </object></Objects>
  <effector type="parent_signal" name="drop" loop="1">
    <key id="y" time="0" value="100"/><key id="y" time="1" value="300"/>
  </effector>
</room>)";

class LiveRestoreRoomTest : public RoomPlayTest {
protected:
    static TBallShooterObject& Shooter(TRoom& room) {
        return *dynamic_cast<TBallShooterObject*>(room.FindObjectById("shooter"));
    }

    static float BallY(TRoom& room) { return room.FindObjectById("ball")->mY; }

    // The handle pulled down by dy and let go.
    static void Shoot(TRoom& room, int dy) {
        TBallShooterObject& shooter = Shooter(room);
        shooter.OnMouseDown(Ptr(At(205, 105)));
        shooter.OnMouseDrag(Ptr(At(205, 105 + dy)));
        room.Update(0.01f);
        shooter.OnMouseUp(Ptr(At(205, 105 + dy)));
    }
};

// Restored into the live launcher whose ball had landed (its arrival effector then leaves the ball), a
// record taken during the arrival plays the arrival again and lands the ball on the spring, where a pull
// and a release shoot it; a record taken after a landing has the ball on the spring at once. Each restore
// is compared with the same record restored into a room loaded afresh.
TEST_F(LiveRestoreRoomTest, LauncherRestoredIntoTheLiveRoomLandsAndShootsAsInAFreshRoom) {
    struct Case {
        const char* name;
        // Play before the save, then before the restore (ms); a shot after the landing when set.
        uint32_t beforeSave;
        uint32_t beforeRestore;
        bool shotBeforeRestore;
    };
    const Case cases[] = {
        {"saved at the start, restored after the landing", 0, 1500, false},
        {"saved during the arrival, restored after the landing", 400, 1100, false},
        {"saved at the start, restored after a shot", 0, 1500, true},
        {"saved after the landing, restored after a shot", 1200, 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto live = Play(kLauncherRoom);
        Wait(*live, c.beforeSave);
        TBaseBuffer saved;
        live->WriteState(saved);
        Wait(*live, c.beforeRestore);
        if (c.shotBeforeRestore) {
            ASSERT_EQ(Shooter(*live).mState, TBallShooterObject::kOnSpring);
            Shoot(*live, 80);
            Wait(*live, 50);
            ASSERT_EQ(Shooter(*live).mState, TBallShooterObject::kFlying);
        }
        auto fresh = Play(kLauncherRoom);
        TBaseBuffer intoLive(saved), intoFresh(saved);
        live->ReadState(intoLive);
        fresh->ReadState(intoFresh);
        auto expectAlike = [&](const std::string& when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(Shooter(*live).mState, Shooter(*fresh).mState);
            EXPECT_FLOAT_EQ(BallY(*live), BallY(*fresh));
        };
        for (uint32_t waited = 0; waited < 1500; waited += 100) {
            expectAlike("after " + std::to_string(waited) + " ms");
            Wait(*live, 100);
            Wait(*fresh, 100);
        }
        EXPECT_EQ(Shooter(*live).mState, TBallShooterObject::kOnSpring);
        EXPECT_FLOAT_EQ(BallY(*live), 284);
        // Both shoot alike, rise and fall back onto the spring.
        Shoot(*live, 80);
        Shoot(*fresh, 80);
        expectAlike("shot");
        EXPECT_EQ(Shooter(*live).mState, TBallShooterObject::kFlying);
        float highest = BallY(*live);
        for (int i = 0; i < 200; ++i) {
            Wait(*live, 10);
            Wait(*fresh, 10);
            highest = std::min(highest, BallY(*live));
        }
        expectAlike("after the shot");
        EXPECT_LT(highest, 100);
        EXPECT_EQ(Shooter(*live).mState, TBallShooterObject::kOnSpring);
        EXPECT_FLOAT_EQ(BallY(*live), 284);
    }
}

} // namespace
