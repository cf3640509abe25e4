// Loading grows with the file: interface descriptions and font descriptions of 1,000 and 100,000 entries of
// each repeated kind, where a hundred times the entries may cost at most 1,000 times the time (a quadratic
// reader costs 10,000 times). Interface files have at most 16,384 objects or styles: their 100,000 rows
// read the whole document and load up to the bound. The window row adds and deletes controls without that
// bound.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dialogs_fixture.h"
#include "graphics/font_data.h"
#include "harness/load_timing.h"
#include "windows/classic_window.h"

namespace {

// A kind of repeated entry: the file of n entries, and the load timed.
struct GrowthKind {
    const char* name;
    std::function<std::string(size_t n)> write;
    std::function<void(const std::string& file)> load;
};

std::string Times(size_t n, const std::function<std::string(size_t)>& entry) {
    std::string text;
    for (size_t i = 0; i < n; ++i) {
        text += entry(i);
    }
    return text;
}

std::string Letter(size_t i) {
    return std::string(1, static_cast<char>('A' + i % 26));
}

// The file is written under assets/ as the fixture's file, so the window reads it the way the game does.
std::vector<GrowthKind> GrowthKinds(const std::function<void(const std::string&)>& writeUi) {
    const auto loadFont = [](const std::string& file) {
        FontData data;
        data.LoadBytes("fonts/growth.txt", file);
        EXPECT_TRUE(data.IsLoaded());
    };
    const std::string fontStart = "CreateLayer Main;\nLayerSetImage Main 'g.png';\n";
    return {
        {"window controls",
         [](size_t n) {
             return "<object name=\"window\" type=\"window\" w=\"200\" h=\"100\"/>" + Times(n, [](size_t i) {
                        return "<object name=\"p" + std::to_string(i) + "\" type=\"image\" w=\"2\" h=\"2\"/>";
                    });
         },
         [writeUi](const std::string& file) {
             writeUi(file);
             TClassicWindow window("ui/growth.xml", true);
             EXPECT_FALSE(window.mChildren.empty());
         }},
        // What a window does with each control a description makes: added to its children, and deleted with it.
        {"window children", [](size_t n) { return std::to_string(n); },
         [](const std::string& file) {
             const size_t n = std::stoul(file);
             int deleted = 0;
             auto* parent = new wintest::TProbeWindow("parent", 0, 0, 10, 10);
             for (size_t i = 0; i < n; ++i) {
                 auto* child = new wintest::TProbeWindow("c", 0, 0, 1, 1, parent);
                 child->mDeleted = &deleted;
             }
             EXPECT_EQ(parent->mChildren.size(), n);
             delete parent;
             EXPECT_EQ(static_cast<size_t>(deleted), n);
         }},
        {"interface styles",
         [](size_t n) {
             return Times(n, [](size_t i) { return "<style name=\"s" + std::to_string(i) + "\" type=\"text\"/>"; }) +
                    "<object name=\"last\" style=\"s9\"/>";
         },
         [](const std::string& file) {
             TUIInfoHolder holder;
             holder.LoadFromSource(TXmlSource{"ui/growth.xml", "<ui>" + file + "</ui>", nullptr});
             EXPECT_NE(holder.FindStyle("s999"), nullptr);
         }},
        {"font defines",
         [fontStart](size_t n) {
             return fontStart + Times(n, [](size_t i) { return "Define D" + std::to_string(i) + " (1 2);\n"; });
         },
         loadFont},
        {"font characters of one statement",
         [fontStart](size_t n) {
             return fontStart + "LayerSetCharWidths Main (" +
                    Times(n, [](size_t i) { return "'" + Letter(i) + "' "; }) + ") (" +
                    Times(n, [](size_t) { return std::string("3 "); }) + ");\n";
         },
         loadFont},
        {"font kerning pairs",
         [fontStart](size_t n) {
             return fontStart + "LayerSetCharWidths Main ('A' 'B') (1 1);\nLayerSetKerningPairs Main (" +
                    Times(n, [](size_t i) { return "'A" + Letter(i / 26) + "' "; }) + ") (" +
                    Times(n, [](size_t) { return std::string("-1 "); }) + ");\n";
         },
         loadFont},
        {"font image maps",
         [fontStart](size_t n) {
             return fontStart + Times(n, [](size_t i) {
                        return "LayerSetImageMap Main ('" + Letter(i) + "') ((0 0 1 " + std::to_string(1 + i % 4) +
                               "));\n";
                    });
         },
         loadFont},
    };
}

class DescriptionGrowthTest : public wintest::DialogsTest {};

TEST_F(DescriptionGrowthTest, AHundredTimesTheEntriesCostAtMostAThousandTimesTheTime) {
    ASSERT_TRUE(harness::WriteImageFile(Root() + "/assets/fonts/g.png", 4, 4, [](int, int) { return 0xFFFFFFFFu; }));
    const auto writeUi = [this](const std::string& body) { WriteUi("growth.xml", body); };
    const size_t sizes[] = {1000, 1000 * harness::kGrowthStep};
    for (const GrowthKind& kind : GrowthKinds(writeUi)) {
        SCOPED_TRACE(kind.name);
        std::vector<std::string> files;
        for (size_t n : sizes) {
            files.push_back(kind.write(n));
        }
        std::vector<std::function<void()>> loads;
        for (const std::string& file : files) {
            loads.push_back([&kind, &file] { kind.load(file); });
        }
        const std::vector<double> seconds = harness::FastestLoadSeconds(loads);
        EXPECT_TRUE(harness::GrowthFits(seconds[0], seconds[1])) << seconds[0] << " s, then " << seconds[1] << " s";
        std::printf("%s: %.4f, %.4f s\n", kind.name, seconds[0], seconds[1]);
    }
}

} // namespace
