/*
 * Counts, per kind of thing, how many a room file has made, and refuses amounts beyond that kind's
 * bound, logging only the first refusal of each kind.
 */
#include "rooms/file_counts.h"

#include "app/log.h"
#include "rooms/room_bounds.h"

namespace {

struct TThingBound {
    int bound;
    const char* name;
};

// Indexed by TFileThing, so the entries must stay in the enum's order.
constexpr std::array<TThingBound, static_cast<size_t>(TFileThing::kCount)> kThingBounds = {{
    {kMostRoomObjects, "objects"},
    {kMostParticleObjects, "particle objects"},
    {kMostPockets, "pockets"},
    {kMostEffectors, "effectors"},
    {kMostEffectorKeys, "effector keys"},
    {kMostAnimFiles, "animation files"},
    {kMostItemsLists, "items lists"},
    {kMostListItems, "list items"},
    {kMostItemsToFind, "items to find"},
}};

} // namespace

int TFileCounts::Bound(TFileThing thing) {
    return kThingBounds[static_cast<size_t>(thing)].bound;
}

bool TFileCounts::Take(TFileThing thing, long long amount) {
    TEntry& entry = mEntries[static_cast<size_t>(thing)];
    // Negative amounts are refused, and the long long is compared before the cast to int; e.g.
    // bound 100 with 98 made: 2 fit, while 3 are refused and nothing is counted.
    if (amount >= 0 && amount <= Left(thing)) {
        entry.made += static_cast<int>(amount);
        return true;
    }
    if (!entry.logged) {
        entry.logged = true;
        const TThingBound& bound = kThingBounds[static_cast<size_t>(thing)];
        TLogFile::Get()->Printf("%s: %s beyond %d refused", mOwner.c_str(), bound.name, bound.bound);
    }
    return false;
}

int TFileCounts::Left(TFileThing thing) const {
    return Bound(thing) - mEntries[static_cast<size_t>(thing)].made;
}
