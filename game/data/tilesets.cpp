/*
 * Reads tileset files and the catalogue that lists them into the process-wide TTilesetList, keeps
 * which tileset is current, and finds tiles in a tileset by position, type or group and colour.
 * Tile textures are held per tileset behind its mLoaded flag: LoadTilesetTextures takes them the
 * first time a tileset becomes current, and UnloadCurrentTileset releases only the current one's,
 * so a tileset left by switching keeps its textures. LoadTilesets must run before a tileset can be
 * found or made current.
 */
#include "tilesets.h"

#include <algorithm>

#include "app/log.h"
#include "app/xml_reader.h"
#include "data/game_bounds.h"
#include "data/tileset_textures.h"
#include "windows/text_label.h"

namespace {

std::vector<std::unique_ptr<TTileset>>& AllTilesets() {
    return TTilesetList::Get().mTilesets;
}

int& CurrentTilesetIndex() {
    return TTilesetList::Get().mCurrent;
}

bool IsTilesetIndex(int index) {
    return index >= 0 && index < static_cast<int>(AllTilesets().size());
}

void ReadTiles(const TiXmlElement* root, const char* tag, const std::string& file, std::vector<TTile>& tiles) {
    std::vector<TiXmlElement*> elements;
    // kMostTiles caps how many elements of the tag are collected from one file.
    CollectXmlChildrenUpTo(root, tag, kMostTiles, file, elements);
    for (const TiXmlElement* element : elements) {
        TTile tile;
        tile.LoadFromXml(element);
        // Tiles keep the file's order, which is the position GetTileForValue picks by.
        tiles.push_back(tile);
    }
}

} // namespace

void TTile::LoadFromXml(const TiXmlElement* element) {
    mGroup = ReadXmlInt(element, "group", 0);
    mType = ReadXmlInt(element, "type", 0);
    mSprite = ReadXmlString(element, "sprite", "");
    mMast = ReadXmlInt(element, "mast", 0);
    mOverColor = ReadXmlInt(element, "overcolor", -1);
}

TTileset::TTileset(const std::string& file) : TTileset(ReadXmlSource(file)) {}

TTileset::TTileset(const TXmlSource& source) {
    TiXmlDocument* slot = nullptr;
    const TiXmlElement* root = ParseXmlDocument(source, slot);
    // A document without a root element stays in the slot: it is deleted all the same.
    const std::unique_ptr<TiXmlDocument> document(slot);
    if (root == nullptr) {
        return;
    }
    ReadTiles(root, "tile", source.mName, mTiles);
    ReadTiles(root, "numbershapes", source.mName, mNumberShapes);
    std::vector<std::string> fonts;
    ReadXmlStringList(root, "numbers", ',', fonts);
    // Only the first kMostTilesetFonts names are kept.
    if (fonts.size() > kMostTilesetFonts) {
        TLogFile::Get()->Printf("%s: more than %zu numbers fonts, the rest refused", source.mName.c_str(),
                                kMostTilesetFonts);
        fonts.resize(kMostTilesetFonts);
    }
    for (const std::string& font : fonts) {
        auto label = std::make_unique<TSimpleTextImage>();
        label->SetFont(font);
        mNumberLabels.push_back(std::move(label));
    }
}

TTileset::~TTileset() = default;

const TTile* TTileset::GetTileForValue(int value) const {
    if (value >= 0) {
        // A value beyond the tiles (a file with too few) draws as untouched rather than off the list.
        return value < static_cast<int>(mTiles.size()) ? &mTiles[static_cast<size_t>(value)] : FirstTile();
    }
    return GetTileOfType(value);
}

const TTile* TTileset::GetTileOfType(int type) const {
    for (auto tile = mTiles.rbegin(); tile != mTiles.rend(); ++tile) {
        if (tile->mType == type) {
            return &*tile;
        }
    }
    return FirstTile();
}

const TTile* TTileset::GetTileByGroup(int mast, int group) const {
    for (auto tile = mTiles.rbegin(); tile != mTiles.rend(); ++tile) {
        if (tile->mGroup == group && tile->mMast == mast) {
            return &*tile;
        }
    }
    return FirstTile();
}

TTilesetList& TTilesetList::Get() {
    static TTilesetList list;
    return list;
}

void LoadTilesets(const std::string& catalogue) {
    LoadTilesets(ReadXmlSource(catalogue));
}

void LoadTilesets(const TXmlSource& catalogue) {
    const TiXmlElement* root = ParseXmlRoot(catalogue);
    if (root == nullptr) {
        return;
    }
    {
        // The block ends walk and elements before ReleaseXmlRoot runs, so nothing of the walk
        // outlives the root it read.
        TXmlRootWalk walk;
        std::vector<TiXmlElement*> elements;
        // Counted with the tilesets of earlier reads, which the list keeps.
        CollectXmlChildrenUpTo(root, "tileset", kMostTilesets - std::min(AllTilesets().size(), kMostTilesets),
                               catalogue.mName, elements);
        for (const TiXmlElement* element : elements) {
            // Each tileset file is read at once, while the catalogue root is still held.
            auto tileset = std::make_unique<TTileset>(ReadXmlString(element, "path", ""));
            tileset->mName = ReadXmlString(element, "name", "");
            // The preview image is taken now, apart from the tile textures, which wait for
            // LoadTilesetTextures.
            tileset->mPreview.SetImage(ReadXmlString(element, "preview", ""));
            AllTilesets().push_back(std::move(tileset));
        }
    }
    ReleaseXmlRoot();
}

void ClearTilesets() {
    // Destroys every tileset, so pointers from FindTileset or GetCurrentTileset must not be kept
    // past this.
    AllTilesets().clear();
    CurrentTilesetIndex() = 0;
}

TTileset* FindTileset(const std::string& name) {
    // Exact name match; the first of equal names wins.
    for (const auto& tileset : AllTilesets()) {
        if (tileset->mName == name) {
            return tileset.get();
        }
    }
    return nullptr;
}

void LoadTilesetTextures(int index) {
    if (!IsTilesetIndex(index)) {
        TLogFile::Get()->Printf("tileset %d not found", index);
        return;
    }
    // Set before the loaded check, so a tileset whose textures are held simply becomes current
    // again.
    CurrentTilesetIndex() = index;
    TTileset& tileset = *AllTilesets()[static_cast<size_t>(index)];
    if (!tileset.mLoaded) {
        LoadTileTextures(tileset);
        tileset.mLoaded = true;
    }
}

void FindAndLoadTileset(const std::string& name) {
    const auto& tilesets = AllTilesets();
    for (size_t i = 0; i < tilesets.size(); ++i) {
        if (tilesets[i]->mName == name) {
            LoadTilesetTextures(static_cast<int>(i));
            return;
        }
    }
    // With an empty list the fallback is 0, and LoadTilesetTextures only logs that tileset 0 is
    // missing.
    const int fallback = IsTilesetIndex(CurrentTilesetIndex()) ? CurrentTilesetIndex() : 0;
    TLogFile::Get()->Printf("tileset \"%s\" not found, tileset %d used", name.c_str(), fallback);
    LoadTilesetTextures(fallback);
}

void UnloadCurrentTileset() {
    // After ClearTilesets the index is 0 even with no tileset, so it is checked before use.
    if (!IsTilesetIndex(CurrentTilesetIndex())) {
        return;
    }
    TTileset& tileset = *AllTilesets()[static_cast<size_t>(CurrentTilesetIndex())];
    if (tileset.mLoaded) {
        ReleaseTileTextures(tileset);
        tileset.mLoaded = false;
    }
}

TTileset* GetCurrentTileset() {
    return IsTilesetIndex(CurrentTilesetIndex()) ? AllTilesets()[static_cast<size_t>(CurrentTilesetIndex())].get()
                                                 : nullptr;
}
