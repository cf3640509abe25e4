// The image control: sizes from the description or the texture, fit mode, the checked and second
// images, alpha maps on request, and the pointer.

#include "controls_fixture.h"
#include "graphics/build_maps_scope.h"
#include "windows/image_control.h"
#include "windows/ui_image_box.h"

namespace {

using wintest::LeftDown;
using wintest::Move;
using wintest::Send;

// SetUp writes five images of known sizes and colours before each test: 100 x 100, 100 x 200 and 4
// x 4 red, a 2 x 2 green mark and a 1 x 1 blue dot.
class ImageControlTest : public wintest::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        WriteSolidImage("i/sq.png", 100, 100, kRed);
        WriteSolidImage("i/tall.png", 100, 200, kRed);
        WriteSolidImage("i/small.png", 4, 4, kRed);
        WriteSolidImage("i/mark.png", 2, 2, kGreen);
        WriteSolidImage("i/dot.png", 1, 1, kBlue);
    }

    // The box description is loaded under the given name, and the control is built from it on the
    // fixture's screen. Tests that make several images pass distinct names.
    TMyImage* MakeImage(const std::string& attributes, const std::string& name = "image") {
        LoadBoxes("<object name='" + name + "' type='image' " + attributes + "/>");
        return TMyImage::Create(Box<TUIMyImage>(name), mScreen);
    }
};

TEST_F(ImageControlTest, TheSizeComesFromTheBoxElseTheTexture) {
    struct Case {
        const char* attributes;
        int x, y, w, h;
    };
    // Without w and h the size comes from the texture. halign 0 moves x back by half the width
    // (110 - 50 = 60), and valign 1 moves y back by the whole height (120 - 200 = -80). A missing
    // texture gives a size of 0 x 0.
    const std::vector<Case> cases = {
        {"x='10' y='20' image='i/sq'", 10, 20, 100, 100},
        {"x='10' y='20' w='30' h='40' image='i/sq'", 10, 20, 30, 40},
        {"x='110' y='120' image='i/tall' halign='0' valign='1'", 60, -80, 100, 200},
        {"x='10' y='20' image='i/none'", 10, 20, 0, 0},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        TMyImage* image = MakeImage(c.attributes, "i" + std::to_string(index++));
        EXPECT_EQ(image->GetX(), c.x);
        EXPECT_EQ(image->GetY(), c.y);
        EXPECT_EQ(image->GetWidth(), c.w);
        EXPECT_EQ(image->GetHeight(), c.h);
        // Each case's image is hidden before the next one is made.
        image->mShown = false;
    }
    // A null box yields no control.
    EXPECT_EQ(TMyImage::Create(nullptr, mScreen), nullptr);
}

TEST_F(ImageControlTest, AnImageWithoutTextureIsNeverHit) {
    MakeImage("x='10' y='20' image='i/none'");
    // The image has size 0 x 0, so a press at its corner falls through to the screen window.
    Send({LeftDown(10, 20)});
    ASSERT_NE(TMyWindowManager::Get()->GetPressed(), nullptr);
    EXPECT_EQ(TMyWindowManager::Get()->GetPressed()->mName, "screen");
}

TEST_F(ImageControlTest, FitModeScalesByTheSmallerFactorAndCentres) {
    struct Case {
        const char* attributes;
        float scale;
        int offsetX, offsetY;
    };
    // The scale is the smaller of box over image on each axis, and the leftover is split evenly.
    // For 200 x 100 over 100 x 100: min(2, 1) = 1, x offset (200 - 100) / 2 = 50. For 50 x 50 over
    // 100 x 200: min(0.5, 0.25) = 0.25, drawn 25 wide, offset 12.5 truncated to 12. For 100 x 300:
    // offset y (300 - 100) / 2 = 100. drawmode 0 leaves scale 1 and no offset.
    const std::vector<Case> cases = {
        {"w='200' h='100' image='i/sq' drawmode='1'", 1.0f, 50, 0},
        {"w='50' h='50' image='i/tall' drawmode='1'", 0.25f, 12, 0},
        {"w='100' h='300' image='i/sq' drawmode='1'", 1.0f, 0, 100},
        {"w='50' h='50' image='i/tall' drawmode='0'", 1.0f, 0, 0},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        TMyImage* image = MakeImage(c.attributes, std::string("f").append(std::to_string(index++)));
        BeginCanvas();
        // The scale and offsets are set during Draw, so the image is drawn before they are
        // checked.
        image->Draw();
        EXPECT_FLOAT_EQ(image->mMainImage.mScaleX, c.scale);
        EXPECT_EQ(image->mFitOffsetX, c.offsetX);
        EXPECT_EQ(image->mFitOffsetY, c.offsetY);
        image->mShown = false;
    }
}

TEST_F(ImageControlTest, TheCheckedAndSecondImagesDrawOverTheMainOneWhenShown) {
    // A 4 x 4 red image fitted into 16 x 8: scale 2, centred at x 4; the 2 x 2 green mark 1 pixel right of
    // the main image's corner, scaled too; the blue dot 4 pixels right of it.
    TMyImage* image = MakeImage("w='16' h='8' image='i/small' imagechecked='i/mark' checkedx='1' image2='i/dot' "
                                "draw2x='4' drawmode='1'");
    BeginCanvas();
    mScreen->Draw();
    // The red image spans x 4 to 11 (4 + 4 × 2 - 1) and rows 0 to 7.
    ExpectPixels({{4, 0, kRedPixel}, {11, 7, kRedPixel}, {3, 0, kBlack}, {12, 0, kBlack}, {5, 0, kRedPixel}});
    image->mShowChecked = true;
    image->mShowSecond = true;
    BeginCanvas();
    mScreen->Draw();
    // The mark's offset 1 is added unscaled to the corner 4, but its size doubles, so it covers x
    // 5 to 8 and rows 0 to 3. The dot's offset 4 gives x 8 to 9 and rows 0 to 1. At 8, 0 the dot
    // covers the mark, so the second image is drawn after the checked one.
    ExpectPixels({{4, 0, kRedPixel},
                  {5, 0, kGreenPixel},
                  {7, 3, kGreenPixel},
                  {10, 0, kRedPixel},
                  {5, 4, kRedPixel},
                  {8, 0, kBluePixel},
                  {9, 1, kBluePixel},
                  {10, 1, kRedPixel}});
}

TEST_F(ImageControlTest, FitModeWithoutAMainTextureDrawsNothing) {
    // Fit mode with no main texture draws neither image and leaves the offset at 0.
    TMyImage* image = MakeImage("w='16' h='8' image='i/none' imagechecked='i/mark' checked='1' drawmode='1'");
    BeginCanvas();
    mScreen->Draw();
    ExpectPixels({{0, 0, kBlack}, {1, 1, kBlack}});
    EXPECT_EQ(image->mFitOffsetX, 0);
    // In natural size the checked image still shows.
    image->mDrawMode = 0;
    BeginCanvas();
    mScreen->Draw();
    ExpectPixels({{0, 0, kGreenPixel}, {1, 1, kGreenPixel}, {2, 2, kBlack}});
}

TEST_F(ImageControlTest, TheMainImageKeepsItsAlphaMapOnlyWhenAsked) {
    int index = 0;
    for (bool keep : {false, true}) {
        for (bool switchBefore : {true, false}) {
            SCOPED_TRACE(testing::Message() << "keep " << keep << ", switch before " << switchBefore);
            const std::string name = "i/map" + std::to_string(index++);
            WriteSolidImage(name + ".png", 2, 2, kRed);
            // The scope sets the global alpha-map switch to switchBefore for this pass, and each
            // pass writes and loads its own image name.
            TBuildMapsScope before(switchBefore);
            TMyImage image;
            image.mKeepAlphaMap = keep;
            image.SetImage(name);
            ASSERT_TRUE(image.mMainImage.mTexture);
            // The main texture's alpha map follows mKeepAlphaMap, whatever the global switch was.
            EXPECT_EQ(image.mMainImage.mTexture->HasAlphaMap(), keep);
            // Put back as the caller held it, for the loads that follow.
            EXPECT_EQ(gBuildAlphaMaps, switchBefore);
        }
    }
}

TEST_F(ImageControlTest, HoveringChangesTheCursorOnlyWithTheHandFlag) {
    MakeImage("x='10' y='10' image='i/small' cursorover='glass'", "still");
    MakeImage("x='30' y='10' image='i/small' cursorover='glass' dofinger='1'", "finger");
    Send({Move(11, 11)});
    // Without dofinger, hovering "still" leaves the default cursor.
    EXPECT_EQ(CursorName(), "default");
    Send({Move(31, 11)});
    // The image asks for its own cursor; its hand flag then makes the manager show "hand".
    EXPECT_EQ(CursorName(), "hand");
    Send({Move(100, 100)});
    EXPECT_EQ(CursorName(), "default");
}

// Entered and left directly: through the window manager a hand-flagged window shows "hand" right after.
TEST_F(ImageControlTest, EnteringShowsItsNamedCursorOnlyWithTheHandFlag) {
    struct Case {
        const char* attributes;
        const char* onEnter;
        const char* onLeave;
    };
    // With dofinger, entering shows the cursorover name, or "handspot" when none is given. An
    // unknown name leaves the preset "drag". Without dofinger, neither entering nor leaving
    // changes the cursor.
    const std::vector<Case> cases = {
        {"cursorover='glass' dofinger='1'", "glass", "default"},
        {"dofinger='1'", "handspot", "default"},
        // A name the cursor set lacks leaves the cursor as it was.
        {"cursorover='nothing' dofinger='1'", "drag", "default"},
        {"cursorover='glass'", "drag", "drag"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        TMyImage* image =
            MakeImage(std::string("x='10' y='10' image='i/small' ") + c.attributes, "c" + std::to_string(index++));
        // "drag" is selected first so that an enter or leave that changes nothing can be seen.
        TGameCursors::Get()->Select("drag");
        image->OnMouseEnter();
        EXPECT_EQ(CursorName(), c.onEnter);
        image->OnMouseLeave();
        EXPECT_EQ(CursorName(), c.onLeave);
        image->mShown = false;
    }
}

} // namespace
