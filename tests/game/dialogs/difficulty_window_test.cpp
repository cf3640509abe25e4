// The difficulty window driven by the pointer: what it shows for a player who never chose, the presets
// and the custom group, what confirming writes into the profile and its file, what cancelling leaves
// alone, and the value labels at the ends of the slider ranges. What the running game takes from a
// confirmed choice is in the game screen's tests.

#include "app/buffer.h"
#include "data/game_settings.h"
#include "dialogs/difficulty_window.h"
#include "dialogs_fixture.h"
#include "graphics/terms.h"
#include "screens/screen_openers.h"
#include "windows/text_label.h"

namespace dialogtest {
namespace {

// Serializes the settings so two of them compare as a whole, time entries included, and a mismatch
// shows as differing bytes.
std::string Bytes(const TBaseMosaicSettings& settings) {
    TBufferBin buffer;
    settings.Write(buffer);
    return std::string(buffer.GetBytes().begin(), buffer.GetBytes().end());
}

// The custom group is hidden unless custom is chosen; the preset controls below show in the
// opposite case.
const char* const kCustomControls[] = {"hintbtn",  "hintsld",     "hintlbl",          "errorssld",      "errorlblvle",
                                       "errorlbl", "usetimerbtn", "showbonustimebtn", "mosaicadvanced", "mosaiccasual"};
const char* const kPresetControls[] = {"usualcaption", "usual1", "usual2", "usual3"};

class DifficultyWindowTest : public RunningDialogsTest {
protected:
    void SetUp() override {
        RunningDialogsTest::SetUp();
        // A current player gives the profile a file for confirming to write and
        // ReloadProfileFromFile to read.
        AddPlayer("Ann");
        // Tests change the global ranges and presets, so a copy is kept and restored in TearDown.
        mRanges = TMosaicGameSettings::Get();
    }

    void TearDown() override {
        TMosaicGameSettings::Get() = mRanges;
        RunningDialogsTest::TearDown();
    }

    TSelectDifficultyModeWindow* OpenDifficulty() {
        OpenDifficultyWindow(&mOpener);
        // Settle lets the window fly in before it is looked up; a window of another type gives
        // null through the cast.
        Settle();
        return dynamic_cast<TSelectDifficultyModeWindow*>(FindWindow(TSelectDifficultyModeWindow::kWindowId));
    }

    static TSimpleTextImage* Label(const TMyWindow* window, const char* name) {
        return dynamic_cast<TSimpleTextImage*>(Find(window, name));
    }
    static TBaseSlider* Slider(const TMyWindow* window, const char* name) {
        return dynamic_cast<TBaseSlider*>(Find(window, name));
    }
    static void ExpectShown(const TMyWindow* window, const char* const* names, size_t count, bool shown) {
        for (size_t i = 0; i < count; ++i) {
            const TMyWindow* control = Find(window, names[i]);
            // An ASSERT in a void helper ends only the helper, so the calling test carries on
            // after a missing control.
            ASSERT_NE(control, nullptr) << names[i];
            EXPECT_EQ(control->mShown, shown) << names[i];
        }
    }
    // Clears what the running game may have been told so far.
    void ReloadProfileFromFile() {
        // Resetting both the difficulty and the choice first means the checks afterwards see only
        // what the file holds.
        GetProfileDifficulty() = TBaseMosaicSettings();
        TUserInfo::Get()->SetDifficultyChoice(TUserInfo::kDifficultyNotChosen);
        ASSERT_TRUE(TSettings::Get()->LoadProfile());
    }

    TClosedRecorder mOpener;
    TMosaicGameSettings mRanges;
};

TEST_F(DifficultyWindowTest, APlayerWhoNeverChoseStartsOnCasualWithTheCustomDefaults) {
    ASSERT_EQ(TUserInfo::Get()->GetDifficultyChoice(), TUserInfo::kDifficultyNotChosen);
    TSelectDifficultyModeWindow* window = OpenDifficulty();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetSelected(), 0);
    const bool checked[] = {true, false, false, false};
    const char* const boxes[] = {"casualcb", "normalcb", "expertcb", "customcb"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(FindButton(window, boxes[i])->mChecked, checked[i]) << boxes[i];
    }
    ExpectShown(window, kPresetControls, std::size(kPresetControls), true);
    ExpectShown(window, kCustomControls, std::size(kCustomControls), false);
    EXPECT_EQ(Label(window, "usual2")->mTextKey, "dif_casual2");
    // The shipped custom defaults: recharge 30 in 10..120, 3 mistakes in 1..5, runs crossed at once.
    EXPECT_FLOAT_EQ(Slider(window, "hintsld")->mValue, 20.0f / 110.0f);
    EXPECT_EQ(Label(window, "hintlbl")->mText, L"30");
    EXPECT_FLOAT_EQ(Slider(window, "errorssld")->mValue, 0.5f);
    EXPECT_EQ(Label(window, "errorlblvle")->mText, L"3");
    EXPECT_TRUE(FindButton(window, "mosaiccasual")->mChecked);
    EXPECT_FALSE(FindButton(window, "mosaicadvanced")->mChecked);
    EXPECT_TRUE(FindButton(window, "hintbtn")->mChecked);
}

TEST_F(DifficultyWindowTest, ConfirmingAPresetCopiesItIntoTheProfileAndItsFile) {
    const struct {
        const char* box;
        int choice;
        const char* firstLabel;
    } cases[] = {{"normalcb", 1, "dif_normal1"}, {"expertcb", 2, "dif_expert1"}, {"casualcb", 0, "dif_casual1"}};
    // Casual comes last, so the loop also checks a return to the first preset after the others
    // were confirmed.
    for (const auto& entry : cases) {
        TSelectDifficultyModeWindow* window = OpenDifficulty();
        ASSERT_NE(window, nullptr) << entry.box;
        Click(FindButton(window, entry.box));
        // Clicking the box changes the selection and the preset text keys before anything is
        // confirmed.
        EXPECT_EQ(window->GetSelected(), entry.choice) << entry.box;
        EXPECT_TRUE(FindButton(window, entry.box)->mChecked) << entry.box;
        EXPECT_EQ(Label(window, "usual1")->mTextKey, entry.firstLabel);
        Click(FindButton(window, "confirm"));
        Settle();
        EXPECT_EQ(FindWindow(TSelectDifficultyModeWindow::kWindowId), nullptr) << entry.box;
        // The profile takes a byte-for-byte copy of the preset at that index, and the same bytes
        // come back from the file.
        const std::string preset = Bytes(TMosaicGameSettings::Get().GetPreset(entry.choice));
        EXPECT_EQ(Bytes(GetProfileDifficulty()), preset) << entry.box;
        ReloadProfileFromFile();
        EXPECT_EQ(TUserInfo::Get()->GetDifficultyChoice(), entry.choice) << entry.box;
        EXPECT_EQ(Bytes(GetProfileDifficulty()), preset) << entry.box;
    }
    // Each confirm reports result -1 to the opener, once per opening.
    EXPECT_EQ(mOpener.mLines, std::vector<std::string>(3, "closed 11 -1"));
}

TEST_F(DifficultyWindowTest, CustomShowsItsGroupAndConfirmingWritesWhatTheControlsSay) {
    TSelectDifficultyModeWindow* window = OpenDifficulty();
    ASSERT_NE(window, nullptr);
    // Choosing custom swaps the groups: every custom control is shown and every preset control
    // hidden.
    Click(FindButton(window, "customcb"));
    ExpectShown(window, kCustomControls, std::size(kCustomControls), true);
    ExpectShown(window, kPresetControls, std::size(kPresetControls), false);

    // Hints off hides the slider and says so; on again shows the slider's value.
    TMyButton* hints = FindButton(window, "hintbtn");
    Click(hints);
    EXPECT_FALSE(hints->mChecked);
    EXPECT_FALSE(Find(window, "hintsld")->mShown);
    EXPECT_EQ(Label(window, "hintlbl")->mText, GetTerms()->GetWideText("off_txt"));
    Click(hints);
    EXPECT_TRUE(Find(window, "hintsld")->mShown);
    EXPECT_EQ(Label(window, "hintlbl")->mText, L"30");
    // A click at the end of the track gives the range's maximum, 120.
    ClickSlider(Slider(window, "hintsld"), 1.0f);
    EXPECT_EQ(Label(window, "hintlbl")->mText, L"120");
    // Confirmed with hints off, the recharge is 0 whatever the slider shows.
    Click(hints);
    // Choosing custom again shows the whole group, the hint slider too while hints are off.
    Click(FindButton(window, "normalcb"));
    // Choosing a preset hides the custom group, the hint toggle included.
    EXPECT_FALSE(Find(window, "hintbtn")->mShown);
    Click(FindButton(window, "customcb"));
    ExpectShown(window, kCustomControls, std::size(kCustomControls), true);
    EXPECT_FALSE(hints->mChecked);

    // The full track on the mistakes slider gives the maximum of 5.
    ClickSlider(Slider(window, "errorssld"), 1.0f);
    EXPECT_EQ(Label(window, "errorlblvle")->mText, L"5");
    // Each click flips the shown value, so the timer ends up on and the bonus time off.
    Click(FindButton(window, "usetimerbtn"));
    Click(FindButton(window, "showbonustimebtn"));
    // Advanced and casual act as a pair: checking one unchecks the other.
    Click(FindButton(window, "mosaicadvanced"));
    EXPECT_TRUE(FindButton(window, "mosaicadvanced")->mChecked);
    EXPECT_FALSE(FindButton(window, "mosaiccasual")->mChecked);
    // A second click on the chosen option keeps it chosen.
    Click(FindButton(window, "mosaicadvanced"));
    EXPECT_TRUE(FindButton(window, "mosaicadvanced")->mChecked);

    // No control edits time entries, so their count must pass through confirming unchanged.
    const std::vector<TMosaicTimeEntry> timesBefore = GetProfileDifficulty().mTimeEntries;
    Click(FindButton(window, "confirm"));
    Settle();
    ReloadProfileFromFile();
    const TBaseMosaicSettings& saved = GetProfileDifficulty();
    EXPECT_EQ(TUserInfo::Get()->GetDifficultyChoice(), 3);
    // Hints were switched off, so the recharge is 0 even though the slider stands at 120. Choosing
    // advanced gives 0 numbers set at once.
    EXPECT_EQ(saved.mHintRecharge, 0);
    EXPECT_EQ(saved.mMaxErrors, 5);
    EXPECT_TRUE(saved.mUseTimer);
    EXPECT_FALSE(saved.mShowBonusTime);
    EXPECT_EQ(saved.mSetNumbersNow, 0);
    EXPECT_EQ(saved.mTimeEntries.size(), timesBefore.size());
}

TEST_F(DifficultyWindowTest, CancellingLeavesTheProfileAlone) {
    const std::string before = Bytes(GetProfileDifficulty());
    TSelectDifficultyModeWindow* window = OpenDifficulty();
    ASSERT_NE(window, nullptr);
    Click(FindButton(window, "customcb"));
    ClickSlider(Slider(window, "errorssld"), 0.0f);
    Click(FindButton(window, "usetimerbtn"));
    // Changes made in the window are dropped, and the opener hears result -2.
    Click(FindButton(window, "cancel"));
    Settle();
    EXPECT_EQ(mOpener.mLines, std::vector<std::string>{"closed 11 -2"});
    EXPECT_EQ(Bytes(GetProfileDifficulty()), before);
    // The choice stays unset both in memory and in the file.
    EXPECT_EQ(TUserInfo::Get()->GetDifficultyChoice(), TUserInfo::kDifficultyNotChosen);
    ReloadProfileFromFile();
    EXPECT_EQ(TUserInfo::Get()->GetDifficultyChoice(), TUserInfo::kDifficultyNotChosen);
}

TEST_F(DifficultyWindowTest, ARangeStartingAtZeroShowsOffAndARangeWithoutWidthHoldsItsOnlyValue) {
    // A mistakes range of 0..5 and a hint range that holds only 45.
    TMosaicGameSettings::Get().mErrorsMin = 0;
    TMosaicGameSettings::Get().mHintMin = 45;
    TMosaicGameSettings::Get().mHintMax = 45;
    TSelectDifficultyModeWindow* window = OpenDifficulty();
    ASSERT_NE(window, nullptr);
    Click(FindButton(window, "customcb"));
    // No division by the empty range: the thumb stands at the start.
    EXPECT_FLOAT_EQ(Slider(window, "hintsld")->mValue, 0.0f);
    // A value above 0 that is not yet 1 shows its integer part; only 0 itself reads as off.
    ClickSlider(Slider(window, "errorssld"), 0.1f);
    // A tenth of the track is about 0.5 on the 0..5 range, shown as its integer part, 0.
    ASSERT_GT(Slider(window, "errorssld")->mValue, 0.0f);
    EXPECT_EQ(Label(window, "errorlblvle")->mText, L"0");
    ClickSlider(Slider(window, "errorssld"), 0.0f);
    EXPECT_EQ(Label(window, "errorlblvle")->mTextKey, "off_txt");
    EXPECT_EQ(Label(window, "errorlblvle")->mText, GetTerms()->GetWideText("off_txt"));
    // Any position on the one-value range still reads 45.
    ClickSlider(Slider(window, "hintsld"), 0.8f);
    EXPECT_EQ(Label(window, "hintlbl")->mText, L"45");
    Click(FindButton(window, "confirm"));
    Settle();
    // The one-value range saves its value, and the off position saves 0 mistakes.
    EXPECT_EQ(GetProfileDifficulty().mHintRecharge, 45);
    EXPECT_EQ(GetProfileDifficulty().mMaxErrors, 0);
}

TEST_F(DifficultyWindowTest, AProfileThatChoseCustomReopensWithItsOwnValues) {
    // Starts from the custom preset and changes three fields, so the window must show the
    // profile's own values.
    TBaseMosaicSettings own = TMosaicGameSettings::Get().GetPreset(3);
    own.mHintRecharge = 65;
    own.mMaxErrors = 2;
    own.mSetNumbersNow = 0;
    GetProfileDifficulty() = own;
    TUserInfo::Get()->SetDifficultyChoice(3);
    TSelectDifficultyModeWindow* window = OpenDifficulty();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetSelected(), 3);
    ExpectShown(window, kCustomControls, std::size(kCustomControls), true);
    EXPECT_EQ(Label(window, "hintlbl")->mText, L"65");
    // (65 - 10) / 110 puts the thumb at 55/110.
    EXPECT_FLOAT_EQ(Slider(window, "hintsld")->mValue, 55.0f / 110.0f);
    EXPECT_EQ(Label(window, "errorlblvle")->mText, L"2");
    // An mSetNumbersNow of 0 shows as the advanced option checked.
    EXPECT_TRUE(FindButton(window, "mosaicadvanced")->mChecked);
}

TEST_F(DifficultyWindowTest, APresetTheSettingsFileLacksGivesTheDefaults) {
    // A file with the casual preset only.
    TMosaicGameSettings::Get().mPresets.resize(1);
    TSelectDifficultyModeWindow* window = OpenDifficulty();
    ASSERT_NE(window, nullptr);
    // Only index 0 exists, so expert, at index 2, has no preset to copy.
    Click(FindButton(window, "expertcb"));
    Click(FindButton(window, "confirm"));
    Settle();
    EXPECT_EQ(TUserInfo::Get()->GetDifficultyChoice(), 2);
    // The choice is still stored as 2, but the settings equal a default-constructed
    // TBaseMosaicSettings.
    EXPECT_EQ(Bytes(GetProfileDifficulty()), Bytes(TBaseMosaicSettings()));
}

} // namespace
} // namespace dialogtest
