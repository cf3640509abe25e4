// Every save the game makes, stopped at each of its steps on the disk in turn, as a kill would stop it:
// the next start must find exactly the state before the save or the one after it. Never a file half
// old and half new, a player listed without a profile to load, or a player whose progress is gone.
// Files a deleted player leaves behind are no state: a new player never takes their id.

#include <gtest/gtest.h>

#include <dirent.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/app_config.h"
#include "app/buffer.h"
#include "app/file_object.h"
#include "app/settings.h"
#include "app/user_info.h"
#include "data/rewards.h"
#include "data/user_records.h"
#include "game/game_state_reset.h"
#include "harness/harness.h"
#include "harness/save_bytes.h"
#include "room_host.h"

namespace {

const char* const kRewardsXml = R"(<rewards><reward id="cup"/><reward id="key"/></rewards>)";
const std::vector<uint8_t> kOldRoomState = {1, 0, 0, 0, 7, 7, 7, 7, 0, 0, 0, 0};
const std::vector<uint8_t> kNewRoomState = {2, 0, 0, 0, 9, 9, 0, 0, 0, 0, 5, 5, 5, 5, 5, 5};

// The files of the per-user folder by name, the log aside.
using TFolder = std::map<std::string, std::string>;

TFolder ReadFolder(const std::string& folder) {
    TFolder files;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return files;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && name != "log.txt") {
            files[name] = harness::ReadFile(folder + "/" + name);
        }
    }
    closedir(dir);
    return files;
}

void PutFolder(const std::string& folder, const TFolder& files) {
    for (const auto& [name, bytes] : ReadFolder(folder)) {
        std::remove((folder + "/" + name).c_str());
    }
    for (const auto& [name, bytes] : files) {
        harness::WriteFile(folder + "/" + name, bytes);
    }
}

std::string RoomStatePath() {
    return harness::UserFolder() + "/room.state";
}

// What a start finds: the settings, every listed player's profile as its bytes, the room viewer's last
// saved state. Whatever no start can use is a problem.
struct TFound {
    std::string settings;
    std::vector<std::string> profiles;
    std::string roomState;
    std::string problem;

    bool operator==(const TFound&) const = default;
};

void PrintTo(const TFound& found, std::ostream* out) {
    *out << "settings " << testing::PrintToString(found.settings) << ", " << found.profiles.size()
         << " profiles, room state of " << found.roomState.size() << " bytes" << (found.problem.empty() ? "" : ", ")
         << found.problem;
}

std::string ProfileBytes() {
    TBufferBin buffer;
    TUserInfo::Get()->WriteBase(buffer);
    TUserInfo::Get()->Write(buffer);
    const std::vector<uint8_t>& bytes = buffer.GetBytes();
    return std::string(bytes.begin(), bytes.end());
}

class SaveStopTest : public testing::Test {
protected:
    void SetUp() override {
        SetWorkingFolderToExe();
        TAppConfig::Get()->CreateFolders();
        ASSERT_TRUE(harness::WriteFile(mFolder + "/assets/rewards.xml", kRewardsXml));
        InstallUserRecords();
    }
    void TearDown() override {
        StopFileOperationsAt(0);
        ForgetGameState();
        RemoveUserRecords();
    }

    static void ForgetGameState() { ForgetGameStateAsAnExitWould(); }

    // Start-up's reading of the saves, as the game does it.
    static TSettings* Start() {
        ForgetGameState();
        TSettings* settings = CreateSettings("mysettings");
        settings->LoadSettings();
        settings->LoadProfile();
        LoadRewardsAndProfile("rewards.xml");
        return settings;
    }

    static TFound Find() {
        auto* settings = static_cast<TMySettings*>(Start());
        TFound found;
        found.settings = std::to_string(settings->IsFullscreen()) + std::to_string(settings->IsWideScreenOff()) +
                         std::to_string(settings->IsCustomCursor()) + " current " +
                         std::to_string(settings->GetCurrentUser());
        for (const TUserListEntry& user : settings->GetUsers()) {
            found.settings += ", " + std::to_string(user.mId) + " " + user.mName;
        }
        for (int i = 0; i < settings->GetUserCount(); ++i) {
            ClearRewards();
            LoadRewards("rewards.xml");
            TUserInfo::Get()->Reset();
            if (!settings->LoadProfileAt(i)) {
                found.problem += "player " + settings->GetUserNameAt(i) + " listed without its profile; ";
            }
            found.profiles.push_back(ProfileBytes());
        }
        found.roomState = harness::ReadFile(RoomStatePath());
        return found;
    }

    // Two players who have played, Anna current, and a room viewer's state on disk.
    static void MakePlayers() {
        TSettings* settings = Start();
        settings->AddUser("Anna");
        TUserInfo::Get()->GetModeProgress(0).mModePlayed = true;
        TUserInfo::Get()->AddScore(300);
        TRewardConnector::Get().mLevelsWon = 3;
        GetRewardList()[1]->SetObtained();
        settings->SaveProgress();
        settings->AddUser("Boris");
        TUserInfo::Get()->AddPair("tutorial", "shown");
        TUserInfo::Get()->AddScore(120);
        settings->SaveProgress();
        settings->SelectUser(0);
        ASSERT_TRUE(WriteRoomState(RoomStatePath(), kOldRoomState));
    }

    std::string mFolder = harness::MakeTempFolder();
    harness::ScopedDataRoot mRoot{mFolder};
    harness::FixedLevelSets mSets{{2}, {1}};
};

struct TSavePath {
    const char* name;
    // Changes what the game changes and saves as the game saves it, from a fresh start.
    std::function<void(TSettings&)> save;
};

const TSavePath kSavePaths[] = {
    {"settings",
     [](TSettings& s) {
         s.SetCustomCursor(false);
         s.SaveSettings();
     }},
    {"profile",
     [](TSettings& s) {
         TUserInfo::Get()->AddPair("hint", "seen");
         s.SaveProfile();
     }},
    {"adding a player", [](TSettings& s) { s.AddUser("Clara"); }},
    {"renaming a player", [](TSettings& s) { s.RenameUser("Annika"); }},
    {"deleting another player", [](TSettings& s) { s.DeleteUser(1); }},
    {"deleting the current player", [](TSettings& s) { s.DeleteUser(0); }},
    {"selecting a player", [](TSettings& s) { s.SelectUser(1); }},
    // The options window's OK: the volumes are the profile's.
    {"options",
     [](TSettings& s) {
         TUserInfo::Get()->SetMusicVolume(0.9f);
         TUserInfo::Get()->SetGroupVolume(1, 0.2f);
         s.SaveProgress();
     }},
    // A level won: its result, the score and the reward counters together.
    {"a level's result",
     [](TSettings& s) {
         TModeProgress& progress = TUserInfo::Get()->GetCurrentModeProgress();
         progress.mLevels[1].mBestScore = 250;
         ++progress.mLevel;
         TUserInfo::Get()->AddScore(250);
         TRewardConnector::Get().mLevelsWon = 4;
         GetRewardList()[0]->SetObtained();
         s.SaveProgress();
     }},
    {"a room's state in the room viewer", [](TSettings&) { WriteRoomState(RoomStatePath(), kNewRoomState); }},
};

TEST_F(SaveStopTest, EverySaveStoppedAtEveryStepLeavesTheOldStateOrTheNew) {
    MakePlayers();
    const TFolder before = ReadFolder(harness::UserFolder());
    for (const TSavePath& path : kSavePaths) {
        SCOPED_TRACE(path.name);
        PutFolder(harness::UserFolder(), before);
        const TFound old = Find();
        ASSERT_EQ(old.problem, "");
        path.save(*Start());
        const TFound saved = Find();
        ASSERT_EQ(saved.problem, "");
        ASSERT_NE(saved, old) << "the save changes nothing";

        int steps = 0;
        for (int stop = 1;; ++stop) {
            PutFolder(harness::UserFolder(), before);
            TSettings* settings = Start();
            StopFileOperationsAt(stop);
            path.save(*settings);
            const bool stopped = CountedFileOperations() >= stop;
            StopFileOperationsAt(0);
            if (!stopped) {
                break;
            }
            steps = stop;
            const TFound found = Find();
            EXPECT_TRUE(found == old || found == saved)
                << "stopped before step " << stop << ": " << testing::PrintToString(found);
        }
        EXPECT_GT(steps, 0) << "nothing was written";
    }
}

} // namespace
