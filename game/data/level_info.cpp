/*
 * Reads the catalogue's level entries and maps type strings and game types to level kinds and help
 * pages. The mosaic loader reads the base fields first, then its own, bounding numbers with the
 * level's file name as the log owner. It parses the stars text into per-difficulty key groups,
 * which GetStarKeys and JudgedStarGroup index.
 */
#include "level_info.h"

#include <algorithm>

#include "app/data_bounds.h"
#include "app/string_utils.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "data/game_bounds.h"

TLevelKind LevelKindOfType(const std::string& type) {
    if (type.empty() || type == "mahjong") {
        return kLevelKindPuzzle;
    }
    if (type == "xo") {
        return kLevelKindXo;
    }
    if (type == "click") {
        return kLevelKindClick;
    }
    if (type == "m3") {
        return kLevelKindMatch3;
    }
    return kLevelKindUnknown;
}

int HelpPageOfGameType(int gameType) {
    // Game types 0 to 3 map to pages 1, 0, 2 and 3; the picture type has its own page, and any
    // other type gives page 0.
    static constexpr int kPageOfType[] = {1, 0, 2, 3};
    if (gameType == kPictureGameType) {
        return kPicturesHelpPage;
    }
    return gameType >= 0 && gameType < 4 ? kPageOfType[gameType] : 0;
}

void TLevelInfo::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    const std::string file = ReadXmlString(element, "filename", "");
    // Only leading spaces and tabs are dropped; a name of blanks alone leaves just the folder.
    const size_t first = file.find_first_not_of(" \t");
    mFileName = folder + (first == std::string::npos ? "" : file.substr(first));
    mBackIndex = ReadXmlInt(element, "backidx", -1);
    mReward = ReadXmlString(element, "reward", "");
}

void TLevelInfoMosaic::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TLevelInfo::LoadFromXml(element, folder);
    const std::string owner = "level " + mFileName;
    mGameType = ReadXmlInt(element, "laytype", 0);
    mName = ReadXmlString(element, "name", "");
    mTime = ReadXmlFloatWithin(element, "time", 20.0f, 0.0f, kMaxDataSeconds, owner);
    mTileset = ReadXmlString(element, "tileset", "");
    mMaxErrors = ReadXmlIntWithin(element, "maxerrors", 0, 0, kMaxMistakes, owner);
    mSound = ReadXmlString(element, "sound", "");
    mFrame = ReadXmlString(element, "frame", "");
    // The board's origin: its cells and clues lie at sums of it and the grid's pixel sizes.
    mStartX = ReadXmlIntWithin(element, "startx", 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
    mStartY = ReadXmlIntWithin(element, "starty", 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
    mPreviewType = ReadXmlInt(element, "previewtype", 1);
    mHiddenCells = ReadXmlInt(element, "hiddencells", 0);
    // Taken after the base loader has put the folder in front, so it is derived from the full
    // path.
    mBaseName = GetBaseName(mFileName);
    mStarKeys = ReadStarKeys(ReadXmlString(element, "stars", ""));
}

const std::vector<std::string>& TLevelInfoMosaic::GetStarKeys(int difficulty) const {
    if (difficulty < 0 || difficulty >= static_cast<int>(mStarKeys.size())) {
        // Out-of-range difficulties, such as -1, take group 0, which exists because the list
        // starts with four groups and ReadStarKeys pads to four.
        return mStarKeys.front();
    }
    return mStarKeys[static_cast<size_t>(difficulty)];
}

int JudgedStarGroup(int difficulty) {
    return difficulty >= 0 && difficulty < TLevelInfoMosaic::kDifficultyGroups ? difficulty : 0;
}

std::vector<std::vector<std::string>> ReadStarKeys(const std::string& text) {
    std::vector<std::string> groupTexts;
    SplitString(text.c_str(), ';', groupTexts);
    // Padded to at least four groups: "a,b;c" gives {a,b} and {c}, then two empty groups that the
    // loop below fills with copies of {a,b}.
    std::vector<std::vector<std::string>> groups(
        std::max<size_t>(groupTexts.size(), TLevelInfoMosaic::kDifficultyGroups));
    for (size_t i = 0; i < groupTexts.size(); ++i) {
        SplitString(groupTexts[i].c_str(), ',', groups[i]);
    }
    // Starting at 1 leaves group 0 as read, so an empty first group stays empty, and so do the
    // copies made from it.
    for (size_t i = 1; i < groups.size(); ++i) {
        if (groups[i].empty()) {
            groups[i] = groups[0];
        }
    }
    return groups;
}
