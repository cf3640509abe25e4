/*
 * Builds the options dialog from its description file and keeps its controls in step with the live
 * state: the constructor checks the full-screen, wide-screen and cursor boxes from the settings
 * and cursors, and sets the four volume sliders from the player's profile. A click passes
 * OnButtonMayClick first, which records the button id in mResult and may refuse leaving full
 * screen, then OnButtonClick, which toggles display or cursor at once or closes the window. Slider
 * moves write the profile and the sound manager together, so volumes change while the player
 * drags. Update re-reads the full-screen state each frame, and the destructor stops any music the
 * dialog itself started.
 */
#include "options_window.h"

#include "app/display_modes.h"
#include "app/settings.h"
#include "app/user_info.h"
#include "media/sound_manager.h"
#include "windows/game_cursors.h"
#include "windows/message_box.h"
#include "windows/window_manager.h"

namespace {

// False when no settings object exists, so the box then reads unchecked.
bool IsFullscreenNow() {
    const TSettings* settings = TSettings::Get();
    return settings != nullptr && settings->IsFullscreen();
}

// Tolerates a control the description file lacks, since FindButton returns null for it.
void SetOptionChecked(TMyButton* button, bool checked) {
    if (button != nullptr) {
        button->mChecked = checked;
    }
}

} // namespace

TOptionsWindow::TOptionsWindow(const std::string& file, bool /*ignored*/, TFlyWindowListener* listener)
    : TFlyWindow(listener, true, file) {
    mId = kWindowId;
    mFullscreen = FindButton("fullscreen");
    mWidescreen = FindButton("widescreen");
    mCustomCursor = FindButton("customcursor");
    mMenu = FindButton("menu");
    mOk = FindButton("ok");
    mDifficulty = FindButton("difficulty");
    const TSettings* settings = TSettings::Get();
    SetOptionChecked(mFullscreen, IsFullscreenNow());
    SetOptionChecked(mWidescreen, settings != nullptr && !settings->IsWideScreenOff());
    SetOptionChecked(mCustomCursor, TGameCursors::Get()->mCustomMode);
    const TUserInfo* profile = TUserInfo::Get();
    // Sound groups 0, 1 and 2 feed the sound, voice and third sliders; OnSliderChanged maps the
    // same slider ids back to the same groups.
    SetSliderValue(kMusicSlider, profile->GetMusicVolume());
    SetSliderValue(kSoundSlider, profile->GetGroupVolume(0));
    SetSliderValue(kVoiceSlider, profile->GetGroupVolume(1));
    SetSliderValue(kGroup2Slider, profile->GetGroupVolume(2));
}

TOptionsWindow::~TOptionsWindow() {
    // Only music started by OnSliderChanged is stopped; music already playing when the dialog
    // opened keeps on.
    if (mMusicStarted) {
        if (TSoundManager* sound = TSoundManager::FindInstance()) {
            sound->StopMusic();
        }
    }
}

TMyButton* TOptionsWindow::FindButton(const char* name) const {
    return dynamic_cast<TMyButton*>(FindChildByName(name));
}

void TOptionsWindow::SetSliderValue(int id, float value) {
    if (auto* slider = dynamic_cast<TBaseSlider*>(FindChildById(id))) {
        slider->SetValue(value);
    }
}

bool TOptionsWindow::Update(float dt) {
    const bool close = TFlyWindow::Update(dt);
    // The box mirrors the real display, whoever switched it.
    SetOptionChecked(mFullscreen, IsFullscreenNow());
    return close;
}

void TOptionsWindow::OnButtonMayClick(int, TMyWindow*, int buttonId, TMyButton*, bool& mayClick) {
    mResult = buttonId;
    mayClick = true;
    // Refuses the box only when going from full screen to windowed and the desktop height before
    // start was at most 600, e.g. a 1024x600 desktop; the notice is shown instead and mResult
    // still keeps the id.
    if (buttonId == kFullscreenId && IsFullscreenNow() && GetDisplay().mHeightBeforeStart <= kSmallestWindowedDesktop) {
        mayClick = false;
        TMyWindowManager::Get()->ShowPopup(std::make_unique<TMessageBoxOkWindow>(nullptr, "", "wrongresolution", -1));
    }
}

void TOptionsWindow::OnButtonClick(int, TMyWindow*, int buttonId, TMyButton* button) {
    TSettings* settings = TSettings::Get();
    if (button == nullptr) {
        return;
    }
    if (button == mMenu) {
        Close(buttonId);
    } else if (button == mOk) {
        if (settings != nullptr) {
            settings->SaveProgress();
        }
        // mResult holds the id OnButtonMayClick last recorded.
        Close(mResult);
    } else if (button == mFullscreen) {
        if (settings != nullptr) {
            settings->ToggleFullscreen();
        }
    } else if (button == mCustomCursor) {
        TGameCursors::Get()->SetCustomCursors(button->mChecked);
        if (settings != nullptr) {
            settings->SetCustomCursor(button->mChecked);
        }
    }
}

void TOptionsWindow::OnSliderChanged(int id, float value, TBaseSlider*) {
    TUserInfo* profile = TUserInfo::Get();
    TSoundManager* sound = TSoundManager::FindInstance();
    switch (id) {
    case kMusicSlider:
        // So the player hears the level being set.
        if (sound != nullptr && !sound->IsAnyMusicPlaying()) {
            // Tells the destructor that this music belongs to the dialog and must be stopped with
            // it.
            mMusicStarted = true;
            sound->PlayMusic("mainmenu");
        }
        profile->SetMusicVolume(value);
        if (sound != nullptr) {
            sound->SetMusicVolume(value);
        }
        break;
    case kSoundSlider:
    case kVoiceSlider:
    case kGroup2Slider: {
        // Slider id to sound group: 6 gives 0, 9 gives 1, 10 gives 2, the same pairing the
        // constructor uses.
        const int group = id == kSoundSlider ? 0 : id == kVoiceSlider ? 1 : 2;
        profile->SetGroupVolume(group, value);
        if (sound != nullptr) {
            sound->SetGroupVolume(value, static_cast<TSoundGroup>(group));
        }
        break;
    }
    default:
        break;
    }
}
