/*
 * Builds the game's popup windows and hands them to the window manager, and routes the events of
 * the game menu and help page to the game controller. Those two windows report to static
 * TControllerDialogBridge objects, one for each, whose target listener is set just before the
 * window is shown and cleared when the help window is closed or cannot be made. The profile
 * helpers read a finished profile window's choice back, giving -1 or an empty name for a window of
 * another kind.
 */
#include <algorithm>

#include "app/log.h"
#include "controller/game_windows.h"
#include "dialogs/dialog_windows.h"
#include "dialogs/difficulty_window.h"
#include "dialogs/game_menu.h"
#include "dialogs/help_window.h"
#include "dialogs/options_window.h"
#include "dialogs/profile_windows.h"
#include "screens/screen_openers.h"
#include "windows/window_manager.h"

namespace {

// Tells the game controller what a fly window it opened does: shown, hidden, closed with a result.
class TControllerDialogBridge : public TFlyWindowListener {
public:
    void SetTarget(TControllerDialogListener* target) { mTarget = target; }

    // Every forward is dropped while no target is set.
    void OnFlyWindowShown(TFlyWindow*, int) override {
        if (mTarget != nullptr) {
            mTarget->OnDialogShown();
        }
    }
    void OnFlyWindowHidden(TFlyWindow*, int) override {
        if (mTarget != nullptr) {
            mTarget->OnDialogHidden();
        }
    }
    void OnFlyWindowClosed(TFlyWindow*, int windowId, int result) override {
        if (mTarget != nullptr) {
            mTarget->OnDialogClosed(windowId, result);
        }
    }

private:
    TWeakRef<TControllerDialogListener> mTarget;
};

// One bridge per window the controller opens; they outlive every window that reports to them.
TControllerDialogBridge& GameMenuBridge() {
    static TControllerDialogBridge bridge;
    return bridge;
}

TControllerDialogBridge& HelpBridge() {
    static TControllerDialogBridge bridge;
    return bridge;
}

} // namespace

std::unique_ptr<TFlyWindow> CreateHelpWindow(TFlyWindowListener* listener) {
    auto help = std::make_unique<THelpWindow>(listener);
    // The window is built first and then thrown away when it cannot be closed, so the log line is
    // the only trace of it.
    if (!help->CanBeClosed()) {
        TLogFile::Get()->Printf("help window: %s has no close button, not shown", THelpWindow::kFile);
        return nullptr;
    }
    return help;
}

std::unique_ptr<TFlyWindow> CreateOptionsWindow(TFlyWindowListener* listener) {
    return std::make_unique<TOptionsWindow>("ui/options.xml", false, listener);
}

std::unique_ptr<TFlyWindow> CreateDifficultyWindow(TFlyWindowListener* listener) {
    return std::make_unique<TSelectDifficultyModeWindow>(listener);
}

void OpenHelpWindow(TFlyWindowListener* listener) {
    // Shown only when the window could be made.
    if (std::unique_ptr<TFlyWindow> help = CreateHelpWindow(listener)) {
        TMyWindowManager::Get()->ShowPopup(std::move(help));
    }
}

void OpenOptionsWindow() {
    TMyWindowManager::Get()->ShowPopup(CreateOptionsWindow(nullptr));
}

void OpenDifficultyWindow(TFlyWindowListener* listener) {
    TMyWindowManager::Get()->ShowPopup(CreateDifficultyWindow(listener));
}

void OpenProfileListWindow(TFlyWindowListener* listener) {
    TMyWindowManager::Get()->ShowPopup(std::make_unique<TSelectUserWindow>(listener));
}

void OpenProfileNameWindow(TFlyWindowListener* listener) {
    ShowUserNameWindow(listener);
}

int GetChosenProfile(TMyWindow* profileListWindow) {
    const auto* list = dynamic_cast<TSelectUserWindow*>(profileListWindow);
    // -1 for a window of another kind or one where no selection was made.
    return list != nullptr && list->IsSelectionMade() ? list->GetSelectedIndex() : -1;
}

std::string GetEnteredProfileName(TMyWindow* profileNameWindow) {
    const auto* names = dynamic_cast<TUserNameWindow*>(profileNameWindow);
    return names != nullptr ? names->GetName() : std::string();
}

void TGameWindows::ShowGameMenu(TControllerDialogListener* listener) {
    // Retargets the one bridge, so the listener of the latest menu hears every menu's events.
    GameMenuBridge().SetTarget(listener);
    TMyWindowManager::Get()->ShowPopup(std::make_unique<TGameMenuWindow>("ui/gamemenu.xml", &GameMenuBridge()));
}

void TGameWindows::ShowHelpPage(int page, float showDelay, TControllerDialogListener* listener) {
    HelpBridge().SetTarget(listener);
    std::unique_ptr<TFlyWindow> window = CreateHelpWindow(&HelpBridge());
    // CreateHelpWindow makes only THelpWindow objects or null, which the cast relies on.
    auto* help = static_cast<THelpWindow*>(window.get());
    if (help == nullptr) {
        // A help window that cannot be made leaves the bridge without a target.
        HelpBridge().SetTarget(nullptr);
        return;
    }
    // The page alone, with only the close button.
    help->ShowPage(page);
    help->SetSinglePage(true);
    for (const char* name : {"help_close", "help_next", "help_prev"}) {
        if (TMyWindow* button = help->FindChildByName(name)) {
            const bool shown = std::string(name) == "help_close";
            button->mShown = shown;
            // A hidden button also loses its hover state.
            button->mMouseOver = button->mMouseOver && shown;
        }
    }
    // Runs after the shown flags are set.
    help->CentreShownButtons();
    help->mShowDelay = showDelay;
    TMyWindowManager::Get()->ShowPopup(std::move(window));
}

void TGameWindows::CloseHelpWindow() {
    TMyWindowManager* manager = TMyWindowManager::FindInstance();
    TMyWindow* help = manager != nullptr ? manager->FindById(THelpWindow::kWindowId) : nullptr;
    if (help == nullptr) {
        return;
    }
    const std::vector<TMyWindow*>& popups = manager->GetPopups();
    // Looked up before Remove, which takes the window out of the manager.
    const bool shown = std::find(popups.begin(), popups.end(), help) != popups.end();
    // Deleted on leaving, after the controller has heard the last of it.
    const std::unique_ptr<TMyWindow> owned = manager->Remove(help);
    // A window that was on the screen lets the controller go on; after that it hears nothing more from it.
    if (shown) {
        help->Hide();
    }
    // Cleared whether or not the window was shown.
    HelpBridge().SetTarget(nullptr);
}
