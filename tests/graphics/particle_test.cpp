// Particle systems: description keys, emission over stepped time, the random table's arithmetic, emit
// areas, movement and drawing; the simple sprite particle; 3 x 3 transforms.

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/count_bounds.h"
#include "app/ini_file.h"
#include "graphics/matrix3.h"
#include "graphics/particle.h"
#include "graphics/particle_system.h"
#include "graphics/texture_cache.h"
#include "graphics_fixture.h"

namespace {

// Every test here writes a 4 x 4 white image at fx/dot, which the descriptions written by WriteIni
// name as their texture.
class ParticleTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        WriteSolidImage("fx/dot.png", 4, 4, kWhite);
    }
    // A description with the given keys after a texture line.
    void WriteIni(const std::string& keys) {
        // The keys follow a [Default] section and its ImageFile line, so they are read from that
        // section with the dot texture.
        ASSERT_TRUE(harness::WriteFile(Root() + "/assets/fx/test.ini", "[Default]\nImageFile=fx/dot\n" + keys));
    }
    // Starts a system the way its owner does: at a point, endless when its lifetime is -1.
    static void Start(ParticleSystem& system, float x, float y) {
        system.mStopped = false;
        system.mAge = system.mInfo.lifetime == -1 ? -1 : 0;
        // Setting the previous position equal to the current one means the first update sees no
        // movement to spread particles along.
        system.mX = system.mPreviousX = x;
        system.mY = system.mPreviousY = y;
    }
};

TEST_F(ParticleTest, DescriptionKeys) {
    // TextureRect3 is never read, because TextureRect2 is missing. iDrawMode=1 selects additive
    // blending.
    WriteIni("nEmission=60\nfLifetime=2.5\nfSpeedMin=3\ncolColorStartR=0.25\nfAlphaVar=0\niDrawMode=1\n"
             "bUseRandomRect=0\nbRelative=1\nTextureRect0=0,0,2,2\nTextureRect1=2,2,2,2\nTextureRect3=0,2,2,2\n"
             "SrcAreaSizeX=40\nSrcAreaSizeY=4\nSrcAreaType=1\n");
    // An empty handle means the system has no mask texture.
    ParticleSystem system("fx/test.ini", TTextureHandle());
    // A freshly read system stays stopped until something starts it.
    EXPECT_TRUE(system.mStopped);
    EXPECT_EQ(system.mInfo.emission, 60);
    EXPECT_FLOAT_EQ(system.mInfo.lifetime, 2.5f);
    EXPECT_FLOAT_EQ(system.mInfo.speedMin, 3);
    EXPECT_FLOAT_EQ(system.mInfo.speedMax, 1) << "keys not given keep their defaults";
    EXPECT_FLOAT_EQ(system.mInfo.colorStart[0], 0.25f);
    EXPECT_FLOAT_EQ(system.mInfo.alphaVar, 0);
    EXPECT_FLOAT_EQ(system.mInfo.sizeVar, 0.5f);
    EXPECT_EQ(system.mBlend, TRenderState::kBlendAdd);
    EXPECT_FALSE(system.mUseRandomRect);
    EXPECT_TRUE(system.mInfo.relative);
    EXPECT_TRUE(system.mTexture);
    EXPECT_EQ(system.mTextureRects.size(), 2u) << "reading stops at the first missing number";
    EXPECT_EQ(system.mAreaType, ParticleSystem::kAreaRectangle);
    EXPECT_FLOAT_EQ(system.mAreaWidth, 40);

    // Neither a file without a [Default] section nor a missing file changes any default.
    ASSERT_TRUE(harness::WriteFile(Root() + "/assets/fx/other.ini", "[Other]\nnEmission=5\n"));
    for (const char* file : {"fx/other.ini", "fx/missing.ini"}) {
        ParticleSystem defaults(file, TTextureHandle());
        EXPECT_EQ(defaults.mInfo.emission, 50) << file;
        EXPECT_FALSE(defaults.mTexture) << file;
        EXPECT_EQ(defaults.mImageFile, "textures/fx/particles");
        // Drawing without a texture is exercised too. The test only needs the call to return.
        defaults.Draw(1, 0, 0);
    }
}

// Everything a system takes from its description, as text.
std::string DescribeSystem(const ParticleSystem& system) {
    // Turns every field read from a description into one string, so two systems compare in a
    // single expectation and a mismatch prints both sets of values. std::to_string keeps six
    // decimals for each float.
    const TParticleInfo& d = system.mInfo;
    std::string text = std::to_string(d.emission) + (d.relative ? " relative" : " absolute");
    for (float value : {d.lifetime,
                        d.particleLifeMin,
                        d.particleLifeMax,
                        d.direction,
                        d.spread,
                        d.speedMin,
                        d.speedMax,
                        d.gravityMin,
                        d.gravityMax,
                        d.radialAccelMin,
                        d.radialAccelMax,
                        d.tangentialAccelMin,
                        d.tangentialAccelMax,
                        d.sizeStart,
                        d.sizeEnd,
                        d.sizeVar,
                        d.spinStart,
                        d.spinEnd,
                        d.spinVar,
                        d.colorStart[0],
                        d.colorStart[1],
                        d.colorStart[2],
                        d.colorStart[3],
                        d.colorEnd[0],
                        d.colorEnd[1],
                        d.colorEnd[2],
                        d.colorEnd[3],
                        d.colorVar,
                        d.alphaVar,
                        system.mAreaWidth,
                        system.mAreaHeight}) {
        text += " " + std::to_string(value);
    }
    text += " blend " + std::to_string(system.mBlend) + " " + system.mImageFile + (system.mTexture ? " +" : " -") +
            " area " + std::to_string(system.mAreaType) + (system.mUseRandomRect ? " random" : " in turn");
    for (const TFrameRect& rect : system.mTextureRects) {
        text += " [" + std::to_string(rect.x) + "," + std::to_string(rect.y) + "," + std::to_string(rect.w) + "," +
                std::to_string(rect.h) + "]";
    }
    return text;
}

// The shared description of a file makes the system the file itself makes, whatever else the file holds;
// systems naming one file share it while one of them holds it, and a file read after the last is let go is
// read anew.
TEST_F(ParticleTest, ASharedDescriptionMakesTheSystemItsFileMakes) {
    // One key for each float field, in the same order that DescribeSystem lists the fields.
    const char* const numbers[] = {"fLifetime",
                                   "fParticleLifeMin",
                                   "fParticleLifeMax",
                                   "fDirection",
                                   "fSpread",
                                   "fSpeedMin",
                                   "fSpeedMax",
                                   "fGravityMin",
                                   "fGravityMax",
                                   "fRadialAccelMin",
                                   "fRadialAccelMax",
                                   "fTangentialAccelMin",
                                   "fTangentialAccelMax",
                                   "fSizeStart",
                                   "fSizeEnd",
                                   "fSizeVar",
                                   "fSpinStart",
                                   "fSpinEnd",
                                   "fSpinVar",
                                   "colColorStartR",
                                   "colColorStartG",
                                   "colColorStartB",
                                   "colColorStartA",
                                   "colColorEndR",
                                   "colColorEndG",
                                   "colColorEndB",
                                   "colColorEndA",
                                   "fColorVar",
                                   "fAlphaVar"};
    std::string every = "nEmission=70\nbRelative=1\niDrawMode=0\nbUseRandomRect=0\nSrcAreaSizeX=40\n"
                        "SrcAreaSizeY=7\nSrcAreaType=1\nTextureRect0=0,0,2,2\nTextureRect1=2,2,2,2\n";
    for (size_t i = 0; i < std::size(numbers); ++i) {
        // Each key gets its own value (0.25, 0.375, 0.5 and so on), so a key read into the wrong
        // field changes the description.
        every += std::string(numbers[i]) + "=" + std::to_string(0.25 + 0.125 * static_cast<double>(i)) + "\n";
    }
    std::string manyRects;
    // The keys are numbered 0 to kMostTextureRects, which is one more rectangle than the bound
    // allows.
    for (int i = 0; i <= kMostTextureRects; ++i) {
        manyRects += "TextureRect" + std::to_string(i) + "=0,0,1,1\n";
    }
    struct TCase {
        const char* what;
        std::string text;
    };
    const TCase cases[] = {
        {"every key", "[Default]\nImageFile=fx/dot\n" + every + "unknown=1\n[Other]\nnEmission=3\n"},
        {"keys after a missing rect", "[Default]\nImageFile=fx/dot\nTextureRect0=0,0,2,2\nTextureRect2=1,1,1,1\n"},
        {"rects past their bound", "[Default]\nImageFile=fx/dot\n" + manyRects},
        {"no section Default", "[Other]\n" + every},
        {"empty", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(harness::WriteFile(Root() + "/assets/fx/shared.ini", c.text));
        const ParticleSystem fromFile("fx/shared.ini", TTextureHandle());
        // Read a second time through the shared path, after the direct read. Both must describe
        // the same system.
        const std::shared_ptr<const IniFile_t> shared = ShareParticleDescription("fx/shared.ini");
        ASSERT_NE(shared, nullptr);
        const ParticleSystem fromShared(*shared, TTextureHandle(), "fx/shared.ini");
        EXPECT_EQ(DescribeSystem(fromShared), DescribeSystem(fromFile));
        // Asking again while the shared pointer is held returns the same object.
        EXPECT_EQ(ShareParticleDescription("fx/shared.ini"), shared);
    }
    // A missing file still yields a shared description, and that description gives the defaults
    // that a direct read of the missing file gives.
    EXPECT_EQ(DescribeSystem(ParticleSystem(*ShareParticleDescription("fx/missing.ini"), TTextureHandle())),
              DescribeSystem(ParticleSystem("fx/missing.ini", TTextureHandle())));
}

TEST_F(ParticleTest, TextureRectangles) {
    WriteIni("");
    ParticleSystem system("fx/test.ini", TTextureHandle());
    struct Case {
        const char* text;
        bool accepted;
    };
    // The dot texture is 4 wide. "0,0,5,4" and "3,0,2,2" reach x 5 and are refused, and a negative
    // origin is refused. A zero or negative size passes. Any count other than four numbers, or
    // text that is not numeric, is refused.
    for (const Case& c : std::vector<Case>{{"0,0,4,4", true},
                                           {"2,1,2,3", true},
                                           {"0,0,5,4", false},
                                           {"3,0,2,2", false},
                                           {"-1,0,2,2", false},
                                           {"0,0,0,2", true},
                                           {"0,0,2,-2", true},
                                           {"1,2,3", false},
                                           {"1,2,3,4,5", false},
                                           {"a,b,c,d", false},
                                           {"12", false}}) {
        std::vector<TFrameRect> rects;
        EXPECT_EQ(system.ParseTextureRect(c.text, rects), c.accepted) << c.text;
        EXPECT_EQ(rects.size(), c.accepted ? 1u : 0u) << c.text;
    }
    // Without a texture, every rectangle is refused.
    ParticleSystem noTexture("fx/missing.ini", TTextureHandle());
    std::vector<TFrameRect> rects;
    EXPECT_FALSE(noTexture.ParseTextureRect("0,0,1,1", rects));
}

// Systems that take their rectangles in turn share one counter; past a system's last rectangle it starts
// again at the first, whatever another system left in it.
TEST_F(ParticleTest, RectanglesInTurnShareOneCounter) {
    // One particle a second with a life of 100, so no particle dies during this test.
    const std::string inTurn = "nEmission=1\nfParticleLifeMin=100\nfParticleLifeMax=100\nbUseRandomRect=0\n";
    WriteIni(inTurn + "TextureRect0=0,0,1,1\nTextureRect1=1,0,1,1\nTextureRect2=2,0,1,1\n");
    ParticleSystem three("fx/test.ini", TTextureHandle());
    WriteIni(inTurn + "TextureRect0=0,3,1,1\nTextureRect1=1,3,1,1\n");
    ParticleSystem two("fx/test.ini", TTextureHandle());
    ASSERT_EQ(three.mTextureRects.size(), 3u);
    ASSERT_EQ(two.mTextureRects.size(), 2u);
    Start(three, 0, 0);
    Start(two, 0, 0);
    // One particle an update; the first system runs until its particle took its last rectangle.
    for (int i = 0; i < 3 && (three.mParticleCount == 0 || three.mParticles[0].srcX != 2); ++i) {
        // Emptying the list before each update puts that update's one particle at index 0. At most
        // three updates walk it through the three rectangles, reaching x 2.
        three.mParticleCount = 0;
        three.Update(1.0f);
    }
    ASSERT_EQ(three.mParticles[0].srcX, 2);
    std::vector<int> taken;
    // The shared counter is left past the last rectangle of two, so two starts at its first
    // rectangle again. Its three particles take x 0, 1 and then 0.
    for (int i = 0; i < 3; ++i) {
        two.Update(1.0f);
        taken.push_back(two.mParticles[static_cast<size_t>(i)].srcX);
    }
    EXPECT_EQ(taken, (std::vector<int>{0, 1, 0}));
    // The rows come from two's own rectangles, which lie at y 3.
    EXPECT_EQ(two.mParticles[0].srcY, 3);
}

// Pairs are drawn until one lies in the ellipse, whose half sizes may be negative; an ellipse so small that
// every pair lands on a corner of its box, where no pair can pass, gives up after a bounded number of tries.
TEST_F(ParticleTest, EllipseAreas) {
    WriteIni("nEmission=100\n");
    ParticleSystem negative("fx/test.ini", TTextureHandle());
    Start(negative, 10, 10);
    negative.mAreaType = ParticleSystem::kAreaEllipse;
    // Half sizes of -10 still bound an ellipse of radius 10 around (10, 10).
    negative.mAreaWidth = -20;
    negative.mAreaHeight = -20;
    negative.Update(1.0f);
    ASSERT_EQ(negative.mParticleCount, 100);
    for (int i = 0; i < negative.mParticleCount; ++i) {
        const TParticleData& p = negative.mParticles[static_cast<size_t>(i)];
        EXPECT_LE(std::hypot(p.x - 10, p.y - 10), 10.001f) << i;
    }

    // 3e-45 lies among the smallest denormal floats, so the ellipse is almost a point.
    WriteIni("nEmission=100\nSrcAreaType=2\nSrcAreaSizeX=3e-45\nSrcAreaSizeY=3e-45\n");
    ParticleSystem tiny("fx/test.ini", TTextureHandle());
    ASSERT_GT(tiny.mAreaWidth, 0.0f) << "the size is read as the smallest floats, not as 0";
    ASSERT_GT(tiny.mAreaHeight, 0.0f);
    Start(tiny, 10, 10);
    tiny.Update(1.0f);
    // Giving up on the ellipse still emits the particle, so all 100 appear.
    EXPECT_EQ(tiny.mParticleCount, 100);
}

TEST_F(ParticleTest, EmissionOverSteppedTime) {
    WriteIni("nEmission=50\nfParticleLifeMin=100\nfParticleLifeMax=100\n");
    ParticleSystem system("fx/test.ini", TTextureHandle());
    Start(system, 100, 100);
    // 0.8 particles are due per update: none in the first, one in the second with 0.6 carried over.
    system.Update(0.016f);
    EXPECT_EQ(system.mParticleCount, 0);
    system.Update(0.016f);
    EXPECT_EQ(system.mParticleCount, 1);
    // 0.8 due in each update: 0.8 after the first, 1.6 after the second, one particle emitted, 0.6
    // kept.
    EXPECT_NEAR(system.mResidue, 0.6f, 1e-4);
    // With the first two, 125 updates of 0.016 s make 2 s, which at 50 a second gives 100
    // particles.
    for (int i = 0; i < 123; ++i) {
        system.Update(0.016f);
    }
    EXPECT_NEAR(system.mParticleCount, 100, 1) << "50 a second over 2 s";
}

TEST_F(ParticleTest, LifetimeAndTheParticleLimit) {
    WriteIni("nEmission=1000\nfLifetime=2\nfParticleLifeMin=1\nfParticleLifeMax=1\n");
    ParticleSystem timed("fx/test.ini", TTextureHandle());
    Start(timed, 0, 0);
    // Seven updates make 1.75 s of the 2 s lifetime. The eighth reaches 2 s and stops emission.
    for (int i = 0; i < 7; ++i) {
        timed.Update(0.25f);
    }
    EXPECT_FALSE(timed.mStopped);
    timed.Update(0.25f);
    EXPECT_TRUE(timed.mStopped) << "stops emitting after 2 s";

    ParticleSystem endless("fx/test.ini", TTextureHandle());
    Start(endless, 0, 0);
    // The lifetime was 2 when Start ran, so both the lifetime and the age are set to -1 by hand to
    // make the system endless.
    endless.mInfo.lifetime = -1;
    endless.mAge = -1;
    endless.Update(0.6f);
    EXPECT_EQ(endless.mParticleCount, ParticleSystem::kMaxParticles) << "600 due, 500 at most";
    endless.Update(0.6f);
    EXPECT_EQ(endless.mParticleCount, ParticleSystem::kMaxParticles);
    // Particles with a life of 1 are still alive at age 0.6, and the full list takes no new ones.
    EXPECT_FLOAT_EQ(endless.mParticles[0].age, 0.6f) << "full: nothing new";
    endless.Update(0.6f);
    // At 1.2 s every particle is past its life of 1. All of them die and are replaced in the same
    // update, at age 0.
    EXPECT_EQ(endless.mParticleCount, ParticleSystem::kMaxParticles) << "the dead are replaced";
    for (int i = 0; i < endless.mParticleCount; ++i) {
        EXPECT_FLOAT_EQ(endless.mParticles[static_cast<size_t>(i)].age, 0);
    }
    for (int i = 0; i < 40; ++i) {
        endless.Update(0.25f);
    }
    EXPECT_FALSE(endless.mStopped);
    EXPECT_FLOAT_EQ(endless.mAge, -1);
}

// Every draw takes the next table entry r and maps it as lo + (hi - lo) / 32767 x r.
TEST_F(ParticleTest, RandomDrawsFollowTheTable) {
    // The table holds the runtime's first numbers of the run (the unseeded generator is seed 1).
    std::srand(1);
    std::vector<int32_t> first(ParticleSystem::kRandomTableSize);
    for (int32_t& value : first) {
        // The mask keeps the low 15 bits, the 0 to 32767 range that RandomAt is checked against.
        value = std::rand() & 0x7FFF;
    }
    // Every 97th entry is sampled instead of the whole table.
    for (int i = 0; i < ParticleSystem::kRandomTableSize; i += 97) {
        EXPECT_EQ(ParticleSystem::RandomAt(i), first[static_cast<size_t>(i)]) << i;
        EXPECT_GE(ParticleSystem::RandomAt(i), 0);
        EXPECT_LE(ParticleSystem::RandomAt(i), 32767);
    }
    WriteIni("nEmission=1\nfParticleLifeMin=2\nfParticleLifeMax=6\nfSpeedMin=1\nfSpeedMax=3\nfDirection=0\n"
             "fSpread=1\n");
    ParticleSystem system("fx/test.ini", TTextureHandle());
    Start(system, 50, 60);
    constexpr uint16_t kCursor = 65534; // the cursor wraps past the end of the table
    ParticleSystem::SetRandomCursor(kCursor);
    system.Update(1.0f);
    ASSERT_EQ(system.mParticleCount, 1);
    // r(n) is the entry n draws after the cursor. The wrap at 65536 follows the 16-bit cursor, so
    // r(2) is entry 0.
    const auto r = [](int n) { return static_cast<float>(ParticleSystem::RandomAt((kCursor + n) % 65536)); };
    const TParticleData& p = system.mParticles[0];
    // Draw 0 gives the life between the minimum 2 and the maximum 6.
    EXPECT_FLOAT_EQ(p.life, 2 + 4 / 32767.0f * r(0));
    // Draw 1 spreads along a still emitter's path (no effect); draws 2 and 3 jitter the point by +-2.
    EXPECT_FLOAT_EQ(p.x, 50 + (r(2) * 4 / 32767.0f - 2));
    EXPECT_FLOAT_EQ(p.y, 60 + (r(3) * 4 / 32767.0f - 2));
    // With direction 0 and spread 1, the angle is the direction minus pi/2, plus a draw between
    // -0.5 and 0.5.
    const float angle = 0 - 1.5707964f + (1 / 32767.0f * r(4)) - 0.5f;
    // Draw 5 gives the speed between 1 and 3.
    const float speed = 1 + 2 / 32767.0f * r(5);
    EXPECT_NEAR(p.velocityX, std::cos(angle) * speed, 1e-5);
    EXPECT_NEAR(p.velocityY, std::sin(angle) * speed, 1e-5);
}

TEST_F(ParticleTest, DefaultFanFliesDownward) {
    WriteIni("nEmission=200\nfSpeedMin=1\nfSpeedMax=2\n");
    ParticleSystem system("fx/test.ini", TTextureHandle());
    Start(system, 0, 0);
    system.Update(1.0f);
    ASSERT_EQ(system.mParticleCount, 200);
    for (int i = 0; i < system.mParticleCount; ++i) {
        // With the default direction and spread, no particle starts with an upward velocity,
        // allowing a small float error.
        EXPECT_GE(system.mParticles[static_cast<size_t>(i)].velocityY, -1e-6f) << i;
    }
}

TEST_F(ParticleTest, SizeAndColourChangeOverLife) {
    // Over a life of 2: the size goes from 1 to 3, a change of 1 a second, and red goes from 1 to
    // 0, a change of -0.5 a second. The variations are set to 0 so the deltas are exact.
    WriteIni("nEmission=1\nfParticleLifeMin=2\nfParticleLifeMax=2\nfSizeStart=1\nfSizeEnd=3\nfSizeVar=0\n"
             "colColorStartR=1\ncolColorEndR=0\nfColorVar=0\ncolColorStartA=1\ncolColorEndA=0\nfAlphaVar=0\n"
             "fSpeedMin=0\nfSpeedMax=0\n");
    ParticleSystem system("fx/test.ini", TTextureHandle());
    Start(system, 0, 0);
    system.Update(1.0f);
    ASSERT_EQ(system.mParticleCount, 1);
    const TParticleData& p = system.mParticles[0];
    EXPECT_FLOAT_EQ(p.size, 1);
    EXPECT_FLOAT_EQ(p.sizeDelta, 1);
    EXPECT_FLOAT_EQ(p.colorDelta[0], -0.5f);
    // The end alpha is raised to 0.005 before use.
    EXPECT_FLOAT_EQ(p.colorDelta[3], (0.005f - 1) / 2);
    // Half a second moves the size to 1.5 and red to 0.75.
    system.MoveParticles(0.5f);
    EXPECT_FLOAT_EQ(p.size, 1.5f);
    EXPECT_FLOAT_EQ(p.color[0], 0.75f);
}

TEST_F(ParticleTest, MovementAddsAccelerationsAndVelocity) {
    WriteIni("");
    ParticleSystem system("fx/test.ini", TTextureHandle());
    system.mX = 0;
    system.mY = 0;
    system.mParticleCount = 2;
    TParticleData& outward = system.mParticles[0];
    outward = TParticleData();
    outward.x = 10; // to the right of the emitter: radial pushes +x, tangential +y
    outward.radialAccel = 4;
    outward.tangentialAccel = 2;
    outward.gravity = 10;
    TParticleData& centred = system.mParticles[1];
    centred = TParticleData(); // on the emitter: no direction, only gravity
    centred.gravity = 10;
    centred.velocityX = 1;
    system.MoveParticles(0.5f);
    // Radial 4 times 0.5 s gives 2 along x. Tangential 2 times 0.5 gives 1 and gravity 10 times
    // 0.5 gives 5, both along y.
    EXPECT_FLOAT_EQ(outward.velocityX, 2);
    EXPECT_FLOAT_EQ(outward.velocityY, 1 + 5);
    EXPECT_FLOAT_EQ(outward.x, 12) << "the velocity is added once per update";
    EXPECT_FLOAT_EQ(outward.y, 6);
    // The centred particle gets gravity only: its velocity becomes (1, 5), and that velocity is
    // added to its position.
    EXPECT_FLOAT_EQ(centred.x, 1);
    EXPECT_FLOAT_EQ(centred.y, 5);
}

TEST_F(ParticleTest, EmitAreasThatHaveNoRoom) {
    WriteIni("nEmission=100\n");
    WriteSolidImage("fx/pixel.png", 1, 1, kWhite);
    struct Case {
        const char* what;
        int type;
        float w, h;
        bool mask;
        bool onPoint; // every particle exactly on the emitter
    };
    // An ellipse with no height keeps every y at 10 and spreads x at most 10 either way. A
    // one-pixel mask has no point left once its last column and row are dropped. In every other
    // case here, the particles sit on the emitter.
    for (const Case& c : std::vector<Case>{{"ellipse of no size", ParticleSystem::kAreaEllipse, 0, 0, false, true},
                                           {"ellipse of no height", ParticleSystem::kAreaEllipse, 20, 0, false, false},
                                           {"one-pixel mask", ParticleSystem::kAreaMask, 0, 0, true, true},
                                           {"mask missing", ParticleSystem::kAreaMask, 0, 0, false, true},
                                           {"polygon without points", ParticleSystem::kAreaPolygon, 0, 0, false, true},
                                           {"unknown type", 9, 0, 0, false, true}}) {
        SCOPED_TRACE(c.what);
        ParticleSystem system("fx/test.ini", c.mask ? GetTexture("fx/pixel") : TTextureHandle());
        Start(system, 10, 10);
        system.mAreaType = c.type;
        system.mAreaWidth = c.w;
        system.mAreaHeight = c.h;
        system.Update(1.0f);
        ASSERT_EQ(system.mParticleCount, 100);
        for (int i = 0; i < system.mParticleCount; ++i) {
            const TParticleData& p = system.mParticles[static_cast<size_t>(i)];
            ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.y));
            EXPECT_FLOAT_EQ(p.y, 10);
            if (c.onPoint) {
                EXPECT_FLOAT_EQ(p.x, 10);
            } else {
                EXPECT_LE(std::fabs(p.x - 10), 10);
            }
        }
    }
}

// Mask points are drawn over all but the last column and row of the mask.
TEST_F(ParticleTest, MaskPointsLeaveOutTheLastColumnAndRow) {
    WriteIni("nEmission=200\n");
    WriteSolidImage("fx/three.png", 3, 3, kWhite);
    ParticleSystem system("fx/test.ini", GetTexture("fx/three"));
    Start(system, 10, 10);
    system.mAreaType = ParticleSystem::kAreaMask;
    system.Update(1.0f);
    ASSERT_EQ(system.mParticleCount, 200);
    std::set<std::pair<float, float>> seen;
    for (int i = 0; i < system.mParticleCount; ++i) {
        const TParticleData& p = system.mParticles[static_cast<size_t>(i)];
        seen.insert({p.x - 10, p.y - 10});
    }
    // A 3 x 3 mask without its last column and row leaves offsets 0 and 1 on each axis.
    EXPECT_EQ(seen, (std::set<std::pair<float, float>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
}

TEST_F(ParticleTest, PolygonArea) {
    WriteIni("");
    ParticleSystem system("fx/test.ini", TTextureHandle());
    // The points are kept relative to (100, 200), which turns (110, 210) into (10, 10). The size
    // spans the corners counted inclusively, 110 - 100 + 1 = 11.
    system.SetEmitPolygon({{100, 200}, {110, 200}, {110, 210}, {100, 210}});
    EXPECT_EQ(system.mAreaType, ParticleSystem::kAreaPolygon);
    EXPECT_FLOAT_EQ(system.mAreaWidth, 11);
    EXPECT_FLOAT_EQ(system.mAreaHeight, 11);
    ASSERT_EQ(system.mPolygon.size(), 4u);
    EXPECT_EQ(system.mPolygon[2].x, 10);
    EXPECT_EQ(system.mPolygon[2].y, 10);
    struct Case {
        int x, y;
        bool inside;
    };
    // The outline is not closed for us: without its first point repeated the left edge is missing, so
    // a point left of the square crosses the right edge alone and counts as inside, and (5, 5) too.
    for (const Case& c : std::vector<Case>{{5, 5, true}, {1, 9, true}, {15, 5, false}, {5, -1, false}, {-3, 5, true}}) {
        EXPECT_EQ(system.IsInPolygon(c.x, c.y), c.inside) << c.x << ", " << c.y;
    }
    system.SetEmitPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    EXPECT_TRUE(system.IsInPolygon(5, 5));
    EXPECT_FALSE(system.IsInPolygon(-3, 5)) << "closed, the left edge is there";
    // A triangle: (8, 8) lies in its box but outside the outline.
    system.SetEmitPolygon({{0, 0}, {10, 0}, {0, 10}});
    EXPECT_TRUE(system.IsInPolygon(2, 2));
    // (8, 8) lies beyond the hypotenuse x + y = 10.
    EXPECT_FALSE(system.IsInPolygon(8, 8));
}

TEST_F(ParticleTest, DrawsEachParticleAsItsRectangle) {
    // The left half of the image is white and the right half green. TextureRect0 picks the green 2
    // x 2 square.
    WriteImage("fx/two.png", 4, 2, [](int x, int) { return x < 2 ? kWhite : kGreen; });
    WriteIni("ImageFile=fx/two\nTextureRect0=2,0,2,2\n");
    ParticleSystem system("fx/test.ini", TTextureHandle());
    ASSERT_EQ(system.mTextureRects.size(), 1u);
    system.mParticleCount = 1;
    TParticleData& p = system.mParticles[0];
    p = TParticleData();
    p.x = 5;
    p.y = 6;
    p.size = 2;
    p.srcX = 2;
    p.srcW = 2;
    p.srcH = 2;
    p.color[0] = p.color[1] = p.color[2] = p.color[3] = 1;
    BeginCanvas();
    // The x offset of 10 moves the particle from x 5 to x 15. Size 2 turns the 2 x 2 source into a
    // 4 x 4 square covering 15 to 18 and 6 to 9.
    system.Draw(1.0f, 10, 0);
    // The green rectangle, doubled, at (15, 6).
    ExpectPixels({{15, 6, kGreenPixel}, {18, 9, kGreenPixel}, {19, 6, kBlack}, {14, 6, kBlack}});

    // 3 + 2 reaches x 5, past the width of 4.
    p.srcX = 3; // reaches past the texture: not drawn
    BeginCanvas();
    system.Draw(1.0f, 10, 0);
    ExpectPixels({{15, 6, kBlack}});
}

TEST_F(ParticleTest, SpriteParticleDriftsFadesAndSteps) {
    // Three 2 x 2 frames side by side: red, green and white.
    WriteImage("fx/frames.png", 6, 2, [](int x, int) { return x < 2 ? kRed : x < 4 ? kGreen : kWhite; });
    Particle particle(4, 4, 2, "fx/frames", 0, 0, 2, 2);
    particle.mAdditive = false;
    particle.mFrameCount = 3;
    for (int i = 1; i <= 9; ++i) {
        EXPECT_FALSE(particle.Update(0.016f)) << i;
    }
    // The particle falls 2 in each update, whatever the time step.
    EXPECT_FLOAT_EQ(particle.mPosY, 4 + 9 * 2);
    // After nine updates the frame is (9 / 2) % 3, that is 4 % 3 = 1.
    EXPECT_EQ(particle.mFrame, (9 / 2) % 3) << "a frame every two updates";
    EXPECT_TRUE(particle.Update(0.016f)) << "ten updates of 0.1 use up its life";
    EXPECT_TRUE(particle.IsFinished());

    Particle shown(10, 10, 0, "fx/frames", 0, 0, 2, 2);
    shown.mAdditive = false;
    shown.mFrame = 1;
    BeginCanvas();
    shown.Draw(1.0f);
    // Frame 1 is the green square, drawn 2 x 2 from (10, 10).
    ExpectPixels({{10, 10, kGreenPixel}, {11, 11, kGreenPixel}, {12, 10, kBlack}});
}

TEST(Matrix3Test, Operations) {
    TMatrix3 rotated;
    rotated.Rotate(static_cast<float>(std::numbers::pi / 2));
    // A quarter turn puts (0, 1) in the first row and (-1, 0) in the second.
    const float expected[2][2] = {{0, 1}, {-1, 0}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            EXPECT_NEAR(rotated.m[r][c], expected[r][c], 1e-6) << r << c;
        }
    }
    TMatrix3 a;
    a.m[0][0] = 2;
    a.m[1][0] = 1;
    a.m[2][0] = 7;
    a.m[2][1] = 8;
    TMatrix3 b;
    b.m[0][1] = 3;
    b.m[2][0] = 100; // b's translation is not used
    TMatrix3 product;
    // The 2 x 2 part is the product of a and b: row 0 is 2 x (1, 3) = (2, 6), and row 1 is (1, 0 +
    // 3 + 1) = (1, 4). The translation comes out as a's own (7, 8).
    TMatrix3::Multiply(product, a, b);
    EXPECT_FLOAT_EQ(product.m[0][0], 2);
    EXPECT_FLOAT_EQ(product.m[0][1], 6);
    EXPECT_FLOAT_EQ(product.m[1][0], 1);
    EXPECT_FLOAT_EQ(product.m[1][1], 4);
    EXPECT_FLOAT_EQ(product.m[2][0], 7);
    EXPECT_FLOAT_EQ(product.m[2][1], 8);
    // x scales the first column and y the second, so m[1][0] goes from 1 to 0.5.
    a.Scale(0.5f, 3);
    EXPECT_FLOAT_EQ(a.m[0][0], 1);
    EXPECT_FLOAT_EQ(a.m[1][1], 3);
    EXPECT_FLOAT_EQ(a.m[1][0], 0.5f);
}

} // namespace
