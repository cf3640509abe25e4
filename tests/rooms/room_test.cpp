// Rooms read from their description files: every root child, effectors attached to their objects, the
// reaction lists of shows and hides, drawing by layer inside the clip and the saved state.

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "../objects/object_test_support.h"
#include "app/buffer.h"
#include "app/file_object.h"
#include "app/ini_file.h"
#include "app/user_info.h"
#include "app/whole_numbers.h"
#include "graphics/terms.h"
#include "media/sound_manager.h"
#include "objects/tool.h"
#include "rooms/pocket.h"
#include "rooms/random_effector.h"
#include "rooms/show_pocket_effector.h"
#include "rooms/space_manager.h"
#include "rooms/trajectory_effector.h"

namespace {

using objtest::ObjectTest;

// Every hand-over of the room, one line each.
class TRecordingOwner : public TGameSpaceListener {
public:
    static std::string Names(const TObjectPathGroup& group) {
        std::string text;
        for (const TObjectPath& path : group) {
            text += (text.empty() ? "" : ",") + path.space + "." + path.subSpace + "." + path.object;
        }
        return text;
    }
    void ShowObjects(const TObjectPathGroup& group) override { mCalls.push_back("show " + Names(group)); }
    void HideObjects(const TObjectPathGroup& group) override { mCalls.push_back("hide " + Names(group)); }
    void UnlockObjects(const TObjectPathGroup& group) override { mCalls.push_back("unlock " + Names(group)); }
    void PassRobjList(const std::vector<std::string>& names) override { mCalls.push_back("robj " + names[0]); }
    void AddTasks(const std::vector<std::string>& tasks) override { mCalls.push_back("task " + tasks[0]); }
    void OnSpaceShown(TGameSpace* space) override { mCalls.push_back("shown"); }
    void OnSpaceFirstShown(TGameSpace* space) override { mCalls.push_back("first"); }
    void OnSpaceHidden(TGameSpace* space) override { mCalls.push_back("hidden"); }
    std::vector<std::string> Take() {
        std::vector<std::string> calls;
        calls.swap(mCalls);
        return calls;
    }
    std::vector<std::string> mCalls;
};

class RoomTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        TObjectFactory::CreateInstance();
        WriteSolidImage("scenes/test/red.png", 32, 32, kRed);
        WriteSolidImage("scenes/test/green.png", 4, 4, kGreen);
    }

    void Write(const std::string& name, const std::string& text) {
        ASSERT_TRUE(harness::WriteFile(Root() + "/assets/" + name, text));
    }

    std::unique_ptr<TRoom> LoadRoom(const std::string& file) {
        auto room = std::make_unique<TRoom>();
        room->Load(file);
        return room;
    }
};

const char* const kFullRoom = R"(<?xml version="1.0"?>
<scene>
  <Common name="yard" folder="scenes/test/" animfiles="anim1.xml, anim2.xml, missing.xml" rules="find"
          runsounds="wind" showsound="bell" StopPrevMusic="0" back_hint_x="4" x="1" y="2"/>
  <Objects>
    <object id="back" name="red.png"/>
    <object id="holder" type="animfile"/>
    <object id="boat" x="10" effector="bob"/>
    <object id="buoy" x="20" effector="bob"/>
    <object id="ghost" type="ghost" effector="nameless"/>
    <object id="odd" type="Boat"><object id="lost"/></object>
    <object id="tree"><object id="bird" effector="fly"/></object>
  </Objects>
  <pockets><pocket name="p1"/></pockets>
  <lists><list name="l1"><item id="x"/></list></lists>
  <tools><tool id="key"/></tools>
  <globaltools><tools><tool id="lamp"/></tools></globaltools>
  <sound id="bell" file="sounds/bell.ogg"/>
  <effector name="bob" loop="1"><key id="y" time="0" value="0"/><key id="y" time="1" value="10"/></effector>
  <effector loop="1"><key id="x" time="0" value="0"/><key id="x" time="1" value="500"/></effector>
  <effector name="fly" type="teleport"/>
  <itemtofind id="cup" name="green.png"/>
</scene>)";

TEST_F(RoomTest, LoadsEveryRootChild) {
    Write("yard.xml", kFullRoom);
    Write("anim1.xml", R"(<anim><object id="flag" effector="wave"/><effector name="wave" loop="1">
        <key id="a" time="0" value="0"/><key id="a" time="1" value="1"/></effector></anim>)");
    Write("anim2.xml", R"(<anim><object id="smoke"/></anim>)");
    auto room = LoadRoom("yard.xml");

    EXPECT_EQ(room->mName, "yard");
    EXPECT_EQ(room->mFilePath, "yard.xml");
    EXPECT_EQ(room->GetRules(), "find");
    EXPECT_EQ(room->GetHelpFontName(), "default16");
    EXPECT_EQ(room->mOwnSounds, std::vector<std::string>{"wind"});
    EXPECT_EQ(room->mBackHintX, 4);
    EXPECT_EQ(room->mX, 1);
    EXPECT_FALSE(room->mStopPreviousMusic);
    std::vector<std::string> ids;
    for (const auto& object : room->mObjects) {
        ids.push_back(object->mName);
    }
    // The unknown type is dropped with its subtree; the second anim file has no holder left and goes on top.
    EXPECT_EQ(ids, (std::vector<std::string>{"back", "holder", "boat", "buoy", "ghost", "tree", "smoke"}));
    EXPECT_TRUE(room->mObjects[0]->mCheckOnlyBounds);
    EXPECT_FALSE(room->mObjects[2]->mCheckOnlyBounds);
    ASSERT_NE(room->FindObjectById("flag"), nullptr);
    EXPECT_EQ(room->FindObjectById("flag")->GetParent(), room->mObjects[1].get());
    EXPECT_EQ(room->FindObjectById("back")->mSaveKey, "yard.back");
    EXPECT_EQ(room->FindObjectById("flag")->mListener, room.get());

    // Two objects name "bob": the first listed gets a clone "bob_2". The unnamed effector and the unknown
    // type are dropped; the anim file's effector reaches its object.
    std::vector<std::string> effectors;
    for (size_t i = 0; i < room->GetEffectorCount(); ++i) {
        effectors.push_back(room->GetEffector(i)->mName);
    }
    EXPECT_EQ(effectors, (std::vector<std::string>{"bob_2", "bob", "wave"}));
    EXPECT_EQ(room->FindObjectById("boat")->mEffectorName, "bob_2");
    EXPECT_EQ(room->GetEffector(0)->mOwner, room->FindObjectById("boat"));
    EXPECT_EQ(room->GetEffector(1)->mOwner, room->FindObjectById("buoy"));
    EXPECT_EQ(room->GetEffector(2)->mOwner, room->FindObjectById("flag"));
    EXPECT_EQ(room->FindObjectById("ghost")->mEffector, nullptr);
    EXPECT_EQ(room->FindObjectById("bird")->mEffector, nullptr);

    ASSERT_EQ(room->mItemsToFind.size(), 1u);
    EXPECT_EQ(room->mItemsToFind[0]->id, "cup");
    EXPECT_NE(room->GetSoundListName(), "yard");
    EXPECT_NE(TSoundManager::GetInstance()->FindSoundList(room->GetSoundListName()), nullptr);

    for (const char* line : {"warning: space yard: effector without a name skipped",
                             "yard.xml: no item of type '', the list's entries skipped"}) {
        EXPECT_TRUE(harness::LogContains(line)) << line;
    }
    // Types no factory knows are skipped without a message.
    for (const char* type : {"Boat", "teleport"}) {
        EXPECT_FALSE(harness::LogContains(type)) << type;
    }
    // The pocket, the list (its entry has no item kind installed), the room's tool tagged with the room and
    // the room's own tool with its one collected part.
    ASSERT_EQ(room->GetPockets().size(), 1u);
    EXPECT_EQ(room->FindPocket("p1"), room->GetPockets()[0].get());
    EXPECT_EQ(room->GetPockets()[0]->mParent, room.get());
    ASSERT_EQ(room->mItemsLists.size(), 1u);
    EXPECT_TRUE(room->mItemsLists[0]->IsEmpty());
    const TTool* key = TToolList::GetPlayerTools().FindById("key");
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->mRoomTool);
    EXPECT_EQ(key->mRoomName, "yard");
    ASSERT_NE(room->GetGlobalTools(), nullptr);
    ASSERT_NE(room->GetGlobalTools()->FindById("lamp"), nullptr);
    EXPECT_EQ(room->GetGlobalTools()->FindById("lamp")->GetCollected(), 1);

    // Both copies of "bob" play: each object moves on its own.
    room->LoadImages(false);
    room->Show();
    for (int i = 0; i < 50; ++i) {
        room->Update(0.01f);
    }
    EXPECT_NEAR(room->FindObjectById("boat")->mY, 5.0f, 0.2f);
    EXPECT_NEAR(room->FindObjectById("buoy")->mY, 5.0f, 0.2f);
    EXPECT_NEAR(room->FindObjectById("flag")->mAngle, 0.5f, 0.02f);
}

// Without the process's effector factory a room makes its animators itself: every kind but the pocket's
// show effector, which only the factory makes.
TEST_F(RoomTest, WithoutTheEffectorFactoryTheRoomMakesEveryAnimatorButThePocketShow) {
    const std::pair<std::string, const std::type_info*> kinds[] = {
        {"", &typeid(TEffector)},
        {"cadr", &typeid(TCadrEffector)},
        {"parent_signal", &typeid(TParentSignalEffector)},
        {"random", &typeid(TRandomEffector)},
        {"randomsv", &typeid(TRandomEffectorOwnSV)},
        {"trajectory", &typeid(TTrajectoryEffector)},
        {"showpocket", &typeid(TShowPocketEffector)},
    };
    std::string objects;
    std::string effectors;
    for (const auto& [type, info] : kinds) {
        objects += "<object id=\"o" + type + "\" effector=\"e" + type + "\"/>";
        effectors += "<effector name=\"e" + type + "\" type=\"" + type + "\"/>";
    }
    Write("kinds.xml", R"(<scene><Common name="kinds" folder="scenes/test/"/><Objects>)" + objects + "</Objects>" +
                           effectors + "</scene>");
    // Without the factory the pocket's show effector is skipped without a message.
    const std::string skipped = "showpocket";
    for (const bool factory : {false, true}) {
        SCOPED_TRACE(factory ? "with the factory" : "without the factory");
        const size_t logBefore = harness::LogLines().size();
        if (factory) {
            TEffectorsFactory::CreateInstance();
        }
        auto room = LoadRoom("kinds.xml");
        for (const auto& [type, info] : kinds) {
            SCOPED_TRACE("type \"" + type + "\"");
            const auto* effector = dynamic_cast<const TEffector*>(room->FindObjectById("o" + type)->mEffector);
            if (type == "showpocket" && !factory) {
                EXPECT_EQ(effector, nullptr);
                continue;
            }
            ASSERT_NE(effector, nullptr);
            EXPECT_EQ(typeid(*effector), *info);
            EXPECT_EQ(effector->mName, "e" + type);
        }
        EXPECT_EQ(room->GetEffectorCount(), factory ? 7u : 6u);
        const std::vector<std::string> lines = harness::LogLines();
        const auto skips =
            std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(logBefore), lines.end(),
                          [&](const std::string& line) { return line.find(skipped) != std::string::npos; });
        EXPECT_EQ(skips, 0);
    }
    TEffectorsFactory::DestroyInstance();
}

// A room named like one of the game's sound lists keeps its own sounds apart: the game's list is neither
// replaced when the room reads its sounds nor unloaded when the room goes.
TEST_F(RoomTest, RoomNamedLikeAGameSoundListLeavesThatListAlone) {
    TSoundManager* sounds = TSoundManager::CreateInstance(false);
    sounds->Load(
        TXmlSource{"sounds.xml", R"(<sounds><sound id="click" name="click"/><voice id="hi" name="hi"/></sounds>)"});
    const struct {
        const char* list;
        const char* id;
    } cases[] = {{"sound", "click"}, {"voice", "hi"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        Write("named.xml", std::string("<scene><Common name=\"") + c.list +
                               R"(" folder="scenes/test/"/><sound id="wind" name="wind"/></scene>)");
        {
            auto room = LoadRoom("named.xml");
            ASSERT_EQ(room->mName, c.list);
            room->LoadResources();
            room->UnloadResources();
            room->LoadResources();
        }
        TSoundPlayList* list = sounds->FindSoundList(c.list);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->FindById(c.id));
        EXPECT_FALSE(list->FindById("wind"));
        EXPECT_TRUE(list->IsLoaded());
    }
    TSoundManager::DestroyInstance();
}

TEST_F(RoomTest, PocketObjectsAreDrivenByTheRoomsEffectorsEachByItsOwnCopy) {
    // "sway" is named by a room object and a pocket object; "glow" only inside a nested pocket.
    Write("den.xml", R"(<scene>
  <Common name="den" folder="scenes/test/"/>
  <Objects><object id="lamp" x="10" effector="sway"/></Objects>
  <pockets>
    <pocket name="drawer" x="400" y="300" w="300" h="300">
      <object id="cloth" x="420" effector="sway"/>
      <pocket name="box" x="420" y="450" w="250" h="120"><object id="gem" effector="glow"/></pocket>
    </pocket>
  </pockets>
  <effector name="sway" loop="1"><key id="x" time="0" value="0"/><key id="x" time="1" value="500"/></effector>
  <effector name="glow" loop="1"><key id="a" time="0" value="0"/><key id="a" time="1" value="1"/></effector>
</scene>)");
    auto room = LoadRoom("den.xml");
    struct Case {
        const char* id;
        const char* effector;
    };
    const Case cases[] = {{"lamp", "sway_2"}, {"cloth", "sway"}, {"gem", "glow"}};
    std::set<const TObjectEffector*> effectors;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TObject* object = room->FindObjectById(c.id);
        ASSERT_NE(object, nullptr);
        ASSERT_NE(object->mEffector, nullptr);
        EXPECT_EQ(object->mEffectorName, c.effector);
        EXPECT_EQ(static_cast<TEffector*>(object->mEffector)->mOwner, object);
        effectors.insert(object->mEffector);
    }
    EXPECT_EQ(effectors.size(), 3u);

    // The pocket object's copy runs with it alone; the room object's copy is not moved by it.
    TObject* cloth = room->FindObjectById("cloth");
    for (int i = 0; i < 50; ++i) {
        cloth->Update(0.01f);
    }
    EXPECT_NEAR(cloth->mX, 250.0f, 10.0f);
    EXPECT_EQ(room->FindObjectById("lamp")->mX, 10.0f);
}

// A clone is never named like an effector the file defines, before or after it, in the room file or an anim
// file, whether or not an object names that effector: each object keeps the tracks it named.
TEST_F(RoomTest, ACloneNeverTakesTheNameOfAnotherEffector) {
    const std::string across = R"(<key id="x" time="0" value="0"/><key id="x" time="1" value="100"/>)";
    const std::string down = R"(<key id="y" time="0" value="0"/><key id="y" time="1" value="100"/>)";
    Write("later.xml", "<anim><effector name=\"x_2\">" + down + "</effector></anim>");
    struct Case {
        const char* name;
        std::string common, objects, effectors;
        std::vector<std::pair<const char*, bool>> movesAcross;
    };
    const Case cases[] = {
        {"an object names the other",
         "",
         R"(<object id="a" effector="x"/><object id="b" effector="x"/><object id="c" effector="x_2"/>)",
         "<effector name=\"x\">" + across + "</effector><effector name=\"x_2\">" + down + "</effector>",
         {{"a", true}, {"b", true}, {"c", false}}},
        {"defined later, named by nobody",
         "",
         R"(<object id="a" effector="x"/><object id="b" effector="x"/>)",
         "<effector name=\"x\">" + across + "</effector><effector name=\"x_2\">" + down + "</effector>",
         {{"a", true}, {"b", true}}},
        {"defined earlier, named by nobody",
         "",
         R"(<object id="a" effector="x"/><object id="b" effector="x"/>)",
         "<effector name=\"x_2\">" + down + "</effector><effector name=\"x\">" + across + "</effector>",
         {{"a", true}, {"b", true}}},
        {"defined in an anim file",
         R"(animfiles="later.xml")",
         R"(<object id="a" effector="x"/><object id="b" effector="x"/>)",
         "<effector name=\"x\">" + across + "</effector>",
         {{"a", true}, {"b", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("clash.xml", "<scene><Common name=\"mill\" " + c.common + "/><Objects>" + c.objects + "</Objects>" +
                               c.effectors + "</scene>");
        auto room = LoadRoom("clash.xml");
        std::set<void*> effectors;
        for (const auto& [id, movesAcross] : c.movesAcross) {
            TObject* object = room->FindObjectById(id);
            ASSERT_NE(object, nullptr) << id;
            ASSERT_NE(object->mEffector, nullptr) << id;
            EXPECT_EQ(static_cast<TEffector*>(object->mEffector)->mOwner, object) << id;
            effectors.insert(object->mEffector);
        }
        EXPECT_EQ(effectors.size(), c.movesAcross.size());
        for (int i = 0; i < 50; ++i) {
            room->Update(0.01f);
        }
        for (const auto& [id, movesAcross] : c.movesAcross) {
            SCOPED_TRACE(id);
            const TObject* object = room->FindObjectById(id);
            EXPECT_EQ(object->mX > 10.0f, movesAcross);
            EXPECT_EQ(object->mY > 10.0f, !movesAcross);
        }
    }
}

// A room stops the music it finds unless its file says otherwise; the scenes behind the screens say so.
TEST_F(RoomTest, MusicSettingsAndTheirDefaults) {
    const struct {
        const char* common;
        bool startNow;
        bool stopPrevious;
    } cases[] = {
        {R"(<Common name="a"/>)", false, true},
        {R"(<Common name="a" StopPrevMusic="1"/>)", false, true},
        {R"(<Common name="a" music="calm, storm"/>)", true, true},
        {R"(<Common name="a" music="calm" StartMusicNow="0" StopPrevMusic="0"/>)", false, false},
        {R"(<Common name="a" StartMusicNow="1"/>)", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.common);
        Write("music.xml", std::string("<scene>") + c.common + "</scene>");
        auto room = LoadRoom("music.xml");
        EXPECT_EQ(room->mStartMusicNow, c.startNow);
        EXPECT_EQ(room->mStopPreviousMusic, c.stopPrevious);
    }
}

// Every show asks for the show sound and then each of the room's own sounds once; the hide asks for the hide
// sound alone (what they then do is the sound tests' part).
TEST_F(RoomTest, EachShowAsksForItsSoundsOnce) {
    objtest::TRecordingSpace room;
    room.LoadSource(TXmlSource{
        "den.xml", R"(<scene><Common name="den" showsound="bell" runsounds="hum, drip" hidesound="door"/></scene>)",
        nullptr});
    const std::vector<std::string> shown = {"bell", "hum", "drip"};
    room.Show();
    EXPECT_EQ(room.mSounds.Take(), shown);
    room.Show();
    EXPECT_EQ(room.mSounds.Take(), shown);
    room.Hide();
    EXPECT_EQ(room.mSounds.Take(), std::vector<std::string>{"door"});
    // Without a show sound only the own sounds are asked for.
    objtest::TRecordingSpace quiet;
    quiet.LoadSource(TXmlSource{"quiet.xml", R"(<scene><Common name="quiet" runsounds="hum"/></scene>)", nullptr});
    quiet.Show();
    EXPECT_EQ(quiet.mSounds.Take(), std::vector<std::string>{"hum"});
}

// A room whose file has no sounds still registers a list of its own, empty.
TEST_F(RoomTest, ARoomWithoutSoundsHasAnEmptyListOfItsOwn) {
    Write("quiet.xml", R"(<scene><Common name="quiet"/></scene>)");
    auto room = LoadRoom("quiet.xml");
    TSoundPlayList* list = TSoundManager::GetInstance()->FindSoundList(room->GetSoundListName());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->GetEntries().empty());
}

// Show takes the effect named "909090" off the room's list and leaves it to whoever made it.
TEST_F(RoomTest, ShowDropsTheRoomEffectNamed909090) {
    Write("effects.xml", R"(<scene><Common name="fx"/></scene>)");
    auto room = LoadRoom("effects.xml");
    auto* doomed = new DrawObject();
    doomed->mName = "909090";
    auto* kept = new DrawObject();
    kept->mName = "glow";
    room->mRoomEffects.Add(0, doomed);
    room->mRoomEffects.Add(0, kept);
    const long live = DrawObject::GetLiveCount();
    room->Show();
    EXPECT_EQ(room->mRoomEffects.GetCount(), 1u);
    EXPECT_EQ(room->mRoomEffects.FindByName("glow"), kept);
    EXPECT_EQ(DrawObject::GetLiveCount(), live);
    EXPECT_EQ(doomed->mName, "909090");
    // What was handed back is its maker's to delete; the list deletes what it still holds.
    delete doomed;
    room->mRoomEffects.Clear();
}

TEST_F(RoomTest, DescriptionsGiveOnlyThePathFolderAndName) {
    Write("named.xml",
          R"(<scene><Common name="cellar" folder="scenes/c/"/><Objects><object id="a"/></Objects></scene>)");
    Write("unnamed.xml", R"(<scene><Common folder="x/"/></scene>)");
    TGameSpace named;
    named.LoadDescription("named.xml");
    EXPECT_EQ(named.mName, "cellar");
    EXPECT_EQ(named.mFolder, "scenes/c/");
    EXPECT_EQ(named.mFilePath, "named.xml");
    EXPECT_TRUE(named.mObjects.empty());
    TGameSpace unnamed;
    unnamed.LoadDescription("unnamed.xml");
    EXPECT_EQ(named.DrawObject::mName, "cellar");
    EXPECT_TRUE(unnamed.mName.empty());
    EXPECT_FALSE(unnamed.DrawObject::mName.empty());
    EXPECT_EQ(unnamed.DrawObject::mName.find_first_not_of("0123456789"), std::string::npos);
}

TEST_F(RoomTest, MissingOrBrokenFilesLeaveTheRoomEmpty) {
    Write("broken.xml", "<scene><Common name=\"x\"");
    for (const char* file : {"nothing.xml", "broken.xml"}) {
        SCOPED_TRACE(file);
        auto room = LoadRoom(file);
        EXPECT_TRUE(room->mObjects.empty());
        EXPECT_TRUE(room->mFilePath.empty());
        room->LoadImages(false);
        room->Show();
        room->Update(0.1f);
        room->Draw();
        room->Hide();
    }
}

TEST_F(RoomTest, ReactionListsFollowTheVisits) {
    Write("lists.xml", R"(<scene><Common name="hall" visibleshow="a;b" hideshow="c" hidehide="d;e"
        unlockshow="room2.p1.key,door" robjshow="r" tasksshow="t0;t1" statesshow="door.open"/></scene>)");
    auto room = LoadRoom("lists.xml");
    TRecordingOwner owner;
    room->SetOwnerListener(&owner);
    // A hide before any show ends no visit.
    room->Hide();
    EXPECT_EQ(owner.Take(), std::vector<std::string>{"hidden"});
    room->Show();
    EXPECT_EQ(owner.Take(), (std::vector<std::string>{"first", "robj r", "unlock room2.p1.key,..door", "show ..a",
                                                      "hide ..c", "shown", "task t0"}));
    EXPECT_TRUE(TUserInfo::Get()->HasPair("door", "open"));
    room->Hide();
    EXPECT_EQ(owner.Take(), (std::vector<std::string>{"hide ..d", "hidden"}));
    room->Show();
    EXPECT_EQ(owner.Take(), (std::vector<std::string>{"show ..b", "shown", "task t1"}));
    room->Hide();
    EXPECT_EQ(owner.Take(), (std::vector<std::string>{"hide ..e", "hidden"}));
    room->Show();
    room->Hide();
    EXPECT_EQ(owner.Take(), (std::vector<std::string>{"shown", "hidden"}));

    Write("frozen.xml", R"(<scene><Common name="hall" visibleshow="a;b" freeze="1"/></scene>)");
    auto frozen = LoadRoom("frozen.xml");
    frozen->SetOwnerListener(&owner);
    frozen->Show();
    frozen->Show();
    EXPECT_EQ(owner.Take(), (std::vector<std::string>{"first", "show ..a", "shown", "show ..a", "shown"}));
}

TEST_F(RoomTest, DrawsLayerZeroInsideItsClip) {
    Write("clip.xml", R"(<scene><Common name="c" folder="scenes/test/" cliprect="4.4.8.8"/><Objects>
        <object id="back" name="red.png"/><object id="top" name="green.png" x="6" y="6" drawz="3"/>
        </Objects></scene>)");
    auto room = LoadRoom("clip.xml");
    room->LoadImages(false);
    EXPECT_EQ(room->mW, 32);
    room->Show();
    room->Update(0.01f);
    BeginCanvas();
    room->Draw();
    ExpectPixels({{2, 2, kBlack}, {5, 5, kRedPixel}, {11, 11, kRedPixel}, {12, 12, kBlack}, {7, 7, kRedPixel}});
    EXPECT_FALSE(SDL_RenderIsClipEnabled(GetSDLRenderer()));

    // The room's clip replaces one already in force and is switched off after it, for every layer.
    const SDL_Rect outer{0, 0, 6, 6};
    BeginCanvas();
    for (const auto& draw : {+[](TRoom& r) { r.Draw(); }, +[](TRoom& r) { r.DrawLayer1(); },
                             +[](TRoom& r) { r.DrawLayer2(); }, +[](TRoom& r) { r.TGameSpace::Draw(); }}) {
        SDL_RenderSetClipRect(GetSDLRenderer(), &outer);
        draw(*room);
        EXPECT_FALSE(SDL_RenderIsClipEnabled(GetSDLRenderer()));
    }
}

TEST_F(RoomTest, SavedStateRoundTripsByteForByte) {
    Write("saved.xml", R"(<scene><Common name="attic" visibleshow="a;b;c;d"/><Objects>
        <object id="box" x="3" effector="slide"/><object id="lamp" moveable="1" x="7"/></Objects>
        <effector name="slide"><key id="x" time="0" value="0"/><key id="x" time="4" value="40"/></effector>
        </scene>)");
    auto room = LoadRoom("saved.xml");
    for (int i = 0; i < 3; ++i) {
        room->Show();
    }
    for (int i = 0; i < 100; ++i) {
        room->Update(0.01f);
    }
    room->AddTime(12.3456f);
    room->mHintUsed = true;
    room->FindObjectById("lamp")->mX = 70;
    TBaseBuffer saved;
    room->WriteState(saved);

    auto restored = LoadRoom("saved.xml");
    restored->ReadState(saved);
    EXPECT_FALSE(saved.IsFailed());
    // The reader takes both copies of the object states and ends exactly at the record's end.
    EXPECT_TRUE(saved.IsReadComplete());
    EXPECT_EQ(restored->mShowCount, 3);
    EXPECT_TRUE(restored->mHintUsed);
    EXPECT_FALSE(restored->mFirstShowPending);
    // Milliseconds, rounded to the nearest.
    EXPECT_NEAR(restored->mElapsed, 12.346f, 0.0002f);
    EXPECT_EQ(restored->FindObjectById("lamp")->mX, 70.0f);
    TBaseBuffer again;
    restored->WriteState(again);
    EXPECT_EQ(again.GetBytes(), saved.GetBytes());

    // The next show is the fourth visit.
    TRecordingOwner owner;
    restored->SetOwnerListener(&owner);
    restored->Show();
    EXPECT_EQ(owner.Take(), (std::vector<std::string>{"show ..d", "shown"}));
    // The effector goes on from the saved moment.
    restored->Update(0.01f);
    room->Update(0.01f);
    EXPECT_NEAR(restored->FindObjectById("box")->mX, room->FindObjectById("box")->mX, 0.01f);

    // A cut record leaves the objects as loaded and says so.
    TBaseBuffer cut;
    for (size_t i = 0; i < 12; ++i) {
        cut.WriteByte(saved.GetBytes()[i]);
    }
    auto damaged = LoadRoom("saved.xml");
    damaged->ReadState(cut);
    EXPECT_EQ(damaged->FindObjectById("lamp")->mX, 7.0f);
    EXPECT_TRUE(harness::LogContains("object state of attic.lamp refused"));
}

// Object states whose record fails stop there: the text after the bad length is not taken for the tip key
// shown with the room, which keeps its own.
TEST_F(RoomTest, AFailedObjectRecordLeavesTheTipKeyUnread) {
    Write("tip.xml", R"(<scene><Common name="den" hint_on_show="tip"/><Objects><object id="box"/></Objects>
        </scene>)");
    auto room = LoadRoom("tip.xml");
    ASSERT_EQ(room->mHintOnShow, "tip");
    TBaseBuffer record;
    record.WriteInt32(1000);
    record.WriteString("stray");
    room->ReadObjectStates(record);
    EXPECT_TRUE(record.IsFailed());
    EXPECT_EQ(room->mHintOnShow, "tip");
    EXPECT_TRUE(harness::LogContains("space den: object states end early"));
}

// A saved record cut anywhere is reported where a length runs past its end and the reading stops; where it
// merely ends, what is missing reads 0. Either way the names of the room and its pocket stay: the record's
// name is only the copy it was written from. The tip key is the last string of each copy of the object
// states, and in a room without pockets the last thing the record holds: a cut inside it keeps the key the
// room had and is reported like any other.
TEST_F(RoomTest, EveryCutOfASavedRoomIsReported) {
    struct Case {
        const char* name;
        const char* pockets;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"cellar",
         R"(<pockets><pocket name="safe" x="1" y="1" w="5" h="5"/></pockets>)",
         {"space cellar: effector states end early", "space cellar: object states end early",
          "room cellar: tip key ends early", "room cellar: saved state ends early",
          "room cellar: pocket states end early"}},
        {"study",
         "",
         {"space study: effector states end early", "space study: object states end early",
          "room study: tip key ends early", "room study: saved state ends early"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string(c.name) + ".xml";
        Write(file, std::string(R"(<scene><Common name=")") + c.name + R"(" hint_on_show="tip"/><Objects>
            <object id="box" x="3" effector="slide"/></Objects>)" +
                        c.pockets + R"(
            <effector name="slide"><key id="x" time="0" value="0"/><key id="x" time="4" value="40"/></effector>
            </scene>)");
        auto room = LoadRoom(file);
        room->Show();
        room->mHintOnShow = "tip_after_the_show";
        TBaseBuffer saved;
        room->WriteState(saved);
        // The first copy of the object states, its tip key last, ends here.
        TBaseBuffer head;
        room->TGameSpace::WriteState(head);
        std::set<std::string> seen;
        // A pocket's record ends with its check value, which the reader skips.
        const size_t skipped = std::string(c.pockets).empty() ? 0 : 4;
        for (size_t length = 0; length + skipped < saved.GetBytes().size(); ++length) {
            SCOPED_TRACE(length);
            TBaseBuffer cut;
            for (size_t i = 0; i < length; ++i) {
                cut.WriteByte(saved.GetBytes()[i]);
            }
            const size_t before = harness::LogLines().size();
            auto restored = LoadRoom(file);
            restored->ReadState(cut);
            EXPECT_EQ(restored->mName, c.name);
            EXPECT_EQ(restored->FindPocket("safe") != nullptr, !std::string(c.pockets).empty());
            const std::vector<std::string> lines = harness::LogLines();
            bool reported = false;
            for (size_t i = before; i < lines.size(); ++i) {
                for (const char* end : {"end early", "ends early", "refused"}) {
                    reported = reported || lines[i].find(end) != std::string::npos;
                }
                for (const std::string& line : c.lines) {
                    if (lines[i].find(line) != std::string::npos) {
                        seen.insert(line);
                    }
                }
            }
            // A length beyond the bytes left stops the reading and says so, and the tip key is the last one
            // read whole; a record that merely ends reads 0 for the rest (an empty key where the key is cut
            // off), and says nothing when no object refuses what it read.
            if (cut.IsFailed()) {
                EXPECT_TRUE(reported);
                EXPECT_EQ(restored->mHintOnShow,
                          length >= static_cast<size_t>(head.GetSize()) ? "tip_after_the_show" : "tip");
            } else {
                EXPECT_TRUE(reported || cut.HasReadPastEnd());
                EXPECT_TRUE(restored->mHintOnShow.empty() || restored->mHintOnShow == "tip_after_the_show")
                    << restored->mHintOnShow;
            }
        }
        EXPECT_EQ(seen, std::set<std::string>(c.lines.begin(), c.lines.end()));
    }
}

// A record that ends among the room's own ten bytes reads the bytes it has and 0 for the rest, as every short
// record does; the next show goes on from the visits read.
TEST_F(RoomTest, ARecordEndingAmongTheRoomsOwnFieldsReadsZeroForTheRest) {
    Write("short.xml", R"(<scene><Common name="den" visibleshow="a;b;c;d"/></scene>)");
    auto room = LoadRoom("short.xml");
    room->mReserved = true;
    room->mFirstShowPending = true;
    room->mShowCount = 0x0203;
    room->mCurrentListIndex = 0x0104;
    TBaseBuffer saved;
    room->WriteState(saved);
    TBaseBuffer head;
    room->TGameSpace::WriteState(head);
    const struct {
        int kept; // bytes of the room's own fields left in the record
        bool reserved, pending;
        int showCount, listIndex;
        std::vector<std::string> nextShow;
    } cases[] = {
        {0, false, false, 0, 0, {"first", "show ..a", "shown"}},
        {1, true, false, 0, 0, {"first", "show ..a", "shown"}},
        {2, true, true, 0, 0, {"first", "show ..a", "shown"}},
        {3, true, true, 0x03, 0, {"show ..d", "shown"}},
        {4, true, true, 0x0203, 0, {"shown"}},
        // A room without items lists holds whatever list index it reads at 0.
        {7, true, true, 0x0203, 0, {"shown"}},
        {9, true, true, 0x0203, 0, {"shown"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        TBaseBuffer cut;
        for (int i = 0; i < head.GetSize() + c.kept; ++i) {
            cut.WriteByte(saved.GetBytes()[static_cast<size_t>(i)]);
        }
        auto restored = LoadRoom("short.xml");
        // Values the record does not hold: none of them may survive the reading.
        restored->mReserved = !c.reserved;
        restored->mFirstShowPending = !c.pending;
        restored->mShowCount = 9;
        restored->mCurrentListIndex = 9;
        restored->ReadState(cut);
        EXPECT_FALSE(cut.IsFailed());
        EXPECT_EQ(restored->mReserved, c.reserved);
        EXPECT_EQ(restored->mFirstShowPending, c.pending);
        EXPECT_EQ(restored->mShowCount, c.showCount);
        EXPECT_EQ(restored->mCurrentListIndex, c.listIndex);
        TRecordingOwner owner;
        restored->SetOwnerListener(&owner);
        restored->Show();
        EXPECT_EQ(owner.Take(), c.nextShow);
    }
}

// A show count held at its bound (a damaged record, or another room's read into this one) stays there on
// the next shows, so the room saves a count its reader takes back: save, restore, save gives the same bytes.
TEST_F(RoomTest, AShowCountAtItsBoundStaysThereAndSavesWhatItReads) {
    Write("worn.xml", R"(<scene><Common name="den"/></scene>)");
    auto room = LoadRoom("worn.xml");
    room->mShowCount = kFarBeyondAnyUse;
    room->Show();
    room->Hide();
    room->Show();
    EXPECT_EQ(room->mShowCount, kFarBeyondAnyUse);
    TBaseBuffer saved;
    room->WriteState(saved);
    auto restored = LoadRoom("worn.xml");
    restored->ReadState(saved);
    TBaseBuffer again;
    restored->WriteState(again);
    EXPECT_EQ(again.GetBytes(), saved.GetBytes());
}

// A string whose length runs past the bytes left stops the reading there: the fields after it keep their
// values instead of being read from what follows the bad length.
TEST_F(RoomTest, ARecordCutInsideASavedStringStopsThere) {
    Write("text.xml", R"(<scene><Common name="den"/></scene>)");
    auto room = LoadRoom("text.xml");
    room->mSavedText = "a saved text long enough to cut";
    room->mElapsed = 12.5f;
    TBaseBuffer saved;
    room->WriteState(saved);
    const std::vector<uint8_t>& bytes = saved.GetBytes();
    const std::string needle = room->mSavedText;
    const auto at = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
    ASSERT_NE(at, bytes.end());
    TBaseBuffer cut;
    for (auto i = bytes.begin(); i != at + 5; ++i) {
        cut.WriteByte(*i);
    }
    auto restored = LoadRoom("text.xml");
    restored->mSavedText = "kept";
    restored->mElapsed = 3.0f;
    restored->ReadState(cut);
    EXPECT_TRUE(cut.IsFailed());
    EXPECT_EQ(restored->mSavedText, "kept");
    EXPECT_EQ(restored->mElapsed, 3.0f);
    EXPECT_TRUE(harness::LogContains("space den: saved state ends early"));
}

// After its own four fields a room writes its object states (and the hint-on-show key) a second time, and
// only then its pockets: a reader that takes the object states once reads the rest from the wrong place.
TEST_F(RoomTest, ARoomRecordHoldsItsObjectStatesTwice) {
    Write("twice.xml", R"(<scene><Common name="den" hint_on_show="look"/><Objects>
        <object id="lamp" moveable="1" x="7"/></Objects>
        <pockets><pocket name="safe" x="1" y="1" w="5" h="5"/></pockets></scene>)");
    auto room = LoadRoom("twice.xml");
    room->Show();
    room->Show();
    room->FindObjectById("lamp")->mX = 70;
    auto* safe = dynamic_cast<TPocket*>(room->FindPocket("safe"));
    ASSERT_NE(safe, nullptr);
    safe->mHintUsed = true;
    TBaseBuffer saved;
    room->WriteState(saved);
    const auto copy = [&saved] {
        TBaseBuffer buffer;
        for (uint8_t byte : saved.GetBytes()) {
            buffer.WriteByte(byte);
        }
        return buffer;
    };

    // The plain space's part ends with the first copy; four room fields (ten bytes) follow, then the second.
    TBaseBuffer layout = copy();
    auto plain = LoadRoom("twice.xml");
    plain->TGameSpace::ReadState(layout);
    for (int i = 0; i < 10; ++i) {
        layout.ReadByte();
    }
    TBaseBuffer second;
    layout.ReadBuffer(second);
    TBaseBuffer lamp;
    room->FindObjectById("lamp")->SaveState(lamp);
    EXPECT_EQ(second.GetBytes(), lamp.GetBytes());
    EXPECT_EQ(layout.ReadString(), "look");
    TBaseBuffer pocketRecord;
    layout.ReadBuffer(pocketRecord);
    TBaseBuffer safeAlone;
    safe->WriteState(safeAlone);
    EXPECT_EQ(pocketRecord.GetBytes(), safeAlone.GetBytes());
    EXPECT_TRUE(layout.IsReadComplete());

    // Read once, the lamp's second record stands where the pocket's should: the pocket gets the wrong bytes.
    TBaseBuffer once = copy();
    auto onceReader = LoadRoom("twice.xml");
    onceReader->TGameSpace::ReadState(once);
    for (int i = 0; i < 10; ++i) {
        once.ReadByte();
    }
    TBaseBuffer misread;
    once.ReadBuffer(misread);
    EXPECT_NE(misread.GetBytes(), safeAlone.GetBytes());
    EXPECT_FALSE(once.IsReadComplete());

    // The room's own reader takes both copies and gives the pocket its record.
    TBaseBuffer whole = copy();
    auto restored = LoadRoom("twice.xml");
    restored->ReadState(whole);
    EXPECT_TRUE(whole.IsReadComplete());
    EXPECT_FALSE(whole.IsFailed());
    EXPECT_EQ(restored->mShowCount, 2);
    EXPECT_EQ(restored->FindObjectById("lamp")->mX, 70.0f);
    EXPECT_TRUE(dynamic_cast<TPocket*>(restored->FindPocket("safe"))->mHintUsed);
}

TEST_F(RoomTest, SpacesByNameAndThePlayTimeText) {
    EXPECT_EQ(FindObjectSpace(""), nullptr);
    TGameSpaceManager::CreateInstance();
    TGameSpace first, second, unnamed;
    first.mName = "room1";
    second.mName = "Room1";
    TGameSpaceManager::GetInstance()->mSpaces = {&unnamed, &first, &second};
    TGameSpaceManager::GetInstance()->mCurrent = &second;
    EXPECT_EQ(TGameSpaceManager::GetInstance()->FindSpace(""), &second);
    EXPECT_EQ(TGameSpaceManager::GetInstance()->FindSpace("Room1"), &second);
    EXPECT_EQ(TGameSpaceManager::GetInstance()->FindSpace("room1"), &first);
    EXPECT_EQ(TGameSpaceManager::GetInstance()->FindSpace("room"), nullptr);
    EXPECT_EQ(FindObjectSpace("room1"), &first);
    TGameSpaceManager::DestroyInstance();
    EXPECT_EQ(FindObjectSpace("room1"), nullptr);

    // Without terms each word is its key; Japanese drops the commas; words come from the terms when there.
    struct Case {
        float seconds;
        const char* language;
        const char* terms;
        const wchar_t* text;
    };
    const Case cases[] = {
        {3725.9f, "", "", L"1 hours, 2 minutes, 5 secundes"},
        {59.0f, "", "", L"0 hours, 0 minutes, 59 secundes"},
        {90061.0f, "", "", L"25 hours, 1 minutes, 1 secundes"},
        // A time beyond 2^29 seconds is held there before it is cut to whole seconds.
        {1e12f, "", "", L"149130 hours, 48 minutes, 32 secundes"},
        {3725.0f, "ja", "", L"1 hours 2 minutes 5 secundes"},
        {3725.0f, "ja_JP", "", L"1 hours 2 minutes 5 secundes"},
        {0.0f, "de", "[Terms]\nhours=h\nminutes=min\nsecundes=s\n", L"0 h, 0 min, 0 s"},
        {7322.0f, "ja", "[Terms]\nhours=H\nminutes=M\nsecundes=S\n", L"2 H 2 M 2 S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.seconds));
        TTerms::Destroy();
        if (c.terms[0] != '\0') {
            IniFile_t terms;
            terms.LoadBytes(c.terms, true);
            ASSERT_TRUE(GetTerms()->LoadIni(terms, "terms"));
        }
        SetLanguageName(c.language);
        TTimeCounter counter;
        counter.seconds = c.seconds;
        EXPECT_EQ(BuildPlayTimeText(counter), c.text);
    }
    TTerms::Destroy();
    SetLanguageName("");
    // The profile's own flag picks its second counter.
    THopaBaseUserInfo profile;
    profile.mPlaySeconds[0] = 59.0f;
    profile.mPlaySeconds[1] = 3725.9f;
    EXPECT_EQ(profile.GetPlayTimeText(), L"0 hours, 0 minutes, 59 secundes");
    profile.SetFlag();
    EXPECT_EQ(profile.GetPlayTimeText(), L"1 hours, 2 minutes, 5 secundes");
}

// A loaded pocket is linked to its room, nested ones to theirs; the owner reaches pockets only when the
// room is given it, and then every pocket at every depth.
TEST_F(RoomTest, PocketsLinkToTheirRoomAndHearTheOwnerItIsGiven) {
    Write("den.xml", R"(<scene><Common name="den"/><pockets>
        <pocket name="drawer" x="10" y="10" w="50" h="50"><pocket name="box" x="20" y="20" w="10" h="10"/></pocket>
        </pockets></scene>)");
    TRecordingOwner owner;
    TRoom room;
    room.SetOwnerListener(&owner);
    room.Load("den.xml");
    auto* drawer = dynamic_cast<TPocket*>(room.FindPocket("drawer"));
    auto* box = dynamic_cast<TPocket*>(room.FindPocket("box"));
    ASSERT_NE(drawer, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(drawer->mParent, &room);
    EXPECT_EQ(box->mParent, drawer);
    EXPECT_EQ(box->GetSpacePath(), "den.drawer.box");
    EXPECT_EQ(drawer->mOwner, nullptr);
    EXPECT_EQ(box->mOwner, nullptr);
    room.SetOwnerListener(&owner);
    EXPECT_EQ(drawer->mOwner, &owner);
    EXPECT_EQ(box->mOwner, &owner);
}

} // namespace
