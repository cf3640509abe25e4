/*
 * Keeps one process-wide manager of game spaces behind a unique_ptr. GetInstance returns null
 * until CreateInstance, and again after DestroyInstance. The manager finds spaces by name, and the
 * file also formats a play time as hours, minutes and seconds.
 */
#include "rooms/space_manager.h"

#include <memory>

#include "app/file_object.h"
#include "app/string_utils.h"
#include "app/whole_numbers.h"
#include "graphics/key_track.h"
#include "graphics/terms.h"
#include "rooms/game_space.h"

namespace {

// Pointers returned by GetInstance dangle once DestroyInstance resets this.
std::unique_ptr<TGameSpaceManager> gManager;

} // namespace

TGameSpaceManager* TGameSpaceManager::GetInstance() {
    return gManager.get();
}

void TGameSpaceManager::CreateInstance() {
    // A second call keeps the existing manager and its spaces.
    if (!gManager) {
        gManager = std::make_unique<TGameSpaceManager>();
    }
}

void TGameSpaceManager::DestroyInstance() {
    gManager.reset();
}

TGameSpace* TGameSpaceManager::FindSpace(const std::string& name) const {
    if (name.empty()) {
        return mCurrent;
    }
    // Null entries are skipped. With duplicate names, the earliest entry in mSpaces wins.
    for (TGameSpace* space : mSpaces) {
        if (space != nullptr && space->mName == name) {
            return space;
        }
    }
    return nullptr;
}

std::wstring BuildPlayTimeText(const TTimeCounter& counter) {
    // For example, 3725 seconds gives h=1, m=62%60=2 and s=5. Hours are not wrapped at 24.
    const int t = WholeNumber(counter.seconds);
    const int h = t / 3600;
    const int m = (t / 60) % 60;
    const int s = t % 60;
    const TTerms* terms = TTerms::GetInstance();
    const auto word = [terms](const char* key) { return terms->GetWideText(key); };
    const bool japanese = GetLanguageCode() == "ja";
    // The separator goes between the three number-and-word pairs, not after the last.
    const std::wstring gap = WidenBytes(japanese ? " " : ", ");
    return WidenBytes(std::to_string(h) + " ") + word("hours") + gap + WidenBytes(std::to_string(m) + " ") +
           word("minutes") + gap + WidenBytes(std::to_string(s) + " ") + word("secundes");
}
