/*
 * Exercises how a player's game records are stored after the engine part of the profile file: one
 * byte per listed reward, then the counters and the chosen difficulty preset. Tests save a played
 * user through TSettings and forget the game state as an exit would. They then read it back the
 * way start-up does and compare values or raw bytes built with SaveBytes. Other tests cover a
 * second user starting fresh, a file one byte short, and a file saved when the reward list was
 * shorter. Each test gets a temporary data root, fixed level sets and a rewards.xml of four
 * rewards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_config.h"
#include "app/file_object.h"
#include "app/settings.h"
#include "app/user_info.h"
#include "data/rewards.h"
#include "data/user_records.h"
#include "game/game_state_reset.h"
#include "harness/harness.h"
#include "harness/save_bytes.h"

namespace {

using harness::SaveBytes;

// The order of the rewards here is the byte order of the obtained flags in the profile.
const char* const kRewardsXml = R"(<rewards>
  <reward id="cup"/><reward id="key"/><reward id="map"/><reward id="coin"/>
</rewards>)";

// Length of the profile's engine part for a fresh profile: 26 bytes up to the current mode, then a
// mode record of 36 bytes plus 12 per level (two levels in the main set, one in the second).
constexpr size_t kEnginePartBytes = 26 + (36 + 2 * 12) + (36 + 1 * 12);

// Every field differs from the defaults, so a field lost or swapped on save shows up.
TBaseMosaicSettings ExpertPreset() {
    TBaseMosaicSettings preset;
    preset.mHintRecharge = 90;
    preset.mUseTimer = true;
    preset.mShowBonusTime = false;
    preset.mSetNumbersNow = 2;
    preset.mMaxErrors = 1;
    preset.mTimeEntries = {{2.5f, 0}, {1.75f, 9}};
    return preset;
}

SaveBytes ExpertPresetBytes() {
    // The preset's fields in write order. The two time entries follow a count of 2, each written
    // as seconds in thousandths and then the game type, so 2.5 becomes 2500 and 1.75 becomes 1750.
    return SaveBytes().I32(90).U8(1).U8(0).I32(2).I32(1).I32(2500).I32(0).I32(1750).I32(9);
}

// The difficulty of a fresh profile; a new player is checked for its recharge of 30.
SaveBytes DefaultDifficultyBytes() {
    return SaveBytes().I32(30).U8(0).U8(1).I32(1).I32(3);
}

struct SettingsListener : TBaseUserInfoListener {
    // Counts the calls so a test can check that a change gives exactly one notification.
    void OnSettingsChanged() override { ++changes; }
    int changes = 0;
};

class UserRecordsTest : public testing::Test {
protected:
    void SetUp() override {
        SetWorkingFolderToExe();
        TAppConfig::Get()->CreateFolders();
        // rewards.xml must sit under the data root before any test loads it, and releasing the
        // profile keeps one test's player out of the next.
        ASSERT_TRUE(harness::WriteFile(mFolder + "/assets/rewards.xml", kRewardsXml));
        InstallUserRecords();
        TUserInfo::Release();
    }
    void TearDown() override {
        // Clearing the write fault last means a failing test cannot leave one behind for the next.
        ForgetGameState();
        RemoveUserRecords();
        SetWriteFault(TWriteFault::None);
    }

    static void ForgetGameState() { ForgetGameStateAsAnExitWould(); }

    // The order start-up reads things in: the settings and the profile before the reward list exists.
    static TSettings* StartUp() {
        // The profile is read while the reward list is still empty, and the rewards come only
        // after it. ResetPerPlay clears what lasts one play, such as the last score.
        TSettings* settings = CreateSettings("mysettings");
        settings->LoadSettings();
        settings->LoadProfile();
        LoadRewardsAndProfile("rewards.xml");
        TRewardConnector::Get().ResetPerPlay();
        return settings;
    }

    // A first user "ann" who has played: two rewards, counters, a difficulty and progress, saved.
    static TSettings* PlayedUser() {
        // The reward list must exist before the flags below are set on its entries.
        LoadRewards("rewards.xml");
        TSettings* settings = CreateSettings("mysettings");
        settings->AddUser("ann");
        // Rewards 0 and 2 give the flag bytes 1, 0, 1, 0.
        GetRewardList()[0]->SetObtained();
        GetRewardList()[2]->SetObtained();
        TRewardConnector& counters = TRewardConnector::Get();
        counters.mLevelsWon = 6;
        counters.mHiddenCellsFound = 2;
        counters.mLevelsWithThreeStars = 1;
        counters.mLastScore = 500; // not saved
        SetProfileDifficulty(ExpertPreset());
        TUserInfo* profile = TUserInfo::Get();
        profile->SetDifficultyChoice(2);
        profile->GetModeProgress(0).mModePlayed = true;
        profile->GetModeProgress(0).mLevels[1].mBestScore = 400;
        profile->AddScore(400);
        // ann is the first user, so this writes user1.
        settings->SaveProgress();
        return settings;
    }

    static std::string PathOf(const std::string& file) { return harness::UserFolder() + "/" + file; }

    std::string mFolder = harness::MakeTempFolder();
    harness::ScopedDataRoot mRoot{mFolder};
    // Two levels in the main set and one in the second, the counts kEnginePartBytes assumes.
    harness::FixedLevelSets mSets{{2}, {1}};
};

TEST_F(UserRecordsTest, GameRecordsCloseTheProfileFile) {
    PlayedUser();

    // The 4 bytes ahead of the payload are cut off before comparing.
    const std::string payload = harness::ReadFile(PathOf("user1")).substr(4);
    // The four reward flags, then nine 32-bit counters holding among them the score 400, 6 levels
    // won, 1 three-star level and 2 hidden cells, then the expert preset. The last score of 500
    // appears nowhere.
    const SaveBytes tail =
        SaveBytes().U8(1).U8(0).U8(1).U8(0).I32(400).I32(0).I32(0).I32(6).I32(0).I32(1).I32(0).I32(2).I32(0).Raw(
            ExpertPresetBytes().Payload());
    // Guards the substr below, which throws past the end.
    ASSERT_GT(payload.size(), kEnginePartBytes);
    EXPECT_EQ(payload.substr(kEnginePartBytes), tail.Payload());
}

TEST_F(UserRecordsTest, RestartKeepsRewardsCountersAndDifficulty) {
    TSettings* settings = PlayedUser();
    // Kept to compare against the file written again after the restart.
    const std::string saved = harness::ReadFile(PathOf("user1"));

    ForgetGameState();
    settings = StartUp();
    std::vector<bool> obtained;
    for (const auto& reward : GetRewardList()) {
        obtained.push_back(reward->mObtained);
    }
    EXPECT_EQ(obtained, (std::vector<bool>{true, false, true, false}));
    const TRewardConnector& counters = TRewardConnector::Get();
    EXPECT_EQ(counters.mModeScore, 400);
    EXPECT_EQ(counters.mLevelsWon, 6);
    EXPECT_EQ(counters.mHiddenCellsFound, 2);
    EXPECT_EQ(counters.mLevelsWithThreeStars, 1);
    // The last score is not saved, and ResetPerPlay clears it.
    EXPECT_EQ(counters.mLastScore, 0);
    EXPECT_EQ(GetProfileDifficulty().mTimeEntries.size(), 2u);
    EXPECT_TRUE(TUserInfo::Get()->GetModeProgress(0).mModePlayed);

    // Saving again after the restart writes the same bytes: nothing was lost or shifted.
    EXPECT_TRUE(TUserInfo::Get()->Load("user:user1")) << "the file is read exactly";
    settings->SaveProgress();
    EXPECT_EQ(harness::ReadFile(PathOf("user1")), saved);
}

TEST_F(UserRecordsTest, DifficultyTimeEntriesSurviveSaveAndReload) {
    LoadRewards("rewards.xml");
    TSettings* settings = CreateSettings("mysettings");
    settings->AddUser("ann");
    SetProfileDifficulty(ExpertPreset());
    ASSERT_TRUE(settings->SaveProfile());

    // Defaults in memory, so what follows can only come from the file.
    GetProfileDifficulty() = TBaseMosaicSettings();
    ASSERT_TRUE(settings->LoadProfile());
    const TBaseMosaicSettings& loaded = GetProfileDifficulty();
    ASSERT_EQ(loaded.mTimeEntries.size(), 2u);
    EXPECT_FLOAT_EQ(loaded.mTimeEntries[0].mSecondsPerItem, 2.5f);
    EXPECT_EQ(loaded.mTimeEntries[1].mGameType, 9);
    EXPECT_FLOAT_EQ(loaded.mTimeEntries[1].mSecondsPerItem, 1.75f);
    EXPECT_EQ(loaded.mHintRecharge, 90);
    EXPECT_EQ(loaded.mMaxErrors, 1);
}

TEST_F(UserRecordsTest, SetDifficultyCopiesThePresetAndTellsTheListener) {
    SettingsListener listener;
    TUserInfo::Get()->SetListener(&listener);
    const TBaseMosaicSettings preset = ExpertPreset();
    // One change gives one notification, and the stored copy writes the same bytes as the preset.
    SetProfileDifficulty(preset);
    EXPECT_EQ(listener.changes, 1);
    TBufferBin bytes;
    GetProfileDifficulty().Write(bytes);
    EXPECT_EQ(std::string(bytes.GetBytes().begin(), bytes.GetBytes().end()), ExpertPresetBytes().Payload());
    TUserInfo::Get()->SetListener(nullptr);
}

TEST_F(UserRecordsTest, NewPlayerInheritsNothingFromTheOneBefore) {
    TSettings* settings = PlayedUser();
    // A fresh tail: four zero reward flags, 36 zero bytes for the nine 32-bit counters, then the
    // default difficulty.
    const std::string freshTail = SaveBytes()
                                      .U8(0)
                                      .U8(0)
                                      .U8(0)
                                      .U8(0)
                                      .Raw(std::string(36, '\0'))
                                      .Raw(DefaultDifficultyBytes().Payload())
                                      .Payload();

    settings->AddUser("boris");
    // boris is the second user, so his file is user2; the offset skips the 4-byte prefix and the
    // engine part.
    EXPECT_EQ(harness::ReadFile(PathOf("user2")).substr(4 + kEnginePartBytes), freshTail);

    // A selected player whose file is gone starts fresh too, not with the last player's records.
    settings->SelectUser(0);
    ASSERT_TRUE(GetRewardList()[0]->mObtained);
    std::remove(PathOf("user2").c_str());
    // The backup goes too, so nothing can stand in for the missing file.
    std::remove(PathOf("user2.bak").c_str());
    settings->SelectUser(1);
    // Selecting boris must clear ann's records in memory rather than keep them.
    EXPECT_FALSE(GetRewardList()[0]->mObtained);
    EXPECT_EQ(TRewardConnector::Get().mLevelsWon, 0);
    EXPECT_TRUE(GetProfileDifficulty().mTimeEntries.empty());
    EXPECT_EQ(GetProfileDifficulty().mHintRecharge, 30);
}

TEST_F(UserRecordsTest, ProfileShorterThanItsRecordsLoadsWhatItHas) {
    TSettings* settings = PlayedUser();
    const std::string payload = harness::ReadFile(PathOf("user1")).substr(4);
    // The payload is cut by one byte and wrapped again with WithCrc, so only the file's length is
    // wrong.
    ASSERT_TRUE(harness::WriteFile(PathOf("user1"), SaveBytes::WithCrc(payload.substr(0, payload.size() - 1))));

    ForgetGameState();
    LoadRewards("rewards.xml");
    settings = CreateSettings("mysettings");
    ASSERT_TRUE(settings->LoadSettings());
    // The load reports false, but every field read before the cut is kept.
    EXPECT_FALSE(settings->LoadProfile());
    EXPECT_TRUE(GetRewardList()[2]->mObtained);
    EXPECT_EQ(TRewardConnector::Get().mLevelsWon, 6);
    ASSERT_EQ(GetProfileDifficulty().mTimeEntries.size(), 1u) << "the cut last entry is dropped";
    // Each time entry is 8 bytes, so one byte short costs the whole second entry and leaves the
    // first at 2.5.
    EXPECT_FLOAT_EQ(GetProfileDifficulty().mTimeEntries[0].mSecondsPerItem, 2.5f);
    // A short file is not moved aside as bad.
    EXPECT_FALSE(harness::PathExists(PathOf("user1.bad")));
}

// The reward bytes carry no count. A profile saved before "rewards.xml" gained a fifth reward is read one
// byte per reward now listed: the fifth flag takes the counters' first byte, everything after it is read
// one byte late, and the load reports that the payload was not read exactly.
TEST_F(UserRecordsTest, ProfileSavedUnderFewerRewardsIsReadShiftedAndReportedInexact) {
    TSettings* settings = PlayedUser();

    ForgetGameState();
    // A fifth reward, bell, is added after ann's file was saved under four.
    ASSERT_TRUE(harness::WriteFile(mFolder + "/assets/rewards.xml", R"(<rewards>
  <reward id="cup"/><reward id="key"/><reward id="map"/><reward id="coin"/><reward id="bell"/>
</rewards>)"));
    LoadRewards("rewards.xml");
    settings = CreateSettings("mysettings");
    ASSERT_TRUE(settings->LoadSettings());
    EXPECT_FALSE(settings->LoadProfile());

    std::vector<bool> obtained;
    for (const auto& reward : GetRewardList()) {
        obtained.push_back(reward->mObtained);
    }
    // Mode score 400 starts with the byte 0x90.
    EXPECT_EQ(obtained, (std::vector<bool>{true, false, true, false, true}));
    // Read one byte late, the levels-won counter no longer comes out as 6.
    EXPECT_NE(TRewardConnector::Get().mLevelsWon, 6);
    EXPECT_FALSE(harness::PathExists(PathOf("user1.bad"))) << "the file itself is sound";
}

} // namespace
