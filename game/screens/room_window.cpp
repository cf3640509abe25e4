#include "room_window.h"

#include "app/settings.h"
#include "app/user_info.h"
#include "controller/board_mahjong.h"

TRoomWindow::TRoomWindow() : TClassicWindow(std::string(kBoxName)) {
    mId = TClassicWindow::kGlobalBoxWindowId;
}

bool TRoomWindow::Update(float dt) {
    if (mGame == nullptr) {
        return false;
    }
    mGame->Update(dt);
    if (!mGame->IsScreenFrozen()) {
        TClassicWindow::Update(dt);
    }
    return false;
}

// A dialog's shadow is blended over the whole screen every frame, yet the screen under it mostly stands
// still: while the shadow is up the screen's draws are noted and, while they stay those of the cache,
// one copy stands for them. Whatever changes (a tween, a hover, a painted cell) changes the notes, and
// the cache is drawn again where it changed; the game's particles are drawn over the copy where they
// are, with what lies over them. The dialog itself is drawn over the copy.
void TRoomWindow::Draw() {
    if (!mShown) {
        return;
    }
    const bool shadowed = mGame != nullptr && mGame->HasDialogShadow();
    if (!shadowed && mDialogLayerHeld) {
        // A screen's worth of pixels that only the next dialog needs.
        mDialogLayer.Release();
        mDialogLayerHeld = false;
    }
    if (shadowed && !mDialogLayerHeld) {
        // The board's own cache is not drawn from under this one: one screen of pixels held, not two.
        mGame->ReleaseCachedLayers();
        mDialogLayerHeld = true;
    }
    // The screen's own drawing in the order TMyWindow::Draw makes it, the game's moving draws apart.
    const auto under = [this] {
        TClassicWindow::DrawSelf();
        mGame->DrawBackdrop();
    };
    const auto moving = [this] { mGame->DrawMoving(); };
    const auto over = [this] {
        mGame->DrawFront();
        DrawChildren();
        DrawOver();
    };
    if (!shadowed || !mDialogLayer.Draw(under, moving, over)) {
        TClassicWindow::Draw();
    }
}

void TRoomWindow::DrawSelf() {
    TClassicWindow::DrawSelf();
    if (mGame != nullptr) {
        mGame->Draw();
    }
}

void TRoomWindow::DrawOver() {
    TClassicWindow::DrawSelf();
    if (mGame != nullptr) {
        mGame->DrawOver();
    }
}

void TRoomWindow::OnMouseDown(TMouseEvent* event) {
    if (mGame != nullptr) {
        mGame->OnMouseDown(event);
    }
}

void TRoomWindow::OnMouseMove(TMouseEvent* event) {
    if (mGame != nullptr) {
        mGame->OnMouseMove(event);
    }
}

void TRoomWindow::OnMouseUp(TMouseEvent* event) {
    if (mGame != nullptr) {
        mGame->OnMouseUp(event);
    }
}

void TRoomWindow::OnMouseDrag(TMouseEvent* event) {
    if (mGame != nullptr) {
        mGame->OnMouseDrag(event);
    }
}

void TRoomWindow::Show() {
    mShown = true;
    OnShow();
    AttachController();
}

void TRoomWindow::Hide() {
    if (mGame != nullptr && mGame->IsAttached()) {
        mGame->SetAttached(false);
        mGame->Leave();
    }
    mShown = false;
    mMouseOver = false;
    mDialogLayer.Release();
    mDialogLayerHeld = false;
    OnHide();
}

bool TRoomWindow::OnKeyUp(TKeyEvent* event) {
    if (mGame != nullptr) {
        mGame->OnKeyUp(event->key);
    }
    return true;
}

void TRoomWindow::SetFrozen(bool frozen) {
    if (mGame != nullptr) {
        mGame->SetFrozen(frozen);
    }
}

void TRoomWindow::AttachController() {
    TBoardMahjong* game = TBoardMahjong::Get();
    if (mGame != nullptr && mGame != game && mGame->IsAttached()) {
        mGame->SetAttached(false);
        mGame->Leave();
    }
    mGame = game;
    mGame->SetListener(this);
    if (!mGame->IsAttached()) {
        mGame->SetAttached(true);
        mGame->Activate();
    }
    mGame->Enter();
}

void TRoomWindow::OnNextLevel(TGameBase* /*game*/) {
    TModeProgress& progress = TUserInfo::Get()->GetCurrentModeProgress();
    if (progress.mStage == -1) {
        progress.mStage = 0;
    }
    ++progress.mLevel;
    if (TSettings* settings = TSettings::Get()) {
        settings->SaveProfile();
    }
    AttachController();
}
