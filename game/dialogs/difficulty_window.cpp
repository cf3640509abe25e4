/*
 * A popup in which the player picks one of three fixed difficulty presets or a custom one, whose
 * controls for hint recharge, mistake limit, timer, bonus time and number mode are shown only
 * while custom is picked. The constructor finds its children by name, any of which may be missing,
 * sets the sliders' ranges from the game settings and fills the controls; each click then updates
 * mSelected and the controls shown. Preset boxes carry the ids 1 to 4 for mSelected 0 to 3.
 * Confirm closes the window and writes the choice into the profile, which is then saved.
 */
#include "difficulty_window.h"

#include <initializer_list>

#include "app/settings.h"
#include "app/string_utils.h"
#include "app/user_info.h"
#include "app/whole_numbers.h"
#include "controller/board_mahjong.h"
#include "data/game_settings.h"
#include "data/user_records.h"
#include "windows/text_label.h"

namespace {

// Indexed by mSelected; kUsualPrefixes holds text key prefixes for the first three only.
const char* const kPresetBoxNames[] = {"casualcb", "normalcb", "expertcb", "customcb"};
const char* const kUsualPrefixes[] = {"dif_casual", "dif_normal", "dif_expert"};

// The slider position of a value in the range; 0 for a range without width.
float PositionInRange(int value, int min, int max) {
    // Example: value 5 in 0 to 10 gives 0.5.
    return max == min ? 0.0f : static_cast<float>(value - min) / static_cast<float>(max - min);
}

// The value of a slider position in the range; the minimum for a range without width.
float ValueInRange(float position, int min, int max) {
    // Example: position 0.5 in 2 to 6 gives 4.
    return max == min ? static_cast<float>(min) : static_cast<float>(min) + static_cast<float>(max - min) * position;
}

void SetShown(TMyWindow* window, bool shown) {
    if (window != nullptr) {
        window->mShown = shown;
        window->mMouseOver = window->mMouseOver && shown;
    }
}

void SetChecked(TMyButton* button, bool checked) {
    if (button != nullptr) {
        button->mChecked = checked;
    }
}

} // namespace

TSelectDifficultyModeWindow::TSelectDifficultyModeWindow(TFlyWindowListener* listener)
    : TFlyWindow(listener, true, kFile) {
    mId = kWindowId;
    mSettings = GetProfileDifficulty();
    const int choice = TUserInfo::Get()->GetDifficultyChoice();
    // A box missing from the layout stays null and is skipped later.
    for (int i = 0; i < 4; ++i) {
        mPresetBoxes[i] = FindButton(kPresetBoxNames[i]);
    }
    // Labels usual1, usual2 and so on are taken until the first number without one, so a gap ends
    // the list.
    for (int k = 1;; ++k) {
        auto* label = dynamic_cast<TSimpleTextImage*>(FindChildByName(FormatString("usual%d", k)));
        if (label == nullptr) {
            break;
        }
        mUsualLabels.push_back(label);
    }
    mUsualCaption = dynamic_cast<TSimpleTextImage*>(FindChildByName("usualcaption"));
    mHintBox = FindButton("hintbtn");
    mHintSlider = dynamic_cast<TBaseSlider*>(FindChildByName("hintsld"));
    mHintLabel = dynamic_cast<TSimpleTextImage*>(FindChildByName("hintlbl"));
    mErrorsSlider = dynamic_cast<TBaseSlider*>(FindChildByName("errorssld"));
    mErrorsValueLabel = dynamic_cast<TSimpleTextImage*>(FindChildByName("errorlblvle"));
    mErrorsCaption = dynamic_cast<TSimpleTextImage*>(FindChildByName("errorlbl"));
    mTimerBox = FindButton("usetimerbtn");
    mBonusTimeBox = FindButton("showbonustimebtn");
    mRadio[0] = FindButton("mosaicadvanced");
    mRadio[1] = FindButton("mosaiccasual");

    const TMosaicGameSettings& game = TMosaicGameSettings::Get();
    if (mHintSlider != nullptr) {
        mHintSlider->mRangeMin = static_cast<float>(game.mHintMin);
        mHintSlider->mRangeMax = static_cast<float>(game.mHintMax);
    }
    if (mErrorsSlider != nullptr) {
        mErrorsSlider->mRangeMin = static_cast<float>(game.mErrorsMin);
        mErrorsSlider->mRangeMax = static_cast<float>(game.mErrorsMax);
    }
    // With no choice made yet, the first preset is picked and the custom controls show the custom
    // preset; otherwise the profile's own settings fill them.
    if (choice == TUserInfo::kDifficultyNotChosen) {
        mSelected = 0;
        FillCustomControls(game.GetPreset(kCustom));
    } else {
        mSelected = choice;
        FillCustomControls(mSettings);
    }
    UpdatePresetBoxes();
    UpdateGroups();
    UpdateUsualLabels();
}

TMyButton* TSelectDifficultyModeWindow::FindButton(const char* name) const {
    return dynamic_cast<TMyButton*>(FindChildByName(name));
}

void TSelectDifficultyModeWindow::ShowValue(TSimpleTextImage* label, float value) {
    if (label == nullptr) {
        return;
    }
    // Only a value of exactly 0 reads as off; any other shows its integer part, 0 included.
    if (value != 0.0f) {
        label->SetText(FormatString("%d", WholeNumber(value)));
    } else {
        label->SetTextKey("off_txt");
        label->RefreshText();
    }
}

void TSelectDifficultyModeWindow::FillCustomControls(const TBaseMosaicSettings& settings) {
    const TMosaicGameSettings& game = TMosaicGameSettings::Get();
    // Any recharge above 0 checks the hint box.
    SetChecked(mHintBox, settings.mHintRecharge > 0);
    if (mHintSlider != nullptr) {
        mHintSlider->SetValue(PositionInRange(settings.mHintRecharge, game.mHintMin, game.mHintMax));
    }
    ShowValue(mHintLabel, static_cast<float>(settings.mHintRecharge));
    SetChecked(mTimerBox, settings.mUseTimer);
    SetChecked(mBonusTimeBox, settings.mShowBonusTime);
    // A number mode other than 0 or 1 leaves both radios unchecked.
    SetChecked(mRadio[0], settings.mSetNumbersNow == 0);
    SetChecked(mRadio[1], settings.mSetNumbersNow == 1);
    if (mErrorsSlider != nullptr) {
        mErrorsSlider->SetValue(PositionInRange(settings.mMaxErrors, game.mErrorsMin, game.mErrorsMax));
    }
    ShowValue(mErrorsValueLabel, static_cast<float>(settings.mMaxErrors));
}

void TSelectDifficultyModeWindow::ReadCustomControls(TBaseMosaicSettings& settings) const {
    const TMosaicGameSettings& game = TMosaicGameSettings::Get();
    // A field whose control is missing keeps its value.
    if (mHintBox != nullptr && !mHintBox->mChecked) {
        settings.mHintRecharge = 0;
    } else if (mHintBox != nullptr && mHintSlider != nullptr) {
        // Read only when both the box and the slider exist.
        settings.mHintRecharge = WholeNumber(ValueInRange(mHintSlider->mValue, game.mHintMin, game.mHintMax));
    }
    if (mErrorsSlider != nullptr) {
        settings.mMaxErrors = WholeNumber(ValueInRange(mErrorsSlider->mValue, game.mErrorsMin, game.mErrorsMax));
    }
    if (mTimerBox != nullptr) {
        settings.mUseTimer = mTimerBox->mChecked;
    }
    if (mBonusTimeBox != nullptr) {
        settings.mShowBonusTime = mBonusTimeBox->mChecked;
    }
    // The first checked radio gives the mode; none checked keeps the old one.
    for (int index = 0; index < 2; ++index) {
        if (mRadio[index] != nullptr && mRadio[index]->mChecked) {
            settings.mSetNumbersNow = index;
            break;
        }
    }
}

void TSelectDifficultyModeWindow::UpdatePresetBoxes() {
    for (TMyButton* box : mPresetBoxes) {
        if (box != nullptr) {
            // A box whose id is outside 1 to 4 is never checked.
            box->mChecked = box->mId == mSelected + 1;
        }
    }
}

void TSelectDifficultyModeWindow::UpdateGroups() {
    // Custom shows its controls and hides the preset texts; any other choice does the reverse.
    const bool custom = mSelected == kCustom;
    for (TMyWindow* control :
         std::initializer_list<TMyWindow*>{mHintBox, mHintSlider, mHintLabel, mErrorsSlider, mErrorsValueLabel,
                                           mErrorsCaption, mTimerBox, mBonusTimeBox, mRadio[0], mRadio[1]}) {
        SetShown(control, custom);
    }
    for (TSimpleTextImage* label : mUsualLabels) {
        SetShown(label, !custom);
    }
    SetShown(mUsualCaption, !custom);
}

void TSelectDifficultyModeWindow::UpdateUsualLabels() {
    // Only the presets below kCustom have label texts here; other choices leave the labels as they
    // are.
    if (mSelected < 0 || mSelected >= kCustom) {
        return;
    }
    for (size_t k = 0; k < mUsualLabels.size(); ++k) {
        // Example: normal (mSelected 1) gives its first label the key "dif_normal1".
        mUsualLabels[k]->SetTextKey(FormatString("%s%d", kUsualPrefixes[mSelected], static_cast<int>(k) + 1));
        mUsualLabels[k]->RefreshText();
    }
}

void TSelectDifficultyModeWindow::OnButtonClick(int, TMyWindow*, int buttonId, TMyButton* button) {
    // Every click is kept as the result, whatever its kind.
    mResult = buttonId;
    if (buttonId >= 1 && buttonId <= 4) {
        mSelected = buttonId - 1;
        UpdatePresetBoxes();
        UpdateGroups();
        UpdateUsualLabels();
    } else if (buttonId == kHintBox && mHintBox != nullptr) {
        // The slider follows the box; when the box is off, or the slider is missing, the label
        // shows off_txt.
        const bool on = mHintBox->mChecked;
        SetShown(mHintSlider, on);
        if (on && mHintSlider != nullptr) {
            const TMosaicGameSettings& game = TMosaicGameSettings::Get();
            ShowValue(mHintLabel, ValueInRange(mHintSlider->mValue, game.mHintMin, game.mHintMax));
        } else {
            ShowValue(mHintLabel, 0);
        }
    } else if (buttonId == kCancel) {
        Close(kCancel);
    } else if (buttonId == kConfirm) {
        Close(kConfirm);
        Apply();
    }
    // Runs after any branch above: the clicked radio is checked and its partner unchecked, so the
    // pair acts as one choice.
    for (int index = 0; index < 2; ++index) {
        if (button != nullptr && button == mRadio[index]) {
            SetChecked(mRadio[index], true);
            SetChecked(mRadio[1 - index], false);
        }
    }
}

void TSelectDifficultyModeWindow::Apply() {
    if (mSelected == kCustom) {
        // Custom writes the controls straight into the profile's settings; a preset replaces them
        // whole.
        ReadCustomControls(GetProfileDifficulty());
        // The running game copies the new limits in at once.
        TBoardMahjong::Get()->OnSettingsChanged();
    } else {
        SetProfileDifficulty(TMosaicGameSettings::Get().GetPreset(mSelected));
    }
    // Recorded for custom too, so the next opening fills the controls from the profile.
    TUserInfo::Get()->SetDifficultyChoice(mSelected);
    // Saved only when settings exist.
    if (TSettings* settings = TSettings::Get()) {
        settings->SaveProfile();
    }
}

void TSelectDifficultyModeWindow::OnSliderChanged(int, float, TBaseSlider* slider) {
    // Mapped here rather than by the slider, so a range without width reads as its minimum.
    const TMosaicGameSettings& game = TMosaicGameSettings::Get();
    if (slider == nullptr) {
        return;
    }
    if (slider == mHintSlider) {
        ShowValue(mHintLabel, ValueInRange(slider->mValue, game.mHintMin, game.mHintMax));
    } else if (slider == mErrorsSlider) {
        ShowValue(mErrorsValueLabel, ValueInRange(slider->mValue, game.mErrorsMin, game.mErrorsMax));
    }
}
