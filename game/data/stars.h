#pragma once
// The star rules: a fixed catalogue of small judges, each known by a short key. A level earns one star
// for every rule of its list (for the player's difficulty) that its statistics meet.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/game_types.h"

// The localised text of a term key; a missing term gives the key.
std::wstring GetStarText(const std::string& key);

class TMosaicStar {
public:
    explicit TMosaicStar(std::string key) : mKey(std::move(key)) {}
    // The catalogue deletes its rules through this base.
    virtual ~TMosaicStar() = default;
    virtual bool Check(const TLevelStatistics& statistics) const { return false; }
    // The statistics give the time rules the time allowed they show.
    virtual void GetDescription(const TLevelStatistics& statistics, std::wstring& text) const { text.clear(); }

    const std::string& GetKey() const { return mKey; }

private:
    std::string mKey;
};

class TMosaicStarCompleteLevel : public TMosaicStar {
public:
    TMosaicStarCompleteLevel() : TMosaicStar("complete") {}
    bool Check(const TLevelStatistics& statistics) const override { return true; }
    void GetDescription(const TLevelStatistics& statistics, std::wstring& text) const override {
        text = GetStarText("star_completelevel");
    }
};

// The hint and mistake rules. From "3hint" on a hint rule accepts one hint fewer than its key names.
class TMosaicStar0Hint : public TMosaicStar {
public:
    TMosaicStar0Hint() : TMosaicStar("0hint") {}
    bool Check(const TLevelStatistics& statistics) const override { return statistics.mHintsUsed == 0; }
    void GetDescription(const TLevelStatistics& statistics, std::wstring& text) const override {
        text = GetStarText("star_0hint");
    }
};

class TMosaicStar1Hint : public TMosaicStar {
public:
    TMosaicStar1Hint() : TMosaicStar("1hint") {}
    bool Check(const TLevelStatistics& statistics) const override { return statistics.mHintsUsed <= 1; }
    void GetDescription(const TLevelStatistics& statistics, std::wstring& text) const override {
        text = GetStarText("star_1hint");
    }
};

class TMosaicStar2Hint : public TMosaicStar {
public:
    TMosaicStar2Hint() : TMosaicStar("2hint") {}
    bool Check(const TLevelStatistics& statistics) const override { return statistics.mHintsUsed <= 2; }
    void GetDescription(const TLevelStatistics& statistics, std::wstring& text) const override {
        text = GetStarText("star_2hint");
    }
};

class TMosaicStar3Hint : public TMosaicStar {
public:
    TMosaicStar3Hint() : TMosaicStar("3hint") {}
    bool Check(const TLevelStatistics& statistics) const override { return statistics.mHintsUsed <= 2; }
    void GetDescription(const TLevelStatistics& statistics, std::wstring& text) const override {
        text = GetStarText("star_3hint");
    }
};

class TMosaicStar4Hint : public TMosaicStar {
public:
    TMosaicStar4Hint() : TMosaicStar("4hint") {}
    bool Check(const TLevelStatistics& statistics) const override { return statistics.mHintsUsed <= 3; }
    void GetDescription(const TLevelStatistics& statistics, std::wstring& text) const override {
        text = GetStarText("star_4hint");
    }
};

class TMosaicStar5Hint : public TMosaicStar {
public:
    TMosaicStar5Hint() : TMosaicStar("5hint") {}
    bool Check(const TLevelStatistics& statistics) const override { return statistics.mHintsUsed <= 4; }
    void GetDescription(const TLevelStatistics& statistics, std::wstring& text) const override {
        text = GetStarText("star_5hint");
    }
};

class TMosaicStar6Hint : public TMosaicStar {
public:
    TMosaicStar6Hint() : TMosaicStar("6hint") {}
    bool Check(const TLevelStatistics& statistics) const override { return statistics.mHintsUsed <= 5; }
    void GetDescription(const TLevelStatistics& statistics, std::wstring& text) const override {
        text = GetStarText("star_6hint");
    }
};

class TMosaicStar0Error : public TMosaicStar {
public:
    TMosaicStar0Error() : TMosaicStar("0error") {}
    bool Check(const TLevelStatistics& statistics) const override { return statistics.mMistakes == 0; }
    void GetDescription(const TLevelStatistics& statistics, std::wstring& text) const override {
        text = GetStarText("star_0error");
    }
};

class TMosaicStar1Error : public TMosaicStar {
public:
    TMosaicStar1Error() : TMosaicStar("1error") {}
    bool Check(const TLevelStatistics& statistics) const override { return statistics.mMistakes <= 1; }
    void GetDescription(const TLevelStatistics& statistics, std::wstring& text) const override {
        text = GetStarText("star_1error");
    }
};

class TMosaicStar2Error : public TMosaicStar {
public:
    TMosaicStar2Error() : TMosaicStar("2error") {}
    bool Check(const TLevelStatistics& statistics) const override { return statistics.mMistakes <= 2; }
    void GetDescription(const TLevelStatistics& statistics, std::wstring& text) const override {
        text = GetStarText("star_2error");
    }
};

class TMosaicStar3Error : public TMosaicStar {
public:
    TMosaicStar3Error() : TMosaicStar("3error") {}
    bool Check(const TLevelStatistics& statistics) const override { return statistics.mMistakes <= 3; }
    void GetDescription(const TLevelStatistics& statistics, std::wstring& text) const override {
        text = GetStarText("star_3error");
    }
};

// Also the rule of "5error", which accepts four mistakes as well.
class TMosaicStar4Error : public TMosaicStar {
public:
    explicit TMosaicStar4Error(std::string key = "4error") : TMosaicStar(std::move(key)) {}
    bool Check(const TLevelStatistics& statistics) const override { return statistics.mMistakes <= 4; }
    void GetDescription(const TLevelStatistics& statistics, std::wstring& text) const override {
        text = GetStarText("star_4error");
    }
};

// Met when the time spent is at most the percentage of the time allowed.
class TMosaicStar90Time : public TMosaicStar {
public:
    TMosaicStar90Time() : TMosaicStar90Time("90time", 90) {}
    bool Check(const TLevelStatistics& statistics) const override;
    // The term "star_time" with "$$" replaced by the whole time allowed (not its percentage) as "m : ss".
    void GetDescription(const TLevelStatistics& statistics, std::wstring& text) const override;

protected:
    TMosaicStar90Time(std::string key, int percentage) : TMosaicStar(std::move(key)), mPercentage(percentage) {}

private:
    int mPercentage;
};

class TMosaicStar85Time : public TMosaicStar90Time {
public:
    TMosaicStar85Time() : TMosaicStar90Time("85time", 85) {}
};

class TMosaicStar80Time : public TMosaicStar90Time {
public:
    TMosaicStar80Time() : TMosaicStar90Time("80time", 80) {}
};

class TMosaicStar75Time : public TMosaicStar90Time {
public:
    TMosaicStar75Time() : TMosaicStar90Time("75time", 75) {}
};

// Appends the 18 rules of the catalogue; start-up calls it once.
void CreateMosaicStars();
// The catalogue in its order; it owns its rules until the process ends.
const std::vector<std::unique_ptr<TMosaicStar>>& GetMosaicStars();
// The rule of exactly that key (case counts), or null.
const TMosaicStar* FindMosaicStar(const std::string& key);
// Whether the catalogue has a rule of that key.
bool IsMosaicStarKey(const std::string& key);
// "m : ss" of whole seconds: minutes within the hour, seconds with two digits.
std::string FormatStarTime(int seconds);

// A level's rules for its key list: one place per key, null where a key names no rule.
std::vector<const TMosaicStar*> FindMosaicStars(const std::vector<std::string>& keys);
// The stars earned: the rules met, empty places skipped.
int CountStarsMet(const std::vector<const TMosaicStar*>& rules, const TLevelStatistics& statistics);
