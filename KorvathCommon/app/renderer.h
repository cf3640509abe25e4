#pragma once
// The renderer record of the game's window and two rectangle-drawing helpers.

#include <memory>
#include <string>
#include <vector>

#include "app/color.h"

struct SDL_Renderer;
struct SDL_Window;

// A layer above may take fills instead of the renderer (the frame's noted draws): true when it took it.
using TFillTaker = bool (*)(int x, int y, int w, int h, const TColor& color);
void SetFillTaker(TFillTaker taker);

class TRenderer {
public:
    // The accelerated, vsynced renderer with render targets; when SDL cannot make one, or it is OpenGL
    // over a software rasterizer, or the software driver is asked for, or no renderer is asked for and
    // the machine has no graphics device, SDL's software renderer presenting through the window surface.
    // The choice and its reason are logged. Without either the record holds no SDL renderer.
    explicit TRenderer(SDL_Window* window);
    ~TRenderer();
    TRenderer(const TRenderer&) = delete;
    TRenderer& operator=(const TRenderer&) = delete;

    SDL_Renderer* GetRenderer() const { return mRenderer; }
    bool IsDirect3D() const { return mDirect3D; }
    // True when SDL's software renderer draws (its sampling and rounding are the ones the drawing
    // shortcuts were proven against).
    bool IsSoftware() const { return mSoftware; }
    // False when the renderer runs without vertical sync, so the main loop paces itself.
    bool HasVSync() const { return mVSync; }

    // Fills an integer rectangle with a colour (components 0..1), keeping the current draw colour.
    void FillRect(int x, int y, int w, int h, const TColor& color);

    // Where a scaled viewport puts the design origin (0, 0 unless one is set).
    void SetViewportOffset(int x, int y) {
        mViewportOffsetX = x;
        mViewportOffsetY = y;
    }
    int GetViewportOffsetX() const { return mViewportOffsetX; }
    int GetViewportOffsetY() const { return mViewportOffsetY; }

private:
    // The accelerated renderer, unless it is OpenGL over a software rasterizer (then SDL's software one).
    void CreateAccelerated(SDL_Window* window);
    void LogChoice(const char* why) const;

    SDL_Renderer* mRenderer = nullptr;
    bool mDirect3D = false;
    bool mSoftware = false;
    bool mVSync = false;
    int mViewportOffsetX = 0;
    int mViewportOffsetY = 0;
};

// True when an OpenGL GL_RENDERER string names a software rasterizer (llvmpipe, softpipe, swrast):
// such an "accelerated" renderer counts as none.
bool IsSoftwareRasterizer(const char* glRenderer);
// Lets the renderer choice keep OpenGL over a software rasterizer, so the tests draw through SDL's OpenGL
// renderer, as players' cards do, on a machine without a card. Only the tests turn it on.
void AllowSoftwareRasterizer(bool allowed);

// True when one of the device paths is one a hardware OpenGL driver draws through: a DRM render node
// (/dev/dri/renderD128...) or an NVIDIA GPU's own device (/dev/nvidia0...). Without one, OpenGL on the
// machine can only be a software rasterizer, so the renderer choice need not load it to find that out.
bool HasGraphicsDevice(const std::vector<std::string>& devicePaths);
// The entries of /dev/dri and /dev.
std::vector<std::string> ListGraphicsDevices();
// Tests give the renderer choice a machine's device list instead of this one's (null: this machine's).
using TGraphicsDeviceLister = std::vector<std::string> (*)();
void SetGraphicsDeviceLister(TGraphicsDeviceLister lister);

// Destroys the existing renderer record, then builds a new one for the window.
TRenderer* CreateRenderer(SDL_Window* window);
// The current renderer record, or null.
TRenderer* GetRenderer();
// The SDL renderer of the current record, or null.
SDL_Renderer* GetSDLRenderer();
void DestroyRenderer();

// A one-pixel outline as four filled lines on the current record, which must exist (edges starting at
// negative coordinates are left out).
void DrawRectFrame(int x, int y, int w, int h, const TColor& color);
