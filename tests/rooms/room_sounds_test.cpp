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

} // namespace
} // namespace sound_test
