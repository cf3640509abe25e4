/*
 * Funnels the events of every fly window the controller opens through one static relay to the
 * dialog listener registered last, and gives the base window operations their empty defaults.
 */
#include "controller_windows.h"

#include "windows/fly_window.h"
#include "windows/window_manager.h"

namespace {

class TDialogRelay : public TFlyWindowListener {
public:
    void OnFlyWindowShown(TFlyWindow*, int) override {
        if (mListener != nullptr) {
            mListener->OnDialogShown();
        }
    }
    void OnFlyWindowHidden(TFlyWindow*, int) override {
        if (mListener != nullptr) {
            mListener->OnDialogHidden();
        }
    }
    void OnFlyWindowClosed(TFlyWindow*, int windowId, int result) override {
        if (mListener != nullptr) {
            mListener->OnDialogClosed(windowId, result);
        }
    }

    TWeakRef<TControllerDialogListener> mListener;
};

TDialogRelay& Relay() {
    static TDialogRelay relay;
    return relay;
}

} // namespace

// Each call replaces the earlier listener, so windows opened for it now report to this one.
TFlyWindowListener* RelayDialogsTo(TControllerDialogListener* listener) {
    Relay().mListener = listener;
    return &Relay();
}

void ForgetDialogListener(TControllerDialogListener* listener) {
    // Clears only its own registration, so a newer listener is left in place.
    if (Relay().mListener == listener) {
        Relay().mListener = nullptr;
    }
}

void TControllerWindows::CloseHelpWindow() {}

void TControllerWindows::ShowTutorial(const std::string&) {}

void TControllerWindows::CloseTutorial() {}

void TControllerWindows::HideTutorial() {}

bool TControllerWindows::IsWindowOpen(int id) const {
    // Open means the window manager finds a window of that id.
    return TMyWindowManager::Get()->FindById(id) != nullptr;
}
