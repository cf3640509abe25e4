/*
 * Keeps the output pixels where a panel's middle was drawn, so a later frame can put them back
 * with one copy. Under a TMiddleShotScope, NoteMiddleCopy records where the middle landed in
 * gLastCopy. TDrawBoundsWatch objects, chained through gWatch, gather the output bounds of every
 * draw. Take reads those pixels into a streaming texture only when the later draws stayed inside
 * the middle. On a later frame, PutMiddleShot asks the innermost scope's shot to stand in for the
 * middle copy, which works only at the same renderer, target, place and viewport. Every live shot
 * is listed in Shots() so ForgetMiddleShots can free their textures.
 */
#include "app/middle_shot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/float_rect.h"
#include "app/frame_clear.h"
#include "app/renderer.h"

namespace {

// The innermost live scope and watch: each constructor links itself in front and its destructor
// restores the outer one, so they must end in reverse order of creation.
TMiddleShotScope* gScope = nullptr;
TDrawBoundsWatch* gWatch = nullptr;

// A function-local static, so the list exists before any shot is constructed, whatever the order
// of static initialisation.
std::vector<TMiddleShot*>& Shots() {
    static std::vector<TMiddleShot*> shots;
    return shots;
}

// Where a draw in the current render units lands, when a shot can stand for it: whole pixels at render
// scale 1, no clip, inside the viewport.
struct TOutputPlace {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;
    SDL_Rect place{};
    SDL_Rect viewport{};
};

bool FindOutputPlace(const TFloatRect& at, TOutputPlace& out) {
    constexpr float kFar = 1 << 29;
    SDL_Renderer* renderer = GetSDLRenderer();
    float scaleX = 0, scaleY = 0;
    if (renderer == nullptr) {
        return false;
    }
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    if (scaleX != 1.0f || scaleY != 1.0f || SDL_RenderIsClipEnabled(renderer) == SDL_TRUE) {
        return false;
    }
    for (const float value : {at.x, at.y, at.w, at.h}) {
        // !(x < kFar) also rejects NaN, and whole pixels only: a value such as 10.5 fails.
        if (!(std::fabs(value) < kFar) || value != std::floor(value)) {
            return false;
        }
    }
    out.renderer = renderer;
    out.target = SDL_GetRenderTarget(renderer);
    out.place = {static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(at.w), static_cast<int>(at.h)};
    SDL_RenderGetViewport(renderer, &out.viewport);
    // The place must fit inside the viewport in viewport-relative pixels: in an 800x600 viewport,
    // {700,0,100,50} fits and {701,0,100,50} does not.
    return out.place.w > 0 && out.place.h > 0 && out.place.x >= 0 && out.place.y >= 0 &&
           out.place.x + out.place.w <= out.viewport.w && out.place.y + out.place.h <= out.viewport.h;
}

bool SamePlace(const TOutputPlace& a, const TOutputPlace& b) {
    // The viewport is compared too, because the place is measured from its origin.
    return a.renderer == b.renderer && a.target == b.target && SDL_RectEquals(&a.place, &b.place) == SDL_TRUE &&
           SDL_RectEquals(&a.viewport, &b.viewport) == SDL_TRUE;
}

// The last panel middle copied under a scope.
struct TLastCopy {
    bool known = false;
    SDL_Texture* source = nullptr;
    TOutputPlace where;
};
// Cleared by each new scope, by each noted copy and by ForgetMiddleShots.
TLastCopy gLastCopy;

// Formats of 8 bits a channel: read back and copied again, their colours come back exactly.
bool IsEightBitFormat(Uint32 format) {
    switch (format) {
    case SDL_PIXELFORMAT_RGB888:
    case SDL_PIXELFORMAT_BGR888:
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_RGBA8888:
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_BGRA8888:
        return true;
    default:
        return false;
    }
}

// A target texture gives its own format, the window its window format; when neither can be queried
// the result is SDL_PIXELFORMAT_UNKNOWN, which Take refuses.
Uint32 TargetFormat(SDL_Renderer* renderer, SDL_Texture* target) {
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    if (target != nullptr) {
        SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr);
        return format;
    }
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    return window != nullptr ? SDL_GetWindowPixelFormat(window) : format;
}

} // namespace

TMiddleShot::TMiddleShot() {
    Shots().push_back(this);
}

TMiddleShot::~TMiddleShot() {
    // The texture is freed before the shot leaves the list.
    Reset();
    std::vector<TMiddleShot*>& shots = Shots();
    shots.erase(std::remove(shots.begin(), shots.end(), this), shots.end());
}

void TMiddleShot::Reset() {
    if (mTexture != nullptr) {
        SDL_DestroyTexture(mTexture);
        mTexture = nullptr;
    }
    mRenderer = nullptr;
    mTarget = nullptr;
    mSource = nullptr;
}

bool TMiddleShot::Take(const TDrawBoundsWatch& watch) {
    // The old shot goes first, so every false return leaves no shot.
    Reset();
    SDL_Rect drawn{};
    // GetBounds fails when some draw had no rectangle, and then nothing shows that the draws
    // stayed inside the middle.
    if (!gLastCopy.known || !IsDrawShortcutTaken(TDrawShortcut::kMiddleShot) || !watch.GetBounds(drawn)) {
        return false;
    }
    const TOutputPlace& where = gLastCopy.where;
    SDL_Renderer* renderer = where.renderer;
    // The renderer may have been replaced, or the render target switched, since the copy was
    // noted.
    if (renderer != GetSDLRenderer() || SDL_GetRenderTarget(renderer) != where.target) {
        return false;
    }
    // What was drawn after the middle must lie inside it: anything beyond would be lost with the shot.
    SDL_Rect joined{};
    // An empty drawn rectangle passes; otherwise the union with the place must equal the place.
    // With place {100,100,200,150}, drawn {120,110,50,20} is accepted, while {90,110,50,20} widens
    // the union and is refused.
    if (!SDL_RectEmpty(&drawn) &&
        (SDL_UnionRect(&drawn, &where.place, &joined), SDL_RectEquals(&joined, &where.place) != SDL_TRUE)) {
        return false;
    }
    const Uint32 format = TargetFormat(renderer, where.target);
    if (!IsEightBitFormat(format)) {
        return false;
    }
    // Read straight into the shot's own pixels (no second screenful held while it is made), at render
    // scale 1, where the viewport is in output pixels as it was at the copy.
    const SDL_Rect place = where.place;
    mTexture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, place.w, place.h);
    void* pixels = nullptr;
    int pitch = 0;
    // Blend mode none makes the later copy replace the output pixels instead of blending over
    // them.
    if (mTexture == nullptr || SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_NONE) != 0 ||
        SDL_LockTexture(mTexture, nullptr, &pixels, &pitch) != 0) {
        Reset();
        return false;
    }
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    bool read = false;
    // A viewport changed since the copy would put the place elsewhere, so nothing is read.
    if (SDL_RectEquals(&viewport, &where.viewport) == SDL_TRUE) {
        // The viewport origin is added to reach target coordinates: place {10,20} in a viewport at
        // {100,50} reads from {110,70}.
        const SDL_Rect absolute{place.x + viewport.x, place.y + viewport.y, place.w, place.h};
        read = SDL_RenderReadPixels(renderer, &absolute, format, pixels, pitch) == 0;
    }
    // The caller's scale is restored whether or not the read worked.
    SDL_RenderSetScale(renderer, scaleX, scaleY);
    SDL_UnlockTexture(mTexture);
    if (!read) {
        Reset();
        return false;
    }
    mRenderer = renderer;
    mTarget = where.target;
    // The source texture is kept so the shot stands in only for that same panel texture.
    mSource = gLastCopy.source;
    mPlace = place;
    mViewport = where.viewport;
    return true;
}

bool TMiddleShot::PutInPlaceOf(SDL_Texture* source, const TFloatRect& at) {
    TOutputPlace where;
    // No shot, another source texture, or a place that cannot be copied in whole pixels.
    if (mTexture == nullptr || source != mSource || !FindOutputPlace(at, where)) {
        return false;
    }
    const TOutputPlace taken{mRenderer, mTarget, mPlace, mViewport};
    // The renderer, target and viewport must match too, or the shot holds other pixels than the
    // middle would give there.
    if (!SamePlace(where, taken)) {
        return false;
    }
    // On a failed copy the caller gets false and draws the middle itself.
    return SDL_RenderCopy(where.renderer, mTexture, nullptr, &where.place) == 0;
}

TMiddleShotScope::TMiddleShotScope(TMiddleShot& shot) : mShot(shot), mOuter(gScope) {
    gScope = this;
    // A new scope forgets any earlier copy, so Take sees only copies noted under this scope.
    gLastCopy = TLastCopy{};
}

TMiddleShotScope::~TMiddleShotScope() {
    gScope = mOuter;
}

TDrawBoundsWatch::TDrawBoundsWatch() : mOuter(gWatch) {
    gWatch = this;
}

TDrawBoundsWatch::~TDrawBoundsWatch() {
    gWatch = mOuter;
}

bool TDrawBoundsWatch::GetBounds(SDL_Rect& bounds) const {
    if (mUnknown) {
        return false;
    }
    bounds = SDL_Rect{};
    if (mAny) {
        // The casts to int are in range because NoteDraw turns any edge at 2^29 or beyond into
        // unknown.
        bounds = {static_cast<int>(mLeft), static_cast<int>(mTop), static_cast<int>(mRight - mLeft),
                  static_cast<int>(mBottom - mTop)};
    }
    return true;
}

void TDrawBoundsWatch::NoteDraw(const TFloatRect* rect) {
    // Every watch in the chain gets the draw, so an outer watch also sees draws made under an
    // inner one.
    for (TDrawBoundsWatch* watch = gWatch; watch != nullptr; watch = watch->mOuter) {
        SDL_Renderer* renderer = GetSDLRenderer();
        float scaleX = 1, scaleY = 1;
        if (renderer != nullptr) {
            SDL_RenderGetScale(renderer, &scaleX, &scaleY);
        }
        // A draw without a rectangle makes the bounds unknown for the rest of the watch's life.
        if (rect == nullptr) {
            watch->mUnknown = true;
            continue;
        }
        // The output pixels the draw can touch, rounded outwards; a rectangle out of int's reach is unknown.
        const double left = std::floor(static_cast<double>(std::min(rect->x, rect->x + rect->w)) * scaleX);
        const double top = std::floor(static_cast<double>(std::min(rect->y, rect->y + rect->h)) * scaleY);
        const double right = std::ceil(static_cast<double>(std::max(rect->x, rect->x + rect->w)) * scaleX);
        const double bottom = std::ceil(static_cast<double>(std::max(rect->y, rect->y + rect->h)) * scaleY);
        constexpr double kFar = 1 << 29;
        if (!(std::fabs(left) < kFar && std::fabs(top) < kFar && std::fabs(right) < kFar && std::fabs(bottom) < kFar)) {
            watch->mUnknown = true;
            continue;
        }
        // A draw with no area touches nothing and leaves the bounds as they are.
        if (right <= left || bottom <= top) {
            continue;
        }
        if (!watch->mAny) {
            watch->mLeft = left;
            watch->mTop = top;
            watch->mRight = right;
            watch->mBottom = bottom;
            watch->mAny = true;
            continue;
        }
        watch->mLeft = std::min(watch->mLeft, left);
        watch->mTop = std::min(watch->mTop, top);
        watch->mRight = std::max(watch->mRight, right);
        watch->mBottom = std::max(watch->mBottom, bottom);
    }
}

bool PutMiddleShot(SDL_Texture* source, const TFloatRect& at) {
    // The shortcut is checked both when a copy is noted and here, when the shot is put down.
    if (gScope == nullptr || !IsDrawShortcutTaken(TDrawShortcut::kMiddleShot) ||
        !gScope->mShot.PutInPlaceOf(source, at)) {
        return false;
    }
    // Tells the scope's owner that the middle came from the shot.
    gScope->mShown = true;
    return true;
}

void NoteMiddleCopy(SDL_Texture* source, const TFloatRect& at) {
    if (gScope == nullptr) {
        return;
    }
    // Each copy replaces the last one; a copy at a place FindOutputPlace refuses leaves nothing
    // known, so Take fails.
    gLastCopy = TLastCopy{};
    if (IsDrawShortcutTaken(TDrawShortcut::kMiddleShot) && FindOutputPlace(at, gLastCopy.where)) {
        gLastCopy.known = true;
        gLastCopy.source = source;
    }
}

void ForgetMiddleShots() {
    for (TMiddleShot* shot : Shots()) {
        shot->Reset();
    }
    gLastCopy = TLastCopy{};
}
