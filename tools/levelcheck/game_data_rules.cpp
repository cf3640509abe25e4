/*
 * Reads three game data files into a TGameData, then checks levels against it. ReadGameData loads
 * the difficulty presets from settings.xml, counts the "page" children of help.xml, and reads each
 * tileset in tilesets/tilesets.xml together with the "mast" values of its tiles. For each file it
 * cannot read, it adds a note to unreadable that begins with the file name. CheckLevelData checks
 * one level against that data and the catalogue extras: its star keys, time entries, help page,
 * tileset and background index. Unread uses the notes to skip the checks of a file that was not
 * read. CheckStageOrder is separate and requires the mean difficulties to rise from stage to
 * stage.
 */
#include "levelcheck/game_data_rules.h"

#include "app/string_utils.h"
#include "app/xml_reader.h"
#include "data/game_bounds.h"
#include "data/game_settings.h"
#include "data/stars.h"

namespace {

constexpr const char* kSettingsFile = "settings.xml";
constexpr const char* kHelpFile = "help.xml";
constexpr const char* kTilesetsFile = "tilesets/tilesets.xml";

// The game's own settings reader fills the presets, so the checker sees them as the game does;
// when there is no root, data.presets stays empty and CheckLevelData finds no time entry to check.
bool ReadPresets(TGameData& data) {
    TiXmlDocument* document = nullptr;
    const TiXmlElement* root = LoadXmlDocument(kSettingsFile, document);
    if (root == nullptr) {
        return false;
    }
    TMosaicGameSettings settings;
    settings.LoadFromXml(root);
    data.presets = settings.mPresets;
    delete document;
    return true;
}

bool ReadHelpPages(TGameData& data) {
    TiXmlDocument* document = nullptr;
    const TiXmlElement* root = LoadXmlDocument(kHelpFile, document);
    if (root == nullptr) {
        return false;
    }
    std::vector<TiXmlElement*> pages;
    // At most kMostHelpPages pages are counted, the bound the game itself reads up to;
    // CheckLevelData treats page indices from 0 to this count minus one as present.
    CollectXmlChildrenUpTo(root, "page", kMostHelpPages, kHelpFile, pages);
    data.helpPages = static_cast<int>(pages.size());
    delete document;
    return true;
}

// The "mast" of every "tile" of a tileset file, in order; none when the file cannot be read.
std::vector<int> ReadTileColours(const std::string& file) {
    std::vector<int> colours;
    TiXmlDocument* document = nullptr;
    const TiXmlElement* root = LoadXmlDocument(file, document);
    if (root != nullptr) {
        std::vector<TiXmlElement*> tiles;
        CollectXmlChildrenUpTo(root, "tile", kMostTiles, file, tiles);
        for (const TiXmlElement* tile : tiles) {
            // A tile without "mast" reads as 0, which never equals a colour value from 1 up, so
            // CheckTileset reports it when its place is used.
            colours.push_back(ReadXmlInt(tile, "mast", 0));
        }
    }
    delete document;
    return colours;
}

bool ReadTilesets(TGameData& data) {
    TiXmlDocument* document = nullptr;
    const TiXmlElement* root = LoadXmlDocument(kTilesetsFile, document);
    if (root == nullptr) {
        return false;
    }
    std::vector<TiXmlElement*> entries;
    CollectXmlChildrenUpTo(root, "tileset", kMostTilesets, kTilesetsFile, entries);
    for (const TiXmlElement* entry : entries) {
        // A tileset whose own file cannot be read gets an empty colour list instead of a failure,
        // so any level using it is reported as lacking colour 1.
        data.tilesets.push_back({ReadXmlString(entry, "name", ""), ReadTileColours(ReadXmlString(entry, "path", ""))});
    }
    delete document;
    return true;
}

bool HasTimeEntry(const TBaseMosaicSettings& preset, int gameType) {
    for (const TMosaicTimeEntry& entry : preset.mTimeEntries) {
        if (entry.mGameType == gameType) {
            return true;
        }
    }
    return false;
}

// The tileset the game makes current for the level: its own, else the first default of its game type.
std::string TilesetNameOf(const TLevelInfoMosaic& level, const TGameData& data) {
    // The level's own name wins even when it is not in the tilesets file; FindTileset then reports
    // it.
    if (!level.mTileset.empty()) {
        return level.mTileset;
    }
    for (const TTilesetDefaults& defaults : data.catalogue.tilesets) {
        // Only the first defaults entry of the matching game type counts; if its list is empty,
        // the result is empty even if a later entry has names.
        if (defaults.mGameType == level.mGameType) {
            return defaults.mTilesets.empty() ? "" : defaults.mTilesets.front();
        }
    }
    return "";
}

bool Unread(const TGameData& data, const char* file) {
    for (const std::string& text : data.unreadable) {
        // The notes begin with the file name (see ReadGameData), and rfind at position 0 only
        // tests the start, so this is a prefix match.
        if (text.rfind(file, 0) == 0) {
            return true;
        }
    }
    return false;
}

// Reports at most one tileset fault per level and returns at the first one found.
void CheckTileset(const TLevelInfoMosaic& level, int colours, const TGameData& data, std::vector<std::string>& faults) {
    if (Unread(data, kTilesetsFile)) {
        return;
    }
    const std::string name = TilesetNameOf(level, data);
    if (name.empty()) {
        faults.push_back(
            FormatString("no tileset: the level names none and game type %d has no default", level.mGameType));
        return;
    }
    const TTilesetColours* tileset = data.FindTileset(name);
    if (tileset == nullptr) {
        faults.push_back("tileset " + name + " is not in " + kTilesetsFile);
        return;
    }
    // Player values 0 .. colours take the tiles at those places, each colour's tile giving that colour.
    for (int value = 1; value <= colours; ++value) {
        // Example: with 3 colours and masts {0,1,2,3}, values 1 to 3 all match; masts {0,1,3} fail
        // at value 2 because tile 2 gives 3. Tile 0 is never checked, and 0 colours checks
        // nothing.
        if (value >= static_cast<int>(tileset->colours.size()) ||
            tileset->colours[static_cast<size_t>(value)] != value) {
            faults.push_back(FormatString("tileset %s has no tile for colour %d", name.c_str(), value));
            return;
        }
    }
}

} // namespace

const TTilesetColours* TGameData::FindTileset(const std::string& name) const {
    for (const TTilesetColours& tileset : tilesets) {
        if (tileset.name == name) {
            // The pointer points into tilesets and stays valid only while that vector is
            // unchanged; with duplicate names the first one wins.
            return &tileset;
        }
    }
    return nullptr;
}

// A failed file adds its note and reading goes on with the next file; the catalogue is copied in
// because TilesetNameOf and the background check read it.
TGameData ReadGameData(const TCatalogueExtras& catalogue) {
    TGameData data;
    data.catalogue = catalogue;
    if (!ReadPresets(data)) {
        data.unreadable.push_back(std::string(kSettingsFile) + " cannot be read: time entries not checked");
    }
    if (!ReadHelpPages(data)) {
        data.unreadable.push_back(std::string(kHelpFile) + " cannot be read: help pages not checked");
    }
    if (!ReadTilesets(data)) {
        data.unreadable.push_back(std::string(kTilesetsFile) + " cannot be read: tilesets not checked");
    }
    return data;
}

std::vector<std::string> CheckLevelData(const TLevelInfoMosaic& level, int colours, const TGameData& data) {
    std::vector<std::string> faults;
    // Each call appends the whole catalogue, which lives to the end of the run: make it once, for every level.
    if (GetMosaicStars().empty()) {
        CreateMosaicStars();
    }
    for (size_t group = 0; group < level.mStarKeys.size(); ++group) {
        for (const std::string& key : level.mStarKeys[group]) {
            if (FindMosaicStar(key) == nullptr) {
                // The outer index of mStarKeys is reported as the difficulty, counted from 0.
                faults.push_back(FormatString("star key %s of difficulty %d names no star rule", key.c_str(),
                                              static_cast<int>(group)));
            }
        }
    }
    for (size_t preset = 0; preset < data.presets.size(); ++preset) {
        if (!HasTimeEntry(data.presets[preset], level.mGameType)) {
            faults.push_back(FormatString("difficulty preset %d has no time entry for game type %d",
                                          static_cast<int>(preset), level.mGameType));
        }
    }
    const int page = HelpPageOfGameType(level.mGameType);
    // Example: with 4 pages read, a game type whose page is 4 is reported, since pages count from
    // 0.
    if (!Unread(data, kHelpFile) && page >= data.helpPages) {
        faults.push_back(FormatString("%s has no page %d for game type %d", kHelpFile, page, level.mGameType));
    }
    CheckTileset(level, colours, data, faults);
    // With 5 backgrounds, indices 0 to 4 pass and backidx 5 is reported.
    if (level.mBackIndex >= data.catalogue.backgrounds) {
        faults.push_back(FormatString("backidx %d but the catalogue has %d backgrounds", level.mBackIndex,
                                      data.catalogue.backgrounds));
    }
    return faults;
}

std::vector<std::string> CheckStageOrder(const std::vector<double>& means) {
    std::vector<std::string> faults;
    for (size_t stage = 1; stage < means.size(); ++stage) {
        // Written as a negation so that equal means also fail. Example: means {1.0, 2.5, 2.5} give
        // one fault, reported as stage 3 not being above stage 2.
        if (!(means[stage] > means[stage - 1])) {
            faults.push_back(FormatString("stage %d's mean difficulty %.2f is not above stage %d's %.2f",
                                          static_cast<int>(stage) + 1, means[stage], static_cast<int>(stage),
                                          means[stage - 1]));
        }
    }
    return faults;
}
