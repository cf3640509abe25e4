#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "font_test_support.h"
#include "graphics/font_data.h"

namespace {

// A character on the given glyph page (its low byte 'A', so never a quote, space or the UTF-16 end mark).
std::wstring OnPage(size_t page) {
    return std::wstring(1, static_cast<wchar_t>(page * 256 + 0x41));
}

// ('a' 'b' ...) and (v v ...) for the per-character commands.
std::wstring CharList(const std::vector<std::wstring>& chars) {
    std::wstring list = L"(";
    for (const std::wstring& c : chars) {
        list += L"'" + c + L"' ";
    }
    return list + L")";
}

std::wstring Repeated(const std::wstring& item, size_t count) {
    std::wstring list = L"(";
    for (size_t i = 0; i < count; ++i) {
        list += item + L" ";
    }
    return list + L")";
}

// Widths for one character on each of the pages from `first` on.
std::wstring WidthsOnPages(const std::wstring& layer, size_t first, size_t count) {
    std::vector<std::wstring> chars;
    for (size_t page = first; page < first + count; ++page) {
        chars.push_back(OnPage(page));
    }
    return L"LayerSetCharWidths " + layer + L" " + CharList(chars) + L" " + Repeated(L"1", count) + L";\n";
}

size_t GlyphPages(const FontData& data) {
    size_t pages = 0;
    for (const FontLayer& layer : data.GetLayers()) {
        for (const auto& page : layer.pages) {
            pages += page ? 1 : 0;
        }
    }
    return pages;
}

size_t KerningPages(const FontData& data) {
    size_t pages = 0;
    for (const FontLayer& layer : data.GetLayers()) {
        for (const auto& page : layer.pages) {
            for (size_t i = 0; page && i < kGlyphPageSize; ++i) {
                for (const auto& kerning : (*page)[i].kerningPages) {
                    pages += kerning ? 1 : 0;
                }
            }
        }
    }
    return pages;
}

const FontLayer& FirstLayer(const FontData& data) {
    return data.GetLayers().front();
}

// A description one past a bound: the font keeps what came before the statement that passed it, logs one line,
// and reads nothing after it (each file ends by setting the point size to 33).
struct BoundCase {
    const char* name;
    std::function<std::wstring()> source;
    // The message after "Font Descriptor Error in fonts/bound.txt: ".
    std::string message;
    bool loaded;
    std::function<void(const FontData&)> check;
};

std::vector<BoundCase> BoundCases() {
    const size_t elements = DescParserW::kMostStatementElements;
    return {
        {"layers",
         [] {
             std::wstring source;
             for (size_t i = 0; i <= kMostFontLayers; ++i) {
                 source += L"CreateLayer L" + std::to_wstring(i) + L";\n";
             }
             return source;
         },
         "more than 64 layers, the rest refused", true,
         [](const FontData& data) { EXPECT_EQ(data.GetLayers().size(), kMostFontLayers); }},
        {"layers copied",
         [] {
             std::wstring source;
             for (size_t i = 0; i < kMostFontLayers; ++i) {
                 source +=
                     L"CreateLayer L" + std::to_wstring(i) + L";\nLayerSetSpacing L" + std::to_wstring(i) + L" 3;\n";
             }
             return source + L"CreateLayerFrom Copy L0;\n";
         },
         "more than 64 layers, the rest refused", true,
         [](const FontData& data) {
             EXPECT_EQ(data.GetLayers().size(), kMostFontLayers);
             EXPECT_EQ(data.GetLayers().back().spacing, 3);
         }},
        // Two layers of every page reach the bound; the third layer's one page passes it.
        {"glyph pages",
         [] {
             return L"CreateLayer A;\n" + WidthsOnPages(L"A", 0, 256) + L"CreateLayer B;\n" +
                    WidthsOnPages(L"B", 0, 256) + L"CreateLayer C;\n" + WidthsOnPages(L"C", 7, 1);
         },
         "more than 512 glyph pages, the rest refused", true,
         [](const FontData& data) {
             EXPECT_EQ(GlyphPages(data), kMostGlyphPages);
             EXPECT_EQ(data.GetLayers().size(), 3u);
             EXPECT_EQ(data.GetLayers().back().FindGlyph(7 * 256 + 0x41), nullptr);
         }},
        // 17 characters, each kerned with a follower on every page: the 4,097th page is refused.
        {"kerning pages",
         [] {
             std::vector<std::wstring> firsts;
             for (wchar_t c = L'A'; c <= L'Q'; ++c) {
                 firsts.emplace_back(1, c);
             }
             std::wstring source = L"CreateLayer Main;\nLayerSetCharWidths Main " + CharList(firsts) + L" " +
                                   Repeated(L"1", firsts.size()) + L";\n";
             std::vector<std::wstring> pairs;
             for (const std::wstring& first : firsts) {
                 for (size_t page = 0; page < 256; ++page) {
                     pairs.push_back(first + OnPage(page));
                 }
             }
             return source + L"LayerSetKerningPairs Main " + CharList(pairs) + L" " + Repeated(L"2", pairs.size()) +
                    L";\n";
         },
         "more than 4096 kerning pages, the rest refused", true,
         [](const FontData& data) {
             EXPECT_EQ(KerningPages(data), kMostKerningPages);
             // 16 characters took every page; the 17th took none.
             EXPECT_EQ(FirstLayer(data).FindGlyph('P')->GetKerning(255 * 256 + 0x41), 2);
             EXPECT_EQ(FirstLayer(data).FindGlyph('Q')->GetKerning('A'), 0);
         }},
        {"tags",
         [] {
             std::wstring tags = L"(";
             for (size_t i = 0; i < kMostLayerTags; ++i) {
                 tags += L"'T" + std::to_wstring(i) + L"' ";
             }
             return L"CreateLayer Main;\nLayerRequireTags Main " + tags + L");\nLayerExcludeTags Main ('X');\n" +
                    L"LayerRequireTags Main ('One');\n";
         },
         "more than 256 tags of a layer, the rest refused", true,
         [](const FontData& data) {
             EXPECT_EQ(FirstLayer(data).requiredTags.size(), kMostLayerTags);
             EXPECT_EQ(FirstLayer(data).excludedTags.size(), 1u);
         }},
        {"layer images",
         [] {
             std::wstring source = L"CreateLayer Main;\n";
             for (size_t i = 0; i <= kMostFontImages; ++i) {
                 source += L"LayerSetImage Main 'i" + std::to_wstring(i) + L".png';\nLayerSetSpacing Main " +
                           std::to_wstring(i) + L";\n";
             }
             return source;
         },
         "more than 64 layer images, the rest refused", true,
         [](const FontData& data) {
             EXPECT_EQ(FirstLayer(data).spacing, static_cast<int>(kMostFontImages) - 1);
             EXPECT_TRUE(FirstLayer(data).image);
         }},
        // "Define", the name and the list are three elements: the list may hold the bound less three.
        {"statement elements at the bound",
         [elements] { return L"CreateLayer Main;\nDefine Big " + Repeated(L"1", elements - 3) + L";\n"; }, "", true,
         [](const FontData& data) { EXPECT_EQ(data.GetDefaultPointSize(), 33); }},
        {"statement elements",
         [elements] {
             return L"CreateLayer Main;\nDefine Big " + Repeated(L"1", elements - 2) + L";\nCreateLayer After;\n";
         },
         "more than 524288 elements of a statement, the rest refused", true,
         [](const FontData& data) { EXPECT_EQ(data.GetLayers().size(), 1u); }},
        // What the defines hold counts with what is copied out of them: three lists of 350,000 pass 2^20.
        {"defined elements",
         [] {
             std::wstring source;
             for (int i = 0; i < 3; ++i) {
                 source += L"Define D" + std::to_wstring(i) + L" " + Repeated(L"1", 350000) + L";\n";
             }
             return source;
         },
         "Lists Too Large", false, [](const FontData&) {}},
    };
}

class FontBoundsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mRenderer.IsReady());
        for (size_t i = 0; i <= kMostFontImages; ++i) {
            mAssets.WriteImage("fonts/i" + std::to_string(i) + ".png", 4, 4, {{0, 0, 4, 4, 255, 255, 255, 255}});
        }
    }

    fonttest::HeadlessRenderer mRenderer;
    fonttest::FontAssets mAssets;
};

TEST_F(FontBoundsTest, AFileOnePastABoundKeepsWhatCameBeforeWithOneLine) {
    for (const BoundCase& c : BoundCases()) {
        SCOPED_TRACE(c.name);
        mAssets.Write("fonts/bound.txt", fonttest::EncodeUtf16(c.source() + L"SetDefaultPointSize 33;\n", true));
        const size_t firstLine = harness::LogLines().size();
        FontData data;
        data.LoadFile("fonts/bound.txt");
        EXPECT_EQ(data.IsLoaded(), c.loaded);
        std::vector<std::string> lines = harness::LogLines();
        std::vector<std::string> messages;
        const std::string prefix = "Font Descriptor Error in fonts/bound.txt: ";
        for (size_t i = firstLine; i < lines.size(); ++i) {
            if (lines[i].rfind(prefix, 0) == 0) {
                messages.push_back(lines[i].substr(prefix.size()));
            }
        }
        if (c.message.empty()) {
            EXPECT_TRUE(messages.empty());
        } else {
            EXPECT_EQ(messages, std::vector<std::string>{c.message});
            EXPECT_NE(data.GetDefaultPointSize(), 33);
        }
        c.check(data);
    }
}

// The layer's bottom is worked out again over the pages changed since; pages left alone keep theirs.
TEST_F(FontBoundsTest, TheBottomIsWorkedOutOverChangedPages) {
    mAssets.Write("fonts/bound.txt", fonttest::EncodeUtf16(L"CreateLayer Main;\nLayerSetImage Main 'i0.png';\n"
                                                           L"LayerSetImageMap Main ('A' 'Ж') ((0 0 1 4) (0 0 1 2));\n"
                                                           L"LayerSetCharOffsets Main ('A') ((0 -3));\n"
                                                           L"LayerSetImageMap Main ('B') ((0 0 1 1));\n",
                                                           true));
    FontData data;
    data.LoadFile("fonts/bound.txt");
    ASSERT_TRUE(data.IsLoaded());
    // 'A' moved up to a bottom of 1 after the first map; the Cyrillic page still ends at 2.
    EXPECT_EQ(FirstLayer(data).maxGlyphBottom, 2);
}

} // namespace
