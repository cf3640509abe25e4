// The cursor set: reading "cursors.xml", choosing cursors by name in the two families, animation frames,
// hot spots, where a cursor is drawn, system cursors under a driver that has none, and the shipped data.

#include <tinyxml.h>

#include "app/app_config.h"
#include "app/xml_reader.h"
#include "graphics/font_test_support.h"
#include "graphics/graphics_fixture.h"
#include "windows/game_cursors.h"

namespace {

// Each test reaches the cursor set through its singleton. TearDown releases that set and the XML
// root read by the loads, then runs the graphics fixture's own teardown, so no cursor loaded here
// carries into the next test.
class CursorsTest : public GraphicsTest {
protected:
    void TearDown() override {
        TGameCursors::Release();
        ReleaseXmlRoot();
        GraphicsTest::TearDown();
    }

    TGameCursors* Cursors() { return TGameCursors::Get(); }

    // The body is wrapped in the data and cursors elements and written as assets/cursors.xml under
    // the test root. The ASSERT only ends this helper, not the calling test, if the write fails.
    void WriteCursors(const std::string& body) {
        ASSERT_TRUE(harness::WriteFile(Root() + "/assets/cursors.xml", "<data><cursors>" + body + "</cursors></data>"));
    }

    // Yields "(none)" when nothing is current, so a comparison never reads through a null cursor.
    std::string CurrentName() { return Cursors()->GetCurrent() ? Cursors()->GetCurrent()->mName : "(none)"; }
    bool CurrentIsSystem() { return Cursors()->GetCurrent() && Cursors()->GetCurrent()->mSystem; }
};

// The same names in both families, plus one drawn-only name.
const char* const kTwoFamilies = "<cursor name='default' filename='c/a'/>"
                                 "<cursor name='hand' filename='c/a'/>"
                                 "<cursor name='glass' filename='c/a'/>"
                                 "<cursor name='default' filename='c/a.png' system='1'/>"
                                 "<cursor name='hand' filename='c/a.png' system='1'/>";

TEST_F(CursorsTest, CursorsAreChosenByNameInTheFamilyOfTheMode) {
    WriteSolidImage("c/a.png", 4, 4, kRed);
    WriteCursors(kTwoFamilies);
    Cursors()->Load("cursors.xml");
    // Both families go into one list: three drawn entries and two system ones, all read from a
    // single file.
    ASSERT_EQ(Cursors()->mCursors.size(), 5u);
    // Loading alone makes the drawn "default" entry current.
    EXPECT_EQ(CurrentName(), "default");
    struct Step {
        const char* what;
        std::function<void(TGameCursors*)> act;
        const char* name;
        bool system;
    };
    // The steps share one cursor set, so each expected state follows from the steps before it. An
    // unknown name keeps "hand". Turning drawn cursors off keeps the name "hand" and takes the
    // system entry. "glass" has no system entry, so that Select changes nothing. The last step
    // keeps the drawn "glass" (system false), because the system family has no "glass".
    const std::vector<Step> steps = {
        {"select hand", [](TGameCursors* c) { c->Select("hand"); }, "hand", false},
        {"a name nobody has", [](TGameCursors* c) { c->Select("nothing"); }, "hand", false},
        {"system mode keeps the name", [](TGameCursors* c) { c->SetCustomCursors(false); }, "hand", true},
        {"a drawn-only name in system mode", [](TGameCursors* c) { c->Select("glass"); }, "hand", true},
        {"default", [](TGameCursors* c) { c->SetDefault(); }, "default", true},
        {"back to drawn cursors", [](TGameCursors* c) { c->SetCustomCursors(true); }, "default", false},
        {"glass", [](TGameCursors* c) { c->Select("glass"); }, "glass", false},
        {"a family without the name keeps the old cursor", [](TGameCursors* c) { c->SetCustomCursors(false); }, "glass",
         false},
    };
    // SCOPED_TRACE tags each failure with the step's description, so a failing step can be told
    // apart in the output.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(Cursors());
        EXPECT_EQ(CurrentName(), step.name);
        EXPECT_EQ(CurrentIsSystem(), step.system);
    }
}

TEST_F(CursorsTest, SelectingRestartsOnlyACursorThatWasNotCurrent) {
    WriteSolidImage("c/a.png", 4, 4, kRed);
    WriteCursors("<cursor name='default' filename='c/a' frames='2' rect='0,0,2,4'/>"
                 "<cursor name='hand' filename='c/a' frames='2' rect='0,0,2,4'/>");
    Cursors()->Load("cursors.xml");
    Cursors()->Select("hand");
    TGameCursor* hand = Cursors()->GetCurrent();
    // With no speed attribute, one Update of zero time already moves the two-frame cursor to frame
    // 1, as the ASSERT checks.
    hand->Update(0.0f);
    ASSERT_EQ(hand->mFrame, 1);
    // Selecting the cursor that is already current does not restart it, so it stays on frame 1.
    Cursors()->Select("hand");
    EXPECT_EQ(hand->mFrame, 1);
    Cursors()->SetDefault();
    TGameCursor* arrow = Cursors()->GetCurrent();
    arrow->Update(0.0f);
    Cursors()->SetDefault(); // restarts even when current
    EXPECT_EQ(arrow->mFrame, 0);
}

TEST_F(CursorsTest, FilesWithoutCursors) {
    // A missing file leaves the set empty with no current cursor and does not fail.
    Cursors()->Load("missing.xml");
    EXPECT_TRUE(Cursors()->mCursors.empty());
    EXPECT_EQ(Cursors()->GetCurrent(), nullptr);
    // The cursor element here sits straight under data, with no cursors element around it. Load
    // reads no entries from it and logs a line naming the file.
    ASSERT_TRUE(harness::WriteFile(Root() + "/assets/empty.xml", "<data><cursor name='default'/></data>"));
    Cursors()->Load("empty.xml");
    EXPECT_TRUE(Cursors()->mCursors.empty());
    EXPECT_TRUE(harness::LogContains("empty.xml: no cursors element"));
    // SetDefault on an empty set leaves the current cursor null.
    Cursors()->SetDefault();
    EXPECT_EQ(Cursors()->GetCurrent(), nullptr);
}

TEST_F(CursorsTest, FrameRectanglesOfTheStrip) {
    WriteSolidImage("c/strip.png", 64, 32, kRed);
    struct Case {
        const char* attributes;
        std::vector<TWindowRect> frames; // frames 0, 1, 2, ...
    };
    // The strip is 64 x 32. With 32 x 16 frames it holds 64 / 32 = 2 columns, so frame 2 wraps to
    // (0, 16), and the rect's 5, 5 origin is not used for a strip of more than one frame. A single
    // frame keeps its rect as written. No attributes, or a zero width, give the whole image. A
    // frame count of 0 or less is raised to 1.
    const std::vector<Case> cases = {
        {"frames='3' rect='5,5,32,16'", {{0, 0, 32, 16}, {32, 0, 32, 16}, {0, 16, 32, 16}}},
        {"frames='1' rect='8,4,10,12'", {{8, 4, 10, 12}}},
        {"", {{0, 0, 64, 32}}},
        {"frames='1' rect='0,0,0,12'", {{0, 0, 64, 32}}},
        // A frame width missing or wider than the image makes one column.
        {"frames='2' rect='0,0,0,16'", {{0, 0, 64, 16}, {0, 16, 64, 16}}},
        {"frames='2' rect='0,0,100,16'", {{0, 0, 64, 16}, {0, 16, 64, 16}}},
        {"frames='0' rect='0,0,16,16'", {{0, 0, 16, 16}}},
        {"frames='-4'", {{0, 0, 64, 32}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        TiXmlDocument document;
        // The filename leaves out the .png that the image was written with.
        document.Parse((std::string("<cursor filename='c/strip' ") + c.attributes + "/>").c_str());
        TGameCursor cursor;
        cursor.LoadFromXml(document.RootElement());
        cursor.LoadImage();
        // The frame count is at least 1 even for frames='0' or frames='-4'.
        EXPECT_GE(cursor.mFrames, 1);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            const TWindowRect rect = cursor.GetFrameRect(static_cast<int>(i));
            const TWindowRect& want = c.frames[i];
            EXPECT_TRUE(rect.x == want.x && rect.y == want.y && rect.w == want.w && rect.h == want.h)
                << "frame " << i << ": " << rect.x << "," << rect.y << "," << rect.w << "," << rect.h;
        }
    }
}

TEST_F(CursorsTest, FramesAdvanceAfterTheirTimeAndDropTheRemainder) {
    WriteSolidImage("c/strip.png", 64, 32, kRed);
    TiXmlDocument document;
    document.Parse("<cursor filename='c/strip' frames='3' rect='0,0,32,16' speed='0.1'/>");
    TGameCursor cursor;
    cursor.LoadFromXml(document.RootElement());
    cursor.LoadImage();
    // Restart puts the cursor on frame 0 with no time gathered before the updates begin.
    cursor.Restart();
    std::vector<int> frames;
    std::vector<float> sourceX;
    for (int update = 0; update < 6; ++update) {
        cursor.Update(0.06f);
        frames.push_back(cursor.mFrame);
        sourceX.push_back(cursor.mImage.mRenderState.srcX);
    }
    // The speed is 0.1 and each step is 0.06. Time runs 0.06 (frame 0), 0.12 (frame 1), then
    // restarts from 0 rather than carrying 0.02 forward: 0.06, 0.12 (frame 2), 0.06, 0.12 (back to
    // 0). If the remainder were kept, the fifth update would already reach frame 0.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2, 0}));
    // Frame 1 starts at x 32 in row 0. Frame 2 is back at x 0 in row 1.
    EXPECT_EQ(sourceX, (std::vector<float>{0, 32, 32, 0, 0, 0}));
}

TEST_F(CursorsTest, HotSpotsDefaultToTheCornerAndAreKeptAsWritten) {
    WriteSolidImage("c/a.png", 32, 16, kRed);
    struct Case {
        const char* hotspot;
        int x, y;
    };
    // A single number or text that is not numbers leaves the hot spot at 0, 0. The spot 40, -3
    // lies outside the 32 x 16 image and is still kept as written.
    const std::vector<Case> cases = {{"hotspot='5,6'", 5, 6},
                                     {"", 0, 0},
                                     {"hotspot='7'", 0, 0},
                                     {"hotspot='x,y'", 0, 0},
                                     {"hotspot='40,-3'", 40, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hotspot);
        TiXmlDocument document;
        document.Parse((std::string("<cursor filename='c/a' ") + c.hotspot + "/>").c_str());
        TGameCursor cursor;
        cursor.LoadFromXml(document.RootElement());
        cursor.LoadImage();
        EXPECT_EQ(cursor.mHotX, c.x);
        EXPECT_EQ(cursor.mHotY, c.y);
    }
}

TEST_F(CursorsTest, TheFramesTopLeftLiesAtThePointerMinusTheHotSpot) {
    // Two 4 x 4 frames side by side: red, then green.
    WriteImage("c/two.png", 8, 4, [](int x, int) { return x < 4 ? kRed : kGreen; });
    WriteCursors("<cursor name='default' filename='c/two' frames='2' rect='0,0,4,4' hotspot='1,2'/>");
    Cursors()->Load("cursors.xml");
    // The pointer position and the inside flag are set directly, without sending input events.
    Cursors()->mPointerX = 10;
    Cursors()->mPointerY = 10;
    BeginCanvas();
    Cursors()->Draw();
    // Pointer 10, 10 minus hot spot 1, 2 puts the 4 x 4 frame at x 9 to 12 and y 8 to 11. The
    // black pixels sit one past each edge.
    ExpectPixels({{9, 8, kRedPixel}, {12, 11, kRedPixel}, {8, 8, kBlack}, {13, 11, kBlack}, {9, 12, kBlack}});
    // Updating the set advances its current cursor, so the next draw shows the green second frame
    // in the same place.
    Cursors()->Update(0.0f);
    BeginCanvas();
    Cursors()->Draw();
    ExpectPixels({{9, 8, kGreenPixel}, {12, 11, kGreenPixel}, {13, 8, kBlack}});
    // With the pointer outside, Draw leaves the canvas untouched.
    Cursors()->mInside = false;
    BeginCanvas();
    Cursors()->Draw();
    ExpectPixels({{9, 8, kBlack}});
}

TEST_F(CursorsTest, ASystemCursorTheDriverCannotMakeLeavesTheLogSilent) {
    WriteSolidImage("c/a.png", 4, 4, kRed);
    WriteCursors(kTwoFamilies);
    Cursors()->Load("cursors.xml");
    // The test driver creates no system cursors, so every switch below asks for a cursor that
    // cannot be made.
    Cursors()->SetCustomCursors(false);
    for (int repeat = 0; repeat < 3; ++repeat) {
        Cursors()->Select("hand");
        Cursors()->SetDefault();
    }
    EXPECT_EQ(CurrentName(), "default");
    // A cursor SDL cannot make is not reported; the cursor shown before stays.
    EXPECT_FALSE(harness::LogContains("cursor not created"));
    // dynamic_cast keeps only the system entries, and none of them holds a created cursor.
    for (const auto& cursor : Cursors()->mCursors) {
        if (auto* system = dynamic_cast<TSystemGameCursor*>(cursor.get())) {
            EXPECT_FALSE(system->HasSystemCursor());
        }
    }
}

TEST_F(CursorsTest, NoSystemCursorIsMadeFromAMissingFile) {
    // A file that does not exist gives false, and nothing containing the word "cursor" is logged.
    EXPECT_FALSE(SetColorCursor("c/none", 0, 0));
    EXPECT_FALSE(harness::LogContains("cursor"));
}

// This fixture reads the shipped data through a headless renderer instead of the test-written
// assets of the graphics fixture.
class ShippedCursorsTest : public testing::Test {
protected:
    void TearDown() override { TGameCursors::Release(); }
    fonttest::HeadlessRenderer mRenderer;
};

TEST_F(ShippedCursorsTest, EveryNameIsThereOnceInEachFamilyWithItsImage) {
    ASSERT_TRUE(mRenderer.IsReady());
    // The data root is the executable's folder, where the build links assets/.
    ASSERT_TRUE(SetWorkingFolderToExe());
    TGameCursors* cursors = TGameCursors::Get();
    cursors->Load("cursors.xml");
    // Each of the eight names must appear exactly once per family, with a loaded texture and a 32
    // x 32 first frame.
    for (bool system : {false, true}) {
        for (const char* name : {"default", "hand", "handspot", "drag", "active", "text", "tool", "glass"}) {
            SCOPED_TRACE(testing::Message() << name << (system ? " (system)" : ""));
            int count = 0;
            for (const auto& cursor : cursors->mCursors) {
                if (cursor->mName != name || cursor->mSystem != system) {
                    continue;
                }
                ++count;
                ASSERT_TRUE(cursor->mImage.mTexture);
                const TWindowRect frame = cursor->GetFrameRect(0);
                EXPECT_EQ(frame.w, 32);
                EXPECT_EQ(frame.h, 32);
            }
            EXPECT_EQ(count, 1);
        }
    }
    // 8 names times 2 families gives 16, so the shipped file holds no other entries.
    EXPECT_EQ(cursors->mCursors.size(), 16u);
    ASSERT_NE(cursors->GetCurrent(), nullptr);
    EXPECT_EQ(cursors->GetCurrent()->mName, "default");
}

} // namespace
