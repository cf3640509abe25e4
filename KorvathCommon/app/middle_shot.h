#pragma once
// A window whose background is a panel opaque in its middle (a dialog) draws the same still content over
// that middle frame after frame: the panel's middle hides whatever lies under it, so once the content is
// drawn the output there depends on nothing else. A shot keeps those output pixels; while it is lent, the
// panel's middle is copied from the shot instead of from the panel, and the window leaves its still
// content out. The shot is used only where it was taken: the same place on the same output, target and
// frame area, at render scale 1 and without a clip, so it puts down exactly the pixels it read.

#include <SDL.h>

#include <vector>

struct TFloatRect;

class TMiddleShot {
public:
    TMiddleShot();
    ~TMiddleShot();
    TMiddleShot(const TMiddleShot&) = delete;
    TMiddleShot& operator=(const TMiddleShot&) = delete;

    // Reads the output where a panel's middle was last copied, under a scope that began this draw, when
    // every draw made since the copy landed inside it (TDrawBoundsWatch). False, and no shot, otherwise.
    bool Take(const class TDrawBoundsWatch& watch);
    void Reset();
    bool IsTaken() const { return mTexture != nullptr; }

    // For the draw path: copies the shot in place of the middle about to be copied from source at the
    // place given (current render units) when the shot stands for it there; false when it does not.
    bool PutInPlaceOf(SDL_Texture* source, const TFloatRect& at);

private:
    SDL_Texture* mTexture = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mTarget = nullptr;
    SDL_Texture* mSource = nullptr;
    SDL_Rect mPlace{};
    SDL_Rect mViewport{};
};

// While it lives, the shot stands for the middle of the panel drawn (when it was taken there), and the
// panel's middle copies are noted for a shot to be taken.
class TMiddleShotScope {
public:
    explicit TMiddleShotScope(TMiddleShot& shot);
    ~TMiddleShotScope();
    TMiddleShotScope(const TMiddleShotScope&) = delete;
    TMiddleShotScope& operator=(const TMiddleShotScope&) = delete;

    // Whether the shot was put down in place of a panel's middle.
    bool WasShotShown() const { return mShown; }

private:
    friend bool PutMiddleShot(SDL_Texture* source, const TFloatRect& at);
    TMiddleShot& mShot;
    bool mShown = false;
    TMiddleShotScope* mOuter = nullptr;
};

// Watches the draws on the renderer while it lives: the smallest rectangle in output pixels (relative to
// the viewport) that holds them all, and whether every draw had a rectangle.
class TDrawBoundsWatch {
public:
    TDrawBoundsWatch();
    ~TDrawBoundsWatch();
    TDrawBoundsWatch(const TDrawBoundsWatch&) = delete;
    TDrawBoundsWatch& operator=(const TDrawBoundsWatch&) = delete;

    // True, with the rectangle (empty when nothing was drawn), when every draw was a known rectangle.
    bool GetBounds(SDL_Rect& bounds) const;
    // Called by the draw path for each draw: its rectangle in the current render units, or null.
    static void NoteDraw(const TFloatRect* rect);

private:
    double mLeft = 0, mTop = 0, mRight = 0, mBottom = 0;
    bool mAny = false;
    bool mUnknown = false;
    TDrawBoundsWatch* mOuter = nullptr;
};

// The draw path's side: the lent shot copied in place of a panel's middle about to be copied from source at
// the place given (current render units); false when no shot stands for it there.
bool PutMiddleShot(SDL_Texture* source, const TFloatRect& at);
// A panel's middle was copied from source at the place given (current render units).
void NoteMiddleCopy(SDL_Texture* source, const TFloatRect& at);
// The renderer is about to go: every shot lets go of its texture.
void ForgetMiddleShots();
