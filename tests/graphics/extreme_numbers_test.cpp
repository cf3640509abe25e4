// Descriptions whose numbers are the extremes a broken or hostile file can hold (the ends of int, far
// beyond any screen, infinities and not-a-number): each loads, logs what it held, runs and draws a few
// frames, and stays within a bounded time and memory.

#include <climits>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "app/buffer.h"
#include "app/ini_file.h"
#include "bounded_run.h"
#include "graphics/cadr_image.h"
#include "graphics/key_track.h"
#include "graphics/move_obj.h"
#include "graphics/particle_system.h"
#include "graphics/spline_path.h"
#include "graphics/sprite_description.h"
#include "graphics/static_image.h"
#include "graphics/value_cycler.h"
#include "graphics_fixture.h"
#include "path_file.h"

namespace {

using harness::LogContains;

// Sixty updates of a sixtieth of a second.
constexpr int kFrames = 60;
// Every update below uses this step; the graphics-description test alternates it with 1e30.
constexpr float kFrameSeconds = 1.0f / 60.0f;

// Each case's ImageFile refers to fx/dot, so the 4x4 white image is written before every test.
class ExtremeNumbersTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        WriteSolidImage("fx/dot.png", 4, 4, kWhite);
    }
};

// Ini lines appended after "[Default]" and "ImageFile=fx/dot" to form the whole description.
struct TParticleCase {
    const char* keys;
    // Lines the description must log; none for values that are kept as they are.
    std::vector<std::string> lines;
    // Points handed to the system as its emit polygon, as the particle object hands its own.
    std::vector<ParticleSystem::TPoint> polygon;
};

// Out-of-range integers are held at per-key bounds, such as nEmission at 100000 or 0. Floats
// beyond ±5.36871e+08 are held there, and nan is held at 0. Only some keys in each case list a
// line, and LogContains checks presence only, so lines for the unlisted keys are neither required
// nor forbidden.
TEST_F(ExtremeNumbersTest, ParticleDescriptions) {
    const std::string owner = "particles fx/extreme.ini: ";
    const std::vector<TParticleCase> cases = {
        {"nEmission=2147483647\n", {owner + "nEmission 2147483647 held at 100000"}, {}},
        {"nEmission=-2147483648\nfLifetime=nan\n",
         {owner + "nEmission -2147483648 held at 0", owner + "fLifetime nan held at 0"},
         {}},
        {"nEmission=65536\nfLifetime=1e30\nfParticleLifeMin=-1e30\nfParticleLifeMax=inf\n",
         {owner + "fLifetime 1e+30 held at 5.36871e+08", owner + "fParticleLifeMin -1e+30 held at -5.36871e+08",
          owner + "fParticleLifeMax inf held at 5.36871e+08"},
         {}},
        {"nEmission=2000000000\nfSpeedMin=1e30\nfSpeedMax=-1e30\nfGravityMin=inf\nfGravityMax=16777216\n"
         "fRadialAccelMin=-inf\nfRadialAccelMax=1e30\nfTangentialAccelMin=nan\nfTangentialAccelMax=2000000000\n",
         {owner + "fSpeedMin 1e+30 held at 5.36871e+08", owner + "fGravityMin inf held at 5.36871e+08",
          owner + "fRadialAccelMin -inf held at -5.36871e+08", owner + "fTangentialAccelMin nan held at 0",
          owner + "fTangentialAccelMax 2e+09 held at 5.36871e+08"},
         {}},
        {"nEmission=16777216\nfSizeStart=1e30\nfSizeEnd=-1e30\nfSizeVar=inf\nfSpinStart=-inf\nfSpinEnd=1e30\n"
         "fSpinVar=nan\n",
         {owner + "fSizeStart 1e+30 held at 5.36871e+08", owner + "fSizeVar inf held at 5.36871e+08",
          owner + "fSpinVar nan held at 0"},
         {}},
        {"nEmission=1000\ncolColorStartR=1e30\ncolColorStartA=-1e30\ncolColorEndG=inf\ncolColorEndA=nan\n"
         "fColorVar=1e30\nfAlphaVar=-inf\nfDirection=1e30\nfSpread=inf\n",
         {owner + "colColorStartR 1e+30 held at 5.36871e+08", owner + "colColorEndA nan held at 0",
          owner + "fAlphaVar -inf held at -5.36871e+08", owner + "fSpread inf held at 5.36871e+08"},
         {}},
        {"nEmission=1000\nSrcAreaType=2\nSrcAreaSizeX=1e30\nSrcAreaSizeY=-inf\n",
         {owner + "SrcAreaSizeX 1e+30 held at 5.36871e+08", owner + "SrcAreaSizeY -inf held at -5.36871e+08"},
         {}},
        {"nEmission=1000\nSrcAreaType=1\nSrcAreaSizeX=inf\nSrcAreaSizeY=nan\n",
         {owner + "SrcAreaSizeX inf held at 5.36871e+08", owner + "SrcAreaSizeY nan held at 0"},
         {}},
        // Rectangles outside the texture are skipped, as malformed ones are; type codes that are no type
        // emit from the point itself.
        {"nEmission=1000\nTextureRect0=2147483647,2147483647,2147483647,2147483647\n"
         "TextureRect1=99999999999,0,1,1\nTextureRect2=0,0,-2147483648,-2147483648\nTextureRect3=0,0,2,2\n"
         "SrcAreaType=-2147483648\niDrawMode=2147483647\nbUseRandomRect=-1\n",
         {},
         {}},
        {"nEmission=1000\nfParticleLifeMin=0\nfParticleLifeMax=0\nSrcAreaType=4\n",
         {},
         {{2000000000, -2000000000}, {-2000000000, 2000000000}, {2147483647, 2147483647}, {-2147483648, 0}}},
    };
    for (const TParticleCase& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each case gets its own bounded run, labelled with its keys. run.Check() at the end of
        // the case applies the bound to everything between.
        harness::TBoundedRun run(c.keys);
        ASSERT_TRUE(harness::WriteFile(Root() + "/assets/fx/extreme.ini",
                                       std::string("[Default]\nImageFile=fx/dot\n") + c.keys));
        ParticleSystem system("fx/extreme.ini", TTextureHandle());
        for (const std::string& line : c.lines) {
            EXPECT_TRUE(LogContains(line)) << line;
        }
        // Forces emission as if freshly started. A lifetime of -1 keeps the age at -1, and any
        // other lifetime starts the age at 0.
        system.mStopped = false;
        system.mAge = system.mInfo.lifetime == -1 ? -1 : 0;
        // Only the SrcAreaType=4 case supplies a polygon. Its points sit at and near int's ends,
        // and its particles live 0 seconds.
        if (!c.polygon.empty()) {
            system.SetEmitPolygon(c.polygon);
        }
        // Each frame updates, moves and draws. The live count must stay within kMaxParticles even
        // when nEmission asks for billions.
        BeginCanvas();
        for (int frame = 0; frame < kFrames; ++frame) {
            system.Update(kFrameSeconds);
            system.MoveParticles(kFrameSeconds);
            system.Draw(1.0f, 3, 3);
            EXPECT_LE(system.mParticleCount, ParticleSystem::kMaxParticles);
        }
        run.Check();
    }
}

// Chooses which loader and which object type each case in GraphicsDescriptions uses.
enum class TDescriptionKind { kStrip, kTimedStrip, kKeyFrames, kImage, kSprite, kMover };

struct TDescriptionCase {
    TDescriptionKind kind;
    // An element of a room file, or the text of a sprite description.
    std::string text;
    // Whole log messages the case must produce, prefixed by the object's kind and name.
    std::vector<std::string> lines;
};

// A path far beyond any screen, with numbers that are no numbers, for the movers to follow.
std::string FarPathFile() {
    // Builds one path named "far" with three points of seven values each. The test expects
    // INT32_MIN to be logged as held at -536870912, and inf as held at 5.36871e+08.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return TPathFile()
        .Count(1)
        .Path("far", {{INT32_MIN, INT32_MAX, inf, nan, -inf, 1e30f, inf},
                      {INT32_MAX, INT32_MIN, nan, inf, 1e30f, -inf, -1e30f},
                      {16777216, -16777216, 0, 0, 0, 0, nan}})
        .Bytes();
}

// The global path set is loaded first because the mover cases name tr="far". It is cleared after
// the loop, so later tests do not find this path.
TEST_F(ExtremeNumbersTest, GraphicsDescriptions) {
    WriteSolidImage("fx/strip.png", 8, 4, kWhite);
    GetGlobalPathSet().LoadBytes("trajectories.dat", FarPathFile());
    EXPECT_TRUE(LogContains("trajectories.dat path far: point -2147483648 held at -536870912"));
    EXPECT_TRUE(LogContains("trajectories.dat path far: point value inf held at 5.36871e+08"));
    // Frame counts have their own cap: 16777216 frames are logged as reduced to 4096, not held at
    // the coordinate bound.
    const std::vector<TDescriptionCase> cases = {
        {TDescriptionKind::kStrip,
         R"(<strip filename="fx/strip" x="2147483647" y="-2147483648" frames="16777216" speed="-inf" cadrw="1"
                   cadrh="2147483647" tw="-2147483648" startcadr="2147483647" scale="1e30" angle="inf"
                   centerx="2147483647" centery="-2147483648"/>)",
         {"frame strip fx/strip: x 2147483647 held at 536870912", "frame strip fx/strip: 16777216 frames, using 4096",
          "frame strip fx/strip: speed -inf held at -5.36871e+08",
          "frame strip fx/strip: cadrh 2147483647 held at 536870912",
          "frame strip fx/strip: scale 1e+30 held at 5.36871e+08",
          "frame strip fx/strip: angle inf held at 5.36871e+08"}},
        {TDescriptionKind::kStrip,
         R"(<strip filename="fx/strip" frames="65536" speed="nan" cadrw="-2147483648" cadrh="1" scale="0"
                   scalex="-1e30" scaley="nan"/>)",
         {"frame strip fx/strip: speed nan held at 0", "frame strip fx/strip: scalex -1e+30 held at -5.36871e+08"}},
        {TDescriptionKind::kTimedStrip,
         R"(<strip filename="fx/strip" frames="4" cadrw="2" cadrh="2" ctime="1e30,-inf,nan,0,2000000000"/>)",
         {"frame strip fx/strip: ctime 1e+30 held at 5.36871e+08"}},
        {TDescriptionKind::kKeyFrames,
         R"(<frames name="far" time="-1e30" x="2147483647" y="2147483647" scalex="inf" scaley="-inf" a="nan"
                   angle="1e30"><item name="fx/strip" x="2147483647" y="-2147483648"/><item name="fx/strip"/></frames>)",
         {"key frames far: time -1e+30 held at -5.36871e+08", "key frames far: x 2147483647 held at 536870912",
          "key frames far: a nan held at 0", "key frames far item fx/strip: y -2147483648 held at -536870912"}},
        {TDescriptionKind::kImage,
         R"(<image filename="fx/strip" x="2147483647" y="-2147483648" angle="2147483647" alpha="inf"
                   trancex="2147483647" trancey="-2147483648" scx="1e30" scy="-1e30" tcx="2147483647" tcy="0"/>)",
         {"image fx/strip: x 2147483647 held at 536870912", "image fx/strip: angle 2147483647 held at 536870912",
          "image fx/strip: alpha inf held at 5.36871e+08", "image fx/strip: trancex 2147483647 held at 536870912",
          "image fx/strip: scx 1e+30 held at 5.36871e+08", "image fx/strip: tcx 2147483647 held at 536870912"}},
        {TDescriptionKind::kImage,
         R"(<image filename="fx/strip" x="16777216" y="65536" scx="nan" scy="16777216" alpha="-1e30"/>)",
         {"image fx/strip: scx nan held at 0"}},
        {TDescriptionKind::kSprite,
         "[Main]\nX=1e30\nY=-inf\nFrames=2147483647,-2147483648,99999999999,0\nFrameDelays=2147483647,-1\n"
         "Scales=nan,1e30\nAngles=inf\nStartFrame=-2147483648\nStartColor=ffffffff\nColorDelay=2147483647\n",
         {"sprite sprite.ini: X 1e+30 held at 5.36871e+08", "sprite sprite.ini: Frames 2147483647 held at 536870912",
          "sprite sprite.ini: FrameDelays 2147483647 held at 536870912", "sprite sprite.ini: Scales nan held at 0",
          "sprite sprite.ini: Angles inf held at 5.36871e+08",
          "sprite sprite.ini: StartFrame -2147483648 held at -536870912",
          "sprite sprite.ini: ColorDelay 2147483647 held at 536870912"}},
        {TDescriptionKind::kSprite,
         "[Main]\nFrames=1,2,3\nUseDeltaAngle=-2147483648\nAngle=-1e30\nScale=inf\n",
         {"sprite sprite.ini: Angle -1e+30 held at -5.36871e+08", "sprite sprite.ini: Scale inf held at 5.36871e+08"}},
        {TDescriptionKind::kMover,
         R"(<mover tr="far" offx="2147483647" offy="-2147483648" scale="inf" movetime="1e30" addangle="nan"
                   startagaintime="-1e30" filename="fx/strip" frames="2" cadrw="4" cadrh="4"/>)",
         {"trajectory mover far: offx 2147483647 held at 536870912",
          "trajectory mover far: movetime 1e+30 held at 5.36871e+08", "trajectory mover far: addangle nan held at 0"}},
        {TDescriptionKind::kMover,
         R"(<mover tr="far" movetime="2000000000" startagaintime="0.1"><item name="fx/strip" x="-2147483648"/></mover>)",
         {}},
    };
    for (const TDescriptionCase& c : cases) {
        SCOPED_TRACE(c.text);
        harness::TBoundedRun run(c.text);
        TiXmlDocument document;
        // Sprite text is ini, not XML, so the document stays unparsed and its root element is null
        // for those cases; the sprite branch never reads it.
        if (c.kind != TDescriptionKind::kSprite) {
            document.Parse(c.text.c_str());
            ASSERT_FALSE(document.Error()) << document.ErrorDesc();
        }
        const TiXmlElement* element = document.RootElement();
        std::vector<std::unique_ptr<DrawObject>> drawn;
        switch (c.kind) {
        case TDescriptionKind::kStrip:
        // Timed strips read their ctime list after the strip itself, then play with INT_MIN. Plain
        // strips play endlessly. The qualified calls skip virtual dispatch, so each named class's
        // own Play runs.
        case TDescriptionKind::kTimedStrip: {
            auto strip = std::make_unique<TTimeCadrImage>();
            strip->LoadFromXml(element, true, "");
            if (c.kind == TDescriptionKind::kTimedStrip) {
                strip->LoadTimes(element);
                strip->TTimeCadrImage::Play(INT_MIN);
            } else {
                strip->TCadrImage::Play(TCadrImage::kEndless);
            }
            drawn.push_back(std::move(strip));
            break;
        }
        case TDescriptionKind::kKeyFrames: {
            auto frames = std::make_unique<TCadrImage2>();
            frames->LoadFromXml(element, true);
            frames->Restart();
            drawn.push_back(std::move(frames));
            break;
        }
        case TDescriptionKind::kImage: {
            auto image = std::make_unique<StaticImage>();
            LoadStaticImageFromXml(*image, element, "");
            // The XML loader only records the name, so SetImage is what loads the texture before
            // drawing.
            image->SetImage(image->mImageName);
            drawn.push_back(std::move(image));
            break;
        }
        case TDescriptionKind::kSprite: {
            IniFile_t ini;
            ini.LoadBytes(c.text, true);
            auto sprite = std::make_unique<AnimObject2>();
            // "sprite.ini" is the name that appears in the logged lines ("sprite sprite.ini:
            // ...").
            sprite->LoadIni(ini, "sprite.ini");
            sprite->Restart();
            drawn.push_back(std::move(sprite));
            break;
        }
        case TDescriptionKind::kMover: {
            auto mover = std::make_unique<TrajectoryMoverCadrImage2>();
            mover->LoadFromXml(element);
            drawn.push_back(std::move(mover));
            break;
        }
        }
        for (const std::string& line : c.lines) {
            EXPECT_TRUE(LogContains(line)) << line;
        }
        BeginCanvas();
        for (int frame = 0; frame < kFrames; ++frame) {
            for (const auto& object : drawn) {
                // Even frames advance by a sixtieth of a second and odd frames by 1e30, so each
                // object meets both an ordinary step and an enormous one.
                object->Update(frame % 2 == 0 ? kFrameSeconds : 1e30f);
                object->Draw(1.0f);
            }
        }
        run.Check();
    }
    // Clearing the shared set keeps the far path from leaking into other tests.
    GetGlobalPathSet().Clear();
}

// Saved states whose counters stand at int's ends: restored, each plays on without passing them.
TEST_F(ExtremeNumbersTest, SavedStatesAtTheEndsOfInt) {
    // INT32_MAX - 1 and -1 sit one step inside and beside the ends, so values just within the
    // bounds are restored as well.
    for (int32_t extreme : {INT32_MAX, INT32_MIN, INT32_MAX - 1, -1}) {
        SCOPED_TRACE(extreme);
        // The fields are written in the order RestoreState reads them. The unlabelled fields are
        // zeros or a 1 flag byte, so only the counters carry the extreme value.
        TBaseBuffer strip;
        strip.WriteByte(1);
        strip.WriteInt32(0);
        strip.WriteInt32(0);
        strip.WriteInt32(extreme); // loops done
        strip.WriteInt32(extreme); // loop count
        strip.WriteInt32(0);
        strip.WriteInt32(extreme); // loops left
        strip.WriteByte(1);
        strip.WriteInt32(extreme); // time cursor
        TTimeCadrImage timed;
        // Gives the strip two 4x4 frames from an 8-wide texture, each lasting zero seconds, so the
        // restored counters are advanced at once.
        timed.mTextureWidth = 8;
        timed.SetFrames(0, 2, 4, 4);
        timed.mTimes = {0.0f, 0.0f};
        timed.RestoreState(strip);

        TBaseBuffer track;
        TKeyTrack written;
        written.values = {0, 1, 2};
        written.times = {0, 1, 2};
        // The track is written with an extreme segment and repeat count, then read into a fresh
        // track. The read copy is the one played, so any holding happens on read.
        written.segment = extreme;
        written.repeats = extreme;
        written.StartSegment(0);
        written.Write(track);
        TKeyTrack keys;
        keys.Read(track);

        TBaseBuffer cycle;
        TValueCycler source;
        // Set up normally first, then the counters are overwritten with the extreme so they go
        // through Write and Read.
        source.Setup(0, 1, 2, 0);
        source.segmentIndex = extreme;
        source.cyclesDone = extreme;
        source.cycleLimit = extreme;
        source.Write(cycle);
        TValueCycler cycler;
        cycler.Read(cycle);

        for (int frame = 0; frame < kFrames; ++frame) {
            // Both the base strip's Update and the timed strip's own Update are called every
            // frame, each with a full second.
            timed.TCadrImage::Update(1.0f);
            timed.Update(1.0f);
            keys.Update(1.0f);
            cycler.Update(1.0f);
        }
    }
    // Checked after the loop because the log collects lines from all four values. The track's
    // three keys are logged as held at segment 3, and the cycler's saved segment is logged as held
    // at 4.
    EXPECT_TRUE(LogContains("frame strip: saved loops done 2147483647 held at 2147483646"));
    EXPECT_TRUE(LogContains("frame strip: saved loops left -2147483648 held at -1"));
    EXPECT_TRUE(LogContains("key track: saved segment 2147483647 held at 3"));
    EXPECT_TRUE(LogContains("value cycler: saved segment 2147483647 held at 4"));
}

} // namespace
