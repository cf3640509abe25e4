// The particle emitter object: its emit area, starting and ending its system, drawing, its saved flag, and
// the emitter the game screen ships.

#include "app/buffer.h"
#include "app/xml_reader.h"
#include "object_test_support.h"
#include "objects/particle_object.h"

namespace {

using objtest::Load;
using objtest::ObjectTest;
using objtest::TXml;

using Points = std::vector<std::pair<int, int>>;

// Each update is 1/60 s, so 60 frames make one second of the emitter's time.
void RunFrames(TObject& object, int frames) {
    for (int i = 0; i < frames; ++i) {
        object.Update(1.0f / 60);
    }
}

class ParticleObjectTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        WriteSolidImage("fx/dot.png", 4, 4, kWhite);
        // The shared description emits 600 a second. Every particle lives a fixed 5 s, so none die
        // during a test. Speed is zero, so each particle stays where it was emitted. The colour is
        // white at both start and end, so drawn particles light the red channel.
        const std::string common = "[Default]\nnEmission=600\nfParticleLifeMin=5\nfParticleLifeMax=5\n"
                                   "fSpeedMin=0\nfSpeedMax=0\nfSizeStart=1\nfSizeEnd=1\nfSizeVar=0\n"
                                   "colColorStartR=1\ncolColorStartG=1\ncolColorStartB=1\ncolColorStartA=1\n"
                                   "colColorEndR=1\ncolColorEndG=1\ncolColorEndB=1\ncolColorEndA=1\n"
                                   "fColorVar=0\nfAlphaVar=0\nImageFile=fx/dot\nTextureRect0=0,0,4,4\n";
        // The two files differ only in fLifetime: -1 emits without end, and 1 stops after its
        // lifetime runs out.
        ASSERT_TRUE(harness::WriteFile(Root() + "/assets/fx/endless.ini", common + "fLifetime=-1\n"));
        ASSERT_TRUE(harness::WriteFile(Root() + "/assets/fx/short.ini", common + "fLifetime=1\n"));
    }

    // Copies the emitter's polygon points as integer pairs so the cases can compare them against
    // plain literals.
    static Points PointsOf(const TParticleObject& object) {
        Points points;
        for (const ParticleSystem::TPoint& point : object.mPoints) {
            points.emplace_back(point.x, point.y);
        }
        return points;
    }
};

// The area comes from the attributes. A points list makes kind 4 and sets the size from the
// bounding box, counting both ends: x 10..110 gives w 101, and y 20..80 gives 61. A two-point list
// ends up with a third point at 0,0. A single point leaves the size at zero and takes x and y from
// their own attributes. The malformed entries "1.2.3" and "4" are dropped. With particletype 2, w
// and h give kind 1 but w alone gives 2. No attributes give 3.
TEST_F(ParticleObjectTest, EmitArea) {
    struct Case {
        const char* attributes;
        int kind;
        Points points;
        float x, y, w, h;
    };
    const std::vector<Case> cases = {
        {R"(points="10.20;110.20;110.80;10.80")", 4, {{10, 20}, {110, 20}, {110, 80}, {10, 80}}, 10, 20, 101, 61},
        {R"(points="0.0; 10.10")", 4, {{0, 0}, {10, 10}, {0, 0}}, 0, 0, 11, 11},
        {R"(points="5.5" x="1" y="2")", 4, {{5, 5}}, 1, 2, 0, 0},
        {R"(points="1.2.3;4;7.8" x="1")", 4, {{7, 8}}, 1, 0, 0, 0},
        {R"(x="3" y="4" w="30" h="40" particletype="2")", 1, {}, 3, 4, 30, 40},
        {R"(w="30" particletype="2")", 2, {}, 0, 0, 30, 0},
        {"", 3, {}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        // The trace tags any failure with the attribute string that caused it.
        auto emitter = Load<TParticleObject>(c.attributes);
        EXPECT_EQ(emitter->mEmitKind, c.kind);
        EXPECT_EQ(PointsOf(*emitter), c.points);
        EXPECT_EQ(emitter->mX, c.x);
        EXPECT_EQ(emitter->mY, c.y);
        EXPECT_EQ(emitter->mW, c.w);
        EXPECT_EQ(emitter->mH, c.h);
    }
}

TEST_F(ParticleObjectTest, SystemStartsOnTheUpdateAfterActivation) {
    auto rectangle = Load<TParticleObject>(R"(particle="fx/endless.ini" x="3" y="4" w="30" h="40")");
    // Without an active attribute, updates alone never build a system.
    RunFrames(*rectangle, 3);
    EXPECT_EQ(rectangle->GetSystem(), nullptr);
    rectangle->ActivateDefault();
    // Activation takes effect on the next update, which builds the system with the emitter's
    // rectangle and place.
    RunFrames(*rectangle, 1);
    ParticleSystem* system = rectangle->GetSystem();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->mAreaType, ParticleSystem::kAreaRectangle);
    EXPECT_EQ(system->mAreaWidth, 30.0f);
    EXPECT_EQ(system->mAreaHeight, 40.0f);
    EXPECT_EQ(system->mX, 3.0f);
    EXPECT_EQ(system->mY, 4.0f);
    // A freshly started system reports an age below zero.
    EXPECT_LT(system->mAge, 0.0f);
    // Thirty frames are half a second, so about 300 particles at 600 a second. The check asks for
    // more than 100.
    RunFrames(*rectangle, 30);
    EXPECT_GT(system->mParticleCount, 100);
    // The rectangle is centred on the emitter's place.
    for (int i = 0; i < system->mParticleCount; ++i) {
        const TParticleData& particle = system->mParticles[static_cast<size_t>(i)];
        // The area is 30 by 40 around (3, 4), so x stays within 3±15 and y within 4±20.
        EXPECT_GE(particle.x, 3.0f - 15);
        EXPECT_LE(particle.x, 3.0f + 15);
        EXPECT_GE(particle.y, 4.0f - 20);
        EXPECT_LE(particle.y, 4.0f + 20);
    }

    // With active="1" the polygon emitter starts on its first update without ActivateDefault. Its
    // area width is the 101 of its bounding box.
    auto polygon = Load<TParticleObject>(R"(particle="fx/endless.ini" points="10.20;110.20;110.80;10.80" active="1")");
    RunFrames(*polygon, 1);
    ASSERT_NE(polygon->GetSystem(), nullptr);
    EXPECT_EQ(polygon->GetSystem()->mAreaType, ParticleSystem::kAreaPolygon);
    EXPECT_EQ(polygon->GetSystem()->mAreaWidth, 101.0f);
}

TEST_F(ParticleObjectTest, SystemsEndAndRestart) {
    // A lifetime of 1 s ages twice a frame, so the emitter goes idle after half a second.
    auto brief = Load<TParticleObject>(R"(particle="fx/short.ini" active="1")");
    // Twenty-five frames are about 0.42 s, short of the half second. The ten more frames reach
    // about 0.58 s, past it.
    RunFrames(*brief, 25);
    EXPECT_NE(brief->GetSystem(), nullptr);
    RunFrames(*brief, 10);
    EXPECT_EQ(brief->GetSystem(), nullptr);
    EXPECT_FALSE(brief->IsActive());
    // Once idle, further updates do not bring the system back.
    RunFrames(*brief, 10);
    EXPECT_EQ(brief->GetSystem(), nullptr);

    auto endless = Load<TParticleObject>(R"(particle="fx/endless.ini" active="1")");
    RunFrames(*endless, 300);
    ASSERT_NE(endless->GetSystem(), nullptr);
    EXPECT_TRUE(endless->IsActive());
    // Activating a running emitter drops its system at once. The next update builds a new one
    // holding a single frame's particles, about 10, well under 50.
    endless->ActivateDefault();
    EXPECT_EQ(endless->GetSystem(), nullptr);
    RunFrames(*endless, 1);
    ASSERT_NE(endless->GetSystem(), nullptr);
    EXPECT_LT(endless->GetSystem()->mParticleCount, 50);
    // After ResetState the emitter reports inactive, yet the test still expects a system after one
    // more update.
    endless->ResetState();
    EXPECT_FALSE(endless->IsActive());
    RunFrames(*endless, 1);
    EXPECT_NE(endless->GetSystem(), nullptr);
}

TEST_F(ParticleObjectTest, DrawsOnlyItsParticles) {
    // The 16-by-16 area centred on (16, 16) keeps every particle on the canvas.
    auto emitter = Load<TParticleObject>(R"(particle="fx/endless.ini" x="16" y="16" w="16" h="16" active="1")");
    RunFrames(*emitter, 30);
    BeginCanvas();
    emitter->Draw(1.0f);
    int lit = 0;
    for (int y = 0; y < kCanvasSize; ++y) {
        for (int x = 0; x < kCanvasSize; ++x) {
            lit += Pixel(x, y).r > 0;
        }
    }
    EXPECT_GT(lit, 100);
    // Invisible, it keeps emitting and draws nothing.
    emitter->mVisible = false;
    // The first particle's age shows whether the system still advances while it is hidden.
    const float before = emitter->GetSystem()->mParticles[0].age;
    RunFrames(*emitter, 5);
    EXPECT_GT(emitter->GetSystem()->mParticles[0].age, before);
    BeginCanvas();
    emitter->Draw(1.0f);
    ExpectPixels({{16, 16, kBlack}});
}

TEST_F(ParticleObjectTest, SavesItsSwitch) {
    auto running = Load<TParticleObject>(R"(id="p" particle="fx/endless.ini" active="1")");
    RunFrames(*running, 10);
    TBaseBuffer record;
    running->SaveState(record);
    // The record is 22 bytes, and its last byte holds the on flag.
    ASSERT_EQ(record.GetSize(), 22);
    EXPECT_EQ(record.GetBytes().back(), 1);
    // Loaded without active="1", the emitter gets its on state only from the restored record.
    auto restored = Load<TParticleObject>(R"(id="p" particle="fx/endless.ini")");
    ASSERT_TRUE(RestoreObjectState(*restored, record));
    EXPECT_TRUE(restored->IsActive());
    RunFrames(*restored, 1);
    EXPECT_NE(restored->GetSystem(), nullptr);
}

class ShippedSceneTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // The data root and working folder point at the executable's folder, so the test reads the
        // files the program ships.
        mShipped = std::make_unique<harness::ScopedDataRoot>(GetExecutableFolder());
        ASSERT_TRUE(SetWorkingFolderToExe());
    }
    void TearDown() override {
        // The shipped root is released before the base fixture tears down its own state.
        mShipped.reset();
        ObjectTest::TearDown();
    }

    std::unique_ptr<harness::ScopedDataRoot> mShipped;
};

TEST_F(ShippedSceneTest, GameScreenSparklesBehindTheBoard) {
    const TiXmlElement* root = LoadXmlRoot("ui/mainback.xml");
    ASSERT_NE(root, nullptr);
    const TiXmlElement* element = root->FirstChildElement("object");
    ASSERT_NE(element, nullptr);
    TParticleObject emitter;
    emitter.LoadFromXml(element, "textures/");
    // The XML is released right after loading, so the emitter must already hold everything it read
    // from the element.
    ReleaseXmlRoot();
    EXPECT_EQ(emitter.mDescription, "fx/mainback_sparkle.ini");
    EXPECT_EQ(emitter.mEmitKind, TParticleObject::kEmitRectangle);
    EXPECT_TRUE(emitter.IsActive());
    // Two seconds of updates give the shipped emitter time to load its texture and build up more
    // than 20 particles.
    RunFrames(emitter, 120);
    ASSERT_NE(emitter.GetSystem(), nullptr);
    EXPECT_TRUE(emitter.GetSystem()->mTexture);
    EXPECT_GT(emitter.GetSystem()->mParticleCount, 20);
}

} // namespace

namespace {

// Two emitters naming one description read it once between them and emit alike: each system as the file
// alone makes it, and the same particles from the same draws.
TEST_F(ParticleObjectTest, TwoEmittersNamingOneFileGetTheSameParticles) {
    auto first = Load<TParticleObject>(R"(particle="fx/endless.ini" x="3" y="4" active="1")");
    auto second = Load<TParticleObject>(R"(particle="fx/endless.ini" x="3" y="4" active="1")");
    // This system is built straight from the file with an empty texture handle, as the reference
    // each emitter's system must match.
    const ParticleSystem alone("fx/endless.ini", TTextureHandle());
    std::vector<std::vector<float>> emitted;
    for (TParticleObject* emitter : {first.get(), second.get()}) {
        // Resetting the random cursor to 7 before each emitter gives both the same sequence of
        // draws. Their particle places must then be equal.
        ParticleSystem::SetRandomCursor(7);
        RunFrames(*emitter, 2);
        const ParticleSystem* system = emitter->GetSystem();
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->mInfo.emission, alone.mInfo.emission);
        EXPECT_EQ(system->mInfo.particleLifeMin, alone.mInfo.particleLifeMin);
        EXPECT_EQ(system->mImageFile, alone.mImageFile);
        EXPECT_EQ(system->mTextureRects.size(), alone.mTextureRects.size());
        std::vector<float> places;
        for (int i = 0; i < system->mParticleCount; ++i) {
            places.push_back(system->mParticles[static_cast<size_t>(i)].x);
            places.push_back(system->mParticles[static_cast<size_t>(i)].y);
        }
        emitted.push_back(places);
    }
    EXPECT_FALSE(emitted[0].empty());
    EXPECT_EQ(emitted[0], emitted[1]);
    // Equal description keys show that the two emitters share one reading of the file.
    EXPECT_EQ(first->mDescriptionKeys, second->mDescriptionKeys);
}

} // namespace
