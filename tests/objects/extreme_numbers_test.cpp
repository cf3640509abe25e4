// Scene objects whose elements carry numbers at the ends of what a file can say (int's ends, 2^24 and
// beyond, 1e30, infinities, not-a-number): each room loads, logs what it holds, plays a few seconds of
// a second of frames under the pointer (pressed, dragged and moved with a tool), saves and restores, and stays within
// a bounded time and memory.

#include <sys/resource.h>

#include <ostream>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "harness/load_timing.h"
#include "objects/collection_objects.h"
#include "rooms/room_play_support.h"

namespace {

using objtest::At;

// One parameter of the suite. Its name is both what the test prints and the suffix of the test's
// name, so every name must be unique and use only letters, digits and underscores. The fields
// after objects and logs have defaults, so a case that gives neither lens nor collections plays
// without a tool and without a registry.
struct ExtremeCase {
    const char* name;
    // The objects of the room; those the pointer should reach stand at (100, 100) with box.png.
    const char* objects;
    // Lines the log gains (each a part of one line).
    std::vector<const char*> logs;
    // The pointer moves holding the tool "lens".
    bool lens = false;
    // A collections registry read before the room.
    const char* collections = nullptr;
};

// Each case's logs are searched as substrings among the lines logged since that case began, in no
// particular order. For example, the first case expects its cloud rect of 16777216 to be logged as
// held at 8388608, and expects a line giving the tiles its layer needs beside the 4096 drawn. Only
// the last case gives a collections registry, so it is also the only one that spells out lens as
// false.
const ExtremeCase kCases[] = {
    {"CloudsFarRightOnePixelTile",
     R"(<object id="sky" type="cloud" rect="16777216,0,800,40" imgclouds="thin.png" speed="30"/>)",
     {"clouds sky: rect 16777216 held at 8388608", "clouds sky: layer 1 needs 8389408 tiles, 4096 drawn"}},
    {"CloudsAsWideAsInt",
     R"(<object id="wide" type="cloud" rect="0,-2147483648,2147483647,2147483647" imgclouds="thin.png"
        speed="1e30" imgclouds2="thin.png" speed2="nan"/>)",
     {"clouds wide: rect -2147483648 held at -8388608", "clouds wide: rect 2147483647 held at 8388608",
      "clouds wide: speed 1e+30 held at 1e+06", "clouds wide: speed2 nan held at 0",
      "clouds wide: layer 1 needs 8388608 tiles, 4096 drawn"}},
    {"TimedStripLoopingFromIntMin",
     R"(<object id="strip" type="cadrobj" x="100" y="100" w="10" h="10" frames="2" timed="1" ctime="0.01"
        loop="-2147483648" speed="-1e30"/>)",
     {"cadrobj strip: loop -2147483648 held at -1", "cadrobj strip: speed -1e+30 held at -1e+06"}},
    {"StripWiderThanIntBelowZero",
     R"(<object id="band" type="cadrobj" w="-1" h="1" frames="2" tw="-2147483648" th="2147483647"/>
        <object id="walk" type="animlinemover" cadr_width="-1" cadr_height="2147483647" frames="2"
        tw="-2147483648" speed="nan" play="1" active="1">
          <movedat pause="1e30" diff="-inf" startX="2147483647" startY="-2147483648" endX="2000000000"
          endY="-2000000000" time="inf"/>
        </object>)",
     {"cadrobj band: tw -2147483648 held at 0", "cadrobj band: th 2147483647 held at 536870912",
      "anim walk: cadr_height 2147483647 held at 536870912", "anim walk: tw -2147483648 held at 0",
      "anim walk: speed nan held at 0", "anim walk: pause 1e+30 held at 1e+06", "anim walk: diff -inf held at -1e+06",
      "anim walk: startX 2147483647 held at 536870912", "anim walk: endY -2000000000 held at -536870912",
      "anim walk: time inf held at 1e+06"}},
    {"ShutterSlidesPastInt",
     R"(<object id="sh" type="shutter_object" name="box.png" x="100" y="100" shutter_offset="-2147483648"
        ball_offset="2147483647"><object id="sh_ball" type="cadrobj" name="box.png" x="100" y="100" w="10"
        h="10"/></object>)",
     {"shutter sh: shutter_offset -2147483648 held at -536870912",
      "shutter sh: ball_offset 2147483647 held at 536870912"}},
    {"ArcAroundARectangleBeyondInt",
     R"(<object id="arc" type="arc_mover" rectX="2147483647" rectY="-2147483648" rectW="2147483647"
        rectH="65536" startAngle="1e30" sweepAngle="-inf" time="0.01" play="1"/>)",
     {"arc mover arc: rectX 2147483647 held at 536870912", "arc mover arc: rectW 2147483647 held at 536870912",
      "arc mover arc: startAngle 1e+30 held at 1e+06", "arc mover arc: sweepAngle -inf held at -1e+06"}},
    {"ArcLoopingFromIntMin",
     R"(<object id="arc" type="arc_mover" rectX="0" rectY="0" rectW="100" rectH="100" time="0.01"
        loop="-2147483648" play="1"/>)",
     {"arc mover arc: loop -2147483648 held at -1000000"}},
    {"KnobBoundsAtIntMin",
     R"(<object id="knob" type="limitedarrow" name="box.png" x="100" y="100" lbound="-2147483648" ubound="-5"
        rightangle="inf"/>)",
     {"clock hand knob: lbound -2147483648 held at -1000000", "clock hand knob: rightangle inf held at 1e+06"}},
    {"InfraredTallerThanHalfOfInt",
     R"(<object id="ir" type="infrared" name="box.png" x="100" y="100" w="100" h="2000000000" tool="lens"
        speed="1e30"/>)",
     {"infrared ir: speed 1e+30 held at 1e+06"},
     true},
    // An overlay of the source rectangle's size would take more than a gigabyte; the picture is 100 x 100.
    // Hidden: the objects' own images are not drawn, the overlays are made all the same.
    {"InfraredSourceFarLargerThanItsPicture",
     R"(<object id="glow" type="infrared" name="box.png" texrects="0.0.12000.12000" frames="1" animmode="noloop"
        v="0"/>
        <object id="dark" type="infrared" texrects="0.0.12000.12000" frames="1" animmode="noloop" v="0"/>)",
     {}},
    {"BallsAndMechanisms",
     R"(<object id="gun" type="gun_ball" endX="2147483647" endY="-2147483648" deliveredX="2000000000"
        deliveredY="-2000000000" offBoardX="16777216" active="1"/>
        <object id="shot" type="ball_shooter_object" del_pos="-2147483648" ach_px="2147483647" ach_py="65536"/>
        <object id="beam" type="balance_object" values="99999999999,-99999999999,2147483647,0,65536"/>
        <object id="seq" type="button_seq_control" unlock_time="inf"/>
        <object id="hand" type="clockarrow" rx="1e30" ry="-inf"/>)",
     {"gun ball gun: endX 2147483647 held at 536870912", "gun ball gun: deliveredY -2000000000 held at -536870912",
      "ball shooter shot: del_pos -2147483648 held at -536870912",
      "balance beam: values 99999999999 held at 2147483647", "balance beam: values -99999999999 held at -2147483648",
      "button sequence seq: unlock_time inf held at 1e+06", "clock hand hand: rx 1e+30 held at 5.36871e+08",
      "clock hand hand: ry -inf held at -5.36871e+08"}},
    {"MoversAndCounters",
     R"(<object id="walker" type="mover" poss="2147483648,0;0,-2147483649;16777216,65536" time="1e39;0.01;nan"
        active="1"/>
        <object id="aim" type="target" targetradius="2147483647" time="inf" active="1"/>
        <object id="finder" type="finder_mover" poss="0,0;10,10" time="0.01" textx="2147483647"
        texty="-2147483648" count="2000000000" curcount="-2000000000"/>
        <object id="ticker" type="doublescorecounter" w="10" h="10" time="-1e30" loop="-2147483648"/>)",
     {"mover walker: poss 2147483648 held at 536870912", "mover walker: poss -2147483649 held at -536870912",
      "mover walker: time 1e+39 held at 1e+06", "mover walker: time nan held at 0",
      "target aim: targetradius 2147483647 held at 536870912", "target aim: time inf held at 1e+06",
      "finder mover finder: textx 2147483647 held at 536870912",
      "finder mover finder: count 2000000000 held at 1000000",
      "finder mover finder: curcount -2000000000 held at -1000000", "frame counter ticker: time -1e+30 held at -1e+06",
      "cadrobj ticker: loop -2147483648 held at -1000000"}},
    {"FadesAndLights",
     R"(<object id="veil" type="hidden" speed="1e30" maxalpha="inf" minalpha="-inf" pause="nan" active="1"/>
        <object id="lamp" type="light_obj" da="inf" mina="-1e30" maxa="1e30" mint="nan" maxt="inf"/>
        <object id="focus" type="focuser" time="-inf" active="1"/>
        <object id="fade" type="blending_obj" time="inf" active="1"/>
        <object id="flex" type="udflex" time="1e30"/>
        <object id="star" type="asterix" rot_time="-inf" active="1"/>
        <object id="press" type="light_checkbutton" unpushtime="1e30"/>
        <object id="morph" type="double_morph_obj" time="nan" min_alpha="-inf" max_alpha="inf" pause="1e30"
        pause2="-1e30" mx="2147483647" my="-2147483648"/>
        <object id="morph2" type="morph_obj2" time="inf" pause="-inf" x1="2147483647" y1="16777216" x2="-1"
        y2="-2147483648" active="1"/>)",
     {"hidden veil: speed 1e+30 held at 1e+06", "hidden veil: maxalpha inf held at 1e+06",
      "hidden veil: pause nan held at 0", "light lamp: da inf held at 1e+06", "light lamp: mint nan held at 0",
      "focuser focus: time -inf held at -1e+06", "blending fade: time inf held at 1e+06",
      "flexible flex: time 1e+30 held at 1e+06", "asterix star: rot_time -inf held at -1e+06",
      "light button press: unpushtime 1e+30 held at 1e+06", "morph morph: time nan held at 0",
      "morph morph: mx 2147483647 held at 536870912", "morph2 morph2: x1 2147483647 held at 536870912",
      "morph2 morph2: y2 -2147483648 held at -536870912"}},
    {"ImagesShapesAndGrids",
     R"(<object id="cycle" type="change_on_click" morphing_time="-inf" cur_idx="2147483647" correct_idx="-2147483648">
          <img filename="box.png"/><img filename="back.png"/></object>
        <object id="turn" type="change_on_activatep" idxs="2147483648,-1,65536">
          <object id="one" type="change_on_activate" alpha_time="nan"><img filename="box.png"/></object></object>
        <object id="area" type="shape" points="2147483647.0;-2147483648.2000000000;0.65536"/>
        <object id="maze" type="labyrinth_object" rows="65536" cols="65536"><rect width="2147483647" height="1"/>
          <map_desc start_i="2147483647" end_j="-2147483648"><map row="99999999999 1 -1"/></map_desc></object>
        <object id="note" type="note_collection_item" text_alpha_time="inf" tx="2147483647" ty="-2000000000"/>)",
     {"change_on_click cycle: morphing_time -inf held at -1e+06", "change_on_activate one: alpha_time nan held at 0",
      "change_on_activatep turn: idxs 2147483648 held at 1000000", "shape area: points 2147483647 held at 536870912",
      "shape area: points -2147483648 held at -536870912", "labyrinth maze: 65536 x 65536 cells refused",
      "note item note: text_alpha_time inf held at 1e+06", "note item note: tx 2147483647 held at 536870912"}},
    {"CollectionNumbersPastInt",
     R"(<object id="coins" type="note_collection"/><object id="gold" type="note_collection_item"/>)",
     {"collections gold: number 2147483647 held at 1000000", "collections lead: number -2147483648 held at -1000000"},
     false,
     R"(<collections><collection name="coins" picture="scenes/test/box.png"><item name="gold" number="2147483647"/>
        <item name="lead" number="-2147483648" collected="1"/></collection></collections>)"},
};

// Named by its case wherever the test prints its parameter (the CTest names among them).
void PrintTo(const ExtremeCase& c, std::ostream* out) {
    *out << c.name;
}

// The most memory the process has held so far, in megabytes.
long PeakMegabytes() {
    // Zero-initialised, so any field getrusage does not fill reads as zero.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is the process's highest resident size in kilobytes, so dividing by 1024
    // gives whole megabytes, rounded down. The mark never falls, so two readings show only how far
    // a stretch of work raised the highest mark so far.
    return usage.ru_maxrss / 1024;
}

// Room-play support joined to a googletest parameter. Each kCases entry runs as a separate test
// with its own SetUp and TearDown around it.
class ExtremeNumbersTest : public roomtest::RoomPlayTest, public testing::WithParamInterface<ExtremeCase> {
protected:
    void SetUp() override {
        RoomPlayTest::SetUp();
        // A 1 by 8 solid white picture in the room's folder, written before any room opens, for
        // the cloud cases that name thin.png as their layers' image.
        WriteSolidImage("scenes/test/thin.png", 1, 8, kWhite);
    }
    void TearDown() override {
        // Drops the registry the collections case creates before the base teardown runs, so its
        // items do not carry into the next case.
        TCollectionsRegistry::DestroyInstance();
        RoomPlayTest::TearDown();
    }

    std::unique_ptr<TRoom> Open(const ExtremeCase& c) {
        // Every case's objects come after the same background object, in a room whose folder is
        // scenes/test/, where SetUp writes thin.png.
        return Play(std::string(R"(<scene><Common name="edge" folder="scenes/test/"/><Objects>)") +
                    R"(<object id="back" name="back.png" x="1360" y="760"/>)" + c.objects + "</Objects></scene>");
    }

    // Frames of 20 ms: the first presses on the objects at (100, 100), the next ones drag across them and the
    // rest move over them.
    void PlayFrames(TRoom& room, int frames, TTool* tool) {
        // The pointer's five stops, cycled by frame % 5. Only (150, 150) falls inside an object at
        // (100, 100) showing box.png, so the drag leaves and re-enters it. Frame 0 presses at
        // (150, 150), and frames 1 to 4 drag through (20, 150), (150, 20), (250, 250) and (150,
        // 150). Frame 5 releases at path[0], since 5 % 5 is 0, and every later frame only moves.
        const int path[][2] = {{150, 150}, {20, 150}, {150, 20}, {250, 250}, {150, 150}};
        for (int frame = 0; frame < frames; ++frame) {
            const int* at = path[frame % 5];
            if (frame == 0) {
                room.OnMouseDown(Ptr(At(at[0], at[1], tool)));
            } else if (frame < 5) {
                room.OnMouseMove(Ptr(At(at[0], at[1], tool)));
                room.OnMouseDrag(Ptr(At(at[0], at[1], tool)));
            } else if (frame == 5) {
                // Reached only when frames exceeds 5. Both callers pass more, so each play both
                // presses and releases.
                room.OnMouseUp(Ptr(At(at[0], at[1], tool)));
            } else {
                room.OnMouseMove(Ptr(At(at[0], at[1], tool)));
            }
            // Each frame advances the room 20 ms and then draws it. The first play's 60 frames are
            // 1.2 s of room time, and the 20 after the restore are 0.4 s.
            Wait(room, 20);
            room.Draw();
        }
    }
};

TEST_P(ExtremeNumbersTest, LoadsLogsAndPlaysWithinBounds) {
    const ExtremeCase& c = GetParam();
    // The log's length before the case, so that lines left by earlier cases cannot satisfy this
    // case's expectations.
    const size_t linesBefore = harness::LogLines().size();
    // Growth is judged against the process's highest mark so far. A case only shows growth where
    // it lifts that mark above any earlier case's peak.
    const long peakBefore = PeakMegabytes();
    // The room plays on this thread: its processor time leaves out what the machine gives other work.
    const double start = harness::ThreadSeconds();
    // The registry is filled before the room opens, so that collection objects can find their
    // items while they load.
    if (c.collections != nullptr) {
        objtest::TXml collections(c.collections);
        TCollectionsRegistry::CreateInstance()->LoadFromXml(collections.Root());
    }
    // The lens exists in every case, but the pointer holds it only when the case asks for it.
    objtest::TTestTool lens("lens");
    TTool* tool = c.lens ? &lens : nullptr;

    auto room = Open(c);
    // Each object in the room's list is started as its own activation would start it, so timers,
    // movers and fades run without any click.
    for (const auto& object : room->mObjects) {
        object->ActivateDefault();
    }
    PlayFrames(*room, 60, tool);
    TBaseBuffer saved;
    // The played room's state is written, then read into a freshly opened room of the same
    // description. The read comes before that room plays any frame.
    room->WriteState(saved);
    auto restored = Open(c);
    restored->ReadState(saved);
    // Checked after the read, so a failure while writing or reading the record both show here.
    EXPECT_FALSE(saved.IsFailed());
    // The restored room gets the same pointer path again, pressing and releasing once more.
    PlayFrames(*restored, 20, tool);

    const std::vector<std::string> lines = harness::LogLines();
    for (const char* wanted : c.logs) {
        bool found = false;
        // The scan starts at the first line this case logged and stops at the first line that
        // contains the wanted text.
        for (size_t i = linesBefore; i < lines.size() && !found; ++i) {
            found = lines[i].find(wanted) != std::string::npos;
        }
        EXPECT_TRUE(found) << wanted;
    }
    // Thread processor time runs from before the registry and room are made, so loading, both
    // plays, the save and the restore all count.
    const double seconds = harness::ThreadSeconds() - start;
    // Both costs are reported against the same limits the expectations below enforce: 60 processor
    // seconds and 256 MB of peak growth.
    harness::ReportCost("scene objects' extreme numbers, processor", seconds, 60.0, "s");
    harness::ReportCost("scene objects' extreme numbers, peak growth", PeakMegabytes() - peakBefore, 256, "MB");
    EXPECT_LT(seconds, 60.0) << "processor seconds";
    // A second reading of the peak, taken after the report, is held strictly below 256 MB.
    EXPECT_LT(PeakMegabytes() - peakBefore, 256);
}

// Each case becomes SceneObjects/ExtremeNumbersTest.LoadsLogsAndPlaysWithinBounds/ followed by the
// case's name, which is why the names must be valid and unique.
INSTANTIATE_TEST_SUITE_P(SceneObjects, ExtremeNumbersTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ExtremeCase>& info) { return info.param.name; });

} // namespace
