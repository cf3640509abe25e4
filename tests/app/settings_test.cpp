/*
 * Checks the player-settings store: the byte layout of "user:settings.dat", adding, selecting,
 * renaming and deleting users, and their profile files. It also covers recovery from a damaged
 * file through its backup, how new user ids are chosen, failed writes, and the display switches.
 * The fixture creates the folders and releases TUserInfo so each test starts without a profile in
 * memory. TearDown also clears any write fault left by a test. Restart acts like start-up: it
 * drops the profile in memory, creates "mysettings" and loads the file. Expected file contents are
 * built with SaveBytes and compared with the bytes on disk.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "app/app_config.h"
#include "app/display_modes.h"
#include "app/file_object.h"
#include "app/settings.h"
#include "app/user_info.h"
#include "harness/harness.h"
#include "harness/save_bytes.h"

namespace {

using harness::SaveBytes;

// One list entry as the tests compare it: id and name, checked field by field.
struct User {
    int id;
    std::string name;
    bool operator==(const User&) const = default;
};

// Lets gtest print a mismatched user as "id:name".
void PrintTo(const User& user, std::ostream* out) {
    *out << user.id << ":" << user.name;
}

// "user:settings.dat" written out by hand: the stored bytes, the three flags, the user list.
SaveBytes SettingsBytes(bool fullScreen, bool wideOff, bool cursor, int current, int lastId,
                        const std::vector<User>& users) {
    // Layout in order: int32 header 1000, two zero bytes, the full-screen, wide-off and cursor
    // flags as bytes, then the current index, last id and user count as int16, then each user's
    // int16 id and name.
    SaveBytes bytes;
    bytes.I32(1000).U8(0).U8(0).U8(fullScreen).U8(wideOff).U8(cursor);
    bytes.I16(current).I16(lastId).I16(static_cast<int>(users.size()));
    for (const User& user : users) {
        bytes.I16(user.id).Str(user.name);
    }
    return bytes;
}

// Casts to TMySettings to reach the user list, so it is only valid for settings made as
// "mysettings".
std::vector<User> UsersOf(const TSettings& settings) {
    std::vector<User> users;
    const auto& entries = static_cast<const TMySettings&>(settings).GetUsers();
    for (const TUserListEntry& entry : entries) {
        users.push_back({entry.mId, entry.mName});
    }
    return users;
}

class SettingsTest : public testing::Test {
protected:
    void SetUp() override {
        TAppConfig::Get()->CreateFolders();
        TUserInfo::Release();
    }
    void TearDown() override {
        TSettings::Release();
        TUserInfo::Release();
        SetWriteFault(TWriteFault::None);
    }

    static std::string PathOf(const std::string& file) { return harness::UserFolder() + "/" + file; }

    // A settings object as start-up makes it, after its file was read.
    static TSettings* Restart() {
        // Dropping the profile first means the load starts from what the disk holds, not from what
        // the last object left in memory.
        TUserInfo::Release();
        TSettings* settings = CreateSettings("mysettings");
        settings->LoadSettings();
        return settings;
    }

    harness::FixedLevelSets mSets{{2}, {1}};
};

TEST_F(SettingsTest, FileHasTheLayoutAndReadsBack) {
    TSettings* settings = CreateSettings("mysettings");
    settings->AddUser("a");
    settings->AddUser("b");
    // AddUser writes the file at once. The defaults are full screen on, wide off and cursor on;
    // current is 1, the index of the user added last, and the last id is 2.
    EXPECT_EQ(harness::ReadFile(PathOf("settings.dat")),
              SettingsBytes(true, false, true, 1, 2, {{1, "a"}, {2, "b"}}).File());

    settings->AddUser("Вера");
    settings->SetCustomCursor(false);
    settings->SelectUser(0);
    ASSERT_TRUE(settings->SaveSettings());
    const std::string expected = SettingsBytes(true, false, false, 0, 3, {{1, "a"}, {2, "b"}, {3, "Вера"}}).File();
    ASSERT_EQ(harness::ReadFile(PathOf("settings.dat")), expected);

    // A reload followed by a save must give back exactly the same bytes, the Cyrillic name
    // included.
    TSettings* again = Restart();
    EXPECT_EQ(again->GetUserCount(), 3);
    EXPECT_EQ(again->GetCurrentUser(), 0);
    EXPECT_EQ(again->GetUserNameAt(2), "Вера");
    EXPECT_FALSE(again->IsCustomCursor());
    ASSERT_TRUE(again->SaveSettings());
    EXPECT_EQ(harness::ReadFile(PathOf("settings.dat")), expected);
}

TEST_F(SettingsTest, UsersAreAddedSelectedRenamedAndDeleted) {
    TSettings* settings = CreateSettings("mysettings");
    for (const char* name : {"anna", "boris", "clara", "dmitri", "eva", "fedor", "gleb"}) {
        settings->AddUser(name);
    }
    // No limit here: the profiles window is what shows six.
    EXPECT_EQ(settings->GetUserCount(), 7);
    // The user just added becomes current (index 6), and its profile file user7 is made at once.
    EXPECT_EQ(settings->GetCurrentUser(), 6);
    EXPECT_TRUE(harness::PathExists(PathOf("user7")));

    settings->SelectUser(1);
    settings->RenameUser("bob");
    EXPECT_EQ(settings->GetUserName(), "bob");

    struct Step {
        int deleteIndex;
        int currentAfter;
    };
    // Deleting before the current user shifts it down; deleting it leaves none; out of range does nothing.
    const Step steps[] = {{0, 0}, {3, 0}, {9, 0}, {-1, 0}, {0, -1}, {2, -1}};
    for (const Step& step : steps) {
        settings->DeleteUser(step.deleteIndex);
        EXPECT_EQ(settings->GetCurrentUser(), step.currentAfter) << "delete " << step.deleteIndex;
    }
    EXPECT_EQ(UsersOf(*settings), (std::vector<User>{{3, "clara"}, {4, "dmitri"}, {7, "gleb"}}));
    // With no current user the name is empty; an index past the three left also gives an empty
    // name.
    EXPECT_EQ(settings->GetUserName(), "");
    EXPECT_EQ(settings->GetUserNameAt(3), "");

    // The list on disk is the list in memory.
    EXPECT_EQ(harness::ReadFile(PathOf("settings.dat")),
              SettingsBytes(true, false, true, -1, 7, {{3, "clara"}, {4, "dmitri"}, {7, "gleb"}}).File());
    // Ids are never reused.
    settings->AddUser("hanna");
    // The stored last id is 7, so the next id is 8 even though ids 1, 2, 5 and 6 are free.
    EXPECT_EQ(UsersOf(*settings).back().id, 8);
}

TEST_F(SettingsTest, DeletingAUserRemovesAllItsFiles) {
    TSettings* settings = CreateSettings("mysettings");
    settings->AddUser("a");
    settings->AddUser("b");
    // Every file named from the id user1 goes, whether it is the base file, a suffixed file or a
    // backup.
    const std::vector<std::string> files = {"user1", "user1_main", "user1_bonus", "user1.bak", "user1_main.bak"};
    for (const std::string& file : files) {
        ASSERT_TRUE(harness::WriteFile(PathOf(file), "x"));
    }
    settings->DeleteUser(0);
    for (const std::string& file : files) {
        EXPECT_FALSE(harness::PathExists(PathOf(file))) << file;
    }
    // The other user's profile stays.
    EXPECT_TRUE(harness::PathExists(PathOf("user2")));
}

TEST_F(SettingsTest, DeletingAUserLeavesTheProfileInMemoryAsItWas) {
    TSettings* settings = CreateSettings("mysettings");
    settings->AddUser("a");
    settings->AddUser("b");
    TUserInfo::Get()->AddPair("tip", "true");
    TUserInfo::Get()->GetModeProgress(0).mModePlayed = true;
    // Deleting another user, and then the current user, leaves the profile in memory untouched;
    // only the files go.
    settings->DeleteUser(0);
    EXPECT_TRUE(TUserInfo::Get()->HasPair("tip", "true")) << "another user";
    settings->DeleteUser(0);
    EXPECT_EQ(settings->GetCurrentUser(), -1);
    EXPECT_TRUE(TUserInfo::Get()->HasPair("tip", "true")) << "the current user";
    EXPECT_TRUE(TUserInfo::Get()->GetModeProgress(0).mModePlayed);
    // Nothing saves it now: no user owns it.
    EXPECT_FALSE(settings->SaveProfile());
    EXPECT_FALSE(harness::PathExists(PathOf("user2")));
}

// The list on disk names a user only while the user's files are there: when the list without the user
// cannot be saved, the files stay, and the next start finds the user with its progress.
TEST_F(SettingsTest, ADeletionWhoseListIsNotSavedKeepsTheUsersFiles) {
    TSettings* settings = CreateSettings("mysettings");
    settings->AddUser("a");
    TUserInfo::Get()->AddPair("progress", "kept");
    ASSERT_TRUE(settings->SaveProfile());
    settings->AddUser("b");
    // For each kind of write fault the list cannot be saved, so user1 must stay. The reloaded
    // object then becomes the one the next round deletes through.
    for (TWriteFault fault : {TWriteFault::Open, TWriteFault::Sync, TWriteFault::Rename}) {
        SetWriteFault(fault);
        settings->DeleteUser(0);
        SetWriteFault(TWriteFault::None);
        EXPECT_TRUE(harness::PathExists(PathOf("user1")));

        TSettings* again = Restart();
        EXPECT_EQ(UsersOf(*again), (std::vector<User>{{1, "a"}, {2, "b"}}));
        // The old profile still loads from user1, with its "progress" pair.
        ASSERT_TRUE(static_cast<TMySettings*>(again)->LoadProfileAt(0));
        EXPECT_TRUE(TUserInfo::Get()->HasPair("progress", "kept"));
        settings = again;
    }
}

TEST_F(SettingsTest, NamesCompareExactly) {
    struct Case {
        const char* stored;
        const char* asked;
        bool found;
    };
    // Neither ASCII nor Cyrillic case is folded, and a trailing space makes a different name.
    const Case cases[] = {
        {"anna", "anna", true}, {"anna", "ANNA", false}, {"Anna", "anna", false}, {"anna", "anna ", false},
        {"анна", "анна", true}, {"анна", "АННА", false}, {"anna", "anne", false},
    };
    for (const Case& c : cases) {
        TSettings* settings = CreateSettings("mysettings");
        settings->AddUser(c.stored);
        EXPECT_EQ(settings->HasUserNamed(c.asked), c.found) << c.stored << " / " << c.asked;
        // Deleting the only user empties the list again for the next case.
        settings->DeleteUser(0);
    }
}

TEST_F(SettingsTest, SelectingAUserLoadsItsProfileFromDisk) {
    TSettings* settings = CreateSettings("mysettings");
    settings->AddUser("a");
    TUserInfo::Get()->AddPair("saved", "1");
    ASSERT_TRUE(settings->SaveProfile());
    settings->AddUser("b");
    // Adding b selects b and resets the profile, so a's pair is gone from memory but still on
    // disk.
    EXPECT_FALSE(TUserInfo::Get()->HasPair("saved", "1")) << "a new user starts from a reset profile";

    settings->SelectUser(0);
    EXPECT_TRUE(TUserInfo::Get()->HasPair("saved", "1"));
    // Selecting the current user again drops what was never saved.
    TUserInfo::Get()->AddPair("unsaved", "1");
    // Selecting the same index reloads from disk, which drops "unsaved" and keeps "saved".
    settings->SelectUser(0);
    EXPECT_FALSE(TUserInfo::Get()->HasPair("unsaved", "1"));
    EXPECT_TRUE(TUserInfo::Get()->HasPair("saved", "1"));

    // Out of range: nothing happens.
    settings->SelectUser(5);
    EXPECT_EQ(settings->GetCurrentUser(), 0);
    EXPECT_TRUE(TUserInfo::Get()->HasPair("saved", "1"));
}

// Offsets in the payload: the user count, the first user's name length.
constexpr size_t kUserCountAt = 13;
// Offsets: 4 header bytes, 2 zero bytes and 3 flags end at 9. Current takes 9–10, the last id
// 11–12 and the count 13–14. The first id takes 15–16 and the first name's 16-bit length starts at
// 17.
constexpr size_t kFirstNameAt = 17;

std::vector<harness::FileDamage> SettingsDamages() {
    // The harness's frame damages, plus three payload damages: a wrong header, a count of 40
    // users, and a name length of 3000, each beyond the bytes there.
    std::vector<harness::FileDamage> damages = harness::FrameDamages();
    damages.push_back(harness::PatchedAt("header not 1000", 0, SaveBytes().I32(1001)));
    damages.push_back(harness::PatchedAt("user count beyond the bytes", kUserCountAt, SaveBytes().I16(40)));
    damages.push_back(harness::PatchedAt("name length beyond the bytes", kFirstNameAt, SaveBytes().I16(3000)));
    return damages;
}

TEST_F(SettingsTest, DamagedFileIsSetAsideAndItsBackupLoaded) {
    for (const harness::FileDamage& damage : SettingsDamages()) {
        SCOPED_TRACE(damage.name);
        TSettings* settings = CreateSettings("mysettings");
        settings->AddUser("a"); // the backup holds "a"
        settings->AddUser("b"); // the file holds "a" and "b"
        const std::string damaged = damage.make(harness::ReadFile(PathOf("settings.dat")));
        ASSERT_TRUE(harness::WriteFile(PathOf("settings.dat"), damaged));

        // The damaged file is renamed to settings.dat.bad, and the backup, written before b was
        // added, supplies a as current.
        TSettings* again = Restart();
        EXPECT_EQ(UsersOf(*again), (std::vector<User>{{1, "a"}}));
        EXPECT_EQ(again->GetCurrentUser(), 0);
        EXPECT_EQ(harness::ReadFile(PathOf("settings.dat.bad")), damaged);
        EXPECT_TRUE(harness::LogContains("damaged file " + PathOf("settings.dat")));
        EXPECT_TRUE(harness::LogContains("loaded backup " + PathOf("settings.dat.bak")));
        // Removes every file the round made, so each damage starts from empty folders.
        for (const char* file : {"settings.dat.bad", "settings.dat.bak", "user1", "user1.bak", "user2"}) {
            std::remove(PathOf(file).c_str());
        }
    }
}

TEST_F(SettingsTest, WithoutUsableSettingsTheProfilesOnDiskStayAndKeepTheirIds) {
    for (const harness::FileDamage& damage : SettingsDamages()) {
        SCOPED_TRACE(damage.name);
        TSettings* settings = CreateSettings("mysettings");
        settings->AddUser("a");
        settings->AddUser("b");
        settings->AddUser("c");
        // Deleting b (id 2) leaves a (id 1) and c (id 3) with their profile files.
        settings->DeleteUser(1);
        const std::string damaged = damage.make(harness::ReadFile(PathOf("settings.dat")));
        ASSERT_TRUE(harness::WriteFile(PathOf("settings.dat"), damaged));
        // With the backup gone there is nothing usable to load.
        std::remove(PathOf("settings.dat.bak").c_str());
        const std::string profile1 = harness::ReadFile(PathOf("user1"));
        const std::string profile3 = harness::ReadFile(PathOf("user3"));

        TUserInfo::Release();
        TSettings* again = CreateSettings("mysettings");
        // The load fails, and the object keeps its defaults: no users, no current user, full
        // screen and custom cursor on.
        EXPECT_FALSE(again->LoadSettings());
        EXPECT_EQ(again->GetUserCount(), 0);
        EXPECT_EQ(again->GetCurrentUser(), -1);
        EXPECT_TRUE(again->IsFullscreen());
        EXPECT_TRUE(again->IsCustomCursor());
        ASSERT_TRUE(again->SaveSettings());
        // No last id survives, so ids are chosen from the files. Id 1 is held by user1, so "new"
        // gets 2; id 3 is held by user3, so "newer" gets 4.
        again->AddUser("new");
        again->AddUser("newer");
        // Id 2 is free again (its user was deleted); ids 1 and 3 still have their files.
        EXPECT_EQ(UsersOf(*again), (std::vector<User>{{2, "new"}, {4, "newer"}}));
        EXPECT_EQ(harness::ReadFile(PathOf("user1")), profile1);
        EXPECT_EQ(harness::ReadFile(PathOf("user3")), profile3);
        for (const char* file : {"settings.dat", "settings.dat.bad", "settings.dat.bak", "user1", "user1.bak", "user2",
                                 "user2.bak", "user3", "user3.bak", "user4", "user4.bak"}) {
            std::remove(PathOf(file).c_str());
        }
    }
}

// The file's values are taken as they are, except that two users never share one id (and so one
// profile file): a later entry with an id already listed is dropped, and the current index counts only
// the entries kept.
TEST_F(SettingsTest, CrcValidContentsAreTakenAsTheyAre) {
    struct Case {
        const char* name;
        SaveBytes file;
        int current;
        std::vector<User> users;
        int nextId;
    };
    // "id used twice" drops b (id 4), so current 2, which pointed at c, becomes 1. In "current
    // user's id used before", current 1 was b, so it becomes -1. With ids 0, -3 and 6 kept, last
    // id 0 gives 1. In "last id behind the list", last id 1 gives 2, but b holds 2, so the next id
    // is 3.
    const Case cases[] = {
        {"current beyond the list",
         SettingsBytes(true, false, true, 5, 2, {{1, "a"}, {2, "b"}}),
         5,
         {{1, "a"}, {2, "b"}},
         3},
        {"negative count", SaveBytes().I32(1000).U8(0).U8(0).U8(1).U8(0).U8(1).I16(-1).I16(2).I16(-4), -1, {}, 3},
        {"id used twice",
         SettingsBytes(true, false, true, 2, 4, {{4, "a"}, {4, "b"}, {1, "c"}}),
         1,
         {{4, "a"}, {1, "c"}},
         5},
        {"current user's id used before",
         SettingsBytes(true, false, true, 1, 4, {{4, "a"}, {4, "b"}, {1, "c"}}),
         -1,
         {{4, "a"}, {1, "c"}},
         5},
        {"ids not positive",
         SettingsBytes(true, false, true, 1, 0, {{0, "a"}, {-3, "b"}, {6, "c"}}),
         1,
         {{0, "a"}, {-3, "b"}, {6, "c"}},
         1},
        // The next id follows the last id given; one a user or a file holds is passed over.
        {"last id behind the list",
         SettingsBytes(true, false, true, 0, 1, {{9, "a"}, {2, "b"}}),
         0,
         {{9, "a"}, {2, "b"}},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(harness::WriteFile(PathOf("settings.dat"), c.file.File()));
        TSettings* settings = Restart();
        EXPECT_EQ(settings->GetCurrentUser(), c.current);
        EXPECT_EQ(UsersOf(*settings), c.users);
        settings->AddUser("next");
        EXPECT_EQ(UsersOf(*settings).back().id, c.nextId);
        // Removes the profile files and the backup so that no id stays held into the next case.
        for (const User& user : UsersOf(*settings)) {
            std::remove(PathOf("user" + std::to_string(user.id)).c_str());
        }
        std::remove(PathOf("settings.dat.bak").c_str());
    }
    // The dropped duplicate is logged by name and id.
    EXPECT_TRUE(harness::LogContains("settings: user b with id 4 skipped"));
}

// Whatever stands under one of an id's file names keeps the id, even what the game cannot read (a new
// user's save would fail on it or take its place). With every id held, nobody is added and the current
// player's profile in memory stays as it was.
TEST_F(SettingsTest, NewIdsSkipWhatIsOnDiskOrAddNobody) {
    // A directory and a FIFO still hold ids 1 and 2, so the first user gets id 3.
    ASSERT_TRUE(std::filesystem::create_directory(PathOf("user1")));
    ASSERT_EQ(mkfifo(PathOf("user2_main.bak").c_str(), 0644), 0);
    TSettings* settings = CreateSettings("mysettings");
    settings->AddUser("a");
    EXPECT_EQ(UsersOf(*settings), (std::vector<User>{{3, "a"}}));
    std::filesystem::remove(PathOf("user1"));
    std::filesystem::remove(PathOf("user2_main.bak"));

    std::vector<User> everyId;
    // Lists every id from 1 to kMaxUserId, so no id is free.
    for (int id = 1; id <= TMySettings::kMaxUserId; ++id) {
        everyId.push_back({id, "u"});
    }
    ASSERT_TRUE(harness::WriteFile(PathOf("settings.dat"), SettingsBytes(true, false, true, 0, 5, everyId).File()));
    settings = Restart();
    TUserInfo::Get()->AddPair("tip.map", "true");
    // The add fails: the count, the current index and the unsaved pair in the profile all stay as
    // they were, and the refusal is logged.
    settings->AddUser("one too many");
    EXPECT_EQ(settings->GetUserCount(), TMySettings::kMaxUserId);
    EXPECT_EQ(settings->GetCurrentUser(), 0);
    EXPECT_TRUE(TUserInfo::Get()->HasPair("tip.map", "true"));
    EXPECT_TRUE(harness::LogContains("no free user id, user one too many not added"));
}

// A settings file's bytes in memory load as the file does; damaged bytes change nothing, and the file
// on disk is neither read nor set aside.
TEST_F(SettingsTest, SaveFileBytesInMemoryLoadAsTheFile) {
    TSettings* settings = CreateSettings("mysettings");
    settings->AddUser("a");
    settings->AddUser("b");
    const std::string good = harness::ReadFile(PathOf("settings.dat"));

    // Made directly, without CreateSettings. Each damaged byte string must fail and leave no users
    // and no current user.
    TMySettings fromBytes;
    for (const harness::FileDamage& damage : SettingsDamages()) {
        SCOPED_TRACE(damage.name);
        EXPECT_FALSE(fromBytes.LoadSettingsBytes(damage.make(good)));
        EXPECT_EQ(fromBytes.GetUserCount(), 0);
        EXPECT_EQ(fromBytes.GetCurrentUser(), -1);
    }
    // Loading from bytes neither sets a file aside nor touches the file on disk.
    EXPECT_FALSE(harness::PathExists(PathOf("settings.dat.bad")));
    EXPECT_EQ(harness::ReadFile(PathOf("settings.dat")), good);
    ASSERT_TRUE(fromBytes.LoadSettingsBytes(good));
    EXPECT_EQ(UsersOf(fromBytes), (std::vector<User>{{1, "a"}, {2, "b"}}));
    // Current is 1 because b was added last.
    EXPECT_EQ(fromBytes.GetCurrentUser(), 1);
}

TEST_F(SettingsTest, FileThatEndsEarlyLoadsWhatItHas) {
    // Header and the first two flags only: the rest reads as zeros.
    ASSERT_TRUE(harness::WriteFile(PathOf("settings.dat"), SaveBytes().I32(1000).U8(1).U8(1).File()));
    TSettings* settings = CreateSettings("mysettings");
    EXPECT_TRUE(settings->LoadSettings());
    EXPECT_FALSE(settings->IsFullscreen());
    EXPECT_FALSE(settings->IsCustomCursor());
    EXPECT_EQ(settings->GetCurrentUser(), 0) << "the index as read, though it names no user";
    EXPECT_EQ(settings->GetUserName(), "");
    EXPECT_EQ(settings->GetUserCount(), 0);
}

TEST_F(SettingsTest, FailedSaveIsReportedAndKeepsTheOldFiles) {
    TSettings* settings = CreateSettings("mysettings");
    settings->AddUser("a");
    const std::string oldSettings = harness::ReadFile(PathOf("settings.dat"));
    const std::string oldProfile = harness::ReadFile(PathOf("user1"));
    // Changes the profile in memory so that a save would change user1.
    TUserInfo::Get()->AddToCounter(3);
    for (TWriteFault fault : {TWriteFault::Open, TWriteFault::Sync, TWriteFault::Rename}) {
        SetWriteFault(fault);
        // Renaming changes the list so that a save would change settings.dat.
        settings->RenameUser("renamed");
        EXPECT_FALSE(settings->SaveSettings());
        EXPECT_FALSE(settings->SaveProfile());
        SetWriteFault(TWriteFault::None);
        EXPECT_EQ(harness::ReadFile(PathOf("settings.dat")), oldSettings);
        EXPECT_EQ(harness::ReadFile(PathOf("user1")), oldProfile);
    }
    EXPECT_TRUE(harness::LogContains("save failed " + PathOf("settings.dat")));
    // Once the fault is cleared both saves succeed again.
    EXPECT_TRUE(settings->SaveSettings());
    EXPECT_TRUE(settings->SaveProfile());
}

TEST_F(SettingsTest, SettingsKindsAndDefaults) {
    // The "other" kind reports one user named "cheater", and its SaveSettings succeeds without
    // writing any file.
    TSettings* dummy = CreateSettings("other");
    EXPECT_EQ(dummy->GetUserName(), "cheater");
    EXPECT_EQ(dummy->GetUserCount(), 1);
    EXPECT_TRUE(dummy->IsFullscreen());
    EXPECT_TRUE(dummy->SaveSettings());
    EXPECT_FALSE(harness::PathExists(PathOf("settings.dat")));

    TSettings* mine = CreateSettings("mysettings");
    // Get returns the settings made most recently.
    EXPECT_EQ(TSettings::Get(), mine);
    EXPECT_EQ(mine->GetCurrentUser(), -1);
    EXPECT_EQ(mine->GetUserCount(), 0);
    EXPECT_FALSE(mine->IsWideScreenOff());
    EXPECT_FALSE(mine->SaveProfile()) << "no current user: nothing to save";
    EXPECT_FALSE(mine->LoadSettings()) << "no file yet";
}

// The display half of the settings on a real (hidden) window of the dummy desktop: 1024 x 768 with that
// one mode, so the windowed size is the 800 x 600 fallback.
class SettingsDisplayTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        ASSERT_NE(mScreen.GetWindow(), nullptr);
        // A hidden window keeps its size when it goes full screen.
        SDL_ShowWindow(mScreen.GetWindow());
        TAppConfig::Get()->SetWindow(mScreen.GetWindow());
        GetDisplay().mDesignWidth = 1366;
        GetDisplay().mDesignHeight = 768;
    }
    void TearDown() override {
        TAppConfig::Get()->SetWindow(nullptr);
        SettingsTest::TearDown();
    }

    harness::HeadlessRenderer mScreen;
};

TEST_F(SettingsDisplayTest, DisplayChangesSwitchTheWindowAndTheFlagFollowsIt) {
    struct Step {
        const char* name;
        std::function<void(TSettings&)> act;
        bool fullscreen; // the window's state, and what the settings report
        int width;
        int height;
    };
    // Full screen takes the desktop's 1024 x 768. Windowed falls back to 800 x 600.
    // RestoreDesignSize sets the 1366 x 768 design size on the window.
    const Step steps[] = {
        {"update full screen", [](TSettings& s) { s.UpdateDisplay(true, true); }, true, 1024, 768},
        {"toggle", [](TSettings& s) { s.ToggleFullscreen(); }, false, 800, 600},
        {"toggle back", [](TSettings& s) { s.ToggleFullscreen(); }, true, 1024, 768},
        {"update windowed", [](TSettings& s) { s.UpdateDisplay(false, true); }, false, 800, 600},
        {"design size", [](TSettings& s) { s.RestoreDesignSize(); }, false, 1366, 768},
        // Without apply only the sizes are chosen: the window stays as it is.
        {"update without apply", [](TSettings& s) { s.UpdateDisplay(true, false); }, false, 1366, 768},
    };
    TSettings* settings = CreateSettings("mysettings");
    for (const Step& step : steps) {
        // After each step the window's state and the settings' flag must agree.
        step.act(*settings);
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(mScreen.GetWindow(), &width, &height);
        EXPECT_EQ(IsWindowFullscreen(), step.fullscreen) << step.name;
        EXPECT_EQ(settings->IsFullscreen(), step.fullscreen) << step.name;
        EXPECT_EQ(width, step.width) << step.name;
        EXPECT_EQ(height, step.height) << step.name;
    }
}

TEST_F(SettingsDisplayTest, DummySettingsApplyTheRealResolutionWindowed) {
    TSettings* settings = CreateSettings("mysettings");
    settings->UpdateDisplay(true, true);
    ASSERT_TRUE(IsWindowFullscreen());
    // Windowed on this small desktop the real resolution is 1024 x 600.
    settings->UpdateDisplay(false, false);
    CreateSettings("other")->Apply();
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(mScreen.GetWindow(), &width, &height);
    EXPECT_FALSE(IsWindowFullscreen());
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 600);
}

} // namespace
