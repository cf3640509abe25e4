// A room's own sounds over the loopback device: what a room starts does not outlive it.

#include <tinyxml.h>

#include "app/xml_reader.h"
#include "media/sound_test_support.h"
#include "rooms/room.h"

namespace sound_test {
namespace {

class RoomSoundTest : public SoundTest {};

// The hosts never hide their room: a looping sound it started from any list stops when it is deleted.
TEST_F(RoomSoundTest, ARoomsLoopingSoundStopsWithTheRoom) {
    WriteSound("hum", MakeTone(0.5));
    TSoundManager* sounds = TSoundManager::CreateInstance(false);
    TiXmlDocument stage;
    stage.Parse(R"(<stage><sound id="hum" name="hum" loop="-1"/></stage>)");
    sounds->AddSoundList("stage", stage.RootElement(), "sound", true, 0);
    {
        TRoom room;
        room.LoadSource(TXmlSource{"den.xml", R"(<scene><Common name="den" runsounds="hum"/></scene>)", nullptr});
        room.Show();
        RenderWithUpdates(1.0);
        ASSERT_TRUE(sounds->IsSoundPlaying("hum"));
    }
    RenderWithUpdates(0.2);
    EXPECT_FALSE(sounds->IsSoundPlaying("hum"));
}

// Sound lists are asked in name order, and a room's list stands where the room's name does: a room named
// before "sound" plays an id both lists hold, one named after it (or like it) leaves the id to the game's
// list. Stopping the id stops the entry that plays.
TEST_F(RoomSoundTest, ARoomsListIsAskedWhereItsNameStands) {
    WriteSound("game_ding", MakeTone(2.0, 440.0));
    WriteSound("room_ding", MakeTone(2.0, 660.0));
    const struct {
        const char* room;
        bool roomPlays;
    } cases[] = {{"abbey", true}, {"tower", false}, {"sound", false}, {"zoo", false}};
    TSoundManager* sounds = TSoundManager::CreateInstance(false);
    sounds->Load(TXmlSource{"sounds.xml", R"(<sounds><sound id="ding" name="game_ding"/></sounds>)"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        std::string listName;
        {
            TRoom room;
            room.LoadSource(TXmlSource{"room.xml",
                                       std::string("<scene><Common name=\"") + c.room +
                                           R"("/><sound id="ding" name="room_ding"/></scene>)",
                                       nullptr});
            room.LoadResources();
            TSoundPlayList* game = sounds->FindSoundList("sound");
            listName = room.GetSoundListName();
            TSoundPlayList* own = sounds->FindSoundList(listName);
            ASSERT_NE(game, nullptr);
            ASSERT_NE(own, nullptr);
            ASSERT_NE(game, own);
            sounds->PlaySound("ding");
            RenderWithUpdates(0.3);
            EXPECT_EQ(own->IsPlaying("ding"), c.roomPlays);
            EXPECT_EQ(game->IsPlaying("ding"), !c.roomPlays);
            sounds->StopSound("ding");
            RenderWithUpdates(0.2);
            EXPECT_FALSE(sounds->IsSoundPlaying("ding"));
        }
        // The next room's list must not meet this one, left behind unloaded.
        sounds->RemoveSoundList(listName);
    }
}

// An unnamed room registers no list, as the manager keeps none under an empty name; its sounds are unknown.
TEST_F(RoomSoundTest, AnUnnamedRoomHasNoSoundList) {
    TSoundManager* sounds = TSoundManager::CreateInstance(false);
    TRoom room;
    room.LoadSource(TXmlSource{"room.xml", R"(<scene><Common/><sound id="ding" name="room_ding"/></scene>)", nullptr});
    room.LoadResources();
    EXPECT_EQ(room.GetSoundListName(), "");
    EXPECT_EQ(sounds->FindSoundList(""), nullptr);
    sounds->PlaySound("ding");
    EXPECT_FALSE(sounds->IsSoundPlaying("ding"));
}

} // namespace
} // namespace sound_test
