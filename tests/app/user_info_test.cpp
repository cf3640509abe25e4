/*
 * Tests the player profile singleton TUserInfo: the exact bytes it saves, reading them back, its
 * key–value pairs and listener, the bounds it holds counters, scores, volumes, stages and levels
 * to, and how it handles damaged, short, overlong or missing files. Expected files are built with
 * SaveBytes, a fixed head followed by one ModeBytes record per mode, and compared with what Save
 * writes. Level lists are sized from the fixture's FixedLevelSets, so changing the sets between a
 * save and a load reshapes them. SetUp and TearDown release the singleton and clear the records
 * and write fault, so no test sees another's state.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/app_config.h"
#include "app/file_object.h"
#include "app/user_info.h"
#include "harness/harness.h"
#include "harness/save_bytes.h"

namespace {

using harness::SaveBytes;

// One mode record as the file holds it.
struct ModeBytes {
    // The defaults give an unplayed mode: stage 0, no level (-1), and of the five state bytes only
    // state2 set.
    int stage = 0;
    int level = -1;
    int levelScore = 0;
    int score = 0;
    int fifth = 0;
    int state4 = 0;
    int state5 = 0;
    int state3 = 0;
    int running = 0;
    int state2 = 1;
    // Seven flag bytes, written in order after the five state bytes.
    std::array<int, 7> flags{};
    std::vector<std::array<int, 3>> levels; // last time, best score, best stars
};

// The five state bytes are written as state4, state5, state3, running, state2, not in field order.
// The fixed part is 20 + 5 + 7 + 4 = 36 bytes, and each level adds 12, so three levels give 72
// bytes.
void AppendMode(SaveBytes& bytes, const ModeBytes& mode) {
    bytes.I32(mode.stage).I32(mode.level).I32(mode.levelScore).I32(mode.score).I32(mode.fifth);
    bytes.U8(mode.state4).U8(mode.state5).U8(mode.state3).U8(mode.running).U8(mode.state2);
    for (int flag : mode.flags) {
        bytes.U8(flag);
    }
    bytes.I32(static_cast<int>(mode.levels.size()));
    for (const auto& level : mode.levels) {
        bytes.I32(level[0]).I32(level[1]).I32(level[2]);
    }
}

ModeBytes UnplayedMode(int levels) {
    ModeBytes mode;
    mode.levels.assign(static_cast<size_t>(levels), {0, 0, 0});
    return mode;
}

// The payload of a profile nobody has touched: volumes 0.4, 0.5, 0.5, no pairs, difficulty not chosen.
SaveBytes NewProfileBytes(int mainLevels, int secondLevels) {
    SaveBytes bytes;
    // Head of 26 bytes: header, music volume, then the second and first group volumes in
    // thousandths, counter, two bytes, an int16 pair count, the difficulty byte and the current
    // mode.
    bytes.I32(1000).I32(400).I32(500).I32(500).I32(0).U8(0).U8(0).I16(0).U8(4).U8(0);
    AppendMode(bytes, UnplayedMode(mainLevels));
    AppendMode(bytes, UnplayedMode(secondLevels));
    return bytes;
}

struct RecordingUserListener : TBaseUserInfoListener {
    void OnKeyAdded(const std::string& key, const std::string& value) override {
        calls.push_back("added " + key + "=" + value);
    }
    void OnKeyChanged(const std::string& key, const std::string& value) override {
        calls.push_back("changed " + key + "=" + value);
    }
    void OnSettingsChanged() override { calls.push_back("settings"); }
    std::vector<std::string> calls;
};

// Records that only note what the profile asks of them.
struct NotingRecords : TUserInfoRecords {
    void WriteRewards(TBaseBuffer&) const override {}
    void ReadRewards(TBaseBuffer&) override {}
    void WriteCounters(TBaseBuffer&) const override {}
    void ReadCounters(TBaseBuffer&) override {}
    void WriteDifficulty(TBaseBuffer&) const override {}
    void ReadDifficulty(TBaseBuffer&) override {}
    // Stands for the game's counters and difficulty, which a reset returns to a new player's values.
    void Reset() override { held = 0; }
    void SetModeScore(int total) override { modeScore = total; }
    int held = 0;
    int modeScore = -1;
};

class UserInfoTest : public testing::Test {
protected:
    void SetUp() override {
        TAppConfig::Get()->CreateFolders();
        // Released so that the next Get builds a new profile with default values.
        TUserInfo::Release();
    }
    void TearDown() override {
        TUserInfo::Release();
        // Detaches any records a test installed, since those live on the test's stack.
        SetUserInfoRecords(nullptr);
        SetWriteFault(TWriteFault::None);
    }

    // The real path of a "user:" name, for reading or writing its bytes directly.
    static std::string PathOf(const std::string& file) { return harness::UserFolder() + "/" + file; }

    // Main set: stages of 2 and 1 levels; second set: one stage of 4.
    harness::FixedLevelSets mSets{{2, 1}, {4}};
};

TEST_F(UserInfoTest, NewProfileSavesTheResetLayout) {
    ASSERT_TRUE(TUserInfo::Get()->Save("user:user1"));
    // 3 and 4 are the fixture's level counts: 2 + 1 in the main set and 4 in the second.
    EXPECT_EQ(harness::ReadFile(PathOf("user1")), NewProfileBytes(3, 4).File());
}

TEST_F(UserInfoTest, ProgressOfBothModesHasTheFileLayoutAndReadsBack) {
    TUserInfo* profile = TUserInfo::Get();
    // Volumes whose float times 1000 falls just short of a whole number: rounded, not truncated.
    profile->SetMusicVolume(0.251f);
    profile->SetGroupVolume(0, 0.506f);
    profile->SetGroupVolume(1, 0.511f);
    profile->SetGroupVolume(2, 0.1f);
    // In the file, group 1 (511) comes before group 0 (506), and group 2 is not written.
    profile->AddToCounter(12);
    profile->SetFlag();
    profile->AddPair("tip.map", "true");
    profile->AddPair("NewGame", "yes");
    profile->SetDifficultyChoice(2);
    profile->SetCurrentMode(1);
    TModeProgress& main = profile->GetModeProgress(0);
    main.mStage = 1;
    main.mLevel = 0;
    main.mLevelScore = 150;
    main.mScore = 900;
    main.mFifthValue = 7;
    main.mLevelRunning = true;
    main.mModePlayed = true;
    main.mHelpShown[2] = true;
    // The picture levels' help page keeps its flag in the fifth byte, the first spare one before it had a use.
    main.mHelpShown[4] = true;
    main.mSpareFlags[0] = true;
    main.mLevels[0] = {99, 61, 300, 3};
    main.mLevels[2] = {0, 45, 120, 1};
    TModeProgress& second = profile->GetModeProgress(1);
    second.mLevel = 3;
    second.mScore = 40;
    second.mStateByte2 = false;
    second.mStateByte4 = true;
    second.mStateByte5 = true;
    second.mHelpShown[0] = true;
    second.mLevels[3] = {0, 200, 75, 2};
    ASSERT_TRUE(profile->Save("user:user1"));

    SaveBytes expected;
    // Two pairs, each a key and a value string, then difficulty 2 and current mode 1.
    expected.I32(1000).I32(251).I32(511).I32(506).I32(12).U8(1).U8(0).I16(2);
    expected.Str("tip.map").Str("true").Str("NewGame").Str("yes").U8(2).U8(1);
    // Each level result loses its first member: {99, 61, 300, 3} is written as {61, 300, 3}.
    // mModePlayed lands in state3, mLevelRunning in running, and help flags 2 and 4 and spare flag
    // 0 land at flag bytes 2, 4 and 5.
    ModeBytes mainBytes{
        1, 0, 150, 900, 7, 0, 0, 1, 1, 1, {0, 0, 1, 0, 1, 1, 0}, {{61, 300, 3}, {0, 0, 0}, {45, 120, 1}}};
    ModeBytes secondBytes{
        0, 3, 0, 40, 0, 1, 1, 0, 0, 0, {1, 0, 0, 0, 0, 0, 0}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {200, 75, 2}}};
    AppendMode(expected, mainBytes);
    AppendMode(expected, secondBytes);
    ASSERT_EQ(harness::ReadFile(PathOf("user1")), expected.File());

    TUserInfo::Release();
    ASSERT_TRUE(TUserInfo::Get()->Load("user:user1"));
    // Saving again after a fresh load gives the same bytes, which shows every saved field is read
    // back.
    ASSERT_TRUE(TUserInfo::Get()->Save("user:user2"));
    EXPECT_EQ(harness::ReadFile(PathOf("user2")), expected.File());
    EXPECT_FLOAT_EQ(TUserInfo::Get()->GetGroupVolume(0), 0.506f);
    // The third group is not saved: it comes back at its default.
    EXPECT_FLOAT_EQ(TUserInfo::Get()->GetGroupVolume(2), 0.5f);
    EXPECT_EQ(TUserInfo::Get()->GetModeProgress(0).mLevels[0].mScratch, 0);
}

TEST_F(UserInfoTest, PairsTellTheListenerOnlyOfRealChanges) {
    struct Step {
        bool set; // SetValue, else AddPair
        const char* key;
        const char* value;
        const char* call; // "" when the listener hears nothing
    };
    // Trace: adding an identical pair is silent, while adding tip=false appends a second "tip".
    // SetValue changes only the first "tip" from true to false, then is silent when nothing
    // differs. "Tip" is a new key, because case counts.
    const Step steps[] = {
        {false, "tip", "true", "added tip=true"},
        {false, "tip", "true", ""},
        {false, "tip", "false", "added tip=false"},
        {true, "tip", "false", "changed tip=false"},
        {true, "tip", "false", ""},
        {true, "Tip", "true", "added Tip=true"},
        {true, "level", "3", "added level=3"},
    };
    RecordingUserListener listener;
    TUserInfo* profile = TUserInfo::Get();
    profile->SetListener(&listener);
    for (const Step& step : steps) {
        listener.calls.clear();
        if (step.set) {
            profile->SetValue(step.key, step.value);
        } else {
            profile->AddPair(step.key, step.value);
        }
        std::vector<std::string> expected;
        // An empty call text means the step must reach the listener not at all.
        if (step.call[0] != '\0') {
            expected.push_back(step.call);
        }
        EXPECT_EQ(listener.calls, expected) << (step.set ? "set " : "add ") << step.key << "=" << step.value;
    }
    // SetValue changed the first pair of its key only; keys compare with their letter case.
    std::vector<std::string> pairs;
    for (const TUserPair& pair : profile->GetPairs()) {
        pairs.push_back(pair.mKey + "=" + pair.mValue);
    }
    EXPECT_EQ(pairs, (std::vector<std::string>{"tip=false", "tip=false", "Tip=true", "level=3"}));
    EXPECT_TRUE(profile->HasPair("Tip", "true"));
    EXPECT_FALSE(profile->HasPair("tip", "true"));
    EXPECT_FALSE(profile->HasKey("TIP"));
    profile->SetListener(nullptr);
}

// The profile outlives its listeners: one deleted while set reads as gone and is never called.
TEST_F(UserInfoTest, AListenerDeletedWhileSetHearsNothing) {
    auto listener = std::make_unique<RecordingUserListener>();
    TUserInfo* profile = TUserInfo::Get();
    profile->SetListener(listener.get());
    profile->AddPair("tip", "true");
    EXPECT_EQ(listener->calls, std::vector<std::string>{"added tip=true"});
    listener.reset();
    // After the reset the profile reports no listener, and the changes below still apply to the
    // pairs without calling anyone.
    EXPECT_EQ(profile->GetListener(), nullptr);
    profile->SetValue("tip", "false");
    profile->AddPair("map", "true");
    profile->NotifySettingsChanged();
    EXPECT_TRUE(profile->HasPair("tip", "false"));
    EXPECT_TRUE(profile->HasPair("map", "true"));
}

TEST_F(UserInfoTest, CounterAndScoreNeverGoBelowZero) {
    struct Case {
        int start;
        int delta;
        int expected;
    };
    // Sums saturate: INT_MAX - 1 + 5 gives INT_MAX, not a wrapped negative, and 10 + INT_MIN gives
    // 0.
    const Case cases[] = {{3, -5, 0}, {3, 4, 7}, {0, -1, 0}, {INT_MAX - 1, 5, INT_MAX}, {10, INT_MIN, 0}};
    NotingRecords records;
    SetUserInfoRecords(&records);
    TUserInfo* profile = TUserInfo::Get();
    for (const Case& c : cases) {
        profile->Reset();
        profile->AddToCounter(c.start);
        profile->AddToCounter(c.delta);
        EXPECT_EQ(profile->GetCounter(), c.expected) << c.start << " + " << c.delta;

        profile->SetCurrentMode(1);
        profile->AddScore(c.start);
        profile->AddScore(c.delta);
        EXPECT_EQ(profile->GetModeProgress(1).mScore, c.expected) << c.start << " + " << c.delta;
        EXPECT_EQ(profile->GetModeProgress(0).mScore, 0);
        // Each change of the mode score hands the new total to the records.
        EXPECT_EQ(records.modeScore, c.expected);
    }
}

TEST_F(UserInfoTest, AdvanceStageWalksTheCurrentModesOwnLevelSet) {
    struct Case {
        int mode;
        int stage;
        int level;
        int result;
        int stageAfter;
        int levelAfter;
    };
    // Main set: stages of 2 and 1 levels; second set: one stage of 4 levels. A damaged profile's stage is
    // any int; from stage -1 (none yet) the further stage 0 exists.
    const Case cases[] = {
        {0, 0, 0, 1, 0, 0},    {0, 0, 1, 0, 1, -1},       {0, 1, 0, 2, 0, -1},       {0, 0, -1, 1, 0, -1},
        {1, 0, 1, 1, 0, 1},    {1, 0, 2, 1, 0, 2},        {1, 0, 3, 2, 0, -1},       {0, -3, 0, 2, 0, -1},
        {0, 7, 0, 2, 0, -1},   {0, INT_MAX, 0, 2, 0, -1}, {0, INT_MIN, 0, 2, 0, -1}, {0, -1, -1, 0, 0, -1},
        {1, -1, -1, 0, 0, -1},
    };
    TUserInfo* profile = TUserInfo::Get();
    for (const Case& c : cases) {
        profile->Reset();
        profile->SetCurrentMode(c.mode);
        TModeProgress& progress = profile->GetCurrentModeProgress();
        progress.mStage = c.stage;
        progress.mLevel = c.level;
        EXPECT_EQ(profile->AdvanceStage(), c.result) << c.mode << " " << c.stage << " " << c.level;
        EXPECT_EQ(progress.mStage, c.stageAfter) << c.mode << " " << c.stage << " " << c.level;
        EXPECT_EQ(progress.mLevel, c.levelAfter) << c.mode << " " << c.stage << " " << c.level;
    }
}

TEST_F(UserInfoTest, AnyModeOtherThanZeroUsesTheSecondRecord) {
    TUserInfo* profile = TUserInfo::Get();
    for (int mode : {1, 5, 255, -1}) {
        profile->SetCurrentMode(mode);
        // Compared by address, so both calls must reach the same record object.
        EXPECT_EQ(&GetCurrentModeProgress(), &profile->GetModeProgress(1)) << mode;
    }
    profile->SetCurrentMode(0);
    EXPECT_NE(&GetCurrentModeProgress(), &profile->GetModeProgress(1));
}

TEST_F(UserInfoTest, FirstStageChecksCountItsLevels) {
    struct Case {
        std::vector<int> scores; // best scores of the first levels of the record
        bool secondSet;
        bool done;
        bool five;
    };
    // The main set's first stage now has six levels, and the second set's first stage has none.
    mSets.Set(0, {6, 2});
    mSets.Set(1, {0, 3});
    // A level counts as done unless its best score is 0, so -2 counts. Five of six gives five but
    // not done, and an empty first stage is done at once.
    const Case cases[] = {
        {{5, 5, 5, 5, 5, 5}, false, true, true},   {{5, 5, 5, 5, 5, 0}, false, false, true},
        {{5, 5, 5, 5, 0, 0}, false, false, false}, {{0, 0, 0, 0, 0, 0}, true, true, false},
        {{5, 5, 5, 5, 5, -2}, false, true, true},
    };
    TUserInfo* profile = TUserInfo::Get();
    for (const Case& c : cases) {
        profile->Reset();
        TModeProgress& progress = profile->GetModeProgress(0);
        for (size_t i = 0; i < c.scores.size(); ++i) {
            progress.mLevels[i].mBestScore = c.scores[i];
        }
        EXPECT_EQ(progress.IsFirstStageDone(c.secondSet), c.done) << testing::PrintToString(c.scores);
        EXPECT_EQ(progress.HasFiveLevelsDone(c.secondSet), c.five) << testing::PrintToString(c.scores);
    }
}

TEST_F(UserInfoTest, LevelRecordsFollowTheCurrentLevelSetsWhateverTheFileHolds) {
    TUserInfo* profile = TUserInfo::Get();
    for (size_t i = 0; i < 3; ++i) {
        profile->GetModeProgress(0).mLevels[i].mBestScore = 10 + static_cast<int>(i);
    }
    for (size_t i = 0; i < 4; ++i) {
        profile->GetModeProgress(1).mLevels[i].mBestStars = 1 + static_cast<int>(i);
    }
    ASSERT_TRUE(profile->Save("user:user1"));

    // Main shrinks from 3 levels to 1 and second grows from 4 to 6, so the load cuts the main list
    // and pads the second with zero results.
    mSets.Set(0, {1});
    mSets.Set(1, {3, 3});
    TUserInfo::Release();
    ASSERT_TRUE(TUserInfo::Get()->Load("user:user1"));
    const std::vector<TLevelProgress>& main = TUserInfo::Get()->GetModeProgress(0).mLevels;
    const std::vector<TLevelProgress>& second = TUserInfo::Get()->GetModeProgress(1).mLevels;
    ASSERT_EQ(main.size(), 1u);
    EXPECT_EQ(main[0].mBestScore, 10);
    ASSERT_EQ(second.size(), 6u);
    for (size_t i = 0; i < second.size(); ++i) {
        EXPECT_EQ(second[i].mBestStars, i < 4 ? static_cast<int>(i) + 1 : 0) << i;
    }
}

TEST_F(UserInfoTest, ResetMakesAPlayedProfileLookNew) {
    NotingRecords records;
    SetUserInfoRecords(&records);
    RecordingUserListener listener;
    TUserInfo* profile = TUserInfo::Get();
    profile->SetListener(&listener);
    profile->SetMusicVolume(0.9f);
    profile->SetGroupVolume(2, 0.2f);
    profile->AddToCounter(4);
    profile->SetFlag();
    profile->AddPair("help0", "true");
    profile->SetDifficultyChoice(1);
    profile->SetCurrentMode(1);
    for (int mode = 0; mode < TUserInfo::kModeCount; ++mode) {
        TModeProgress& progress = profile->GetModeProgress(mode);
        progress.mStage = 1;
        progress.mLevel = 2;
        progress.mScore = 50;
        progress.mLevelRunning = true;
        progress.mModePlayed = true;
        progress.mStateByte2 = false;
        progress.mHelpShown[3] = true;
        progress.mLevels.assign(9, {1, 2, 3, 4});
    }
    records.held = 5;

    // Reset keeps the listener but returns everything else, group 2's volume and the records'
    // state included, to a new profile's values.
    profile->Reset();
    ASSERT_TRUE(profile->Save("user:user1"));
    EXPECT_EQ(harness::ReadFile(PathOf("user1")), NewProfileBytes(3, 4).File());
    EXPECT_FLOAT_EQ(profile->GetGroupVolume(2), 0.5f);
    EXPECT_EQ(records.held, 0) << "the game's records are reset with the profile";
    EXPECT_EQ(profile->GetListener(), &listener);
    profile->SetListener(nullptr);
}

// Offsets in the payload of a profile without pairs.
constexpr size_t kPairCountAt = 22;
// 26 bytes of head, then 32 into the main record: five ints, five state bytes and seven flag bytes
// come before its level count.
constexpr size_t kMainLevelCountAt = 26 + 32;

// The harness's frame damages plus three payload patches: a wrong header, 500 pairs and a million
// 12-byte level results, each more than the remaining bytes could hold.
std::vector<harness::FileDamage> ProfileDamages() {
    std::vector<harness::FileDamage> damages = harness::FrameDamages();
    damages.push_back(harness::PatchedAt("header not 1000", 0, SaveBytes().I32(999)));
    damages.push_back(harness::PatchedAt("pair count beyond the bytes", kPairCountAt, SaveBytes().I16(500)));
    damages.push_back(harness::PatchedAt("level count beyond the bytes", kMainLevelCountAt, SaveBytes().I32(1000000)));
    return damages;
}

// A negative count is no damage: it reads no pairs or no level results, and the file goes on after it.
TEST_F(UserInfoTest, NegativeCountsReadNothing) {
    SaveBytes bytes;
    // Counter 7, a pair count of -1, difficulty 2 and mode 0.
    bytes.I32(1000).I32(400).I32(500).I32(500).I32(7).U8(0).U8(0).I16(-1).U8(2).U8(0);
    ModeBytes main = UnplayedMode(0);
    main.stage = 1;
    main.level = 0;
    main.score = 60;
    AppendMode(bytes, main);
    std::string payload = bytes.Payload();
    // The main record's level count, written as 0 above, becomes -1.
    payload.replace(payload.size() - 4, 4, SaveBytes().I32(-1).Payload());
    // The altered payload is taken as the start of a new file, so the second record follows it.
    bytes = SaveBytes().Raw(payload);
    AppendMode(bytes, UnplayedMode(4));
    ASSERT_TRUE(harness::WriteFile(PathOf("user1"), bytes.File()));

    TUserInfo* profile = TUserInfo::Get();
    // State from before the load shows the load replaces it: the pairs are cleared and level 0 is
    // zeroed, while the list keeps the 3 levels of the main set.
    profile->AddPair("old", "pair");
    profile->GetModeProgress(0).mLevels[0].mBestScore = 9;
    EXPECT_TRUE(profile->Load("user:user1"));
    EXPECT_TRUE(profile->GetPairs().empty());
    EXPECT_EQ(profile->GetCounter(), 7);
    EXPECT_EQ(profile->GetDifficultyChoice(), 2);
    const TModeProgress& loaded = profile->GetModeProgress(0);
    EXPECT_EQ(loaded.mStage, 1);
    EXPECT_EQ(loaded.mScore, 60);
    ASSERT_EQ(loaded.mLevels.size(), 3u);
    EXPECT_EQ(loaded.mLevels[0].mBestScore, 0);
    EXPECT_EQ(profile->GetModeProgress(1).mLevels.size(), 4u);
    // Negative counts load without complaint, so nothing is set aside.
    EXPECT_FALSE(harness::PathExists(PathOf("user1.bad")));
}

TEST_F(UserInfoTest, DamagedFileIsSetAsideAndItsBackupLoaded) {
    for (const harness::FileDamage& damage : ProfileDamages()) {
        SCOPED_TRACE(damage.name);
        TUserInfo* profile = TUserInfo::Get();
        profile->Reset();
        profile->AddToCounter(5);
        // Saving again turns this first save, with counter 5, into the backup, while the current
        // file holds 9.
        ASSERT_TRUE(profile->Save("user:user1")); // becomes the backup
        profile->AddToCounter(4);
        ASSERT_TRUE(profile->Save("user:user1"));
        const std::string good = harness::ReadFile(PathOf("user1"));
        const std::string damaged = damage.make(good);
        ASSERT_TRUE(harness::WriteFile(PathOf("user1"), damaged));

        profile->Reset();
        profile->AddToCounter(77);
        // The damaged file moves to ".bad" and the backup's counter of 5 replaces the 77.
        EXPECT_TRUE(profile->Load("user:user1"));
        EXPECT_EQ(profile->GetCounter(), 5);
        EXPECT_EQ(harness::ReadFile(PathOf("user1.bad")), damaged);
        EXPECT_FALSE(harness::PathExists(PathOf("user1")));
        EXPECT_TRUE(harness::LogContains("damaged file " + PathOf("user1")));
        // Both are removed so that the next damage starts from a folder with no leftovers.
        std::remove(PathOf("user1.bad").c_str());
        std::remove(PathOf("user1.bak").c_str());
    }
}

// A save file's bytes in memory load as the file does; damaged bytes change nothing.
TEST_F(UserInfoTest, SaveFileBytesInMemoryLoadAsTheFile) {
    TUserInfo* profile = TUserInfo::Get();
    profile->Reset();
    profile->AddToCounter(12);
    profile->GetModeProgress(1).mLevels[2].mBestScore = 31;
    ASSERT_TRUE(profile->Save("user:user1"));
    const std::string good = harness::ReadFile(PathOf("user1"));
    for (const harness::FileDamage& damage : ProfileDamages()) {
        SCOPED_TRACE(damage.name);
        profile->Reset();
        profile->AddToCounter(77);
        // A rejected buffer leaves the whole profile as it was: no partial load.
        EXPECT_FALSE(profile->LoadBytes(damage.make(good)));
        EXPECT_EQ(profile->GetCounter(), 77);
        EXPECT_EQ(profile->GetModeProgress(1).mLevels[2].mBestScore, 0);
    }
    profile->Reset();
    EXPECT_TRUE(profile->LoadBytes(good));
    EXPECT_EQ(profile->GetCounter(), 12);
    EXPECT_EQ(profile->GetModeProgress(1).mLevels[2].mBestScore, 31);
    ASSERT_TRUE(profile->Save("user:user2"));
    EXPECT_EQ(harness::ReadFile(PathOf("user2")), good);
}

TEST_F(UserInfoTest, AModeStageOrLevelNoSetHasTakesItsDefaultAndIsLogged) {
    struct Case {
        const char* what;
        int mode, stage, level;
        int modeAfter, stageAfter, levelAfter;
        const char* line;
    };
    // Main set: stages of 2 and 1 levels. The second mode's record stays whole.
    const Case cases[] = {
        {"all in range", 0, 1, 0, 0, 1, 0, nullptr},
        {"no level yet", 1, -1, -1, 1, -1, -1, nullptr},
        {"mode 255", 255, 0, 1, 0, 0, 1, "profile: mode 255 out of range, 0 used"},
        {"stage past the set", 0, 2, 0, 0, 0, 0, "profile: stage 2 of mode 0 out of range, 0 used"},
        {"negative stage", 0, -7, 0, 0, 0, 0, "profile: stage -7 of mode 0 out of range, 0 used"},
        {"level past its stage", 0, 1, 1, 0, 1, -1, "profile: level 1 of mode 0 out of range, -1 used"},
        {"huge level", 0, 0, 1 << 30, 0, 0, -1, "profile: level 1073741824 of mode 0 out of range, -1 used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveBytes bytes;
        // The last head byte is the current mode under test, and difficulty is 1.
        bytes.I32(1000).I32(400).I32(500).I32(500).I32(0).U8(0).U8(0).I16(0).U8(1).U8(c.mode);
        ModeBytes main = UnplayedMode(3);
        main.stage = c.stage;
        main.level = c.level;
        AppendMode(bytes, main);
        ModeBytes second = UnplayedMode(4);
        // The second record's level 2 lies within its stage of four, so it must survive every
        // case.
        second.level = 2;
        AppendMode(bytes, second);
        ASSERT_TRUE(harness::WriteFile(PathOf("odd"), bytes.File()));
        TUserInfo* profile = TUserInfo::Get();
        profile->Reset();
        // Only the lines this load adds are compared.
        const size_t before = harness::LogLines().size();
        profile->Load("user:odd");
        EXPECT_EQ(profile->GetCurrentMode(), c.modeAfter);
        EXPECT_EQ(profile->GetModeProgress(0).mStage, c.stageAfter);
        EXPECT_EQ(profile->GetModeProgress(0).mLevel, c.levelAfter);
        EXPECT_EQ(profile->GetModeProgress(1).mLevel, 2);
        EXPECT_EQ(profile->GetDifficultyChoice(), 1);
        const std::vector<std::string> lines = harness::LogLines();
        const std::vector<std::string> added(lines.begin() + static_cast<long>(before), lines.end());
        EXPECT_EQ(added, c.line != nullptr ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    }
}

// Volumes are shares of full loudness, the counter and the mode score never below 0; without level sets
// to judge them by, stage and level are held far inside int so that the game can count on from them.
TEST_F(UserInfoTest, NumbersBeyondTheirBoundsAreHeldAndLogged) {
    // With no level sets, stage and level are held to fixed bounds instead.
    SetLevelSetSource(nullptr);
    SaveBytes bytes;
    // INT_MAX thousandths is about 2.14748e+06, and 2000 thousandths is 2. Both are held at 1, and
    // INT_MIN is held at 0.
    bytes.I32(1000).I32(INT_MAX).I32(INT_MIN).I32(2000).I32(-5).U8(0).U8(0).I16(0).U8(1).U8(0);
    ModeBytes main = UnplayedMode(0);
    main.stage = INT_MAX;
    main.level = INT_MIN;
    main.score = -7;
    AppendMode(bytes, main);
    AppendMode(bytes, UnplayedMode(0));
    ASSERT_TRUE(harness::WriteFile(PathOf("far"), bytes.File()));
    TUserInfo* profile = TUserInfo::Get();
    profile->Load("user:far");
    EXPECT_FLOAT_EQ(profile->GetMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(profile->GetGroupVolume(1), 0.0f);
    EXPECT_FLOAT_EQ(profile->GetGroupVolume(0), 1.0f);
    EXPECT_EQ(profile->GetCounter(), 0);
    // 536,870,912 is 2^29.
    EXPECT_EQ(profile->GetModeProgress(0).mStage, 536870912);
    EXPECT_EQ(profile->GetModeProgress(0).mLevel, -1);
    EXPECT_EQ(profile->GetModeProgress(0).mScore, 0);
    EXPECT_TRUE(harness::HasLinesInOrder(
        harness::LogLines(),
        {"profile: music volume 2.14748e+06 held at 1", "profile: voice volume -2.14748e+06 held at 0",
         "profile: sound volume 2 held at 1", "profile: counter -5 held at 0", "profile: score -7 held at 0",
         "profile: stage 2147483647 held at 536870912", "profile: level -2147483648 held at -1"}));
}

// A level's time, best score and stars, and the mode's level score, are held within 2^29 (the score is
// added up into the mode's); a long damaged list logs one line for each of them.
TEST_F(UserInfoTest, LevelRecordsBeyondTheirBoundsAreHeldWithOneLineEach) {
    SaveBytes bytes;
    bytes.I32(1000).I32(400).I32(500).I32(500).I32(0).U8(0).U8(0).I16(0).U8(1).U8(0);
    ModeBytes main = UnplayedMode(0);
    main.levelScore = INT_MIN;
    main.levels = {{INT_MIN, INT_MAX, INT_MAX}, {-1, INT_MIN, -5}, {INT_MAX, 70, 2}};
    AppendMode(bytes, main);
    AppendMode(bytes, UnplayedMode(4));
    ASSERT_TRUE(harness::WriteFile(PathOf("far"), bytes.File()));
    TUserInfo* profile = TUserInfo::Get();
    EXPECT_TRUE(profile->Load("user:far"));
    const TModeProgress& loaded = profile->GetModeProgress(0);
    EXPECT_EQ(loaded.mLevelScore, -536870912);
    ASSERT_EQ(loaded.mLevels.size(), 3u);
    // Worked rows: times and stars have 0 as their floor, while scores go down to -2^29. So a best
    // score of INT_MIN becomes -536,870,912, stars of -5 become 0, and every INT_MAX becomes 2^29.
    const int held[3][3] = {{0, 536870912, 536870912}, {0, -536870912, 0}, {536870912, 70, 2}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded.mLevels[i].mLastTime, held[i][0]);
        EXPECT_EQ(loaded.mLevels[i].mBestScore, held[i][1]);
        EXPECT_EQ(loaded.mLevels[i].mBestStars, held[i][2]);
    }
    const std::vector<std::string> lines = harness::LogLines();
    EXPECT_TRUE(harness::HasLinesInOrder(lines, {"profile: level score -2147483648 held at -536870912",
                                                 "profile: level time -2147483648 held at 0",
                                                 "profile: best score 2147483647 held at 536870912",
                                                 "profile: best stars 2147483647 held at 536870912"}));
    // Each of these three bounds is crossed twice in the list but logged only once.
    for (const char* attribute : {"level time", "best score", "best stars"}) {
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& line) {
                                    return line.find(std::string("profile: ") + attribute) != std::string::npos;
                                }),
                  1)
            << attribute;
    }
}

TEST_F(UserInfoTest, DamagedFileWithoutBackupChangesNothing) {
    for (const harness::FileDamage& damage : ProfileDamages()) {
        SCOPED_TRACE(damage.name);
        TUserInfo* profile = TUserInfo::Get();
        profile->Reset();
        profile->AddToCounter(9);
        ASSERT_TRUE(profile->Save("user:user1"));
        const std::string good = harness::ReadFile(PathOf("user1"));
        const std::string damaged = damage.make(good);
        ASSERT_TRUE(harness::WriteFile(PathOf("user1"), damaged));
        std::remove(PathOf("user1.bak").c_str());

        profile->Reset();
        profile->AddToCounter(77);
        profile->AddPair("kept", "yes");
        profile->GetModeProgress(1).mLevels[2].mBestScore = 31;
        // Without a backup the load fails, yet the in-memory profile keeps its counter, pair and
        // levels, and the damaged bytes still move to ".bad".
        EXPECT_FALSE(profile->Load("user:user1"));
        EXPECT_EQ(profile->GetCounter(), 77);
        EXPECT_TRUE(profile->HasPair("kept", "yes"));
        EXPECT_EQ(profile->GetModeProgress(1).mLevels.size(), 4u);
        EXPECT_EQ(profile->GetModeProgress(1).mLevels[2].mBestScore, 31);
        EXPECT_EQ(harness::ReadFile(PathOf("user1.bad")), damaged);
        std::remove(PathOf("user1.bad").c_str());
    }
}

TEST_F(UserInfoTest, FileThatEndsEarlyGivesWhatItHas) {
    TUserInfo* profile = TUserInfo::Get();
    profile->SetMusicVolume(0.25f);
    profile->AddPair("tip", "true");
    profile->SetDifficultyChoice(1);
    profile->SetCurrentMode(1);
    ASSERT_TRUE(profile->Save("user:user1"));
    const std::string payload = harness::ReadFile(PathOf("user1")).substr(4);
    // Cut right after the difficulty choice: the current mode and both mode records are missing.
    const size_t choiceEnd = 24 + 2 + 3 + 2 + 4 + 1;
    ASSERT_TRUE(harness::WriteFile(PathOf("user1"), SaveBytes::WithCrc(payload.substr(0, choiceEnd))));

    TUserInfo::Release();
    TUserInfo* loaded = TUserInfo::Get();
    loaded->AddToCounter(3);
    EXPECT_FALSE(loaded->Load("user:user1"));
    EXPECT_FLOAT_EQ(loaded->GetMusicVolume(), 0.25f);
    EXPECT_TRUE(loaded->HasPair("tip", "true"));
    EXPECT_EQ(loaded->GetDifficultyChoice(), 1);
    // The counter was saved as 0, so the 3 set before the load is overwritten; the current mode
    // falls back to 0 because its byte was cut off.
    EXPECT_EQ(loaded->GetCounter(), 0);
    EXPECT_EQ(loaded->GetCurrentMode(), 0);
    // Missing records read as zeros, but the levels stay sized to their sets.
    EXPECT_EQ(loaded->GetModeProgress(0).mLevels.size(), 3u);
    EXPECT_EQ(loaded->GetModeProgress(1).mLevels.size(), 4u);
    // A short file counts as incomplete, not damaged, so it is not set aside.
    EXPECT_FALSE(harness::PathExists(PathOf("user1.bad")));
}

TEST_F(UserInfoTest, TrailingBytesLoadButAreReported) {
    ASSERT_TRUE(TUserInfo::Get()->Save("user:user1"));
    const std::string payload = harness::ReadFile(PathOf("user1")).substr(4);
    ASSERT_TRUE(harness::WriteFile(PathOf("user1"), SaveBytes::WithCrc(payload + "xyz")));
    // Extra bytes after the records make the load report false, but the file stays where it is.
    EXPECT_FALSE(TUserInfo::Get()->Load("user:user1"));
    EXPECT_FALSE(harness::PathExists(PathOf("user1.bad")));
}

TEST_F(UserInfoTest, MissingFileChangesNothing) {
    TUserInfo::Get()->AddToCounter(6);
    EXPECT_FALSE(TUserInfo::Get()->Load("user:user9"));
    // A missing file leaves the profile untouched.
    EXPECT_EQ(TUserInfo::Get()->GetCounter(), 6);
}

TEST_F(UserInfoTest, FailedSaveIsReportedAndKeepsTheOldFile) {
    // One fault for each stage of the write, from opening to the final rename.
    const TWriteFault faults[] = {TWriteFault::Open, TWriteFault::Write, TWriteFault::Flush,
                                  TWriteFault::Sync, TWriteFault::Close, TWriteFault::Rename};
    TUserInfo* profile = TUserInfo::Get();
    ASSERT_TRUE(profile->Save("user:user1"));
    const std::string old = harness::ReadFile(PathOf("user1"));
    profile->AddToCounter(8);
    for (TWriteFault fault : faults) {
        SCOPED_TRACE(static_cast<int>(fault));
        SetWriteFault(fault);
        EXPECT_FALSE(profile->Save("user:user1"));
        SetWriteFault(TWriteFault::None);
        // After every failed stage, the file on disk is still the earlier save.
        EXPECT_EQ(harness::ReadFile(PathOf("user1")), old);
    }
    EXPECT_TRUE(harness::LogContains("save failed " + PathOf("user1")));
}

} // namespace
