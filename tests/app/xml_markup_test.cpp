// The markup count reads a text as the parser does: for each case the elements, the deepest nesting and the
// most attributes of one element are derived by hand, and the parser's own tree of the same text agrees.

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <algorithm>
#include <string>

#include "app/xml_markup.h"

namespace {

// Totals from one walk of the parser's tree: the deepest element nesting, the most attributes on a
// single element, the element count, and a node count that also counts each attribute.
struct TTreeCounts {
    int depth = 0;
    int attributes = 0;
    long long elements = 0;
    long long nodes = 0;
};

// Depth grows only through elements, so text, comments and instructions below an element pass on
// their parent's depth; for "<r a='1' b=\"2\"><x/><y><z c='3'/></y></r>" this gives 4 elements,
// depth 3 (r, y, z), at most 2 attributes and 7 nodes (4 elements plus 3 attributes).
void CountTree(const TiXmlNode* parent, int depth, TTreeCounts& counts) {
    for (const TiXmlNode* node = parent->FirstChild(); node != nullptr; node = node->NextSibling()) {
        ++counts.nodes;
        const TiXmlElement* element = node->ToElement();
        if (element != nullptr) {
            ++counts.elements;
            counts.depth = std::max(counts.depth, depth + 1);
            int attributes = 0;
            for (const TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next()) {
                ++attributes;
            }
            counts.attributes = std::max(counts.attributes, attributes);
            // Attributes are added to the node total so it can be compared with the markup count's
            // node total, which checks the same node bound.
            counts.nodes += attributes;
        }
        // Non-element children are walked as well, which reaches anything the parser hangs beneath
        // them.
        CountTree(node, element != nullptr ? depth + 1 : depth, counts);
    }
}

// Builds the parser's tree of the text and counts it with the same rules the cases are derived by.
TTreeCounts ParsedCounts(const std::string& text) {
    std::string padded = text;
    // The parser reads the text up to its first zero byte, and a lead byte makes it step over its
    // whole sequence, zero bytes included, as the last case shows; four zero bytes keep such a
    // step inside the buffer.
    padded.append(4, '\0');
    TiXmlDocument document;
    // The parse result is not checked: whatever tree the parser built before it stopped is what
    // gets counted, as in the case where text at the top ends the document.
    document.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
    TTreeCounts counts;
    CountTree(&document, 0, counts);
    return counts;
}

TEST(XmlMarkupCount, CountsWhatTheParserMakes) {
    const struct {
        const char* name;
        std::string text;
        long long elements;
        int depth;
        int attributes;
    } cases[] = {
        {"plain", "<r a='1' b=\"2\"><x/><y><z c='3'/></y></r>", 4, 3, 2},
        {"an instruction ends at its first >", "<r><?pi a=\"><x>\"?></x></r>", 2, 2, 0},
        {"a declaration's version keeps its quotes", "<?xml version=\"a><x>\"?><r/>", 1, 1, 0},
        {"other declaration attributes do not", "<?XML vers=\"><x>\"?><r/>", 2, 2, 0},
        {"a declaration's name is a prefix", "<?xmlish versionx=\"><x>\"?><r/>", 1, 1, 0},
        {"a document type ends at its first >", "<!DOCTYPE r [<!ELEMENT r ANY>]><r/>", 0, 0, 0},
        {"a comment hides tags", "<r><!-- <x> <y> --><z/></r>", 2, 2, 0},
        {"a comment needs its own dashes", "<r><!--><x/>--></r>", 1, 1, 0},
        {"CDATA hides tags", "<r><![CDATA[<x><y>]]><z/></r>", 2, 2, 0},
        {"a three-byte sequence takes a <", "<r>\xE3<x/><y/></r>", 2, 2, 0},
        {"a two-byte sequence takes a <", "<r>\xC2<x/><y/></r>", 2, 2, 0},
        {"bytes below C2 stand alone", "<r>\xC1<x/><y/></r>", 3, 2, 0},
        {"a four-byte sequence in a value takes its quote", "<r a=\"\xF0\"><x/>\" b='1'/>", 1, 1, 2},
        {"a numeric reference runs to its ;", "<r>&#x<x/>x5;<y/></r>", 2, 2, 0},
        {"a < the parser does not take for an element", "<r>< x/><y/></r>", 2, 2, 0},
        {"an end tag at the top", "</x><r/><s/>", 2, 1, 0},
        {"text at the top ends the document", "<r/>text<s/>", 1, 1, 0},
        {"a byte-order mark before a name", "<r><\xEF\xBB\xBF x/></r>", 2, 2, 0},
        {"a zero byte ends the text", std::string("<r><x/>\0<y/></r>", 16), 2, 2, 0},
        {"a sequence steps over a zero byte", std::string("<r>\xE3\0<<x/></r>", 14), 2, 2, 0},
    };
    for (const auto& c : cases) {
        TXmlMarkupCounts counts;
        // Every case is expected to fit the default bounds, so only the counts themselves are
        // being compared here.
        EXPECT_TRUE(CountXmlMarkup(c.text, TXmlMarkupBounds{}, counts)) << c.name;
        EXPECT_EQ(counts.mElements, c.elements) << c.name;
        EXPECT_EQ(counts.mDepth, c.depth) << c.name;
        EXPECT_EQ(counts.mAttributes, c.attributes) << c.name;
        const TTreeCounts parsed = ParsedCounts(c.text);
        EXPECT_EQ(parsed.elements, c.elements) << c.name;
        EXPECT_EQ(parsed.depth, c.depth) << c.name;
        EXPECT_EQ(parsed.attributes, c.attributes) << c.name;
        // The markup count's node total must be at least the parser's, attributes included.
        EXPECT_LE(parsed.nodes, counts.mNodes) << c.name;
    }
}

// Each bound holds at its value and is passed one beyond it; counting stops there.
TEST(XmlMarkupCount, EachBoundIsPassedOneBeyondIt) {
    // The cases fix the three bounds at depth 4, 3 attributes and 12 nodes; "nodes at the bound"
    // has a, b, c, t, the comment, d, the instruction and e through i, which makes 12.
    const TXmlMarkupBounds bounds{4, 3, 12};
    const struct {
        const char* name;
        std::string text;
        bool fits;
    } cases[] = {
        {"depth at the bound", "<a><a><a><a/></a></a></a>", true},
        {"depth beyond", "<a><a><a><a><a/></a></a></a></a>", false},
        {"depth never closed", "<a><a><a><a><a>", false},
        {"attributes at the bound", "<a b='' c='' d=''/>", true},
        {"attributes beyond", "<a b='' c='' d='' e=''/>", false},
        {"nodes at the bound", "<a b=''><c/>t<!---->d<?p?><e/><f/><g/><h/><i/></a>", true},
        {"nodes beyond", "<a b=''><c/>t<!---->d<?p?><e/><f/><g/><h/><i/><j/></a>", false},
        {"nodes at the top", "<a/><b/><c/><d/><e/><f/><g/><h/><i/><j/><k/><l/><m/>", false},
    };
    // Elements that are never closed still raise the depth, so the unclosed case fails on depth
    // just as a closed one would.
    for (const auto& c : cases) {
        TXmlMarkupCounts counts;
        EXPECT_EQ(CountXmlMarkup(c.text, bounds, counts), c.fits) << c.name;
        // On failure, the counts left behind must show the passed bound; on success, all three
        // counts must lie within their bounds.
        EXPECT_EQ(counts.mDepth <= bounds.mDepth && counts.mAttributes <= bounds.mAttributes &&
                      counts.mNodes <= bounds.mNodes,
                  c.fits)
            << c.name;
    }
}

} // namespace
