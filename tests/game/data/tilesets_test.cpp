/*
 * Checks the tileset catalogue loader and its lookups. A catalogue XML lists tileset files by
 * name, and each file yields tiles, number labels and number shapes, which the tests then query by
 * player value or by mast and group. The fixture writes a catalogue of three entries, one pointing
 * at a missing file. TearDown clears the tileset list and the font registry so no test sees
 * another's state. The texture tests add a headless renderer and image files, then follow textures
 * through LoadTilesetTextures and UnloadCurrentTileset; the last tests cover name lookup with
 * fallbacks and an empty catalogue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/mosaic_layout.h"
#include "data/tilesets.h"
#include "game/data_fixture.h"
#include "graphics/font_registry.h"
#include "graphics/font_test_support.h"
#include "windows/text_label.h"

namespace {

class TilesetsTest : public GameDataTest {
protected:
    // Both globals outlive a test, so without this the next test would find this test's tilesets
    // and fonts.
    void TearDown() override {
        ClearTilesets();
        TFontRegistry::Destroy(TFontRegistry::GetInstance());
    }

    // The catalogue of the tilesets "plain" (tiles.xml), "alt" (alt.xml) and "lost" (a missing file).
    void WriteCatalogue() {
        // The entry order fixes the indices used later: plain is 0, alt is 1 and lost is 2, the
        // numbers that LoadTilesetTextures and mCurrent take.
        WriteData("tilesets/tilesets.xml", R"(<tilesets>
  <tileset path="tilesets/tiles.xml" name="plain" preview="p/plain"/>
  <tileset path="tilesets/alt.xml" name="alt"/>
  <tileset path="tilesets/none.xml" name="lost"/>
</tilesets>)");
        // The first test sees this numbers list as exactly two labels, big and small, so blanks
        // around names are trimmed and empty pieces are dropped. The ten tile elements count as
        // tiles, and numbershapes goes to its own list.
        WriteData("tilesets/tiles.xml", R"(<tileset numbers=" big , small ,,">
  <tile sprite="t/open"/>
  <tile sprite="t/c1" mast="1" overcolor="0"/>
  <tile sprite="t/c2" mast="2" overcolor="1"/>
  <tile sprite="t/out" type="-1"/>
  <tile sprite="t/cross" type="-2"/>
  <tile sprite="t/out2" type="-1"/>
  <tile sprite="t/b1" group="10" mast="1"/>
  <tile sprite="t/b2" group="10" mast="2"/>
  <tile sprite="t/i1" group="11" mast="1"/>
  <tile sprite="t/b1late" group="10" mast="1"/>
  <numbershapes sprite="n/one" group="3"/>
</tileset>)");
        WriteData("tilesets/alt.xml", R"(<tileset><tile sprite="a/open"/></tileset>)");
        // Loading reads the catalogue and then each listed file, so every file above must be
        // written first.
        LoadTilesets("tilesets/tilesets.xml");
    }

    // A null tile prints as (none), so a failing expectation shows which sprite came back.
    static std::string SpriteOf(const TTile* tile) { return tile != nullptr ? tile->mSprite : "(none)"; }
};

TEST_F(TilesetsTest, CatalogueAndTilesetFilesAreRead) {
    // Only big is registered, so small must end up with a null font and one log line.
    TiXmlDocument fonts;
    fonts.Parse(R"(<fonts><font id="big" name="f/big.xml"/></fonts>)");
    TFontRegistry::GetInstance()->LoadXml(fonts.RootElement());
    WriteCatalogue();
    const auto& tilesets = TTilesetList::Get().mTilesets;
    ASSERT_EQ(tilesets.size(), 3u);
    const TTileset& plain = *tilesets[0];
    EXPECT_EQ(plain.mName, "plain");
    EXPECT_EQ(plain.mPreview.mImageName, "p/plain");
    // One label per font name, each with the registry's font of that name, none for an unknown one.
    ASSERT_EQ(plain.mNumberLabels.size(), 2u);
    EXPECT_NE(plain.mNumberLabels[0]->GetFont(), nullptr);
    EXPECT_EQ(plain.mNumberLabels[0]->GetFont(), TFontRegistry::GetInstance()->FindFont("big"));
    EXPECT_EQ(plain.mNumberLabels[1]->GetFont(), nullptr);
    EXPECT_EQ(CountLogLines("font not found small"), 1);
    ASSERT_EQ(plain.mTiles.size(), 10u);
    // Index 2 is t/c2: group and type default to 0 when absent, while mast 2 and overcolor 1 come
    // from the attributes.
    const TTile& colour = plain.mTiles[2];
    EXPECT_EQ(std::vector<int>({colour.mGroup, colour.mType, colour.mMast, colour.mOverColor}),
              std::vector<int>({0, 0, 2, 1}));
    // With no attributes a tile's overcolor is -1, unlike its other fields, which are 0.
    const TTile& open = plain.mTiles[0];
    EXPECT_EQ(std::vector<int>({open.mGroup, open.mType, open.mMast, open.mOverColor}),
              std::vector<int>({0, 0, 0, -1}));
    ASSERT_EQ(plain.mNumberShapes.size(), 1u);
    EXPECT_EQ(plain.mNumberShapes[0].mGroup, 3);
    // alt has no preview attribute, so its preview name stays empty.
    EXPECT_EQ(tilesets[1]->mPreview.mImageName, "");
    // A catalogue entry whose file is missing still takes its slot, with no tiles, and the miss is
    // logged.
    EXPECT_TRUE(tilesets[2]->mTiles.empty());
    EXPECT_TRUE(harness::LogContains("File not found tilesets/none.xml"));
    EXPECT_EQ(FindTileset("alt"), tilesets[1].get());
    // Names are matched case-sensitively.
    EXPECT_EQ(FindTileset("Alt"), nullptr);
}

// A tileset in memory; bytes that parse without a root element give no tiles and leave nothing behind
// (the leak checker of the test tree would fail the run).
TEST_F(TilesetsTest, TilesetFromBytesInMemory) {
    const struct {
        const char* bytes;
        size_t tiles;
    } cases[] = {
        {R"(<tileset><tile sprite="a/open"/><tile sprite="a/c1" mast="1"/></tileset>)", 2},
        {"<", 0},
        {"<!-- only a comment -->", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        // No file by that name is written, so the tiles can only come from the bytes.
        const TTileset tileset(TXmlSource{"mem/tiles.xml", c.bytes, nullptr});
        EXPECT_EQ(tileset.mTiles.size(), c.tiles);
    }
}

TEST_F(TilesetsTest, TileOfAPlayerValue) {
    WriteCatalogue();
    const TTileset& plain = *FindTileset("plain");
    struct Case {
        int value;
        const char* sprite;
    };
    // The later of two tiles of type -1 wins; a value without a tile draws tile 0.
    for (const Case& c : {Case{0, "t/open"}, Case{2, "t/c2"}, Case{-1, "t/out2"}, Case{-2, "t/cross"},
                          Case{-3, "t/open"}, Case{9, "t/b1late"}, Case{10, "t/open"}, Case{1000, "t/open"}}) {
        // Traced against the catalogue: 9 gives the tenth tile, t/b1late, while 10 is one past the
        // ten tiles and, like -3 with no tile of that type, falls back to tile 0.
        EXPECT_EQ(SpriteOf(plain.GetTileForValue(c.value)), c.sprite) << c.value;
    }
    // A tileset with no tiles has no tile 0 to fall back to, so the answer is null.
    EXPECT_EQ(FindTileset("lost")->GetTileForValue(0), nullptr);
}

TEST_F(TilesetsTest, TileOfAButtonOrIndicator) {
    WriteCatalogue();
    const TTileset& plain = *FindTileset("plain");
    struct Case {
        int mast;
        int group;
        const char* sprite;
    };
    // The expectations tie group 10 in the XML to kButtonTileGroup and group 11 to
    // kIndicatorTileGroup. Within a group the later tile of a mast wins (b1late over b1), and a
    // mast with no tile gives tile 0.
    for (const Case& c :
         {Case{1, kButtonTileGroup, "t/b1late"}, Case{2, kButtonTileGroup, "t/b2"}, Case{3, kButtonTileGroup, "t/open"},
          Case{1, kIndicatorTileGroup, "t/i1"}, Case{2, kIndicatorTileGroup, "t/open"}, Case{2, 0, "t/c2"}}) {
        EXPECT_EQ(SpriteOf(plain.GetTileByGroup(c.mast, c.group)), c.sprite) << c.mast << "/" << c.group;
    }
    EXPECT_EQ(FindTileset("lost")->GetTileByGroup(1, kButtonTileGroup), nullptr);
    // A board answers with the image of that tile of the current tileset; none without tiles.
    const MosaicLayout_t board;
    TTilesetList::Get().mCurrent = 0;
    const TTile& buttonOne = plain.mTiles.back();
    ASSERT_EQ(buttonOne.mSprite, "t/b1late");
    // The board must return the address of that very tile's image, not a copy.
    EXPECT_EQ(board.GetTileImageByGroup(1, kButtonTileGroup), &buttonOne.mImage);
    EXPECT_EQ(board.GetTileImageByGroup(3, kButtonTileGroup), &plain.mTiles[0].mImage);
    // Index 2 is lost, whose empty tile list gives null.
    TTilesetList::Get().mCurrent = 2;
    EXPECT_EQ(board.GetTileImageByGroup(1, kButtonTileGroup), nullptr);
}

// With a renderer, so the tile textures really load.
class TileTexturesTest : public TilesetsTest {
protected:
    void SetUp() override {
        TilesetsTest::SetUp();
        ASSERT_TRUE(mRenderer.IsReady());
        // The images are written before the catalogue loads, because the preview texture is made
        // while the catalogue loads. The widths are checked later: t/open is 4 and a/open is 6.
        WriteSolidImage("p/plain.png", 8, 6, 0xFF102030u);
        WriteSolidImage("t/open.png", 4, 4, 0xFF808080u);
        // A colour + mask pair: the colour image and its mask of the same name.
        WriteSolidImage("t/c1.jpg", 4, 4, 0xFFFF0000u);
        // The .jpg colour and the .png mask must become one texture with a mask path; t/c2 gets no
        // file at all.
        WriteSolidImage("t/c1.png", 4, 4, 0xFFFFFFFFu);
        WriteSolidImage("a/open.png", 6, 2, 0xFF00FF00u);
        WriteCatalogue();
    }

    // at() throws on a short tile list, so a missing tile fails the test instead of reading past
    // the vector.
    static const TTile& Tile(const char* tileset, size_t index) { return FindTileset(tileset)->mTiles.at(index); }

    fonttest::HeadlessRenderer mRenderer;
};

TEST_F(TileTexturesTest, SpritesBecomeTexturesAsSingleImagesOrPairs) {
    EXPECT_TRUE(FindTileset("plain")->mPreview.mTexture);
    LoadTilesetTextures(0);
    const StaticImage& open = Tile("plain", 0).mImage;
    ASSERT_TRUE(open.mTexture);
    EXPECT_EQ(open.mTexture->GetWidth(), 4);
    EXPECT_EQ(open.mTexture->GetMaskPath(), "");
    const StaticImage& pair = Tile("plain", 1).mImage;
    ASSERT_TRUE(pair.mTexture);
    EXPECT_NE(pair.mTexture->GetMaskPath(), "");
    // A sprite without an image: no texture, reported once, the name kept.
    const TTile& missing = Tile("plain", 2);
    EXPECT_FALSE(missing.mImage.mTexture);
    EXPECT_EQ(missing.mImage.mImageName, "t/c2");
    EXPECT_EQ(CountLogLines("image not found t/c2"), 1);
}

TEST_F(TileTexturesTest, TexturesAreLoadedOnceUntilUnloaded) {
    LoadTilesetTextures(1);
    ASSERT_TRUE(Tile("alt", 0).mImage.mTexture);
    // Were the tile loaded again, its first texture would die with its only holder.
    TTextureHandle first;
    // The weak handle keeps nothing alive; it only shows later whether the tile's texture was
    // replaced or freed.
    first.MakeWeakCopyOf(Tile("alt", 0).mImage.mTexture);
    LoadTilesetTextures(1);
    // Making another tileset current keeps the previous one loaded.
    LoadTilesetTextures(0);
    LoadTilesetTextures(1);
    EXPECT_TRUE(first.Lock());
    EXPECT_EQ(Tile("alt", 0).mImage.mTexture.Get(), first.Lock().Get());
    EXPECT_TRUE(FindTileset("plain")->mLoaded);

    // The last load made alt current, so alt is the tileset unloaded, while plain keeps its
    // textures.
    UnloadCurrentTileset();
    EXPECT_FALSE(FindTileset("alt")->mLoaded);
    // The tile held the only strong reference, so unloading freed the texture, but the sprite name
    // survives for the next load.
    EXPECT_FALSE(first.Lock());
    EXPECT_EQ(Tile("alt", 0).mImage.mImageName, "a/open");
    EXPECT_EQ(GetCurrentTileset(), FindTileset("alt"));
    EXPECT_TRUE(Tile("plain", 0).mImage.mTexture);

    LoadTilesetTextures(1);
    ASSERT_TRUE(Tile("alt", 0).mImage.mTexture);
    EXPECT_EQ(Tile("alt", 0).mImage.mTexture->GetWidth(), 6);
}

TEST_F(TilesetsTest, NamedTilesetOrAFallbackBecomesCurrent) {
    WriteCatalogue();
    struct Case {
        const char* name;
        const char* current;
        bool logged;
    };
    // Each step starts from the current tileset the one before left, after its textures were released.
    const Case cases[] = {
        {"alt", "alt", false},     {"nothing", "alt", true}, {"", "alt", true},
        {"plain", "plain", false}, {"PLAIN", "plain", true},
    };
    for (const Case& c : cases) {
        // Counting before each step isolates that step's log lines from the earlier ones.
        const int before = CountLogLines("not found, tileset");
        UnloadCurrentTileset();
        FindAndLoadTileset(c.name);
        ASSERT_NE(GetCurrentTileset(), nullptr) << c.name;
        EXPECT_EQ(GetCurrentTileset()->mName, c.current) << c.name;
        EXPECT_TRUE(GetCurrentTileset()->mLoaded) << c.name;
        EXPECT_EQ(CountLogLines("not found, tileset") - before, c.logged ? 1 : 0) << c.name;
    }
    // The fallback is named by index, and 1 is alt.
    EXPECT_TRUE(harness::LogContains("tileset \"nothing\" not found, tileset 1 used"));
}

TEST_F(TilesetsTest, WithoutTilesetsNothingIsCurrent) {
    // Nothing has been written yet, so the catalogue file is missing and the list stays empty.
    LoadTilesets("tilesets/tilesets.xml");
    EXPECT_TRUE(TTilesetList::Get().mTilesets.empty());
    LoadTilesetTextures(0);
    FindAndLoadTileset("plain");
    UnloadCurrentTileset();
    EXPECT_EQ(GetCurrentTileset(), nullptr);
    EXPECT_TRUE(harness::LogContains("tileset 0 not found"));

    WriteCatalogue();
    // Out-of-range indices in both directions leave the current index at 0, and 7 is logged.
    LoadTilesetTextures(7);
    LoadTilesetTextures(-1);
    EXPECT_EQ(TTilesetList::Get().mCurrent, 0);
    EXPECT_TRUE(harness::LogContains("tileset 7 not found"));
}

} // namespace
