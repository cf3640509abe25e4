// The ghost catcher: what it reads, the catch progress, the apply with its finger, glow, viewer video and
// sparkle trails, what Take and Release reset, what its two drawings put where, and where its lens lies.

#include <tinyxml.h>

#include <filesystem>

#include "app/count_bounds.h"
#include "media/video_test_support.h"
#include "objects/ghost_object.h"
#include "objects/infrared_object.h"
#include "room_play_support.h"
#include "rooms/ghost_catcher_tool.h"
#include "rooms/inventory_panel.h"
#include "rooms/room.h"
#include "rooms/room_lens.h"
#include "windows/game_cursors.h"

namespace {

using roomtest::RoomPlayTest;

const char* const kCatcher = R"(<tool id="net" type="ghostcatcher" folder="net" shape="textures/tools/net/shape"
    target="/target"
    finger="/finger" fingerx="20" fingery="2" glow="/glow" glowx="26" glowy="26" eyex="2" eyey="20"
    videox="7" videoy="9" video="/viewer.ogv" runeffect="1">
    <eye name="/eye1"/><eye name="/eye2" x="8"/><eye name="/eye3" x="16" y="1"/></tool>)";

class GhostCatcherTest : public RoomPlayTest {
protected:
    void SetUp() override {
        RoomPlayTest::SetUp();
        const std::string folder = "textures/tools/net/";
        std::filesystem::create_directories(Root() + "/assets/" + folder);
        std::filesystem::copy_file(video_test::ClipPath("alpha32.ogv"), Root() + "/assets/" + folder + "viewer.ogv");
        WriteSolidImage(folder + "shape.png", 100, 60, 0x80FFFFFFu);
        WriteSolidImage(folder + "finger.png", 4, 4, 0xFFFFFFFFu);
        WriteSolidImage(folder + "glow.png", 4, 4, kBlue);
        WriteSolidImage(folder + "eye1.png", 4, 4, kRed);
        WriteSolidImage(folder + "eye2.png", 4, 4, kGreen);
        WriteSolidImage(folder + "eye3.png", 4, 4, kBlue);
    }

    std::unique_ptr<TGhostCatcherTool> Load(const std::string& text) {
        TiXmlDocument document;
        document.Parse(text.c_str());
        std::unique_ptr<TTool> tool = CreateTool(ReadXmlString(document.RootElement(), "type", ""));
        auto* catcher = dynamic_cast<TGhostCatcherTool*>(tool.get());
        EXPECT_NE(catcher, nullptr);
        if (catcher == nullptr) {
            return nullptr;
        }
        static_cast<void>(tool.release());
        std::unique_ptr<TGhostCatcherTool> owned(catcher);
        owned->LoadFromXml(document.RootElement());
        owned->LoadImages();
        return owned;
    }

    // A tool or a trail, updated in steps.
    template <typename T> static void Step(T& updated, float seconds, float step = 0.01f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) {
            updated.Update(step);
        }
    }
};

TEST_F(GhostCatcherTest, ReadsItsImagesUnderItsFolderAndKeepsTheRest) {
    auto catcher = Load(kCatcher);
    ASSERT_NE(catcher, nullptr);
    EXPECT_EQ(catcher->GetKind(), TTool::kGhostCatcher);
    // The shape is named in full: the folder prefixes only the images read after it.
    EXPECT_EQ(catcher->mShapeName, "textures/tools/net/shape");
    EXPECT_EQ(catcher->mTargetName, "textures/tools/net/target");
    EXPECT_EQ(catcher->mGlowName, "textures/tools/net/glow");
    EXPECT_EQ(catcher->GetViewer().mImageName, "textures/tools/net/viewer.ogv");
    ASSERT_EQ(catcher->GetEyes().size(), 3u);
    EXPECT_EQ(catcher->GetEyes()[2].name, "textures/tools/net/eye3");
    EXPECT_EQ(catcher->GetEyes()[2].x, 16);
    EXPECT_EQ(catcher->GetEyes()[2].y, 1);
    EXPECT_EQ(catcher->mVideoX, 7);
    EXPECT_EQ(catcher->mVideoY, 9);
    EXPECT_TRUE(catcher->mRunEffect);
    // The viewer plays with alpha, unstretched, and is opened with the images (first frame only).
    EXPECT_TRUE(catcher->GetViewer().mWithAlpha);
    EXPECT_FALSE(catcher->GetViewer().mStretch);
    EXPECT_NE(catcher->GetViewer().GetWindow(), nullptr);
    EXPECT_FALSE(catcher->GetViewer().mActive);
    EXPECT_TRUE(catcher->GetShape().mTexture);

    // Without a folder the names stand as given; only the exact type makes a catcher.
    auto bare = Load(R"(<tool id="b" type="ghostcatcher" shape="textures/tools/net/shape"/>)");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->mShapeName, "textures/tools/net/shape");
    EXPECT_TRUE(bare->mTargetName.empty());
    EXPECT_TRUE(bare->GetEyes().empty());
    EXPECT_FALSE(bare->mRunEffect);
    EXPECT_EQ(CreateTool("GhostCatcher")->GetKind(), 0);

    // With a folder, a name left out is the folder itself: nothing is found there and the catcher still
    // applies.
    auto unnamed = Load(R"(<tool id="u" type="ghostcatcher" folder="net"><eye/></tool>)");
    ASSERT_NE(unnamed, nullptr);
    ASSERT_EQ(unnamed->GetEyes().size(), 1u);
    for (const std::string& name : {unnamed->mTargetName, unnamed->mFingerName, unnamed->mGlowName,
                                    unnamed->GetViewer().mImageName, unnamed->GetEyes()[0].name}) {
        EXPECT_EQ(name, "textures/tools/net");
    }
    EXPECT_TRUE(harness::LogContains("image not found textures/tools/net"));
    EXPECT_FALSE(unnamed->mTarget.mTexture);
    unnamed->Apply(40, 40, 0);
    Step(*unnamed, 0.2f);
    EXPECT_EQ(unnamed->mEyeIndex, 1);
}

TEST_F(GhostCatcherTest, CatchProgressFadesTheTargetAndStepsTheEyes) {
    struct TCase {
        float progress;
        float targetAlpha;
        int eyeIndex;
    };
    const TCase withEyes[] = {
        {0.0f, 1.0f, 0}, {0.3f, 0.7f, 0}, {0.34f, 0.66f, 1}, {0.7f, 0.3f, 2}, {1.0f, 0.0f, 3}, {10000.0f, 0.0f, 3},
    };
    auto catcher = Load(kCatcher);
    ASSERT_NE(catcher, nullptr);
    for (const TCase& c : withEyes) {
        catcher->SetCatchProgress(c.progress);
        EXPECT_NEAR(catcher->mTargetAlpha, c.targetAlpha, 1e-5f) << c.progress;
        EXPECT_EQ(catcher->mEyeIndex, c.eyeIndex) << c.progress;
    }
    // Without eye frames the row never shows.
    auto bare = Load(R"(<tool id="b" type="ghostcatcher"/>)");
    bare->SetCatchProgress(10000);
    EXPECT_EQ(bare->mEyeIndex, 0);

    // More frames than int holds ten thousand times over (a room file of about 1.3 MB): the frames beyond
    // the bound are refused with one line, and an apply still shows the last one kept.
    std::string crowded = R"(<tool id="c" type="ghostcatcher">)";
    for (int i = 0; i < 215000; ++i) {
        crowded += "<eye/>";
    }
    auto crowd = Load(crowded + "</tool>");
    ASSERT_NE(crowd, nullptr);
    EXPECT_EQ(crowd->GetEyes().size(), static_cast<size_t>(kMostListEntries));
    EXPECT_TRUE(harness::LogContains("tool c: eyes beyond 10000 refused"));
    crowd->Apply(10, 10, 0);
    EXPECT_EQ(crowd->mEyeIndex, kMostListEntries);
}

TEST_F(GhostCatcherTest, ApplyThrowsSixTrailsBowedBothWaysThatEndWithTheirSparkles) {
    auto catcher = Load(kCatcher);
    ASSERT_NE(catcher, nullptr);
    catcher->Take();
    catcher->Apply(400, 300, 0);
    const TEffectCatchGhostFull* effect = catcher->GetCatchEffect();
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->GetTrails().size(), 6u);
    const int offsets[] = {10, 30, 50, 10, 30, 50};
    for (size_t i = 0; i < 6; ++i) {
        const TSplinePath* path = effect->GetTrails()[i]->GetPath();
        ASSERT_EQ(path->mPoints.size(), 3u);
        EXPECT_EQ(path->mPoints.front().y, 300 + offsets[i]);
        EXPECT_EQ(path->mPoints.back().y, 550 + offsets[i]);
        EXPECT_EQ(path->mPoints.front().x, 400);
        EXPECT_EQ(path->mPoints.back().x, 400);
        // The first three bow to one side, the last three to the other, by the same amount.
        const int bow = path->mPoints[1].x - 400;
        EXPECT_NE(bow, 0);
        const int firstBow = effect->GetTrails()[i % 3]->GetPath()->mPoints[1].x - 400;
        EXPECT_EQ(bow, i < 3 ? firstBow : -firstBow) << i;
    }
    // Each trip takes one second; then the sparkles fade (0.03 a step) and the effect is gone.
    Step(*catcher, 0.95f);
    ASSERT_NE(catcher->GetCatchEffect(), nullptr);
    EXPECT_FALSE(catcher->GetCatchEffect()->GetTrails().front()->IsMoverDone());
    EXPECT_GT(catcher->GetCatchEffect()->GetTrails().front()->GetSparkleCount(), 0u);
    Step(*catcher, 0.1f);
    ASSERT_NE(catcher->GetCatchEffect(), nullptr);
    EXPECT_TRUE(catcher->GetCatchEffect()->GetTrails().front()->IsMoverDone());
    Step(*catcher, 0.4f);
    EXPECT_EQ(catcher->GetCatchEffect(), nullptr);
}

TEST_F(GhostCatcherTest, ATrailTellsItsEndListenerOnceAndNeverOneDeletedFirst) {
    struct TEnds : TMoveObjListener {
        int told = 0;
        void OnMoveFinished(MoveObj_t*) override { ++told; }
    };
    TEnds ends;
    TEffectCatchGhost trail(1, {0, 0}, {0, 100});
    trail.mEndListener = &ends;
    int steps = 0;
    while (!trail.IsMoverDone() && steps < 200) {
        EXPECT_EQ(ends.told, 0) << steps;
        trail.Update(0.01f);
        ++steps;
    }
    // Told at the update that reaches the end, a second into the trip, and not again while the sparkles fade.
    EXPECT_EQ(ends.told, 1);
    EXPECT_NEAR(steps, 100, 2);
    Step(trail, 0.5f);
    EXPECT_EQ(ends.told, 1);

    // A listener deleted before the end hears nothing (the sanitizer would catch a call) and the trail ends.
    auto gone = std::make_unique<TEnds>();
    TEffectCatchGhost orphan(-1, {0, 0}, {0, 100});
    orphan.mEndListener = gone.get();
    gone.reset();
    Step(orphan, 2.0f);
    EXPECT_TRUE(orphan.IsFinished());
}

TEST_F(GhostCatcherTest, DrawAtPutsTheTargetOnTheHotPointWithTheTargetAlpha) {
    WriteSolidImage("textures/tools/net/target.png", 4, 4, 0xFFFFFFFFu);
    auto catcher = Load(R"(<tool id="t" type="ghostcatcher" folder="net" target="/target"/>)");
    ASSERT_NE(catcher, nullptr);
    catcher->mHotPoints = {{10, 6}};
    catcher->Take();
    struct TCase {
        float progress;
        int grey;
    };
    // The 4 x 4 target is centred on (16 + 10, 16 + 6): x 24 to 27, y 20 to 23.
    for (const TCase& c : {TCase{0.0f, 255}, TCase{0.5f, 128}, TCase{1.0f, 0}}) {
        catcher->SetCatchProgress(c.progress);
        BeginCanvas();
        catcher->DrawAt(16, 16, 1.0f, 1.0f);
        const uint8_t g = static_cast<uint8_t>(c.grey);
        EXPECT_TRUE(NearColor(Pixel(24, 20), TRgba{g, g, g, 255}, 3)) << c.progress;
        EXPECT_TRUE(NearColor(Pixel(27, 23), TRgba{g, g, g, 255}, 3)) << c.progress;
        EXPECT_TRUE(NearColor(Pixel(23, 20), kBlack, 0)) << c.progress;
        EXPECT_TRUE(NearColor(Pixel(24, 24), kBlack, 0)) << c.progress;
    }
}

TEST_F(GhostCatcherTest, ASecondApplyReplacesTheEffectAndTakeOrReleaseEndsIt) {
    auto catcher = Load(kCatcher);
    ASSERT_NE(catcher, nullptr);
    catcher->Apply(100, 100, 0);
    Step(*catcher, 0.2f);
    catcher->Apply(500, 200, 0);
    ASSERT_NE(catcher->GetCatchEffect(), nullptr);
    ASSERT_EQ(catcher->GetCatchEffect()->GetTrails().size(), 6u);
    EXPECT_EQ(catcher->GetCatchEffect()->GetTrails().front()->GetPath()->mPoints.front().x, 500);
    EXPECT_EQ(catcher->GetCatchEffect()->GetTrails().front()->GetSparkleCount(), 0u);
    catcher->Take();
    EXPECT_EQ(catcher->GetCatchEffect(), nullptr);
    catcher->Apply(500, 200, 0);
    catcher->SetCatchProgress(0.5f);
    catcher->Release();
    EXPECT_EQ(catcher->GetCatchEffect(), nullptr);
    EXPECT_FLOAT_EQ(catcher->mTargetAlpha, 0.0f);
    EXPECT_FALSE(catcher->GetViewer().mActive);
    // Without "runeffect" an apply throws nothing.
    auto quiet = Load(R"(<tool id="q" type="ghostcatcher"/>)");
    quiet->Apply(100, 100, 0);
    EXPECT_EQ(quiet->GetCatchEffect(), nullptr);
}

// A plain tool's take starts its effect from the registry and marks it held; the catcher's take resets only
// its own pieces, so the registry keeps the effect and the held mark stays as it was.
TEST_F(GhostCatcherTest, TakingTheCatcherLeavesThePlainTakeUndone) {
    struct Case {
        const char* xml;
        bool effectTaken;
        int holdState;
    };
    const Case cases[] = {
        {R"(<tool id="plain" effect="spark"/>)", true, 2},
        {R"(<tool id="net" type="ghostcatcher" effect="spark"/>)", false, 0},
    };
    for (const Case& c : cases) {
        GetToolEffects()["spark"] = std::make_unique<TToolEffect>();
        TiXmlDocument document;
        document.Parse(c.xml);
        std::unique_ptr<TTool> tool = CreateTool(ReadXmlString(document.RootElement(), "type", ""));
        tool->LoadFromXml(document.RootElement());
        tool->Take();
        EXPECT_EQ(GetToolEffects().count("spark") == 0, c.effectTaken) << c.xml;
        EXPECT_EQ(tool->mHoldState, c.holdState) << c.xml;
    }
    GetToolEffects().clear();
}

TEST_F(GhostCatcherTest, FingerHidesForHalfASecondAndTheGlowFlashesOnce) {
    auto catcher = Load(kCatcher);
    ASSERT_NE(catcher, nullptr);
    catcher->Take();
    EXPECT_TRUE(catcher->GetFinger().mVisible);
    catcher->Apply(16, 16, 0);
    EXPECT_FALSE(catcher->GetFinger().mVisible);
    EXPECT_EQ(catcher->mState, 1);
    Step(*catcher, 0.3f);
    EXPECT_GT(catcher->GetGlow().mAlpha, 0.9f);
    EXPECT_FALSE(catcher->GetFinger().mVisible);
    Step(*catcher, 0.25f);
    EXPECT_TRUE(catcher->GetFinger().mVisible);
    EXPECT_EQ(catcher->mState, 0);
    Step(*catcher, 0.1f);
    EXPECT_FLOAT_EQ(catcher->GetGlow().mAlpha, 0.0f);
    // It stays dark: the flash does not repeat.
    Step(*catcher, 0.5f);
    EXPECT_FLOAT_EQ(catcher->GetGlow().mAlpha, 0.0f);
}

TEST_F(GhostCatcherTest, DrawAtShowsTheViewerVideoAroundTheCatchPoint) {
    auto catcher = Load(kCatcher);
    ASSERT_NE(catcher, nullptr);
    catcher->Take();
    Step(*catcher, 0.2f);
    BeginCanvas();
    catcher->DrawAt(16, 16, 1.0f, 1.0f);
    // Held but not applied: no video.
    EXPECT_TRUE(NearColor(Pixel(8, 4), kBlack, 0));
    catcher->Apply(16, 16, 0);
    Step(*catcher, 0.2f);
    // The 32 x 32 picture is centred on the catch point: its top half is opaque red, its bottom half clear.
    BeginCanvas();
    catcher->DrawAt(16, 16, 1.0f, 1.0f);
    EXPECT_TRUE(NearColor(Pixel(8, 4), TRgba{254, 0, 0, 255}, 6));
    EXPECT_TRUE(NearColor(Pixel(8, 28), kBlack, 2));
    // The play ends after its one pass and the viewer draws nothing more.
    Step(*catcher, 1.2f);
    EXPECT_FALSE(catcher->GetViewer().mActive);
    BeginCanvas();
    catcher->DrawAt(16, 16, 1.0f, 1.0f);
    EXPECT_TRUE(NearColor(Pixel(8, 4), kBlack, 0));
}

// The viewer refuses to play after ten million plays and closes its window; the catcher still applies, with
// everything but its video.
TEST_F(GhostCatcherTest, AViewerThatRefusesToPlayLeavesTheRestOfTheApply) {
    auto catcher = Load(kCatcher);
    ASSERT_NE(catcher, nullptr);
    catcher->Take();
    catcher->GetViewer().mActivations = TGhostCatcherTool::kViewerMaxActivations + 1;
    catcher->Apply(16, 16, 0);
    EXPECT_EQ(catcher->GetViewer().GetWindow(), nullptr);
    EXPECT_NE(catcher->GetCatchEffect(), nullptr);
    EXPECT_EQ(catcher->mEyeIndex, 3);
    EXPECT_FALSE(catcher->GetFinger().mVisible);
    Step(*catcher, 0.2f);
    BeginCanvas();
    catcher->DrawAt(16, 16, 1.0f, 1.0f);
    EXPECT_TRUE(NearColor(Pixel(8, 4), kBlack, 0)) << "no video";
    Step(*catcher, 0.4f);
    EXPECT_TRUE(catcher->GetFinger().mVisible);
}

TEST_F(GhostCatcherTest, DrawOverlayAtPlacesFingerGlowAndTheEyeFrame) {
    auto catcher = Load(kCatcher);
    ASSERT_NE(catcher, nullptr);
    catcher->Take();
    // The glow takes its alpha from its cycler at each update; a room updates before it draws.
    catcher->Update(0.0f);
    // 3 x 0.5 = 1.5: the first of the three frames.
    catcher->SetCatchProgress(0.5f);
    BeginCanvas();
    catcher->DrawOverlayAt(0, 0, 1.0f, 1.0f);
    ExpectPixels({{21, 3, {255, 255, 255, 255}}, {3, 21, kRedPixel}, {11, 21, kBlack}, {27, 27, kBlack}});
    catcher->SetCatchProgress(0.7f);
    BeginCanvas();
    catcher->DrawOverlayAt(0, 0, 1.0f, 1.0f);
    ExpectPixels({{3, 21, kBlack}, {11, 21, kGreenPixel}, {19, 22, kBlack}});
    // After an apply: the last eye frame, the finger hidden, the glow lit half-way through its flash.
    catcher->Apply(100, 100, 0);
    Step(*catcher, 0.3f);
    BeginCanvas();
    catcher->DrawOverlayAt(0, 0, 1.0f, 1.0f);
    ExpectPixels({{21, 3, kBlack}, {19, 22, kBluePixel}, {11, 21, kBlack}});
    EXPECT_GT(Pixel(27, 27).b, 200);
}

TEST_F(GhostCatcherTest, TheLensFollowsTheSlotOfTheHeldCatcher) {
    auto catcher = Load(kCatcher);
    ASSERT_NE(catcher, nullptr);
    TInventoryPanel panel;
    panel.SetSlotCounts(2, 0);
    TLens lens;
    // No panel installed: no lens.
    EXPECT_FALSE(FindSlotLens(catcher.get(), false, lens));
    TInventoryPanel::SetInstance(&panel);
    panel.mMainRow[1].tool = catcher.get();
    panel.mMainRow[1].pointX = 300;
    panel.mMainRow[1].pointY = 200;
    ASSERT_TRUE(FindSlotLens(catcher.get(), false, lens));
    // The shape's size, centred on the point when the tool has no hand point.
    EXPECT_EQ(lens.rect, (std::array<float, 4>{250, 170, 100, 60}));
    EXPECT_TRUE(lens.mask);
    // The infrared object asks for the held tool's own slot, in use.
    EXPECT_FALSE(FindSlotLens(catcher.get(), true, lens));
    panel.mMainRow[1].inUse = true;
    EXPECT_TRUE(FindSlotLens(catcher.get(), true, lens));
    // A hand point places the corner instead.
    catcher->mHandPoints = {{10, 20}};
    ASSERT_TRUE(FindSlotLens(catcher.get(), false, lens));
    EXPECT_EQ(lens.rect, (std::array<float, 4>{290, 180, 100, 60}));
    // Another kind of tool, or a catcher without a shape image, has no lens.
    objtest::TTestTool plain("rope");
    panel.mMainRow[0].tool = &plain;
    panel.mMainRow[0].inUse = true;
    EXPECT_FALSE(FindSlotLens(&plain, true, lens));
    auto blind = Load(R"(<tool id="b" type="ghostcatcher"/>)");
    panel.mMainRow[1].tool = blind.get();
    EXPECT_FALSE(FindSlotLens(blind.get(), true, lens));
    EXPECT_FALSE(FindSlotLens(nullptr, false, lens));
    TInventoryPanel::SetInstance(nullptr);

    // Covering needs shared area: a box that only touches the lens's edge is outside it.
    TObject object;
    object.SetPosition(350, 170, false);
    object.mW = 20;
    object.mH = 20;
    lens.rect = {250, 170, 100, 60};
    EXPECT_FALSE(LensCovers(lens, object));
    object.SetPosition(349, 229, false);
    EXPECT_TRUE(LensCovers(lens, object));
}

// The lens uncovers the picture where it is drawn. A draw type, "tcx"/"tcy" or the room's draw offset move
// the drawn corner away from the object's x and y; the mask and the covered box follow the drawn corner, so
// the part of the picture that shows is the part under the lens's glass.
TEST_F(GhostCatcherTest, TheLensUncoversTheInfraredPictureWhereItIsDrawn) {
    // The glass is opaque on the shape's top-left quarter only.
    WriteImage("textures/tools/net/shape.png", 100, 60,
               [](int x, int y) { return x < 50 && y < 30 ? 0xFFFFFFFFu : 0x00FFFFFFu; });
    WriteSolidImage("scenes/test/rune.png", 16, 16, kRed);
    auto catcher = Load(kCatcher);
    ASSERT_NE(catcher, nullptr);
    TInventoryPanel panel;
    panel.SetSlotCounts(1, 0);
    panel.mMainRow[0].tool = catcher.get();
    panel.mMainRow[0].inUse = true;
    // The lens covers (250, 170) to (350, 230); its glass ends at x 300 and y 200.
    panel.mMainRow[0].pointX = 300;
    panel.mMainRow[0].pointY = 200;
    TInventoryPanel::SetInstance(&panel);
    struct TCase {
        const char* what;
        const char* attributes;
        float offsetX, offsetY;
        bool shown;
    };
    // Each picture but the last is drawn at (292, 192), so its top-left quarter lies under the glass.
    const TCase cases[] = {
        {"plain", R"(x="292" y="192")", 0, 0, true},
        {"centred", R"(drawtype="1" x="300" y="200")", 0, 0, true},
        {"standing on its point", R"(drawtype="2" x="292" y="208")", 0, 0, true},
        {"centred and standing", R"(drawtype="4" x="300" y="208")", 0, 0, true},
        // The turning centre is taken out of x and y at load: the picture stays where the file puts it.
        {"turning about tcx and tcy", R"(tcx="10" tcy="-5" x="292" y="192")", 0, 0, true},
        {"in a room drawn 20 right and 10 up", R"(x="272" y="202")", 20, -10, true},
        // Drawn at (234, 192), wholly left of the lens, though its x lies inside the lens.
        {"centred left of the lens", R"(drawtype="1" x="242" y="200")", 0, 0, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto room = Play(std::string(R"(<scene><Common name="lab" folder="scenes/test/"/><Objects>
            <object id="back" name="back.png" x="1360" y="760"/>
            <object type="infrared" id="rune" name="rune.png" tool="net" )") +
                         c.attributes + "/></Objects></scene>");
        room->mDrawOffsetX = c.offsetX;
        room->mDrawOffsetY = c.offsetY;
        room->mHeldTool = catcher.get();
        auto* rune = dynamic_cast<TInfraredObject*>(room->FindObjectById("rune"));
        ASSERT_NE(rune, nullptr);
        if (c.shown) {
            ASSERT_EQ(rune->GetX(), 292.0f);
            ASSERT_EQ(rune->GetY(), 192.0f);
        }
        room->UpdateInfraredUnderLens(rune, 0.01f);
        EXPECT_EQ(rune->mShown, c.shown);
        if (!c.shown) {
            continue;
        }
        video_test::TMemoryTexture* pixels = nullptr;
        const TTextureHandle overlay = video_test::MakeMemoryTexture(16, 16, &pixels);
        rune->RebuildOverlay(overlay);
        int wrong = 0;
        for (int row = 0; row < 16; ++row) {
            for (int column = 0; column < 16; ++column) {
                wrong += (pixels->Alpha(column, row) > 0) != (column < 8 && row < 8) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(pixels->Alpha(0, 0), 255);
    }
    TInventoryPanel::SetInstance(nullptr);
}

// The lens's glass is its shape's alpha map, and the infrared picture's pixels are its own alpha and colour
// maps. A room object that named one of those pictures first, loading it without that map (a backdrop is
// tested by its bounds; a plain object keeps no colour map), must not leave the lens blind or the picture
// black.
TEST_F(GhostCatcherTest, TheLensShowsThePictureWhenARoomObjectNamedItsImagesFirst) {
    WriteSolidImage("scenes/test/glass.png", 100, 60, 0xFFFFFFFFu);
    WriteSolidImage("scenes/test/rune.png", 16, 16, kRed);
    struct TCase {
        const char* what;
        const char* before; // the objects before the infrared one
    };
    const TCase cases[] = {
        {"the glass named by the backdrop", R"(<object id="back" name="glass.png" x="1000" y="600"/>)"},
        {"the picture named by the backdrop", R"(<object id="back" name="rune.png" x="1000" y="600"/>)"},
        {"the picture named by a plain object", R"(<object id="back" name="back.png" x="1360" y="760"/>
            <object id="plain" name="rune.png" x="1000" y="600"/>)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto room = Play(std::string(R"(<scene><Common name="lab" folder="scenes/test/"/><Objects>)") + c.before +
                         R"(<object type="infrared" id="rune" name="rune.png" tool="net" x="292" y="192"/>
            </Objects></scene>)");
        // Read after the room, so the room's objects loaded the pictures first.
        auto catcher = Load(R"(<tool id="net" type="ghostcatcher" shape="scenes/test/glass.png"/>)");
        ASSERT_NE(catcher, nullptr);
        TInventoryPanel panel;
        panel.SetSlotCounts(1, 0);
        panel.mMainRow[0].tool = catcher.get();
        panel.mMainRow[0].inUse = true;
        panel.mMainRow[0].pointX = 300;
        panel.mMainRow[0].pointY = 200;
        TInventoryPanel::SetInstance(&panel);
        room->mHeldTool = catcher.get();
        auto* rune = dynamic_cast<TInfraredObject*>(room->FindObjectById("rune"));
        ASSERT_NE(rune, nullptr);
        room->UpdateInfraredUnderLens(rune, 0.01f);
        ASSERT_TRUE(rune->mShown);
        video_test::TMemoryTexture* pixels = nullptr;
        const TTextureHandle overlay = video_test::MakeMemoryTexture(16, 16, &pixels);
        rune->RebuildOverlay(overlay);
        EXPECT_EQ(pixels->Alpha(3, 3), 255);
        EXPECT_EQ(pixels->Red(3, 3), 255);
        EXPECT_EQ(pixels->Green(3, 3), 0);
        TInventoryPanel::SetInstance(nullptr);
    }
}

// A ghost outside the lens is neither updated nor drawn; under it, it is both. The lens is judged against the
// drawn picture, which for a centred ghost lies half its size up and left of its x and y.
TEST_F(GhostCatcherTest, AGhostOutsideTheLensIsNeitherDrawnNorUpdated) {
    std::filesystem::copy_file(video_test::ClipPath("alpha32.ogv"), Root() + "/assets/scenes/test/ghost.ogv");
    auto catcher = Load(kCatcher);
    ASSERT_NE(catcher, nullptr);
    TInventoryPanel panel;
    panel.SetSlotCounts(1, 0);
    panel.mMainRow[0].tool = catcher.get();
    TInventoryPanel::SetInstance(&panel);
    auto room = Play(R"(<scene><Common name="lab" folder="scenes/test/"/><Objects>
        <object id="back" name="back.png" x="1360" y="760"/>
        <object type="ghost" id="ghost" name="ghost.ogv" withalpha="1" active="1" drawtype="1" x="400" y="300"/>
        </Objects></scene>)");
    auto* ghost = dynamic_cast<TGhostObject*>(room->FindObjectById("ghost"));
    ASSERT_NE(ghost, nullptr);
    ASSERT_NE(ghost->GetWindow(), nullptr);
    ASSERT_EQ(ghost->GetWidth(), 32);
    // Drawn over (384, 284) to (416, 316).
    ASSERT_EQ(ghost->GetX(), 384.0f);
    ASSERT_EQ(ghost->GetY(), 284.0f);
    TGameCursors* cursors = TGameCursors::Get();
    struct TStep {
        const char* what;
        bool held;
        int x, y; // the slot's point and the pointer, the lens's centre
        bool shownAndUpdated;
    };
    const TStep steps[] = {
        {"nothing held, the pointer over the ghost", false, 400, 300, false},
        {"the catcher held far away", true, 100, 100, false},
        // The lens spans x 300 to 400: over the drawn picture's left half, short of its x.
        {"the lens's right half over the ghost's left half", true, 350, 300, true},
        {"the lens gone again", true, 100, 100, false},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.what);
        room->mHeldTool = step.held ? catcher.get() : nullptr;
        panel.mMainRow[0].pointX = step.x;
        panel.mMainRow[0].pointY = step.y;
        cursors->mPointerX = step.x;
        cursors->mPointerY = step.y;
        const float played = ghost->mPlayTime;
        room->Update(0.1f);
        EXPECT_EQ(ghost->mShown, step.shownAndUpdated);
        EXPECT_EQ(ghost->mPlayTime > played, step.shownAndUpdated);
        EXPECT_EQ(static_cast<bool>(ghost->GetWindow()->mMask), step.shownAndUpdated);
        EXPECT_EQ(room->IsGhostDrawn(*ghost), step.shownAndUpdated);
    }
    TInventoryPanel::SetInstance(nullptr);
    TGameCursors::Release();
}

} // namespace
