#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "app/xml_reader.h"
#include "harness/harness.h"
#include "ui_fields.h"
#include "windows/game_cursors.h"

namespace {

// N elements "<tag name="eK" .../>" in a row.
std::string Elements(const std::string& tag, const std::string& attributes, size_t count) {
    std::string xml;
    for (size_t i = 0; i < count; ++i) {
        xml += "<" + tag + " name=\"e" + std::to_string(i) + "\" " + attributes + "/>";
    }
    return xml;
}

std::vector<std::string> LinesSince(size_t first) {
    std::vector<std::string> lines = harness::LogLines();
    return {lines.begin() + static_cast<long>(std::min(first, lines.size())), lines.end()};
}

// One past each bound of what an interface or cursor file makes: the first entries up to the bound load, the
// rest is refused with one line naming the file.
struct BoundCase {
    const char* name;
    size_t bound;
    std::string line;
    // Loads a file of `count` entries and returns how many were kept.
    std::function<size_t(size_t count)> load;
};

size_t LoadHolder(const std::string& xml, const std::function<size_t(const TUIInfoHolder&)>& kept) {
    TUIInfoHolder holder;
    holder.LoadFromSource(TXmlSource{"ui/many.xml", xml, nullptr});
    return kept(holder);
}

std::vector<BoundCase> BoundCases() {
    return {
        {"objects", kMostUIObjects, "ui/many.xml: more than 16384 object entries, the rest refused",
         [](size_t count) {
             return LoadHolder("<ui>" + Elements("object", "type=\"rect\"", count) + "</ui>",
                               [](const TUIInfoHolder& holder) { return holder.GetObjects().size(); });
         }},
        {"styles", kMostUIStyles, "ui/many.xml: more than 16384 style entries, the rest refused",
         [](size_t count) {
             return LoadHolder("<ui>" + Elements("style", "", count) + "</ui>",
                               [](const TUIInfoHolder& holder) { return holder.GetStyles().size(); });
         }},
        {"tutorial arrows", kMostUIArrows, "ui object step: more than 256 arrow entries, the rest refused",
         [](size_t count) {
             return LoadHolder("<ui><object type=\"tutorial\" name=\"step\">" + Elements("arrow", "x=\"1\"", count) +
                                   "</object></ui>",
                               [](const TUIInfoHolder& holder) {
                                   auto* step = FindUIObject<TUITutorial>(holder, "step");
                                   return step != nullptr ? step->mArrows.size() : 0;
                               });
         }},
        {"cursors", kMostCursors, "cursors.xml: more than 256 cursor entries, the rest refused",
         [](size_t count) {
             TiXmlDocument document;
             document.Parse(("<cursors>" + Elements("cursor", "", count) + "</cursors>").c_str());
             TGameCursors* cursors = TGameCursors::Get();
             cursors->LoadFromXml(document.RootElement());
             const size_t kept = cursors->mCursors.size();
             TGameCursors::Release();
             return kept;
         }},
    };
}

TEST(InterfaceBounds, AFileOnePastABoundLoadsUpToItWithOneLine) {
    for (const BoundCase& c : BoundCases()) {
        SCOPED_TRACE(c.name);
        size_t first = harness::LogLines().size();
        EXPECT_EQ(c.load(c.bound), c.bound);
        EXPECT_TRUE(LinesSince(first).empty());
        first = harness::LogLines().size();
        EXPECT_EQ(c.load(c.bound + 1), c.bound);
        EXPECT_EQ(LinesSince(first), std::vector<std::string>{c.line});
    }
}

// The bound holds over a holder that reads a second file: what the first made counts.
TEST(InterfaceBounds, AHolderCountsWhatEarlierFilesMade) {
    TUIInfoHolder holder;
    holder.LoadFromSource(
        TXmlSource{"ui/a.xml", "<ui>" + Elements("object", "", kMostUIObjects - 2) + "</ui>", nullptr});
    const size_t first = harness::LogLines().size();
    holder.LoadFromSource(TXmlSource{"ui/b.xml", "<ui>" + Elements("object", "", 3) + "</ui>", nullptr});
    EXPECT_EQ(holder.GetObjects().size(), kMostUIObjects);
    EXPECT_EQ(LinesSince(first), std::vector<std::string>{"ui/b.xml: more than 2 object entries, the rest refused"});
    // Names are found in the first file and the second alike; the first box of a name is the one found.
    EXPECT_EQ(holder.FindObject("e0"), holder.GetObjects().front().get());
    EXPECT_EQ(holder.FindObject("e1"), holder.GetObjects()[1].get());
    EXPECT_EQ(holder.FindObject("e2")->mName, "e2");
    EXPECT_EQ(holder.FindObject("e16382"), nullptr);
}

} // namespace
