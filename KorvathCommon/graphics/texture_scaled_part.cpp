#include "graphics/texture_scaled_part.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/float_rect.h"
#include "app/frame_clear.h"
#include "app/renderer.h"
#include "graphics/render_copy.h"

namespace {

// The largest source side the part's sampling follows SDL's exactly for; larger ones are left to SDL, as
// are draws with a side beyond the 16 bits SDL scales.
constexpr int kMaxSourceSide = 32767;
constexpr int kMaxDrawSide = 65535;
// A draw is cut to its part when the part holds less than this share of the whole draw's pixels; a larger
// part is worth a kept scaled copy of the whole.
constexpr int64_t kPartShare = 4;

// Where one output column (or row) of a scaled draw takes its colour: two neighbouring texels of the
// source and the second one's weight in 128ths. SDL's sampling in its own fixed point, so that every
// part gives the pixels the whole draw has there.
struct TSample {
    int first = 0;
    int second = 0;
    int weight = 0;
};

// Nearest: the texel under the column's centre. Linear: the two texels around it, the edges held at the
// first and the last texel.
void SampleLine(int sourceSize, int drawSize, int from, int count, bool linear, std::vector<TSample>& samples) {
    const uint32_t step = (static_cast<uint32_t>(sourceSize) << 16) / static_cast<uint32_t>(drawSize);
    const int64_t start = ((static_cast<int64_t>(step) * 32768 + 32768) >> 16) - 32768;
    samples.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int64_t column = from + i;
        TSample& sample = samples[static_cast<size_t>(i)];
        if (!linear) {
            const int texel = static_cast<int>((step / 2 + static_cast<uint64_t>(column) * step) >> 16);
            sample = {texel, texel, 0};
            continue;
        }
        const int64_t position = start + column * step;
        const int texel = static_cast<int>(position >> 16);
        if (position < 0) {
            sample = {0, 0, 0};
        } else if (texel > sourceSize - 2) {
            sample = {sourceSize - 1, sourceSize - 1, 0};
        } else {
            sample = {texel, texel + 1, static_cast<int>((position >> 9) & 127)};
        }
    }
}

// The span of texels a line of samples reads; the samples then count from its start.
void TakeSpan(std::vector<TSample>& samples, int& low, int& count) {
    low = samples.front().first;
    int high = samples.front().second;
    for (const TSample& sample : samples) {
        low = std::min(low, sample.first);
        high = std::max(high, sample.second);
    }
    for (TSample& sample : samples) {
        sample.first -= low;
        sample.second -= low;
    }
    count = high - low + 1;
}

// Two channels of a pixel (the 1st and 3rd from the shift up) in the low and high halves, each with room
// for SDL's sums.
uint64_t Lanes(uint32_t pixel, int shift) {
    const uint32_t spread = (pixel >> shift) & 0x00FF00FFu;
    return (spread & 0xFFu) | (static_cast<uint64_t>(spread >> 16) << 32);
}

uint32_t FromLanes(uint64_t lanes) {
    return static_cast<uint32_t>((lanes & 0xFFu) | ((lanes >> 16) & 0xFF0000u));
}

// The part's pixels from the texels read (wide texels a row), as SDL makes them. Linear: each texel column
// mixed down between the row's two texel rows first, each channel kept in 128ths, then across between the
// column's two texels, one truncation at the end. Nearest: each pixel the texel it samples.
void ScalePixels(const std::vector<uint32_t>& texels, int wide, const std::vector<TSample>& rows,
                 const std::vector<TSample>& columns, bool linear, std::vector<uint32_t>& pixels) {
    // One row mixed down: the 1st and 3rd channels of each texel column, then its 2nd and 4th.
    static std::vector<uint64_t> down;
    down.resize(2 * static_cast<size_t>(wide));
    uint32_t* out = pixels.data();
    for (const TSample& row : rows) {
        const uint32_t* top = texels.data() + static_cast<size_t>(row.first) * static_cast<size_t>(wide);
        if (!linear) {
            for (const TSample& column : columns) {
                *out++ = top[column.first];
            }
            continue;
        }
        const uint32_t* bottom = texels.data() + static_cast<size_t>(row.second) * static_cast<size_t>(wide);
        const uint64_t upper = static_cast<uint64_t>(128 - row.weight);
        const uint64_t lower = static_cast<uint64_t>(row.weight);
        for (size_t column = 0; column < static_cast<size_t>(wide); ++column) {
            down[2 * column] = Lanes(top[column], 0) * upper + Lanes(bottom[column], 0) * lower;
            down[2 * column + 1] = Lanes(top[column], 8) * upper + Lanes(bottom[column], 8) * lower;
        }
        for (const TSample& column : columns) {
            const uint64_t left = static_cast<uint64_t>(128 - column.weight);
            const uint64_t right = static_cast<uint64_t>(column.weight);
            const size_t first = 2 * static_cast<size_t>(column.first);
            const size_t second = 2 * static_cast<size_t>(column.second);
            const uint64_t even = (down[first] * left + down[second] * right) >> 14;
            const uint64_t odd = (down[first + 1] * left + down[second + 1] * right) >> 14;
            *out++ = FromLanes(even) | FromLanes(odd) << 8;
        }
    }
}

// The picture's texels, read unchanged: copied unblended and unmodulated into the top left of a target in
// the picture's format, and read back in it. The renderer's target, viewport and clip and the picture's
// draw modes are put back.
bool ReadTexels(SDL_Texture* picture, SDL_Texture* scratch, Uint32 format, const SDL_Rect& texels,
                std::vector<uint32_t>& pixels) {
    SDL_Renderer* renderer = GetSDLRenderer();
    SDL_Texture* frameTarget = SDL_GetRenderTarget(renderer);
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    if (frameTarget != nullptr && (scaleX != 1.0f || scaleY != 1.0f)) {
        return false;
    }
    SDL_Rect viewport{}, clip{};
    SDL_RenderGetViewport(renderer, &viewport);
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer, &clip);
    // The scratch target holds the picture's modes meanwhile.
    CopyDrawModes(picture, scratch);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    pixels.resize(static_cast<size_t>(texels.w) * static_cast<size_t>(texels.h));
    const SDL_Rect corner{0, 0, texels.w, texels.h};
    const bool read = SDL_SetRenderTarget(renderer, scratch) == 0 &&
                      SDL_RenderCopy(renderer, picture, &texels, &corner) == 0 &&
                      SDL_RenderReadPixels(renderer, &corner, format, pixels.data(), texels.w * 4) == 0;
    SDL_SetRenderTarget(renderer, frameTarget);
    if (frameTarget != nullptr) {
        SDL_RenderSetViewport(renderer, &viewport);
        SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    }
    CopyDrawModes(scratch, picture);
    return read;
}

// The part (inside 0, 0, width, height) of the picture's source rectangle scaled to width x height, in the
// top left of a new texture in the picture's format, its draw modes those of the picture; null when SDL
// cannot make it or the sizes are beyond the limits.
SDL_Texture* MakeScaledPart(SDL_Texture* picture, const SDL_Rect& source, int width, int height, const SDL_Rect& part) {
    Uint32 format = 0;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    // SDL scales 32-bit pixels channel by channel, and no side beyond 16 bits.
    if (picture == nullptr || part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 || part.x + part.w > width ||
        part.y + part.h > height || source.w <= 0 || source.h <= 0 || source.w > kMaxSourceSide ||
        source.h > kMaxSourceSide || width > kMaxDrawSide || height > kMaxDrawSide ||
        SDL_QueryTexture(picture, &format, nullptr, nullptr, nullptr) != 0 || SDL_BYTESPERPIXEL(format) != 4 ||
        SDL_ISPIXELFORMAT_INDEXED(format) || format == SDL_PIXELFORMAT_ARGB2101010 ||
        SDL_GetTextureScaleMode(picture, &mode) != 0) {
        return nullptr;
    }
    // Kept between draws, so that a particle drawn many times a frame asks for no memory of its own.
    static std::vector<TSample> columns, rows;
    static std::vector<uint32_t> read, pixels;
    const bool linear = mode != SDL_ScaleModeNearest;
    SampleLine(source.w, width, part.x, part.w, linear, columns);
    SampleLine(source.h, height, part.y, part.h, linear, rows);
    SDL_Rect texels{};
    TakeSpan(columns, texels.x, texels.w);
    TakeSpan(rows, texels.y, texels.h);
    texels.x += source.x;
    texels.y += source.y;
    // One texture for both: the texels are read through it, then the part is written over them.
    SDL_Texture* scaled = SDL_CreateTexture(GetSDLRenderer(), format, SDL_TEXTUREACCESS_TARGET,
                                            std::max(texels.w, part.w), std::max(texels.h, part.h));
    if (scaled == nullptr) {
        return nullptr;
    }
    bool made = ReadTexels(picture, scaled, format, texels, read);
    if (made) {
        pixels.resize(static_cast<size_t>(part.w) * static_cast<size_t>(part.h));
        ScalePixels(read, texels.w, rows, columns, linear, pixels);
        const SDL_Rect corner{0, 0, part.w, part.h};
        made = SDL_UpdateTexture(scaled, &corner, pixels.data(), part.w * 4) == 0;
    }
    if (!made) {
        SDL_DestroyTexture(scaled);
        return nullptr;
    }
    CopyDrawModes(picture, scaled);
    return scaled;
}

int64_t Area(const SDL_Rect& rect) {
    return static_cast<int64_t>(rect.w) * rect.h;
}

} // namespace

bool DrawScaledPart(SDL_Texture* picture, const SDL_Rect& source, const SDL_Rect& place, const SDL_Point& offset,
                    int targetW, int targetH, const TFloatRect& cover) {
    const SDL_Rect whole{place.x + offset.x, place.y + offset.y, place.w, place.h};
    const SDL_Rect target{0, 0, targetW, targetH};
    SDL_Rect inside{};
    const bool reaches = SDL_IntersectRect(&whole, &target, &inside) == SDL_TRUE;
    if (reaches && kPartShare * Area(inside) >= Area(whole)) {
        return false;
    }
    // Beside the target the draw shows nothing, and nothing is scaled.
    SDL_Texture* scaled = nullptr;
    const SDL_Rect part = reaches ? SDL_Rect{inside.x - whole.x, inside.y - whole.y, inside.w, inside.h} : SDL_Rect{};
    if (reaches) {
        scaled = MakeScaledPart(picture, source, place.w, place.h, part);
        if (scaled == nullptr) {
            return false;
        }
    }
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(picture, &blend);
    BeforeDraw(TDrawCall{&cover, blend != SDL_BLENDMODE_NONE, true});
    if (scaled == nullptr) {
        return true;
    }
    SDL_Renderer* renderer = GetSDLRenderer();
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    // In output pixels; the viewport and the clip are kept in them already.
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    const SDL_Rect corner{0, 0, part.w, part.h};
    const SDL_Rect destination{place.x + part.x, place.y + part.y, part.w, part.h};
    SDL_RenderCopy(renderer, scaled, &corner, &destination);
    SDL_RenderSetScale(renderer, scaleX, scaleY);
    SDL_DestroyTexture(scaled);
    return true;
}
