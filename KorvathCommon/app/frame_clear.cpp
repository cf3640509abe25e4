#include "app/frame_clear.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include "app/float_rect.h"
#include "app/middle_shot.h"
#include "app/renderer.h"
#include "app/whole_numbers.h"

namespace {

bool gShortcuts = true;
bool gPending = false;
bool gSkipped = false;
TFrameArea gArea;
TDrawCounts gCounts;
bool gThroughTarget = false;
SDL_Texture* gDesignTarget = nullptr;

// The rectangle's output pixels inside the area, in the frame's own drawing state.
double AreaPixels(const TFloatRect& rect) {
    const double left = std::max(0.0, static_cast<double>(rect.x) * gArea.scaleX);
    const double top = std::max(0.0, static_cast<double>(rect.y) * gArea.scaleY);
    const double right =
        std::min(static_cast<double>(gArea.width), (rect.x + rect.w) * static_cast<double>(gArea.scaleX));
    const double bottom =
        std::min(static_cast<double>(gArea.height), (rect.y + rect.h) * static_cast<double>(gArea.scaleY));
    return right > left && bottom > top ? (right - left) * (bottom - top) : 0.0;
}

// The whole target black, whatever the draw colour of the moment.
void ClearBlack(SDL_Renderer* renderer) {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    ++gCounts.calls;
}

// Fills a rectangle black in the current render units, whatever the colour and blend of the moment.
void FillBlack(SDL_Renderer* renderer, const SDL_FRect& rect) {
    if (rect.w <= 0 || rect.h <= 0) {
        return;
    }
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &blend);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer, &rect);
    ++gCounts.calls;
    SDL_SetRenderDrawBlendMode(renderer, blend);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
}

// Whether a draw of that rectangle, made now, lands on every pixel of the frame's area. It holds only in
// the frame's own drawing state (its scale, no clip, no moved viewport), where the output pixels of a
// rectangle are known: SDL's software renderer truncates the scaled corner and size, and other renderers
// fill what the rectangle covers, so both are checked.
bool CoversArea(SDL_Renderer* renderer, const TFloatRect& rect) {
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    const TRenderer* record = GetRenderer();
    if (scaleX != gArea.scaleX || scaleY != gArea.scaleY || SDL_RenderIsClipEnabled(renderer) == SDL_TRUE ||
        record == nullptr || record->GetViewportOffsetX() != 0 || record->GetViewportOffsetY() != 0) {
        return false;
    }
    const float left = static_cast<float>(gArea.x) + rect.x * scaleX;
    const float top = static_cast<float>(gArea.y) + rect.y * scaleY;
    const float width = rect.w * scaleX;
    const float height = rect.h * scaleY;
    const float right = static_cast<float>(gArea.x + gArea.width);
    const float bottom = static_cast<float>(gArea.y + gArea.height);
    const bool coversExactly = left <= static_cast<float>(gArea.x) && top <= static_cast<float>(gArea.y) &&
                               left + width >= right && top + height >= bottom;
    const int pixelLeft = WholePixels(left);
    const int pixelTop = WholePixels(top);
    const bool coversInPixels = pixelLeft <= gArea.x && pixelTop <= gArea.y &&
                                pixelLeft + WholePixels(width) >= gArea.x + gArea.width &&
                                pixelTop + WholePixels(height) >= gArea.y + gArea.height;
    return coversExactly && coversInPixels;
}

} // namespace

TFloatRect InsideClip(SDL_Renderer* renderer, const TFloatRect& rect) {
    if (SDL_RenderIsClipEnabled(renderer) != SDL_TRUE) {
        return rect;
    }
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    const float left = std::max(rect.x, static_cast<float>(clip.x));
    const float top = std::max(rect.y, static_cast<float>(clip.y));
    // Summed as floats: a room file's clip may reach the end of int's range.
    const float right = std::min(rect.x + rect.w, static_cast<float>(clip.x) + static_cast<float>(clip.w));
    const float bottom = std::min(rect.y + rect.h, static_cast<float>(clip.y) + static_cast<float>(clip.h));
    return right > left && bottom > top ? TFloatRect{left, top, right - left, bottom - top} : TFloatRect{};
}

void BeginFrameClear(const TFrameArea& area) {
    gArea = area;
    gPending = true;
    gSkipped = false;
    // A frame drawn into a texture first is counted once, at its output.
    gCounts.frames += area.target == nullptr ? 1 : 0;
    SDL_Renderer* renderer = GetSDLRenderer();
    int width = 0, height = 0;
    if (renderer == nullptr || area.target != nullptr || SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        return;
    }
    if (area.x <= 0 && area.y <= 0 && area.x + area.width >= width && area.y + area.height >= height) {
        return;
    }
    // The bars: drawn at the output's own pixels; the frame sets its scale and viewport again after this.
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    const int right = area.x + area.width;
    const int bottom = area.y + area.height;
    const auto fill = [renderer](int x, int y, int w, int h) {
        FillBlack(renderer, SDL_FRect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                      static_cast<float>(h)});
    };
    fill(0, 0, width, area.y);
    fill(0, bottom, width, height - bottom);
    fill(0, area.y, area.x, area.height);
    fill(right, area.y, width - right, area.height);
}

void BeforeDraw(const TDrawCall& call) {
    SDL_Renderer* renderer = GetSDLRenderer();
    if (renderer == nullptr) {
        return;
    }
    // Draws into cached layers count too: they are part of what the frames cost.
    ++gCounts.calls;
    TDrawBoundsWatch::NoteDraw(call.rect);
    const bool onFrame = SDL_GetRenderTarget(renderer) == gArea.target;
    if (call.blended && call.rect != nullptr) {
        const TFloatRect counted = InsideClip(renderer, *call.rect);
        gCounts.blendedPixels += onFrame ? AreaPixels(counted) : static_cast<double>(counted.w * counted.h);
    }
    if (!onFrame || !gPending) {
        return;
    }
    gPending = false;
    if (IsDrawShortcutTaken(TDrawShortcut::kClearLeftOut) && !call.blended && call.plainCopy && call.rect != nullptr &&
        CoversArea(renderer, *call.rect)) {
        gSkipped = true;
        ++gCounts.clearsLeftOut;
        return;
    }
    ClearBlack(renderer);
}

bool TakeFrameCover(const TFloatRect& rect) {
    SDL_Renderer* renderer = GetSDLRenderer();
    if (!gPending || !IsDrawShortcutTaken(TDrawShortcut::kClearLeftOut) || renderer == nullptr ||
        SDL_GetRenderTarget(renderer) != gArea.target || !CoversArea(renderer, rect)) {
        return false;
    }
    gPending = false;
    gSkipped = true;
    ++gCounts.clearsLeftOut;
    return true;
}

void FillFrameBlack(const TFloatRect& rect) {
    if (SDL_Renderer* renderer = GetSDLRenderer()) {
        FillBlack(renderer, SDL_FRect{rect.x, rect.y, rect.w, rect.h});
    }
}

void MarkFrameCovered() {
    gPending = false;
    ++gCounts.calls;
}

void LeaveOutFrameClear() {
    if (gPending) {
        gSkipped = true;
        ++gCounts.clearsLeftOut;
    }
    gPending = false;
    ++gCounts.calls;
}

void FinishFrameClear() {
    SDL_Renderer* renderer = GetSDLRenderer();
    if (gPending && renderer != nullptr) {
        SDL_SetRenderTarget(renderer, gArea.target);
        ClearBlack(renderer);
    }
    gPending = false;
}

bool WasFrameClearSkipped() {
    return gSkipped;
}

const TFrameArea& GetFrameArea() {
    return gArea;
}

bool IsFrameClearPending() {
    return gPending;
}

TDrawCounts& GetDrawCounts() {
    return gCounts;
}

void SetScaledThroughTarget(bool enabled) {
    gThroughTarget = enabled;
    // A screen's worth of pixels that only the through-target drawing uses.
    if (!enabled) {
        ForgetDesignTarget();
    }
}

bool IsScaledThroughTarget() {
    return gThroughTarget;
}

SDL_Texture* GetDesignTarget(int width, int height) {
    int w = 0, h = 0;
    if (gDesignTarget != nullptr && SDL_QueryTexture(gDesignTarget, nullptr, nullptr, &w, &h) == 0 && w == width &&
        h == height) {
        return gDesignTarget;
    }
    ForgetDesignTarget();
    SDL_Renderer* renderer = GetSDLRenderer();
    if (renderer != nullptr) {
        gDesignTarget = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    }
    if (gDesignTarget != nullptr) {
        SDL_SetTextureBlendMode(gDesignTarget, SDL_BLENDMODE_NONE);
    }
    return gDesignTarget;
}

void ForgetDesignTarget() {
    if (gDesignTarget != nullptr) {
        SDL_DestroyTexture(gDesignTarget);
        gDesignTarget = nullptr;
    }
}

namespace {

struct TShortcutRecord {
    const char* name;
    bool everyRenderer;
};

// Which shortcuts hold beyond the software renderer, as the OpenGL renderer's tests measure them.
// The OpenGL renderer samples a picture drawn between pixels, or scaled, otherwise than the software
// renderer, which truncates the place and scales in one pass: a box drawn alone at a truncated place, a
// scaled copy drawn unscaled, and a scaled picture drawn into a texture and copied (a level's thumbnail
// in the map's cached layers) land differently there (as far as 27, 77 and 57 levels apart under Mesa's
// llvmpipe). The others put down the plain frame's pixels there exactly.
constexpr TShortcutRecord kShortcuts[static_cast<int>(TDrawShortcut::kCount)] = {
    {"opaque picture copied", true}, {"clear left out", true},      {"opaque core copied", true},
    {"clear hole left out", true},   {"panel middle copied", true}, {"visible box alone", false},
    {"kept scaled copy", false},     {"scaled part cut", false},    {"middle shot read back", true},
    {"layer cache", false},          {"design-sized target", true}, {"composed cross-fade", true},
};

bool gShortcutOff[static_cast<int>(TDrawShortcut::kCount)] = {};
bool gEveryRenderer = false;
int gSetting = 0;

} // namespace

const char* DrawShortcutName(TDrawShortcut shortcut) {
    const int index = static_cast<int>(shortcut);
    return index >= 0 && index < static_cast<int>(TDrawShortcut::kCount) ? kShortcuts[index].name : "";
}

bool HoldsOnEveryRenderer(TDrawShortcut shortcut) {
    const int index = static_cast<int>(shortcut);
    return index >= 0 && index < static_cast<int>(TDrawShortcut::kCount) && kShortcuts[index].everyRenderer;
}

bool IsDrawShortcutTaken(TDrawShortcut shortcut) {
    const int index = static_cast<int>(shortcut);
    if (!gShortcuts || index < 0 || index >= static_cast<int>(TDrawShortcut::kCount) || gShortcutOff[index]) {
        return false;
    }
    if (kShortcuts[index].everyRenderer || gEveryRenderer) {
        return true;
    }
    const TRenderer* record = GetRenderer();
    return record != nullptr && record->IsSoftware();
}

void SetDrawShortcutOn(TDrawShortcut shortcut, bool on) {
    const int index = static_cast<int>(shortcut);
    if (index >= 0 && index < static_cast<int>(TDrawShortcut::kCount)) {
        gSetting += gShortcutOff[index] == on ? 1 : 0;
        gShortcutOff[index] = !on;
    }
}

void SetDrawShortcutsOnEveryRenderer(bool everywhere) {
    gSetting += gEveryRenderer != everywhere ? 1 : 0;
    gEveryRenderer = everywhere;
}

int DrawShortcutsSetting() {
    return gSetting;
}

void SetDrawShortcuts(bool enabled) {
    gShortcuts = enabled;
}

bool AreDrawShortcutsOn() {
    return gShortcuts;
}
