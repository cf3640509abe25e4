#include "graphics/texture_upload.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Rows converted at a time: a band of about 64 kB stays in the cache between its conversion and its copy.
constexpr int kBandBytes = 64 * 1024;

struct TTextureLook {
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
};

// SDL's own choice for a surface like this one, read from the texture it makes of a one-pixel surface of
// the same format and settings: whatever SDL's version decides, the banded texture decides alike.
bool AskSdlForLook(SDL_Renderer* renderer, SDL_Surface* surface, TTextureLook& look) {
    SDL_Surface* pixel =
        SDL_CreateRGBSurfaceWithFormat(0, 1, 1, surface->format->BitsPerPixel, surface->format->format);
    if (pixel == nullptr) {
        return false;
    }
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetSurfaceBlendMode(surface, &blend);
    SDL_GetSurfaceColorMod(surface, &r, &g, &b);
    SDL_GetSurfaceAlphaMod(surface, &a);
    SDL_SetSurfaceBlendMode(pixel, blend);
    SDL_SetSurfaceColorMod(pixel, r, g, b);
    SDL_SetSurfaceAlphaMod(pixel, a);
    SDL_Texture* probe = SDL_CreateTextureFromSurface(renderer, pixel);
    SDL_FreeSurface(pixel);
    if (probe == nullptr) {
        return false;
    }
    const bool read = SDL_QueryTexture(probe, &look.format, nullptr, nullptr, nullptr) == 0 &&
                      SDL_GetTextureBlendMode(probe, &look.blend) == 0 &&
                      SDL_GetTextureColorMod(probe, &look.r, &look.g, &look.b) == 0 &&
                      SDL_GetTextureAlphaMod(probe, &look.a) == 0;
    SDL_DestroyTexture(probe);
    return read;
}

// Palettes and colour keys (which SDL turns into alpha) and run-length encoded surfaces are left to SDL.
bool IsPlainSurface(SDL_Surface* surface) {
    return surface != nullptr && surface->w > 0 && surface->h > 0 && surface->pixels != nullptr &&
           !SDL_ISPIXELFORMAT_INDEXED(surface->format->format) && SDL_HasColorKey(surface) == SDL_FALSE &&
           !SDL_MUSTLOCK(surface);
}

bool ConvertInBands(SDL_Texture* texture, SDL_Surface* surface, Uint32 format) {
    const int pitch = surface->w * SDL_BYTESPERPIXEL(format);
    const int rows = std::clamp(kBandBytes / pitch, 1, surface->h);
    std::vector<uint8_t> band(static_cast<size_t>(rows) * static_cast<size_t>(pitch));
    const auto* source = static_cast<const uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; y += rows) {
        const int count = std::min(rows, surface->h - y);
        const SDL_Rect place{0, y, surface->w, count};
        if (SDL_ConvertPixels(surface->w, count, surface->format->format,
                              source + static_cast<ptrdiff_t>(y) * surface->pitch, surface->pitch, format, band.data(),
                              pitch) != 0 ||
            SDL_UpdateTexture(texture, &place, band.data(), pitch) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace

SDL_Texture* CreateTextureFromSurfaceInBands(SDL_Renderer* renderer, SDL_Surface* surface) {
    TTextureLook look;
    if (renderer == nullptr || !IsPlainSurface(surface) || !AskSdlForLook(renderer, surface, look) ||
        look.format == surface->format->format) {
        // A format the renderer takes as it is is copied straight into the texture by SDL, no copy between.
        return SDL_CreateTextureFromSurface(renderer, surface);
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, look.format, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    if (texture == nullptr) {
        return nullptr;
    }
    SDL_SetTextureColorMod(texture, look.r, look.g, look.b);
    SDL_SetTextureAlphaMod(texture, look.a);
    SDL_SetTextureBlendMode(texture, look.blend);
    if (!ConvertInBands(texture, surface, look.format)) {
        SDL_DestroyTexture(texture);
        return SDL_CreateTextureFromSurface(renderer, surface);
    }
    return texture;
}
