// Saved records are data: a damaged save, or a save made in another room, gives an object any number in
// any of its fields. Every object record of every example room is read back with each 32-bit field at
// int's ends and the room plays on (frames updated and drawn, with no overflow); a room restored from what
// was saved in the room it linked from plays on too.

#include <climits>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/buffer.h"
#include "graphics/cadr_image.h"
#include "objects/cadr_object.h"
#include "room_table_fixture.h"

namespace savedextremes {

using roomtable::Lines;

// The example rooms, whose objects are of nearly every kind that keeps a record.
const char* const kExampleRooms[] = {
    "atlas",   "balance",      "balls",     "buttons",   "catcher", "clockface",   "collections", "cycling",
    "fading",  "finders",      "gallery",   "garden",    "harbour", "labels",      "lightpanel",  "lights",
    "locks",   "movers",       "multitool", "pathimage", "places",  "placesitems", "projector",   "rotators",
    "routing", "routing_side", "scales",    "sequences", "sliders", "spinners",    "springs",     "stopwatch",
    "strips",  "tickingclock", "tiles",     "timers",    "uvbelts", "vault",       "weights",     "workshop",
};

// The record with a 32-bit value written over four of its bytes.
TBaseBuffer WithValueAt(const std::vector<uint8_t>& bytes, size_t at, int32_t value) {
    TBaseBuffer record;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const size_t k = i - at;
        record.WriteByte(i >= at && k < 4 ? static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * k)) : bytes[i]);
    }
    return record;
}

void PlayFrames(TRoomHost& host, int count) {
    for (int i = 0; i < count; ++i) {
        host.Update(0.05f);
        host.Draw(host.GetPointerX(), host.GetPointerY());
    }
}

// A frame, then times long enough for any strip, tween or timer of the rooms to step on; the object itself
// too, should the room hold its updates back.
void PlayOn(TRoomHost& host, TObject& object) {
    for (const float seconds : {0.05f, 0.5f, 2.0f}) {
        object.Update(seconds);
        host.Update(seconds);
        host.Draw(host.GetPointerX(), host.GetPointerY());
    }
}

class SavedRecordExtremesTest : public roomtable::RoomTableTest, public testing::WithParamInterface<const char*> {};

TEST_P(SavedRecordExtremesTest, EveryObjectRecordAtIntsEndsPlaysOn) {
    TRoomHost host;
    ASSERT_TRUE(host.Open(std::string("roomview/") + GetParam() + ".xml"));
    PlayFrames(host, 6);
    // The room's own actions up to their first save, so strips play, movers move and timers run.
    std::istringstream actions(harness::ReadFile(roomtable::RoomsFolder() + "/" + GetParam() + ".actions"));
    for (std::string line; std::getline(actions, line) && line != "save";) {
        if (line.rfind("shot", 0) != 0) {
            EXPECT_TRUE(host.Run(line)) << line;
        }
    }
    host.Save();
    const std::vector<uint8_t> saved = host.SavedState();
    const size_t objects = host.GetRoom()->GetObjects().size();
    for (size_t i = 0; i < objects; ++i) {
        // Each object's turn starts from the saved room: the turns before have played it on. The restore
        // builds the room again, so the object is looked up in the new one.
        host.SetSaved(saved);
        host.Restore();
        ASSERT_EQ(host.GetRoom()->GetObjects().size(), objects);
        TObject* object = host.GetRoom()->GetObjects()[i].get();
        SCOPED_TRACE(object->mName);
        TBaseBuffer original;
        object->SaveState(original);
        const std::vector<uint8_t> bytes = original.GetBytes();
        for (size_t at = 0; at + 4 <= bytes.size(); ++at) {
            for (const int32_t value : {INT32_MAX, INT32_MIN}) {
                TBaseBuffer record = WithValueAt(bytes, at, value);
                // Taken, or refused as damage (a count beyond the record) with the object as it was.
                RestoreObjectState(*object, record);
                PlayOn(host, *object);
            }
        }
        // What the object holds now is a state it can save and read back.
        TBaseBuffer now;
        object->SaveState(now);
        EXPECT_TRUE(RestoreObjectState(*object, now));
    }
    // And the room goes back to where it was saved.
    host.TakeTranscript();
    host.SetSaved(saved);
    host.Restore();
    EXPECT_EQ(host.TakeTranscript(), (Lines{"restored"}));
    PlayFrames(host, 2);
}

// The room's whole saved state the same way: its own fields, its effectors' key tracks and repeaters, its
// tweens, its pockets and the tools' records, each 32-bit field at int's ends in turn.
TEST_P(SavedRecordExtremesTest, TheRoomsSavedStateAtIntsEndsPlaysOn) {
    TRoomHost host;
    ASSERT_TRUE(host.Open(std::string("roomview/") + GetParam() + ".xml"));
    PlayFrames(host, 6);
    const std::vector<uint8_t> saved = host.SavedState();
    for (size_t at = 0; at + 4 <= saved.size(); ++at) {
        for (const int32_t value : {INT32_MAX, INT32_MIN}) {
            host.SetSaved(WithValueAt(saved, at, value).GetBytes());
            host.Restore();
            // The restore built the room again: its first object is a new one.
            PlayOn(host, *host.GetRoom()->GetObjects().front());
        }
    }
    host.TakeTranscript();
    host.SetSaved(saved);
    host.Restore();
    EXPECT_EQ(host.TakeTranscript(), (Lines{"restored"}));
    EXPECT_EQ(host.SavedState(), saved);
    PlayFrames(host, 2);
}

INSTANTIATE_TEST_SUITE_P(ExampleRooms, SavedRecordExtremesTest, testing::ValuesIn(kExampleRooms));

// Saved in one room, restored in the room a link leads to: the second room reads the first room's records
// object by object, and a record of the same length is taken whatever kind wrote it.
class CrossRoomRestoreTest : public roomtable::RoomTableTest {
protected:
    // From the first room, through its link, and back by the second room's link.
    struct TLinked {
        const char* first;
        const char* there;
        const char* second;
        const char* back;
    };

    void SaveFollowRestoreAndReturn(const TLinked& c) {
        SCOPED_TRACE(c.first);
        TRoomHost host;
        ASSERT_TRUE(host.Open(std::string(c.first) + ".xml"));
        const std::string firstName = host.GetRoom()->mName;
        PlayFrames(host, 6);
        ASSERT_TRUE(host.Run("save"));
        ASSERT_TRUE(host.Run(Resolve(host, "click " + std::string(c.there))));
        ASSERT_TRUE(host.Run("wait 100"));
        ASSERT_EQ(host.GetRoom()->mName, c.second);
        host.TakeTranscript();
        ASSERT_TRUE(host.Run("restore"));
        host.TakeTranscript();
        Restored(host);
        PlayFrames(host, 40);
        // Still the second room, and it plays: its link leads back.
        ASSERT_TRUE(host.Run(Resolve(host, "click " + std::string(c.back))));
        ASSERT_TRUE(host.Run("wait 100"));
        EXPECT_EQ(host.GetRoom()->mName, firstName);
        PlayFrames(host, 4);
    }

    // A check of the second room right after the restore.
    virtual void Restored(TRoomHost& host) {}
};

TEST_F(CrossRoomRestoreTest, ExampleRoomsRestoredFromTheRoomTheyWereLinkedFrom) {
    const TLinked cases[] = {
        {"roomview/gallery", "arch", "garden", "gate"},         {"roomview/garden", "gate", "gallery", "arch"},
        {"roomview/atlas", "boat", "harbour", "pier"},          {"roomview/harbour", "pier", "atlas", "boat"},
        {"roomview/routing", "exit", "routing_side", "return"}, {"roomview/routing_side", "return", "routing", "exit"},
    };
    for (const TLinked& c : cases) {
        SaveFollowRestoreAndReturn(c);
    }
}

// A line mover flying far to the right saves its end as the largest value a record holds, 12 bytes before
// the record's end; the linked room's frame strip, with two children, has a record of the same length and
// its frame number 12 bytes before the end.
const char* const kQuay = R"(<room><Common name="quay" folder="cross/"/><Objects>
  <object id="flyer" type="animlinemover" test="1" x="300" y="450" frames="2" cadr_width="80" cadr_height="60"
          speed="0.1" tw="160" th="60">
    <movedat pause="0" startX="20000" startY="450" endX="3000000" endY="450" time="100"/>
  </object>
  <object id="exit" name="door.png" x="1000" y="600" room="spool"/>
</Objects></room>)";
const char* const kSpool = R"(<room><Common name="spool" folder="cross/"/><Objects>
  <object id="reel" type="cadrobj" anim="reel.png" x="400" y="100" w="120" h="120" frames="4" speed="0.2" loop="-1">
    <object id="clock" type="timer" time="5"/>
    <object id="plate" x="390" y="230"/>
  </object>
  <object id="return" name="door.png" x="1000" y="600" room="quay"/>
</Objects></room>)";

class CrossRoomStripTest : public CrossRoomRestoreTest {
protected:
    void Restored(TRoomHost& host) override {
        auto* reel = dynamic_cast<TCadrObject*>(host.GetRoom()->FindObjectById("reel"));
        ASSERT_NE(reel, nullptr);
        ASSERT_TRUE(reel->mAnimation);
        EXPECT_TRUE(harness::LogContains("frame strip cross/reel.png: saved frame 2147483647 held at 3"));
        EXPECT_EQ(reel->mAnimation->mCurrentFrame, 3);
        EXPECT_TRUE(reel->mAnimation->mPlaying);
        for (int i = 0; i < 20; ++i) {
            host.Update(0.25f);
            EXPECT_GE(reel->mAnimation->mCurrentFrame, 0);
            EXPECT_LT(reel->mAnimation->mCurrentFrame, 4);
        }
    }
};

TEST_F(CrossRoomStripTest, AFrameStripRestoredFromALineMoversRecordPlaysOn) {
    const std::string root = harness::MakeTempFolder();
    ASSERT_TRUE(harness::WriteFile(root + "/assets/cross/quay.xml", kQuay));
    ASSERT_TRUE(harness::WriteFile(root + "/assets/cross/spool.xml", kSpool));
    ASSERT_TRUE(
        harness::WriteImageFile(root + "/assets/cross/door.png", 100, 100, [](int, int) { return 0xFF804020u; }));
    harness::ScopedDataRoot data(root);
    ASSERT_TRUE(SetWorkingFolderToExe());
    // The mover has set out towards its end before the save.
    SaveFollowRestoreAndReturn({"cross/quay", "exit", "spool", "return"});
}

} // namespace savedextremes
