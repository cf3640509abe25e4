/*
 * Builds and runs the in-game menu popup. The constructor reads the box and preview places from
 * the loaded description, collects whichever named menu buttons exist in their fixed order, spaces
 * them inside the box, and looks up the tileset previews for the controller's game type. Each
 * click is stored as the pending result. It then opens a child popup, steps the preview, or closes
 * the menu with that id. When a child popup closes, the menu is shown again, or, after the quit
 * window returns 1, closes with the stored id.
 */
#include "game_menu.h"

#include <algorithm>

#include "app/whole_numbers.h"
#include "controller/board_mahjong.h"
#include "data/level_info.h"
#include "data/stages.h"
#include "data/tilesets.h"
#include "dialogs/dialog_windows.h"
#include "windows/window_manager.h"

namespace {

// In arrangement order.
const char* const kMenuButtonNames[] = {"gamemenu_options",    "gamemenu_help",   "gamemenu_quit",
                                        "gamemenu_continue",   "gamemenu_replay", "gamemenu_changedifficulty",
                                        "gamemenu_selectlevel"};

// The game type of the controller's level; 0 before any level.
int ControllerGameType() {
    const TBoardMahjong* controller = TBoardMahjong::FindInstance();
    const TLevelInfoMosaic* level = controller != nullptr ? controller->GetLevelRecord() : nullptr;
    return level != nullptr ? level->mGameType : 0;
}

} // namespace

TGameMenuWindow::TGameMenuWindow(const std::string& file, TFlyWindowListener* listener)
    : TFlyWindow(listener, true, file) {
    mId = kWindowId;
    if (mHolder) {
        if (const TUIBaseBox* box = mHolder->FindObject("gamemenu_box")) {
            mBoxX = box->mX;
            mBoxY = box->mY;
            mBoxWidth = box->mW;
            mBoxHeight = box->mH;
        }
        if (const TUIBaseBox* preview = mHolder->FindObject("preview")) {
            mPreviewX = preview->mX;
            mPreviewY = preview->mY;
        }
    }
    FindMenuButtons();
    ArrangeVertically();
    ArrangeHorizontally();
    // Every later use of mTilesets checks it for null, so a game type with no entry just leaves
    // browsing off.
    mTilesets = FindTilesetDefaults(ControllerGameType());
    mNextButton = dynamic_cast<TMyButton*>(FindChildByName("next"));
    mPrevButton = dynamic_cast<TMyButton*>(FindChildByName("prev"));
    UpdatePreviewButtons();
}

void TGameMenuWindow::FindMenuButtons() {
    for (const char* name : kMenuButtonNames) {
        if (TMyWindow* button = FindChildByName(name)) {
            mMenuButtons.push_back(button);
        }
    }
}

// The box and the buttons' sizes come from the menu's file: their sums are taken in 64 bits and every
// place is held within 2^29 pixels.
void TGameMenuWindow::ArrangeVertically() {
    const long long count = static_cast<long long>(mMenuButtons.size());
    long long total = 0;
    for (const TMyWindow* button : mMenuButtons) {
        total += button->GetHeight();
    }
    // The spare height is split into count + 1 equal gaps, above, between and below the buttons: a
    // 400-pixel box with three 60-pixel buttons leaves 220, so the gap is 55 and the tops sit 55,
    // 170 and 285 below the box's top.
    const long long gap = total < mBoxHeight ? (mBoxHeight - total) / (count + 1) : 0;
    long long y = static_cast<long long>(mBoxY) + gap;
    for (TMyWindow* button : mMenuButtons) {
        button->mY = WholeNumber(static_cast<double>(y));
        // The top advances only while the next one stays above the box's bottom plus one gap. Once
        // it would not, every remaining button takes the current top and they pile up there
        // instead of leaving the box.
        if (y + gap + button->GetHeight() < static_cast<long long>(mBoxY) + gap + mBoxHeight) {
            y += gap + button->GetHeight();
        }
    }
}

void TGameMenuWindow::ArrangeHorizontally() {
    if (mMenuButtons.empty()) {
        return;
    }
    const long long count = static_cast<long long>(mMenuButtons.size());
    long long total = 0;
    for (const TMyWindow* button : mMenuButtons) {
        total += button->GetWidth();
    }
    if (total < mBoxWidth) {
        const long long gap = (mBoxWidth - total) / (count + 1);
        long long x = static_cast<long long>(mBoxX) + gap;
        for (TMyWindow* button : mMenuButtons) {
            button->mX = WholeNumber(static_cast<double>(x));
            x += gap + button->GetWidth();
        }
        return;
    }
    // Widths that fill the box give every button the one x that centres the first button: a box at
    // 100, 300 wide, with a 120-wide first button gives x = 100 + 90 = 190.
    const long long x =
        static_cast<long long>(mBoxX) + (static_cast<long long>(mBoxWidth) - mMenuButtons.front()->GetWidth()) / 2;
    for (TMyWindow* button : mMenuButtons) {
        button->mX = WholeNumber(static_cast<double>(x));
    }
}

bool TGameMenuWindow::CanBrowse() const {
    return mTilesets != nullptr && mTilesets->mTilesets.size() > 1 && mTilesets->mCanChange;
}

void TGameMenuWindow::StepPreview(int delta) {
    const int count = mTilesets != nullptr ? static_cast<int>(mTilesets->mTilesets.size()) : 0;
    // With no tilesets, count - 1 is -1 and the max brings the index back to 0.
    mPreviewIndex = std::max(0, std::min(mPreviewIndex + delta, count - 1));
    UpdatePreviewButtons();
}

void TGameMenuWindow::UpdatePreviewButtons() {
    const bool browse = CanBrowse();
    const int count = mTilesets != nullptr ? static_cast<int>(mTilesets->mTilesets.size()) : 0;
    for (TMyButton* button : {mNextButton, mPrevButton}) {
        if (button != nullptr) {
            button->mShown = browse;
            // A hidden arrow also loses its hover state, so it cannot stay highlighted while
            // browsing is off.
            button->mMouseOver = button->mMouseOver && browse;
        }
    }
    if (mNextButton != nullptr) {
        mNextButton->mDisabled = mTilesets == nullptr || mPreviewIndex >= count - 1;
    }
    if (mPrevButton != nullptr) {
        mPrevButton->mDisabled = mPreviewIndex == 0;
    }
}

void TGameMenuWindow::DrawSelf() {
    TFlyWindow::DrawSelf();
    if (!CanBrowse()) {
        return;
    }
    // CanBrowse ensures at least two entries, and StepPreview keeps the index within the list, so
    // this lookup is in range.
    TTileset* tileset = FindTileset(mTilesets->mTilesets[static_cast<size_t>(mPreviewIndex)]);
    if (tileset == nullptr) {
        return;
    }
    tileset->mPreview.SetPosition(static_cast<float>(static_cast<long long>(mX) + mDrawOffsetX + mPreviewX),
                                  static_cast<float>(static_cast<long long>(mY) + mDrawOffsetY + mPreviewY), true);
    tileset->mPreview.Draw(mAlpha);
}

void TGameMenuWindow::HideForPopup() {
    mShown = false;
    mMouseOver = false;
}

void TGameMenuWindow::OnButtonClick(int, TMyWindow*, int buttonId, TMyButton*) {
    // Stored for every button, so after the quit window returns 1 the menu closes with kQuit.
    mPendingResult = buttonId;
    TMyWindowManager* manager = TMyWindowManager::Get();
    switch (buttonId) {
    case kOptions:
        HideForPopup();
        manager->ShowPopup(CreateOptionsWindow(this));
        break;
    case kHelp:
        // When no help window is created the menu stays shown.
        if (std::unique_ptr<TFlyWindow> help = CreateHelpWindow(this)) {
            HideForPopup();
            manager->ShowPopup(std::move(help));
        }
        break;
    case kQuit: {
        HideForPopup();
        auto confirm = std::make_unique<TFlyWindow>(this, true, "ui/quitgame.xml");
        confirm->mId = kQuitConfirmId;
        manager->ShowPopup(std::move(confirm));
        break;
    }
    case kContinue:
    case kReplay:
    case kSelectLevel:
        Close(buttonId);
        break;
    case kPrevious:
        StepPreview(-1);
        break;
    case kNext:
        StepPreview(1);
        break;
    case kDifficulty:
        manager->ShowPopup(CreateDifficultyWindow(this));
        break;
    default:
        break;
    }
}

void TGameMenuWindow::OnFlyWindowClosed(TFlyWindow*, int windowId, int result) {
    // Only the quit window closing with 1 ends the menu; any other closed popup brings the menu
    // back.
    if (windowId == kQuitConfirmId && result == 1) {
        Close(mPendingResult);
        return;
    }
    mShown = true;
}
