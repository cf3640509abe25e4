/*
 * Runs the game one step at a time. RunLoopStep sends each pending SDL event through
 * DispatchInputEvent, gives UpdateFrame the tick delta, then draws and presents with
 * DrawWholeFrame and waits in PaceFrame. The loop state, the pacing and drawing switches and the
 * counter of the last present are file-wide, and every step shares them. When focus changes, the
 * windows are frozen or unfrozen and the game is asked for its pause window. A frame is drawn
 * either straight to the output through the view transform or into a design-size texture that is
 * then stretched onto the design area in one copy.
 */
#include "shell/main_loop.h"

#include <SDL.h>

#include "app/clock.h"
#include "app/display_modes.h"
#include "app/frame_clear.h"
#include "app/input_event.h"
#include "app/log.h"
#include "app/renderer.h"
#include "shell/game_app.h"
#include "shell/startup.h"
#include "shell/startup_seams.h"

namespace {

TLoopState gLoopState;
bool gFramePacing = true;
bool gFrameDrawing = true;
// Performance-counter value at the last present. 0 means none yet, so the first step only records
// it and never waits.
uint64_t gLastPresentCounter = 0;
// 16666 microseconds, one frame at 60 a second; integer division drops the fraction.
constexpr uint64_t kFramePeriodUs = 1000000 / 60;

// The one conversion of the pointer: through the inverse of the view that the frame is drawn with.
void ToDesignCoordinates(TInputEvent& event) {
    const TViewTransform& view = GetDisplay().mView;
    // The screen offset is subtracted after the inverse view, so it is a shift in design
    // coordinates.
    event.x = view.ToDesignX(event.x) - gScreenOffset.x;
    event.y = view.ToDesignY(event.y) - gScreenOffset.y;
}

void HandleFocus(bool gained) {
    TLoopState& state = GetLoopState();
    TSubsystemSeams& seams = GetSeams();
    TGameListener& game = seams.GetGame();
    state.mHasFocus = gained;
    TLogFile::Get()->Printf(gained ? "Got Focus" : "Lost Focus");
    seams.PauseSound(!gained);
    if (!gained) {
        // SDL reports a loss only while the window has the focus, so each loss follows a gain.
        seams.SetAllFrozen(true);
        game.ShowPauseWindow();
        return;
    }
    // On a gain the pause window is closed before the windows are unfrozen. Closing does nothing
    // when no pause window is shown.
    game.ClosePauseWindow();
    seams.SetAllFrozen(false);
}

// Returns false when the step must end at once (a quit).
bool HandlePendingEvents() {
    // Static so its storage is reused from poll to poll. It is cleared before each SDL event is
    // translated into it.
    static TInputEventList events;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // A window close sets the quit flag but is still translated and dispatched like any other
        // event.
        if (event.type == SDL_QUIT) {
            GetLoopState().mQuitRequested = true;
        }
        events.clear();
        TranslateSdlEvent(event, events);
        for (const TInputEvent& input : events) {
            if (!DispatchInputEvent(input)) {
                GetLoopState().mQuitRequested = true;
                // Returning here leaves any later SDL events in the queue. RunLoopStep then skips
                // both the update and the draw.
                return false;
            }
        }
    }
    return true;
}

void PaceFrame() {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t now = SDL_GetPerformanceCounter();
    const TRenderer* renderer = GetRenderer();
    // Waits only when pacing is on, a renderer exists without vertical sync and a previous present
    // was recorded.
    if (gFramePacing && renderer != nullptr && !renderer->HasVSync() && gLastPresentCounter != 0) {
        // Example: a 5000 us frame gets an 11 ms wait, because the remaining 11666 us is truncated
        // to whole milliseconds.
        const uint64_t elapsedUs = (now - gLastPresentCounter) * 1000000 / frequency;
        const uint32_t delay = FramePacingDelay(elapsedUs);
        if (delay > 0) {
            SDL_Delay(delay);
            // The counter is read again after the sleep, so the next frame is timed from the real
            // end of the wait.
            now = SDL_GetPerformanceCounter();
        }
    }
    gLastPresentCounter = now;
}

} // namespace

TLoopState& GetLoopState() {
    return gLoopState;
}

void RunLoopStep() {
    // The output size follows the window (mode switches, resizes): the scale is taken from it each frame.
    SDL_PumpEvents();
    RefreshRenderScale();
    if (!HandlePendingEvents() || gLoopState.mQuitRequested) {
        return;
    }
    const uint32_t now = GetTicks();
    // Two steps within one tick skip the update, so dt is never 0. A 16 ms gap gives dt 0.016.
    if (now != gLoopState.mLastLoopTicks) {
        UpdateFrame(static_cast<float>(now - gLoopState.mLastLoopTicks) / 1000.0f);
    }
    gLoopState.mLastLoopTicks = now;
    if (gFrameDrawing) {
        DrawWholeFrame();
        SDL_RenderPresent(GetSDLRenderer());
    }
    PaceFrame();
}

bool DispatchInputEvent(const TInputEvent& original) {
    // Copied so the coordinate conversion never changes the caller's event.
    TInputEvent event = original;
    // Before the application object exists, raw window coordinates pass through unconverted.
    if (GetGameApp() != nullptr) {
        ToDesignCoordinates(event);
    }
    TSubsystemSeams& seams = GetSeams();
    switch (event.kind) {
    case kInputLeave:
        seams.CursorLeftWindow();
        break;
    case kInputQuit: {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        // The quit goes back through SDL's queue as SDL_QUIT. Returning false keeps this event
        // from the window manager.
        return false;
    }
    case kInputToggleFullscreen:
        seams.ToggleFullscreen();
        break;
    case kInputMove:
        seams.CursorMovedTo(event.x, event.y);
        break;
    case kInputFocus:
        HandleFocus(event.param != 0);
        break;
    default:
        break;
    }
    // Button presses and releases also move the stored pointer, unless custom cursor mode is on.
    if ((event.kind == kInputLeftDown || event.kind == kInputLeftUp) && !seams.IsCustomCursorMode()) {
        seams.SetCursorPosition(event.x, event.y);
    }
    seams.HandleEvent(&event);
    return true;
}

void UpdateFrame(float dt) {
    TSubsystemSeams& seams = GetSeams();
    seams.UpdateSound(dt);
    seams.UpdateCursor(dt);
    seams.DispatchMessages(dt);
    seams.CreateWindowManager();
    if (GetGameApp() != nullptr) {
        GetGameApp()->Update(dt);
    }
    KeepDisplayAwake();
}

void DrawWholeFrame() {
    SDL_Renderer* renderer = GetSDLRenderer();
    int width = 0;
    int height = 0;
    if (renderer == nullptr || SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        return;
    }
    // The clear is put off to the first draw, which may make it needless; the bars beside the design
    // area are filled black every frame whatever the first draw is.
    TDisplayValues& display = GetDisplay();
    const TViewTransform view = display.mView;
    // A view with no size yet falls back to the whole output, at the view's scale.
    const bool known = view.width > 0 && view.height > 0;
    const TFrameArea area{known ? view.offsetX : 0,
                          known ? view.offsetY : 0,
                          known ? view.width : width,
                          known ? view.height : height,
                          view.scale,
                          view.scale};
    // The design-size target is used only when the view scales and both the target mode and its
    // draw shortcut are on. If GetDesignTarget returns null, drawing goes straight to the output.
    SDL_Texture* target =
        view.scale != 1.0f && IsScaledThroughTarget() && IsDrawShortcutTaken(TDrawShortcut::kDesignTarget)
            ? GetDesignTarget(display.mDesignWidth, display.mDesignHeight)
            : nullptr;
    if (target == nullptr) {
        BeginFrameClear(area);
        DrawFrame();
        FinishFrameClear();
        return;
    }
    // Drawn at the design size, as at scale 1, then scaled onto the design area in one copy.
    SDL_SetRenderTarget(renderer, target);
    // An identity view is set while drawing into the target, so ApplyViewTransform in DrawFrame
    // draws at design size. The real view is put back right after.
    display.mView = TViewTransform();
    BeginFrameClear(TFrameArea{0, 0, display.mDesignWidth, display.mDesignHeight, 1.0f, 1.0f, target});
    DrawFrame();
    FinishFrameClear();
    display.mView = view;
    SDL_SetRenderTarget(renderer, nullptr);
    // The viewport and scale are reset so the copy below is placed in output pixels at the area's
    // position.
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    // A clear pass over the design area of the output, at scale 1, before the target is stretched
    // onto it.
    BeginFrameClear(TFrameArea{area.x, area.y, area.width, area.height, 1.0f, 1.0f});
    const SDL_Rect destination{area.x, area.y, area.width, area.height};
    SDL_RenderCopy(renderer, target, nullptr, &destination);
    MarkFrameCovered();
}

void DrawFrame() {
    ApplyViewTransform(GetSDLRenderer(), GetDisplay().mView);
    GetSeams().DrawWindows();
    GetSeams().DrawCursor();
}

void KeepDisplayAwake() {
    if (GetSeams().IsFullscreen() && gLoopState.mHasFocus) {
        // Checked on every update, so leaving full screen or losing focus turns the screen saver
        // back on.
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

uint32_t FramePacingDelay(uint64_t elapsedUs) {
    // 16666 us or more gives 0. 16000 us also gives 0, since the remaining 666 us truncates to 0
    // ms.
    return elapsedUs >= kFramePeriodUs ? 0 : static_cast<uint32_t>((kFramePeriodUs - elapsedUs) / 1000);
}

void SetFramePacing(bool enabled) {
    gFramePacing = enabled;
}

void SetFrameDrawing(bool enabled) {
    gFrameDrawing = enabled;
}
