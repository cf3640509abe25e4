/*
 * Tests the loading of the game's settings file and the values it yields. It covers the custom
 * difficulty's hint and error ranges, one preset per settings element, the time entries of each
 * preset with their thousand-entry limit, the time factor lookup and the overlay colour table.
 * Each fixture test writes a "settings.xml" through the data fixture, calls LoadGameSettings and
 * reads the singletons it fills. TearDown destroys both singletons so the next test starts from
 * freshly made objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/buffer.h"
#include "data/game_settings.h"
#include "game/data_fixture.h"

namespace {

class GameSettingsTest : public GameDataTest {
protected:
    // Destroys both singletons after each test so values loaded here cannot leak into the next
    // test's Get().
    void TearDown() override {
        TMosaicGameSettings::Destroy();
        TMosaicColorTable::Destroy();
    }
};

// One expected time entry: the seconds per item and the game type it applies to.
struct TimeEntry {
    float seconds;
    int type;
};

// Compares the preset's time entries with the expected list in order, first checking the sizes so
// the loop never indexes past the stored entries.
void ExpectEntries(const TBaseMosaicSettings& preset, const std::vector<TimeEntry>& expected) {
    ASSERT_EQ(preset.mTimeEntries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(preset.mTimeEntries[i].mSecondsPerItem, expected[i].seconds) << i;
        EXPECT_EQ(preset.mTimeEntries[i].mGameType, expected[i].type) << i;
    }
}

TEST_F(GameSettingsTest, FileGivesRangesAndOnePresetPerSettingsElement) {
    WriteData("settings.xml", R"(<game hintmin="5" hintmax="100+25" errorsmax="9">
  <settings hintrecharge="15" usetimer="true" showbonustime="0" setnumbersnow="2" maxerrorscount="7">
    <time time="2.5" type="0"/><time time="4" type="3"/><time/>
  </settings>
  <settings usetimer="yes"/>
  <other hintrecharge="99"/>
  <settings usetimer="1" showbonustime="1"><time time="1.5" type="2"/></settings>
</game>)");
    // The range attributes sit on the root element, and only the elements named "settings" become
    // presets, so the "other" element is skipped and three presets result.
    ASSERT_TRUE(LoadGameSettings("settings.xml"));
    const TMosaicGameSettings& settings = TMosaicGameSettings::Get();
    // "100+25" is expected to load as 125, and the errors minimum, which the file does not give,
    // is expected to stay at 1.
    EXPECT_EQ(std::vector<int>({settings.mHintMin, settings.mHintMax, settings.mErrorsMin, settings.mErrorsMax}),
              std::vector<int>({5, 125, 1, 9}));
    ASSERT_EQ(settings.GetPresetCount(), 3);

    const TBaseMosaicSettings& first = settings.GetPreset(0);
    EXPECT_EQ(first.mHintRecharge, 15);
    EXPECT_TRUE(first.mUseTimer);
    EXPECT_FALSE(first.mShowBonusTime);
    EXPECT_EQ(first.mSetNumbersNow, 2);
    EXPECT_EQ(first.mMaxErrors, 7);
    // The bare time element gives 0 seconds and type 0.
    ExpectEntries(first, {{2.5f, 0}, {4.0f, 3}, {0.0f, 0}});

    // Missing attributes keep the defaults; only "1" and "true" are true.
    const TBaseMosaicSettings& second = settings.GetPreset(1);
    // The expected defaults are a recharge of 30, no timer, a shown bonus time, 1 for
    // set-numbers-now and 3 errors; "yes" is not a true value.
    EXPECT_EQ(second.mHintRecharge, 30);
    EXPECT_FALSE(second.mUseTimer);
    EXPECT_TRUE(second.mShowBonusTime);
    EXPECT_EQ(second.mSetNumbersNow, 1);
    EXPECT_EQ(second.mMaxErrors, 3);
    ExpectEntries(second, {});

    EXPECT_TRUE(settings.GetPreset(2).mUseTimer);
    ExpectEntries(settings.GetPreset(2), {{1.5f, 2}});
}

TEST_F(GameSettingsTest, MissingFileKeepsDefaultsAndAbsentPresetsAnswerDefaults) {
    // With no file yet the load reports failure.
    EXPECT_FALSE(LoadGameSettings("settings.xml"));
    WriteData("settings.xml", "<game><settings hintrecharge=\"45\"/></game>");
    ASSERT_TRUE(LoadGameSettings("settings.xml"));
    const TMosaicGameSettings& settings = TMosaicGameSettings::Get();
    // A file without range attributes is expected to leave the ranges at 10 to 120 hints and 1 to
    // 5 errors.
    EXPECT_EQ(std::vector<int>({settings.mHintMin, settings.mHintMax, settings.mErrorsMin, settings.mErrorsMax}),
              std::vector<int>({10, 120, 1, 5}));
    // Negative indexes and indexes at or past the preset count are all expected to return a preset
    // holding the defaults and no time entries.
    for (int index : {-1, 1, 4}) {
        const TBaseMosaicSettings& preset = settings.GetPreset(index);
        EXPECT_EQ(preset.mHintRecharge, 30) << index;
        EXPECT_EQ(preset.mMaxErrors, 3) << index;
        EXPECT_TRUE(preset.mTimeEntries.empty()) << index;
    }
    EXPECT_EQ(settings.GetPreset(0).mHintRecharge, 45);
}

// Without a readable "settings.xml" the custom difficulty's ranges are those of an object made empty.
TEST_F(GameSettingsTest, RangesAreZeroUntilAFileIsRead) {
    // Destroys the singleton left by the fixture so Get() below builds a fresh object that no load
    // has touched.
    TMosaicGameSettings::Destroy();
    // A null pointer stands for no file at all; the unclosed tag is text that does not parse.
    for (const char* file : {static_cast<const char*>(nullptr), "<game hintmin=\"5\""}) {
        SCOPED_TRACE(file != nullptr ? "broken" : "missing");
        if (file != nullptr) {
            WriteData("settings.xml", file);
        }
        EXPECT_FALSE(LoadGameSettings("settings.xml"));
        const TMosaicGameSettings& settings = TMosaicGameSettings::Get();
        EXPECT_EQ(std::vector<int>({settings.mHintMin, settings.mHintMax, settings.mErrorsMin, settings.mErrorsMax}),
                  std::vector<int>({0, 0, 0, 0}));
        EXPECT_EQ(settings.GetPresetCount(), 0);
    }
}

TEST_F(GameSettingsTest, SecondReadReplacesPresetsAndTimeEntries) {
    // The first read stores two presets, the first with one entry.
    WriteData("settings.xml", "<g><settings><time time=\"3\"/></settings><settings/></g>");
    ASSERT_TRUE(LoadGameSettings("settings.xml"));
    WriteData("settings.xml", "<g><settings><time time=\"8\" type=\"1\"/></settings></g>");
    ASSERT_TRUE(LoadGameSettings("settings.xml"));
    // Only the second file's single preset and entry remain, so the earlier presets and entries
    // were cleared rather than appended to.
    ASSERT_EQ(TMosaicGameSettings::Get().GetPresetCount(), 1);
    ExpectEntries(TMosaicGameSettings::Get().GetPreset(0), {{8.0f, 1}});
}

TEST(TimeFactorTest, FirstEntryOfTheGameTypeElseFive) {
    TBaseMosaicSettings settings;
    settings.mTimeEntries = {{2.0f, 0}, {3.5f, 9}, {7.0f, 0}, {0.0f, 4}};
    struct Case {
        int gameType;
        float seconds;
    };
    // Type 0 matches both the first and the third entry and is expected to give the first, 2
    // seconds; type 4 gives its stored 0 rather than the default; types 1 and -1 match nothing and
    // give 5.
    for (const Case& c : {Case{0, 2.0f}, Case{9, 3.5f}, Case{4, 0.0f}, Case{1, 5.0f}, Case{-1, 5.0f}}) {
        EXPECT_FLOAT_EQ(settings.GetTimeFactor(c.gameType), c.seconds) << c.gameType;
    }
    // A preset with no entries always gives the default of 5.
    EXPECT_FLOAT_EQ(TBaseMosaicSettings().GetTimeFactor(0), 5.0f);
}

// The time entries of a difficulty record carry no count: the presets' file gives one element each, the
// profile keeps them to its end. Past a thousand (the presets give nine) they are refused, with one line.
TEST_F(GameSettingsTest, TimeEntriesBeyondAThousandAreRefusedWithOneLine) {
    struct Case {
        const char* what;
        bool fromProfile;
        int entries;
        size_t kept;
        const char* line;
    };
    const Case cases[] = {
        {"profile at the bound", true, 1000, 1000, "profile: time entries beyond"},
        {"profile past it", true, 1500, 1000, "profile: time entries beyond 1000 refused"},
        {"presets' file at the bound", false, 1000, 1000, "settings.xml: more than 1000 time entries"},
        {"presets' file past it", false, 1003, 1000, "settings.xml: more than 1000 time entries, the rest refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counts the log lines already present so that only lines from this case are compared at
        // the end.
        const int linesBefore = CountLogLines(c.line);
        TBaseMosaicSettings settings;
        if (c.fromProfile) {
            TBaseMosaicSettings written;
            for (int i = 0; i < c.entries; ++i) {
                // Entry i has type i and i % 50 seconds, so entry 999 is the last one kept, with
                // 49 seconds.
                written.mTimeEntries.push_back({static_cast<float>(i % 50), i});
            }
            TBufferBin bytes;
            // Writes the entries into a binary buffer and reads them back, going through the
            // profile's record format instead of the XML.
            written.Write(bytes);
            settings.Read(bytes);
        } else {
            std::string text = "<g><settings>";
            for (int i = 0; i < c.entries; ++i) {
                text += "<time time=\"" + std::to_string(i % 50) + "\" type=\"" + std::to_string(i) + "\"/>";
            }
            WriteData("settings.xml", text + "</settings></g>");
            ASSERT_TRUE(LoadGameSettings("settings.xml"));
            // Copies the first preset so both sources end in the same checks below.
            settings = TMosaicGameSettings::Get().GetPreset(0);
        }
        ASSERT_EQ(settings.mTimeEntries.size(), c.kept);
        // The entries kept are the first ones, as written.
        EXPECT_EQ(settings.mTimeEntries.back().mGameType, 999);
        EXPECT_FLOAT_EQ(settings.GetTimeFactor(999), 49.0f);
        // Type 1000 belongs to the first refused entry, so it is expected to fall back to the
        // default of 5.
        EXPECT_FLOAT_EQ(settings.GetTimeFactor(1000), 5.0f);
        // At the bound no line is expected, and past it exactly one, however many entries were
        // refused.
        EXPECT_EQ(CountLogLines(c.line) - linesBefore, c.entries > 1000 ? 1 : 0);
    }
}

TEST_F(GameSettingsTest, ColourTableLooksUpByIdAndIndex) {
    WriteData("settings.xml", R"(<game>
  <baseovercolor color="255.0.0.255"/>
  <overcolor id="leaf" color="0.128.0.255"/>
  <baseovercolor color="FF0000FF"/>
  <overcolor id="sky" color="0.0.255.255"/>
  <overcolor id="leaf" color="0.255.0.128"/>
  <baseovercolor/>
</game>)");
    ASSERT_TRUE(LoadGameSettings("settings.xml"));
    const TMosaicColorTable& table = TMosaicColorTable::Get();
    const TColor red{1.0f, 0.0f, 0.0f, 1.0f};
    const TColor blue{0.0f, 0.0f, 1.0f, 1.0f};
    const TColor none{0.0f, 0.0f, 0.0f, 0.0f};
    // Both "leaf" entries are kept, and the lookup is expected to return the later one, with an
    // alpha of 128 out of 255.
    EXPECT_EQ(table.GetColorById("leaf"), (TColor{0.0f, 1.0f, 0.0f, 128.0f / 255.0f})); // the later colour wins
    EXPECT_EQ(table.GetColorById("sky"), blue);
    // An unknown id and the empty id are expected to return base colour 0.
    EXPECT_EQ(table.GetColorById("stone"), red);
    EXPECT_EQ(table.GetColorById(""), red);
    struct Case {
        int index;
        TColor color;
    };
    // The colourless base element is expected to give an all-zero colour at index 2; index 3 is
    // past the three base colours and -1 is negative, and both are expected to return base colour
    // 0.
    for (const Case& c : {Case{0, red}, Case{1, blue}, Case{2, none}, Case{3, red}, Case{-1, red}}) {
        EXPECT_EQ(table.GetColorByIndex(c.index), c.color) << c.index;
    }
}

TEST_F(GameSettingsTest, ColourTableWithoutBaseColoursAnswersTheNeutralColour) {
    WriteData("settings.xml", R"(<game><overcolor id="leaf" color="0.255.0.255"/></game>)");
    ASSERT_TRUE(LoadGameSettings("settings.xml"));
    const TMosaicColorTable& table = TMosaicColorTable::Get();
    EXPECT_EQ(table.GetColorById("leaf"), (TColor{0.0f, 1.0f, 0.0f, 1.0f}));
    // With no base colours there is no colour to fall back to, so unknown ids and all indexes are
    // expected to return a default-constructed colour.
    EXPECT_EQ(table.GetColorById("stone"), TColor());
    EXPECT_EQ(table.GetColorByIndex(0), TColor());
    EXPECT_EQ(table.GetColorByIndex(5), TColor());
}

} // namespace
