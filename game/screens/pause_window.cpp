#include "pause_window.h"

#include <SDL.h>

#include "controller/controller_windows.h"

TPauseWindow::TPauseWindow() : TClassicWindow(kFile, true) {
    mId = kPauseWindowId;
    SetDisabledRecursive(true);
}

void TPauseWindow::OnChar(int c) {
    if (c == ' ' || c == 27) {
        Close(0);
    }
}

// SDL types no character for Escape, so its key-down stands in for the typed 27.
bool TPauseWindow::OnKeyDown(TKeyEvent* event) {
    if (event->key == SDLK_ESCAPE) {
        Close(0);
        return true;
    }
    return false;
}
