#include "graphics/texture.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "app/display_modes.h"
#include "app/frame_clear.h"
#include "app/middle_shot.h"
#include "app/renderer.h"
#include "graphics/draw_notes.h"
#include "graphics/render_copy.h"
#include "graphics/texture_opaque.h"
#include "graphics/texture_scaled_part.h"

bool gBuildAlphaMaps = true;
bool gBuildColorMaps = false;

namespace {

uint64_t gLastSerial = 0;

// A colour or alpha factor 0..1 as a modulation byte: truncated, clamped, NaN gives 0.
Uint8 ToModByte(float value) {
    const float scaled = value * 255.0f;
    if (!(scaled > 0.0f)) {
        return 0;
    }
    return scaled >= 255.0f ? 255 : static_cast<Uint8>(scaled);
}

SDL_BlendMode ToSDLBlend(int blend) {
    switch (blend) {
    case TRenderState::kBlendAlpha:
        return SDL_BLENDMODE_BLEND;
    case TRenderState::kBlendAdd:
        return SDL_BLENDMODE_ADD;
    case TRenderState::kBlendModulate:
        return SDL_BLENDMODE_MOD;
    default:
        return SDL_BLENDMODE_NONE;
    }
}

// Alpha blending a picture without an alpha channel at full alpha gives the picture's own pixels, which
// SDL's software renderer copies many times faster than it blends them (a full screen: 0.5 ms against
// 10 ms), so such a draw is made as a copy.
// The same holds for a picture whose alpha channel is opaque everywhere (not when the frame is drawn the
// plain way, for the comparison).
SDL_BlendMode BlendForDraw(SDL_Texture* texture, SDL_BlendMode blend, Uint8 alpha) {
    Uint32 format = 0;
    if (blend != SDL_BLENDMODE_BLEND || alpha != 255 ||
        SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) {
        return blend;
    }
    SDL_Rect box{};
    const bool opaque = !SDL_ISPIXELFORMAT_ALPHA(format) || (IsDrawShortcutTaken(TDrawShortcut::kOpaqueAsCopy) &&
                                                             GetTranslucentBox(texture, box) && SDL_RectEmpty(&box));
    return opaque ? SDL_BLENDMODE_NONE : blend;
}

bool IsBlended(SDL_Texture* texture) {
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    return SDL_GetTextureBlendMode(texture, &blend) != 0 || blend != SDL_BLENDMODE_NONE;
}

// A draw that lands on its whole destination rectangle: unrotated, unflipped, whole texels.
// Far beyond any picture or output: a draw's numbers are checked against it before they become whole
// pixels (false for NaN too).
constexpr float kPixelLimit = 1e8f;

bool WithinPixels(std::initializer_list<float> values) {
    return std::all_of(values.begin(), values.end(), [](float value) { return std::fabs(value) < kPixelLimit; });
}

// A kept copy holds the whole draw. One far larger than its target (crossing an edge, it could not be cut
// to its part: a side beyond those scaled in parts) would take memory without bound; the usual way cuts
// it to what shows.
bool IsWorthKeepingWhole(const SDL_Rect& place, int targetW, int targetH) {
    constexpr int64_t kTargetsWorth = 4;
    return static_cast<int64_t>(place.w) * place.h <= kTargetsWorth * targetW * targetH;
}

bool IsPlainCopy(const TFloatRect& source, float angle, int flip) {
    return angle == 0.0f && flip == SDL_FLIP_NONE && source.x == std::floor(source.x) &&
           source.y == std::floor(source.y) && source.w == std::floor(source.w) && source.h == std::floor(source.h);
}

// The frame's first draw, a picture over the whole picture area that blends only inside a small box of
// translucent pixels (the screens' backgrounds): copied, then the box filled black and blended again,
// which gives the pixels of a clear and a blended draw for a small part of their cost. Only unscaled,
// at whole pixels, where the copy and the box's draw land on the same pixels. False when not taken.
bool DrawOverClearedFrame(SDL_Texture* texture, const TFloatRect& source, const TFloatRect& cover,
                          const TRenderState& state, int flip) {
    SDL_Renderer* renderer = GetSDLRenderer();
    float renderScaleX = 0, renderScaleY = 0;
    SDL_RenderGetScale(renderer, &renderScaleX, &renderScaleY);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_Rect box{};
    int width = 0, height = 0;
    if (!IsDrawShortcutTaken(TDrawShortcut::kClearLeftOut) || SDL_GetTextureBlendMode(texture, &blend) != 0 ||
        blend != SDL_BLENDMODE_BLEND || !IsPlainCopy(source, state.angle, flip) || state.GetScaleX() != 1.0f ||
        state.GetScaleY() != 1.0f || renderScaleX != 1.0f || renderScaleY != 1.0f || cover.x != std::floor(cover.x) ||
        cover.y != std::floor(cover.y) || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0 ||
        source.x != 0 || source.y != 0 || source.w != static_cast<float>(width) ||
        source.h != static_cast<float>(height) || !GetTranslucentBox(texture, box) || SDL_RectEmpty(&box) ||
        2 * box.w * box.h > width * height || !TakeFrameCover(cover)) {
        return false;
    }
    Uint8 alpha = 255;
    SDL_GetTextureAlphaMod(texture, &alpha);
    if (alpha != 255) {
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    BeforeDraw(TDrawCall{&cover, false, true});
    RenderCopyExFloat(renderer, texture, source, cover.x, cover.y, 1.0f, 1.0f, 0.0, 0.0f, 0.0f, SDL_FLIP_NONE);
    const TFloatRect hole{cover.x + static_cast<float>(box.x), cover.y + static_cast<float>(box.y),
                          static_cast<float>(box.w), static_cast<float>(box.h)};
    FillFrameBlack(hole);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    BeforeDraw(TDrawCall{&hole, true, true});
    const TFloatRect boxSource{static_cast<float>(box.x), static_cast<float>(box.y), hole.w, hole.h};
    RenderCopyExFloat(renderer, texture, boxSource, hole.x, hole.y, 1.0f, 1.0f, 0.0, 0.0f, 0.0f, SDL_FLIP_NONE);
    return true;
}

// The whole picture (its source the entire texture), unrotated, unflipped and unscaled at a render scale of
// 1, with that drawing shortcut taken: the case each shortcut below starts from. Gives the texture's size.
bool IsWholeUnscaledCopy(TDrawShortcut shortcut, SDL_Texture* texture, const TFloatRect& source,
                         const TRenderState& state, int flip, int& width, int& height) {
    float renderScaleX = 0, renderScaleY = 0;
    SDL_RenderGetScale(GetSDLRenderer(), &renderScaleX, &renderScaleY);
    return IsDrawShortcutTaken(shortcut) && IsPlainCopy(source, state.angle, flip) && state.GetScaleX() == 1.0f &&
           state.GetScaleY() == 1.0f && renderScaleX == 1.0f && renderScaleY == 1.0f &&
           SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) == 0 && source.x == 0 && source.y == 0 &&
           source.w == static_cast<float>(width) && source.h == static_cast<float>(height);
}

// A picture opaque inside a rectangle and clear outside it (the board's tiles), drawn whole at full
// alpha, unscaled and at whole pixels: blending leaves the clear pixels as they were and puts the opaque
// ones down as they are, so copying the rectangle alone gives the same pixels for less. False when not
// taken.
bool DrawOpaqueCore(SDL_Texture* texture, const TFloatRect& source, const TFloatRect& cover, const TRenderState& state,
                    int flip) {
    SDL_Renderer* renderer = GetSDLRenderer();
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 alpha = 0;
    SDL_Rect core{};
    int width = 0, height = 0;
    if (!IsWholeUnscaledCopy(TDrawShortcut::kOpaqueCore, texture, source, state, flip, width, height) ||
        SDL_GetTextureBlendMode(texture, &blend) != 0 || blend != SDL_BLENDMODE_BLEND ||
        SDL_GetTextureAlphaMod(texture, &alpha) != 0 || alpha != 255 || cover.x != std::floor(cover.x) ||
        cover.y != std::floor(cover.y) || !GetOpaqueCore(texture, core)) {
        return false;
    }
    const TFloatRect coreCover{cover.x + static_cast<float>(core.x), cover.y + static_cast<float>(core.y),
                               static_cast<float>(core.w), static_cast<float>(core.h)};
    const TFloatRect coreSource{static_cast<float>(core.x), static_cast<float>(core.y), coreCover.w, coreCover.h};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    BeforeDraw(TDrawCall{&coreCover, false, true});
    RenderCopyExFloat(renderer, texture, coreSource, coreCover.x, coreCover.y, 1.0f, 1.0f, 0.0, 0.0f, 0.0f,
                      SDL_FLIP_NONE);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return true;
}

// Whether the renderer's clip leaves a piece of a draw (in render units) out whole. A layer cache makes a
// draw again inside each small place that moved, clipped to it; a piece with no pixel in the place is not
// sent, as SDL's setting up of a blit costs more than a small place's pixels.
bool ClipLeavesOut(const TFloatRect& piece) {
    const TFloatRect inside = InsideClip(GetSDLRenderer(), piece);
    return !(inside.w > 0.0f && inside.h > 0.0f);
}

// The bands of a picture around a rectangle of it, each blended at its place in the whole picture's draw;
// those the clip leaves out are not sent.
void BlendBandsAround(SDL_Texture* texture, const SDL_Rect& middle, int width, int height, const TFloatRect& cover) {
    const int right = middle.x + middle.w;
    const int bottom = middle.y + middle.h;
    const SDL_Rect bands[4] = {{0, 0, width, middle.y},
                               {0, bottom, width, height - bottom},
                               {0, middle.y, middle.x, middle.h},
                               {right, middle.y, width - right, middle.h}};
    for (const SDL_Rect& band : bands) {
        if (band.w <= 0 || band.h <= 0) {
            continue;
        }
        const TFloatRect bandCover{cover.x + static_cast<float>(band.x), cover.y + static_cast<float>(band.y),
                                   static_cast<float>(band.w), static_cast<float>(band.h)};
        if (ClipLeavesOut(bandCover)) {
            continue;
        }
        const TFloatRect bandSource{static_cast<float>(band.x), static_cast<float>(band.y), bandCover.w, bandCover.h};
        BeforeDraw(TDrawCall{&bandCover, true, true});
        RenderCopyExFloat(GetSDLRenderer(), texture, bandSource, bandCover.x, bandCover.y, 1.0f, 1.0f, 0.0, 0.0f, 0.0f,
                          SDL_FLIP_NONE);
    }
}

// A picture with a clear middle (a frame), blended or added unscaled at whole pixels: its clear pixels
// leave the output as it was, so drawing the bands around the middle alone gives the same pixels
// without walking the middle. False when not taken.
bool DrawAroundClearHole(SDL_Texture* texture, const TFloatRect& source, const TFloatRect& cover,
                         const TRenderState& state, int flip) {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_Rect hole{};
    int width = 0, height = 0;
    if (!IsWholeUnscaledCopy(TDrawShortcut::kClearHole, texture, source, state, flip, width, height) ||
        SDL_GetTextureBlendMode(texture, &blend) != 0 || (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD) ||
        cover.x != std::floor(cover.x) || cover.y != std::floor(cover.y) || !GetClearHole(texture, hole)) {
        return false;
    }
    BlendBandsAround(texture, hole, width, height, cover);
    return true;
}

// A panel opaque in its middle with soft edges or corners (a dialog's background), blended whole at full
// alpha and colour, unscaled and at whole pixels: blending puts each opaque pixel down as it is, so the
// middle is copied and only the bands around it are blended, for the same pixels. False when not taken.
bool DrawAroundOpaqueMiddle(SDL_Texture* texture, const TFloatRect& source, const TFloatRect& cover,
                            const TRenderState& state, int flip) {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 alpha = 0, red = 0, green = 0, blue = 0;
    SDL_Rect middle{};
    int width = 0, height = 0;
    if (!IsWholeUnscaledCopy(TDrawShortcut::kOpaqueMiddle, texture, source, state, flip, width, height) ||
        SDL_GetTextureBlendMode(texture, &blend) != 0 || blend != SDL_BLENDMODE_BLEND ||
        SDL_GetTextureAlphaMod(texture, &alpha) != 0 || alpha != 255 ||
        SDL_GetTextureColorMod(texture, &red, &green, &blue) != 0 || red != 255 || green != 255 || blue != 255 ||
        cover.x != std::floor(cover.x) || cover.y != std::floor(cover.y) || !GetOpaqueMiddle(texture, middle)) {
        return false;
    }
    const TFloatRect middleCover{cover.x + static_cast<float>(middle.x), cover.y + static_cast<float>(middle.y),
                                 static_cast<float>(middle.w), static_cast<float>(middle.h)};
    const TFloatRect middleSource{static_cast<float>(middle.x), static_cast<float>(middle.y), middleCover.w,
                                  middleCover.h};
    // A shot never stands under a clip, so a middle the clip leaves out is noted all the same: no copy of
    // it was made to be shot.
    const bool leftOut = ClipLeavesOut(middleCover);
    if (!leftOut) {
        BeforeDraw(TDrawCall{&middleCover, false, true});
    }
    if (!PutMiddleShot(texture, middleCover)) {
        if (!leftOut) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            RenderCopyExFloat(GetSDLRenderer(), texture, middleSource, middleCover.x, middleCover.y, 1.0f, 1.0f, 0.0,
                              0.0f, 0.0f, SDL_FLIP_NONE);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
        NoteMiddleCopy(texture, middleCover);
    }
    BlendBandsAround(texture, middle, width, height, cover);
    return true;
}

// A picture whose pixels outside a box are fully clear (a cloud in a wide strip), blended or added at
// scale 1 without rotation: the clear pixels leave the output as it was, so the box alone is drawn. The
// software renderer puts a picture at its position truncated to whole pixels; the box goes at that
// truncated position plus its offset, where the whole picture's draw puts those pixels. False when not
// taken.
bool DrawVisibleBox(SDL_Texture* texture, const TFloatRect& source, const TFloatRect& cover, const TRenderState& state,
                    int flip) {
    SDL_Renderer* renderer = GetSDLRenderer();
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_Rect box{};
    int width = 0, height = 0;
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    if (!IsWholeUnscaledCopy(TDrawShortcut::kVisibleBox, texture, source, state, flip, width, height) ||
        viewport.x != 0 || viewport.y != 0 || SDL_GetTextureBlendMode(texture, &blend) != 0 ||
        (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD) || !WithinPixels({cover.x, cover.y}) ||
        !GetVisibleBox(texture, box)) {
        return false;
    }
    const TFloatRect boxCover{std::trunc(cover.x) + static_cast<float>(box.x),
                              std::trunc(cover.y) + static_cast<float>(box.y), static_cast<float>(box.w),
                              static_cast<float>(box.h)};
    const TFloatRect boxSource{static_cast<float>(box.x), static_cast<float>(box.y), boxCover.w, boxCover.h};
    BeforeDraw(TDrawCall{&boxCover, true, true});
    RenderCopyExFloat(renderer, texture, boxSource, boxCover.x, boxCover.y, 1.0f, 1.0f, 0.0, 0.0f, 0.0f, SDL_FLIP_NONE);
    return true;
}

} // namespace

TTexture::TTexture(const std::string& name) {
    LoadImage(name);
}

TTexture::TTexture(const std::string& colorName, const std::string& maskName, bool bothRequired) {
    LoadMaskedImage(colorName, maskName, bothRequired);
}

TTexture::~TTexture() {
    if (mScaled.texture != nullptr) {
        ForgetTranslucentBox(mScaled.texture);
        SDL_DestroyTexture(mScaled.texture);
    }
    if (mTexture != nullptr) {
        ForgetTranslucentBox(mTexture);
        SDL_DestroyTexture(mTexture);
    }
}

// Colour, blend and alpha modulation of a draw; false when the draw shows nothing.
bool TTexture::ApplyState(const TRenderState& state) {
    if (mTexture == nullptr || !(state.alpha > 0.0f)) {
        return false;
    }
    SDL_SetTextureColorMod(mTexture, ToModByte(state.color.r), ToModByte(state.color.g), ToModByte(state.color.b));
    const Uint8 alpha = ToModByte(state.alpha);
    SDL_SetTextureBlendMode(mTexture, BlendForDraw(mTexture, ToSDLBlend(state.blend), alpha));
    SDL_SetTextureAlphaMod(mTexture, alpha);
    return true;
}

void TTexture::NoteContentChanged() {
    mSerial = ++gLastSerial;
}

void TTexture::DrawTriangles(const SDL_Vertex* vertices, int count, const TRenderState& state) {
    if (vertices == nullptr || count < 3 || mTexture == nullptr || !(state.alpha > 0.0f) ||
        NoteTriangles(*this, vertices, count, state) || !ApplyState(state)) {
        return;
    }
    // The state's own blend: vertices may bring alpha of their own, so an opaque picture at full alpha is
    // not copied here as a draw copies it.
    SDL_SetTextureBlendMode(mTexture, ToSDLBlend(state.blend));
    BeforeDraw(TDrawCall{nullptr, IsBlended(mTexture), false});
    SDL_RenderGeometry(GetSDLRenderer(), mTexture, vertices, count, nullptr, 0);
}

void TTexture::Draw(const TRenderState& state) {
    if (mTexture == nullptr || !(state.alpha > 0.0f) || NoteTextureDraw(*this, state) || !ApplyState(state)) {
        return;
    }
    TFloatRect source{0, 0, static_cast<float>(mWidth), static_cast<float>(mHeight)};
    if ((state.flags & TRenderState::kSourceRect) != 0) {
        source = {state.srcX, state.srcY, state.srcW, state.srcH};
    }
    int flip = SDL_FLIP_NONE;
    if ((state.flags & TRenderState::kFlipHorizontal) != 0) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if ((state.flags & TRenderState::kFlipVertical) != 0) {
        flip |= SDL_FLIP_VERTICAL;
    }
    const TFloatRect cover{state.GetTranslationX(), state.GetTranslationY(), source.w * state.GetScaleX(),
                           source.h * state.GetScaleY()};
    float centreX = 0, centreY = 0;
    if ((state.flags & TRenderState::kCentre) != 0) {
        centreX = state.centreX;
        centreY = state.centreY;
    }
    if (mStripRows > 0) {
        DrawStrip(state, source, centreX, centreY, flip);
        return;
    }
    if (DrawOverClearedFrame(mTexture, source, cover, state, flip) ||
        DrawOpaqueCore(mTexture, source, cover, state, flip) ||
        DrawAroundClearHole(mTexture, source, cover, state, flip) ||
        DrawAroundOpaqueMiddle(mTexture, source, cover, state, flip) ||
        DrawVisibleBox(mTexture, source, cover, state, flip)) {
        return;
    }
    if (state.angle == 0.0f && flip == SDL_FLIP_NONE && IsPlainCopy(source, state.angle, flip) &&
        WithinPixels({source.x, source.y, source.w, source.h}) &&
        DrawKeptScaled(state, static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.w),
                       static_cast<int>(source.h))) {
        return;
    }
    BeforeDraw(TDrawCall{&cover, IsBlended(mTexture), IsPlainCopy(source, state.angle, flip)});
    RenderCopyExFloat(GetSDLRenderer(), mTexture, source, state.GetTranslationX(), state.GetTranslationY(),
                      state.GetScaleX(), state.GetScaleY(), state.angle, centreX, centreY, flip);
}

// A picture kept as a strip of its rows, drawn where and how the whole picture would be. A plain copy is
// put down unscaled as tiles of the strip over the output rectangle SDL would give the whole picture's draw
// (its rectangle times the render scale, each number truncated). Every texel is of one colour and SDL's
// scaling of a picture of one colour gives that colour everywhere, so the tiles put down the same pixels
// scaled or not, without the draw-sized scratch surface SDL makes for every scaled blend (at a scaled
// output a whole screen, mapped, zeroed and let go each frame). A turned or flipped draw, or one at
// fractional texels, is stretched over the same rectangle instead, which SDL scales as it would the whole
// picture; a strip exactly the rectangle's height would be copied unscaled, so one row less of it is
// stretched then.
void TTexture::DrawStrip(const TRenderState& state, const TFloatRect& source, float centreX, float centreY, int flip) {
    SDL_Renderer* renderer = GetSDLRenderer();
    float renderScaleX = 0, renderScaleY = 0;
    SDL_RenderGetScale(renderer, &renderScaleX, &renderScaleY);
    const float x = state.GetTranslationX();
    const float y = state.GetTranslationY();
    const float w = source.w * state.GetScaleX();
    const float h = source.h * state.GetScaleY();
    const TFloatRect cover{x, y, w, h};
    // Texels beyond any picture show nothing.
    if (!WithinPixels({source.x, source.w})) {
        return;
    }
    const bool inRange = WithinPixels({x * renderScaleX, y * renderScaleY, w * renderScaleX, h * renderScaleY});
    SDL_Rect place{};
    if (inRange) {
        place = {static_cast<int>(x * renderScaleX), static_cast<int>(y * renderScaleY),
                 static_cast<int>(w * renderScaleX), static_cast<int>(h * renderScaleY)};
    }
    const bool blended = IsBlended(mTexture);
    if (inRange && IsPlainCopy(source, state.angle, flip) && place.w > 0 && place.h > 0) {
        BeforeDraw(TDrawCall{&cover, blended, true});
        // In output pixels, as SDL puts the whole picture's copy; the viewport and the clip are kept in them.
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        // Tiles wholly outside the viewport would show nothing: a place far larger than the output (a huge
        // scale) is tiled only where it can show, not row by row to its far end.
        SDL_Rect viewport{};
        SDL_RenderGetViewport(renderer, &viewport);
        const int firstTop = std::max(0, (0 - place.y) / mStripRows * mStripRows);
        const int firstLeft = std::max(0, (0 - place.x) / mWidth * mWidth);
        const int64_t lastTop = std::min<int64_t>(place.h, int64_t{viewport.h} - place.y);
        const int64_t lastLeft = std::min<int64_t>(place.w, int64_t{viewport.w} - place.x);
        for (int top = firstTop; top < lastTop; top += mStripRows) {
            for (int left = firstLeft; left < lastLeft; left += mWidth) {
                if (top > firstTop || left > firstLeft) {
                    BeforeDraw(TDrawCall{nullptr, blended, true});
                }
                const int rows = std::min(mStripRows, place.h - top);
                const int columns = std::min(mWidth, place.w - left);
                const SDL_Rect texels{0, 0, columns, rows};
                const SDL_Rect tile{place.x + left, place.y + top, columns, rows};
                SDL_RenderCopy(renderer, mTexture, &texels, &tile);
            }
        }
        SDL_RenderSetScale(renderer, renderScaleX, renderScaleY);
        return;
    }
    const int stripRows = place.h == mStripRows ? mStripRows - 1 : mStripRows;
    const SDL_Rect texels{static_cast<int>(source.x), 0, std::max(1, static_cast<int>(source.w)), stripRows};
    BeforeDraw(TDrawCall{&cover, blended, IsPlainCopy(source, state.angle, flip)});
    RenderCopyStretchedFloat(renderer, mTexture, texels, source, x, y, state.GetScaleX(), state.GetScaleY(),
                             state.angle, centreX, centreY, flip);
}

namespace {

// SDL keeps a clip in output pixels, each of its numbers times the render scale rounded down, and reads
// it back in render units, rounded down again. The clip's start and end along one axis: every value set
// that reads back as the one read is taken, and the narrowest span they give (start as late, end as early
// as any of them). In 64 bits: a room file's clip may reach the ends of int's range.
void ClipSpan(int read, int readLength, float scale, int64_t& start, int64_t& end) {
    const auto output = [scale](int64_t value) {
        return static_cast<int64_t>(std::floor(static_cast<double>(value) * static_cast<double>(scale)));
    };
    const auto readsBack = [scale](int64_t value, int64_t wanted) {
        const double kept = static_cast<double>(value) * static_cast<double>(scale);
        return static_cast<int64_t>(std::floor(kept / static_cast<double>(scale))) == wanted;
    };
    start = INT64_MIN;
    int64_t firstStart = INT64_MAX;
    int64_t shortest = INT64_MAX;
    for (int64_t value = int64_t{read} - 1; value <= int64_t{read} + 1; ++value) {
        if (readsBack(value, read)) {
            start = std::max(start, output(value));
            firstStart = std::min(firstStart, output(value));
        }
    }
    for (int64_t value = int64_t{readLength} - 1; value <= int64_t{readLength} + 1; ++value) {
        if (readsBack(value, readLength)) {
            shortest = std::min(shortest, output(value));
        }
    }
    end = firstStart == INT64_MAX || shortest == INT64_MAX ? INT64_MIN : firstStart + shortest;
}

// Beyond this many output pixels a clip is left to SDL: it adds the viewport's corner to the clip and its
// length to its start in int, which wraps near int's end (a room file's clip), and then draws nothing.
constexpr int64_t kClipReach = int64_t{1} << 30;

// Whether the clip leaves a draw at this place (output pixels, from the viewport's corner) whole: SDL
// scales a draw the clip cuts from a cut source, and one inside it as if there were no clip.
bool LiesInsideClip(SDL_Renderer* renderer, const SDL_Rect& place) {
    if (SDL_RenderIsClipEnabled(renderer) == SDL_FALSE) {
        return true;
    }
    SDL_Rect clip{};
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    int64_t left = 0, right = 0, top = 0, bottom = 0;
    ClipSpan(clip.x, clip.w, scaleX, left, right);
    ClipSpan(clip.y, clip.h, scaleY, top, bottom);
    if (left < -kClipReach || top < -kClipReach || right > kClipReach || bottom > kClipReach) {
        return false;
    }
    return place.x >= left && int64_t{place.x} + place.w <= right && place.y >= top &&
           int64_t{place.y} + place.h <= bottom;
}

// Whether SDL's software renderer stretches a draw with linear sampling whole, inside its target and
// inside the clip, if any. It stretches the picture into the draw's rectangle, or, when the draw blends,
// modulates or converts, into a scratch surface of the draw's size that it then blits there unscaled:
// either way the pixels of the kept scaled copy blitted unscaled at the same place. (Nearest sampling
// blends while it scales, in one pass that rounds otherwise than the unscaled blit; a clip that cuts the
// draw makes SDL scale a cut source; a picture of other than 32 bits a pixel SDL converts to the output's
// format first.)
bool StretchesWholeLinear(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& place, int areaW, int areaH) {
    SDL_RendererInfo info{};
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    Uint32 format = 0;
    return SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) == 0 && SDL_BYTESPERPIXEL(format) == 4 &&
           !SDL_ISPIXELFORMAT_FOURCC(format) && format != SDL_PIXELFORMAT_ARGB2101010 && place.x >= 0 && place.y >= 0 &&
           place.x + place.w <= areaW && place.y + place.h <= areaH && LiesInsideClip(renderer, place) &&
           SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
           SDL_GetTextureScaleMode(texture, &mode) == 0 && mode != SDL_ScaleModeNearest;
}

} // namespace

// A scaled draw that crosses an edge of its target: SDL's software renderer scales the whole picture into
// a new surface of the draw's size and blends that, cut to the target, every time (the clouds' strips at a
// scaled output); inside the target it stretches the picture whole for every draw (the board's frame,
// background and tiles at a scaled output), and there a copy is made once a draw repeats. The scaled
// picture is kept instead, made by the same scaling, and blended unscaled at the same whole-pixel place:
// the same pixels without the allocation and the scaling. Only where that place is known exactly: the
// viewport of the frame's view (no moved viewport, no extra factor).
bool TTexture::DrawKeptScaled(const TRenderState& state, int sourceX, int sourceY, int sourceW, int sourceH) {
    SDL_Renderer* renderer = GetSDLRenderer();
    const TRenderer* record = GetRenderer();
    const TViewTransform& view = GetDisplay().mView;
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    int targetW = 0, targetH = 0;
    if (!IsDrawShortcutTaken(TDrawShortcut::kKeptScaled) || record == nullptr || record->GetViewportOffsetX() != 0 ||
        record->GetViewportOffsetY() != 0 || scaleX != view.scale || scaleY != view.scale || sourceX < 0 ||
        sourceY < 0 || sourceX + sourceW > mWidth || sourceY + sourceH > mHeight ||
        SDL_GetRendererOutputSize(renderer, &targetW, &targetH) != 0) {
        return false;
    }
    // Where SDL puts the draw: its rectangle times the render scale, each number truncated, then moved by
    // the viewport.
    const float x = state.GetTranslationX();
    const float y = state.GetTranslationY();
    const float w = static_cast<float>(sourceW) * state.GetScaleX();
    const float h = static_cast<float>(sourceH) * state.GetScaleY();
    if (!WithinPixels({x * scaleX, y * scaleY, w * scaleX, h * scaleY})) {
        return false;
    }
    const SDL_Rect place{static_cast<int>(x * scaleX), static_cast<int>(y * scaleY), static_cast<int>(w * scaleX),
                         static_cast<int>(h * scaleY)};
    const bool known = view.width > 0 && view.height > 0;
    const int left = place.x + (known ? view.offsetX : 0);
    const int top = place.y + (known ? view.offsetY : 0);
    const bool overEdge = left < 0 || top < 0 || left + place.w > targetW || top + place.h > targetH;
    if (place.w <= 0 || place.h <= 0 || (place.w == sourceW && place.h == sourceH) ||
        (!overEdge && !StretchesWholeLinear(renderer, mTexture, place, known ? view.width : targetW,
                                            known ? view.height : targetH))) {
        return false;
    }
    const TDrawShape shape{mSerial, sourceX, sourceY, sourceW, sourceH, place.w, place.h};
    const bool kept = mScaled.texture != nullptr && mScaled.shape == shape;
    if (!overEdge && !IsWorthAScaledCopy(shape) && !kept) {
        return false;
    }
    // Far larger than its part on the target, the draw is cut to that part (drawn: true); else a copy is kept.
    const bool cut = !kept && IsDrawShortcutTaken(TDrawShortcut::kScaledPart) &&
                     DrawScaledPart(mTexture, {sourceX, sourceY, sourceW, sourceH}, place,
                                    {left - place.x, top - place.y}, targetW, targetH, {x, y, w, h});
    if (cut || (!kept && (!IsWorthKeepingWhole(place, targetW, targetH) ||
                          !MakeScaledCopy(sourceX, sourceY, sourceW, sourceH, place.w, place.h)))) {
        return cut;
    }
    DrawScaledCopy({x, y, w, h}, place, scaleX, scaleY);
    return true;
}

namespace {

// A kept scaled copy of a panel opaque but for its edges, blended whole at full alpha and colour at a place
// in output pixels: its middle copied and the bands around it blended, for the same pixels. False when
// not so.
bool CopyAroundOpaqueMiddle(SDL_Renderer* renderer, SDL_Texture* copy, const SDL_Rect& place) {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 alpha = 0, red = 0, green = 0, blue = 0;
    SDL_Rect middle{};
    if (!IsDrawShortcutTaken(TDrawShortcut::kOpaqueMiddle) || SDL_GetTextureBlendMode(copy, &blend) != 0 ||
        blend != SDL_BLENDMODE_BLEND || SDL_GetTextureAlphaMod(copy, &alpha) != 0 || alpha != 255 ||
        SDL_GetTextureColorMod(copy, &red, &green, &blue) != 0 || red != 255 || green != 255 || blue != 255 ||
        !GetOpaqueMiddle(copy, middle)) {
        return false;
    }
    const int right = middle.x + middle.w;
    const int bottom = middle.y + middle.h;
    const SDL_Rect bands[4] = {{0, 0, place.w, middle.y},
                               {0, bottom, place.w, place.h - bottom},
                               {0, middle.y, middle.x, middle.h},
                               {right, middle.y, place.w - right, middle.h}};
    const auto put = [&](const SDL_Rect& piece) {
        const SDL_FRect at{static_cast<float>(place.x + piece.x), static_cast<float>(place.y + piece.y),
                           static_cast<float>(piece.w), static_cast<float>(piece.h)};
        SDL_RenderCopyF(renderer, copy, &piece, &at);
    };
    const TFloatRect middleAt{static_cast<float>(place.x + middle.x), static_cast<float>(place.y + middle.y),
                              static_cast<float>(middle.w), static_cast<float>(middle.h)};
    if (!PutMiddleShot(copy, middleAt)) {
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
        put(middle);
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
        NoteMiddleCopy(copy, middleAt);
    }
    for (const SDL_Rect& band : bands) {
        if (band.w > 0 && band.h > 0) {
            put(band);
        }
    }
    return true;
}

} // namespace

// The kept copy blended unscaled at the draw's place in output pixels (whole: the draw in render units).
void TTexture::DrawScaledCopy(const TFloatRect& whole, const SDL_Rect& place, float scaleX, float scaleY) {
    SDL_Renderer* renderer = GetSDLRenderer();
    CopyDrawModes(mTexture, mScaled.texture);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(mScaled.texture, &blend);
    // Blended or added, the copy's fully clear pixels leave the output as it was: a copy clear outside a
    // box (a cloud in its strip) is drawn as the box alone, at the box's place in the whole copy's.
    SDL_Rect part{0, 0, place.w, place.h};
    TFloatRect cover = whole;
    if ((blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD) && GetVisibleBox(mScaled.texture, part)) {
        cover = {whole.x + static_cast<float>(part.x) / scaleX, whole.y + static_cast<float>(part.y) / scaleY,
                 static_cast<float>(part.w) / scaleX, static_cast<float>(part.h) / scaleY};
    }
    BeforeDraw(TDrawCall{&cover, blend != SDL_BLENDMODE_NONE, true});
    // In output pixels; the viewport and the clip are kept in them already.
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    const SDL_FRect destination{static_cast<float>(place.x + part.x), static_cast<float>(place.y + part.y),
                                static_cast<float>(part.w), static_cast<float>(part.h)};
    const bool entire = part.x == 0 && part.y == 0 && part.w == place.w && part.h == place.h;
    if (!entire || !CopyAroundOpaqueMiddle(renderer, mScaled.texture, place)) {
        SDL_RenderCopyF(renderer, mScaled.texture, &part, &destination);
    }
    SDL_RenderSetScale(renderer, scaleX, scaleY);
}

// Inside its target a draw is worth a copy when it repeats the texture's last such draw with the same
// pixels (the same tile for many cells, a picture standing still frame after frame): a picture growing or
// changing every frame (a video) goes on being stretched by SDL instead of making a copy each time.
bool TTexture::IsWorthAScaledCopy(const TDrawShape& shape) {
    const bool repeated = shape == mLastInsideDraw;
    mLastInsideDraw = shape;
    return repeated;
}

namespace {

// The boxes of a scaled copy just drawn, read from its pixels while it is the renderer's target.
void NoteScaledBoxes(SDL_Texture* scaled, int width, int height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (SDL_RenderReadPixels(GetSDLRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0) {
        return;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface != nullptr) {
        NoteTranslucentBox(scaled, *surface);
        SDL_FreeSurface(surface);
    }
}

} // namespace

// Made on the output, whose drawing state SDL gives back when the target is set back to it, or on a
// target at scale 1, whose viewport and clip read back exactly; elsewhere the draw goes the usual way.
bool TTexture::MakeScaledCopy(int sourceX, int sourceY, int sourceW, int sourceH, int width, int height) {
    SDL_Renderer* renderer = GetSDLRenderer();
    SDL_Texture* frameTarget = SDL_GetRenderTarget(renderer);
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    Uint32 format = 0;
    if ((frameTarget != nullptr && (scaleX != 1.0f || scaleY != 1.0f)) ||
        SDL_QueryTexture(mTexture, &format, nullptr, nullptr, nullptr) != 0) {
        return false;
    }
    // The copy of another size or of older pixels goes first: two are never held at once.
    if (mScaled.texture != nullptr) {
        ForgetTranslucentBox(mScaled.texture);
        SDL_DestroyTexture(mScaled.texture);
        mScaled = TScaledCopy{};
    }
    SDL_Texture* scaled = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (scaled == nullptr) {
        return false;
    }
    SDL_Rect viewport{}, clip{};
    SDL_RenderGetViewport(renderer, &viewport);
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer, &clip);
    // The copy holds the picture's draw modes meanwhile.
    CopyDrawModes(mTexture, scaled);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(mTexture, &blend);
    // The picture's own pixels, scaled as SDL scales them before it blends a draw over a target's edge.
    SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(mTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(mTexture, 255);
    const SDL_Rect source{sourceX, sourceY, sourceW, sourceH};
    const SDL_Rect whole{0, 0, width, height};
    const bool made =
        SDL_SetRenderTarget(renderer, scaled) == 0 && SDL_RenderCopy(renderer, mTexture, &source, &whole) == 0;
    // The box serves blended and added draws alone; a copied picture's pixels are not read back.
    if (made && (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD)) {
        NoteScaledBoxes(scaled, width, height);
    }
    SDL_SetRenderTarget(renderer, frameTarget);
    if (frameTarget != nullptr) {
        SDL_RenderSetViewport(renderer, &viewport);
        SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    }
    CopyDrawModes(scaled, mTexture);
    if (!made) {
        ForgetTranslucentBox(scaled);
        SDL_DestroyTexture(scaled);
        return false;
    }
    mScaled = TScaledCopy{scaled, {mSerial, sourceX, sourceY, sourceW, sourceH, width, height}};
    return true;
}

void TTexture::Blit(int x, int y, int left, int top, int right, int bottom, const TTextureHandle& source) {
    SDL_Renderer* renderer = GetSDLRenderer();
    if (renderer == nullptr || mTexture == nullptr || !source || source->GetSDLTexture() == nullptr || right <= left ||
        bottom <= top) {
        return;
    }
    int access = 0;
    if (SDL_QueryTexture(mTexture, nullptr, &access, nullptr, nullptr) != 0 || access != SDL_TEXTUREACCESS_TARGET) {
        return;
    }
    SDL_Texture* from = source->GetSDLTexture();
    SDL_BlendMode previousBlend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(from, &previousBlend);
    SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, mTexture);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_Rect src{left, top, right - left, bottom - top};
    const SDL_Rect dst{x, y, right - left, bottom - top};
    // A picture kept as a strip: its colour copied over the rectangle, as any part of the whole would be.
    const SDL_Rect picture{0, 0, source->mWidth, source->mHeight};
    if (source->mStripRows > 0) {
        src = SDL_HasIntersection(&src, &picture) == SDL_TRUE ? SDL_Rect{0, 0, source->mWidth, source->mStripRows}
                                                              : SDL_Rect{};
    }
    if (!SDL_RectEmpty(&src)) {
        SDL_RenderCopy(renderer, from, &src, &dst);
    }
    SDL_SetTextureBlendMode(from, previousBlend);
    SDL_SetRenderTarget(renderer, previousTarget);
    NoteContentChanged();
}

bool TTexture::Lock(uint32_t*& pixels, int& pitch) {
    if (mTexture == nullptr) {
        return false;
    }
    void* raw = nullptr;
    int bytesPitch = 0;
    if (SDL_LockTexture(mTexture, nullptr, &raw, &bytesPitch) != 0 || raw == nullptr) {
        return false;
    }
    mLockedPixels = static_cast<uint32_t*>(raw);
    pixels = mLockedPixels;
    pitch = static_cast<int>(static_cast<unsigned>(bytesPitch) / 4u);
    return true;
}

void TTexture::Unlock() {
    mLockedPixels = nullptr;
    SDL_UnlockTexture(mTexture);
    NoteContentChanged();
}

uint8_t TTexture::GetAlphaAt(int x, int y) const {
    const long long index = static_cast<long long>(x) + static_cast<long long>(y) * mWidth;
    if (mOpaqueAlphaMap) {
        return index >= 0 && index < static_cast<long long>(mWidth) * mHeight ? 255 : 0;
    }
    if (index < 0 || index >= static_cast<long long>(mAlphaMap.size())) {
        return 0;
    }
    return mAlphaMap[static_cast<size_t>(index)];
}

bool TTexture::GetColorAt(int x, int y, TRgb& color) const {
    const long long index = static_cast<long long>(x) + static_cast<long long>(y) * mWidth;
    if (index < 0 || index >= static_cast<long long>(mColorMap.size())) {
        return false;
    }
    color = mColorMap[static_cast<size_t>(index)];
    return true;
}

// Adopts a created SDL texture and reads its size; false (nothing changed) for none.
bool TTexture::TakeTexture(SDL_Texture* texture) {
    if (texture == nullptr) {
        return false;
    }
    mTexture = texture;
    SDL_QueryTexture(mTexture, nullptr, nullptr, &mWidth, &mHeight);
    NoteContentChanged();
    return true;
}

bool TTexture::CreateBlank(int width, int height, int access, uint32_t format) {
    SDL_Renderer* renderer = GetSDLRenderer();
    if (mTexture != nullptr || renderer == nullptr || width <= 0 || height <= 0) {
        return false;
    }
    int sdlAccess = SDL_TEXTUREACCESS_STATIC;
    if (access == kAccessStreaming) {
        sdlAccess = SDL_TEXTUREACCESS_STREAMING;
    } else if (access == kAccessTarget) {
        sdlAccess = SDL_TEXTUREACCESS_TARGET;
    }
    const Uint32 sdlFormat = format != 0 ? format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    return TakeTexture(SDL_CreateTexture(renderer, sdlFormat, sdlAccess, width, height));
}

TTextureHandle CreateBlankTexture(int width, int height, int access, uint32_t format) {
    TTextureHandle handle(new TTexture());
    if (!handle->CreateBlank(width, height, access, format)) {
        handle.Reset();
    }
    return handle;
}
