/*
 * Drives a dialog through a state machine. Load sets x and y tweens from the start point to the
 * resting point. Update passes from kStart to kFlyingIn, waits in kShown for the stay time, flies
 * to the end point in kFlyingOut, and once the tweens and any fade are done, reports the close and
 * returns true so the window is closed. Each stage calls a subclass hook and then the listener.
 * Every update places the window's centre on the tweened point.
 */
#include "windows/fly_window.h"

#include <cmath>

#include "app/display_modes.h"
#include "app/whole_numbers.h"
#include "graphics/data_numbers.h"
#include "media/sound_manager.h"
#include "windows/ui_window_box.h"

TFlyWindow::TFlyWindow(TFlyWindowListener* listener, bool load, const std::string& file)
    : TClassicWindow(file, load), mFlyListener(listener) {
    mId = 0;
    // The base constructor is given the same file and flag, so only the flight part is read here.
    if (load) {
        TFlyWindow::Load(file, false);
    }
    // Runs after Load because the start state depends on the loaded description.
    ResetFlight();
}

void TFlyWindow::Load(const std::string& file, bool loadClassicPart) {
    if (loadClassicPart) {
        TClassicWindow::Load(file, true);
    }
    mFlyDescription = mHolder ? FindUIObject<TUIFlyWindow>(*mHolder, "window") : nullptr;
    if (const TUIFlyWindow* fly = mFlyDescription) {
        const TDisplayValues& display = GetDisplay();
        // kCentred puts the resting point at the middle of the design size.
        const float restX = fly->mRestX == TUIFlyWindow::kCentred ? static_cast<float>(display.mDesignWidth) * 0.5f
                                                                  : static_cast<float>(fly->mRestX);
        const float restY = fly->mRestY == TUIFlyWindow::kCentred ? static_cast<float>(display.mDesignHeight) * 0.5f
                                                                  : static_cast<float>(fly->mRestY);
        // The time covers both legs, half each: a time of 2 gives 1 second horizontally, then 1
        // vertically.
        const float legTime = std::fabs(fly->mTime * 0.5f);
        mXTween.Set(static_cast<float>(fly->mX1), restX, legTime, true);
        mYTween.Set(static_cast<float>(fly->mY1), restY, legTime, true);
        mBackground.SetPosition(static_cast<float>(fly->mX1), static_cast<float>(fly->mY1), true);
        mFlyInSound = fly->mFlyInSound;
        mFlyOutSound = fly->mFlyOutSound;
    }
    mStayTime = 0;
    OnLoaded(this, mId);
    PlaySoundIfNamed(mFlyInSound);
    if (mFlyListener != nullptr) {
        mFlyListener->OnFlyWindowLoaded(this, mId);
    }
    // Cleared so a fly-out started by the stay timer reports 0.
    mResult = 0;
    SetSizeAndCenter();
}

void TFlyWindow::ResetFlight() {
    // Without a description, or with a time of 0 or less, the window appears in place and skips
    // flying in.
    mState = mFlyDescription != nullptr && mFlyDescription->mTime > 0 ? kStart : kShown;
    mStayTime = 0;
    mCloseRequest = false;
}

bool TFlyWindow::AdvanceTweens(float dt) {
    // Horizontal first; the vertical leg starts in the update that ends the horizontal one.
    if (!mXTween.Update(dt)) {
        return false;
    }
    return mYTween.Update(dt);
}

void TFlyWindow::PlaceAtTweens() {
    // Half sizes truncated, as everywhere a centre becomes a corner.
    const int halfWidth = GetWidth() / 2;
    const int halfHeight = GetHeight() / 2;
    mBackground.SetPosition(mXTween.current, mYTween.current, true);
    SetPosition(WholePixels(mXTween.current - static_cast<float>(halfWidth)),
                WholePixels(mYTween.current - static_cast<float>(halfHeight)));
}

bool TFlyWindow::Update(float dt) {
    TClassicWindow::Update(dt);
    switch (mState) {
    case kStart:
        // The first update only changes state, so the fly-in starts with the next update's time.
        mState = kFlyingIn;
        break;
    case kFlyingIn:
        if (AdvanceTweens(dt)) {
            EndFlyIn();
        }
        break;
    case kShown:
        mStayTime += dt;
        // A stay of -1 keeps the window until it is closed.
        if (mFlyDescription != nullptr && mFlyDescription->mStay != -1 && mStayTime >= mFlyDescription->mStay) {
            StartFlyOut();
        }
        break;
    case kFlyingOut:
        // With fading on, the window also waits for the alpha to reach 0.
        if (AdvanceTweens(dt) && (mFlyDescription == nullptr || !mFlyDescription->mFade || mFade.current <= 0)) {
            EndFlyOut();
        }
        break;
    default:
        break;
    }
    // Runs in every state, so the window stays on the tweens' last point once they end.
    PlaceAtTweens();
    return mCloseRequest;
}

void TFlyWindow::EndFlyIn() {
    mState = kShown;
    PlaceAtTweens();
    OnFlyInDone(this, mId);
    if (mFlyListener != nullptr) {
        mFlyListener->OnFlyInDone(this, mId);
    }
}

void TFlyWindow::EndFlyOut() {
    // kClosed stops every stage in Update and makes later Close calls do nothing.
    mCloseRequest = true;
    mState = kClosed;
    OnFlyOutDone(this, mId, mResult);
    if (mFlyListener != nullptr) {
        mFlyListener->OnFlyWindowClosed(this, mId, mResult);
    }
}

void TFlyWindow::StartFlyOut() {
    mState = kFlyingOut;
    PlaySoundIfNamed(mFlyOutSound);
    if (const TUIFlyWindow* fly = mFlyDescription) {
        const float legTime = std::fabs(fly->mTime * 0.5f);
        // Flies from wherever the tweens stand now, so a close during the fly-in starts from
        // mid-flight.
        mXTween.Set(mXTween.current, static_cast<float>(fly->mX2), legTime, true);
        mYTween.Set(mYTween.current, static_cast<float>(fly->mY2), legTime, true);
        if (fly->mFade) {
            const float from = mFade.current;
            // The fade time scales with the alpha left: alpha 0.5 and alpha time 2 fade in 1
            // second.
            mFade.Set(from, 0.0f, std::fabs(fly->mAlphaTime * from), true);
        }
    }
    OnFlyOutStarted(this, mId);
    if (mFlyListener != nullptr) {
        mFlyListener->OnFlyOutStarted(this, mId);
    }
}

void TFlyWindow::Close(int result) {
    // Its close was reported already; a second report would close the opener's dialog twice.
    if (mState == kClosed) {
        return;
    }
    // A Close during the fly-out replaces the result and restarts the fly-out from the current
    // point.
    mResult = result;
    StartFlyOut();
}

void TFlyWindow::OnButtonClick(int parentId, TMyWindow* parent, int buttonId, TMyButton* button) {
    OnButtonClicked(parentId, parent, buttonId, button);
    if (mFlyListener != nullptr) {
        mFlyListener->OnFlyWindowButtonClick(parentId, parent, buttonId, button);
    }
    // The hook and listener hear of the click first; the button id becomes the result.
    Close(buttonId);
}

bool TFlyWindow::IsInteractive() const {
    return TClassicWindow::IsInteractive() && mState == kShown;
}

void TFlyWindow::OnShow() {
    TClassicWindow::OnShow();
    if (mFlyListener != nullptr) {
        mFlyListener->OnFlyWindowShown(this, mId);
    }
}

void TFlyWindow::OnHide() {
    TClassicWindow::OnHide();
    if (mFlyListener != nullptr) {
        mFlyListener->OnFlyWindowHidden(this, mId);
    }
}
