// Sprite descriptions read from INI files into their key lists.

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

#include "app/app_config.h"
#include "graphics/sprite_description.h"
#include "graphics_fixture.h"

namespace {

// Radians per degree; the expected angles below are written in degrees and converted with it.
constexpr float kDegree = 3.1415927f / 180.0f;

// Each test writes its description under the data root's assets folder and loads it by file name
// alone.
class SpriteDescriptionTest : public DataRootTest {
protected:
    // Loads a description whose "Main" section holds the given keys.
    void Load(AnimObject2& sprite, const std::string& keys) {
        // Prepends the "[Main]" header, so callers pass bare key lines; every call overwrites the
        // same sprite.ini.
        ASSERT_TRUE(harness::WriteFile(Root() + "/assets/sprite.ini", "[Main]\n" + keys));
        sprite.LoadIni("sprite.ini");
    }
};

TEST_F(SpriteDescriptionTest, RunningStates) {
    // A sprite that never started counts as paused and done but not running.
    AnimObject2 sprite;
    EXPECT_FALSE(sprite.IsRunning());
    EXPECT_TRUE(sprite.IsPaused());
    EXPECT_TRUE(sprite.IsDone());
    sprite.mStartFrame = 2;
    // Restart starts running at mStartFrame, here 2.
    sprite.Restart();
    EXPECT_TRUE(sprite.IsRunning());
    EXPECT_EQ(sprite.mCurrentFrame, 2);
    sprite.Stop();
    EXPECT_FALSE(sprite.IsRunning());
}

TEST_F(SpriteDescriptionTest, PerFrameLists) {
    struct Case {
        const char* what;
        const char* keys;
        std::vector<int32_t> delays;
        std::vector<float> scales;
    };
    // Short lists are padded to the frame count, delays with 0 and scales with 1, while a delay
    // list longer than the frames is kept whole. A single FrameDelay or Scale is repeated for each
    // frame. Without Frames both lists are empty. A piece that is not a number becomes 0 even in
    // the scale list, where a missing entry would be 1. Spaces around frame numbers are ignored.
    const std::vector<Case> cases = {
        {"single values for every frame",
         "Frames=0,1,2,3\nFrameDelay=100\nScale=2\n",
         {100, 100, 100, 100},
         {2, 2, 2, 2}},
        {"lists shorter than the frames",
         "Frames=4, 5 ,6,7\nFrameDelays=50,60\nScales=0.5\n",
         {50, 60, 0, 0},
         {0.5f, 1, 1, 1}},
        {"lists longer than the frames", "Frames=1,2\nFrameDelays=1,2,3\n", {1, 2, 3}, {1, 1}},
        {"nothing given", "Frames=9\n", {0}, {1}},
        {"no frames", "FrameDelay=5\n", {}, {}},
        {"pieces that are no numbers count 0", "Frames=1,2,3\nFrameDelays=7,x,9\nScales=y,2\n", {7, 0, 9}, {0, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimObject2 sprite;
        Load(sprite, c.keys);
        // In each case the count matches the frame list read.
        EXPECT_EQ(sprite.mFrameCount, static_cast<int32_t>(sprite.mFrames.size()));
        EXPECT_EQ(sprite.mFrameDelays, c.delays);
        EXPECT_EQ(sprite.mScales, c.scales);
    }
    AnimObject2 sprite;
    // Frames with spaces, fractional and negative positions, and flags given as 0 or 1.
    Load(sprite, "Frames=4, 5 ,6,7\nX=12.5\nY=-3\nNeverEnding=0\nStayOnLast=1\nDrawAdditive=1\nStartFrame=2\n");
    EXPECT_EQ(sprite.mFrames, (std::vector<int32_t>{4, 5, 6, 7}));
    EXPECT_FLOAT_EQ(sprite.mPositionX, 12.5f);
    EXPECT_FLOAT_EQ(sprite.mPositionY, -3);
    EXPECT_FALSE(sprite.mNeverEnding);
    EXPECT_TRUE(sprite.mStayOnLast);
    EXPECT_TRUE(sprite.mAdditive);
    EXPECT_EQ(sprite.mStartFrame, 2);
}

TEST_F(SpriteDescriptionTest, Angles) {
    struct Case {
        const char* keys;
        std::vector<float> degrees;
    };
    // The 90-degree steps start at Angle: 100, 190, 280 and then 370, reported as 10. With
    // UseDeltaAngle=0, Angle is repeated. Without Frames there are no angles, whatever other keys
    // are set. An Angles list gives one value per frame.
    const std::vector<Case> cases = {
        {"Frames=0,1,2,3\nUseDeltaAngle=1\n", {0, 90, 180, 270}},
        {"Frames=0,1,2,3\nUseDeltaAngle=-1\n", {0, -90, -180, -270}},
        {"Frames=0,1,2,3\nUseDeltaAngle=1\nAngle=100\n", {100, 190, 280, 10}},
        // Only the angles turned on from the one before come back by a full turn.
        {"Frames=0,1,2,3\nUseDeltaAngle=1\nAngle=400\n", {400, 130, 220, 310}},
        {"Frames=0,1,2\nUseDeltaAngle=0\nAngle=30\n", {30, 30, 30}},
        {"UseDeltaAngle=1\nAngle=30\n", {}},
        {"Frames=0,1\nAngles=10,20\n", {10, 20}},
        {"Frames=0,1\nAngle=45\n", {45, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        AnimObject2 sprite;
        Load(sprite, c.keys);
        // Sizes are compared first, so an empty expected list checks that no angle was made.
        ASSERT_EQ(sprite.mAngles.size(), c.degrees.size());
        for (size_t i = 0; i < c.degrees.size(); ++i) {
            EXPECT_NEAR(sprite.mAngles[i], c.degrees[i] * kDegree, 1e-5) << i;
        }
    }
}

TEST_F(SpriteDescriptionTest, Colours) {
    struct Case {
        const char* keys;
        std::vector<uint32_t> colours;
    };
    // StartColor and EndColor give three entries for two frames: start, end and start again. A
    // Colors list shorter than the frames is padded with 0. A single Color is repeated for each
    // frame, except a Color of 0, which yields no list at all.
    const std::vector<Case> cases = {
        {"Frames=0,1\nStartColor=ff102030\nEndColor=80405060\nColorDelay=7\n", {0xff102030u, 0x80405060u, 0xff102030u}},
        {"Frames=0,1,2\nColors=ff0000ff, 8000ff00\n", {0xff0000ffu, 0x8000ff00u, 0}},
        {"Frames=0,1\nColor=ffffffff\n", {0xffffffffu, 0xffffffffu}},
        {"Frames=0,1\nColor=0\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        AnimObject2 sprite;
        Load(sprite, c.keys);
        EXPECT_EQ(sprite.mColors, c.colours);
    }
    AnimObject2 sprite;
    // Reloads the first case to check that ColorDelay is read as well.
    Load(sprite, cases[0].keys);
    EXPECT_EQ(sprite.mColorDelay, 7);
}

TEST_F(SpriteDescriptionTest, KeysComeFromTheNamedSprite) {
    // Main names the sprite Star, so Star's frames 5 and 6 are read and its single FrameDelay is
    // spread over them; Main's own Frames=1 is ignored.
    ASSERT_TRUE(harness::WriteFile(Root() + "/assets/named.ini",
                                   "[Main]\nSprite=Star\nFrames=1\n[Star]\nFrames=5,6\nFrameDelay=40\n"));
    // This file names a section it lacks, so Main's three frames are used.
    ASSERT_TRUE(harness::WriteFile(Root() + "/assets/unnamed.ini", "[Main]\nSprite=Absent\nFrames=1,2,3\n"));
    AnimObject2 named;
    named.LoadIni("named.ini");
    EXPECT_EQ(named.mFrames, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(named.mFrameDelays, (std::vector<int32_t>{40, 40}));
    AnimObject2 unnamed;
    unnamed.LoadIni("unnamed.ini");
    EXPECT_EQ(unnamed.mFrameCount, 3) << "a sprite section the file lacks: the keys of Main";
    // Loads into the same object, so the check shows what survives from unnamed.ini.
    unnamed.LoadIni("none.ini");
    EXPECT_EQ(unnamed.mFrameCount, 3) << "a file that cannot be read changes nothing";
    ASSERT_TRUE(harness::WriteFile(Root() + "/assets/blank.ini", "; no sections\n"));
    unnamed.LoadIni("blank.ini");
    EXPECT_TRUE(unnamed.mFrames.empty()) << "a file read without sections gives every key its default";
    EXPECT_EQ(unnamed.mFrameCount, 0);
}

TEST_F(SpriteDescriptionTest, CopyFrom) {
    AnimObject2 source;
    Load(source, "Frames=0,1\nFrameDelay=3\nStartColor=ff000000\nRandomAngle=1\n");
    // Running and a scale of 4 are set on the source only, so the copy shows which of them
    // CopyFrom carries: running does, the scale does not.
    source.Restart();
    source.SetScale(4);
    AnimObject2 copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.mFrames, source.mFrames);
    EXPECT_EQ(copy.mFrameDelays, source.mFrameDelays);
    EXPECT_EQ(copy.mColors, source.mColors);
    EXPECT_TRUE(copy.IsRunning());
    EXPECT_FLOAT_EQ(copy.mSpriteScale, 1) << "the scale is not copied";
    EXPECT_FLOAT_EQ(copy.mRandomAngle, 0) << "nor the random angle";

    const std::vector<int32_t> before = source.mFrames;
    // Copying onto itself must leave the frames and the scale of 4 as they were.
    source.CopyFrom(source);
    EXPECT_EQ(source.mFrames, before);
    EXPECT_FLOAT_EQ(source.mSpriteScale, 4);
}

} // namespace
