/*
 * Tests the star rules: CreateMosaicStars appends eighteen rule objects in a fixed order.
 * FindMosaicStar matches a key exactly, and Check judges a TLevelStatistics of hints, mistakes,
 * time spent and time allowed. The tests also cover the rule descriptions built through a
 * swappable term lookup, the minutes-and-seconds format those descriptions use, and CountStarsMet,
 * which counts how many rules in a list are met.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "data/stars.h"
#include "data/term_texts.h"
#include "harness/harness.h"

namespace {

// The fields go in order: hints, mistakes, time spent, time allowed. The default 10 of 100 seconds
// meets every time rule unless a case sets other times.
TLevelStatistics Stats(int hints, int mistakes, float spent = 10.0f, float allowed = 100.0f) {
    return TLevelStatistics{hints, mistakes, spent, allowed};
}

TEST(StarsTest, EveryRuleJudgesItsStatistic) {
    CreateMosaicStars();
    struct Case {
        const char* key;
        TLevelStatistics statistics;
        bool met;
    };
    // "complete" is met even with 50 hints, 50 mistakes and a time a thousand times over.
    const Case cases[] = {
        {"complete", Stats(50, 50, 1000.0f, 1.0f), true},
        {"0hint", Stats(0, 9), true},
        {"0hint", Stats(1, 0), false},
        {"1hint", Stats(1, 9), true},
        {"1hint", Stats(2, 0), false},
        {"2hint", Stats(2, 0), true},
        {"2hint", Stats(3, 0), false},
        // From "3hint" on a hint rule accepts one hint fewer than its key names.
        {"3hint", Stats(2, 0), true},
        {"3hint", Stats(3, 0), false},
        {"4hint", Stats(3, 0), true},
        {"4hint", Stats(4, 0), false},
        {"5hint", Stats(4, 0), true},
        {"5hint", Stats(5, 0), false},
        {"6hint", Stats(5, 0), true},
        {"6hint", Stats(6, 0), false},
        {"0error", Stats(9, 0), true},
        {"0error", Stats(0, 1), false},
        {"1error", Stats(0, 1), true},
        {"1error", Stats(0, 2), false},
        {"2error", Stats(0, 2), true},
        {"2error", Stats(0, 3), false},
        {"3error", Stats(0, 3), true},
        {"3error", Stats(0, 4), false},
        {"4error", Stats(0, 4), true},
        {"4error", Stats(0, 5), false},
        // "5error" is the 4-error rule.
        {"5error", Stats(0, 4), true},
        {"5error", Stats(0, 5), false},
        // The time rules: met when the share of the time allowed is at most the percentage.
        {"90time", Stats(0, 0, 90.0f, 100.0f), true},
        {"90time", Stats(0, 0, 90.5f, 100.0f), false},
        {"85time", Stats(0, 0, 80.0f, 100.0f), true},
        {"80time", Stats(0, 0, 80.0f, 100.0f), true},
        {"75time", Stats(0, 0, 80.0f, 100.0f), false},
        {"75time", Stats(0, 0, 30.0f, 40.0f), true},
        {"90time", Stats(0, 0, 100.0f, 100.0f), false},
        {"90time", Stats(0, 0, 0.0f, 0.0f), false},
        {"90time", Stats(0, 0, 5.0f, 0.0f), false},
        {"75time", Stats(0, 0, 0.0f, 60.0f), true},
    };
    for (const Case& c : cases) {
        const TMosaicStar* rule = FindMosaicStar(c.key);
        ASSERT_NE(rule, nullptr) << c.key;
        EXPECT_EQ(rule->GetKey(), c.key);
        EXPECT_EQ(rule->Check(c.statistics), c.met) << c.key << " hints " << c.statistics.mHintsUsed << " mistakes "
                                                    << c.statistics.mMistakes << " time " << c.statistics.mTimeSpent;
    }
}

// Because each call appends, the test compares sizes before and after two calls and checks both
// copies of every rule.
TEST(StarsTest, EachCallAppendsTheEighteenRulesInCatalogueOrder) {
    struct Rule {
        const char* key;
        std::type_index type;
    };
    // "5error" is the 4-error class under another key.
    const Rule rules[] = {
        {"complete", typeid(TMosaicStarCompleteLevel)},
        {"0hint", typeid(TMosaicStar0Hint)},
        {"1hint", typeid(TMosaicStar1Hint)},
        {"2hint", typeid(TMosaicStar2Hint)},
        {"3hint", typeid(TMosaicStar3Hint)},
        {"4hint", typeid(TMosaicStar4Hint)},
        {"5hint", typeid(TMosaicStar5Hint)},
        {"6hint", typeid(TMosaicStar6Hint)},
        {"0error", typeid(TMosaicStar0Error)},
        {"1error", typeid(TMosaicStar1Error)},
        {"2error", typeid(TMosaicStar2Error)},
        {"3error", typeid(TMosaicStar3Error)},
        {"4error", typeid(TMosaicStar4Error)},
        {"5error", typeid(TMosaicStar4Error)},
        {"75time", typeid(TMosaicStar75Time)},
        {"80time", typeid(TMosaicStar80Time)},
        {"85time", typeid(TMosaicStar85Time)},
        {"90time", typeid(TMosaicStar90Time)},
    };
    // Earlier tests in the same process may already have created rules, so the count need not
    // start at zero.
    const size_t before = GetMosaicStars().size();
    CreateMosaicStars();
    const size_t first = GetMosaicStars().size();
    ASSERT_EQ(first, before + std::size(rules));
    CreateMosaicStars();
    ASSERT_EQ(GetMosaicStars().size(), first + std::size(rules));
    for (size_t i = 0; i < std::size(rules); ++i) {
        for (size_t at : {before + i, first + i}) {
            const TMosaicStar* rule = GetMosaicStars()[at].get();
            EXPECT_EQ(rule->GetKey(), rules[i].key) << at;
            EXPECT_EQ(std::type_index(typeid(*rule)), rules[i].type) << rules[i].key;
        }
        // With several copies present the test checks only the key of the rule found, not which
        // copy it is.
        const TMosaicStar* found = FindMosaicStar(rules[i].key);
        ASSERT_NE(found, nullptr) << rules[i].key;
        EXPECT_EQ(found->GetKey(), rules[i].key);
        EXPECT_TRUE(IsMosaicStarKey(rules[i].key));
    }
    // Keys match exactly: case, leading spaces and keys outside the catalogue such as "7hint" or
    // "95time" all fail.
    for (const char* unknown : {"", "Complete", "0HINT", "7hint", "5errors", " complete", "95time"}) {
        EXPECT_EQ(FindMosaicStar(unknown), nullptr) << unknown;
        EXPECT_FALSE(IsMosaicStarKey(unknown)) << unknown;
    }
}

// Each unknown term key comes back as "?" plus the key, so a result shows which term a rule asked
// for. Only the shared time text and the 4-error text are given.
std::wstring TestTerms(const std::string& key) {
    if (key == "star_time") {
        return L"Finish within $$ (limit $$)";
    }
    if (key == "star_4error") {
        return L"No more than four mistakes";
    }
    return L"?" + std::wstring(key.begin(), key.end());
}

class StarTextsTest : public testing::Test {
protected:
    // Each test appends another set of rules. FindMosaicStar still finds a rule for every key.
    void SetUp() override { CreateMosaicStars(); }
    // Clearing the lookup keeps the next test from inheriting these terms.
    void TearDown() override { SetTermLookup(nullptr); }

    // The text starts as "old", so each check also shows that GetDescription replaces the text
    // instead of appending to it.
    static std::wstring Describe(const char* key, float allowed) {
        std::wstring text = L"old";
        FindMosaicStar(key)->GetDescription(Stats(0, 0, 0.0f, allowed), text);
        return text;
    }
};

TEST_F(StarTextsTest, DescriptionsUseTheirTermsAndTheTimeAllowed) {
    SetTermLookup(&TestTerms);
    struct Case {
        const char* key;
        float allowed;
        const wchar_t* text;
    };
    // "complete" asks for "star_completelevel", not "star_complete". "5error" uses the same
    // 4-error text.
    const Case cases[] = {
        {"complete", 0.0f, L"?star_completelevel"},
        {"3hint", 0.0f, L"?star_3hint"},
        {"4error", 0.0f, L"No more than four mistakes"},
        {"5error", 0.0f, L"No more than four mistakes"},
        // Every time rule shows the whole time allowed, not its share.
        {"90time", 65.0f, L"Finish within 1 : 05 (limit 1 : 05)"},
        {"75time", 65.9f, L"Finish within 1 : 05 (limit 1 : 05)"},
        {"80time", 70.0f, L"Finish within 1 : 10 (limit 1 : 10)"},
        {"85time", 9.0f, L"Finish within 0 : 09 (limit 0 : 09)"},
        {"90time", 3725.0f, L"Finish within 2 : 05 (limit 2 : 05)"},
        // Beyond int a time allowed is held at 2^29 seconds before it is cut to whole seconds.
        {"90time", 6.0e9f, L"Finish within 48 : 32 (limit 48 : 32)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(c.key, c.allowed), c.text) << c.key;
    }
}

TEST_F(StarTextsTest, WithoutTermsAKeyShowsAsItself) {
    // With no lookup set each term key is shown as it is. The time rule gets "star_time", which
    // has no $$ to fill.
    EXPECT_EQ(Describe("0hint", 0.0f), L"star_0hint");
    EXPECT_EQ(Describe("80time", 30.0f), L"star_time");
    EXPECT_EQ(GetStarText("star_2error"), L"star_2error");
}

// Minutes are taken modulo 60 and seconds are padded to two digits. 3725 is 62 minutes 5 seconds,
// shown as "2 : 05"; 3600 wraps to "0 : 00", and a negative time also gives "0 : 00".
TEST(StarTimeTest, MinutesAndTwoDigitSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    // The game screen's countdown is written the same way.
    for (const Case& c :
         {Case{0, "0 : 00"}, Case{9, "0 : 09"}, Case{10, "0 : 10"}, Case{65, "1 : 05"}, Case{70, "1 : 10"},
          Case{125, "2 : 05"}, Case{599, "9 : 59"}, Case{3600, "0 : 00"}, Case{3725, "2 : 05"}, Case{-30, "0 : 00"}}) {
        EXPECT_EQ(FormatStarTime(c.seconds), c.text) << c.seconds;
    }
}

TEST(StarCountTest, UnknownKeysStayEmptyPlacesThatEarnNothing) {
    CreateMosaicStars();
    const std::vector<const TMosaicStar*> rules = FindMosaicStars({"complete", "bogus", "0hint", "90time"});
    ASSERT_EQ(rules.size(), 4u);
    EXPECT_EQ(rules[1], nullptr);
    EXPECT_EQ(rules[2], FindMosaicStar("0hint"));
    struct Case {
        TLevelStatistics statistics;
        int stars;
    };
    // With no hints and 10 of 100 seconds, "complete", "0hint" and "90time" are met, giving 3. One
    // hint drops "0hint" for 2, and 95 seconds then drops "90time" for 1. The null place never
    // counts.
    for (const Case& c : {Case{Stats(0, 0, 10.0f, 100.0f), 3}, Case{Stats(1, 0, 10.0f, 100.0f), 2},
                          Case{Stats(1, 0, 95.0f, 100.0f), 1}}) {
        EXPECT_EQ(CountStarsMet(rules, c.statistics), c.stars);
    }
    // A list of nulls earns nothing for any statistics.
    EXPECT_EQ(CountStarsMet({nullptr, nullptr}, Stats(0, 0)), 0);
}

} // namespace
