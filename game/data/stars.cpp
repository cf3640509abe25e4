/*
 * Keeps the catalogue of star rules in a function-local vector that CreateMosaicStars fills, so
 * every lookup by key finds nothing before that call. FindMosaicStars turns a level's key list
 * into rule pointers, and CountStarsMet judges them against the level's statistics.
 */
#include "stars.h"

#include <algorithm>
#include <memory>

#include "app/string_utils.h"
#include "app/whole_numbers.h"
#include "data/term_texts.h"

namespace {

std::vector<std::unique_ptr<TMosaicStar>>& Registry() {
    // Created on first use and never emptied here; the rules live until the process ends.
    static std::vector<std::unique_ptr<TMosaicStar>> rules;
    return rules;
}

// Built anew: replacing in place moves the rest of the text at every occurrence.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern would match at every position without moving done, so the loop would never
    // end.
    if (from.empty()) {
        return;
    }
    std::string result;
    size_t done = 0;
    // Each search starts after the last match, so text that a replacement put in is never searched
    // again; "$$$" with "$$" replaced keeps its last "$".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, done)) {
        result.append(text, done, at - done);
        result += to;
        done = at + from.size();
    }
    result.append(text, done, std::string::npos);
    text.swap(result);
}

} // namespace

bool TMosaicStar90Time::Check(const TLevelStatistics& statistics) const {
    // No time allowed: the share is infinite (or undefined), so the rule is never met.
    if (statistics.mTimeAllowed == 0.0f) {
        return false;
    }
    // Example: 170 spent of 200 allowed is 85 percent, which meets the 90 and 85 rules but not the
    // 80 one.
    return static_cast<float>(mPercentage) >= statistics.mTimeSpent * 100.0f / statistics.mTimeAllowed;
}

void TMosaicStar90Time::GetDescription(const TLevelStatistics& statistics, std::wstring& text) const {
    // The term goes through UTF-8 because ReplaceAll works on std::string.
    std::string term = ToUtf8(GetStarText("star_time"));
    ReplaceAll(term, "$$", FormatStarTime(WholeNumber(statistics.mTimeAllowed)));
    text = FromUtf8(term);
}

void CreateMosaicStars() {
    auto& rules = Registry();
    // Each call appends all rules again; FindMosaicStar then returns the first rule of a key.
    rules.push_back(std::make_unique<TMosaicStarCompleteLevel>());
    rules.push_back(std::make_unique<TMosaicStar0Hint>());
    rules.push_back(std::make_unique<TMosaicStar1Hint>());
    rules.push_back(std::make_unique<TMosaicStar2Hint>());
    rules.push_back(std::make_unique<TMosaicStar3Hint>());
    rules.push_back(std::make_unique<TMosaicStar4Hint>());
    rules.push_back(std::make_unique<TMosaicStar5Hint>());
    rules.push_back(std::make_unique<TMosaicStar6Hint>());
    rules.push_back(std::make_unique<TMosaicStar0Error>());
    rules.push_back(std::make_unique<TMosaicStar1Error>());
    rules.push_back(std::make_unique<TMosaicStar2Error>());
    rules.push_back(std::make_unique<TMosaicStar3Error>());
    rules.push_back(std::make_unique<TMosaicStar4Error>());
    rules.push_back(std::make_unique<TMosaicStar4Error>("5error"));
    rules.push_back(std::make_unique<TMosaicStar75Time>());
    rules.push_back(std::make_unique<TMosaicStar80Time>());
    rules.push_back(std::make_unique<TMosaicStar85Time>());
    rules.push_back(std::make_unique<TMosaicStar90Time>());
}

const std::vector<std::unique_ptr<TMosaicStar>>& GetMosaicStars() {
    return Registry();
}

const TMosaicStar* FindMosaicStar(const std::string& key) {
    for (const auto& rule : Registry()) {
        if (rule->GetKey() == key) {
            return rule.get();
        }
    }
    return nullptr;
}

bool IsMosaicStarKey(const std::string& key) {
    return FindMosaicStar(key) != nullptr;
}

std::wstring GetStarText(const std::string& key) {
    return GetTermText(key);
}

std::string FormatStarTime(int seconds) {
    // Negative seconds give 0 for both parts. Example: 70 gives "1 : 10", and 3725 is 62 minutes,
    // shown as "2 : 05".
    const int minutes = std::max(0, (seconds / 60) % 60);
    const int rest = std::max(0, seconds % 60);
    return FormatString(rest > 9 ? "%d : %d" : "%d : 0%d", minutes, rest);
}

std::vector<const TMosaicStar*> FindMosaicStars(const std::vector<std::string>& keys) {
    std::vector<const TMosaicStar*> rules;
    rules.reserve(keys.size());
    for (const std::string& key : keys) {
        rules.push_back(FindMosaicStar(key));
    }
    return rules;
}

int CountStarsMet(const std::vector<const TMosaicStar*>& rules, const TLevelStatistics& statistics) {
    int stars = 0;
    for (const TMosaicStar* rule : rules) {
        // Example: complete, 0hint and an empty place, with one hint used, earn one star.
        if (rule != nullptr && rule->Check(statistics)) {
            ++stars;
        }
    }
    return stars;
}
