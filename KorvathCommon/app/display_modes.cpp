/*
 * Picks the game's window sizes from the desktop size and the display modes, and keeps the
 * process-wide display values. TDisplayModeSet orders the modes. ScanDisplayModes and
 * ChooseDisplaySize derive the sizes. UpdateDisplay lists modes through TAppConfig, applies the
 * chosen size and refits the view. RefreshRenderScale refits the view to the renderer's actual
 * output.
 */
#include "app/display_modes.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include "app/app_config.h"
#include "app/log.h"
#include "app/renderer.h"

TScreenOffset gScreenOffset;

namespace {

// Shared through GetDisplay and reset to defaults together with gScreenOffset by ResetDisplay.
TDisplayValues gDisplay;

constexpr int kFallbackWindowedWidth = 800;
constexpr int kFallbackWindowedHeight = 600;
// A desktop at most 1024 wide or at most 800 high counts as small.
constexpr int kSmallDesktopWidth = 1024;
constexpr int kSmallDesktopHeight = 800;
constexpr int kSmallDesktopWindowWidth = 1024;
constexpr int kSmallDesktopWindowHeight = 600;
constexpr float kAspectTolerance = 0.1f;

// A windowed mode must be strictly smaller than the desktop on both axes and no larger than the
// design size.
bool FitsWindowed(const TDisplayValues& display, const TDisplayMode& mode) {
    const auto width = static_cast<int>(mode.width);
    const auto height = static_cast<int>(mode.height);
    return width < display.mWidthBeforeStart && height < display.mHeightBeforeStart && width <= display.mDesignWidth &&
           height <= display.mDesignHeight;
}

// Modes are in ascending area, so the first match is the smallest mode that passes both tests.
const TDisplayMode* FindWindowedMode(const TDisplayValues& display, const TDisplayModeSet& modes,
                                     bool (*aspectMatches)(float aspect, float designAspect)) {
    const float designAspect = static_cast<float>(display.mDesignWidth) / static_cast<float>(display.mDesignHeight);
    for (const TDisplayMode& mode : modes.GetModes()) {
        if (aspectMatches(mode.aspect, designAspect) && FitsWindowed(display, mode)) {
            return &mode;
        }
    }
    return nullptr;
}

bool NearDesignAspect(float aspect, float designAspect) {
    return std::fabs(aspect - designAspect) <= kAspectTolerance;
}

// Exact comparison still matches exact 4:3 sizes such as 1024 x 768, since both quotients are the
// same correctly rounded value.
bool IsFourThree(float aspect, float /*designAspect*/) {
    return aspect == 4.0f / 3.0f;
}

// The largest width and the largest height among the modes, each grown from the value it held before.
void FindLargestMode(TDisplayValues& display, const TDisplayModeSet& modes) {
    for (const TDisplayMode& mode : modes.GetModes()) {
        display.mMaxModeWidth = std::max(display.mMaxModeWidth, static_cast<int>(mode.width));
        display.mMaxModeHeight = std::max(display.mMaxModeHeight, static_cast<int>(mode.height));
        TLogFile::Get()->Printf("screen resolution %d %d", mode.width, mode.height);
    }
}

} // namespace

// Worked case: 1920 x 1080 and 1080 x 1920 share area 2073600, so whichever is added second is
// dropped. Modes in other pixel formats are never added.
void TDisplayModeSet::Add(unsigned width, unsigned height, uint32_t format) {
    if (format != SDL_PIXELFORMAT_RGB888) {
        return;
    }
    const auto area = [](unsigned w, unsigned h) { return static_cast<uint64_t>(w) * h; };
    const uint64_t newArea = area(width, height);
    // Ordered by area, one mode per area: the first listed stays.
    auto at = std::find_if_not(mModes.begin(), mModes.end(),
                               [&](const TDisplayMode& mode) { return area(mode.width, mode.height) < newArea; });
    // find_if_not stops at the first mode with area not below the new one, so inserting there
    // keeps the ascending order.
    if (at != mModes.end() && area(at->width, at->height) == newArea) {
        return;
    }
    TDisplayMode mode;
    mode.width = width;
    mode.height = height;
    mode.format = format;
    // Taking max over min gives landscape and portrait shapes the same aspect, always at least 1.
    mode.aspect = static_cast<float>(std::max(width, height)) / static_cast<float>(std::min(width, height));
    mModes.insert(at, mode);
}

TDisplayValues& GetDisplay() {
    return gDisplay;
}

void ResetDisplay() {
    gDisplay = TDisplayValues();
    gScreenOffset = TScreenOffset();
}

void ScanDisplayModes(TDisplayValues& display, const TDisplayModeSet& modes) {
    FindLargestMode(display, modes);
    // Because the maxima start at 1280 x 768 and only grow, the real resolution here never falls
    // below the design size's default.
    display.mRealResolutionWidth = std::min(display.mMaxModeWidth, display.mDesignWidth);
    display.mRealResolutionHeight = std::min(display.mMaxModeHeight, display.mDesignHeight);
    // Portrait is judged from the desktop size, not from the modes; the swap turns the real
    // resolution into a portrait shape.
    display.mPortrait = display.mWidthBeforeStart < display.mHeightBeforeStart;
    if (display.mPortrait) {
        TLogFile::Get()->Printf("portrait mode");
        std::swap(display.mRealResolutionWidth, display.mRealResolutionHeight);
    }
    TLogFile::Get()->Printf("mRealResolutionWidth =  %d  mRealResolutionHeight = %d", display.mRealResolutionWidth,
                            display.mRealResolutionHeight);
    ChooseWindowedSize(display, modes);
}

void ChooseWindowedSize(TDisplayValues& display, const TDisplayModeSet& modes) {
    // When no mode passes either test, 800 x 600 is used even if the desktop is smaller.
    const TDisplayMode* mode = FindWindowedMode(display, modes, &NearDesignAspect);
    if (mode == nullptr) {
        mode = FindWindowedMode(display, modes, &IsFourThree);
    }
    const TWindowSize size = mode != nullptr
                                 ? TWindowSize{static_cast<int>(mode->width), static_cast<int>(mode->height)}
                                 : TWindowSize{kFallbackWindowedWidth, kFallbackWindowedHeight};
    display.mWindowedResolutionWidth = size.width;
    display.mWindowedResolutionHeight = size.height;
}

TWindowSize ChooseDisplaySize(TDisplayValues& display, const TDisplayModeSet& modes, bool fullscreen) {
    ScanDisplayModes(display, modes);
    TLogFile::Get()->Printf("mWidthBeforeStart %d  mHeightBeforeStart %d", display.mWidthBeforeStart,
                            display.mHeightBeforeStart);
    // This replaces the real resolution ScanDisplayModes just derived; that one only reaches the
    // log.
    display.mRealResolutionWidth = display.mWidthBeforeStart;
    display.mRealResolutionHeight = display.mHeightBeforeStart;
    // Worked case: a 1366 x 768 desktop has height 768 ≤ 800, so a windowed landscape start sets
    // the real resolution to 1024 x 600.
    const bool smallDesktop =
        display.mWidthBeforeStart <= kSmallDesktopWidth || display.mHeightBeforeStart <= kSmallDesktopHeight;
    if (!display.mPortrait && !fullscreen && smallDesktop) {
        display.mRealResolutionWidth = kSmallDesktopWindowWidth;
        display.mRealResolutionHeight = kSmallDesktopWindowHeight;
    }
    // Windowed, the returned size is the windowed resolution, not the real resolution set above.
    if (fullscreen) {
        return {display.mRealResolutionWidth, display.mRealResolutionHeight};
    }
    return {display.mWindowedResolutionWidth, display.mWindowedResolutionHeight};
}

// Without apply, only the display values are recomputed and logged; the window and the view stay
// as they are.
void UpdateDisplay(bool fullscreen, bool apply) {
    TDisplayModeSet modes;
    TAppConfig::Get()->ListDisplayModes(modes);
    TDisplayValues& display = GetDisplay();
    const TWindowSize size = ChooseDisplaySize(display, modes, fullscreen);
    if (apply) {
        TAppConfig::Get()->SetDisplayMode(size.width, size.height, fullscreen);
        // The system may give the window another size than asked for: the view fits the one it got.
        display.mView = FitDesignToOutput(display.mDesignWidth, display.mDesignHeight, size.width, size.height);
        // Pending window events are processed before RefreshRenderScale reads the renderer's
        // output size.
        SDL_PumpEvents();
        RefreshRenderScale();
    }
    const TViewTransform& view = display.mView;
    TLogFile::Get()->Printf("update display fullscreen = %d mRealResolutionWidth =  %d  mRealResolutionHeight = %d  "
                            "mWindowedResolutionWidth =  %d  mWindowedResolutionHeight = %d offsetx = %d  offsety = %d",
                            fullscreen ? 1 : 0, display.mRealResolutionWidth, display.mRealResolutionHeight,
                            display.mWindowedResolutionWidth, display.mWindowedResolutionHeight, view.offsetX,
                            view.offsetY);
    TLogFile::Get()->Printf("scalex=%f scaley=%f", view.scale, view.scale);
}

void RefreshRenderScale() {
    SDL_Renderer* renderer = GetSDLRenderer();
    int width = 0;
    int height = 0;
    // No renderer, a failed query or a zero size leaves the previous view in place.
    if (renderer == nullptr || SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        return;
    }
    TDisplayValues& display = GetDisplay();
    display.mView = FitDesignToOutput(display.mDesignWidth, display.mDesignHeight, width, height);
}

bool IsWindowFullscreen() {
    SDL_Window* window = TAppConfig::Get()->GetWindow();
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so desktop full screen
    // also counts. With no window the result is false.
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}
