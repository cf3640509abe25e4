// Frame-animation objects: the strip's name and frame layout, playing from the first show with its sound,
// stopping, following the object, drawing over it, locking, and the saved record.

#include "app/buffer.h"
#include "object_test_support.h"
#include "objects/cadr_object.h"

namespace {

using objtest::Load;
using objtest::ObjectTest;
using objtest::TRecordingSpace;
using objtest::TXml;

using Strings = std::vector<std::string>;

// Frame i of the 16 x 8 strip of 4 x 4 frames has colour kColours[i].
const uint32_t kColours[] = {kRed, kGreen, kBlue, kWhite, 0xFFFFFF00u, 0xFF00FFFFu, 0xFFFF00FFu, 0xFF808080u};

class CadrTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        WriteImage("scenes/strip.png", 16, 8, [](int x, int y) { return kColours[x / 4 + 4 * (y / 4)]; });
    }

    std::unique_ptr<TCadrObject> Make(const std::string& attributes) {
        auto cadr = Load<TCadrObject>(R"(anim="strip.png" w="4" h="4" speed="0.1" )" + attributes, "scenes/");
        cadr->mSpace = &mSpace;
        return cadr;
    }

    static void Run(TObject& object, float seconds) { objtest::Advance(object, seconds); }

    TRecordingSpace mSpace;
};

TEST_F(CadrTest, StripNameAndFrameLayout) {
    struct Case {
        const char* attributes;
        const char* folder;
        const char* name;
        int framesBeforeLoad;
        int framesAfterLoad;
    };
    const Case cases[] = {
        {R"(anim="strip.png" w="4" h="4" frames="3")", "scenes/", "scenes/strip.png", 3, 3},
        {R"(anim="scenes/strip.png" w="4" h="4" udf="0" frames="5")", "other/", "scenes/strip.png", 5, 5},
        // Every frame the strip holds: from "tw"/"th" before the texture is known, then from the texture.
        {R"(anim="strip.png" w="4" h="4")", "scenes/", "scenes/strip.png", 1, 8},
        {R"(anim="strip.png" w="4" h="4" frames="0" tw="8" th="4")", "scenes/", "scenes/strip.png", 2, 8},
        // A frame wider than the strip is one column.
        {R"(anim="strip.png" w="32" h="4")", "scenes/", "scenes/strip.png", 1, 2},
        {R"(anim="strip.png")", "scenes/", "scenes/strip.png", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto cadr = Load<TCadrObject>(c.attributes, c.folder);
        ASSERT_TRUE(cadr->mAnimation);
        EXPECT_EQ(cadr->mAnimation->mImageName, c.name);
        EXPECT_EQ(cadr->mAnimation->mFrameCount, c.framesBeforeLoad);
        cadr->LoadResources();
        EXPECT_EQ(cadr->mAnimation->mFrameCount, c.framesAfterLoad);
        EXPECT_EQ(static_cast<int>(cadr->mAnimation->mFrames.size()), c.framesAfterLoad);
    }
    auto laidOut = Load<TCadrObject>(R"(anim="strip.png" w="4" h="4")", "scenes/");
    laidOut->LoadResources();
    const TFrameRect sixth = laidOut->mAnimation->mFrames[5];
    EXPECT_EQ(sixth.x, 4);
    EXPECT_EQ(sixth.y, 4);
}

TEST_F(CadrTest, PlaysFromTheFirstShowWithItsSound) {
    struct Case {
        const char* attributes;
        bool playing;
        Strings sounds;
    };
    const Case cases[] = {
        {R"(anim_sound="whirr")", true, {"whirr"}},
        {"", true, {}},
        {R"(active="0" anim_sound="whirr")", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        mSpace.mSounds.mPlayed.clear();
        auto cadr = Make(c.attributes);
        cadr->LoadResources();
        cadr->OnSpaceFirstShow();
        EXPECT_EQ(cadr->mAnimation->mPlaying, c.playing);
        EXPECT_EQ(mSpace.mSounds.mPlayed, c.sounds);
    }
}

TEST_F(CadrTest, FramesAdvanceLoopAndStop) {
    auto endless = Make("");
    endless->LoadResources();
    endless->ActivateDefault();
    Run(*endless, 0.25f);
    EXPECT_EQ(endless->mAnimation->mCurrentFrame, 2);
    Run(*endless, 0.6f);
    EXPECT_EQ(endless->mAnimation->mCurrentFrame, 0);
    endless->DeactivateDefault();
    EXPECT_FALSE(endless->IsActive());
    Run(*endless, 0.35f);
    EXPECT_EQ(endless->mAnimation->mCurrentFrame, 0);

    auto once = Make(R"(loop="1" stayonlastcadr="1")");
    once->LoadResources();
    once->ActivateDefault();
    Run(*once, 2.0f);
    EXPECT_EQ(once->mAnimation->mCurrentFrame, 7);
    EXPECT_FALSE(once->mAnimation->mPlaying);
}

TEST_F(CadrTest, StripFollowsTheObject) {
    auto cadr = Make(R"(x="8" y="9")");
    cadr->LoadResources();
    EXPECT_EQ(cadr->mAnimation->mImage.mBaseX, 8.0f);
    cadr->SetPosition(20.7f, 30.2f, true);
    EXPECT_EQ(cadr->mAnimation->mImage.mBaseX, 20.0f);
    EXPECT_EQ(cadr->mAnimation->mImage.mBaseY, 30.0f);
    // Turned, it turns about the middle of its current frame.
    cadr->mAngle = 1.0f;
    cadr->ActivateDefault();
    Run(*cadr, 0.15f);
    const TRenderState& state = cadr->mAnimation->mImage.mRenderState;
    EXPECT_EQ(state.srcX, 4.0f);
    EXPECT_EQ(state.centreX, 6.0f);
    EXPECT_EQ(state.centreY, 2.0f);
    EXPECT_EQ(cadr->mAnimation->mImage.mAngle, 1.0f);

    // A rotation-centre offset stays in a frame object's place: the object and its strip stand that far off
    // "x" and "y", from loading on and after its first show.
    auto offset = Make(R"(x="8" y="9" tcx="3" tcy="2")");
    EXPECT_EQ(offset->mAnimation->mImage.mBaseX, 11.0f);
    EXPECT_EQ(offset->mAnimation->mImage.mBaseY, 11.0f);
    offset->LoadResources();
    offset->OnSpaceFirstShow();
    offset->Update(0.001f);
    EXPECT_EQ(offset->mAnimation->mImage.mBaseX, 11.0f);
    EXPECT_EQ(offset->mAnimation->mImage.mBaseY, 11.0f);
    EXPECT_EQ(offset->GetX(), 11.0f);
    EXPECT_EQ(offset->GetY(), 11.0f);
}

TEST_F(CadrTest, DrawnOverTheObjectAtItsAlpha) {
    WriteSolidImage("scenes/black.png", 8, 8, 0xFF000000u);
    auto cadr = Make(R"(x="8" y="8" name="black.png")");
    cadr->LoadResources();
    cadr->ActivateDefault();
    cadr->Update(0.001f);
    BeginCanvas({0, 0, 255, 255});
    cadr->Draw(1.0f);
    ExpectPixels({{9, 9, kRedPixel}, {13, 13, kBlack}, {17, 17, {0, 0, 255, 255}}});
    Run(*cadr, 0.11f);
    cadr->mAlpha = 0.5f;
    BeginCanvas();
    cadr->Draw(1.0f);
    ExpectPixels({{9, 9, {0, 128, 0, 255}}});
    cadr->mVisible = false;
    BeginCanvas();
    cadr->Draw(1.0f);
    ExpectPixels({{9, 9, kBlack}});
}

// A strip of 8 x 4 frames in two columns and two rows (red, green / blue, white) on an object at (16, 16).
// Before its first update the strip stands with its corner there; from then on with its frame's middle
// there (12..19 x 14..17), and it turns about that middle whichever frame shows: turned a quarter, the
// frame stands upright over 14..17 x 12..19, the same pixels for every column and row of the strip.
TEST_F(CadrTest, StripStandsAndTurnsOnItsFrameMiddle) {
    const uint32_t colours[] = {kRed, kGreen, kBlue, kWhite};
    WriteImage("scenes/wide.png", 16, 8, [&](int x, int y) { return colours[x / 8 + 2 * (y / 4)]; });
    const TRgba frameColours[] = {kRedPixel, kGreenPixel, kBluePixel, kWhitePixel};
    constexpr float kQuarter = 1.5707964f;
    auto make = [&] {
        auto cadr = Load<TCadrObject>(R"(anim="wide.png" w="8" h="4" speed="0.1" x="16" y="16")", "scenes/");
        cadr->mSpace = &mSpace;
        cadr->LoadResources();
        return cadr;
    };

    auto fresh = make();
    BeginCanvas();
    fresh->Draw(1.0f);
    ExpectPixels({{16, 16, kRedPixel},
                  {23, 19, kRedPixel},
                  {15, 16, kBlack},
                  {16, 15, kBlack},
                  {24, 19, kBlack},
                  {23, 20, kBlack}});

    struct Case {
        int frame;
        float angle;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, kQuarter}, {1, kQuarter}, {2, kQuarter}, {3, kQuarter}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << ", angle " << c.angle);
        auto cadr = make();
        cadr->mAngle = c.angle;
        cadr->ActivateDefault();
        Run(*cadr, 0.1f * static_cast<float>(c.frame) + 0.05f);
        ASSERT_EQ(cadr->mAnimation->mCurrentFrame, c.frame);
        const TRgba colour = frameColours[c.frame];
        BeginCanvas();
        cadr->Draw(1.0f);
        if (c.angle == 0) {
            ExpectPixels({{12, 14, colour},
                          {19, 17, colour},
                          {11, 14, kBlack},
                          {12, 13, kBlack},
                          {20, 17, kBlack},
                          {19, 18, kBlack}});
        } else {
            // Inside the upright frame, by its turned corners; outside it, where the unturned frame lay.
            ExpectPixels({{15, 13, colour},
                          {16, 18, colour},
                          {12, 16, kBlack},
                          {19, 15, kBlack},
                          {16, 10, kBlack},
                          {16, 21, kBlack}});
        }
    }
}

// The first show starts the frame object's own strip and is not passed on to its children.
TEST_F(CadrTest, ChildrenGetNoFirstShowFromIt) {
    TObjectFactory::CreateInstance();
    TXml xml(R"(<scene><object type="cadrobj" id="outer" anim="strip.png" w="4" h="4" speed="0.1">
        <object type="cadrobj" id="inner" anim="strip.png" w="4" h="4" speed="0.1"/></object></scene>)");
    mSpace.LoadObjectsFromXml(xml.Root(), "scenes/");
    mSpace.LoadResources();
    mSpace.Show();
    auto* inner = dynamic_cast<TCadrObject*>(mSpace.mObjects[0]->FindChildById("inner"));
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(inner->mAnimation->mPlaying);
    auto* outer = dynamic_cast<TCadrObject*>(mSpace.mObjects[0].get());
    ASSERT_NE(outer, nullptr);
    EXPECT_TRUE(outer->mAnimation->mPlaying);
}

// Nothing under a frame object gets a first show, so nothing under it moves by its "tcx"/"tcy" either: a
// plain object beside it does, once.
TEST_F(CadrTest, ObjectsUnderItKeepTheirCentreOffset) {
    TObjectFactory::CreateInstance();
    TXml xml(R"(<scene><object type="cadrobj" id="outer" anim="strip.png" w="4" h="4" x="1" y="1" tcx="2" tcy="2">
        <object id="child" x="10" y="11" tcx="3" tcy="4"><object id="grandchild" x="20" y="21" tcx="5" tcy="6"/></object>
        <object type="cadrobj" id="inner" anim="strip.png" w="4" h="4" x="30" y="31" tcx="7" tcy="8"/></object>
        <object id="beside" x="40" y="41" tcx="9" tcy="10"/></scene>)");
    mSpace.LoadObjectsFromXml(xml.Root(), "scenes/");
    mSpace.LoadResources();
    mSpace.Show();
    struct Case {
        const char* id;
        float x, y;
    };
    const Case cases[] = {{"child", 10, 11}, {"grandchild", 20, 21}, {"inner", 30, 31}};
    TObject* outer = mSpace.mObjects[0].get();
    EXPECT_EQ(outer->mX, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const TObject* object = outer->FindChildById(c.id);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->mX, c.x);
        EXPECT_EQ(object->mY, c.y);
    }
    EXPECT_EQ(mSpace.mObjects[1]->mX, 31.0f);
    EXPECT_EQ(mSpace.mObjects[1]->mY, 31.0f);
}

// However deep frame objects nest, the objects under the innermost one get their "tcx"/"tcy" back exactly
// once: they keep their "x"/"y", and a 2 x 2 image with its turning point 3, 4 inside draws at "x"/"y".
TEST_F(CadrTest, NestedFrameObjectsPutEachOffsetBackOnce) {
    TObjectFactory::CreateInstance();
    WriteSolidImage("scenes/dot.png", 2, 2, kGreen);
    for (int depth : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << depth << " frame objects");
        std::string scene = "<scene>";
        for (int level = 0; level < depth; ++level) {
            scene += R"(<object type="cadrobj" anim="strip.png" w="4" h="4" x="24" y="24" tcx="1" tcy="1">)";
        }
        scene += R"(<object id="dot" name="dot.png" x="5" y="6" tcx="3" tcy="4">)"
                 R"(<object id="below" x="20" y="21" tcx="5" tcy="6"/></object>)";
        for (int level = 0; level < depth; ++level) {
            scene += "</object>";
        }
        TXml xml(scene + "</scene>");
        TRecordingSpace space;
        space.LoadObjectsFromXml(xml.Root(), "scenes/");
        space.LoadResources();
        space.Show();
        ASSERT_EQ(space.mObjects.size(), 1u);
        TObject* outer = space.mObjects[0].get();
        for (TObject* frame = outer; frame != nullptr;) {
            EXPECT_EQ(frame->mX, 24.0f);
            EXPECT_EQ(frame->mY, 24.0f);
            TObject* next = frame->GetChildren().empty() ? nullptr : frame->GetChildren().front().get();
            frame = dynamic_cast<TCadrObject*>(next);
        }
        TObject* dot = outer->FindChildById("dot");
        TObject* below = outer->FindChildById("below");
        ASSERT_NE(dot, nullptr);
        ASSERT_NE(below, nullptr);
        EXPECT_EQ(dot->mX, 5.0f);
        EXPECT_EQ(dot->mY, 6.0f);
        EXPECT_EQ(below->mX, 20.0f);
        EXPECT_EQ(below->mY, 21.0f);
        BeginCanvas();
        outer->Draw(1.0f);
        ExpectPixels(
            {{5, 6, kGreenPixel}, {6, 7, kGreenPixel}, {4, 6, kBlack}, {5, 5, kBlack}, {7, 7, kBlack}, {6, 8, kBlack}});
    }
}

TEST_F(CadrTest, LockDropsTheHintEffectAndUnlockLetsGo) {
    auto cadr = Make("");
    cadr->SetHintEffect(std::make_unique<DrawObject>());
    cadr->Lock();
    EXPECT_TRUE(cadr->IsLocked());
    EXPECT_EQ(cadr->GetHintEffect(), nullptr);
    cadr->Unlock();
    EXPECT_FALSE(cadr->IsLocked());
}

TEST_F(CadrTest, SavedRecord) {
    struct Case {
        const char* attributes;
        int size;
    };
    for (const Case& c : {Case{"", 21 + 17}, Case{R"(timed="1" ctime="0.1,0.2")", 21 + 17 + 13}}) {
        SCOPED_TRACE(c.attributes);
        auto playing = Make(c.attributes);
        playing->LoadResources();
        playing->ActivateDefault();
        Run(*playing, 0.35f);
        TBaseBuffer record;
        playing->SaveState(record);
        EXPECT_EQ(record.GetSize(), c.size);

        auto restored = Make(c.attributes);
        restored->LoadResources();
        ASSERT_TRUE(RestoreObjectState(*restored, record));
        EXPECT_EQ(restored->mAnimation->mPlaying, playing->mAnimation->mPlaying);
        EXPECT_EQ(restored->mAnimation->mCurrentFrame, playing->mAnimation->mCurrentFrame);
    }
    auto timed = Make(R"(timed="1" ctime="0.1, 0.25,0.5")");
    auto* strip = dynamic_cast<TTimeCadrImage*>(timed->mAnimation.Get());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->mTimes, (std::vector<float>{0.1f, 0.25f, 0.5f}));
}

} // namespace
