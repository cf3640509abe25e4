/*
 * Turns data names into paths and opens them as regular files only, checking the path before the
 * open and the descriptor after it. Reads try the copy under the language code's folder first and
 * fall back to the plain path. Copies of a TFileObject share one FILE* and one counter: each copy
 * adds a holder, each Close removes one, and the last holder closes the file. ReadWholeFile opens
 * a file, measures it through a second open of the same path, then reads it from the start.
 */
#include "app/file_object.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/app_config.h"
#include "app/log.h"

namespace {
// Set by SetLanguageName; while it is empty the language code is empty and OpenRaw tries no
// localised copy.
std::string gLanguageName;
// Opens only a regular file. A FIFO, device, socket or folder is refused (refused set) before it is
// opened, and the open itself does not wait, so a FIFO swapped in after the check cannot block either.
FILE* OpenRegular(const std::string& path, bool write, bool& refused) {
    refused = false;
    struct stat info {};
    // A path that does not exist passes this check, so a write can still create the file.
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        refused = true;
        return nullptr;
    }
    const int flags = (write ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY) | O_NONBLOCK | O_CLOEXEC;
    // The permissions fopen gives a new file.
    const int fd = open(path.c_str(), flags, 0666);
    if (fd < 0) {
        // With O_NONBLOCK, a write open of a FIFO that has no reader fails with ENXIO, so it
        // counts as refused.
        refused = errno == ENXIO;
        return nullptr;
    }
    // Checked again on the descriptor itself, since the path may have been swapped between stat
    // and open.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        refused = true;
        close(fd);
        return nullptr;
    }
    // O_NONBLOCK served only the open; later reads and writes wait as usual.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* file = fdopen(fd, write ? "wb" : "rb");
    if (file == nullptr) {
        close(fd);
    }
    return file;
}
} // namespace

bool IsRegularFileOrMissing(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode);
}

std::string ResolvePath(const std::string& name) {
    static const std::string kUserPrefix = "user:";
    // "user:a.sav" goes under the user folder, "maps/b.txt" becomes "assets/maps/b.txt", and
    // "x/assets/c" stays as it is, because "assets/" is matched anywhere in the name.
    if (name.compare(0, kUserPrefix.size(), kUserPrefix) == 0) {
        return TAppConfig::Get()->GetUserFolder() + "/" + name.substr(kUserPrefix.size());
    }
    if (name.find("assets/") != std::string::npos) {
        return name;
    }
    return "assets/" + name;
}

bool FileExists(const std::string& name) {
    // Nothing is opened: a FIFO or a device must not be touched, and a folder cannot be read.
    const std::string path = ResolvePath(name);
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), R_OK) == 0;
}

void SetLanguageName(const std::string& name) {
    gLanguageName = name;
}

const std::string& GetLanguageName() {
    return gLanguageName;
}

std::string GetLanguageCode() {
    // "pt_BR" gives "pt", while "english" has no "_", so the whole name is kept and cut to "eng".
    return gLanguageName.substr(0, gLanguageName.find('_')).substr(0, 3);
}

TFileObject::TFileObject(const char* name, const char* mode) {
    // A null mode opens for writing, and a null name is treated as "".
    Open(name != nullptr ? name : "", mode == nullptr || mode[0] != 'r');
}

TFileObject::TFileObject(const TFileObject& other)
    : mFile(other.mFile), mOpenCount(other.mOpenCount), mPath(other.mPath), mWrite(other.mWrite) {
    if (mFile != nullptr && mOpenCount) {
        // Only an open file gains a holder; a closed copy leaves the counter alone.
        ++*mOpenCount;
    }
}

TFileObject& TFileObject::operator=(const TFileObject& other) {
    // Assigning between two holders of the same file changes nothing, so the counter is neither
    // dropped nor added to.
    if (this == &other || (mFile != nullptr && mFile == other.mFile)) {
        return *this;
    }
    Close();
    mFile = other.mFile;
    mOpenCount = other.mOpenCount;
    mPath = other.mPath;
    mWrite = other.mWrite;
    if (mFile != nullptr && mOpenCount) {
        ++*mOpenCount;
    }
    return *this;
}

TFileObject::~TFileObject() {
    Close();
}

bool TFileObject::Open(const std::string& name, bool write) {
    Close();
    if (OpenRaw(name, write)) {
        StartCount();
    } else if (mRefused) {
        // Only a refusal is logged; a file that is simply missing fails without a log line.
        TLogFile::Get()->Printf("not a regular file %s, not opened", ResolvePath(name).c_str());
    }
    return IsOpen();
}

bool TFileObject::OpenRaw(const std::string& name, bool write) {
    mRefused = false;
    mWrite = write;
    mPath = ResolvePath(name);
    FILE* file = nullptr;
    if (!write && !GetLanguageCode().empty()) {
        file = OpenLocalized(mPath);
    }
    if (file == nullptr) {
        file = OpenRegular(mPath, write, mRefused);
    }
    mFile = file;
    if (mFile == nullptr) {
        // After a failure GetPath is empty.
        mPath.clear();
    }
    return IsOpen();
}

FILE* TFileObject::OpenLocalized(const std::string& resolvedPath) {
    size_t slash = resolvedPath.find('/');
    // A name with no "/", or one that starts with "/", has no first folder to put the code after.
    if (slash == std::string::npos || slash == 0) {
        return nullptr;
    }
    std::string localized =
        resolvedPath.substr(0, slash + 1) + GetLanguageCode() + "/" + resolvedPath.substr(slash + 1);
    bool refused = false;
    FILE* file = OpenRegular(localized, false, refused);
    if (file != nullptr) {
        // GetSize reopens mPath, so it must name the copy that was actually opened.
        mPath = localized;
    }
    return file;
}

void TFileObject::StartCount() {
    mOpenCount.Reset(new int(1));
}

long TFileObject::GetSize() const {
    if (mFile == nullptr) {
        return -1;
    }
    // Measured on the path opened once more for reading; that open too takes regular files only.
    bool refused = false;
    // A separate open measures the size without moving mFile's position.
    FILE* again = OpenRegular(mPath, false, refused);
    if (again == nullptr) {
        return -1;
    }
    const long size = std::fseek(again, 0, SEEK_END) == 0 ? std::ftell(again) : -1;
    std::fclose(again);
    return size;
}

int TFileObject::Read(void* buffer, size_t count) {
    if (mFile == nullptr) {
        return -1;
    }
    // The count is passed as the item size with one item, so a short read returns 0; a count of 0
    // also returns 0.
    return static_cast<int>(std::fread(buffer, count, 1, mFile));
}

size_t TFileObject::ReadSome(void* buffer, size_t count) {
    return mFile == nullptr ? 0 : std::fread(buffer, 1, count, mFile);
}

bool TFileObject::Write(const void* data, size_t count) {
    return mFile != nullptr && std::fwrite(data, 1, count, mFile) == count;
}

void TFileObject::Close() {
    // The file is closed through its count only: OpenRaw's callers start one.
    if (mFile != nullptr && mOpenCount) {
        // Only the last holder closes the file; Release then drops this object's share of the
        // counter.
        if (*mOpenCount == 1) {
            std::fclose(mFile);
        }
        --*mOpenCount;
    }
    mFile = nullptr;
    mPath.clear();
    mOpenCount.Release();
}

bool ReadOpenFile(TFileObject& file, std::string& bytes, size_t maxBytes) {
    bytes.clear();
    const long size = file.GetSize();
    if (size < 0) {
        // Its path no longer opens: the file went between the two opens.
        TLogFile::Get()->Printf("file size unknown %s", file.GetPath().c_str());
        return false;
    }
    if (static_cast<unsigned long>(size) > maxBytes) {
        TLogFile::Get()->Printf("file too large %s", file.GetPath().c_str());
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    // The read goes from mFile's current position, so a file that has already been read from comes
    // up short here.
    if (file.ReadSome(bytes.data(), bytes.size()) != bytes.size()) {
        TLogFile::Get()->Printf("short read %s", file.GetPath().c_str());
        bytes.clear();
        return false;
    }
    return true;
}

bool ReadWholeFile(const std::string& name, std::string& bytes, size_t maxBytes) {
    bytes.clear();
    TFileObject file;
    return file.Open(name, false) && ReadOpenFile(file, bytes, maxBytes);
}
