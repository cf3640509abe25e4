// Images: placement of the draw, loading by name, hit tests against the drawn shape, alpha fades and clipping.

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "app/missing_names.h"
#include "graphics/static_image.h"
#include "graphics/texture_cache.h"
#include "graphics_fixture.h"

namespace {

// A quarter turn in radians, the unit mAngle is set in below.
const float kQuarterTurn = static_cast<float>(std::numbers::pi / 2);

// Every test here starts from the images written in SetUp. Colours are 32-bit values with alpha in
// the top byte, as 0x3E for alpha 62 shows.
class StaticImageTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // 4 x 2, red left half, green right half; and an 8 x 2 strip of two such frames, red then green.
        WriteImage("halves.png", 4, 2, [](int x, int) { return x < 2 ? kRed : kGreen; });
        WriteImage("strip.png", 8, 2, [](int x, int) { return x < 4 ? kRed : kGreen; });
        // 4 x 4 for hit tests: column 0 transparent, (3, 0) alpha 62, everything else opaque.
        WriteImage("hit.png", 4, 4, [](int x, int y) {
            if (x == 0) {
                return 0x00FFFFFFu;
            }
            return x == 3 && y == 0 ? 0x3EFFFFFFu : kWhite;
        });
    }
};

TEST_F(StaticImageTest, DrawPlacement) {
    struct Case {
        const char* what;
        const char* image;
        std::function<void(StaticImage&)> setup;
        std::vector<TProbe> probes;
    };
    // For the 4 × 2 image: at (3, 5) plus offset (1, 1) it covers x 4–7 and y 6–7. Centred on (10,
    // 10), its corner is (10 - 2, 10 - 1) = (8, 9). With the custom centre (1, 1) placed on (10,
    // 10), the corner is (9, 9). At scale 2 from (2, 2) it covers x 2–9 and y 2–5, red up to x 5.
    // The strip's srcX of 4 picks its green frame, which is centred like the 4 × 2 image.
    const std::vector<Case> cases = {
        {"top-left corner on base position plus offset",
         "halves",
         [](StaticImage& i) {
             i.SetPosition(3, 5, false);
             i.mOffsetX = 1;
             i.mOffsetY = 1;
         },
         {{4, 6, kRedPixel}, {7, 7, kGreenPixel}, {3, 6, kBlack}, {8, 6, kBlack}, {4, 5, kBlack}}},
        {"centred on the base position",
         "halves",
         [](StaticImage& i) { i.SetPosition(10, 10, true); },
         {{8, 9, kRedPixel}, {11, 10, kGreenPixel}, {7, 9, kBlack}, {12, 10, kBlack}, {8, 8, kBlack}}},
        // The 4 x 2 image turned about its centre (10, 10) stands 2 wide and 4 high: red above, green below.
        {"centred images turn about their centre",
         "halves",
         [](StaticImage& i) {
             i.SetPosition(10, 10, true);
             i.mAngle = kQuarterTurn;
         },
         {{9, 8, kRedPixel},
          {10, 9, kRedPixel},
          {9, 10, kGreenPixel},
          {10, 11, kGreenPixel},
          {8, 10, kBlack},
          {11, 10, kBlack}}},
        {"centred frame of a strip",
         "strip",
         [](StaticImage& i) {
             i.SetPosition(10, 10, true);
             i.mRenderState.flags |= TRenderState::kSourceRect;
             i.mRenderState.srcX = 4;
             i.mRenderState.srcW = 4;
             i.mRenderState.srcH = 2;
         },
         {{8, 9, kGreenPixel}, {11, 10, kGreenPixel}, {7, 9, kBlack}, {12, 9, kBlack}}},
        {"custom centre lands on the base position",
         "halves",
         [](StaticImage& i) {
             i.SetPosition(10, 10, false);
             i.mCustomCentre = true;
             i.mRenderState.centreX = 1;
             i.mRenderState.centreY = 1;
             i.mRenderState.flags |= TRenderState::kCentre;
         },
         {{9, 9, kRedPixel}, {12, 10, kGreenPixel}, {8, 9, kBlack}, {9, 8, kBlack}}},
        {"scaled from the corner",
         "halves",
         [](StaticImage& i) {
             i.SetPosition(2, 2, false);
             i.SetScale(2);
         },
         {{2, 2, kRedPixel},
          {5, 5, kRedPixel},
          {6, 2, kGreenPixel},
          {9, 5, kGreenPixel},
          {10, 2, kBlack},
          {2, 6, kBlack}}},
        {"screen offset shifts every draw",
         "halves",
         [](StaticImage& i) {
             i.SetPosition(2, 2, false);
             gScreenOffset = {3, 1};
         },
         {{5, 3, kRedPixel}, {2, 2, kBlack}}},
        {"invisible",
         "halves",
         [](StaticImage& i) {
             i.SetPosition(2, 2, false);
             i.SetVisible(false);
         },
         {{2, 2, kBlack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StaticImage image;
        image.SetImage(c.image);
        c.setup(image);
        // The canvas reads black wherever nothing is drawn, which the kBlack probes rely on.
        BeginCanvas();
        // Draw takes the parent alpha; 1 leaves the image's own alpha as it is.
        image.Draw(1.0f);
        // Reset right after the draw: the offset is global and would shift every later case and
        // test.
        gScreenOffset = {};
        ExpectPixels(c.probes);
    }
}

TEST_F(StaticImageTest, ParentAlphaMultipliesTheImageAlpha) {
    WriteSolidImage("white.png", 2, 2, kWhite);
    StaticImage image;
    image.SetImage("white");
    image.mAlpha = 0.5f;
    BeginCanvas();
    // The image's own 0.5 times the parent's 0.5; white over the black canvas then reads back as
    // 63 in each colour channel.
    image.Draw(0.5f);
    // Modulation 0.25 x 255 = 63.75, truncated to 63.
    EXPECT_TRUE(NearColor(Pixel(0, 0), {63, 63, 63, 255}));
    Uint8 alphaModulation = 0;
    // The multiplied alpha is set on the SDL texture as its alpha modulation.
    SDL_GetTextureAlphaMod(image.mTexture->GetSDLTexture(), &alphaModulation);
    EXPECT_EQ(alphaModulation, 63);
}

TEST_F(StaticImageTest, CentredSourceRectangleReportsItsCentre) {
    StaticImage image;
    image.mRenderState.srcW = 4;
    image.mRenderState.srcH = 2;
    // Centred, the reported position is the centre: 10 + 4 / 2 = 12 and 20 + 2 / 2 = 21. With no
    // texture loaded, the source width and height alone give the size.
    image.SetPosition(10, 20, true);
    EXPECT_FLOAT_EQ(image.GetX(), 12);
    EXPECT_FLOAT_EQ(image.GetY(), 21);
    image.SetPosition(10, 20, false);
    EXPECT_FLOAT_EQ(image.GetX(), 10);
}

TEST_F(StaticImageTest, SetImageLoadsThePairFirstThenTheSingleImage) {
    // Both files of the pair exist with different colours; the texture must report the .jpg path.
    WriteSolidImage("duo.jpg", 2, 2, 0xFF0000FFu);
    WriteSolidImage("duo.png", 2, 2, kRed);
    StaticImage pair;
    pair.SetImage("duo");
    ASSERT_TRUE(pair.mTexture);
    EXPECT_EQ(pair.mTexture->GetFilePath(), "assets/duo.jpg");

    StaticImage single;
    single.SetImage("halves");
    ASSERT_TRUE(single.mTexture);
    EXPECT_EQ(single.mTexture->GetFilePath(), "assets/halves.png");
    EXPECT_EQ(single.GetHeight(), 2);
    EXPECT_TRUE(GetMissingNames().empty()) << "a single image is not reported missing because it has no pair";

    // An empty name releases the texture and keeps the old name, so the image can be loaded again.
    TTextureHandle watch;
    // The weak handle shows whether the texture is freed once SetImage("") drops it.
    watch.MakeWeakCopyOf(single.mTexture);
    single.SetImage("");
    EXPECT_FALSE(single.mTexture);
    EXPECT_EQ(single.mImageName, "halves");
    // Nothing else kept the texture alive, so it is gone.
    EXPECT_FALSE(watch.Lock());
    single.SetImage(single.mImageName);
    EXPECT_TRUE(single.mTexture);

    StaticImage copy;
    // CopyTexture shares the texture itself, raising its use count to 2, but not the name.
    copy.CopyTexture(single);
    EXPECT_EQ(copy.mTexture.Get(), single.mTexture.Get());
    EXPECT_EQ(single.mTexture.UseCount(), 2);
    EXPECT_TRUE(copy.mImageName.empty());

    StaticImage missing;
    missing.SetImage("nowhere");
    EXPECT_FALSE(missing.mTexture);
    EXPECT_EQ(missing.GetHeight(), 0);
    // Drawing an image that has no texture must not fail; the log holds the not-found line.
    missing.Draw(1.0f);
    EXPECT_TRUE(harness::LogContains("image not found nowhere"));
}

TEST_F(StaticImageTest, HitTestFollowsTheDrawnShape) {
    struct Point {
        int x;
        int y;
        bool hit;
    };
    struct Case {
        const char* what;
        const char* image;
        std::function<void(StaticImage&)> setup;
        std::vector<Point> points;
    };
    // For the 4 × 4 image at (10, 10): pixel (10, 10) is texel (0, 0), which is transparent. (13,
    // 10) is texel (3, 0), whose alpha of 62 is too low to hit, while (13, 11), texel (3, 1),
    // hits. Centred, the corner is (8, 8). At scale 2 each texel covers 2 × 2 pixels, so (7, 1) is
    // texel (3, 0) and (7, 2) is texel (3, 1). Flipped, pixel x 10 shows texel column 3 and x 13
    // shows column 0.
    const std::vector<Case> cases = {
        {"plain",
         "hit",
         [](StaticImage& i) { i.SetPosition(10, 10, false); },
         {{11, 10, true},
          {10, 10, false},
          {13, 10, false},
          {13, 11, true},
          {14, 11, false},
          {11, 14, false},
          {11, 9, false}}},
        {"centred",
         "hit",
         [](StaticImage& i) { i.SetPosition(10, 10, true); },
         {{9, 8, true}, {8, 8, false}, {11, 8, false}, {11, 9, true}, {12, 9, false}, {9, 12, false}}},
        {"scaled",
         "hit",
         [](StaticImage& i) {
             i.SetPosition(0, 0, false);
             i.SetScale(2);
         },
         {{2, 0, true}, {1, 0, false}, {7, 1, false}, {7, 2, true}, {8, 2, false}, {2, 7, true}, {2, 8, false}}},
        // Turned a quarter about its centre (10, 10): texel (x, y) shows at pixel (11 - y, 8 + x).
        {"turned about its centre",
         "hit",
         [](StaticImage& i) {
             i.SetPosition(10, 10, true);
             i.mAngle = kQuarterTurn;
         },
         {{10, 8, false}, {10, 9, true}, {11, 11, false}, {10, 11, true}, {12, 9, false}, {8, 9, true}, {7, 9, false}}},
        {"flipped",
         "hit",
         [](StaticImage& i) {
             i.SetPosition(10, 10, false);
             i.mRenderState.flags |= TRenderState::kFlipHorizontal;
         },
         {{10, 10, false}, {10, 11, true}, {13, 11, false}, {12, 10, true}}},
        // The second frame of the strip is drawn centred on (10, 10); it is hit where it is drawn and its
        // own pixels decide (the first frame is transparent here).
        {"centred frame of a strip",
         "frames",
         [](StaticImage& i) {
             i.SetPosition(10, 10, true);
             i.mRenderState.flags |= TRenderState::kSourceRect;
             i.mRenderState.srcX = 4;
             i.mRenderState.srcW = 4;
             i.mRenderState.srcH = 4;
         },
         {{8, 8, true}, {11, 11, true}, {12, 8, false}, {7, 8, false}, {8, 12, false}}},
        // Drawn at scale 0, or at a scale that is not a number, the image shows nowhere and is hit nowhere,
        // its own rectangle included.
        {"scale 0",
         "hit",
         [](StaticImage& i) {
             i.SetPosition(10, 10, false);
             i.SetScale(0);
         },
         {{11, 10, false}, {13, 11, false}, {10, 10, false}}},
        {"scale not a number",
         "hit",
         [](StaticImage& i) {
             i.SetPosition(10, 10, false);
             i.SetScaleXY(1, std::nanf(""));
         },
         {{11, 10, false}, {13, 11, false}}},
    };
    // The strip for the "frames" case: its first 4 × 4 frame fully transparent, its second opaque
    // white.
    WriteImage("frames.png", 8, 4, [](int x, int) { return x < 4 ? 0x00000000u : kWhite; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StaticImage image;
        image.SetImage(c.image);
        c.setup(image);
        for (const Point& p : c.points) {
            EXPECT_EQ(image.HitTest(p.x, p.y), p.hit) << "at " << p.x << ", " << p.y;
        }
    }
}

// Wherever the image shows, it is hit, and nowhere else: drawn pixels and hit tests agree over the canvas.
// (Even sizes keep every drawn edge on a pixel edge, where the renderer's coverage is not a matter of rounding.)
TEST_F(StaticImageTest, HitTestAgreesWithTheDrawnPixels) {
    // A 6 × 4 shape with a transparent first column and a transparent bottom-right texel, so
    // misses inside the rectangle are checked too.
    WriteImage("shape.png", 6, 4, [](int x, int y) { return x == 0 || (x == 5 && y == 3) ? 0u : kWhite; });
    // The setups are plain, centred, turned back a quarter, turned half way at scale 2 × 3, and
    // flipped both ways at scale 3.
    const std::vector<std::function<void(StaticImage&)>> setups = {
        [](StaticImage& i) { i.SetPosition(6, 7, false); },
        [](StaticImage& i) { i.SetPosition(15, 15, true); },
        [](StaticImage& i) {
            i.SetPosition(15, 15, true);
            i.mAngle = -kQuarterTurn;
        },
        [](StaticImage& i) {
            i.SetPosition(15, 15, true);
            i.mAngle = 2 * kQuarterTurn;
            i.SetScaleXY(2, 3);
        },
        [](StaticImage& i) {
            i.SetPosition(4, 4, false);
            i.mRenderState.flags |= TRenderState::kFlipVertical | TRenderState::kFlipHorizontal;
            i.SetScale(3);
        },
    };
    for (size_t n = 0; n < setups.size(); ++n) {
        SCOPED_TRACE(n);
        StaticImage image;
        image.SetImage("shape");
        setups[n](image);
        BeginCanvas();
        image.Draw(1.0f);
        int mismatches = 0;
        for (int y = 0; y < kCanvasSize; ++y) {
            for (int x = 0; x < kCanvasSize; ++x) {
                // White is drawn over black, so a red channel above 128 counts as drawn.
                const bool drawn = Pixel(x, y).r > 128;
                mismatches += drawn != image.HitTest(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(StaticImageTest, AlphaFadeAfterADelay) {
    struct Listener : AlphaStaticImageListener {
        int delayOver = 0;
        void OnDelayOver() override { ++delayOver; }
    };
    Listener listener;
    AlphaStaticImage image;
    image.mListener = &listener;
    // One second of delay before the fade starts.
    image.mDelay = 1.0f;
    // A negative duration runs for its size.
    image.FadeAlpha(0, 1, -2);
    // Two updates use up the delay (the second does not advance the fade), four more run it.
    const float alphas[6] = {0, 0, 0.25f, 0.5f, 0.75f, 1};
    // Each update is 0.5 s. The 1 s delay ends on the second update, where the listener is told
    // once. The 2 s fade then gains 0.5 / 2 = 0.25 per update and reaches 1 on the sixth, the only
    // update that reports finished.
    for (int i = 0; i < 6; ++i) {
        const bool finished = image.Update(0.5f);
        EXPECT_EQ(finished, i == 5) << "update " << i;
        EXPECT_FLOAT_EQ(image.mAlpha, alphas[i]) << "update " << i;
        EXPECT_EQ(listener.delayOver, i >= 1 ? 1 : 0) << "update " << i;
    }
    // Once the fade has finished, an alpha set directly holds, and further updates report finished
    // without changing it.
    image.SetAlpha(0.3f);
    EXPECT_FLOAT_EQ(image.mAlpha, 0.3f);
    EXPECT_TRUE(image.IsFinished());
    EXPECT_TRUE(image.Update(0.5f));
    EXPECT_FLOAT_EQ(image.mAlpha, 0.3f);
}

TEST_F(StaticImageTest, PingPongBouncesUntilTheListenerStopsIt) {
    struct Listener : AlphaStaticImageListener {
        int legs = 0;
        int stopAfter = 1000;
        bool OnFadeDone(float) override { return ++legs >= stopAfter; }
    };
    Listener listener;
    AlphaStaticImage image;
    image.mListener = &listener;
    image.mMode = AlphaStaticImage::kPingPong;
    // Each leg from 0 to 1 takes 1 s, so each 0.5 s update moves alpha by 0.5. Legs end at 1, 0
    // and 1 again, and each time the listener returns false, so the fade turns back.
    image.FadeAlpha(0, 1, 1);
    const float alphas[6] = {0.5f, 1, 0.5f, 0, 0.5f, 1};
    for (int i = 0; i < 6; ++i) {
        // Update reports false while the fade bounces, even on updates that end a leg.
        EXPECT_FALSE(image.Update(0.5f)) << "update " << i;
        EXPECT_FLOAT_EQ(image.mAlpha, alphas[i]) << "update " << i;
    }
    EXPECT_EQ(listener.legs, 3);
    // The fourth leg ends at 0, where the listener now returns true: that update reports finished
    // and alpha stays at 0.
    listener.stopAfter = 4;
    EXPECT_FALSE(image.Update(0.5f));
    EXPECT_TRUE(image.Update(0.5f));
    EXPECT_FLOAT_EQ(image.mAlpha, 0);
}

TEST_F(StaticImageTest, ClippingImage) {
    WriteSolidImage("white.png", 8, 8, kWhite);
    struct Case {
        int clip[4];
        std::vector<TProbe> probes;
    };
    // A clip of (2, 2, 3, 3) keeps only pixels 2–4 in x and y; a clip rectangle of all zeros draws
    // the whole 8 × 8 image.
    const std::vector<Case> cases = {
        {{2, 2, 3, 3}, {{2, 2, kWhitePixel}, {4, 4, kWhitePixel}, {5, 5, kBlack}, {1, 1, kBlack}, {4, 5, kBlack}}},
        {{0, 0, 0, 0}, {{0, 0, kWhitePixel}, {7, 7, kWhitePixel}}},
    };
    for (const Case& c : cases) {
        TClippingImage image;
        image.SetImage("white");
        // Alpha is 1, so the clip alone decides which probes are white.
        image.mAlpha = 1;
        image.mClipX = c.clip[0];
        image.mClipY = c.clip[1];
        image.mClipW = c.clip[2];
        image.mClipH = c.clip[3];
        BeginCanvas();
        image.DrawClipped();
        EXPECT_FALSE(SDL_RenderIsClipEnabled(GetSDLRenderer())) << "the clip is removed after the draw";
        ExpectPixels(c.probes);
    }
}

} // namespace
