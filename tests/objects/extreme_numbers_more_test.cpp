// Scene objects of the second half of the catalogue, each loaded in a room from a description whose numbers
// stand at the ends of what a file can give (int's ends, 2^31 beyond them, 1e30, infinity, not a number):
// the room loads, the object says what it held, frames are updated and drawn and the object is clicked,
// with no overflow, no endless loop and no growth. Saved records carrying int's ends are read back the same
// way. The time each case may take is the test's own time limit.

#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "../rooms/room_play_support.h"
#include "app/buffer.h"
#include "app/whole_numbers.h"
#include "harness/harness.h"
#include "objects/moving_clock_arrow.h"
#include "objects/places_items_objects.h"
#include "objects/places_objects.h"
#include "objects/rotator_object.h"
#include "objects/slide_rotator.h"
#include "objects/slider_objects.h"
#include "objects/spinner_objects.h"
#include "objects/tag_object.h"
#include "objects/text_objects.h"
#include "objects/timer_objects.h"
#include "objects/uv_objects.h"
#include "objects/video_object.h"
#include "objects/weight_objects.h"
#include "objects/weight_system.h"

namespace {

using harness::LogContains;
using objtest::Load;
using objtest::TXml;

// The process's resident memory in kilobytes.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string word;
    long kb = 0;
    while (status >> word) {
        if (word == "VmRSS:") {
            status >> kb;
            break;
        }
    }
    return kb;
}

// What the viewer draws beside a room's own drawing, for the kinds here that draw more than their image.
template <typename Kind, void (Kind::*Operation)()> void DrawIf(TObject& object) {
    if (auto* kind = dynamic_cast<Kind*>(&object)) {
        (kind->*Operation)();
    }
}

void DrawAdded(TObject& object) {
    DrawIf<TPlacesItemsObject, &TPlacesItemsObject::DrawAll>(object);
    DrawIf<TPlacesItemsHandleObject, &TPlacesItemsHandleObject::DrawAll>(object);
    DrawIf<TPlacesObject, &TPlacesObject::DrawAll>(object);
    DrawIf<TPlacesHandleObject, &TPlacesHandleObject::DrawAll>(object);
    DrawIf<TRotatorObject, &TRotatorObject::DrawAll>(object);
    DrawIf<TSlideImageRotator, &TSlideImageRotator::DrawAll>(object);
    DrawIf<TSliderObject, &TSliderObject::DrawAll>(object);
    DrawIf<TSpinnerObject, &TSpinnerObject::DrawAll>(object);
    DrawIf<TTagObject, &TTagObject::DrawAll>(object);
    DrawIf<TTextInfoSwitchImageObject, &TTextInfoSwitchImageObject::DrawAll>(object);
    DrawIf<TUVObject, &TUVObject::DrawAll>(object);
    DrawIf<TVideoObject, &TVideoObject::DrawFrame>(object);
    DrawIf<TWeightPartObject, &TWeightPartObject::DrawAll>(object);
    DrawIf<TWeightSystemObject, &TWeightSystemObject::DrawAll>(object);
    for (const auto& child : object.GetChildren()) {
        DrawAdded(*child);
    }
}

// Sixteen cells of a sliding-tile board, the first far beyond int.
std::string TagBoard() {
    std::string text = R"(<pos x="2147483647" y="-2147483648"/>)";
    for (int k = 1; k < 16; ++k) {
        text +=
            "<pos x=\"" + std::to_string(900 + 20 * (k % 4)) + "\" y=\"" + std::to_string(300 + 20 * (k / 4)) + "\"/>";
    }
    for (int k = 0; k < 16; ++k) {
        text += "<image val=\"" + std::to_string(k) + "\" filename=\"" + (k == 0 ? "" : "box.png") + "\"/>";
    }
    return text;
}

struct Case {
    const char* what;
    std::string objects;
    // A line the room's loading or play must have logged.
    const char* line;
    // Pressed and released in turn, holding the room's tool "key" when set.
    std::vector<std::pair<int, int>> clicks;
    bool withKey = false;
    // The room's tools.
    const char* tools = R"(<tool id="key"/><tool id="gem"/>)";
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"an emit polygon at int's ends",
         R"(<object id="p" type="particle" points="2000000000.0;-2000000000.0" active="1"/>)",
         "particle p: points 2000000000 held at 536870912",
         {}},
        {"a counter at int's lowest, activated by its own clicks",
         R"(<object id="c" type="counter" name="box.png" x="100" y="100" count="-2147483648" aac="c;c;c"/>)",
         "counter c: count -2147483648 held at -1000000",
         {{150, 150}, {150, 150}, {150, 150}}},
        {"a frame strip reaching past int",
         R"(<object id="f" name="box.png" x="300" y="100" texrects="0.0.4.2147483647" frames="3" animmode="loop"
                    framedelay="nan"/>)",
         "object f: texrects 2147483647 held at 65536",
         {{310, 110}}},
        {"an object's place, size, offsets and clip at the ends",
         R"(<object id="o" name="box.png" x="1e30" y="-1e30" w="inf" h="nan" tcx="2147483647" tcy="-2147483648"
                    bx="2147483647" by="-2147483648" hpx="2147483647" hpy="-2147483648" hint_mod="show_hint"
                    cliprect="-2147483648.-2147483648.2147483647.2147483647" delayclick="inf" maxclicks="-2147483648"
                    freezeclicks="2147483647" scale="1e30" angle="nan" a="nan" tag="-inf" toolpower="1e30"/>)",
         "object o: x 1e+30 held at 5.36871e+08",
         {{150, 150}}},
        {"an object's look beyond any factor",
         R"(<object id="k" name="box.png" x="100" y="400" scale="1e30" scalex="-inf" scaley="nan" angle="1e30"
                    a="inf"/>)",
         "object k: scale 1e+30 held at 1e+06",
         {{110, 410}}},
        {"a tool applied where its freeze is at int's lowest",
         R"(<object id="g" name="box.png" x="500" y="100" tool="key" tools="gem" ftc="-2147483648"
                    maxclickstool="2147483647"/>)",
         "object g: freezetoolclicks -2147483648 held at -99999999",
         {{550, 150}, {550, 150}},
         true},
        {"a slide wheel whose pictures reach past int",
         R"(<object id="s" type="slide_rotator" name="box.png" x="700" y="100" cur_image="2147483646"
                    num_of_images="2147483647" vis_rect="0.0.80.80" rtime="inf"><img filename="box.png"/></object>
            <object id="l" type="case_lock" combination="2147483647,-2147483648" delay="nan"/>)",
         "slide_rotator s: num_of_images 2147483647 held at 4096",
         {{750, 150}}},
        {"a texture range where floats stop counting whole numbers",
         R"(<object id="u" type="uv_obj" name="box.png" x="100" y="300" u1="16777216" u2="16777400" v1="-1e30"
                    v2="1e30"/>
            <object id="z" type="uvspin_obj" name="box.png" x="250" y="300" time="nan" stime="inf"
                    v1="2147483647"/>)",
         "uv object u: u1 1.67772e+07 held at 65536",
         {}},
        {"a weight pan whose plate and pieces reach past int",
         R"(<object id="pan" type="weight_part" x="400" y="300" platex="2147483647" platey="-2147483648"
                    platew="2147483647" maxobj="-2147483648">
              <object id="a1" w="2000000000" h="10"/><object id="a2" w="2000000000" h="10"/>
              <object id="a3" w="2000000000" h="10"/><object id="a4" w="2000000000" h="10"/>
              <object id="a5" w="2000000000" h="10"/></object>)",
         "weight_part pan: platex 2147483647 held at 536870912",
         {{410, 310}}},
        {"linked weights stepping between places at int's ends",
         R"(<object id="wp" type="conjunct_weightp" cor_pos="-2147483648">
              <object id="w1" type="conjunct_weight" name="box.png" ppos="2147483647,2147483647;-2147483648,0"
                      mov_time="nan" cpos="2147483647" objs="w1"/></object>)",
         "conjunct_weight w1: ppos 2147483647 held at 536870912",
         {{600, 300}}},
        {"scales whose angle, weights and shoulder are at the ends",
         R"(<object id="ws" type="weight_system" x="700" y="400" maxangle="1e-45" maxweightdif="nan"
                    sholder="-2147483648" completevalue="inf">
              <object id="left" type="weight_part" w="50" h="50"><object id="k1" tag="1e30"/></object>
              <object id="right" type="weight_part" w="50" h="50"><object id="k2" tag="-1e30"/></object>
              <object id="arrow" name="box.png"/></object>)",
         "weight_system ws: sholder -2147483648 held at -536870912",
         {{700, 400}}},
        {"a timer, a delayed sound and a double score waiting for ever",
         R"(<object id="t" type="timer" time="inf" maxactive="2147483647" active="1"/>
            <object id="d" type="delay_loops_sound" delays="nan,1e30,-inf" loop="-2147483648" active="1"/>
            <object id="ds" type="doublescore" time="nan"/>)",
         "timer t: time inf held at 1e+06",
         {}},
        {"a ticking hand with times at the ends",
         R"(<object id="h" type="moving_clock_arrow" name="box.png" x="100" y="500" div_num="-2147483648"
                    start_count="2147483647" time_per_div="inf" time_tick="nan" time_tack="-1e30"/>)",
         "moving_clock_arrow h: time_per_div inf held at 1e+06",
         {}},
        {"show sequences and frame items at the ends",
         R"(<object id="q" type="seq_show" showtime="nan" delaytime="-inf" count="2147483647" active="1">
              <object id="q1" name="box.png"/></object>
            <object id="fi" type="cadritemsobj" speed="inf" count="-2147483648" active="1">
              <object id="f1" name="box.png"/></object>)",
         "show sequence q: showtime nan held at 0",
         {}},
        {"a rotator turned for ever",
         R"(<object id="r" type="rotator" name="box.png" x="900" y="100" turns="1e30" time="nan" aac="r">
              <img filename="box.png" x="900" y="100"/></object>)",
         "rotator r: turns 1e+30 held at 1e+06",
         {{950, 150}}},
        {"a spinner whose window and step are at int's ends",
         R"(<object id="sp" type="spinner" name="box.png" x="1000" y="300" dy="-2147483648" time="nan"
                    rect="-2147483648,-2147483648,2147483647,2147483647" cur="2147483647">
              <img filename="box.png" x="1000" y="300"/><img filename="box.png" x="1000" y="300"/></object>)",
         "spinner sp: rect -2147483648 held at -536870912",
         {{1050, 350}, {1050, 350}}},
        {"a switcher placed at int's ends",
         R"(<object id="sw" type="switcher" names="box.png;box.png" poss="99999999999,-99999999999;0,0"
                    speed="inf" delay="nan" activate="1" onclick="1" startcadr="-2147483648"/>)",
         "switcher sw: poss 99999999999 held at 536870912",
         {{0, 0}}},
        {"a sliding-tile board with a cell beyond int",
         R"(<object id="tb" type="tag_object">)" + TagBoard() + "</object>",
         "tag_object tb: x 2147483647 held at 536870912",
         {{910, 310}}},
        {"springs and places slid for ever",
         R"(<object id="sp2" type="springedobj" name="box.png" x="100" y="650" length="2147483647" val="1e30"
                    def_val="nan" time="inf" thumb="box.png"/>
            <object id="ph" type="places_handle_object" moving_time="1e30">
              <object id="pl1" type="places_object" name="box.png" x="300" y="600" tools="key"/>
              <object id="pl2" type="places_object" name="box.png" x="420" y="600"/></object>
            <object id="ih" type="placesitems_handle_object">
              <object id="pi" type="placesitems_object" name="box.png" x="600" y="600" index="2147483647"
                      correctindex="-2147483648"/></object>)",
         "slider sp2: time inf held at 1e+06",
         {{150, 650}, {350, 650}, {470, 650}, {650, 650}}},
        {"switching info pictures placed beyond int",
         R"(<object id="ti" type="textinfoswitch" preview="box.png" previewx="2147483647" previewy="-2147483648">
              <image_switcher><image filename="box.png" x="-2147483648" y="2147483647"/>
                <image filename="box.png" x="0" y="0"/></image_switcher></object>)",
         "textinfoswitch ti: previewx 2147483647 held at 536870912",
         {}},
        {"a video at the ends of its numbers",
         R"(<object id="v" type="video" name="missing.ogv" maxclicks="-2147483648" fps="1e-45"
                    repeattime="1e30" repeatrand="nan" loop="2147483647" maxcountactive="-2147483648"
                    sounds="s,nan;t,1e30" monologs="m,-inf" active="1"/>)",
         "video v: repeattime 1e+30 held at 1e+06",
         {}},
        {"room tools whose points and parts are at int's ends",
         R"(<object id="k" name="box.png" x="1200" y="600" tool="key"/>)",
         "tool key: hx -2147483648 held at -536870912",
         {{1250, 650}},
         true,
         R"(<tool id="key" hx="-2147483648" hy="2147483647" handx="2147483647" handy="-2147483648"
                  parts="2147483647" power="nan" powertime="inf" releasetime="-1e30"/>)"},
    };
    return cases;
}

// Applies the activation lists to the room's objects, as the viewer's host does.
class TActivatingOwner : public roomtest::TRecordingOwner {
public:
    void ActivateObjects(const TObjectPathGroup& group) override {
        for (const TObjectPath& path : group) {
            if (TObject* object = mRoom != nullptr ? mRoom->FindObjectById(path.object) : nullptr) {
                object->ActivateDefault();
            }
        }
    }
    TRoom* mRoom = nullptr;
};

class ExtremeNumbersMoreTest : public roomtest::RoomPlayTest {
protected:
    void SetUp() override {
        RoomPlayTest::SetUp();
        // A profile that asks for hint blinks, so an object's blink offset is used.
        mProfile.mHintBlinkSeconds = 1;
        SetHopaUserInfo(&mProfile);
    }
    void TearDown() override {
        SetHopaUserInfo(nullptr);
        RoomPlayTest::TearDown();
    }

    static std::string Room(const Case& c) {
        return std::string(R"(<scene><Common name="ends" folder="scenes/test/"/><tools>)") + c.tools +
               R"(</tools><Objects><object id="back" name="back.png" x="1360" y="760"/>)" + c.objects +
               "</Objects></scene>";
    }

    // Loaded, shown and activated by its own lists.
    std::unique_ptr<TRoom> PlayActivating(const Case& c) {
        auto room = Play(Room(c));
        mActivator.mRoom = room.get();
        room->SetOwnerListener(&mActivator);
        return room;
    }

    // Frames of 10 ms, every fourth one drawn as the viewer draws it.
    void Frames(TRoom& room, int count) {
        for (int i = 0; i < count; ++i) {
            Wait(room, 10);
            if (i % 4 == 0) {
                room.Draw();
                for (const auto& object : room.GetObjects()) {
                    DrawAdded(*object);
                }
            }
        }
    }

    THopaBaseUserInfo mProfile;
    TActivatingOwner mActivator;
};

TEST_F(ExtremeNumbersMoreTest, ObjectsAtTheEndsOfTheirNumbersLoadPlayAndDraw) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        const long before = ResidentKb();
        auto room = PlayActivating(c);
        EXPECT_TRUE(LogContains(c.line)) << c.line;
        TTool* key = c.withKey ? TToolList::GetPlayerTools().FindById("key") : nullptr;
        if (c.withKey) {
            ASSERT_NE(key, nullptr);
            // The held tool's points are drawn around the pointer, so they stay within reach of int.
            const auto [hx, hy] = key->GetHotPoint();
            EXPECT_LE(std::abs(static_cast<long long>(hx)), kFarBeyondAnyUse);
            EXPECT_LE(std::abs(static_cast<long long>(hy)), kFarBeyondAnyUse);
        }
        Frames(*room, 5);
        for (const auto& [x, y] : c.clicks) {
            Click(*room, x, y, key);
            Frames(*room, 5);
        }
        // Past a hint blink's second.
        Frames(*room, 110);
        room->Hide();
        mActivator.mRoom = nullptr;
        room.reset();
        TToolList::GetPlayerTools().Clear();
        // A loop or list that grew with a number from the file would show here (ASan's own memory aside).
        EXPECT_LT(ResidentKb() - before, 256 * 1024) << "kB grown";
    }
}

// Records a save file could carry, read back by an object of the same description: the numbers the object
// counts on from them are held, so the next activation or part counts on without overflow.
TEST_F(ExtremeNumbersMoreTest, SavedRecordsAtIntsEndsAreHeldWhenRead) {
    {
        auto saved = Load<TActivateCounter>(R"(id="c")");
        saved->mCount = INT_MIN;
        TBaseBuffer record;
        saved->SaveState(record);
        auto counter = Load<TActivateCounter>(R"(id="c")");
        ASSERT_TRUE(RestoreObjectState(*counter, record));
        counter->Activate(0, 0, 0);
        EXPECT_TRUE(LogContains("counter c: saved count -2147483648 held at -1000000"));
        EXPECT_EQ(counter->mCount, -1000001);
    }
    {
        auto saved = Load<TTimerObject>(R"(id="t" maxactive="2147483647")");
        saved->mActivations = INT_MAX;
        TBaseBuffer record;
        saved->SaveState(record);
        auto timer = Load<TTimerObject>(R"(id="t" maxactive="2147483647")");
        ASSERT_TRUE(RestoreObjectState(*timer, record));
        // One past the maximum it was held at: this start is refused.
        timer->Activate(0, 0, 0);
        EXPECT_TRUE(LogContains("timer t: saved activations 2147483647 held at 1000001"));
        EXPECT_EQ(timer->mActivations, 1000001);
        EXPECT_FALSE(timer->IsActive());
    }
    {
        auto saved = Load<TTagObject>(R"(id="tg")");
        saved->mHintIndex = INT_MAX;
        TBaseBuffer record;
        saved->SaveState(record);
        auto tag = Load<TTagObject>(R"(id="tg")");
        ASSERT_TRUE(RestoreObjectState(*tag, record));
        tag->Unlock();
        tag->Activate(0, 0, 0);
        EXPECT_TRUE(LogContains("tag_object tg: saved hint index 2147483647 held at 1000000"));
        EXPECT_EQ(tag->mHintIndex, 1000002);
    }
    for (const int collected : {INT_MAX, INT_MIN}) {
        SCOPED_TRACE(collected);
        TXml xml(R"(<tool id="k" parts="2147483647" subpurtsdraw="1"/>)");
        TTool saved;
        saved.LoadFromXml(xml.Root());
        saved.mCollected = collected;
        TBaseBuffer record;
        saved.WriteState(record);
        TTool tool;
        tool.LoadFromXml(xml.Root());
        tool.ReadState(record);
        const int held = collected > 0 ? 1000000 : -1000000;
        EXPECT_TRUE(
            LogContains("tool k: saved collected " + std::to_string(collected) + " held at " + std::to_string(held)));
        EXPECT_EQ(tool.IsCompleteAfterOneMore(), held > 0);
        ASSERT_FALSE(tool.mInventoryImages.empty());
        EXPECT_EQ(tool.GetPartImage("x"), &tool.mInventoryImages.front());
        tool.AddPart("");
        EXPECT_EQ(tool.GetCollected(), held + 1);
        // The parts needed were held at the same bound: one more than them completes the tool.
        tool.Complete();
        tool.AddPart("");
        EXPECT_EQ(tool.GetCollected(), 1000001);
        EXPECT_TRUE(tool.IsComplete());
    }
}

// Loaded from the room file, saved, and read back by an object of the same description.
template <typename T> int LoadSaveRestore(const std::string& attributes, int T::*field) {
    auto saved = Load<T>(attributes);
    TBaseBuffer record;
    saved->SaveState(record);
    auto restored = Load<T>(attributes);
    EXPECT_TRUE(RestoreObjectState(*restored, record));
    return (*restored).*field;
}

// The numbers a record keeps are held where they come from the room file at the bound they are read back
// within, so a room that gives more saves what it holds and reads it back with no second line.
TEST_F(ExtremeNumbersMoreTest, RoomFileNumbersAreHeldAsTheirSaveIsReadBack) {
    struct HeldCase {
        const char* what;
        // Loads, saves and reads back; the number the object then holds.
        std::function<int()> play;
        const char* loadLine;
        // The words of the line a record beyond the bound would log.
        const char* savedLine;
    };
    const HeldCase cases[] = {
        {"a ticking hand starting beyond any count",
         [] {
             return LoadSaveRestore<TMovingClockArrowObject>(R"(id="h" div_num="4" start_count="2147483647")",
                                                             &TMovingClockArrowObject::mCurrent);
         },
         "moving_clock_arrow h: start_count 2147483647 held at 1000000", "saved division"},
        {"a places item showing a picture below any index",
         [] {
             return -LoadSaveRestore<TPlacesItemsObject>(R"(id="pi" index="-2147483648")", &TPlacesItemsObject::mIndex);
         },
         "placesitems_object pi: index -2147483648 held at -1000000", "saved index"},
        {"a tool used more times than any play",
         [] {
             TXml xml(R"(<tool id="k" maxclicks="2147483647"/>)");
             TTool saved;
             saved.LoadFromXml(xml.Root());
             TBaseBuffer record;
             saved.WriteState(record);
             TTool tool;
             tool.LoadFromXml(xml.Root());
             tool.ReadState(record);
             return tool.mMaxClicks;
         },
         "tool k: maxclicks 2147483647 held at 1000000", "saved clicks"},
    };
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.play(), 1000000);
        EXPECT_TRUE(LogContains(c.loadLine)) << c.loadLine;
        EXPECT_FALSE(LogContains(c.savedLine)) << c.savedLine;
    }
}

} // namespace
