#include "room_restore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/app_config.h"
#include "fuzz_targets.h"
#include "graphics/static_image.h"
#include "objects/object.h"
#include "room_host.h"
#include "rooms/pocket.h"

namespace {

// Frames played after the restore: short ones for what moves every frame, long ones so that timers,
// key tracks and frame strips turn over from the numbers read back.
constexpr float kRestoreFrameSeconds[] = {0.01f, 0.05f, 0.25f, 1.0f, 0.25f, 0.05f};

// The viewer's rooms are the data root for the length of one run; the fixtures' root comes back after.
class TRestoreRoot {
public:
    TRestoreRoot() : mPrevious(GetDataRoot()) {
        SetDataRoot(GetRestoreRoomsRoot());
        mReady = SetWorkingFolderToExe();
    }
    ~TRestoreRoot() {
        SetDataRoot(mPrevious);
        SetWorkingFolderToExe();
    }
    TRestoreRoot(const TRestoreRoot&) = delete;
    TRestoreRoot& operator=(const TRestoreRoot&) = delete;
    bool IsReady() const { return mReady; }

private:
    std::string mPrevious;
    bool mReady = false;
};

// The textures a room's objects show, held from its first run on: the cache keeps a texture only while
// somebody holds it, and decoding every image again would be most of each run. No run writes into them.
void KeepObjectTextures(const TGameSpace& space, std::vector<TTextureHandle>& kept) {
    for (const auto& object : space.GetObjects()) {
        if (const StaticImage* image = object->GetImage(); image != nullptr && image->mTexture) {
            kept.push_back(image->mTexture);
        }
    }
}

void KeepRoomTextures(const std::string& room, const TRoom& loaded) {
    static std::map<std::string, std::vector<TTextureHandle>> kept;
    if (kept.count(room) != 0) {
        return;
    }
    std::vector<TTextureHandle>& textures = kept[room];
    KeepObjectTextures(loaded, textures);
    for (const auto& pocket : loaded.GetPockets()) {
        KeepObjectTextures(*pocket, textures);
    }
}

void PlayRestoredFrames(TRoomHost& host, size_t frames) {
    for (size_t i = 0; i < frames && i < std::size(kRestoreFrameSeconds); ++i) {
        host.Update(kRestoreFrameSeconds[i]);
        host.Draw(host.GetPointerX(), host.GetPointerY());
    }
}

} // namespace

std::string GetRestoreRoomsRoot() {
    // The fixtures are fuzz/fixtures of the source tree; the viewer's rooms are in its tools.
    return (std::filesystem::path(FuzzFixturesFolder()) / ".." / ".." / "tools" / "roomview" / "rooms")
        .lexically_normal()
        .string();
}

const std::vector<std::string>& GetRestoreRooms() {
    static const std::vector<std::string> rooms = [] {
        std::vector<std::string> names;
        std::error_code ignored;
        const std::filesystem::path folder = std::filesystem::path(GetRestoreRoomsRoot()) / "assets" / "roomview";
        for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
            if (entry.is_regular_file() && entry.path().extension() == ".xml") {
                names.push_back(entry.path().stem().string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }();
    return rooms;
}

void RunRoomRestore(const uint8_t* data, size_t size) {
    const std::vector<std::string>& rooms = GetRestoreRooms();
    if (rooms.empty()) {
        std::fprintf(stderr, "fuzz: no example rooms under %s\n", GetRestoreRoomsRoot().c_str());
        std::abort();
    }
    if (size == 0) {
        return;
    }
    const std::string& room = rooms[data[0] % rooms.size()];
    TRestoreRoot root;
    TRoomHost host;
    if (!root.IsReady() || !host.Open("roomview/" + room + ".xml")) {
        std::fprintf(stderr, "fuzz: the example room %s does not open\n", room.c_str());
        std::abort();
    }
    KeepRoomTextures(room, *host.GetRoom());
    host.SetSaved(std::vector<uint8_t>(data + 1, data + size));
    host.Restore();
    PlayRestoredFrames(host, std::size(kRestoreFrameSeconds));
    // What the restored room holds after playing saves, and that save restores and plays again.
    host.Save();
    host.Restore();
    PlayRestoredFrames(host, 2);
    // For whoever replays an input by hand: what the room told its host ("restored" or "restore failed").
    if (std::getenv("VERDANEL_FUZZ_SHOW_LOG") != nullptr) {
        for (const std::string& line : host.TakeTranscript()) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    }
}
