/*
 * Tests for the terms table. Each test writes spreadsheet XML or INI text into the test assets and
 * loads it through the GetTerms() singleton. It then checks the lookups: keys match in any case,
 * "#" becomes a line break, and an absent key comes back as itself. It also checks how loads
 * combine: a spreadsheet adds to the table and a text file replaces it, while a failed load keeps
 * it. TearDown destroys the singleton after each test, so no table carries into the next one.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/string_utils.h"
#include "app/xml_reader.h"
#include "font_test_support.h"
#include "graphics/terms.h"

namespace {

// Puts each row on its own line, so a written sheet stays readable when a test fails.
std::string Row(const std::string& cells) {
    return "   <Row>" + cells + "</Row>\n";
}
std::string Cell(const std::string& text) {
    return "<Cell><Data ss:Type=\"String\">" + text + "</Data></Cell>";
}

// Gives the Workbook, Worksheet and Table nesting that LoadXml reads rows from;
// FailedLoadsKeepTheTable leaves out the Worksheet or the Table to make a load fail.
std::string Sheet(const std::string& rows) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
           "  xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
           " <Worksheet ss:Name=\"Terms\">\n  <Table>\n" +
           rows + "  </Table>\n </Worksheet>\n</Workbook>\n";
}

// Each row is one case: first cell the key, second its text. The third cell of TwoLines is
// ignored. StyledEmpty shows that an empty Data is passed over for the styled ss:Data after it.
// KeyOnly, having no text, and the row with an empty key both leave no term.
const std::string kTerms =
    Sheet(Row(Cell("GameName") + Cell("Verdanel")) + Row(Cell("TwoLines") + Cell("First#Second") + Cell("ignored")) +
          Row(Cell("Hello") + Cell("Привет")) +
          Row(Cell("Styled") + "<Cell><ss:Data ss:Type=\"String\"><Font>Bold text</Font></ss:Data></Cell>") +
          Row(Cell("StyledEmpty") +
              "<Cell><Data></Data><ss:Data ss:Type=\"String\"><Font>Styled too</Font></ss:Data></Cell>") +
          Row(Cell("KeyOnly")) + Row(Cell("") + Cell("no key")) + Row(Cell("Blank") + "<Cell/>"));

class TermsTest : public testing::Test {
protected:
    // Destroys the terms table and then releases the XML root, so nothing loaded here is seen by
    // the next test.
    void TearDown() override {
        TTerms::Destroy();
        ReleaseXmlRoot();
    }

    fonttest::FontAssets mAssets;
};

struct LookupCase {
    std::string key;
    std::wstring text;
};

// Every key is checked through both getters, so the wide text and its UTF-8 form must agree; the
// key is streamed as the failure message.
void ExpectLookups(const std::vector<LookupCase>& cases) {
    for (const LookupCase& c : cases) {
        EXPECT_EQ(GetTerms()->GetWideText(c.key), c.text) << c.key;
        EXPECT_EQ(GetTerms()->GetText(c.key), ToUtf8(c.text)) << c.key;
    }
}

TEST_F(TermsTest, SpreadsheetRowsBecomeTerms) {
    mAssets.Write("termins.xml", kTerms);
    ASSERT_TRUE(GetTerms()->LoadXml("termins.xml"));
    ExpectLookups({
        {"GameName", L"Verdanel"},
        {"gamename", L"Verdanel"},
        {"GAMENAME", L"Verdanel"},
        {"twolines", L"First\nSecond"},
        {"Hello", L"\x41F\x440\x438\x432\x435\x442"},
        {"Styled", L"Bold text"},
        {"StyledEmpty", L"Styled too"},
        {"Blank", L""},
        // Absent keys come back as asked for.
        {"KeyOnly", L"KeyOnly"},
        {"No Such Key", L"No Such Key"},
        // An absent key's bytes are read as UTF-8, like every text of the game.
        {"Жук", L"\x416\x443\x43A"},
        {"", L""},
    });
}

// "Nope" is asked through both getters, yet ExpectReportedOnce wants a single report; found keys
// and the empty key add none.
TEST_F(TermsTest, MissingKeyIsReportedOnce) {
    mAssets.Write("termins.xml", kTerms);
    ASSERT_TRUE(GetTerms()->LoadXml("termins.xml"));
    EXPECT_EQ(GetTerms()->GetText("Nope"), "Nope");
    EXPECT_EQ(GetTerms()->GetWideText("Nope"), L"Nope");
    EXPECT_EQ(GetTerms()->GetText("GameName"), "Verdanel");
    // The empty key is no name to report.
    EXPECT_EQ(GetTerms()->GetText(""), "");
    fonttest::ExpectReportedOnce("term", "Nope");
}

// The text file loads first, then the spreadsheet's GameName overwrites it while OnlyIni stays.
// Reloading text with two sections and CRLF line ends throws away both earlier sources, so OnlyIni
// and Hello fall back to their keys.
TEST_F(TermsTest, SpreadsheetAddsWhileIniReplaces) {
    mAssets.Write("termins.txt", "[Terms]\nGameName=Old\nOnlyIni=kept\n");
    mAssets.Write("termins.xml", kTerms);
    ASSERT_TRUE(GetTerms()->LoadIni("termins.txt"));
    ASSERT_TRUE(GetTerms()->LoadXml("termins.xml"));
    ExpectLookups({{"GameName", L"Verdanel"}, {"OnlyIni", L"kept"}});

    mAssets.Write("termins.txt", "[One]\r\nGameName=Other\r\n[Two]\r\nRu=Жук#два\r\n");
    ASSERT_TRUE(GetTerms()->LoadIni("termins.txt"));
    ExpectLookups({{"gamename", L"Other"},
                   {"RU", L"\x416\x443\x43A\n\x434\x432\x430"},
                   {"OnlyIni", L"OnlyIni"},
                   {"Hello", L"Hello"}});
}

TEST_F(TermsTest, FailedLoadsKeepTheTable) {
    mAssets.Write("termins.xml", kTerms);
    ASSERT_TRUE(GetTerms()->LoadXml("termins.xml"));
    struct Case {
        std::string name;
        std::string file;
        std::string bytes; // empty: the file is not written
        bool ini;
        std::string log;
    };
    const Case cases[] = {
        {"ini missing", "none.txt", "", true, "termins not found none.txt"},
        {"ini without sections", "bare.txt", "just text\n", true, "termins not found bare.txt"},
        {"xml missing", "none.xml", "", false, "none.xml"},
        {"xml without table", "notable.xml", "<Workbook><Worksheet/></Workbook>", false, ""},
        {"xml without sheet", "nosheet.xml", "<Workbook><Table/></Workbook>", false, ""},
    };
    // All cases run against the one table loaded above. Cases with an empty log expect no
    // particular log line.
    for (const Case& c : cases) {
        if (!c.bytes.empty()) {
            mAssets.Write(c.file, c.bytes);
        }
        bool loaded = c.ini ? GetTerms()->LoadIni(c.file) : GetTerms()->LoadXml(c.file);
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_EQ(GetTerms()->GetText("GameName"), "Verdanel") << c.name;
        if (!c.log.empty()) {
            EXPECT_TRUE(harness::LogContains(c.log)) << c.name;
        }
    }
}

// A text file with a section replaces the whole table, even with no term in it.
TEST_F(TermsTest, IniWithoutTermsEmptiesTheTable) {
    // The spreadsheet fills the table first, so the later lookup shows that the comment-only text
    // file emptied it.
    mAssets.Write("termins.xml", kTerms);
    ASSERT_TRUE(GetTerms()->LoadXml("termins.xml"));
    mAssets.Write("empty.txt", "[Terms]\n; nothing here\n");
    EXPECT_TRUE(GetTerms()->LoadIni("empty.txt"));
    EXPECT_EQ(GetTerms()->GetText("GameName"), "GameName");
}

// A spreadsheet text is cut to its last whole character within the limit; a text file's value is kept whole.
TEST_F(TermsTest, OnlySpreadsheetTextsAreCut) {
    // The text is kMaxTextLength + 5 bytes. Replacing two bytes at kMaxTextLength - 1 with the
    // two-byte "Ж" keeps that byte count but makes kMaxTextLength + 4 characters, with "Ж" at
    // index kMaxTextLength - 1. A cut to kMaxTextLength characters therefore ends on "Ж".
    std::string text(TTerms::kMaxTextLength + 5, 'x');
    text.replace(TTerms::kMaxTextLength - 1, 2, "Ж"); // two bytes, one character
    const size_t whole = TTerms::kMaxTextLength + 4;
    struct Case {
        std::string key;
        bool ini;
        size_t length;
    };
    const Case cases[] = {{"SheetLong", false, TTerms::kMaxTextLength}, {"IniLong", true, whole}};
    for (const Case& c : cases) {
        if (c.ini) {
            mAssets.Write("termins.txt", "[Terms]\n" + c.key + "=" + text + "\n");
            ASSERT_TRUE(GetTerms()->LoadIni("termins.txt"));
        } else {
            mAssets.Write("termins.xml", Sheet(Row(Cell(c.key) + Cell(text))));
            ASSERT_TRUE(GetTerms()->LoadXml("termins.xml"));
        }
        std::wstring stored = GetTerms()->GetWideText(c.key);
        ASSERT_EQ(stored.size(), c.length) << c.key;
        EXPECT_EQ(stored[TTerms::kMaxTextLength - 1], L'\x416') << c.key;
        // The log names the key lowercased and spells the limit as 9999, so this text must change
        // with kMaxTextLength.
        EXPECT_EQ(harness::LogContains("term " + ToLower(c.key) + " cut to 9999 characters"), !c.ini) << c.key;
    }
}

// "\xD0\x96" is the UTF-8 form of L'\x416', checked both ways, then round-tripped through text
// with a space and "ё".
TEST_F(TermsTest, WidenAndNarrowUseUtf8) {
    EXPECT_EQ(GetTerms()->Widen("A\xD0\x96"), L"A\x416");
    EXPECT_EQ(GetTerms()->Narrow(L"A\x416"), "A\xD0\x96");
    EXPECT_EQ(GetTerms()->Narrow(GetTerms()->Widen("Жук ёж")), "Жук ёж");
}

} // namespace
