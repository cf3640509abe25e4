/*
 * Reads a level layout XML document into a TLevelLayoutData record and can build a TMosaicBoard
 * from it. Both entry points lead to ReadLevelLayout, which parses the root and hands it to
 * ReadLevelLayoutRoot. That function resets the record, fills the size, cell and reward fields
 * from the "info" element, then keeps one string per "line" child. LoadLevelLayout releases the
 * parsed root before the board loads the record. FitsTheScreen checks the loaded board against the
 * design screen.
 */
#include "level_layout_file.h"

#include <vector>

#include "app/log.h"
#include "app/xml_reader.h"
#include "data/game_bounds.h"
#include "rules/screen_fit.h"

// ReadInfo falls back to this value when "info" has no rewardscount attribute, so it must be set
// before the read; the stage loader sets it to 0 before each level.
int DefaultRewardCellCount = 0;

namespace {

void ReadInfo(const TiXmlElement* info, TLevelLayoutData& data) {
    data.name = ReadXmlString(info, "name", "");
    data.rows = ReadXmlInt(info, "rows", 0);
    data.cols = ReadXmlInt(info, "cols", 0);
    data.cellHeight = ReadXmlInt(info, "collheight", 40);
    data.cellWidth = ReadXmlInt(info, "collwidth", 40);
    data.rewardsCount = ReadXmlInt(info, "rewardscount", DefaultRewardCellCount);
    // Clearing first means the pairs read here are the only ones the record holds.
    data.rewards.clear();
    ReadXmlIntPairs(info, "rewards", data.rewards);
}

} // namespace

bool ReadLevelLayoutFile(const std::string& path, TLevelLayoutData& data) {
    return ReadLevelLayout(ReadXmlSource(path), data);
}

bool ReadLevelLayout(const TXmlSource& source, TLevelLayoutData& data) {
    TiXmlElement* root = ParseXmlRoot(source);
    if (root == nullptr) {
        return false;
    }
    TXmlRootWalk walk;
    return ReadLevelLayoutRoot(root, source.mName, data);
}

bool ReadLevelLayoutRoot(const TiXmlElement* root, const std::string& path, TLevelLayoutData& data) {
    const TiXmlElement* info = root->FirstChildElement("info");
    if (info == nullptr) {
        TLogFile::Get()->Printf("Layout %s has no info", path.c_str());
        return false;
    }
    // Resetting the whole record keeps no field of an earlier read when an attribute is missing
    // now. The path is set afterwards so the reset does not wipe it.
    data = TLevelLayoutData{};
    data.path = path;
    ReadInfo(info, data);
    std::vector<TiXmlElement*> lines;
    // Children past kMostLayoutLines are not collected. A line element with no "line" attribute
    // still adds a row, as an empty string.
    CollectXmlChildrenUpTo(root, "line", kMostLayoutLines, path, lines);
    for (const TiXmlElement* line : lines) {
        data.lines.push_back(ReadXmlString(line, "line", ""));
    }
    return true;
}

void ConnectBoardLog(TMosaicBoard& board) {
    board.SetLog([](const std::string& line) { TLogFile::Get()->Printf("%s", line.c_str()); });
}

bool LoadLevelLayout(TMosaicBoard& board, const std::string& path, bool singleColour) {
    return LoadLevelLayout(board, ReadXmlSource(path), singleColour);
}

bool LoadLevelLayout(TMosaicBoard& board, const TXmlSource& source, bool singleColour) {
    TLevelLayoutData data;
    bool read = ReadLevelLayout(source, data);
    // The root is released whether the read failed or not. The record already holds its own
    // strings, so board.Load runs afterwards, and only when the read succeeded.
    ReleaseXmlRoot();
    return read && board.Load(data, singleColour);
}

bool FitsTheScreen(const TMosaicBoard& board) {
    // An empty list means every part is on screen; otherwise only the first entry is named in the
    // log line.
    const std::vector<std::string> offScreen = FindOffScreenParts(board);
    if (offScreen.empty()) {
        return true;
    }
    const TGridGeometry& geometry = board.GetGeometry();
    TLogFile::Get()->Printf("level %s \"%s\" %d x %d (%d x %d pixels at %d, %d) does not fit the %d x %d screen: %s",
                            board.GetPath().c_str(), board.GetName().c_str(), board.GetCols(), board.GetRows(),
                            board.GetPixelWidth(), board.GetPixelHeight(), geometry.originX, geometry.originY,
                            kDesignWidth, kDesignHeight, offScreen.front().c_str());
    return false;
}
