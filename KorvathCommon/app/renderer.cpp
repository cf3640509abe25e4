/*
 * Creates and owns the one SDL renderer the program draws through, choosing between an accelerated
 * and a software renderer. The TRenderer constructor takes the software path when the
 * render-driver hint names it, or when no hint is given and no graphics device node is found.
 * Otherwise CreateAccelerated tries hardware with vsync, and falls back to software when that
 * fails or when OpenGL turns out to be a software rasterizer that is not allowed. Each choice is
 * logged. CreateRenderer and DestroyRenderer drop the design-target and middle-shot state before
 * the old renderer goes, and FillRect lets an installed fill taker handle a fill first.
 */
#include "app/renderer.h"

#include <SDL.h>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/float_rect.h"
#include "app/frame_clear.h"
#include "app/log.h"
#include "app/middle_shot.h"

namespace {
std::unique_ptr<TRenderer> gRenderer;
TFillTaker gFillTaker = nullptr;
TGraphicsDeviceLister gDeviceLister = nullptr;
bool gSoftwareRasterizerAllowed = false;
} // namespace

// A case-insensitive substring match, so "Mesa llvmpipe (LLVM)" counts; null means no OpenGL name,
// so false.
bool IsSoftwareRasterizer(const char* glRenderer) {
    if (glRenderer == nullptr) {
        return false;
    }
    std::string name(glRenderer);
    for (char& c : name) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const char* rasterizer : {"llvmpipe", "softpipe", "swrast"}) {
        if (name.find(rasterizer) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool HasGraphicsDevice(const std::vector<std::string>& devicePaths) {
    // rfind with position 0 can only match at the start, which makes this a starts-with test.
    const auto startsWith = [](const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; };
    for (const std::string& path : devicePaths) {
        if (startsWith(path, "/dev/dri/renderD")) {
            return true;
        }
        // "/dev/nvidia" has 11 characters, so path[11] is the next one: "/dev/nvidia0" counts,
        // "/dev/nvidiactl" does not.
        if (startsWith(path, "/dev/nvidia") && path.size() > 11 && std::isdigit(static_cast<unsigned char>(path[11]))) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> ListGraphicsDevices() {
    std::vector<std::string> paths;
    // A folder that is missing or cannot be read sets the error, which ends only that folder's
    // loop.
    for (const char* folder : {"/dev/dri", "/dev"}) {
        std::error_code error;
        for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            paths.push_back(entry->path().string());
        }
    }
    return paths;
}

void AllowSoftwareRasterizer(bool allowed) {
    gSoftwareRasterizerAllowed = allowed;
}

void SetGraphicsDeviceLister(TGraphicsDeviceLister lister) {
    gDeviceLister = lister;
}

namespace {

bool IsSoftwareDriver(const char* driver) {
    return driver != nullptr && SDL_strcasecmp(driver, "software") == 0;
}

// The GL_RENDERER string of the renderer's current context, or null when it is not an OpenGL one.
const char* OpenGlRendererName(const SDL_RendererInfo& info) {
    if (info.name == nullptr || std::strncmp(info.name, "opengl", 6) != 0) {
        return nullptr;
    }
    using TGetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<TGetString>(SDL_GL_GetProcAddress("glGetString"));
    // A glGetString that cannot be found gives a null name.
    return getString != nullptr ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
}

// Presenting through the window surface without OpenGL: with the hint on, SDL would present every
// software frame through a (software) OpenGL texture, several times the processor and memory.
// By its index: with -1, SDL would make the driver SDL_RENDER_DRIVER names whatever the flags ask.
SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    int index = -1;
    // Stops at the first driver named software; with none, index stays -1.
    for (int i = 0; i < SDL_GetNumRenderDrivers() && index < 0; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && IsSoftwareDriver(info.name)) {
            index = i;
        }
    }
    return SDL_CreateRenderer(window, index, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

} // namespace

TRenderer::TRenderer(SDL_Window* window) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // The hint compares without regard to case, so "Software" also counts.
    if (IsSoftwareDriver(asked)) {
        mRenderer = CreateSoftwareRenderer(window);
        LogChoice("the software renderer was asked for");
    } else if ((asked == nullptr || *asked == '\0') &&
               !HasGraphicsDevice(gDeviceLister != nullptr ? gDeviceLister() : ListGraphicsDevices())) {
        // Trying OpenGL here would only find the software rasterizer, after loading it and its compiler
        // into the process: a third of start-up's processor time and half the peak memory.
        mRenderer = CreateSoftwareRenderer(window);
        LogChoice("no graphics device (/dev/dri/renderD*, /dev/nvidia*), so OpenGL would be a software rasterizer");
    } else {
        // Also taken when the hint names any other driver, whatever devices exist.
        CreateAccelerated(window);
    }
    if (mRenderer == nullptr) {
        // A failed renderer leaves mRenderer null and the flags at their defaults.
        TLogFile::Get()->Printf("renderer failed: %s", SDL_GetError());
        return;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(mRenderer, &info) == 0) {
        mDirect3D = info.name != nullptr && std::strcmp(info.name, "direct3d") == 0;
        mSoftware = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // The software renderer accepts the vsync flag but presents without waiting for the display.
        mVSync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    }
}

void TRenderer::CreateAccelerated(SDL_Window* window) {
    mRenderer = SDL_CreateRenderer(window, -1,
                                   SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (mRenderer == nullptr) {
        TLogFile::Get()->Printf("accelerated renderer failed: %s, using the software renderer", SDL_GetError());
        mRenderer = CreateSoftwareRenderer(window);
        LogChoice("no accelerated renderer");
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(mRenderer, &info);
    const char* glRenderer = OpenGlRendererName(info);
    if (IsSoftwareRasterizer(glRenderer) && !gSoftwareRasterizerAllowed) {
        // Copied before SDL_DestroyRenderer, because the string comes from the renderer's GL
        // context.
        const std::string rasterizer(glRenderer);
        SDL_DestroyRenderer(mRenderer);
        mRenderer = CreateSoftwareRenderer(window);
        LogChoice(("OpenGL draws with the software rasterizer " + rasterizer).c_str());
        return;
    }
    LogChoice(glRenderer != nullptr ? glRenderer : "accelerated");
}

void TRenderer::LogChoice(const char* why) const {
    SDL_RendererInfo info{};
    // Logs "none" when no renderer was made or its info cannot be read.
    const char* name = mRenderer != nullptr && SDL_GetRendererInfo(mRenderer, &info) == 0 ? info.name : "none";
    TLogFile::Get()->Printf("renderer %s: %s", name, why);
}

TRenderer::~TRenderer() {
    if (mRenderer != nullptr) {
        SDL_DestroyRenderer(mRenderer);
    }
}

void SetFillTaker(TFillTaker taker) {
    gFillTaker = taker;
}

void TRenderer::FillRect(int x, int y, int w, int h, const TColor& color) {
    // A taker that returns true has handled the fill, so nothing is drawn and BeforeDraw is not
    // called.
    if (gFillTaker != nullptr && gFillTaker(x, y, w, h, color)) {
        return;
    }
    // The frame's clear, if still owed, is made in the draw colour of the frame, not the fill's.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(mRenderer, &blend);
    const TFloatRect area{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
    // The area goes to BeforeDraw as floats, with blending taken from the renderer's current draw
    // mode.
    BeforeDraw(TDrawCall{&area, blend != SDL_BLENDMODE_NONE, false});
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(mRenderer, &r, &g, &b, &a);
    // Channels from 0 to 1 become bytes by truncation: 0.5 gives 127.
    const auto byte = [](float v) { return static_cast<Uint8>(v * 255.0f); };
    SDL_SetRenderDrawColor(mRenderer, byte(color.r), byte(color.g), byte(color.b), byte(color.a));
    SDL_Rect rect{x, y, w, h};
    SDL_RenderFillRect(mRenderer, &rect);
    // The previous draw colour comes back, so the fill leaves the renderer's colour as it found
    // it.
    SDL_SetRenderDrawColor(mRenderer, r, g, b, a);
}

TRenderer* CreateRenderer(SDL_Window* window) {
    // The design target and the middle shots hold textures of the old renderer, so they are
    // dropped before it goes.
    ForgetDesignTarget();
    ForgetMiddleShots();
    // The old renderer is destroyed before the new one is made, so two never exist at once.
    gRenderer.reset();
    gRenderer = std::make_unique<TRenderer>(window);
    return gRenderer.get();
}

TRenderer* GetRenderer() {
    return gRenderer.get();
}

SDL_Renderer* GetSDLRenderer() {
    return gRenderer ? gRenderer->GetRenderer() : nullptr;
}

void DestroyRenderer() {
    ForgetDesignTarget();
    ForgetMiddleShots();
    gRenderer.reset();
}

void DrawRectFrame(int x, int y, int w, int h, const TColor& color) {
    TRenderer* renderer = GetRenderer();
    // Each edge is a one-pixel fill, skipped when its own start lies at a negative coordinate:
    // with x -1 and y 0 only the right edge, at x + w - 1, is drawn.
    if (x >= 0 && y >= 0) {
        renderer->FillRect(x, y, w, 1, color);
    }
    if (x >= 0 && y + h - 1 >= 0) {
        renderer->FillRect(x, y + h - 1, w, 1, color);
    }
    if (x >= 0 && y >= 0) {
        renderer->FillRect(x, y, 1, h, color);
    }
    if (y >= 0 && x + w - 1 >= 0) {
        renderer->FillRect(x + w - 1, y, 1, h, color);
    }
}
