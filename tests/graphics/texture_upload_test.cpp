// A texture made from a decoded picture in bands must be the one SDL_CreateTextureFromSurface makes: the
// same format, blend mode and modulation, and the same pixels wherever it is drawn.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/texture_upload.h"
#include "graphics_fixture.h"

namespace {

// Wide enough that a band holds a few rows and the last band is a short one.
constexpr int kW = 700;
constexpr int kH = 97;

struct TUploadCase {
    const char* name;
    Uint32 format;
    // Bytes added to each row's length: a decoded picture's rows need not be packed.
    int rowPadding;
    SDL_BlendMode blend;
    Uint8 alphaMod;
    bool colorKey;
};

class TextureUploadTest : public GraphicsTest, public testing::WithParamInterface<TUploadCase> {
protected:
    void TearDown() override {
        for (SDL_Texture* texture : {mTarget, mSdl, mBands}) {
            if (texture != nullptr) {
                SDL_DestroyTexture(texture);
            }
        }
        SDL_SetRenderTarget(GetSDLRenderer(), nullptr);
        GraphicsTest::TearDown();
    }

    // The texture drawn over a pattern of every shade, in its own blend mode; the output read back.
    std::vector<uint32_t> DrawOverPattern(SDL_Texture* texture) {
        SDL_Renderer* renderer = GetSDLRenderer();
        if (mTarget == nullptr) {
            mTarget = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW, kH);
        }
        SDL_SetRenderTarget(renderer, mTarget);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        for (int x = 0; x < kW; x += 5) {
            SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(x), static_cast<Uint8>(255 - x % 256), 60, 255);
            const SDL_Rect column{x, 0, 5, kH};
            SDL_RenderFillRect(renderer, &column);
        }
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        std::vector<uint32_t> pixels(static_cast<size_t>(kW) * kH);
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4), 0)
            << SDL_GetError();
        return pixels;
    }

    SDL_Texture* mTarget = nullptr;
    SDL_Texture* mSdl = nullptr;
    SDL_Texture* mBands = nullptr;
};

// Every pixel differs from its neighbours in every channel, alpha included where the format has it.
std::vector<uint8_t> PatternPixels(const SDL_PixelFormat* format, int pitch) {
    std::vector<uint8_t> bytes(static_cast<size_t>(pitch) * kH, 0xAB);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const Uint32 value = SDL_MapRGBA(format, static_cast<Uint8>(x * 7 + y), static_cast<Uint8>(x * 3 + y * 5),
                                             static_cast<Uint8>(x ^ (y * 11)), static_cast<Uint8>((x + y * 3) % 256));
            uint8_t* pixel = bytes.data() + static_cast<ptrdiff_t>(y) * pitch + x * format->BytesPerPixel;
            SDL_memcpy(pixel, &value, format->BytesPerPixel);
        }
    }
    return bytes;
}

TEST_P(TextureUploadTest, GivesSdlsTexture) {
    const TUploadCase& c = GetParam();
    SDL_Renderer* renderer = GetSDLRenderer();
    ASSERT_NE(renderer, nullptr);
    SDL_PixelFormat* format = SDL_AllocFormat(c.format);
    ASSERT_NE(format, nullptr);
    const int pitch = kW * format->BytesPerPixel + c.rowPadding;
    std::vector<uint8_t> bytes = PatternPixels(format, pitch);
    SDL_FreeFormat(format);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), kW, kH, 0, pitch, c.format);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_SetSurfaceBlendMode(surface, c.blend);
    SDL_SetSurfaceAlphaMod(surface, c.alphaMod);
    if (c.colorKey) {
        SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, 7, 5, 0));
    }
    mSdl = SDL_CreateTextureFromSurface(renderer, surface);
    mBands = CreateTextureFromSurfaceInBands(renderer, surface);
    SDL_FreeSurface(surface);
    ASSERT_NE(mSdl, nullptr) << SDL_GetError();
    ASSERT_NE(mBands, nullptr) << SDL_GetError();

    Uint32 sdlFormat = 0, bandsFormat = 0;
    int sdlAccess = 0, bandsAccess = 0, w = 0, h = 0;
    SDL_QueryTexture(mSdl, &sdlFormat, &sdlAccess, nullptr, nullptr);
    SDL_QueryTexture(mBands, &bandsFormat, &bandsAccess, &w, &h);
    EXPECT_EQ(SDL_GetPixelFormatName(bandsFormat), std::string(SDL_GetPixelFormatName(sdlFormat)));
    EXPECT_EQ(bandsAccess, sdlAccess);
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    SDL_BlendMode sdlBlend = SDL_BLENDMODE_INVALID, bandsBlend = SDL_BLENDMODE_INVALID;
    SDL_GetTextureBlendMode(mSdl, &sdlBlend);
    SDL_GetTextureBlendMode(mBands, &bandsBlend);
    EXPECT_EQ(bandsBlend, sdlBlend);
    Uint8 sdlAlpha = 0, bandsAlpha = 0;
    SDL_GetTextureAlphaMod(mSdl, &sdlAlpha);
    SDL_GetTextureAlphaMod(mBands, &bandsAlpha);
    EXPECT_EQ(bandsAlpha, sdlAlpha);

    const std::vector<uint32_t> expected = DrawOverPattern(mSdl);
    const std::vector<uint32_t> actual = DrawOverPattern(mBands);
    size_t differing = 0;
    size_t first = expected.size();
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] != actual[i]) {
            first = differing++ == 0 ? i : first;
        }
    }
    EXPECT_EQ(differing, 0u) << "first at x " << first % kW << ", y " << first / kW;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, TextureUploadTest,
    testing::Values(
        // The decoder's formats: a picture without alpha (converted in bands) and one with it (taken as it is).
        TUploadCase{"Rgb24", SDL_PIXELFORMAT_RGB24, 0, SDL_BLENDMODE_NONE, 255, false},
        TUploadCase{"Rgb24PaddedRows", SDL_PIXELFORMAT_RGB24, 3, SDL_BLENDMODE_NONE, 255, false},
        TUploadCase{"Bgr24Blended", SDL_PIXELFORMAT_BGR24, 0, SDL_BLENDMODE_BLEND, 255, false},
        TUploadCase{"Abgr8888", SDL_PIXELFORMAT_ABGR8888, 0, SDL_BLENDMODE_BLEND, 255, false},
        TUploadCase{"Abgr8888HalfAlpha", SDL_PIXELFORMAT_ABGR8888, 8, SDL_BLENDMODE_BLEND, 128, false},
        TUploadCase{"Rgba8888", SDL_PIXELFORMAT_RGBA8888, 0, SDL_BLENDMODE_BLEND, 255, false},
        TUploadCase{"Rgb565", SDL_PIXELFORMAT_RGB565, 2, SDL_BLENDMODE_NONE, 255, false},
        TUploadCase{"Argb4444", SDL_PIXELFORMAT_ARGB4444, 0, SDL_BLENDMODE_BLEND, 255, false},
        // A colour key becomes alpha in SDL's conversion.
        TUploadCase{"Rgb24ColorKey", SDL_PIXELFORMAT_RGB24, 0, SDL_BLENDMODE_NONE, 255, true}),
    [](const testing::TestParamInfo<TUploadCase>& info) { return std::string(info.param.name); });

} // namespace
