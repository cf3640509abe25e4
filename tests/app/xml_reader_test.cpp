/*
 * Tests the XML reading helpers: attribute readers for strings, flags, numbers, colours and lists,
 * child collection with bounds, and the loading of whole documents. The plain readers run against
 * one inline element parsed by a small wrapper. The document tests write files into the per-user
 * folder, load them through "user:" names, and check both the returned root and the exact lines
 * added to the log. Many of them call TLogFile::Release before a load so that LogLines shows only
 * that load's lines. The shared root that LoadXmlRoot fills is dropped in TearDown;
 * LoadXmlDocument instead fills a slot the caller owns and deletes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/app_config.h"
#include "app/log.h"
#include "app/xml_reader.h"
#include "harness/harness.h"

namespace {

// One inline element to read attributes from.
class XmlElement {
public:
    // Parses one piece of XML as UTF-8, so the reader tests do not depend on any file or on the
    // per-user folder.
    explicit XmlElement(const std::string& xml) {
        mDocument.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
        // A typo in a case's XML fails here, with the text shown, rather than surfacing later as a
        // null element passed to a reader.
        EXPECT_FALSE(mDocument.Error()) << xml;
    }
    // The element belongs to the document below, so the pointer is valid only while this wrapper
    // lives.
    TiXmlElement* Get() { return mDocument.RootElement(); }

private:
    // Owns every node that Get hands out.
    TiXmlDocument mDocument;
};

// An empty value is still a value: only a missing attribute or a null element gives the default.
TEST(XmlReaders, StringKeepsEmptyValues) {
    XmlElement e(R"(<a name="x" empty=""/>)");
    EXPECT_EQ(ReadXmlString(e.Get(), "name", "def"), "x");
    EXPECT_EQ(ReadXmlString(e.Get(), "empty", "def"), "");
    EXPECT_EQ(ReadXmlString(e.Get(), "missing", "def"), "def");
    EXPECT_EQ(ReadXmlString(nullptr, "name", "def"), "def");
    // Unlike ReadXmlString, this reader has no default argument; a missing attribute comes back
    // empty.
    EXPECT_EQ(ReadXmlAttribute(e.Get(), "missing"), "");
}

// Only the exact texts "1" and "true" read as true. "True", "yes" and " 1" read as false even when
// the default is true. An empty value or a missing attribute gives the default.
TEST(XmlReaders, BoolIsTrueOnlyForOneAndTrue) {
    // With a second name, the value is read from "visible" and falls back to "v" when "visible" is
    // empty or missing. A non-empty "visible" wins, as in the case where "0" beats v="1".
    const struct {
        const char* xml;
        bool def;
        const char* second;
        bool expected;
    } cases[] = {
        {R"(<a v="1"/>)", false, nullptr, true},
        {R"(<a v="true"/>)", false, nullptr, true},
        {R"(<a v="True"/>)", true, nullptr, false},
        {R"(<a v="yes"/>)", true, nullptr, false},
        {R"(<a v="0"/>)", true, nullptr, false},
        {R"(<a v=" 1"/>)", true, nullptr, false},
        {R"(<a v=""/>)", true, nullptr, true},
        {R"(<a v=""/>)", false, nullptr, false},
        {R"(<a/>)", true, nullptr, true},
        {R"(<a visible="" v="1"/>)", false, "v", true},
        {R"(<a v="true"/>)", false, "v", true},
        {R"(<a visible="0" v="1"/>)", true, "v", false},
        {R"(<a/>)", true, "v", true},
    };
    for (const auto& c : cases) {
        XmlElement e(c.xml);
        // The cases without a second name read "v" directly, so the same XML serves both forms.
        const char* name = c.second != nullptr ? "visible" : "v";
        EXPECT_EQ(ReadXmlBool(e.Get(), name, c.def, c.second), c.expected) << c.xml << " default " << c.def;
    }
    // A null element gives the default without reading anything.
    EXPECT_TRUE(ReadXmlBool(nullptr, "v", true));
}

// Every expectation here fits one rule: the text before the last + or - is read as a leading
// number, and the text after it is added or subtracted. For example, "1+2+3" reads "1+2" as 1 and
// adds 3, giving 4. "10--5" reads "10-" as 10 and subtracts 5. "3-" subtracts an empty 0. Both the
// reading and the sum stop at int's limits instead of wrapping.
TEST(XmlReaders, IntReadsSumsAndDifferencesOfTwoNumbers) {
    const struct {
        const char* value;
        int expected;
    } cases[] = {
        {"42", 42},
        {"-5", -5},
        {"100+20", 120},
        {"100-20", 80},
        {"3-", 3},
        {"2+-1", 1},
        {"+5", 5},
        {"1+2+3", 4},
        {"10--5", 5},
        {"-5-3", -8},
        {"abc", 0},
        {"12px", 12},
        {" 7", 7},
        {"5-abc", 5},
        {"99999999999", INT32_MAX},
        {"2147483647+1", INT32_MAX},
        {"-2147483648-1", INT32_MIN},
    };
    for (const auto& c : cases) {
        XmlElement e(std::string("<a n=\"") + c.value + "\"/>");
        // None of the cases expects -77: a present attribute whose text has no number, such as
        // "abc", gives 0 rather than the default.
        EXPECT_EQ(ReadXmlInt(e.Get(), "n", -77), c.expected) << c.value;
    }
}

// An empty first attribute counts as missing, so the second name is tried, then the default. The
// same rule holds for the int, unsigned and float readers.
TEST(XmlReaders, NumbersFallBackToTheSecondNameThenTheDefault) {
    const struct {
        const char* xml;
        int expected;
    } cases[] = {
        {R"(<a x="" y="7"/>)", 7}, {R"(<a y="7"/>)", 7}, {R"(<a x="3" y="7"/>)", 3},
        {R"(<a x=""/>)", -1},      {R"(<a/>)", -1},
    };
    for (const auto& c : cases) {
        XmlElement e(c.xml);
        EXPECT_EQ(ReadXmlInt(e.Get(), "x", -1, "y"), c.expected) << c.xml;
        // The default 4000000000 lies outside int's range, so it shows that the unsigned reader
        // returns its own default untouched.
        EXPECT_EQ(ReadXmlUInt(e.Get(), "x", 4000000000u, "y"),
                  c.expected < 0 ? 4000000000u : static_cast<unsigned int>(c.expected))
            << c.xml;
        EXPECT_FLOAT_EQ(ReadXmlFloat(e.Get(), "x", -1.0f, "y"), static_cast<float>(c.expected)) << c.xml;
    }
    // A null element gives the default even without a second name.
    EXPECT_EQ(ReadXmlInt(nullptr, "x", 9), 9);
}

TEST(XmlReaders, UnsignedUsesTheIntegerRule) {
    XmlElement e(R"(<a n="40+2" m="-1"/>)");
    EXPECT_EQ(ReadXmlUInt(e.Get(), "n", 0), 42u);
    // "-1" goes through the integer rule, and the conversion to unsigned turns it into the largest
    // unsigned value.
    EXPECT_EQ(ReadXmlUInt(e.Get(), "m", 0), 4294967295u);
}

// Floats follow the same last-sign rule as ints, so exponent notation splits at its sign: "1e-5"
// reads "1e" as 1 and subtracts 5, giving -4. "1.5e+3" gives 1.5 + 3 = 4.5.
TEST(XmlReaders, FloatReadsSumsAndDifferencesOfTwoNumbers) {
    const struct {
        const char* value;
        float expected;
    } cases[] = {
        {"0.5", 0.5f},     {"0.5+0.25", 0.75f}, {"1e-5", -4.0f}, {"1.5e+3", 4.5f}, {"-2.5", -2.5f},
        {"2.5-0.5", 2.0f}, {"-1-1", -2.0f},     {"x", 0.0f},     {".5", 0.5f},
    };
    for (const auto& c : cases) {
        XmlElement e(std::string("<a f=\"") + c.value + "\"/>");
        EXPECT_FLOAT_EQ(ReadXmlFloat(e.Get(), "f", 9.0f), c.expected) << c.value;
    }
}

// Four dot-separated parts are red, green, blue and alpha out of 255, each clamped, so 300 gives 1
// and -5 gives 0. Anything else is read as hexadecimal, with or without "0x". Six digits, or an
// alpha byte of 00, give an opaque colour. "1.2.3" is read as hex 1, which is blue 1/255, and "zz"
// is read as opaque black.
TEST(XmlReaders, ColoursDottedOrHexadecimal) {
    // Only an empty or missing attribute gives this default. Unreadable text gives black instead.
    const TColor def{0.1f, 0.2f, 0.3f, 0.4f};
    const struct {
        const char* xml;
        TColor expected;
    } cases[] = {
        {R"(<a c="255.0.0.128"/>)", {1.0f, 0.0f, 0.0f, 128 / 255.0f}},
        {R"(<a c="0.51.102.255"/>)", {0.0f, 0.2f, 0.4f, 1.0f}},
        {R"(<a c="300.-5.0.999"/>)", {1.0f, 0.0f, 0.0f, 1.0f}},
        {R"(<a c="ffffff"/>)", {1.0f, 1.0f, 1.0f, 1.0f}},
        {R"(<a c="ff0000"/>)", {1.0f, 0.0f, 0.0f, 1.0f}},
        {R"(<a c="80ff0000"/>)", {1.0f, 0.0f, 0.0f, 128 / 255.0f}},
        {R"(<a c="00ff0000"/>)", {1.0f, 0.0f, 0.0f, 1.0f}},
        {R"(<a c="0x00000080"/>)", {0.0f, 0.0f, 128 / 255.0f, 1.0f}},
        {R"(<a c="000080"/>)", {0.0f, 0.0f, 128 / 255.0f, 1.0f}},
        {R"(<a c="1.2.3"/>)", {0.0f, 0.0f, 1 / 255.0f, 1.0f}},
        {R"(<a c="zz"/>)", {0.0f, 0.0f, 0.0f, 1.0f}},
        {R"(<a c=""/>)", def},
        {R"(<a/>)", def},
    };
    for (const auto& c : cases) {
        XmlElement e(c.xml);
        // Each channel is compared on its own, so a failure shows which channel is off.
        TColor color = ReadXmlColor(e.Get(), "c", def);
        EXPECT_FLOAT_EQ(color.r, c.expected.r) << c.xml;
        EXPECT_FLOAT_EQ(color.g, c.expected.g) << c.xml;
        EXPECT_FLOAT_EQ(color.b, c.expected.b) << c.xml;
        EXPECT_FLOAT_EQ(color.a, c.expected.a) << c.xml;
    }
}

// The reader returns true only when four numbers are each followed by the separator, leaving the
// fourth followed by nothing. It writes each number as it reads it, so a failed read leaves the
// numbers already read in place. A space after a separator is skipped, as in "1. 2.3.-4", but a
// space before one ends the read, as in "1 .2.3.4".
TEST(XmlReaders, FourIntsNeedAllFour) {
    const struct {
        const char* value;
        const char* separator;
        bool read;
        std::vector<int> values;
    } cases[] = {
        {"1,2,3,4", ",", true, {1, 2, 3, 4}},
        {"-1 x 20 x 3 x 40", " x ", true, {-1, 20, 3, 40}},
        {"10%20%30%40", "%", true, {10, 20, 30, 40}},
        {"1,2,3", ",", false, {1, 2, 3, -9}},
        {"1.2.3.4", ",", false, {1, -9, -9, -9}},
        {"", ",", false, {-9, -9, -9, -9}},
        // Beyond int each number stops at int's end instead of wrapping round.
        {"99999999999,-99999999999,2147483647,-2147483648", ",", true, {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN}},
        {"1. 2.3.-4", ".", true, {1, 2, 3, -4}},
        {"1 .2.3.4", ".", false, {1, -9, -9, -9}},
    };
    for (const auto& c : cases) {
        XmlElement e(std::string("<a r=\"") + c.value + "\"/>");
        // -9 marks the slots the reader never wrote.
        int values[4] = {-9, -9, -9, -9};
        EXPECT_EQ(ReadXmlFourInts(e.Get(), "r", c.separator, values), c.read) << c.value;
        EXPECT_EQ(std::vector<int>(values, values + 4), c.values) << c.value;
    }
}

TEST(XmlReaders, StringListsAreSplitAndTrimmed) {
    // Pieces are trimmed and empty ones are dropped, so " a , b,,c " yields three.
    XmlElement e(R"(<a list=" a , b,,c " none=""/>)");
    // The list starts non-empty to show that the reader clears it before filling it.
    std::vector<std::string> pieces{"stale"};
    EXPECT_EQ(ReadXmlStringList(e.Get(), "list", ',', pieces), 3);
    EXPECT_EQ(pieces, (std::vector<std::string>{"a", "b", "c"}));
    // An empty value clears the list and counts zero.
    EXPECT_EQ(ReadXmlStringList(e.Get(), "none", ',', pieces), 0);
    EXPECT_TRUE(pieces.empty());
}

// Pairs are split on ";" and then on ",". The reader returns how many pairs it appended. A piece
// without two numbers is skipped and logged. A third number, as in "7,8,9", is ignored, and an
// empty piece between ";;" adds nothing.
TEST(XmlReaders, PairsSkipMalformedPieces) {
    XmlElement e(R"(<a p="1,2; 3 , 4 ;5;7,8,9;;99999999999,-99999999999" f="0.5,1.5;2;-1,-0.25" none=""/>)");
    // The existing pair stays first, showing that the pair readers append rather than clear.
    std::vector<std::pair<int, int>> ints{{-1, -1}};
    EXPECT_EQ(ReadXmlIntPairs(e.Get(), "p", ints), 4);
    // The last pair saturates at int's limits, as ReadXmlInt does.
    EXPECT_EQ(ints, (std::vector<std::pair<int, int>>{{-1, -1}, {1, 2}, {3, 4}, {7, 8}, {INT32_MAX, INT32_MIN}}));
    // The log line names the piece and the attribute. The log is not released here, so the check
    // searches the whole log rather than comparing all of it.
    EXPECT_TRUE(harness::LogContains("pair skipped \"5\" in p"));

    std::vector<std::pair<float, float>> floats;
    // "2" is skipped like the int reader's "5", leaving two of the three pieces.
    EXPECT_EQ(ReadXmlFloatPairs(e.Get(), "f", floats), 2);
    EXPECT_EQ(floats, (std::vector<std::pair<float, float>>{{0.5f, 1.5f}, {-1.0f, -0.25f}}));

    EXPECT_EQ(ReadXmlIntPairs(e.Get(), "none", ints), 0);
    EXPECT_EQ(ReadXmlFloatPairs(nullptr, "f", floats), 0);
}

// Children are matched by exact, case-sensitive tag, so "B" is not collected, and the comment and
// "c" are passed over.
TEST(XmlReaders, ChildrenAndText) {
    XmlElement e("<a><b id='1'/><c/><b id='2'>two</b><B/><!-- x --><b id='3'><i/>tail</b></a>");
    std::vector<TiXmlElement*> children;
    // A bound equal to the number of matches keeps them all and logs nothing.
    CollectXmlChildrenUpTo(e.Get(), "b", 3, "a.xml", children);
    ASSERT_EQ(children.size(), 3u);
    EXPECT_TRUE(harness::LogLines().empty()) << "a list at its bound is whole";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ReadXmlInt(children[static_cast<size_t>(i)], "id", 0), i + 1);
    }
    EXPECT_EQ(ReadXmlText(children[1]), "two");
    EXPECT_EQ(ReadXmlText(children[0]), "");
    // ReadXmlText reads only a text node that is the first child; here the first child is an <i>
    // element, so the "tail" text is not returned.
    EXPECT_EQ(ReadXmlText(children[2]), "") << "the first child is an element";
    EXPECT_EQ(ReadXmlText(nullptr), "");
    // A null parent adds nothing and leaves the list as it was.
    CollectXmlChildrenUpTo(nullptr, "b", 3, "a.xml", children);
    EXPECT_EQ(children.size(), 3u);
    children.clear();
    CollectXmlChildrenUpTo(e.Get(), "b", 2, "a.xml", children);
    EXPECT_EQ(children.size(), 2u);
    // At a bound of two, the third "b" is refused with one line naming the file label, the bound
    // and the tag.
    EXPECT_EQ(harness::LogLines(), std::vector<std::string>{"a.xml: more than 2 b entries, the rest refused"});
}

// Documents in the per-user folder; the shared document is dropped after each test.
class XmlDocumentTest : public testing::Test {
protected:
    // The per-user folder must exist before any "user:" file can be written into it.
    void SetUp() override { TAppConfig::Get()->CreateFolders(); }
    // Without this, the shared root from one test would outlive it and hold memory into the next.
    void TearDown() override { ReleaseXmlRoot(); }

    static std::string UserPath(const std::string& name) {
        // The folder that a "user:" name resolves to under the test data home; writing here and
        // loading "user:name" reach the same file.
        return harness::TestDataHome() + "/Korvath Games/Verdanel/" + name;
    }
    static void WriteUserFile(const std::string& name, const std::string& text) {
        ASSERT_TRUE(harness::WriteFile(UserPath(name), text));
    }
};

// A declaration, a comment and CRLF line ends before the root do not prevent the root from being
// found.
TEST_F(XmlDocumentTest, RootOfAWellFormedFile) {
    WriteUserFile("a.xml", "<?xml version=\"1.0\"?>\r\n<!-- c -->\r\n<root n=\"5\"><child/></root>\r\n");
    TiXmlElement* root = LoadXmlRoot("user:a.xml");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Value(), "root");
    EXPECT_EQ(ReadXmlInt(root, "n", 0), 5);
}

TEST_F(XmlDocumentTest, TextIsUtf8EvenWithoutADeclaration) {
    // The raw UTF-8 bytes and the character references in the same value both come out as UTF-8,
    // even though the file has no declaration.
    WriteUserFile("t.xml", "<t a=\"&#x41F;\xD0\xB8\">&#1055;\r\nx</t>");
    TiXmlElement* root = LoadXmlRoot("user:t.xml");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(ReadXmlString(root, "a", ""), "\xD0\x9F\xD0\xB8");
    // The CRLF and the newline in the text become one space.
    EXPECT_EQ(ReadXmlText(root), "\xD0\x9F x") << "white space is condensed";
}

TEST_F(XmlDocumentTest, MissingAndMalformedFilesLogTwoLines) {
    WriteUserFile("bad.xml", "<root>\n  <a>\n</root>\n");
    WriteUserFile("bad-crlf.xml", "<root>\r\n\r\n<a></b></root>");
    WriteUserFile("empty.xml", "");
    // A folder under the name is not opened at all.
    WriteUserFile("folder.xml/inside", "<a/>");
    WriteUserFile("huge.xml", "<a/>");
    // The file is grown to 65 MiB of zeros, which is past the size the loader accepts.
    ASSERT_EQ(truncate(UserPath("huge.xml").c_str(), 65L * 1024 * 1024), 0);
    const struct {
        const char* name;
        std::vector<std::string> lines;
    } cases[] = {
        {"user:none.xml", {"File not found user:none.xml error=Failed to open file line = 0"}},
        {"user:bad.xml", {"File not found user:bad.xml error=Error reading end tag. line = 3"}},
        {"user:bad-crlf.xml", {"File not found user:bad-crlf.xml error=Error reading end tag. line = 3"}},
        {"user:empty.xml", {"File not found user:empty.xml error=Error document empty. line = 0"}},
        {"user:folder.xml",
         {"not a regular file " + UserPath("folder.xml") + ", not opened",
          "File not found user:folder.xml error=Failed to open file line = 0"}},
        {"user:huge.xml",
         {"file too large " + UserPath("huge.xml"), "File not found user:huge.xml error=Failed to read file line = 0"}},
    };
    for (const auto& c : cases) {
        // A fresh log per case, so LogLines holds only this load's lines.
        TLogFile::Release();
        EXPECT_EQ(LoadXmlRoot(c.name), nullptr) << c.name;
        std::vector<std::string> expected = c.lines;
        // Every failure ends with this line, which is why the cases list only the lines before it.
        expected.push_back(std::string("File not found ") + c.name + " ");
        EXPECT_EQ(harness::LogLines(), expected);
    }
}

TEST_F(XmlDocumentTest, AShortReadIsReportedAsTheParserReportsIt) {
    const std::string shorter = harness::FileShorterThanItsSize();
    // Some systems have no such file, and the test cannot be run without one.
    if (shorter.empty()) {
        GTEST_SKIP() << "no kernel file claims more bytes than it gives here";
    }
    // The link gives the short file a "user:" name, so it takes the same load path as the other
    // cases.
    ASSERT_EQ(symlink(shorter.c_str(), UserPath("short.xml").c_str()), 0);
    TLogFile::Release();
    EXPECT_EQ(LoadXmlRoot("user:short.xml"), nullptr);
    EXPECT_EQ(harness::LogLines(), (std::vector<std::string>{
                                       "short read " + UserPath("short.xml"),
                                       "File not found user:short.xml error=Failed to open file line = 0",
                                       "File not found user:short.xml ",
                                   }));
}

// The bytes in memory read as the same file does: the same root, or the same two log lines.
TEST_F(XmlDocumentTest, DocumentInMemoryReadsAsItsFile) {
    // Each case loads the same bytes once from a file and once from memory. The roots and the log
    // lines must match.
    const struct {
        const char* name;
        const char* text;
        const char* root;
    } cases[] = {
        {"good.xml", "<?xml version=\"1.0\"?>\r\n<root n=\"5\"><child/></root>\r\n", "root"},
        {"bad.xml", "<root>\n  <a>\n</root>\n", nullptr},
        {"empty.xml", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteUserFile(c.name, c.text);
        const std::string name = std::string("user:") + c.name;
        TLogFile::Release();
        TiXmlElement* fromFile = LoadXmlRoot(name);
        const std::string fileRoot = fromFile != nullptr ? fromFile->Value() : "";
        const std::vector<std::string> fileLines = harness::LogLines();
        TLogFile::Release();
        // The third field is the read error carried by the source; null means the bytes were read.
        TiXmlElement* fromBytes = ParseXmlRoot(TXmlSource{name, c.text, nullptr});
        EXPECT_EQ(fromBytes != nullptr ? fromBytes->Value() : "", fileRoot);
        EXPECT_EQ(fromBytes != nullptr ? ReadXmlInt(fromBytes, "n", 0) : 0, c.root != nullptr ? 5 : 0);
        EXPECT_EQ(fileRoot, c.root != nullptr ? c.root : "");
        EXPECT_EQ(harness::LogLines(), fileLines);
    }
    // A read error carried by the source is logged as the file's would be.
    TLogFile::Release();
    // With an error set, the bytes are not parsed, and the error is logged in the file's format.
    EXPECT_EQ(ParseXmlRoot(TXmlSource{"user:gone.xml", "<a/>", "Failed to open file"}), nullptr);
    EXPECT_EQ(harness::LogLines(),
              (std::vector<std::string>{"File not found user:gone.xml error=Failed to open file line = 0",
                                        "File not found user:gone.xml "}));
}

// Builds the long documents that the bound tests need.
std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// The parser recurses once per level: deep files are refused before it sees them, and nothing that
// hides an end tag from the parser (a comment, a quoted value, CDATA) makes the count smaller.
TEST_F(XmlDocumentTest, NestingDeeperThanTheLimitIsRefused) {
    // One hundred end tags hidden inside a comment, CDATA, a value or a declaration. If they were
    // counted as closing, the depth would drop back under the limit.
    const std::string closes = Repeat("</a>", 100);
    const struct {
        const char* name;
        std::string text;
        bool refused;
    } cases[] = {
        {"at the limit", Repeat("<a>", 256) + Repeat("</a>", 256), false},
        {"siblings", "<r>" + Repeat("<a/><a></a>", 1000) + "</r>", false},
        {"one beyond", Repeat("<a>", 257) + Repeat("</a>", 257), true},
        {"never closed", Repeat("<a>", 100000), true},
        {"end tags in a comment", Repeat("<a>", 200) + "<!--" + closes + "-->" + Repeat("<a>", 57), true},
        {"end tags in CDATA", Repeat("<a>", 200) + "<![CDATA[" + closes + "]]>" + Repeat("<a>", 57), true},
        {"end tags in a value", Repeat("<a>", 200) + "<a v = '" + closes + "'>" + Repeat("<a>", 56), true},
        // The parser honours a declaration's quotes only in the attributes it reads.
        {"end tags in a declaration", Repeat("<a>", 200) + "<?xml version=\"" + closes + "\"?>" + Repeat("<a>", 57),
         true},
    };
    // Each hiding case adds up to 257 open elements, one more than the limit. For the value case,
    // 200 + 1 + 56 = 257.
    for (const auto& c : cases) {
        TLogFile::Release();
        WriteUserFile("deep.xml", c.text);
        // The file is rewritten for each case under the same name, so the expected line never
        // changes.
        const TiXmlElement* root = LoadXmlRoot("user:deep.xml");
        EXPECT_EQ(harness::LogContains("xml nested deeper than 256 elements " + UserPath("deep.xml")), c.refused)
            << c.name;
        EXPECT_EQ(root == nullptr, c.refused) << c.name;
    }
}

// Beyond any bound of what the parser would make, a file is refused whole before it is parsed, with one
// line naming the bound and the file; at the bound it is read. Markup the parser ends at its first ">"
// hides nothing from the count, whatever quotes it holds.
TEST_F(XmlDocumentTest, MarkupBeyondABoundIsRefusedWholeWithOneLine) {
    // Builds one root element with n empty attributes, named "a0" upward so that no two attributes
    // share a name.
    const auto attributes = [](int n) {
        std::string text = "<r";
        for (int i = 0; i < n; ++i) {
            text += " a" + std::to_string(i) + "=''";
        }
        return text + "/>";
    };
    const std::string depth = "xml nested deeper than 256 elements ";
    const std::string attribute = "xml element with more than 1024 attributes ";
    // For example, "elements" is one root plus 524288 empty elements, which makes 524289 nodes.
    const std::string nodes = "xml with more than 524288 elements, attributes and other nodes ";
    const struct {
        const char* name;
        std::string text;
        std::string line;
    } cases[] = {
        {"quotes in an instruction", "<?pi a=\"><room>" + Repeat("<x>", 40000) + "\"?>", depth},
        {"quotes in an instruction inside an element", "<r><?pi a=\">" + Repeat("<x>", 300) + "\"?></r>", depth},
        {"quotes in a document type", "<!DOCTYPE r '>" + Repeat("<x>", 300) + "'>", depth},
        {"attributes at the bound", attributes(1024), ""},
        {"attributes beyond the bound", attributes(1025), attribute},
        {"a hundred thousand attributes", attributes(100000), attribute},
        // With the root, each is one node beyond the bound.
        {"elements", "<r>" + Repeat("<a/>", 524288) + "</r>", nodes},
        {"attributes of many elements", "<r>" + Repeat("<a b='' c=''/>", 174763) + "</r>", nodes},
        {"comments", "<r>" + Repeat("<!---->", 524288) + "</r>", nodes},
        {"texts between elements", "<r>" + Repeat("<a/>t", 262144) + "</r>", nodes},
        {"elements after the root", "<r/>" + Repeat("<a/>", 524288), nodes},
    };
    for (const auto& c : cases) {
        // A new log for each case, so that one read without a line shows an empty log.
        TLogFile::Release();
        TLogFile::Get();
        WriteUserFile("bounds.xml", c.text);
        const TiXmlElement* root = LoadXmlRoot("user:bounds.xml");
        if (c.line.empty()) {
            // A document at a bound loads and logs nothing.
            EXPECT_NE(root, nullptr) << c.name;
            EXPECT_TRUE(harness::LogLines().empty()) << c.name;
            continue;
        }
        EXPECT_EQ(root, nullptr) << c.name;
        // A refusal logs the bound and the full path, then the two usual failure lines with
        // "Failed to read file".
        const std::vector<std::string> expected = {c.line + UserPath("bounds.xml"),
                                                   "File not found user:bounds.xml error=Failed to read file line = 0",
                                                   "File not found user:bounds.xml "};
        EXPECT_EQ(harness::LogLines(), expected) << c.name;
    }
}

// The lists of objects a file may hold many of: each is cut at its bound, with one line for the whole file,
// and a new reading of the file logs again.
TEST_F(XmlDocumentTest, ObjectListsBeyondTheirBoundLogOnceAFile) {
    // The first "s" has three images and the second has four, so both exceed a bound of two. Only
    // the first logs.
    WriteUserFile("lists.xml", "<r><s><img/><img/><img/></s><s><img/><img/><img/><img/></s><s><img/></s></r>");
    // The line starts with the file's "user:" name, which CollectXmlChildrenOf finds from the
    // element without being given it.
    const std::string line = "user:lists.xml: spinner a has more than 2 img entries, the rest refused";
    for (int reading = 1; reading <= 2; ++reading) {
        const TiXmlElement* root = LoadXmlRoot("user:lists.xml");
        ASSERT_NE(root, nullptr);
        std::vector<size_t> sizes;
        for (const TiXmlElement* s = root->FirstChildElement("s"); s != nullptr; s = s->NextSiblingElement("s")) {
            std::vector<TiXmlElement*> images;
            // The second list's label is "spinner b". That it never appears in the log shows one
            // line per file, not one per list.
            CollectXmlChildrenOf(s, "img", 2, sizes.empty() ? "spinner a" : "spinner b", images);
            sizes.push_back(images.size());
        }
        EXPECT_EQ(sizes, (std::vector<size_t>{2, 2, 1}));
        const std::vector<std::string> lines = harness::LogLines();
        // The log is not released between readings, so the second reading's line is added to the
        // first's.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), reading);
        EXPECT_EQ(lines.size(), static_cast<size_t>(reading));
    }
}

TEST_F(XmlDocumentTest, FileWithoutElementsGivesNoRootAndNoLog) {
    WriteUserFile("comment.xml", "<?xml version=\"1.0\"?><!-- nothing -->");
    TiXmlDocument* slot = nullptr;
    // With no root element, the load returns null but logs no failure and still fills the slot.
    EXPECT_EQ(LoadXmlDocument("user:comment.xml", slot), nullptr);
    EXPECT_NE(slot, nullptr) << "the document stays in the slot";
    EXPECT_FALSE(harness::LogContains("File not found"));
    // The slot's document belongs to the caller.
    delete slot;
}

TEST_F(XmlDocumentTest, OwnSlotOutlivesTheSharedOne) {
    WriteUserFile("a.xml", "<a id=\"1\"/>");
    WriteUserFile("b.xml", "<b id=\"2\"/>");
    TiXmlDocument* slot = nullptr;
    // A document in the caller's slot is not touched by later loads of the shared root, including
    // one of the same file.
    TiXmlElement* own = LoadXmlDocument("user:a.xml", slot);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(LoadXmlRoot("user:b.xml"), nullptr);
    ASSERT_NE(LoadXmlRoot("user:a.xml"), nullptr);
    EXPECT_EQ(ReadXmlInt(own, "id", 0), 1);
    // Loading again into the same slot puts a new document there; the one it held is left to its holder.
    std::unique_ptr<TiXmlDocument> first(slot);
    TiXmlElement* again = LoadXmlDocument("user:b.xml", slot);
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(again->Value(), "b");
    // The first document is still alive, so its element is still readable.
    EXPECT_EQ(ReadXmlInt(own, "id", 0), 1);
    std::unique_ptr<TiXmlDocument> second(slot);
    // A failed load sets the slot to null. The document taken into "second" stays valid, as the
    // next line checks.
    EXPECT_EQ(LoadXmlDocument("user:none.xml", slot), nullptr);
    EXPECT_EQ(slot, nullptr);
    EXPECT_STREQ(again->Value(), "b");
}

TEST_F(XmlDocumentTest, DataNamesGoThroughThePathRules) {
    // A name without "user:" is looked up under the data root's assets folder, so "ui/w.xml"
    // reaches assets/ui/w.xml.
    const std::string folder = harness::MakeTempFolder();
    ASSERT_TRUE(harness::WriteFile(folder + "/assets/ui/w.xml", "<w/>"));
    harness::ScopedDataRoot root(folder);
    // Data names resolve only after the working folder is set, so this must come after the data
    // root and before the load.
    ASSERT_TRUE(SetWorkingFolderToExe());
    TiXmlElement* element = LoadXmlRoot("ui/w.xml");
    ASSERT_NE(element, nullptr);
    EXPECT_STREQ(element->Value(), "w");
}

TEST_F(XmlDocumentTest, LoadingWhileWalkingTheSharedRootIsCaught) {
    WriteUserFile("a.xml", "<a/>");
    ASSERT_NE(LoadXmlRoot("user:a.xml"), nullptr);
    // Death tests in this style re-run the test binary for the child, which avoids forking a
    // process that may already have other threads.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // While a TXmlRootWalk is in scope the shared root is marked as in use, and a load that would
    // replace it aborts with "still walked". EXPECT_DEBUG_DEATH expects the abort only in debug
    // builds.
    EXPECT_DEBUG_DEATH(
        {
            TXmlRootWalk walk;
            LoadXmlRoot("user:a.xml");
        },
        "still walked");
    // Once the walk is over, loading is allowed again.
    { TXmlRootWalk walk; }
    // The walk object's destructor clears the mark, so loading works again.
    EXPECT_NE(LoadXmlRoot("user:a.xml"), nullptr);
}

} // namespace

namespace {

// A list a file makes keeps at most its bound of entries; one past it logs one line naming the file and the tag,
// and elements of other tags count for nothing.
TEST(XmlReaders, ChildrenUpToABoundRefuseTheRestWithOneLine) {
    const struct {
        int items;
        size_t most;
        size_t kept;
        bool logged;
    } cases[] = {{0, 0, 0, false}, {3, 3, 3, false}, {4, 3, 3, true}, {9, 3, 3, true}, {2, 0, 0, true}};
    for (const auto& c : cases) {
        std::string xml = "<list>";
        for (int i = 0; i < c.items; ++i) {
            // An "other" before each item shows that non-matching tags do not use up the bound.
            xml += "<other/><item n=\"" + std::to_string(i) + "\"/>";
        }
        XmlElement root(xml + "</list>");
        // The log is not released in these plain tests, so only the lines added after this point
        // are compared.
        const size_t firstLine = harness::LogLines().size();
        std::vector<TiXmlElement*> children;
        CollectXmlChildrenUpTo(root.Get(), "item", c.most, "list.xml", children);
        ASSERT_EQ(children.size(), c.kept) << c.items;
        for (size_t i = 0; i < children.size(); ++i) {
            // The kept items are the first ones in document order, numbered 0 upward.
            EXPECT_EQ(ReadXmlString(children[i], "n", ""), std::to_string(i));
        }
        std::vector<std::string> lines = harness::LogLines();
        std::vector<std::string> added(lines.begin() + static_cast<long>(firstLine), lines.end());
        const std::string line = "list.xml: more than " + std::to_string(c.most) + " item entries, the rest refused";
        EXPECT_EQ(added, c.logged ? std::vector<std::string>{line} : std::vector<std::string>{}) << c.items;
    }
}

} // namespace
