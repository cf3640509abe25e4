/*
 * Feeds each bounded list loader a text with exactly its bound of entries and then one with one
 * entry more, and checks that both loads keep the bound and that only the larger one logs the
 * refusal line. Each case builds its XML or INI text, loads it through the shared font registry,
 * preload list or terms table, counts what was kept, and destroys that shared object again, so the
 * second load starts from an empty list. Log lines are compared against the count taken before
 * each case, so lines logged by earlier tests or cases do not matter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "app/ini_file.h"
#include "app/xml_reader.h"
#include "font_test_support.h"
#include "graphics/data_numbers.h"
#include "graphics/font_registry.h"
#include "graphics/preload_list.h"
#include "graphics/terms.h"

namespace {

// One past each bound of the lists the graphics files make: the entries up to the bound load, the rest is
// refused with one line naming the file.
struct ListBoundCase {
    const char* name;
    size_t bound;
    std::string line;
    // Loads a file of `count` entries; how many were kept.
    std::function<size_t(size_t count)> load;
};

// Counts exact matches among every line the harness has logged so far. The test only uses
// differences between two calls, so earlier matches are harmless.
int CountLines(const std::string& line) {
    int count = 0;
    for (const std::string& logged : harness::LogLines()) {
        count += logged == line ? 1 : 0;
    }
    return count;
}

// How many of the names "k0", "k1" ... were found, counting from the first.
size_t FoundInOrder(size_t count, const std::function<bool(const std::string&)>& found) {
    size_t kept = 0;
    // Stops at the first missing name. For example, with a bound of 64 and 65 entries, k0 to k63
    // are found and k64 is not, which gives 64.
    while (kept < count && found("k" + std::to_string(kept))) {
        ++kept;
    }
    return kept;
}

size_t KeptTerms(size_t count) {
    // Each row maps "k<i>" to "t". The check below also looks up the last key directly, so a table
    // that skipped a middle row but kept the last one would fail even though the run looks
    // shorter.
    const size_t kept = FoundInOrder(count, [](const std::string& key) { return GetTerms()->GetText(key) == "t"; });
    // Nothing beyond the run found first.
    EXPECT_EQ(GetTerms()->GetText("k" + std::to_string(count - 1)) == "t", kept == count);
    // Emptying the terms table here lets the next load of this case, or the terms list case after
    // it, count only its own entries.
    TTerms::Destroy();
    return kept;
}

std::vector<ListBoundCase> ListBoundCases() {
    return {
        {"fonts", kMostFonts, "fonts.xml: more than 64 font entries, the rest refused",
         [](size_t count) {
             std::string xml = "<fonts>";
             for (size_t i = 0; i < count; ++i) {
                 // The ids run k0, k1 ... so that FoundInOrder can find them by name after the
                 // load.
                 xml += "<font id=\"k" + std::to_string(i) + "\" name=\"fonts/none.txt\"/>";
             }
             TiXmlDocument document;
             document.Parse((xml + "</fonts>").c_str());
             TFontRegistry* registry = TFontRegistry::GetInstance();
             registry->LoadXml(document.RootElement());
             const size_t kept =
                 FoundInOrder(count, [&](const std::string& id) { return registry->FindFont(id) != nullptr; });
             TFontRegistry::Destroy(registry);
             return kept;
         }},
        {"preload images", kMostPreloadImages, "resources.xml: more than 4096 item entries, the rest refused",
         [](size_t count) {
             std::string xml = "<resources>";
             for (size_t i = 0; i < count; ++i) {
                 // Every item is the same; only the number of names the list kept is compared, so
                 // the names need not differ.
                 xml += "<item name=\"ui/none\"/>";
             }
             const size_t kept =
                 ReadPreloadList(TXmlSource{"resources.xml", xml + "</resources>", nullptr})->mNames.size();
             DeletePreloadList();
             return kept;
         }},
        {"terms sheet", kMostTerms, "termins.xml: more than 65536 Row entries, the rest refused",
         [](size_t count) {
             std::string xml = "<Workbook><Worksheet><Table>";
             for (size_t i = 0; i < count; ++i) {
                 xml += "<Row><Cell><Data>k" + std::to_string(i) + "</Data></Cell><Cell><Data>t</Data></Cell></Row>";
             }
             GetTerms()->LoadXml(TXmlSource{"termins.xml", xml + "</Table></Worksheet></Workbook>", nullptr});
             ReleaseXmlRoot();
             return KeptTerms(count);
         }},
        {"terms list", kMostTerms, "termins.txt: more than 65536 terms, the rest refused",
         [](size_t count) {
             std::string text = "[terms]\n";
             for (size_t i = 0; i < count; ++i) {
                 text += "k" + std::to_string(i) + "=t\n";
             }
             IniFile_t ini;
             ini.LoadBytes(text, true);
             GetTerms()->LoadIni(ini, "termins.txt");
             // Sorted as text, "k65535" comes before "k9": count what was kept instead of which.
             size_t kept = 0;
             for (size_t i = 0; i < count; ++i) {
                 kept += GetTerms()->GetText("k" + std::to_string(i)) == "t" ? 1 : 0;
             }
             TTerms::Destroy();
             return kept;
         }},
    };
}

class GraphicsListBoundsTest : public testing::Test {
protected:
    fonttest::HeadlessRenderer mRenderer;
    fonttest::FontAssets mAssets;
};

TEST_F(GraphicsListBoundsTest, AFileOnePastABoundLoadsUpToItWithOneLine) {
    ASSERT_TRUE(mRenderer.IsReady());
    for (const ListBoundCase& c : ListBoundCases()) {
        SCOPED_TRACE(c.name);
        // Loading exactly the bound must keep every entry and log nothing. Loading one past it
        // must keep the bound and add exactly one refusal line.
        const int before = CountLines(c.line);
        EXPECT_EQ(c.load(c.bound), c.bound);
        EXPECT_EQ(CountLines(c.line), before);
        EXPECT_EQ(c.load(c.bound + 1), c.bound);
        EXPECT_EQ(CountLines(c.line), before + 1);
    }
}

} // namespace
