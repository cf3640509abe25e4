/*
 * Tests the level checker's rules that tie one level to the game's other data files, and the rule
 * that stages grow harder. Each level is parsed from a single XML element, as the game reads it,
 * and checked against a small hand-built game data whose contents are chosen so that each case
 * trips exactly the faults it lists. The faults must come back as exact lines, in order: the
 * checker's wording and its order (difficulty presets by index, difficulties 0 to 3) are part of
 * what is tested. The shared star catalogue is checked not to grow when several levels are
 * checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tinyxml.h>

#include "data/stars.h"
#include "levelcheck/game_data_rules.h"

namespace {

// The level as the game reads a "level" element.
TLevelInfoMosaic LevelOf(const std::string& element) {
    // The element string is parsed alone, so its root is the level element itself; the "levels/"
    // argument is passed as the game would pass it.
    TiXmlDocument document;
    document.Parse(element.c_str());
    TLevelInfoMosaic level;
    level.LoadFromXml(document.RootElement(), "levels/");
    return level;
}

// Four presets with time entries for game types 0 and 1; five help pages; the tileset "base" with two
// colours; game type 0 defaults to it; two backgrounds.
TGameData SmallGameData() {
    // Every test takes a fresh copy, so a test that changes the help pages or time entries affects
    // no other. Because all four presets time only game types 0 and 1, any other game type faults
    // once per preset.
    TGameData data;
    for (int preset = 0; preset < 4; ++preset) {
        TBaseMosaicSettings settings;
        settings.mTimeEntries = {{6.0f, 0}, {5.0f, 1}};
        data.presets.push_back(settings);
    }
    data.helpPages = 5;
    // The tileset's tile table is taken as it stands; the cases below rely on it covering colours
    // 1 and 2 but not 3.
    data.tilesets.push_back({"base", {0, 1, 2, 0, 0}});
    TTilesetDefaults defaults;
    defaults.mTilesets = {"base"};
    data.catalogue.tilesets.push_back(defaults);
    data.catalogue.backgrounds = 2;
    return data;
}

// colours is the number of colours the level is checked with; faults is the exact list of lines
// expected, empty when the level passes.
struct RuleCase {
    const char* name;
    std::string element;
    int colours;
    std::vector<std::string> faults;
};

TEST(LevelCheckGameData, FindsWhatALevelNeedsFromTheOtherDataFiles) {
    // A stars value with no ';' is read for all four difficulties, so "Complete" faults four
    // times; keys are compared case-sensitively. The background index is zero-based: with two
    // backgrounds, 1 passes and 2 faults.
    const RuleCase cases[] = {
        {"a level of the default tileset", "<level filename=\"a.xml\" stars=\"complete,0hint;complete\"/>", 2, {}},
        {"its own tileset and the last background", "<level tileset=\"base\" laytype=\"1\" backidx=\"1\"/>", 2, {}},
        {"a picture level whose game type the difficulty presets do not time",
         "<level tileset=\"base\" laytype=\"9\"/>",
         1,
         {"difficulty preset 0 has no time entry for game type 9",
          "difficulty preset 1 has no time entry for game type 9",
          "difficulty preset 2 has no time entry for game type 9",
          "difficulty preset 3 has no time entry for game type 9"}},
        {"a star key of one difficulty that no rule has",
         "<level stars=\"complete;complete,7hint\"/>",
         1,
         {"star key 7hint of difficulty 1 names no star rule"}},
        {"a key differing only in case",
         "<level stars=\"Complete\"/>",
         1,
         {"star key Complete of difficulty 0 names no star rule",
          "star key Complete of difficulty 1 names no star rule",
          "star key Complete of difficulty 2 names no star rule",
          "star key Complete of difficulty 3 names no star rule"}},
        {"a game type without its default tileset",
         "<level laytype=\"1\"/>",
         1,
         {"no tileset: the level names none and game type 1 has no default"}},
        {"a tileset the catalogue lacks",
         "<level tileset=\"sea\"/>",
         1,
         {"tileset sea is not in tilesets/tilesets.xml"}},
        {"more colours than the tileset has tiles", "<level/>", 3, {"tileset base has no tile for colour 3"}},
        {"a background past the last", "<level backidx=\"2\"/>", 1, {"backidx 2 but the catalogue has 2 backgrounds"}},
    };
    // One game data serves every case; none of them changes it.
    const TGameData data = SmallGameData();
    for (const RuleCase& c : cases) {
        // Names the failing case in the assertion output, since all cases share one loop.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckLevelData(LevelOf(c.element), c.colours, data), c.faults);
    }
}

TEST(LevelCheckGameData, EachGameTypeNeedsItsHelpPageAndItsTimeEntries) {
    TGameData data = SmallGameData();
    // Three help pages means pages 0 to 2 exist, so game types that need page 3 or page 4 fault.
    data.helpPages = 3;
    for (TBaseMosaicSettings& preset : data.presets) {
        preset.mTimeEntries.push_back({4.0f, 3});
        preset.mTimeEntries.push_back({4.0f, 9});
    }
    // Only preset 2 gains a time entry for game type 4, so the faults for type 4 name presets 0, 1
    // and 3 and skip 2.
    data.presets[2].mTimeEntries.push_back({4.0f, 4});
    // Game type 0 explains itself on page 1, 3 on page 3, the picture levels (9) on page 4; the others
    // share page 0.
    EXPECT_EQ(CheckLevelData(LevelOf("<level tileset=\"base\"/>"), 1, data), std::vector<std::string>{});
    EXPECT_EQ(CheckLevelData(LevelOf("<level tileset=\"base\" laytype=\"3\"/>"), 1, data),
              std::vector<std::string>{"help.xml has no page 3 for game type 3"});
    EXPECT_EQ(CheckLevelData(LevelOf("<level tileset=\"base\" laytype=\"9\"/>"), 1, data),
              std::vector<std::string>{"help.xml has no page 4 for game type 9"});
    EXPECT_EQ(CheckLevelData(LevelOf("<level tileset=\"base\" laytype=\"4\"/>"), 1, data),
              (std::vector<std::string>{"difficulty preset 0 has no time entry for game type 4",
                                        "difficulty preset 1 has no time entry for game type 4",
                                        "difficulty preset 3 has no time entry for game type 4"}));
}

// Three checks in a row must leave the catalogue at the size one check gives, so checking a level
// must not add its rules again.
TEST(LevelCheckGameData, TheStarCatalogueIsMadeOnceForEveryLevelChecked) {
    const TGameData data = SmallGameData();
    for (int level = 0; level < 3; ++level) {
        EXPECT_EQ(CheckLevelData(LevelOf("<level tileset=\"base\" stars=\"complete\"/>"), 1, data),
                  std::vector<std::string>{});
    }
    // 18 is the size of the catalogue as built once; a size of 36 or 54 would mean it was rebuilt
    // into the same list per level.
    EXPECT_EQ(GetMosaicStars().size(), 18u);
}

TEST(LevelCheckGameData, StagesMustGrowHarder) {
    // Each stage's mean must be strictly above the one before; an empty list passes.
    EXPECT_EQ(CheckStageOrder({1.0, 2.5, 3.0}), std::vector<std::string>{});
    EXPECT_EQ(CheckStageOrder({}), std::vector<std::string>{});
    // Stages are numbered from 1 in the lines, and equal means (2.00 after 2.00) fault as well as
    // falling ones; each stage is compared only with its neighbour.
    EXPECT_EQ(CheckStageOrder({1.0, 3.0, 2.0, 2.0}),
              (std::vector<std::string>{"stage 3's mean difficulty 2.00 is not above stage 2's 3.00",
                                        "stage 4's mean difficulty 2.00 is not above stage 3's 2.00"}));
}

} // namespace
