#pragma once
// The things one room file has made so far, each against its bound (rooms/room_bounds.h). A pocket and an
// animation file count into the room whose file holds them. The first thing refused of a kind is logged:
// "<file>: <things> beyond <bound> refused"; the rest of that kind in the file is refused quietly.

#include <array>
#include <string>

enum class TFileThing {
    kObjects,
    kParticleObjects,
    kPockets,
    kEffectors,
    kEffectorKeys,
    kAnimFiles,
    kItemsLists,
    kListItems,
    kItemsToFind,
    kCount
};

class TFileCounts {
public:
    explicit TFileCounts(std::string owner) : mOwner(std::move(owner)) {}

    // Whether `amount` more of that kind fit; when they do they are counted.
    bool Take(TFileThing thing, long long amount = 1);
    // How many more of that kind fit.
    int Left(TFileThing thing) const;
    static int Bound(TFileThing thing);
    const std::string& Owner() const { return mOwner; }

private:
    struct TEntry {
        int made = 0;
        bool logged = false;
    };
    std::string mOwner;
    std::array<TEntry, static_cast<size_t>(TFileThing::kCount)> mEntries{};
};
