/*
 * Checks that each list read from the game's data files stops at its bound. Every BoundCase holds
 * a name, a bound, the expected log line and a loader that builds a file with a given number of
 * entries and returns how many were kept. The one test runs every case twice, first exactly at the
 * bound, where all entries load and nothing is logged, and then one past it, where the entries up
 * to the bound load and exactly one line is added. The fixture frees the stage, reward and tileset
 * lists after the test, and the loaders themselves clear what they load into.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "data/game_bounds.h"
#include "data/game_settings.h"
#include "data/level_layout_file.h"
#include "data/mosaic_settings.h"
#include "data/rewards.h"
#include "data/stages.h"
#include "data/stars.h"
#include "data/tilesets.h"
#include "dialogs/help_window.h"
#include "game/data_fixture.h"

namespace {

// Concatenates count copies of element; a count of zero gives an empty string.
std::string Repeat(const std::string& element, size_t count) {
    std::string xml;
    for (size_t i = 0; i < count; ++i) {
        xml += element;
    }
    return xml;
}

// Parses the text and hands its root to the reader.
template <typename Read> void WithRoot(const std::string& xml, Read read) {
    TiXmlDocument document;
    document.Parse(xml.c_str());
    // A parse failure ends only this helper, so read is never called with a missing root; the test
    // records the failure and goes on.
    ASSERT_FALSE(document.Error()) << document.ErrorDesc();
    read(document.RootElement());
}

// One past each bound of what the game's data files make: the entries up to the bound load, the rest is
// refused with one line naming the file.
struct BoundCase {
    // Label shown by the trace for this case.
    const char* name;
    // Number of entries expected to survive; the loader is called with this number and with one
    // more.
    size_t bound;
    // Exact log text that the refusal must produce once.
    std::string line;
    // Writes or parses count entries and returns the number the loader kept.
    std::function<size_t(GameDataTest& test, size_t count)> load;
};

class ListBoundsTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // Creates the star list only if it is empty, so repeated setups do not build it again.
        if (GetMosaicStars().empty()) {
            CreateMosaicStars();
        }
    }
    void TearDown() override {
        // Frees the global lists these cases fill.
        FreeStages();
        ClearRewards();
        ClearTilesets();
    }

public:
    // Public wrapper for WriteData, so the free-standing loaders below can write files through a
    // cast of the fixture.
    void Write(const std::string& name, const std::string& text) { WriteData(name, text); }
};

// Wraps the body in a root and a stages element with a folder, writes it as "stages.xml", frees
// the previous stages and loads again; the returned 0 is not used by any caller.
size_t StagesOf(GameDataTest& test, const std::string& stagesBody) {
    static_cast<ListBoundsTest&>(test).Write("stages.xml",
                                             "<root><stages folder=\"lv/\">" + stagesBody + "</stages></root>");
    FreeStages();
    LoadStages();
    return 0;
}

std::vector<BoundCase> BoundCases() {
    return {
        {"stages", kMostStages, "stages.xml: more than 256 stage entries, the rest refused",
         [](GameDataTest& test, size_t count) {
             StagesOf(test, Repeat("<stage/>", count));
             // Each empty stage element is expected to become one stage in the main level set.
             return GetStageList(kMainLevelSet).mStages.size();
         }},
        {"levels", kMostStageLevels, "stages.xml: more than 256 level entries, the rest refused",
         [](GameDataTest& test, size_t count) {
             StagesOf(test, "<stage>" + Repeat("<level filename=\"l.xml\"/>", count) + "</stage>");
             // All level elements sit in one stage, so the first stage's level list carries the
             // count.
             return GetStageList(kMainLevelSet).mStages.at(0)->mLevels.size();
         }},
        {"stage rewards", kMostCatalogueEntries, "stages.xml: more than 4096 reward entries, the rest refused",
         [](GameDataTest& test, size_t count) {
             StagesOf(test,
                      "<stage><level filename=\"l.xml\"/></stage>" + Repeat("<reward i=\"1\" reward=\"r\"/>", count));
             return GetStageCatalogue().mRewards.size();
         }},
        {"rewards", kMostCatalogueEntries, "rewards.xml: more than 4096 reward entries, the rest refused",
         [](GameDataTest&, size_t count) {
             ClearRewards();
             // The rewards are loaded from text in memory, with no file written.
             LoadRewards(TXmlSource{"rewards.xml", "<rewards>" + Repeat("<reward/>", count) + "</rewards>", nullptr});
             return GetRewardList().size();
         }},
        {"tilesets", kMostTilesets, "tilesets/tilesets.xml: more than 1024 tileset entries, the rest refused",
         [](GameDataTest&, size_t count) {
             ClearTilesets();
             LoadTilesets(TXmlSource{"tilesets/tilesets.xml",
                                     "<tilesets>" + Repeat("<tileset/>", count) + "</tilesets>", nullptr});
             return TTilesetList::Get().mTilesets.size();
         }},
        {"tiles", kMostTiles, "tilesets/t.xml: more than 4096 tile entries, the rest refused",
         [](GameDataTest&, size_t count) {
             TTileset tileset(
                 TXmlSource{"tilesets/t.xml", "<tileset>" + Repeat("<tile/>", count) + "</tileset>", nullptr});
             return tileset.mTiles.size();
         }},
        {"tileset fonts", kMostTilesetFonts, "tilesets/t.xml: more than 64 numbers fonts, the rest refused",
         [](GameDataTest&, size_t count) {
             TTileset tileset(
                 TXmlSource{"tilesets/t.xml", "<tileset numbers=\"" + Repeat("f,", count) + "\"/>", nullptr});
             return tileset.mNumberLabels.size();
         }},
        {"presets", kMostSettingsEntries, "settings.xml: more than 1024 settings entries, the rest refused",
         [](GameDataTest&, size_t count) {
             TMosaicGameSettings settings;
             // A local object is used, so the presets singleton is not touched.
             WithRoot("<g>" + Repeat("<settings/>", count) + "</g>", [&](auto* root) { settings.LoadFromXml(root); });
             return settings.mPresets.size();
         }},
        {"base colours", kMostSettingsEntries, "settings.xml: more than 1024 baseovercolor entries, the rest refused",
         [](GameDataTest&, size_t count) {
             TMosaicColorTable& table = TMosaicColorTable::Get();
             WithRoot("<g>" + Repeat("<baseovercolor color=\"1.2.3\"/>", count) + "</g>",
                      [&](auto* root) { table.LoadFromXml(root); });
             const size_t kept = table.mBaseColors.size();
             // The colour table is a singleton, so it is destroyed after reading the count to keep
             // it from affecting later cases.
             TMosaicColorTable::Destroy();
             return kept;
         }},
        {"time entries", static_cast<size_t>(kMaxTimeEntries),
         "settings.xml: more than 1000 time entries, the rest refused",
         [](GameDataTest&, size_t count) {
             TBaseMosaicSettings settings;
             WithRoot("<s>" + Repeat("<time time=\"1\"/>", count) + "</s>",
                      [&](auto* root) { settings.LoadFromXml(root); });
             return settings.mTimeEntries.size();
         }},
        {"layout lines", kMostLayoutLines, "levels/big.xml: more than 256 line entries, the rest refused",
         [](GameDataTest&, size_t count) {
             TLevelLayoutData data;
             WithRoot("<layout><info/>" + Repeat("<line line=\"1\"/>", count) + "</layout>",
                      [&](auto* root) { ReadLevelLayoutRoot(root, "levels/big.xml", data); });
             return data.lines.size();
         }},
        {"help pages", kMostHelpPages, "help.xml: more than 1024 page entries, the rest refused",
         [](GameDataTest& test, size_t count) {
             static_cast<ListBoundsTest&>(test).Write("help.xml", "<help>" + Repeat("<page/>", count) + "</help>");
             THelpBook book;
             book.Load("help.xml");
             // The page count is converted to size_t so it compares with the bound.
             return static_cast<size_t>(book.GetPageCount());
         }},
        {"help texts", kMostHelpPageItems, "help.xml: more than 256 text entries, the rest refused",
         [](GameDataTest& test, size_t count) {
             static_cast<ListBoundsTest&>(test).Write("help.xml",
                                                      "<help><page>" + Repeat("<text/>", count) + "</page></help>");
             THelpBook book;
             book.Load("help.xml");
             // All text elements are in one page, so page 0 holds the count.
             return book.GetPage(0)->mTexts.size();
         }},
    };
}

TEST_F(ListBoundsTest, AFileOnePastABoundLoadsUpToItWithOneLine) {
    for (const BoundCase& c : BoundCases()) {
        SCOPED_TRACE(c.name);
        const int before = CountLogLines(c.line);
        // At the bound every entry loads and no new line appears.
        EXPECT_EQ(c.load(*this, c.bound), c.bound);
        EXPECT_EQ(CountLogLines(c.line), before);
        // One past the bound the extra entry is refused and exactly one line is added.
        EXPECT_EQ(c.load(*this, c.bound + 1), c.bound);
        EXPECT_EQ(CountLogLines(c.line), before + 1);
    }
}

} // namespace
