// A large picture of one colour throughout is kept as a strip of its rows: every way it is drawn must put
// down the pixels of the whole picture's draw, and only such pictures are kept so.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/render_copy.h"
#include "graphics/render_state.h"
#include "graphics/texture.h"
#include "graphics/texture_cache.h"
#include "graphics_fixture.h"

namespace {

// Large enough to be kept as a strip: 640 x 560 at three bytes a pixel is over a megabyte.
constexpr int kPictureW = 640;
constexpr int kPictureH = 560;
// The output is larger than the picture both ways, so an unscaled draw at the origin fits inside
// it; a case scaled by 1.3 (640 × 1.3 = 832) runs over its edge.
constexpr int kOutput = 720;
constexpr TRgba kShadow{0, 0, 0, 255};
// Read back as ARGB8888 this colour is 0xFF148C82, the value the blit test counts.
constexpr TRgba kTeal{20, 140, 130, 255};

// The fixture keeps one 720 × 720 target texture that each BeginOutput call repaints, so several
// draws in one case compare against the same background.
class TextureStripTest : public GraphicsTest {
protected:
    void TearDown() override {
        if (mOutput != nullptr) {
            // The renderer is pointed back at the default target before the texture it may still
            // be drawing into is destroyed.
            SDL_SetRenderTarget(GetSDLRenderer(), nullptr);
            SDL_DestroyTexture(mOutput);
        }
        GraphicsTest::TearDown();
    }

    // An output with a pattern to blend over, at a render scale, with an optional viewport and clip.
    void BeginOutput(float renderScale, const SDL_Rect* viewport, const SDL_Rect* clip) {
        // The target is created on the first call only and reused after that. Every repaint first
        // clears any viewport, clip and scale and turns blending off, so the stripes always cover
        // all 720 × 720 pixels whatever the previous case left behind.
        SDL_Renderer* renderer = GetSDLRenderer();
        if (mOutput == nullptr) {
            mOutput = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, kOutput, kOutput);
            ASSERT_NE(mOutput, nullptr) << SDL_GetError();
        }
        SDL_SetRenderTarget(renderer, mOutput);
        SDL_RenderSetViewport(renderer, nullptr);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        // The stripes are 10 rows high. Red is band % 256 and green is 255 minus that, so band 260
        // gives red 4 and green 251. Each stripe differs from its neighbour, which makes a wrongly
        // blended or misplaced pixel show.
        for (int band = 0; band < kOutput; band += 10) {
            SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(band % 256), static_cast<Uint8>(255 - band % 256), 90,
                                   255);
            const SDL_Rect row{0, band, kOutput, 10};
            SDL_RenderFillRect(renderer, &row);
        }
        // The case's scale, viewport and clip are applied only after the background is painted, so
        // they affect the draw under test and not the pattern.
        SDL_RenderSetScale(renderer, renderScale, renderScale);
        SDL_RenderSetViewport(renderer, viewport);
        SDL_RenderSetClipRect(renderer, clip);
    }

    // Viewport, clip and scale are reset so the read covers every output pixel in physical
    // coordinates. The pitch is 720 × 4 because ARGB8888 takes four bytes a pixel.
    std::vector<uint32_t> ReadOutput() {
        SDL_Renderer* renderer = GetSDLRenderer();
        SDL_RenderSetViewport(renderer, nullptr);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        std::vector<uint32_t> pixels(static_cast<size_t>(kOutput) * kOutput);
        // This is EXPECT rather than ASSERT because gtest's ASSERT macros cannot be used in a
        // function that returns a value.
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kOutput * 4), 0);
        return pixels;
    }

    SDL_Texture* mOutput = nullptr;
};

// The whole picture as a texture of its own, made as the loader makes one from the decoded file.
SDL_Texture* WholePicture(const TRgba& color) {
    // A 24-bit RGB surface is filled and uploaded directly, without the texture cache, so the
    // reference picture has no strip shortcut.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kPictureW, kPictureH, 24, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGB(surface->format, static_cast<Uint8>(color.r), static_cast<Uint8>(color.g),
                            static_cast<Uint8>(color.b)));
    // SDL_CreateTextureFromSurface copies the pixels, so the surface can be freed at once. The
    // caller owns the returned texture, which is null if creation failed.
    SDL_Texture* texture = SDL_CreateTextureFromSurface(GetSDLRenderer(), surface);
    SDL_FreeSurface(surface);
    return texture;
}

// Whether a picture is kept as a strip is judged only by the SDL texture having fewer rows than
// the picture. Its reported size must stay the picture's either way.
TEST_F(TextureStripTest, APictureOfOneColourIsKeptAsAStripAndAnyOtherWhole) {
    WriteRgbImage("shadow.png", kPictureW, kPictureH, kShadow);
    // Only the bottom-right pixel gets a different value, so the picture is not all one colour.
    WriteImage("dotted.png", kPictureW, kPictureH,
               [](int x, int y) { return x == kPictureW - 1 && y == kPictureH - 1 ? 0xFF010000u : 0xFF000000u; });
    WriteRgbImage("small.png", 300, 200, kShadow);
    struct Case {
        const char* name;
        int width;
        int height;
        bool strip;
    };
    const Case cases[] = {
        {"shadow", kPictureW, kPictureH, true},
        // One pixel of another colour in the last row.
        {"dotted", kPictureW, kPictureH, false},
        // Too small for a strip to matter.
        {"small", 300, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTextureHandle picture = GetTexture(c.name);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->GetWidth(), c.width);
        EXPECT_EQ(picture->GetHeight(), c.height);
        int texelsW = 0, texelsH = 0;
        // This asks for the real texel size, not the size the handle reports.
        ASSERT_EQ(SDL_QueryTexture(picture->GetSDLTexture(), nullptr, nullptr, &texelsW, &texelsH), 0);
        EXPECT_EQ(texelsW, c.width);
        // A strip keeps the full width but fewer rows; every other picture keeps all 560 or 200
        // rows.
        EXPECT_EQ(c.strip, texelsH < c.height) << "texture rows " << texelsH;
    }
}

TEST_F(TextureStripTest, BlittingFromTheStripCopiesTheColourOverTheWholeRectangle) {
    WriteRgbImage("teal.png", kPictureW, kPictureH, kTeal);
    TTextureHandle picture = GetTexture("teal");
    ASSERT_TRUE(picture);
    struct Case {
        const char* what;
        SDL_Rect from; // left, top, right, bottom of the picture
        bool copied;
    };
    const Case cases[] = {
        {"the top rows", {0, 0, 200, 20}, true},
        {"rows far below the strip's", {100, 500, 400, 560}, true},
        {"taller than the strip", {10, 40, 90, 300}, true},
        {"beyond the picture", {kPictureW + 10, 0, kPictureW + 50, 40}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh 320 × 320 target cleared to magenta, so any pixel the blit did
        // not write still reads 0xFFFF00FF.
        TTextureHandle target = CreateBlankTexture(320, 320, TTexture::kAccessTarget);
        ASSERT_TRUE(target);
        SDL_Renderer* renderer = GetSDLRenderer();
        SDL_SetRenderTarget(renderer, target->GetSDLTexture());
        SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
        SDL_RenderClear(renderer);
        // Blit is called with the default target restored; the target is set again afterwards only
        // to read it back.
        SDL_SetRenderTarget(renderer, nullptr);
        target->Blit(5, 7, c.from.x, c.from.y, c.from.w, c.from.h, picture);
        SDL_SetRenderTarget(renderer, target->GetSDLTexture());
        std::vector<uint32_t> pixels(320 * 320);
        ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 320 * 4), 0);
        SDL_SetRenderTarget(renderer, nullptr);
        // The copied size is right minus left, and top minus bottom, limited to the room left
        // after the offset of 5, 7. "Taller than the strip" gives 90 − 10 = 80 by 300 − 40 = 260,
        // and "the top rows" gives 200 by 20.
        const int width = std::min(c.from.w - c.from.x, 320 - 5);
        const int height = std::min(c.from.h - c.from.y, 320 - 7);
        size_t teal = 0, wrong = 0;
        for (int y = 0; y < 320; ++y) {
            for (int x = 0; x < 320; ++x) {
                const bool inside = c.copied && x >= 5 && x < 5 + width && y >= 7 && y < 7 + height;
                const uint32_t want = inside ? 0xFF148C82u : 0xFFFF00FFu;
                const uint32_t got = pixels[static_cast<size_t>(y) * 320 + static_cast<size_t>(x)];
                // Teal is counted separately so the copied area must match exactly. For "the top
                // rows" that is 200 × 20 = 4000 pixels, and 0 when nothing is copied.
                teal += got == 0xFF148C82u ? 1 : 0;
                wrong += got != want ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0u);
        EXPECT_EQ(teal, c.copied ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0u);
    }
}

TEST_F(TextureStripTest, EveryDrawOfTheStripPutsDownTheWholePicturesPixels) {
    WriteRgbImage("shadow.png", kPictureW, kPictureH, kShadow);
    WriteRgbImage("teal.png", kPictureW, kPictureH, kTeal);
    const SDL_Rect viewport{23, 11, 600, 650};
    const SDL_Rect clip{40, 35, 300, 420};
    struct Case {
        const char* what;
        const char* name;
        float x;
        float y;
        float alpha;
        float scaleX;
        float scaleY;
        float renderScale;
        float angle;
        int flags;
        int blend;
        const SDL_Rect* viewport;
        const SDL_Rect* clip;
    };
    // These are short names for the case table; kSource is a flag that makes the draw use the
    // state's source rectangle.
    constexpr int kAlpha = TRenderState::kBlendAlpha;
    constexpr int kAdd = TRenderState::kBlendAdd;
    constexpr int kSource = TRenderState::kSourceRect;
    const Case cases[] = {
        {"the fader at full cover", "shadow", 0, 0, 1.0f, 1, 1, 1, 0, 0, kAlpha, nullptr, nullptr},
        {"a dialog's shadow", "shadow", 0, 0, 0.6f, 1, 1, 1, 0, 0, kAlpha, nullptr, nullptr},
        {"at fractional pixels", "shadow", 10.5f, 7.25f, 0.6f, 1, 1, 1, 0, 0, kAlpha, nullptr, nullptr},
        {"above and left of the output", "shadow", -20.5f, -3.5f, 0.45f, 1, 1, 1, 0, 0, kAlpha, nullptr, nullptr},
        {"past the bottom", "teal", 30, 400, 0.8f, 1, 1, 1, 0, 0, kAlpha, nullptr, nullptr},
        {"in a moved viewport", "shadow", 5, 9, 0.6f, 1, 1, 1, 0, 0, kAlpha, &viewport, nullptr},
        {"clipped", "teal", 12, 14, 0.7f, 1, 1, 1, 0, 0, kAlpha, nullptr, &clip},
        {"added", "teal", 4, 6, 0.5f, 1, 1, 1, 0, 0, kAdd, nullptr, nullptr},
        {"a part of it", "teal", 15, 25, 0.6f, 1, 1, 1, 0, kSource, kAlpha, nullptr, nullptr},
        {"at a scaled output", "shadow", 0, 0, 0.6f, 1, 1, 0.75f, 0, 0, kAlpha, nullptr, nullptr},
        {"at a scaled output, opaque", "teal", 3.5f, 2, 1.0f, 1, 1, 0.75f, 0, 0, kAlpha, nullptr, nullptr},
        {"at a scaled output in a viewport", "shadow", 7, 3, 0.6f, 1, 1, 0.75f, 0, 0, kAlpha, &viewport, &clip},
        {"scaled up over the output's edge", "teal", -40, -30, 0.6f, 1.3f, 1.2f, 1, 0, 0, kAlpha, nullptr, nullptr},
        // Wider than the strip on the output, so it takes more than one strip's width there.
        {"scaled up at a scaled output in a viewport", "shadow", 60, 40, 0.5f, 1.6f, 1.4f, 0.75f, 0, 0, kAlpha,
         &viewport, nullptr},
        {"a part of it at a scaled output, scaled unevenly", "teal", 15.5f, 25, 0.6f, 1.7f, 0.6f, 0.75f, 0, kSource,
         kAdd, nullptr, &clip},
        {"scaled down", "teal", 30, 20, 0.6f, 0.5f, 0.5f, 1, 0, 0, kAlpha, nullptr, nullptr},
        // The whole picture lands on exactly as many rows as the strip holds.
        {"squeezed to the strip's height", "teal", 30, 20, 0.6f, 1, 32.0f / kPictureH, 1, 0, 0, kAlpha, nullptr,
         nullptr},
        {"scaled back to its own size", "teal", 0, 0, 0.6f, 4.0f / 3.0f, 4.0f / 3.0f, 0.75f, 0, 0, kAlpha, nullptr,
         nullptr},
        {"turned", "teal", 200, 150, 0.6f, 0.5f, 0.5f, 1, 0.4f, 0, kAlpha, nullptr, nullptr},
        {"flipped", "teal", 10, 10, 0.6f, 1, 1, 1, 0, TRenderState::kFlipHorizontal, kAlpha, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TRgba color = std::string(c.name) == "shadow" ? kShadow : kTeal;
        TTextureHandle picture = GetTexture(c.name);
        ASSERT_TRUE(picture);
        // InitialState comes from the fixture; scale, translation, angle and blend are then set
        // from the case.
        TRenderState state = InitialState(c.x, c.y, c.alpha, 1.0f, c.flags);
        state.SetScale(c.scaleX, c.scaleY);
        state.SetTranslation(c.x, c.y);
        state.angle = c.angle;
        state.blend = c.blend;
        // A red modulation of 0.9 is set so the comparison also checks that colour modulation
        // survives; CopyDrawModes carries it over to the reference.
        state.color.r = 0.9f;
        state.srcX = 100;
        state.srcY = 60;
        state.srcW = 300;
        state.srcH = 240;
        BeginOutput(c.renderScale, c.viewport, c.clip);
        picture->Draw(state);
        const std::vector<uint32_t> drawn = ReadOutput();

        // The whole picture drawn the way the texture draws a picture with no shortcut to take, with the
        // modes the draw left on the strip.
        SDL_Texture* whole = WholePicture(color);
        ASSERT_NE(whole, nullptr) << SDL_GetError();
        // The reference is drawn with whatever blend, alpha and colour modes the draw left on the
        // strip texture, so only the pixels are compared and not how the modes were chosen.
        CopyDrawModes(picture->GetSDLTexture(), whole);
        const TFloatRect source =
            (c.flags & kSource) != 0 ? TFloatRect{100, 60, 300, 240} : TFloatRect{0, 0, kPictureW, kPictureH};
        BeginOutput(c.renderScale, c.viewport, c.clip);
        // Only the flip bits are passed on; kSource is masked out because it is not a flip.
        RenderCopyExFloat(GetSDLRenderer(), whole, source, c.x, c.y, c.scaleX, c.scaleY, c.angle, 0, 0,
                          c.flags & (TRenderState::kFlipHorizontal | TRenderState::kFlipVertical));
        const std::vector<uint32_t> expected = ReadOutput();
        // The reference texture is destroyed in every case, so each case starts from a new one.
        SDL_DestroyTexture(whole);

        size_t differing = 0, touched = 0;
        // Every output pixel must match exactly; no tolerance is allowed.
        for (size_t i = 0; i < expected.size(); ++i) {
            differing += drawn[i] != expected[i] ? 1 : 0;
        }
        // A clean repaint with no draw shows which pixels the reference changed. More than 1000
        // changed pixels proves the case really drew onto the visible output, even when clipped or
        // partly off-screen.
        BeginOutput(1.0f, nullptr, nullptr);
        const std::vector<uint32_t> untouched = ReadOutput();
        for (size_t i = 0; i < expected.size(); ++i) {
            touched += expected[i] != untouched[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u);
        // The case draws something, so equal outputs say something.
        EXPECT_GT(touched, 1000u);
    }
}

} // namespace
