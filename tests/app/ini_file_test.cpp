/*
 * Checks how IniFile_t reads INI text: sections, keys, comments, values with their spaces and
 * tabs, defaults, range limits, line ends, and merging or replacing on a second parse. Two helpers
 * let one text run with either line end and parse straight into a fresh object. Parse gets a
 * pointer, a byte count and a clear-first flag, and the later tests check each of these. Load goes
 * through the "user:" path prefix into the per-user folder. A file over kMaxFileBytes, or one that
 * reads shorter than its size, leaves the loaded object as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <unistd.h>

#include "app/app_config.h"
#include "app/ini_file.h"
#include "harness/harness.h"

namespace {

// Replaces each '\n' with the given end, so "a\nb" with "\r\n" becomes "a\r\nb"; every other byte
// is copied as it is.
std::string WithLineEnds(const std::string& text, const std::string& end) {
    std::string result;
    for (char c : text) {
        result += c == '\n' ? end : std::string(1, c);
    }
    return result;
}

// Parses into a fresh object and returns it; clearFirst is passed straight to Parse, and on a
// fresh object it has nothing to clear.
IniFile_t Parsed(const std::string& text, bool clearFirst = true) {
    IniFile_t ini;
    ini.Parse(text.data(), text.size(), clearFirst);
    return ini;
}

// Covers in one text a comment before the first section, spaces and tabs around keys and values, a
// repeated key, a line without '=', a tab-indented key, a blank line, text after a section header,
// an empty value and a value holding '='. The last line has no line end.
const char* const kParticle = "; emitter settings\n"
                              "[Default]\n"
                              "nEmission=12\n"
                              "fLifetime = 1.5\t\n"
                              ";note\n"
                              ";second note\n"
                              "nCount=5\n"
                              "ImageFile =\t particles/spark.png \n"
                              "nCount=6\n"
                              "  Flag  \n"
                              "\tTabbed\t=\t7\n"
                              "\n"
                              "Color=ff00\n"
                              "[Main] trailing text\n"
                              "Sprite = a.png\n"
                              "Empty=\n"
                              "Expr=a=b";

TEST(IniFile, SectionsKeysAndCommentsWithEitherLineEnd) {
    // The same expectations hold for both ends, and stored comments read back with "\r\n"
    // whichever end the input used.
    for (const char* end : {"\n", "\r\n"}) {
        SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF");
        IniFile_t ini = Parsed(WithLineEnds(kParticle, end));
        ASSERT_EQ(ini.GetSections().size(), 2u);
        const IniSection_t* def = ini.FindSection("Default");
        const IniSection_t* main = ini.FindSection("Main");
        ASSERT_NE(def, nullptr);
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(def->GetComment(), "; emitter settings\r\n");
        EXPECT_EQ(main->GetComment(), "");

        EXPECT_EQ(def->GetInt("nEmission", -1), 12);
        EXPECT_FLOAT_EQ(def->GetFloat("fLifetime", -1.0f), 1.5f);
        EXPECT_EQ(def->GetString("ImageFile", ""), "particles/spark.png");
        // nCount appears as 5 and then 6; the later line wins, and the comment lines above the
        // first nCount stay attached to the key.
        EXPECT_EQ(def->GetInt("nCount", -1), 6) << "a later line replaces the value";
        EXPECT_EQ(def->GetKeys().at("nCount").comment, ";note\r\n;second note\r\n");
        EXPECT_FALSE(def->HasKey(";note"));
        EXPECT_TRUE(def->HasKey("Flag"));
        // A line without '=' makes a key whose value is empty, so the default "def" is not
        // returned.
        EXPECT_EQ(def->GetString("Flag", "def"), "");
        // The text "ff00" read as hex is 0xFF00, which is 65280.
        EXPECT_EQ(def->GetHex("Color", 0), 65280u);
        // Spaces around "  Flag  " are trimmed but the tabs around Tabbed are not. The seven keys
        // are nEmission, fLifetime, nCount, ImageFile, Flag, "\tTabbed\t" and Color.
        EXPECT_EQ(def->GetInt("\tTabbed\t", -1), 7) << "a key keeps its tabs";
        EXPECT_FALSE(def->HasKey("Tabbed"));
        EXPECT_EQ(def->GetKeys().size(), 7u);

        EXPECT_EQ(main->GetString("Sprite", ""), "a.png");
        EXPECT_EQ(main->GetString("Empty", "def"), "");
        // Only the first '=' splits key from value, so "a=b" stays whole.
        EXPECT_EQ(main->GetString("Expr", ""), "a=b");
        EXPECT_EQ(IniValueText(main->Find("Sprite")), "a.png");
        // Key lookup is case-sensitive: "sprite" does not find "Sprite" and yields End().
        EXPECT_TRUE(main->Find("sprite") == main->End());
        EXPECT_EQ(ini.FindSection("main"), nullptr) << "section names keep their case";
    }
}

TEST(IniFile, MissingKeysGiveTheDefault) {
    IniFile_t ini = Parsed("[S]\nx=abc\n");
    const IniSection_t& s = ini.GetSection("S");
    EXPECT_EQ(s.GetInt("missing", 7), 7);
    EXPECT_FLOAT_EQ(s.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(s.GetHex("missing", 0xABu), 0xABu);
    std::string out = "stale";
    // The out parameter is overwritten with the default: "stale" becomes "def".
    s.GetString("missing", "def", out);
    EXPECT_EQ(out, "def");
    // Present but not a number: what the C conversions make of it.
    EXPECT_EQ(s.GetInt("x", 7), 0);
    EXPECT_EQ(s.GetHex("x", 0), 0xABCu);
}

TEST(IniFile, NumbersBeyondTheirTypeStopAtItsEnds) {
    // Each value lies just past its type: 99999999999 is beyond int32, 1FFFFFFFFF is beyond 32
    // bits, and 1e300 is beyond float.
    IniFile_t ini = Parsed("[S]\nbig=99999999999\nsmall=-99999999999\nhex=1FFFFFFFFF\nhuge=1e300\n");
    const IniSection_t& s = ini.GetSection("S");
    EXPECT_EQ(s.GetInt("big", 0), INT32_MAX);
    EXPECT_EQ(s.GetInt("small", 0), INT32_MIN);
    EXPECT_EQ(s.GetHex("hex", 0), 0xFFFFFFFFu);
    EXPECT_EQ(s.GetFloat("huge", 0.0f), HUGE_VALF) << "a float beyond float's range reads as infinite";
}

TEST(IniFile, LinesBeforeTheFirstSectionAreIgnored) {
    // "orphan=1" and "stray line" come before any section and are dropped, yet the comment ";about
    // S" still attaches to the S that follows.
    IniFile_t ini = Parsed("orphan=1\n;about S\nstray line\n[S]\nk=v\n");
    ASSERT_EQ(ini.GetSections().size(), 1u);
    EXPECT_EQ(ini.GetSection("S").GetKeys().size(), 1u);
    EXPECT_EQ(ini.GetSection("S").GetComment(), ";about S\r\n");
}

TEST(IniFile, LastLineNeedsNoLineEnd) {
    for (const char* text : {"[S]\nk=v", "[S]\nk=v\n", "[S]\r\nk=v\r\n", "[S]\r\nk=v"}) {
        IniFile_t ini = Parsed(text);
        EXPECT_EQ(ini.GetSection("S").GetString("k", ""), "v") << text;
    }
}

TEST(IniFile, BareCarriageReturnDoesNotEndALine) {
    // Only '\n' ends a line, so the lone '\r' and "j=w" stay inside k's value.
    IniFile_t ini = Parsed("[S]\nk=v\rj=w\n");
    EXPECT_EQ(ini.GetSection("S").GetString("k", ""), "v\rj=w");
    EXPECT_FALSE(ini.GetSection("S").HasKey("j"));
    // Nor at the very end of the text, where no line feed follows it.
    EXPECT_EQ(Parsed("[S]\nk=v\r").GetSection("S").GetString("k", ""), "v\r");
}

TEST(IniFile, ClearFirstDecidesWhetherOldSectionsStay) {
    IniFile_t ini = Parsed("[A]\na=1\n[B]\nb=1\n");
    // 8 is the length of "[A]\nc=2\n". With clearFirst false, B survives and A gains c while
    // keeping a.
    ini.Parse("[A]\nc=2\n", 8, false);
    EXPECT_NE(ini.FindSection("B"), nullptr);
    EXPECT_EQ(ini.GetSection("A").GetInt("a", 0), 1);
    EXPECT_EQ(ini.GetSection("A").GetInt("c", 0), 2);
    // 4 bytes is "[C]\n"; clearing first drops A and B.
    ini.Parse("[C]\n", 4, true);
    EXPECT_EQ(ini.GetSections().size(), 1u);
    EXPECT_NE(ini.FindSection("C"), nullptr);
    // No bytes: nothing happens at all, not even the clearing.
    ini.Parse("", 0, true);
    EXPECT_NE(ini.FindSection("C"), nullptr);
}

TEST(IniFile, LoadReadsThroughThePathRules) {
    TAppConfig::Get()->CreateFolders();
    // "user:" resolves under the test data home, where the file is written with CR LF ends.
    ASSERT_TRUE(harness::WriteFile(harness::TestDataHome() + "/Korvath Games/Verdanel/p.ini", "[Main]\r\nX=3\r\n"));
    IniFile_t ini;
    ini.Load("user:p.ini", true);
    EXPECT_EQ(ini.GetSection("Main").GetInt("X", 0), 3);
    ini.Load("user:missing.ini", true);
    EXPECT_NE(ini.FindSection("Main"), nullptr) << "a missing file leaves the object unchanged";
    // A file larger than any description is not read.
    const std::string huge = harness::TestDataHome() + "/Korvath Games/Verdanel/huge.ini";
    ASSERT_TRUE(harness::WriteFile(huge, "[Huge]\r\nX=4\r\n"));
    // Extends the file to one byte past kMaxFileBytes, so Load refuses it, logs "file too large"
    // and keeps Main.
    ASSERT_EQ(truncate(huge.c_str(), static_cast<off_t>(IniFile_t::kMaxFileBytes) + 1), 0);
    ini.Load("user:huge.ini", true);
    EXPECT_EQ(ini.FindSection("Huge"), nullptr);
    EXPECT_NE(ini.FindSection("Main"), nullptr);
    EXPECT_TRUE(harness::LogContains("file too large " + huge));
}

// A file that gives fewer bytes than its size is not parsed: a load that clears first would otherwise
// drop every section for what little was read.
TEST(IniFile, AShortReadLeavesTheObjectUnchanged) {
    // Needs a kernel file whose reported size is larger than what reading it gives; without one
    // the test is skipped.
    const std::string shorter = harness::FileShorterThanItsSize();
    if (shorter.empty()) {
        GTEST_SKIP() << "no kernel file claims more bytes than it gives here";
    }
    TAppConfig::Get()->CreateFolders();
    const std::string path = harness::TestDataHome() + "/Korvath Games/Verdanel/short.ini";
    ASSERT_EQ(symlink(shorter.c_str(), path.c_str()), 0);
    IniFile_t ini = Parsed("[Main]\nX=3\n");
    // Even with clearFirst true, the short read keeps the earlier Main section.
    ini.Load("user:short.ini", true);
    EXPECT_EQ(ini.GetSection("Main").GetInt("X", 0), 3);
    EXPECT_TRUE(harness::LogContains("short read " + path));
}

} // namespace
