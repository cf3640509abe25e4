/*
 * Loads a save file by trying the named file first and then its ".bak" backup, each through the
 * same checks. The path must be a regular file or absent, and its bytes must pass the buffer's CRC
 * load and then the caller's parse. A file that fails is renamed to ".bad" so a later load does
 * not meet it again. When both fail, the buffer is cleared.
 */
#include "app/saved_file.h"

#include <cstdio>

#include "app/file_object.h"
#include "app/log.h"

namespace {

// LoadSaveFile only asks whether the result is Loaded, so a missing file and a damaged one both
// lead to the backup.
enum class TLoadResult { Missing, Damaged, Loaded };

// A failed rename is only logged, and the file stays under its name.
void SetAside(const std::string& name) {
    const std::string path = ResolvePath(name);
    const std::string bad = path + ".bad";
    if (!RenameSavedPath(path, bad)) {
        TLogFile::Get()->Printf("damaged file %s could not be moved", path.c_str());
        return;
    }
    TLogFile::Get()->Printf("damaged file %s moved to %s", path.c_str(), bad.c_str());
}

TLoadResult LoadOne(const std::string& name, TSaveFileBuffer& buffer, const std::function<bool()>& parse) {
    // A FIFO, device, socket or folder under the name is never opened: it would block or read nothing.
    if (!IsRegularFileOrMissing(ResolvePath(name))) {
        TLogFile::Get()->Printf("not a regular file %s", ResolvePath(name).c_str());
        SetAside(name);
        return TLoadResult::Damaged;
    }
    // An absent file is not set aside: there is nothing to rename.
    if (!FileExists(name)) {
        return TLoadResult::Missing;
    }
    std::string bytes;
    if (ReadWholeFile(name, bytes, TBufferBin::kMaxFileBytes) && ParseSaveBytes(bytes, buffer, parse)) {
        return TLoadResult::Loaded;
    }
    SetAside(name);
    return TLoadResult::Damaged;
}

} // namespace

bool ParseSaveBytes(const std::string& bytes, TSaveFileBuffer& buffer, const std::function<bool()>& parse) {
    return buffer.LoadBytes(bytes, true, 0) && parse();
}

bool LoadSaveFile(const std::string& name, TSaveFileBuffer& buffer, const std::function<bool()>& parse) {
    if (LoadOne(name, buffer, parse) == TLoadResult::Loaded) {
        return true;
    }
    const std::string backup = BackupNameOf(name);
    if (LoadOne(backup, buffer, parse) != TLoadResult::Loaded) {
        // Emptied so that bytes from a refused file or backup are not left for the caller.
        buffer.Clear();
        return false;
    }
    TLogFile::Get()->Printf("loaded backup %s", ResolvePath(backup).c_str());
    return true;
}

std::string BackupNameOf(const std::string& name) {
    return name + ".bak";
}
