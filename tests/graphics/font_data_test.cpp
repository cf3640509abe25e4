#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/string_utils.h"
#include "font_test_support.h"
#include "graphics/build_maps_scope.h"
#include "graphics/font_data.h"

namespace {

const char* const kPreamble = "CreateLayer Main;\nLayerSetImage Main 'basic.png';\n";

class FontDataTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mRenderer.IsReady());
        fonttest::WriteBasicImage(mAssets, "fonts/basic.png");
    }

    std::unique_ptr<FontData> Load(const std::string& source) {
        mAssets.Write("fonts/test.txt", source);
        auto data = std::make_unique<FontData>();
        EXPECT_TRUE(data->LoadFile("fonts/test.txt"));
        return data;
    }

    const FontLayer& Layer(const FontData& data, size_t index) {
        static const FontLayer kNone(nullptr);
        if (index >= data.GetLayers().size()) {
            ADD_FAILURE() << "no layer " << index;
            return kNone;
        }
        return *std::next(data.GetLayers().begin(), static_cast<std::ptrdiff_t>(index));
    }

    // The messages of "fonts/test.txt" logged from the given log line on.
    static std::vector<std::string> MessagesSince(size_t firstLine) {
        const std::string prefix = "Font Descriptor Error in fonts/test.txt: ";
        std::vector<std::string> lines = harness::LogLines();
        std::vector<std::string> messages;
        for (size_t i = firstLine; i < lines.size(); ++i) {
            if (lines[i].rfind(prefix, 0) == 0) {
                messages.push_back(lines[i].substr(prefix.size()));
            }
        }
        return messages;
    }

    fonttest::HeadlessRenderer mRenderer;
    fonttest::FontAssets mAssets;
};

struct CommandCase {
    std::string statements;
    std::string error; // empty: the file loads
};

TEST_F(FontDataTest, CommandsCheckTheirParameters) {
    const CommandCase cases[] = {
        {"layersetascent MAIN 3", ""},
        {"Bogus 1", "Unknown Command"},
        {"SetDefaultPointSize 1 2", "Invalid Number of Parameters"},
        {"LayerSetAscent Main", "Invalid Number of Parameters"},
        {"LayerSetAscent Other 3", "Invalid Paramater Type"},
        {"LayerSetAscent (Main) 3", "Invalid Paramater Type"},
        {"LayerSetAscent Main x", "Invalid Paramater Type"},
        {"Define N 12; SetDefaultPointSize N", "Invalid Paramater Type"},
        {"Define 1x 5", "Invalid Paramater Type"},
        {"Define 'q' 5", "Invalid Paramater Type"},
        {"Define (a) 5", "Invalid Paramater Type"},
        {"LayerSetDrawMode Main 1", ""},
        {"LayerSetDrawMode Main 2", "Invalid Paramater Type"},
        {"LayerSetColorMult Main (1 1 1)", "Invalid Paramater Type"},
        {"LayerSetColorAdd Main (1 1 1 1 1)", "Invalid Paramater Type"},
        {"LayerSetOffset Main (1)", "Invalid Paramater Type"},
        {"CreateLayer Fresh; LayerSetImageMap Fresh ('A') ((0 0 1 1))", "Layer image not set"},
        {"LayerSetImageMap Main ('A') ((12 0 8 16))", ""},
        {"LayerSetImageMap Main ('A') ((13 0 8 16))", "Image rectangle out of bounds"},
        {"LayerSetImageMap Main ('A') ((0 1 8 16))", "Image rectangle out of bounds"},
        {"LayerSetImageMap Main ('A') ((-1 0 2 2))", "Image rectangle out of bounds"},
        // A negative size passes the edge test: it draws nothing.
        {"LayerSetImageMap Main ('A') ((4 0 -2 2))", ""},
        {"LayerSetImageMap Main ('A') ((0 0 1))", "Invalid Paramater Type"},
        {"LayerSetImageMap Main ('A') 5", "Invalid Paramater Type"},
        {"LayerSetImage Main 'missing.png'", "Failed to Load Image"},
        {"LayerSetCharWidths Main (A) (1)", "Invalid Paramater Type"},
        {"LayerSetCharWidths Main ('A' 'B') (1)", "List Size Mismatch"},
        {"LayerSetCharWidths Main ('A' 'BC') (1)", "Invalid Paramater Type"},
        {"LayerSetCharWidths Main ('A') (x)", "Invalid Paramater Type"},
        {"SetCharMap ('a' 'b') ('A')", "List Size Mismatch"},
        {"LayerSetKerningPairs Main ('ABC') (1)", "Invalid Paramater Type"},
        {"LayerSetKerningPairs Main ('AB' 'BA') (1)", "List Size Mismatch"},
        {"CreateLayer Main", ""},
        {"CreateLayerFrom Copy Nothing", "Invalid Paramater Type"},
        {"Cmd x(1)", "Unexpected List Start"},
        // Numbers at int's ends are held within 2^29 where they are read, so every sum of two stays inside int.
        {"SetDefaultPointSize 2147483647", ""},
        {"LayerSetAscent Main -2147483648", ""},
        {"LayerSetCharOffsets Main ('A') ((-2147483648 2147483647))", ""},
        {"LayerSetImageMap Main ('A') ((2147483647 0 2147483647 16))", "Image rectangle out of bounds"},
        {"LayerSetImageMap Main ('A') ((0 0 -2147483648 -2147483648))", ""},
        {"LayerSetCharWidths Main ('A') (0x7fffffff)", ""},
        {"LayerSetOffset Main (2147483647 -2147483648)", ""},
        {"CreateHorzSpanRectList R (2147483647 0 0 16) (2147483647 2147483647)", ""},
    };
    for (const CommandCase& c : cases) {
        const size_t logged = harness::LogLines().size();
        std::unique_ptr<FontData> data = Load(std::string(kPreamble) + c.statements + ";");
        EXPECT_EQ(data->IsLoaded(), c.error.empty()) << c.statements;
        if (!c.error.empty()) {
            std::vector<std::string> messages = MessagesSince(logged);
            ASSERT_FALSE(messages.empty()) << c.statements;
            EXPECT_EQ(messages.back(), c.error) << c.statements;
        }
    }
}

// Every message is logged with the path as it is reported, and the data keeps none of them.
TEST_F(FontDataTest, MessagesAreLoggedWithThePathAndNotKept) {
    const size_t logged = harness::LogLines().size();
    std::unique_ptr<FontData> data =
        Load(std::string(kPreamble) + "LayerSetAscent Main 3;\nCreateLayer main;\nLayerSetAscent Other 1;\nBogus;");
    EXPECT_FALSE(data->IsLoaded());
    EXPECT_EQ(MessagesSince(logged),
              (std::vector<std::string>{"Layer Already Exists", "Undefined Layer", "Invalid Paramater Type"}));
    EXPECT_TRUE(data->GetLastError().empty());
    // What the file built before the failure stays.
    EXPECT_EQ(Layer(*data, 0).ascent, 3);
    EXPECT_EQ(data->GetLayers().size(), 2u);
}

// A load is tried once: a file that cannot be read leaves the data unloaded (logged) and a later load may
// still succeed; loaded data, from a file or from bytes in memory, takes no second load.
TEST_F(FontDataTest, LoadsOnlyOnce) {
    std::unique_ptr<FontData> data = Load(fonttest::kBasicFont);
    ASSERT_TRUE(data->IsLoaded());
    EXPECT_FALSE(data->LoadFile("fonts/test.txt"));
    EXPECT_EQ(data->GetLayers().size(), 1u);

    FontData unread;
    EXPECT_TRUE(unread.LoadFile("fonts/none.txt"));
    EXPECT_FALSE(unread.IsLoaded());
    EXPECT_TRUE(harness::LogContains("error load font file fonts/none.txt"));
    EXPECT_TRUE(unread.LoadFile("fonts/test.txt"));
    EXPECT_TRUE(unread.IsLoaded());

    // Bytes in memory find their images beside the path given.
    FontData fromBytes;
    EXPECT_TRUE(fromBytes.LoadBytes("fonts/memory.txt", fonttest::kBasicFont));
    ASSERT_TRUE(fromBytes.IsLoaded());
    ASSERT_TRUE(Layer(fromBytes, 0).image);
    EXPECT_EQ(Layer(fromBytes, 0).image->GetWidth(), 20);
    EXPECT_EQ(fromBytes.GetDescriptorPath(), "fonts/memory.txt");
    EXPECT_FALSE(fromBytes.LoadBytes("fonts/memory.txt", fonttest::kBasicFont));
    EXPECT_FALSE(fromBytes.LoadFile("fonts/test.txt"));
    EXPECT_EQ(fromBytes.GetLayers().size(), 1u);
}

TEST_F(FontDataTest, BasicFontBuildsGlyphsAndMaps) {
    std::unique_ptr<FontData> data = Load(fonttest::kBasicFont);
    ASSERT_TRUE(data->IsLoaded());
    EXPECT_EQ(data->GetDefaultPointSize(), 16);
    const FontLayer& main = Layer(*data, 0);
    EXPECT_EQ(main.ascent, 12);
    EXPECT_EQ(main.spacing, 1);
    EXPECT_EQ(main.maxGlyphBottom, 16);
    ASSERT_TRUE(main.image);
    EXPECT_EQ(main.image->GetWidth(), 20);

    struct GlyphCase {
        unsigned int code;
        TFontRect image;
        int advance;
    };
    const GlyphCase glyphs[] = {
        {'A', {0, 0, 8, 16}, 9},
        {'B', {8, 0, 8, 16}, 9},
        {' ', {16, 0, 4, 16}, 5},
        {'C', {0, 0, 0, 0}, 0},
    };
    for (const GlyphCase& g : glyphs) {
        const CharData* glyph = main.FindGlyph(g.code);
        ASSERT_NE(glyph, nullptr) << g.code;
        EXPECT_EQ(glyph->image, g.image) << g.code;
        EXPECT_EQ(glyph->advance, g.advance) << g.code;
    }
    EXPECT_EQ(main.FindGlyph(0x141), nullptr);
    EXPECT_EQ(main.FindGlyph(0x1F600), nullptr);
    EXPECT_EQ(main.FindGlyph('A')->GetKerning('B'), -2);
    EXPECT_EQ(main.FindGlyph('B')->GetKerning('A'), 0);
    EXPECT_EQ(main.FindGlyph('A')->GetKerning(0x4142), 0);

    const unsigned int mapped[][2] = {{'a', 'A'}, {'b', 'B'}, {'c', 'c'}, {0x161, 'A'}, {0xFF, 0xFF}};
    for (const auto& m : mapped) {
        EXPECT_EQ(data->MapChar(m[0]), m[1]) << m[0];
    }
    EXPECT_EQ(DescParserW::ElementToString(*data->GetDefine(L"glyphs")),
              L"((0, 0, 8, 16), (8, 0, 8, 16), (16, 0, 4, 16))");
}

// Each span's x is the start plus the widths before it, summed without wrapping: five widths of 2^29 put the
// fifth at 2^31, which is stored as its text (and fails to parse wherever it is read as an int).
TEST_F(FontDataTest, SpanListsSumTheirWidthsWithoutWrapping) {
    const std::string w = "536870912";
    std::unique_ptr<FontData> data =
        Load("CreateHorzSpanRectList Spans (0 0 0 16) (" + w + " " + w + " " + w + " " + w + " " + w + ");");
    ASSERT_TRUE(data->IsLoaded());
    fonttest::ExpectDefines(*data, {{L"spans", L"((0, 0, 536870912, 16), (536870912, 0, 536870912, 16), "
                                               L"(1073741824, 0, 536870912, 16), (1610612736, 0, 536870912, 16), "
                                               L"(2147483648, 0, 536870912, 16))"}});
}

TEST_F(FontDataTest, DefinesAndSpanLists) {
    std::unique_ptr<FontData> data = Load("CreateHorzSpanRectList Spans (0 10 99 20) (5 6);\n"
                                          "Define X 1; Define X (2 3);\n"
                                          "Define Y x;\n"
                                          "Define Z Unknown;\n"
                                          "Define W 'quoted';\n");
    ASSERT_TRUE(data->IsLoaded());
    fonttest::ExpectDefines(*data, {
                                       {L"spans", L"((0, 10, 5, 20), (5, 10, 6, 20))"},
                                       {L"X", L"(2, 3)"},
                                       {L"Y", L"(2, 3)"},
                                       {L"Z", L"Unknown"},
                                       {L"W", L"'quoted'"},
                                   });
}

// The apostrophe written as a doubled quote inside quotes is one character, so the list loads whole.
TEST_F(FontDataTest, AnApostropheWrittenAsADoubledQuoteIsOneCharacter) {
    std::unique_ptr<FontData> data = Load(std::string(kPreamble) + "LayerSetCharWidths Main ('A' '''' 'B') (4 5 6);");
    ASSERT_TRUE(data->IsLoaded());
    const FontLayer& main = Layer(*data, 0);
    EXPECT_EQ(main.FindGlyph('A')->advance, 4);
    EXPECT_EQ(main.FindGlyph('\'')->advance, 5);
    EXPECT_EQ(main.FindGlyph('B')->advance, 6);
}

TEST_F(FontDataTest, PerCharacterListsApplyGoodEntries) {
    // The two-character entry is skipped and fails the file, but A and C are set.
    std::unique_ptr<FontData> data = Load(std::string(kPreamble) + "LayerSetCharWidths Main ('A' 'BC' 'C') (4 5 6);");
    EXPECT_FALSE(data->IsLoaded());
    const FontLayer& main = Layer(*data, 0);
    EXPECT_EQ(main.FindGlyph('A')->advance, 4);
    EXPECT_EQ(main.FindGlyph('C')->advance, 6);
    EXPECT_EQ(main.FindGlyph('B')->advance, 0);

    std::unique_ptr<FontData> mismatch = Load("SetCharMap ('a' 'b') ('A');");
    EXPECT_EQ(mismatch->MapChar('a'), static_cast<unsigned int>('a'));
}

TEST_F(FontDataTest, LayerSettings) {
    std::unique_ptr<FontData> data = Load(std::string(kPreamble) + "LayerSetColorMult Main (1 0.5 0 0.25);\n"
                                                                   "LayerSetColorAdd Main (1.5 -0.1 0 1);\n"
                                                                   "LayerRequireTags Main ('bold' 'Big');\n"
                                                                   "LayerExcludeTags Main ('thin');\n"
                                                                   "LayerPointRange Main 10 -1;\n"
                                                                   "LayerSetPointSize Main 16;\n"
                                                                   "LayerSetOffset Main (2 -3);\n"
                                                                   "LayerSetBaseOrder Main -4;\n"
                                                                   "LayerSetAscentPadding Main 2;\n"
                                                                   "LayerSetLineSpacingOffset Main 5;\n"
                                                                   "LayerSetDrawMode Main 1;\n"
                                                                   "LayerSetImageMap Main ('A') ((0 0 8 16));\n"
                                                                   "LayerSetCharOrders Main ('A') (7);\n"
                                                                   "CreateLayerFrom Copy Main;\n"
                                                                   "LayerSetImage Copy 'basic.png';\n");
    ASSERT_TRUE(data->IsLoaded());
    ASSERT_EQ(data->GetLayers().size(), 2u);
    const FontLayer& main = Layer(*data, 0);
    // Components are bytes of 0xAARRGGBB, each x 255 truncated and modulo 256: 1.5 gives 126 and -0.1
    // gives -25, that is 231.
    EXPECT_EQ(main.colorMult.value, 0x3FFF7F00u);
    EXPECT_EQ(main.colorAdd.value, 0xFF7EE700u);
    EXPECT_EQ(main.requiredTags, (std::vector<std::wstring>{L"BOLD", L"BIG"}));
    EXPECT_EQ(main.excludedTags, (std::vector<std::wstring>{L"THIN"}));
    EXPECT_EQ(main.FindGlyph('A')->order, 7);

    const FontLayer& copy = Layer(*data, 1);
    const auto settings = [](const FontLayer& l) {
        return std::vector<int>{static_cast<int>(l.colorMult.value),
                                static_cast<int>(l.colorAdd.value),
                                l.drawMode,
                                l.offsetX,
                                l.offsetY,
                                l.minPointSize,
                                l.maxPointSize,
                                l.pointSize,
                                l.ascentPadding,
                                l.lineSpacingOffset,
                                l.maxGlyphBottom,
                                l.baseOrder};
    };
    EXPECT_EQ(settings(copy), settings(main));
    EXPECT_EQ(settings(main),
              (std::vector<int>{0x3FFF7F00, static_cast<int>(0xFF7EE700u), 1, 2, -3, 10, -1, 16, 2, 5, 16, -4}));
    EXPECT_EQ(copy.requiredTags, main.requiredTags);
    EXPECT_EQ(copy.FindGlyph('A'), nullptr);
    // The same image named twice is loaded once: both layers hold the one texture.
    ASSERT_TRUE(copy.image);
    EXPECT_EQ(&*copy.image, &*main.image);
}

TEST_F(FontDataTest, DuplicateLayerNamesReachTheFirst) {
    std::unique_ptr<FontData> data = Load("CreateLayer Main; CreateLayer main; LayerSetAscent MAIN 7;");
    ASSERT_TRUE(data->IsLoaded());
    ASSERT_EQ(data->GetLayers().size(), 2u);
    EXPECT_EQ(Layer(*data, 0).ascent, 7);
    EXPECT_EQ(Layer(*data, 1).ascent, 0);
}

TEST_F(FontDataTest, KerningPairs) {
    std::unique_ptr<FontData> data =
        Load(std::string(kPreamble) + "LayerSetCharWidths Main ('A' 'B') (1 1);\n"
                                      "LayerSetKerningPairs Main ('AB' 'ZA' 'BA' 'A\\x') (200 5 -3 1);\n");
    ASSERT_TRUE(data->IsLoaded());
    const FontLayer& main = Layer(*data, 0);
    // Stored as a signed byte.
    EXPECT_EQ(main.FindGlyph('A')->GetKerning('B'), -56);
    // Z is on page 0 like A, so its pair is kept.
    EXPECT_EQ(main.FindGlyph('Z')->GetKerning('A'), 5);
    EXPECT_EQ(main.FindGlyph('B')->GetKerning('A'), -3);
    EXPECT_EQ(main.FindGlyph('A')->GetKerning('x'), 1);

    std::wstring source = FromUtf8(std::string(kPreamble) + "LayerSetCharWidths Main ('A' 'B') (1 1);\n"
                                                            "LayerSetKerningPairs Main ('ЖA' 'AB') (4 6);\n");
    mAssets.Write("fonts/wide.txt", fonttest::EncodeUtf16(source, true));
    auto missing = std::make_unique<FontData>();
    missing->LoadFile("fonts/wide.txt");
    ASSERT_TRUE(missing->IsLoaded());
    // The pair whose first character has no glyph page ends the command: the pair after it is not read.
    EXPECT_EQ(Layer(*missing, 0).FindGlyph('A')->GetKerning('B'), 0);
    EXPECT_FALSE(Layer(*missing, 0).HasGlyphPage(0x416));
}

// The bottom (height + offset y, largest over the layer's records) is worked out when an image map is set:
// offsets set later do not move it, and a rectangle out of bounds stops the map before it.
TEST_F(FontDataTest, GlyphBottomIsWorkedOutByTheImageMap) {
    struct Case {
        std::string statements;
        bool loads;
        int bottom;
    };
    const Case cases[] = {
        {"LayerSetCharOffsets Main ('A' 'B') ((0 2) (0 -1)); LayerSetImageMap Main ('A' 'B') ((0 0 8 10) (8 0 8 16));",
         true, 15},
        {"LayerSetImageMap Main ('A' 'B') ((0 0 8 10) (8 0 8 16)); LayerSetCharOffsets Main ('A' 'B') ((0 2) (0 -1));",
         true, 16},
        {"LayerSetCharOffsets Main ('A') ((0 -12)); LayerSetImageMap Main ('A') ((0 0 8 10));", true, 0},
        {"LayerSetImageMap Main ('A') ((0 0 8 10)); LayerSetImageMap Main ('B' 'C') ((0 0 8 12) (99 0 1 1));", false,
         10},
        {"", true, 0},
        // Lists of different lengths set nothing and leave the bottom as the last map worked it out, though an
        // offset changed since.
        {"LayerSetImageMap Main ('A') ((0 0 8 10)); LayerSetCharOffsets Main ('A') ((0 3));"
         "LayerSetImageMap Main ('A' 'B') ((0 0 8 10));",
         false, 10},
        // An offset at int's end is held at 2^29 where it is read, so the bottom stays far inside int.
        {"LayerSetCharOffsets Main ('A') ((0 2147483647)); LayerSetImageMap Main ('A') ((0 0 8 16));", true, 536870928},
    };
    for (const Case& c : cases) {
        std::unique_ptr<FontData> data = Load(std::string(kPreamble) + c.statements);
        EXPECT_EQ(data->IsLoaded(), c.loads) << c.statements;
        EXPECT_EQ(Layer(*data, 0).maxGlyphBottom, c.bottom) << c.statements;
    }
}

// A layer image is found like any image by name: one with "_" is its own colour + mask pair (the mask alone will
// do), and only that, so one given with its extension does not load.
TEST_F(FontDataTest, LayerImagesWithUnderscoreArePairs) {
    mAssets.WriteImage("fonts/glyph_mask.png", 4, 4, {{0, 0, 4, 4, 255, 0, 0, 255}});
    mAssets.WriteImage("fonts/glyph_plain.png", 4, 4, {{0, 0, 4, 4, 255, 0, 0, 255}});
    struct Case {
        std::string image;
        const char* maskPath; // nullptr: "Failed to Load Image"; "": loaded as a single image
    };
    const Case cases[] = {
        {"glyph_mask", "assets/fonts/glyph_mask.png"},
        {"glyph_plain.png", nullptr},
        {"basic.png", ""},
    };
    for (const Case& c : cases) {
        const size_t logged = harness::LogLines().size();
        std::unique_ptr<FontData> data = Load("CreateLayer Main; LayerSetImage Main '" + c.image + "';");
        if (c.maskPath == nullptr) {
            EXPECT_FALSE(data->IsLoaded()) << c.image;
            EXPECT_EQ(MessagesSince(logged), std::vector<std::string>{"Failed to Load Image"}) << c.image;
            continue;
        }
        ASSERT_TRUE(data->IsLoaded()) << c.image;
        ASSERT_TRUE(Layer(*data, 0).image) << c.image;
        EXPECT_EQ(Layer(*data, 0).image->GetMaskPath(), c.maskPath) << c.image;
    }
    // The image that did not load is reported like any image the data lacks.
    fonttest::ExpectReportedOnce("image", "fonts/glyph_plain.png");
}

// A layer image keeps no alpha map, and the switch is given back as the caller had it, off included.
TEST_F(FontDataTest, LayerImagesKeepNoAlphaMapAndLeaveTheSwitchAsItWas) {
    for (bool before : {true, false}) {
        TBuildMapsScope caller(before);
        std::unique_ptr<FontData> data = Load(kPreamble);
        ASSERT_TRUE(data->IsLoaded()) << before;
        ASSERT_TRUE(Layer(*data, 0).image) << before;
        EXPECT_FALSE(Layer(*data, 0).image->HasAlphaMap()) << before;
        EXPECT_EQ(gBuildAlphaMaps, before);
    }
}

TEST_F(FontDataTest, Utf16DescriptionsNameWideCharacters) {
    std::wstring source = FromUtf8(std::string(kPreamble) + "LayerSetCharWidths Main ('Ж' 'я') (7 6);\n"
                                                            "LayerSetImageMap Main ('Ж') ((0 0 8 16));\n"
                                                            "LayerSetKerningPairs Main ('Жя') (-1);\n");
    for (bool little : {true, false}) {
        mAssets.Write("fonts/wide.txt", fonttest::EncodeUtf16(source, little));
        FontData data;
        data.LoadFile("fonts/wide.txt");
        ASSERT_TRUE(data.IsLoaded()) << little;
        const FontLayer& main = data.GetLayers().front();
        ASSERT_NE(main.FindGlyph(0x416), nullptr);
        EXPECT_EQ(main.FindGlyph(0x416)->advance, 7);
        EXPECT_EQ(main.FindGlyph(0x44F)->advance, 6);
        EXPECT_EQ(main.FindGlyph(0x416)->image, (TFontRect{0, 0, 8, 16}));
        EXPECT_EQ(main.FindGlyph(0x416)->GetKerning(0x44F), -1);
    }
}

// No file gives a character above 65535, but a statement in a wide string can: it is an entry of the
// wrong form, in a kerning pair too, and the entries beside it are still set.
TEST_F(FontDataTest, CharactersBeyondTheGlyphCodesAreEntriesOfTheWrongForm) {
    std::unique_ptr<FontData> data = Load(kPreamble);
    ASSERT_TRUE(data->IsLoaded());
    EXPECT_FALSE(data->RunStatement(L"LayerSetCharWidths Main ('A' '\x1F600') (4 5)"));
    EXPECT_EQ(Layer(*data, 0).FindGlyph('A')->advance, 4);
    EXPECT_EQ(Layer(*data, 0).FindGlyph(0x1F600), nullptr);
    EXPECT_FALSE(data->RunStatement(L"LayerSetKerningPairs Main ('A\x1F600' 'AB') (1 2)"));
    EXPECT_EQ(Layer(*data, 0).FindGlyph('A')->GetKerning('B'), 2);
    EXPECT_EQ(Layer(*data, 0).FindGlyph('A')->GetKerning(0x1F600), 0);
}

TEST(FontLayerColor, ComponentsKeepTheirLowBytes) {
    EXPECT_EQ(TColorArgb(256, 255, 0, 128).value, 0x8000FF00u);
}

// Components far beyond a byte are reckoned without overflow: 16777218 x 255 passes the int range and
// leaves 254 (and its negative 2); 10^30 x 255 is a multiple of 256.
TEST_F(FontDataTest, ColorComponentsBeyondTheIntRangeKeepTheirLowByte) {
    const std::string huge = "1" + std::string(30, '0');
    std::unique_ptr<FontData> data =
        Load(std::string(kPreamble) + "LayerSetColorMult Main (16777218 -16777218 " + huge + " 1);");
    ASSERT_TRUE(data->IsLoaded());
    const TColorArgb color = Layer(*data, 0).colorMult;
    EXPECT_EQ((std::vector<int>{color.Red(), color.Green(), color.Blue(), color.Alpha()}),
              (std::vector<int>{254, 2, 0, 255}));
}

} // namespace
