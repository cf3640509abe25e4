// Loading textures by name through the weak cache: file choice, colour + mask pairs, sharing, freeing,
// missing names, and the per-pixel maps.

#include <filesystem>
#include <vector>

#include "app/file_object.h"
#include "app/missing_names.h"
#include "graphics/build_maps_scope.h"
#include "graphics/texture.h"
#include "graphics/texture_cache.h"
#include "graphics_fixture.h"

namespace {

class TextureCacheTest : public GraphicsTest {
protected:
    // Draws the texture's top-left pixel over black at full alpha and reads it back.
    TRgba DrawnCorner(const TTextureHandle& texture) {
        BeginCanvas();
        TRenderState state = InitialState(0, 0, 1, 1, 0);
        texture->Draw(state);
        return Pixel(0, 0);
    }
};

TEST_F(TextureCacheTest, SingleImageFileChoice) {
    struct Case {
        const char* what;
        std::vector<const char*> files;
        std::string request;
        std::string loadedPath; // empty: no texture
    };
    const std::vector<Case> cases = {
        {"png appended", {"a.png"}, "a", "assets/a.png"},
        {"jpg when no png", {"b.jpg"}, "b", "assets/b.jpg"},
        {"png before jpg", {"c.png", "c.jpg"}, "c", "assets/c.png"},
        {"extension kept", {"d.png"}, "d.png", "assets/d.png"},
        {"extension never gets jpg", {"e.jpg"}, "e.png", ""},
        // Any "." counts, one in a folder too: the name is then used as it stands.
        {"dot in a folder is an extension", {"fx.v2/spark.png"}, "fx.v2/spark", ""},
        {"dot in a folder, named whole", {"fx.v2/spark.png"}, "fx.v2/spark.png", "assets/fx.v2/spark.png"},
        // "assets/" goes in front of every name, one that already holds it too.
        {"assets prefix put in front again", {"g.png"}, "assets/g", ""},
        {"assets folder inside assets", {"assets/g2.png"}, "assets/g2", "assets/assets/g2.png"},
        {"no such image", {}, "h", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* file : c.files) {
            WriteSolidImage(file, 2, 2, kRed);
        }
        TTextureHandle texture = GetTexture(c.request);
        if (c.loadedPath.empty()) {
            EXPECT_FALSE(texture);
            continue;
        }
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->GetFilePath(), c.loadedPath);
        EXPECT_EQ(texture->GetName(), c.request);
        EXPECT_EQ(texture->GetWidth(), 2);
        EXPECT_EQ(texture->GetHeight(), 2);
    }
}

TEST_F(TextureCacheTest, AbsoluteNameSkipsTheDataFolder) {
    WriteSolidImage("abs.png", 3, 1, kRed);
    const std::string absolute = Root() + "/assets/abs";
    TTextureHandle texture = GetTexture(absolute);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetFilePath(), absolute + ".png");
    EXPECT_EQ(texture->GetWidth(), 3);
}

TEST_F(TextureCacheTest, LiveTextureIsSharedAndFreedWithItsLastHolder) {
    WriteSolidImage("shared.png", 2, 2, kRed);
    TTextureHandle first = GetTexture("shared");
    ASSERT_TRUE(first);
    TTextureHandle second = GetTexture("shared");
    EXPECT_EQ(second.Get(), first.Get()) << "a live texture is not loaded again";
    EXPECT_EQ(first.UseCount(), 2) << "the cache holds no use of its own";

    // The file changes on disk; while a holder lives, requests still get the loaded texture.
    WriteSolidImage("shared.png", 2, 2, kBlue);
    first.Reset();
    TTextureHandle third = GetTexture("shared");
    EXPECT_EQ(third.Get(), second.Get());
    EXPECT_TRUE(NearColor(DrawnCorner(third), {255, 0, 0, 255}));

    // Once every holder is gone the texture dies, and the next request loads the file anew.
    TTextureHandle watch;
    watch.MakeWeakCopyOf(third);
    second.Reset();
    third.Reset();
    EXPECT_FALSE(watch.Lock());
    TTextureHandle reloaded = GetTexture("shared");
    ASSERT_TRUE(reloaded);
    EXPECT_TRUE(NearColor(DrawnCorner(reloaded), {0, 0, 255, 255}));
}

// A failed load is not remembered: once the file is there the same name loads. The name is reported once.
TEST_F(TextureCacheTest, MissingNameIsReportedOnceAndTriedAgain) {
    EXPECT_FALSE(GetTexture("ghost"));
    EXPECT_FALSE(GetTexture("ghost"));
    EXPECT_FALSE(GetMaskedTexture("ghost", "ghost", false));
    WriteSolidImage("ghost.png", 2, 2, kRed);
    TTextureHandle single = GetTexture("ghost");
    ASSERT_TRUE(single);
    EXPECT_EQ(single->GetFilePath(), "assets/ghost.png");
    EXPECT_TRUE(GetMaskedTexture("ghost", "ghost", false)) << "the mask alone, now there";

    int lines = 0;
    for (const std::string& line : harness::LogLines()) {
        lines += line == "image not found ghost" ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
    const std::vector<TMissingName> missing = GetMissingNames();
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].kind, "image");
    EXPECT_EQ(missing[0].name, "ghost");
}

TEST_F(TextureCacheTest, ColourAndMaskPairs) {
    // Colour 10 x 10 JPG of solid blue; mask PNG whose red is 255 on the left half and 0 on the right, with
    // its own alpha channel 200 everywhere (the alpha map reads it).
    WriteSolidImage("pair.jpg", 10, 10, kBlue);
    WriteImage("pair.png", 10, 10, [](int x, int) { return x < 5 ? 0xC8FF0000u : 0xC8000000u; });
    WriteSolidImage("small.jpg", 4, 4, kBlue);
    WriteSolidImage("bigmask.png", 8, 8, kRed);

    TTextureHandle pair = GetMaskedTexture("pair", "pair", true);
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->GetFilePath(), "assets/pair.jpg");
    EXPECT_EQ(pair->GetMaskPath(), "assets/pair.png");
    EXPECT_EQ(pair->GetAlphaAt(7, 3), 200) << "the alpha map is the mask's alpha channel";
    BeginCanvas({0, 255, 0, 255});
    TRenderState state = InitialState(0, 0, 1, 1, 0);
    pair->Draw(state);
    EXPECT_TRUE(NearColor(Pixel(2, 2), {0, 0, 255, 255}, 3)) << "opaque where the mask is red";
    EXPECT_TRUE(NearColor(Pixel(7, 2), {0, 255, 0, 255})) << "transparent where the mask is black";

    EXPECT_FALSE(GetMaskedTexture("bigmask", "bigmask", true)) << "both required, colour missing";
    // Without the colour image and both not required: white, the mask's red as alpha.
    TTextureHandle maskOnly = GetMaskedTexture("bigmask", "bigmask", false);
    ASSERT_TRUE(maskOnly);
    BeginCanvas();
    maskOnly->Draw(state);
    EXPECT_TRUE(NearColor(Pixel(3, 3), {255, 255, 255, 255}));

    EXPECT_FALSE(GetMaskedTexture("small", "bigmask", false)) << "colour and mask sizes differ";
    EXPECT_FALSE(GetMaskedTexture("pair.png", "pair.png", false)) << "a name with extension is not its own mask";
}

// A pair is cached under its colour name, so a pair and a single image of one name share the entry: whichever
// loaded first answers both kinds of request while it lives.
TEST_F(TextureCacheTest, PairAndSingleImageOfOneNameShareAnEntry) {
    WriteSolidImage("twin.jpg", 2, 2, kBlue);
    WriteSolidImage("twin.png", 2, 2, kRed);
    TTextureHandle pair = FindMaskedTexture("twin", "twin", true);
    ASSERT_TRUE(pair);
    TTextureHandle single = GetTexture("twin");
    EXPECT_EQ(single.Get(), pair.Get()) << "the live pair answers the single-image request";
    EXPECT_TRUE(NearColor(DrawnCorner(single), {0, 0, 255, 255}, 3));
    pair.Reset();
    single.Reset();

    single = GetTexture("twin");
    ASSERT_TRUE(single);
    EXPECT_EQ(single->GetFilePath(), "assets/twin.png");
    pair = FindMaskedTexture("twin", "twin", true);
    EXPECT_EQ(pair.Get(), single.Get()) << "the live single image answers the pair request";
    EXPECT_TRUE(NearColor(DrawnCorner(pair), {255, 0, 0, 255}));
}

// A name with "_" anywhere is its own colour + mask pair and nothing else: with its extension it never loads,
// though the single image is there. Any other name is a single image.
TEST_F(TextureCacheTest, NamesWithUnderscoreAreTheirOwnColourAndMaskPair) {
    WriteSolidImage("fonts_big/glyphs.png", 2, 2, kRed);
    WriteSolidImage("my_font.png", 2, 2, kGreen);
    WriteSolidImage("dot_pair.jpg", 2, 2, kBlue);
    WriteSolidImage("dot_pair.png", 2, 2, kRed);
    WriteSolidImage("mask_only.png", 2, 2, kRed);
    WriteSolidImage("plain.png", 2, 2, kGreen);
    struct Case {
        const char* name;
        bool bothRequired;
        const char* maskPath; // nullptr: no texture; "": a single image
        TRgba corner;
    };
    const std::vector<Case> cases = {
        {"fonts_big/glyphs.png", false, nullptr, {}},
        {"my_font.png", false, nullptr, {}},
        {"dot_pair", true, "assets/dot_pair.png", kBluePixel},
        {"mask_only", true, nullptr, {}},
        // The mask alone will do: white, its red as alpha.
        {"mask_only", false, "assets/mask_only.png", kWhitePixel},
        {"plain", true, "", kGreenPixel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.bothRequired ? ", both required" : ""));
        TTextureHandle texture = GetTextureByName(c.name, c.bothRequired);
        if (c.maskPath == nullptr) {
            EXPECT_FALSE(texture);
            continue;
        }
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->GetMaskPath(), c.maskPath);
        EXPECT_TRUE(NearColor(DrawnCorner(texture), c.corner, 3));
    }
}

// With a language code, a name holding a folder is looked for first under the code's folder; the pair keeps
// the plain paths as its names even when it loaded the localised files.
TEST_F(TextureCacheTest, LocalisedImagesAreTriedFirst) {
    SetLanguageName("de_DE");
    WriteSolidImage("de/ui/a.png", 2, 2, kBlue);
    WriteSolidImage("ui/a.png", 2, 2, kRed);
    WriteSolidImage("ui/b.png", 2, 2, kRed);
    WriteSolidImage("de/top.png", 2, 2, kBlue);
    WriteSolidImage("top.png", 2, 2, kRed);
    // A folder where the localised image would be is no image: the plain one is taken.
    std::filesystem::create_directories(Root() + "/assets/de/ui/c.png");
    WriteSolidImage("ui/c.png", 2, 2, kRed);
    WriteSolidImage("de/ui/e.jpg", 2, 2, kBlue);
    WriteSolidImage("ui/e.jpg", 2, 2, kRed);
    WriteSolidImage("de/ui/p.jpg", 2, 2, kBlue);
    WriteSolidImage("de/ui/p.png", 2, 2, kWhite);
    WriteSolidImage("ui/p.jpg", 2, 2, kRed);
    WriteSolidImage("ui/p.png", 2, 2, kWhite);
    // Without its localised colour image, a pair that does not need one takes the localised mask alone.
    WriteSolidImage("de/ui/q.png", 2, 2, kWhite);
    WriteSolidImage("ui/q.jpg", 2, 2, kRed);
    WriteSolidImage("ui/q.png", 2, 2, kWhite);
    struct Case {
        const char* name;
        bool pair;
        const char* filePath;
        TRgba corner;
    };
    const std::vector<Case> cases = {
        {"ui/a", false, "assets/de/ui/a.png", kBluePixel}, {"ui/b", false, "assets/ui/b.png", kRedPixel},
        {"top", false, "assets/top.png", kRedPixel},       {"ui/c", false, "assets/ui/c.png", kRedPixel},
        {"ui/e", false, "assets/de/ui/e.jpg", kBluePixel}, {"ui/p", true, "assets/ui/p.jpg", kBluePixel},
        {"ui/q", true, "assets/ui/q.jpg", kWhitePixel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTextureHandle texture = c.pair ? GetMaskedTexture(c.name, c.name, false) : GetTexture(c.name);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->GetFilePath(), c.filePath);
        EXPECT_EQ(texture->GetName(), c.name);
        EXPECT_TRUE(NearColor(DrawnCorner(texture), c.corner, 3));
    }
}

TEST_F(TextureCacheTest, AlphaAndColourMaps) {
    // 3 x 2: alpha rises along the row, colours differ per pixel.
    WriteImage("maps.png", 3, 2, [](int x, int y) {
        return (static_cast<uint32_t>(x * 100 + y * 10) << 24) | (static_cast<uint32_t>(x * 80) << 16) |
               (static_cast<uint32_t>(y * 90) << 8) | 7u;
    });
    TTextureHandle texture;
    {
        TBuildMapsScope maps(true, true);
        texture = GetTexture("maps");
    }
    ASSERT_TRUE(texture);
    struct AlphaCase {
        int x;
        int y;
        int alpha;
    };
    for (const AlphaCase& c : std::vector<AlphaCase>{
             {0, 0, 0}, {2, 0, 200}, {1, 1, 110}, {-1, 0, 0}, {0, 2, 0}, {3, 0, 10}, {3, 1, 0}, {0, -1, 0}}) {
        EXPECT_EQ(texture->GetAlphaAt(c.x, c.y), c.alpha) << c.x << ", " << c.y;
    }
    TRgb color{1, 2, 3};
    ASSERT_TRUE(texture->GetColorAt(2, 1, color));
    EXPECT_EQ(color.r, 160);
    EXPECT_EQ(color.g, 90);
    EXPECT_EQ(color.b, 7);
    TRgb untouched{1, 2, 3};
    EXPECT_FALSE(texture->GetColorAt(0, 2, untouched));
    EXPECT_EQ(untouched.r, 1);

    // Loaded with the alpha switch off: no map, alpha 0 everywhere.
    WriteSolidImage("plain.png", 2, 2, kRed);
    TTextureHandle plain;
    {
        TBuildMapsScope maps(false);
        plain = GetTexture("plain");
    }
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->HasAlphaMap());
    EXPECT_EQ(plain->GetAlphaAt(0, 0), 0);
    EXPECT_FALSE(plain->GetColorAt(0, 0, color)) << "no colour map unless asked for";
}

// The alpha map alone is read straight from the decoded pixels; the same picture loaded with its colour
// map too (the converted copy) must give the same alphas. Opaque pictures keep no bytes but read 255 inside.
TEST_F(TextureCacheTest, AlphaMapsOfEachKindOfPicture) {
    // 3 x 2 pictures. The probes past the row's end read the next row, those past the last row read 0.
    WriteImage("rising.png", 3, 2,
               [](int x, int y) { return (static_cast<uint32_t>(x * 100 + y * 10) << 24) | 0x123456u; });
    WriteImage("clearcorner.png", 3, 2, [](int x, int y) { return x == 0 && y == 0 ? 0x00FFFFFFu : kGreen; });
    WriteSolidImage("opaque.png", 3, 2, kRed);
    WriteRgbImage("rgb.png", 3, 2, kBluePixel);
    WriteSolidImage("photo.jpg", 3, 2, kBlue);
    // A 3 x 2 RGB PNG, blue, whose transparent colour (its tRNS chunk: magenta) is the pixel at (0, 0). SDL
    // draws that pixel clear, and the alpha map must say so: read in the picture's own format it would be 255.
    const std::string keyed(
        "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x03\0\0\0\x02\x08\x02\0\0\0\x12\x16\xf1\x4d"
        "\0\0\0\x06tRNS\0\xff\0\0\0\xff\x89\xc0\x2f\x90"
        "\0\0\0\x10IDAT\x78\xda\x63\xf8\xcf\xf0\x9f\x01\x8a\x60\x2c\0\x48\xcb\x06\xfa\xcc\x17\x0d\xc0"
        "\0\0\0\0IEND\xae\x42\x60\x82",
        91);
    ASSERT_TRUE(harness::WriteFile(Root() + "/assets/keyed.png", keyed));
    struct Case {
        const char* name;
        std::vector<int> alphas; // at (0,0) (2,0) (1,1) (2,1) (3,0) (0,2) (-1,0)
    };
    const std::vector<Case> cases = {
        {"rising", {0, 200, 110, 210, 10, 0, 0}},    {"clearcorner", {0, 255, 255, 255, 255, 0, 0}},
        {"opaque", {255, 255, 255, 255, 255, 0, 0}}, {"rgb", {255, 255, 255, 255, 255, 0, 0}},
        {"photo", {255, 255, 255, 255, 255, 0, 0}},  {"keyed", {0, 255, 255, 255, 255, 0, 0}},
    };
    const int probes[][2] = {{0, 0}, {2, 0}, {1, 1}, {2, 1}, {3, 0}, {0, 2}, {-1, 0}};
    for (const Case& c : cases) {
        for (const bool colorMaps : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (colorMaps ? " with its colour map" : " alone"));
            TTextureHandle texture;
            {
                TBuildMapsScope maps(true, colorMaps);
                texture = GetTexture(c.name);
            }
            ASSERT_TRUE(texture);
            EXPECT_TRUE(texture->HasAlphaMap());
            for (size_t i = 0; i < std::size(probes); ++i) {
                EXPECT_EQ(texture->GetAlphaAt(probes[i][0], probes[i][1]), c.alphas[i])
                    << probes[i][0] << ", " << probes[i][1];
            }
            // What is drawn agrees: a clear corner leaves the black canvas as it was.
            if (c.alphas[0] == 0) {
                EXPECT_TRUE(NearColor(DrawnCorner(texture), kBlack));
            }
            // Let the cache load the picture again with the other switches.
            texture.Reset();
        }
    }
    // As a mask the keyed picture's transparent colour is no alpha: a mask's alpha map is its own alpha
    // channel, 255 everywhere for one without. What is drawn is its red: white, opaque only at the magenta
    // corner.
    TTextureHandle mask = GetMaskedTexture("keyed", "keyed", false);
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->GetMaskPath(), "assets/keyed.png");
    const std::vector<int> maskAlphas = {255, 255, 255, 255, 255, 0, 0};
    for (size_t i = 0; i < std::size(probes); ++i) {
        EXPECT_EQ(mask->GetAlphaAt(probes[i][0], probes[i][1]), maskAlphas[i]) << probes[i][0] << ", " << probes[i][1];
    }
    EXPECT_TRUE(NearColor(DrawnCorner(mask), kWhitePixel));
    EXPECT_TRUE(NearColor(Pixel(1, 0), kBlack));
}

// A shared picture first loaded without a map gets it when a later holder asks for it, and keeps it for
// holders that do not; the texture itself stays the one first loaded.
TEST_F(TextureCacheTest, AMapAskedForLaterIsBuiltOnTheSharedTexture) {
    // 2 x 1: a clear left pixel, an opaque teal right one.
    WriteImage("half.png", 2, 1, [](int x, int) { return x == 0 ? 0x00FFFFFFu : 0xFF008080u; });
    struct Loads {
        bool alpha;
        bool color;
    };
    struct Case {
        const char* what;
        std::vector<Loads> loads;
        bool alphaMap;
        bool colorMap;
    };
    const std::vector<Case> cases = {
        {"alpha asked later", {{false, false}, {true, false}}, true, false},
        {"colour asked later", {{true, false}, {true, true}}, true, true},
        {"both asked later", {{false, false}, {true, true}}, true, true},
        {"kept when a later load asks for none", {{true, true}, {false, false}}, true, true},
        {"none asked, none built", {{false, false}, {false, false}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TTextureHandle> holders;
        for (const Loads& load : c.loads) {
            TBuildMapsScope maps(load.alpha, load.color);
            holders.push_back(GetTexture("half"));
            ASSERT_TRUE(holders.back());
        }
        const TTextureHandle& texture = holders.back();
        EXPECT_EQ(texture.Get(), holders.front().Get()) << "one texture, shared";
        EXPECT_EQ(texture->HasAlphaMap(), c.alphaMap);
        EXPECT_EQ(texture->GetAlphaAt(0, 0), 0);
        EXPECT_EQ(texture->GetAlphaAt(1, 0), c.alphaMap ? 255 : 0);
        TRgb color{1, 2, 3};
        EXPECT_EQ(texture->GetColorAt(1, 0, color), c.colorMap);
        EXPECT_EQ(color.g, c.colorMap ? 0x80 : 2);
    }
    // The same request through the pair lookup that every still image makes first.
    TTextureHandle plain;
    {
        TBuildMapsScope maps(false);
        plain = GetTexture("half");
    }
    ASSERT_FALSE(plain->HasAlphaMap());
    TTextureHandle hit = FindMaskedTexture("half", "half", true);
    ASSERT_EQ(hit.Get(), plain.Get());
    EXPECT_EQ(hit->GetAlphaAt(1, 0), 255);
}

// A colour + mask pair never gets a colour map, and a shared picture whose file has changed size since it
// was loaded gets no maps of another picture.
TEST_F(TextureCacheTest, PairsAndChangedFilesGetNoMapsLater) {
    WriteSolidImage("duo.jpg", 2, 2, kRed);
    WriteImage("duo.png", 2, 2, [](int x, int) { return x == 0 ? 0x00000000u : 0xFFFF0000u; });
    TTextureHandle pair = GetMaskedTexture("duo", "duo", true);
    ASSERT_TRUE(pair);
    {
        TBuildMapsScope maps(true, true);
        TTextureHandle again = GetTexture("duo");
        EXPECT_EQ(again.Get(), pair.Get());
    }
    TRgb color{1, 2, 3};
    EXPECT_FALSE(pair->GetColorAt(1, 0, color));
    EXPECT_EQ(pair->GetAlphaAt(1, 0), 255);

    WriteSolidImage("grown.png", 2, 2, kRed);
    TTextureHandle grown;
    {
        TBuildMapsScope maps(false);
        grown = GetTexture("grown");
    }
    ASSERT_TRUE(grown);
    WriteSolidImage("grown.png", 3, 3, kRed);
    TTextureHandle later = GetTexture("grown");
    EXPECT_EQ(later.Get(), grown.Get());
    EXPECT_FALSE(later->HasAlphaMap());
    EXPECT_EQ(later->GetWidth(), 2);
}

// Every single image is first asked for as a pair of its own name; without the colour image a pair
// that needs one is given up before its mask (the picture itself) is read.
TEST_F(TextureCacheTest, APairWithoutItsColourImageLeavesTheMaskUnread) {
    // A PNG whose header declares a size the loader refuses, saying so in the log when it reads it.
    std::string huge = "\x89PNG\r\n\x1a\n";
    huge += std::string("\0\0\0\x0dIHDR\0\0\x4e\x20\0\0\x4e\x20", 16);
    ASSERT_TRUE(harness::WriteFile(Root() + "/assets/huge.png", huge));
    ASSERT_TRUE(harness::WriteFile(Root() + "/assets/huge2.png", huge));
    struct Case {
        const char* name;
        bool bothRequired;
        bool maskRead;
    };
    for (const Case& c : {Case{"huge", true, false}, Case{"huge2", false, true}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(FindMaskedTexture(c.name, c.name, c.bothRequired));
        EXPECT_EQ(harness::LogContains(std::string("image too large, skipped assets/") + c.name + ".png"), c.maskRead);
    }
}

// Scopes inside scopes: a load sees the innermost switches, and each scope's end gives back what was set
// before it, not the switches' first values.
TEST_F(TextureCacheTest, MapSwitchScopesGiveBackWhatWasSetBeforeThem) {
    WriteSolidImage("inner.png", 2, 2, kRed);
    {
        TBuildMapsScope outer(false, true);
        {
            TBuildMapsScope inner(true);
            EXPECT_TRUE(gBuildAlphaMaps);
            EXPECT_TRUE(gBuildColorMaps) << "the one-switch scope leaves the colour switch as it was";
            TTextureHandle texture = GetTexture("inner");
            ASSERT_TRUE(texture);
            EXPECT_TRUE(texture->HasAlphaMap());
            TRgb color;
            EXPECT_TRUE(texture->GetColorAt(0, 0, color));
        }
        EXPECT_FALSE(gBuildAlphaMaps);
        EXPECT_TRUE(gBuildColorMaps);
    }
    EXPECT_TRUE(gBuildAlphaMaps);
    EXPECT_FALSE(gBuildColorMaps);
}

TEST_F(TextureCacheTest, BlankTexturesLockAndBlit) {
    const size_t cached = TTextureCache::Get().GetEntryCount();
    TTextureHandle streaming = CreateBlankTexture(3, 2, TTexture::kAccessStreaming);
    ASSERT_TRUE(streaming);
    EXPECT_EQ(TTextureCache::Get().GetEntryCount(), cached) << "blank textures are not cached";
    uint32_t* pixels = nullptr;
    int pitch = 0;
    ASSERT_TRUE(streaming->Lock(pixels, pitch));
    EXPECT_TRUE(streaming->IsLocked());
    EXPECT_GE(pitch, 3) << "pitch in pixels";
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            pixels[y * pitch + x] = x == 1 ? kGreen : (x == 2 ? 0x800000FFu : kRed);
        }
    }
    streaming->Unlock();
    EXPECT_FALSE(streaming->IsLocked());

    // A render-target texture gets the streaming texture's middle column at (2, 0).
    TTextureHandle target = CreateBlankTexture(4, 4, TTexture::kAccessTarget);
    ASSERT_TRUE(target);
    target->Blit(2, 0, 1, 0, 2, 2, streaming);
    BeginCanvas();
    TRenderState state = InitialState(0, 0, 1, 1, 0);
    target->Draw(state);
    EXPECT_TRUE(NearColor(Pixel(2, 1), {0, 255, 0, 255}));
    EXPECT_TRUE(NearColor(Pixel(3, 1), {0, 0, 0, 255}));

    // The copy replaces what is there, translucent pixels too: the half-clear blue pixel over the green
    // one leaves half-clear blue, drawn over black as half blue (blended, it would keep half the green).
    target->Blit(2, 0, 2, 0, 3, 1, streaming);
    BeginCanvas();
    target->Draw(state);
    EXPECT_TRUE(NearColor(Pixel(2, 0), {0, 0, 128, 255}));
    EXPECT_TRUE(NearColor(Pixel(2, 1), {0, 255, 0, 255}));

    // Only a render target is written, and an empty rectangle writes nothing: no pixel changes, so their
    // serial stays.
    const uint64_t targetSerial = target->GetSerial();
    target->Blit(0, 0, 1, 0, 1, 2, streaming);
    target->Blit(0, 0, 2, 1, 0, 0, streaming);
    EXPECT_EQ(target->GetSerial(), targetSerial);
    const uint64_t streamingSerial = streaming->GetSerial();
    streaming->Blit(0, 0, 2, 0, 3, 1, target);
    EXPECT_EQ(streaming->GetSerial(), streamingSerial);
    BeginCanvas();
    target->Draw(state);
    EXPECT_TRUE(NearColor(Pixel(0, 0), kBlack));
    EXPECT_TRUE(NearColor(Pixel(2, 0), {0, 0, 128, 255}));
    streaming->Draw(state);
    EXPECT_TRUE(NearColor(Pixel(0, 0), kRedPixel));

    // A blank texture takes the pixel format asked for; 0 asks for ARGB8888.
    for (const uint32_t format : {uint32_t{0}, uint32_t{SDL_PIXELFORMAT_RGB888}}) {
        TTextureHandle blank = CreateBlankTexture(2, 2, TTexture::kAccessTarget, format);
        ASSERT_TRUE(blank);
        Uint32 made = 0;
        ASSERT_EQ(SDL_QueryTexture(blank->GetSDLTexture(), &made, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(made, format != 0 ? format : uint32_t{SDL_PIXELFORMAT_ARGB8888}) << SDL_GetPixelFormatName(made);
    }

    EXPECT_FALSE(CreateBlankTexture(0, 5, TTexture::kAccessStreaming));
    TTexture empty;
    EXPECT_FALSE(empty.Lock(pixels, pitch));
}

} // namespace
