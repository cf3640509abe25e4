// A room's own sounds and music over the loopback device: what a room starts on its show, what its hide
// stops, and that what it starts does not outlive it.

#include <tinyxml.h>

#include "app/xml_reader.h"
#include "media/sound_test_support.h"
#include "rooms/room.h"

namespace sound_test {
namespace {

class RoomSoundTest : public SoundTest {
protected:
    std::unique_ptr<TRoom> LoadRoom(const std::string& text) {
        auto room = std::make_unique<TRoom>();
        room->LoadSource(TXmlSource{"den.xml", text, nullptr});
        return room;
    }
    // Long enough for any fade of the music lists to end.
    static void WaitOutFades(TSoundManager& sounds) {
        for (int i = 0; i < 14; ++i) {
            sounds.Update(0.5f);
        }
    }
};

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

// The show sound and the room's own sounds start on every show; the hide sound plays on the hide, which stops
// the room's own sounds.
TEST_F(RoomSoundTest, ShowAndHideStartAndStopTheRoomsSounds) {
    for (const char* name : {"bell", "hum", "drip", "door"}) {
        WriteSound(name, MakeTone(2.0));
    }
    TSoundManager* sounds = TSoundManager::CreateInstance(false);
    TiXmlDocument stage;
    stage.Parse(R"(<stage><sound id="bell" name="bell"/><sound id="hum" name="hum"/><sound id="drip" name="drip"/>
        <sound id="door" name="door"/></stage>)");
    sounds->AddSoundList("stage", stage.RootElement(), "sound", true, 0);
    auto room =
        LoadRoom(R"(<scene><Common name="den" showsound="bell" runsounds="hum,drip" hidesound="door"/></scene>)");
    const auto playing = [sounds] {
        std::vector<std::string> ids;
        for (const char* id : {"bell", "hum", "drip", "door"}) {
            if (sounds->IsSoundPlaying(id)) {
                ids.emplace_back(id);
            }
        }
        return ids;
    };
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        room->Show();
        RenderWithUpdates(0.2);
        EXPECT_EQ(playing(), (std::vector<std::string>{"bell", "hum", "drip"}));
        room->Hide();
        RenderWithUpdates(0.2);
        EXPECT_EQ(playing(), (std::vector<std::string>{"bell", "door"}));
        sounds->StopSound("bell");
        sounds->StopSound("door");
    }
}

// Music on a show: a room starts the first track of its list at once, or from the show its count names, and
// until then stops what plays unless its file says otherwise; a pocket's show leaves the music alone.
TEST_F(RoomSoundTest, AShowStartsStopsOrKeepsTheMusic) {
    WriteSound("theme", MakeTone(2.0));
    WriteSound("theme2", MakeTone(2.0));
    ASSERT_TRUE(harness::WriteFile("assets/sounds.xml", R"(<sounds><music id="old" name="theme"/>
        <music id="calm" name="theme2"/><music id="storm" name="theme"/></sounds>)"));
    TSoundManager* sounds = TSoundManager::CreateInstance(false);
    sounds->Load("sounds.xml");
    struct TCase {
        const char* common;
        bool pocket; // the show is the pocket's "safe", not the room's
        std::vector<std::vector<std::string>> playingAfterShows;
    };
    const TCase cases[] = {
        {R"(music="calm,storm")", false, {{"calm"}, {"calm"}}},
        {R"(music="calm" StartMusicNow="0" AnywayStartMusicAfterShowCount="2")", false, {{}, {"calm"}, {"calm"}}},
        {R"(music="calm" StartMusicNow="0" AnywayStartMusicAfterShowCount="2" StopPrevMusic="0")",
         false,
         {{"old"}, {"calm"}}},
        {R"(music="calm" StartMusicNow="0")", false, {{}, {}}},
        {"", false, {{}}},
        // What would start or stop the music in a room leaves it alone in a pocket.
        {R"(music="calm")", true, {{"old"}, {"old"}}},
        {"", true, {{"old"}, {"old"}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.common) + (c.pocket ? " (pocket)" : ""));
        sounds->PlayMusic("old");
        WaitOutFades(*sounds);
        ASSERT_TRUE(sounds->IsMusicPlaying("old"));
        const std::string common = std::string("<Common name=\"den\" ") + c.common + "/>";
        auto room = LoadRoom("<scene>" + common + R"(<pockets><pocket name="safe" x="1" y="1" w="5" h="5" )" +
                             c.common + "/></pockets></scene>");
        auto* shown = c.pocket ? dynamic_cast<TRoom*>(room->FindPocket("safe")) : room.get();
        ASSERT_NE(shown, nullptr);
        for (size_t show = 0; show < c.playingAfterShows.size(); ++show) {
            SCOPED_TRACE(show + 1);
            shown->Show();
            WaitOutFades(*sounds);
            std::vector<std::string> playing;
            for (const char* id : {"old", "calm", "storm"}) {
                if (sounds->IsMusicPlaying(id)) {
                    playing.emplace_back(id);
                }
            }
            EXPECT_EQ(playing, c.playingAfterShows[show]);
        }
    }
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
