/*
 * Exercises the file object and the free functions around it against a fresh temporary data
 * folder. The tests cover how names resolve to paths, and how the language setting picks a
 * localised copy for reading but not for writing or existence checks. They check that copies of
 * one open object share a single handle, and how sizes and whole-file reads behave on changed,
 * missing, oversized, folder and short files. They also check that an atomic save keeps a backup
 * and survives a failure at any step. The fixture points the data root at the temporary folder
 * before each test and afterwards resets the language and write-fault switches, since both are
 * global.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/app_config.h"
#include "app/file_object.h"
#include "harness/harness.h"

namespace {

std::string UserPath(const std::string& name) {
    return harness::TestDataHome() + "/Korvath Games/Verdanel/" + name;
}

// fcntl with F_GETFD fails with -1 on a descriptor that is not open, so this tells whether a
// stream's descriptor has been released.
bool DescriptorOpen(int fd) {
    return fcntl(fd, F_GETFD) != -1;
}

// Sizes the buffer from GetSize and expects Read to return 1, which these tests show it does only
// when every byte asked for was read.
std::string ReadAll(TFileObject& file) {
    std::string bytes(static_cast<size_t>(file.GetSize()), '\0');
    EXPECT_EQ(file.Read(bytes.data(), bytes.size()), 1);
    return bytes;
}

// Works in a fresh data folder (the working folder) and undoes the global switches a test sets.
class FileObjectTest : public testing::Test {
protected:
    void SetUp() override {
        mRoot = harness::MakeTempFolder();
        mDataRoot = std::make_unique<harness::ScopedDataRoot>(mRoot);
        // Stops the test early if the working folder cannot be set, since every relative path
        // below is resolved against it.
        ASSERT_TRUE(SetWorkingFolderToExe());
        TAppConfig::Get()->CreateFolders();
    }
    void TearDown() override {
        // Both switches are process-wide; leaving them set would change which copy later tests
        // read or make their saves fail.
        SetLanguageName("");
        SetWriteFault(TWriteFault::None);
        mDataRoot.reset();
    }
    void WriteData(const std::string& relative, const std::string& bytes) {
        ASSERT_TRUE(harness::WriteFile(mRoot + "/" + relative, bytes));
    }

    std::string mRoot;
    std::unique_ptr<harness::ScopedDataRoot> mDataRoot;
};

TEST_F(FileObjectTest, NamesResolveByThePathRules) {
    const std::string user = harness::TestDataHome() + "/Korvath Games/Verdanel";
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"user:settings.dat", user + "/settings.dat"},   {"user:assets/x.png", user + "/assets/x.png"},
        {"ui/interface.xml", "assets/ui/interface.xml"}, {"assets/x.png", "assets/x.png"},
        {"data/assets/x.png", "data/assets/x.png"},      {"user", "assets/user"},
        {"fonts\\a.fnt", "assets/fonts\\a.fnt"},
    };
    // A user: prefix maps into the per-user folder, and names already starting with assets/ or
    // data/ stay as given. Every other name, including user without a colon, gets assets/ in
    // front. Backslashes are kept, not turned into slashes.
    for (const auto& c : cases) {
        EXPECT_EQ(ResolvePath(c.name), c.path) << c.name;
    }
}

TEST_F(FileObjectTest, LanguageCodeIsTheNameCutAtUnderscoreAndThreeLetters) {
    const struct {
        const char* name;
        const char* code;
    } cases[] = {{"", ""}, {"de_DE", "de"}, {"russian", "rus"}, {"pt_BR_x", "pt"}, {"_de", ""}, {"fra", "fra"}};
    // The code is the part before the first underscore, cut to three letters: pt_BR_x gives pt,
    // russian gives rus, and _de gives an empty code because the underscore comes first.
    for (const auto& c : cases) {
        SetLanguageName(c.name);
        EXPECT_EQ(GetLanguageCode(), c.code) << c.name;
    }
}

TEST_F(FileObjectTest, ReadsTryTheLocalisedCopyFirst) {
    WriteData("assets/ui/pause.xml", "plain");
    WriteData("assets/de/ui/pause.xml", "german");
    WriteData("assets/ui/menu.xml", "plain menu");
    WriteData("assets/de/only.xml", "german only");
    const struct {
        const char* language;
        const char* name;
        const char* content;
        const char* path;
    } cases[] = {
        {"de_DE", "ui/pause.xml", "german", "assets/de/ui/pause.xml"},
        {"de_DE", "ui/menu.xml", "plain menu", "assets/ui/menu.xml"},
        {"", "ui/pause.xml", "plain", "assets/ui/pause.xml"},
        {"fr", "ui/pause.xml", "plain", "assets/ui/pause.xml"},
        {"de", "only.xml", "german only", "assets/de/only.xml"},
    };
    // With code de the object first tries assets/de/<name> and falls back to assets/<name>. With
    // fr there is no such folder, so it reads the plain copy. GetPath reports whichever path was
    // opened.
    for (const auto& c : cases) {
        SetLanguageName(c.language);
        TFileObject file(c.name, "rb");
        ASSERT_TRUE(file.IsOpen()) << c.language << " " << c.name;
        EXPECT_EQ(file.GetPath(), c.path);
        EXPECT_EQ(ReadAll(file), c.content) << c.language << " " << c.name;
    }
}

TEST_F(FileObjectTest, WritesAndExistenceChecksIgnoreTheLanguage) {
    WriteData("assets/de/only.xml", "german only");
    WriteData("assets/de/ui/pause.xml", "german");
    WriteData("assets/ui/pause.xml", "plain");
    SetLanguageName("de");
    // only.xml exists only under assets/de, and FileExists ignores the language, so it is false
    // even with de selected.
    EXPECT_FALSE(FileExists("only.xml"));
    TFileObject out("ui/pause.xml", "wb");
    ASSERT_TRUE(out.IsOpen());
    // A write goes to the plain path although a German copy exists, and the German copy is left
    // untouched.
    EXPECT_EQ(out.GetPath(), "assets/ui/pause.xml");
    EXPECT_TRUE(out.Write("new", 3));
    out.Close();
    EXPECT_EQ(harness::ReadFile(mRoot + "/assets/ui/pause.xml"), "new");
    EXPECT_EQ(harness::ReadFile(mRoot + "/assets/de/ui/pause.xml"), "german");
}

TEST_F(FileObjectTest, CopiesShareOneHandleAndCloseItOnce) {
    WriteData("assets/a.txt", "shared");
    TFileObject first("a.txt", "rb");
    ASSERT_TRUE(first.IsOpen());
    const int fd = fileno(first.GetFile());
    {
        // Copy construction and copy assignment both share the one FILE pointer instead of opening
        // the file again.
        TFileObject second(first);
        TFileObject third;
        third = second;
        EXPECT_EQ(second.GetFile(), first.GetFile());
        EXPECT_EQ(third.GetFile(), first.GetFile());
        first.Close();
        EXPECT_FALSE(first.IsOpen());
        second.Close();
        // Two of three holders have closed, yet the descriptor stays open because the third still
        // holds the shared count.
        EXPECT_TRUE(DescriptorOpen(fd));
        char bytes[6] = {};
        EXPECT_EQ(third.Read(bytes, sizeof(bytes)), 1);
        EXPECT_EQ(std::string(bytes, sizeof(bytes)), "shared");
    }
    // The last holder went out of scope.
    EXPECT_FALSE(DescriptorOpen(fd));
}

TEST_F(FileObjectTest, AssigningOverAnOpenFileReleasesIt) {
    WriteData("assets/a.txt", "a");
    WriteData("assets/b.txt", "b");
    TFileObject a("a.txt", "rb");
    TFileObject b("b.txt", "rb");
    const int fdA = fileno(a.GetFile());
    // Assigning drops a's only hold on a.txt, which closes it, and makes a a second holder of b's
    // stream, so the stream outlives b.Close().
    a = b;
    EXPECT_FALSE(DescriptorOpen(fdA));
    b.Close();
    EXPECT_EQ(ReadAll(a), "b");
}

TEST_F(FileObjectTest, OpeningAgainSwitchesToTheNewFile) {
    WriteData("assets/a.txt", "first");
    WriteData("assets/b.txt", "second");
    TFileObject file("a.txt", "rb");
    TFileObject copy(file);
    // Open lets go of the file held: the copy keeps it open, the object reads the new one.
    ASSERT_TRUE(file.Open("b.txt", false));
    EXPECT_EQ(file.GetPath(), "assets/b.txt");
    EXPECT_EQ(ReadAll(file), "second");
    EXPECT_EQ(ReadAll(copy), "first");
    // A raw open is made on a closed object; its caller starts the count.
    file.Close();
    ASSERT_TRUE(file.OpenRaw("a.txt", false));
    file.StartCount();
    EXPECT_EQ(ReadAll(file), "first");
}

TEST_F(FileObjectTest, SizeIsMeasuredOnThePathOpenedAgain) {
    WriteData("assets/a.txt", "abc");
    TFileObject file("a.txt", "rb");
    // GetSize opens the path again rather than measuring the open stream. After the rename the
    // object still holds the old three-byte file, yet 6 is reported; after unlink the result is
    // -1.
    EXPECT_EQ(file.GetSize(), 3);
    WriteData("assets/b.txt", "longer");
    ASSERT_EQ(std::rename((mRoot + "/assets/b.txt").c_str(), (mRoot + "/assets/a.txt").c_str()), 0);
    EXPECT_EQ(file.GetSize(), 6) << "the file now at the path";
    ASSERT_EQ(unlink((mRoot + "/assets/a.txt").c_str()), 0);
    EXPECT_EQ(file.GetSize(), -1) << "the path no longer opens";
    std::string bytes = "stale";
    // ReadOpenFile clears its output before failing, so stale contents never look like a read, and
    // it logs that the size was unknown.
    EXPECT_FALSE(ReadOpenFile(file, bytes, 100));
    EXPECT_EQ(bytes, "");
    EXPECT_TRUE(harness::LogContains("file size unknown assets/a.txt"));
}

TEST_F(FileObjectTest, ClosedOrFailedObjectsReportMinusOne) {
    TFileObject never;
    TFileObject missing("missing.txt", "rb");
    char byte = 0;
    // A default object and one whose open failed behave alike: -1 for size and read, false for
    // write and an empty path.
    for (TFileObject* file : {&never, &missing}) {
        EXPECT_FALSE(file->IsOpen());
        EXPECT_EQ(file->GetSize(), -1);
        EXPECT_EQ(file->Read(&byte, 1), -1);
        EXPECT_FALSE(file->Write(&byte, 1));
        EXPECT_EQ(file->GetPath(), "");
    }
    EXPECT_FALSE(missing.Open("missing.txt", false));
}

TEST_F(FileObjectTest, FileExistsOnlyForReadableFiles) {
    WriteData("assets/ui/w.xml", "");
    WriteData("assets/branding/splash1.jpg/inside", "x");
    WriteData("user.txt", "outside assets");
    ASSERT_TRUE(harness::WriteFile(UserPath("settings.dat"), "s"));
    const struct {
        const char* name;
        bool exists;
    } cases[] = {
        {"ui/w.xml", true}, {"assets/ui/w.xml", true},       {"user:settings.dat", true}, {"ui/missing.xml", false},
        {"ui", false},      {"branding/splash1.jpg", false}, {"user.txt", false},         {"user:", false},
    };
    // Only regular files count. The folder ui, a folder named like a picture, the user folder
    // itself (user:) and a file in the data root outside assets are all false, because user.txt
    // resolves to assets/user.txt.
    for (const auto& c : cases) {
        EXPECT_EQ(FileExists(c.name), c.exists) << c.name;
    }
}

TEST_F(FileObjectTest, ReadIsAllOrNothing) {
    WriteData("assets/a.txt", "abc");
    TFileObject file("a.txt", "rb");
    char bytes[8] = {};
    // Read returns 0 when fewer bytes exist than were asked for (3 of 8 here) and 1 only when all
    // arrive.
    EXPECT_EQ(file.Read(bytes, 8), 0);
}

TEST_F(FileObjectTest, ReadWholeFileRefusesOversizedFilesAndFolders) {
    WriteData("assets/ten.bin", "0123456789");
    std::string bytes = "stale";
    EXPECT_TRUE(ReadWholeFile("ten.bin", bytes, 10));
    EXPECT_EQ(bytes, "0123456789");
    // The limit is inclusive: a 10-byte file passes a limit of 10 and fails one of 9. A failed
    // read leaves the output empty and logs the path.
    EXPECT_FALSE(ReadWholeFile("ten.bin", bytes, 9));
    EXPECT_EQ(bytes, "");
    EXPECT_TRUE(harness::LogContains("file too large assets/ten.bin"));
    EXPECT_FALSE(ReadWholeFile("missing.bin", bytes, 10));

    // A folder claims a size but holds no bytes: it is refused without being opened.
    WriteData("assets/folder.bin/inside", "x");
    struct stat info {};
    ASSERT_EQ(stat((mRoot + "/assets/folder.bin").c_str(), &info), 0);
    // Makes sure the folder really reports a non-zero size, so the refusal below comes from the
    // type check and not from an empty size.
    ASSERT_GT(info.st_size, 0);
    EXPECT_FALSE(ReadWholeFile("folder.bin", bytes, 1 << 20));
    EXPECT_EQ(bytes, "");
    EXPECT_TRUE(harness::LogContains("not a regular file assets/folder.bin, not opened"));
}

TEST_F(FileObjectTest, ReadWholeFileRefusesAFileThatGivesLessThanItsSize) {
    // An empty path means the harness found no file whose reported size exceeds what reading it
    // yields.
    const std::string shorter = harness::FileShorterThanItsSize();
    if (shorter.empty()) {
        GTEST_SKIP() << "no kernel file claims more bytes than it gives here";
    }
    WriteData("assets/whole.bin", "whole");
    ASSERT_EQ(symlink(shorter.c_str(), (mRoot + "/assets/short.bin").c_str()), 0);
    std::string bytes;
    // The regular file is read first to show that the failure below comes from the short read and
    // not from the setup.
    ASSERT_TRUE(ReadWholeFile("whole.bin", bytes, 1 << 20));
    EXPECT_EQ(bytes, "whole");
    EXPECT_FALSE(ReadWholeFile("short.bin", bytes, 1 << 20));
    EXPECT_EQ(bytes, "");
    EXPECT_TRUE(harness::LogContains("short read assets/short.bin"));
}

TEST_F(FileObjectTest, AtomicWriteKeepsTheOldFileAsBackup) {
    // The first save has no earlier file, so no .bak is made. The second keeps the old contents as
    // .bak. The temporary file is gone after both.
    EXPECT_TRUE(WriteFileAtomically("user:save.dat", "one", 3));
    EXPECT_EQ(harness::ReadFile(UserPath("save.dat")), "one");
    EXPECT_FALSE(harness::PathExists(UserPath("save.dat.bak")));
    EXPECT_TRUE(WriteFileAtomically("user:save.dat", "two!", 4));
    EXPECT_EQ(harness::ReadFile(UserPath("save.dat")), "two!");
    EXPECT_EQ(harness::ReadFile(UserPath("save.dat.bak")), "one");
    EXPECT_FALSE(harness::PathExists(UserPath("save.dat.tmp")));
}

TEST_F(FileObjectTest, FailedAtomicWriteLeavesTheOldFile) {
    for (TWriteFault fault : {TWriteFault::Open, TWriteFault::Write, TWriteFault::Flush, TWriteFault::Sync,
                              TWriteFault::Close, TWriteFault::Rename}) {
        // Each fault makes one step of the save fail in turn. It is cleared right after the call,
        // so it affects only that save; the old contents must survive and no .tmp may remain.
        SCOPED_TRACE(static_cast<int>(fault));
        ASSERT_TRUE(harness::WriteFile(UserPath("save.dat"), "old"));
        SetWriteFault(fault);
        EXPECT_FALSE(WriteFileAtomically("user:save.dat", "new data", 8));
        SetWriteFault(TWriteFault::None);
        EXPECT_EQ(harness::ReadFile(UserPath("save.dat")), "old");
        EXPECT_FALSE(harness::PathExists(UserPath("save.dat.tmp")));
        // A file that never existed is not created half-written either.
        SetWriteFault(fault);
        EXPECT_FALSE(WriteFileAtomically("user:fresh.dat", "new data", 8));
        SetWriteFault(TWriteFault::None);
        EXPECT_FALSE(harness::PathExists(UserPath("fresh.dat")));
        EXPECT_FALSE(harness::PathExists(UserPath("fresh.dat.tmp")));
    }
    EXPECT_TRUE(harness::LogContains("save failed"));
}

TEST_F(FileObjectTest, AtomicWriteIntoAMissingFolderFails) {
    EXPECT_FALSE(WriteFileAtomically("user:no/such/folder.dat", "x", 1));
    // The save creates no folders on the way: the missing no/ folder must still be absent
    // afterwards.
    EXPECT_FALSE(harness::PathExists(UserPath("no")));
}

// A size past int's range comes back whole (a sparse file: no disk space is taken).
TEST_F(FileObjectTest, SizesBeyondIntComeBackWhole) {
    // 3 GiB plus 5 is 3221225477 bytes, above the int maximum of 2147483647, so any narrowing to
    // int would show in the comparison.
    const long size = 3L * 1024 * 1024 * 1024 + 5;
    WriteData("assets/big.ogv", "");
    if (truncate((mRoot + "/assets/big.ogv").c_str(), size) != 0) {
        GTEST_SKIP() << "this file system takes no sparse file of 3 GiB";
    }
    TFileObject file("big.ogv", "rb");
    EXPECT_EQ(file.GetSize(), size);
}

} // namespace
