// Save files replaced by things that are not files: a FIFO, a folder, a socket, a link to a device. None
// may block the game or be read; each is set aside as a damaged file is and the backup used. Also the
// temporary files a killed save leaves behind, and the log's own file.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "app/app_config.h"
#include "app/buffer.h"
#include "app/file_object.h"
#include "app/log.h"
#include "app/log_echo.h"
#include "app/log_sdl.h"
#include "app/saved_file.h"
#include "harness/harness.h"

namespace {

// Builds the absolute path where a "user:" name is expected to land (the harness's data home plus
// the fixed game folders), so a test can put a strange object there by hand before loading through
// the "user:" name.
std::string UserFilePath(const std::string& name) {
    return harness::TestDataHome() + "/Korvath Games/Verdanel/" + name;
}

// Uses lstat rather than stat, so a symbolic link is judged as a link and not as whatever it
// points to; a missing path gives false.
bool IsFifo(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

bool IsRegular(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Binding a Unix stream socket to a path creates a socket file there; closing the descriptor
// afterwards leaves that file in place, which is all the tests need.
bool MakeSocket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave at least one byte of sun_path free, because copy writes no terminating
    // zero and the zero-initialised address supplies it.
    if (fd < 0 || path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    path.copy(address.sun_path, path.size());
    const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return bound;
}

// A label, used for SCOPED_TRACE and in the save name, paired with a maker that creates one kind
// of non-regular object at a path and reports whether it succeeded.
struct StrangeKind {
    const char* what;
    std::function<bool(const std::string&)> make;
};

// Five kinds: a FIFO that an open could wait on, a folder, a socket, a link to /dev/zero, which
// yields zeros without end, and a link whose target is a FIFO.
const StrangeKind kKinds[] = {
    {"fifo", [](const std::string& path) { return mkfifo(path.c_str(), 0644) == 0; }},
    {"folder", [](const std::string& path) { return mkdir(path.c_str(), 0755) == 0; }},
    {"socket", MakeSocket},
    {"link to a device", [](const std::string& path) { return symlink("/dev/zero", path.c_str()) == 0; }},
    {"link to a fifo",
     [](const std::string& path) {
         // The FIFO itself sits beside the save under ".target"; only the link takes the save's
         // name, so only the link is expected to be set aside.
         return mkfifo((path + ".target").c_str(), 0644) == 0 && symlink((path + ".target").c_str(), path.c_str()) == 0;
     }},
};

class StrangeFilesTest : public testing::Test {
protected:
    // Each test gets a fresh temporary data root. The root is held in a unique_ptr so TearDown can
    // drop it only after the alarm is cancelled.
    void SetUp() override {
        mRoot = harness::MakeTempFolder();
        mDataRoot = std::make_unique<harness::ScopedDataRoot>(mRoot);
        ASSERT_TRUE(SetWorkingFolderToExe());
        TAppConfig::Get()->CreateFolders();
        // A test that blocks is cut off rather than hanging the suite.
        alarm(20);
    }

    void TearDown() override {
        // Cancels the pending alarm so that it cannot fire during a later test.
        alarm(0);
        mDataRoot.reset();
    }

    // Writes the smallest save that Load accepts: the expected header, then one value.
    static bool SaveGood(const std::string& name, int value) {
        TBufferBin buffer;
        buffer.WriteInt32(kSaveFileHeader);
        buffer.WriteInt32(value);
        return buffer.Save(name, true, 0);
    }

    // The value of the save file, or -1 when none could be loaded.
    static int Load(const std::string& name) {
        TSaveFileBuffer buffer;
        int value = -1;
        // The check rejects a wrong header or a failed read, so LoadSaveFile treats the file as
        // damaged instead of accepting it.
        const bool loaded = LoadSaveFile(name, buffer, [&] {
            if (buffer.ReadInt32() != kSaveFileHeader) {
                return false;
            }
            value = buffer.ReadInt32();
            return !buffer.IsFailed();
        });
        return loaded ? value : -1;
    }

    std::string mRoot;
    std::unique_ptr<harness::ScopedDataRoot> mDataRoot;
};

// Ten cases: five kinds, each in place of the file or of its backup. Every case gets its own name,
// for example "save-f-fifo.dat", so leftovers from one case cannot meet another in the shared
// folder.
TEST_F(StrangeFilesTest, NeitherTheFileNorItsBackupIsReadWhenItIsNotARegularFile) {
    for (const StrangeKind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        for (const bool backupIsStrange : {false, true}) {
            SCOPED_TRACE(backupIsStrange ? "in place of the backup" : "in place of the file");
            const std::string name = std::string("save-") + (backupIsStrange ? "b-" : "f-") + kind.what + ".dat";
            const std::string path = UserFilePath(name);
            const std::string strange = backupIsStrange ? path + ".bak" : path;
            if (backupIsStrange) {
                ASSERT_TRUE(kind.make(strange));
                // With only a strange backup and no file, nothing can be loaded.
                EXPECT_EQ(Load("user:" + name), -1);
            } else {
                // The backup holds the previous save; the file itself is then replaced.
                ASSERT_TRUE(SaveGood("user:" + name, 7));
                ASSERT_TRUE(SaveGood("user:" + name, 8));
                // mkfifo, mkdir, symlink and bind all fail on a path that already exists, so the
                // regular file holding 8 is removed first.
                ASSERT_EQ(unlink(path.c_str()), 0);
                ASSERT_TRUE(kind.make(strange));
                EXPECT_EQ(Load("user:" + name), 7);
            }
            EXPECT_TRUE(harness::LogContains("not a regular file " + strange));
            EXPECT_TRUE(harness::LogContains("damaged file " + strange + " moved to " + strange + ".bad"));
            struct stat info {};
            // The strange object is renamed, not deleted, so it no longer answers to its name but
            // does exist under ".bad".
            EXPECT_NE(lstat(strange.c_str(), &info), 0) << "still under its name";
            EXPECT_EQ(lstat((strange + ".bad").c_str(), &info), 0);
        }
    }
}

TEST_F(StrangeFilesTest, ASaveOverAFifoReplacesItWithoutBlockingOrKeepingItAsTheBackup) {
    const std::string path = UserFilePath("settings.dat");
    // Opening a FIFO for writing waits for a reader, so a save that opened it would stop here
    // until the alarm from SetUp.
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    ASSERT_TRUE(SaveGood("user:settings.dat", 3));
    EXPECT_TRUE(IsRegular(path));
    EXPECT_FALSE(IsFifo(path + ".bak"));
    EXPECT_EQ(Load("user:settings.dat"), 3);
    // A FIFO under the temporary name is no obstacle either.
    ASSERT_EQ(mkfifo((path + ".tmp").c_str(), 0644), 0);
    ASSERT_TRUE(SaveGood("user:settings.dat", 4));
    EXPECT_EQ(Load("user:settings.dat"), 4);
    // The backup is now the regular file that held 3, not a FIFO.
    EXPECT_TRUE(IsRegular(path + ".bak"));
}

std::vector<std::string> gEchoed;

TEST_F(StrangeFilesTest, AFifoAsTheLogIsSetAsideAndANewLogBegins) {
    // Releasing the log makes the next Get open the log file again, and so meet the FIFO.
    TLogFile::Release();
    const std::string path = UserFilePath("log.txt");
    // A log left by earlier tests is removed; having none is fine too.
    ASSERT_EQ(unlink(path.c_str()) == 0 || errno == ENOENT, true);
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    gEchoed.clear();
    SetLogEcho([](const char* line) { gEchoed.emplace_back(line); });
    TLogFile::Get()->Printf("after the fifo");
    EchoLogToSdl();
    EXPECT_TRUE(IsRegular(path));
    EXPECT_TRUE(IsFifo(path + ".bad"));
    // The line about the FIFO is written before the new log is open: it reaches the echo alone.
    EXPECT_EQ(gEchoed, (std::vector<std::string>{"not a regular file " + path + ", moved to " + path + ".bad",
                                                 "after the fifo"}));
    // The new regular log holds only the later line.
    EXPECT_EQ(harness::LogLines(), std::vector<std::string>{"after the fifo"});
}

TEST_F(StrangeFilesTest, TemporaryFilesOfACutSaveAreRemovedButFoldersAndOtherFilesStay) {
    // UserFilePath("") ends in a slash, so names can be appended directly; the call below strips
    // that slash again.
    const std::string folder = UserFilePath("");
    ASSERT_TRUE(harness::WriteFile(folder + "settings.dat.tmp", "half"));
    ASSERT_TRUE(harness::WriteFile(folder + "1.dat.tmp", "half"));
    ASSERT_EQ(mkfifo((folder + "2.dat.tmp").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((folder + "kept.tmp").c_str(), 0755), 0);
    ASSERT_TRUE(harness::WriteFile(folder + "settings.dat", "whole"));
    ASSERT_TRUE(harness::WriteFile(folder + "tmp", "whole"));
    // Three are removed: the two regular ".tmp" files and the FIFO. The folder named "kept.tmp"
    // stays, and so does "tmp", which has no ".tmp" ending.
    EXPECT_EQ(RemoveStaleTempFiles(folder.substr(0, folder.size() - 1)), 3);
    for (const char* gone : {"settings.dat.tmp", "1.dat.tmp", "2.dat.tmp"}) {
        EXPECT_FALSE(harness::PathExists(folder + gone)) << gone;
    }
    for (const char* kept : {"kept.tmp", "settings.dat", "tmp"}) {
        EXPECT_TRUE(harness::PathExists(folder + kept)) << kept;
    }
    EXPECT_TRUE(harness::LogContains("stale temporary file " + folder + "settings.dat.tmp removed"));
}

} // namespace
