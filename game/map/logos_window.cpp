/*
 * Plays the splash images found on disk in order, driving each through a state machine: not
 * started, fading in, showing, fading out, pause, then the next image. Update waits for the first
 * draw, then advances the image; when its alpha fade ends EndFade moves to showing or pause,
 * UpdateShowing times the stay and starts the growth and fade-out, and ShowNext loads the next
 * entry or, past the last, frees the image and opens the main menu. mIndex runs from -1 through
 * the list to kEnded, after which ShowNext does nothing.
 */
#include "logos_window.h"

#include "app/file_object.h"
#include "app/log.h"
#include "app/string_utils.h"
#include "screens/screen_openers.h"

namespace {
constexpr int kDesignWidth = 1366;
constexpr int kDesignHeight = 768;
} // namespace

TLogosWindow::TLogosWindow() : TClassicWindow("", false) {
    TLogFile::Get()->Printf("LogosWindow start constructor");
    SetRect(0, 0, kDesignWidth, kDesignHeight);
    mList = BuildList();
    mScale.SetValue(1.0f);
    TLogFile::Get()->Printf("LogosWindow end constructor");
}

std::vector<TSplashEntry> TLogosWindow::BuildList() {
    std::vector<TSplashEntry> list;
    for (int n = 1;; ++n) {
        std::string name = FormatString("branding/splash%d.jpg", n);
        if (!FileExists(name)) {
            name = FormatString("branding/splash%d.png", n);
        }
        if (!FileExists(name)) {
            // An empty list is allowed: the first ShowNext then goes straight to the main menu.
            return list;
        }
        list.push_back({name, kDisplaySeconds});
    }
}

void TLogosWindow::DrawSelf() {
    mDrawnOnce = true;
    mImage.Draw(1.0f);
}

bool TLogosWindow::Update(float dt) {
    mScale.Update(dt);
    mImage.SetScale(mScale.current);
    // The first image's fade begins only after the window has been drawn once.
    if (!mDrawnOnce) {
        return false;
    }
    if (mState == kNotStarted) {
        ShowNext();
    }
    mImage.Update(dt);
    if (mImage.mAlphaTween.finished) {
        EndFade();
    }
    if (mState == kShowing) {
        UpdateShowing(dt);
    } else if (mState == kPause) {
        mPhaseTime += dt;
        // After the last image the pause is cut short and the main menu follows at once.
        if (mPhaseTime >= kPauseSeconds || IsLastEntry()) {
            ShowNext();
        }
    }
    return false;
}

void TLogosWindow::EndFade() {
    if (mState == kFadingIn) {
        mState = kShowing;
        mPhaseTime = 0;
    } else if (mState == kFadingOut) {
        mState = kPause;
        mPhaseTime = 0;
    }
}

void TLogosWindow::UpdateShowing(float dt) {
    const float seconds = mList[static_cast<size_t>(mIndex)].seconds;
    mPhaseTime += dt;
    // Halfway through the stay the scale starts growing toward 1.1, e.g. after 1 s of a 2 s stay;
    // the running check starts it only once.
    if (mPhaseTime >= seconds / 2 && !mScale.running) {
        mScale.Set(1.0f, kEndScale, seconds, true);
    }
    if (mPhaseTime >= seconds) {
        mImage.FadeAlpha(1.0f, 0.0f, kFadeOutSeconds);
        mState = kFadingOut;
    }
}

void TLogosWindow::OnMouseDown(TMouseEvent* event) {
    TClassicWindow::OnMouseDown(event);
    // A click during a fade-out or pause does nothing; before that it cuts the image to a 0.5 s
    // fade-out.
    if (mState == kFadingIn || mState == kShowing) {
        mImage.FadeAlpha(1.0f, 0.0f, kSkipFadeSeconds);
        mState = kFadingOut;
    }
}

void TLogosWindow::ShowNext() {
    if (mIndex == kEnded) {
        return;
    }
    TLogFile::Get()->Printf("logos next %d", mIndex);
    ++mIndex;
    if (mIndex < static_cast<int>(mList.size())) {
        mImage.SetImage(mList[static_cast<size_t>(mIndex)].image);
        mImage.SetPosition(kDesignWidth / 2.0f, kDesignHeight / 2.0f, true);
        mImage.FadeAlpha(0.0f, 1.0f, kFadeInSeconds);
        mScale.SetValue(1.0f);
        mState = kFadingIn;
        return;
    }
    mIndex = kEnded;
    mImage.ReleaseImage();
    TLogFile::Get()->Printf("add mainmenu");
    ShowMainMenuScreen();
}
