// Every step a save takes on the disk: writing a file safely, keeping its backup, renaming and removing
// saved files. The test seams that fail or stop these steps live here too, so they reach all of them.

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/file_object.h"
#include "app/log.h"

namespace {

TWriteFault gWriteFault = TWriteFault::None;
int gStopAt = 0; // 0: never
int gOperations = 0;

bool Faulted(TWriteFault step) {
    if (gWriteFault != step) {
        return false;
    }
    errno = EIO;
    return true;
}

// Each step on the disk passes here first. From the stop on nothing more happens, as after a kill.
bool Proceed() {
    ++gOperations;
    if (gStopAt > 0 && gOperations >= gStopAt) {
        errno = EIO;
        return false;
    }
    return true;
}

bool RemovePath(const std::string& path) {
    return Proceed() && std::remove(path.c_str()) == 0;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a rename durable: the folder entry is synced too.
void SyncFolder(const std::string& path) {
    if (!Proceed()) {
        return;
    }
    int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

bool PathExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// The temporary file, created exclusively so it is always a fresh regular file; null when it cannot be.
FILE* CreateTemporary(const std::string& temp) {
    if (!Proceed() || Faulted(TWriteFault::Open)) {
        return nullptr;
    }
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    FILE* file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (fd >= 0 && file == nullptr) {
        close(fd);
    }
    return file;
}

// Writes, flushes, syncs and closes; the file is closed whatever happened.
bool FillAndClose(FILE* file, const void* data, size_t size) {
    bool ok = Proceed() && !Faulted(TWriteFault::Write) && std::fwrite(data, 1, size, file) == size;
    ok = ok && Proceed() && !Faulted(TWriteFault::Flush) && std::fflush(file) == 0;
    ok = ok && Proceed() && !Faulted(TWriteFault::Sync) && fsync(fileno(file)) == 0;
    if (!ok || !Proceed()) {
        std::fclose(file);
        return false;
    }
    return std::fclose(file) == 0 && !Faulted(TWriteFault::Close);
}

// The old file stays reachable under the backup name at every moment. Only a regular file is kept as
// the backup; anything else under the name is simply replaced.
void KeepBackup(const std::string& path, const std::string& backup) {
    if (!PathExists(path) || !IsRegularFileOrMissing(path)) {
        return;
    }
    RemovePath(backup);
    if (!Proceed() || link(path.c_str(), backup.c_str()) != 0) {
        RenameSavedPath(path, backup);
    }
}

} // namespace

bool WriteFileAtomically(const std::string& name, const void* data, size_t size) {
    return WriteFileAtomicallyAt(ResolvePath(name), data, size);
}

bool WriteFileAtomicallyAt(const std::string& path, const void* data, size_t size) {
    const std::string temp = path + ".tmp";
    const std::string backup = path + ".bak";

    // A temporary file left by a killed save, or anything else under its name, is replaced.
    RemovePath(temp);
    FILE* file = CreateTemporary(temp);
    if (file == nullptr) {
        TLogFile::Get()->Printf("cannot write %s", path.c_str());
        return false;
    }
    bool ok = FillAndClose(file, data, size);
    if (ok) {
        KeepBackup(path, backup);
    }
    ok = ok && !Faulted(TWriteFault::Rename) && RenameSavedPath(temp, path);
    if (!ok) {
        RemovePath(temp);
        if (!PathExists(path) && PathExists(backup)) {
            RenameSavedPath(backup, path);
        }
        TLogFile::Get()->Printf("save failed %s, old file kept", path.c_str());
        return false;
    }
    SyncFolder(path);
    return true;
}

bool RemoveSavedFile(const std::string& name) {
    return RemovePath(ResolvePath(name));
}

bool RenameSavedPath(const std::string& from, const std::string& to) {
    return Proceed() && std::rename(from.c_str(), to.c_str()) == 0;
}

void SetWriteFault(TWriteFault fault) {
    gWriteFault = fault;
}

void StopFileOperationsAt(int operation) {
    gStopAt = operation;
    gOperations = 0;
}

int CountedFileOperations() {
    return gOperations;
}

int RemoveStaleTempFiles(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return 0;
    }
    static const std::string kSuffix = ".tmp";
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() > kSuffix.size() && name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0) {
            stale.push_back(folder + "/" + name);
        }
    }
    closedir(dir);
    int removed = 0;
    for (const std::string& path : stale) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
            continue;
        }
        if (Proceed() && unlink(path.c_str()) == 0) {
            TLogFile::Get()->Printf("stale temporary file %s removed", path.c_str());
            ++removed;
        }
    }
    return removed;
}
