/*
 * Checks one level file by loading it into a board the same way the game does, then collecting
 * faults and a measured difficulty into a verdict. The faults cover parts off the screen, clue
 * numbers that the number atlases cannot draw, too few mistake marks on the game screen,
 * contradicting clues, and coloured cells that line logic cannot prove. ReadGameScreenData gathers
 * the screen facts once: atlas sizes from PNG headers, the count of mistake-mark objects in the
 * interface file, and the largest difficulty mistake limit. CheckLevel skips the two screen checks
 * when it gets no screen data, and stops after a failed load. FormatVerdict turns a verdict into
 * one report line.
 */
#include "levelcheck/level_check.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "app/file_object.h"

#include "app/data_bounds.h"
#include "app/string_utils.h"
#include "app/xml_reader.h"
#include "data/game_bounds.h"
#include "data/level_layout_file.h"
#include "levelcheck/grid_solver.h"

namespace {

bool LoadBoard(const TLevelEntry& level, TMosaicBoard& board, TLevelVerdict& verdict) {
    std::vector<std::string> loadLog;
    // Every line the board logs during Load becomes a fault, even when Load succeeds.
    board.SetLog([&loadLog](const std::string& line) { loadLog.push_back(line); });
    const TGridGeometry defaults;
    // A zero origin means the level set none, so the default geometry's origin is used for that
    // axis. Example: originX 0 and originY 120 give the default X and 120.
    board.SetGridOrigin(level.originX != 0 ? level.originX : defaults.originX,
                        level.originY != 0 ? level.originY : defaults.originY);
    TLevelLayoutData data;
    const bool read = ReadLevelLayoutFile(level.path, data);
    ReleaseXmlRoot();
    if (!read) {
        verdict.faults.push_back("cannot be read as a level file");
        return false;
    }
    verdict.name = data.name;
    verdict.rows = data.rows;
    verdict.cols = data.cols;
    const bool loaded = board.Load(data, false);
    // Detaches the capture of the local loadLog once Load has finished with it.
    board.SetLog(nullptr);
    for (const std::string& line : loadLog) {
        verdict.faults.push_back("load logged \"" + line + "\"");
    }
    return loaded;
}

} // namespace

TUnprovedCells FindUnprovedCells(const TMosaicBoard& board) {
    TGridSolver solver(ShownPuzzleOf(board));
    TUnprovedCells unproved;
    // Counting goes on after a contradiction, so both faults can be reported.
    unproved.contradiction = !solver.Solve();
    for (const TMosaicCell& cell : board.GetCells()) {
        // Only coloured cells (solution above 0) are counted; cells the solver leaves unproved and
        // cells it proves wrong both count as misses.
        if (cell.solution <= 0) {
            continue;
        }
        ++unproved.coloured;
        if (solver.ProvedValue(cell.row, cell.column) != cell.solution) {
            // The post-increment means only the first miss sees 0, so its row and column, counted
            // from 0, are kept.
            if (unproved.count++ == 0) {
                unproved.firstRow = cell.row;
                unproved.firstColumn = cell.column;
            }
        }
    }
    return unproved;
}

// Returns the default TAtlasSize when the file is larger than 16 MiB, shorter than the 24 bytes
// needed, or does not begin with the expected 16 bytes.
TAtlasSize ReadPngSize(const std::string& name) {
    // The signature, the IHDR chunk's length and name, then width and height, big-endian.
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                                   0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    std::string bytes;
    if (!ReadWholeFile(name, bytes, 1 << 24) || bytes.size() < 24 ||
        !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin(),
                    [](unsigned char want, char got) { return want == static_cast<unsigned char>(got); })) {
        return {};
    }
    const auto bigEndian = [&bytes](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) {
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        }
        // Clamped to 2^30 so that the conversion to int stays non-negative. Example: bytes 00 00
        // 02 00 give 512.
        return static_cast<int>(std::min<uint32_t>(value, 1u << 30));
    };
    // Width is at byte 16 and height at byte 20, just after the IHDR name.
    return {bigEndian(16), bigEndian(20)};
}

TGameScreenData ReadGameScreenData() {
    TGameScreenData data;
    // Each atlas is paired by name with the size that FindUndrawableNumbers checks it against.
    data.atlases = {ReadPngSize("textures/tilesets/basenumberslines.png"),
                    ReadPngSize("textures/tilesets/basenumbers.png"), ReadPngSize("textures/tilesets/overnumbers.png")};
    if (const TiXmlElement* root = LoadXmlRoot("ui/interface.xml")) {
        TXmlRootWalk walk;
        std::vector<std::string> names;
        for (const TiXmlElement* object = root->FirstChildElement("object"); object != nullptr;
             object = object->NextSiblingElement("object")) {
            names.push_back(ReadXmlString(object, "name", ""));
        }
        // Counts mosaicerror1, mosaicerror2 and so on, stopping at the first gap: objects 1, 2 and
        // 4 give 2 marks.
        while (std::find(names.begin(), names.end(), FormatString("mosaicerror%d", data.mistakeMarks + 1)) !=
               names.end()) {
            ++data.mistakeMarks;
        }
    }
    if (const TiXmlElement* root = LoadXmlRoot("settings.xml")) {
        TXmlRootWalk walk;
        // Held as the game holds them.
        data.difficultyMaxErrors = ReadXmlIntWithin(root, "errorsmax", 0, 0, kMaxMistakes, "settings.xml");
        for (const TiXmlElement* preset = root->FirstChildElement("settings"); preset != nullptr;
             preset = preset->NextSiblingElement("settings")) {
            data.difficultyMaxErrors =
                std::max(data.difficultyMaxErrors,
                         ReadXmlIntWithin(preset, "maxerrorscount", 0, 0, kMaxMistakes, "settings.xml"));
        }
    }
    ReleaseXmlRoot();
    return data;
}

std::vector<std::string> FindMissingMistakeMarks(const TLevelEntry& level, const TGameScreenData& screen) {
    // A positive limit in the level wins; otherwise the largest difficulty limit applies. Example:
    // a level with 0, a difficulty maximum of 5 and 5 marks is reported, since 6 marks are needed.
    const int maximum = level.maxErrors > 0 ? level.maxErrors : screen.difficultyMaxErrors;
    if (maximum + 1 <= screen.mistakeMarks) {
        return {};
    }
    return {FormatString("%d mistakes allowed%s need %d mistake marks, the game screen has %d", maximum,
                         level.maxErrors > 0 ? "" : " by a difficulty", maximum + 1, screen.mistakeMarks)};
}

std::vector<std::string> FindUndrawableNumbers(const TMosaicBoard& board, const TNumberAtlases& atlases) {
    int longest[kAxisCount] = {0, 0};
    for (const TMosaicColorInfo& record : board.GetColourRecords()) {
        for (const TAxis axis : {kRows, kColumns}) {
            for (const auto& numbers : record.numbers[axis]) {
                for (const TMosaicNumberItem& number : numbers) {
                    // The largest clue value on each axis, which sets how many number frames that
                    // axis's atlas needs.
                    longest[axis] = std::max(longest[axis], number.value);
                }
            }
        }
    }
    std::vector<std::string> faults;
    const auto need = [&faults](const char* atlas, const TAtlasSize& size, int frames, int width) {
        // A fault arises when the atlas holds fewer frames than the largest number, or when it is
        // narrower than one frame must be.
        if (frames > size.Frames() || width > size.width) {
            faults.push_back(FormatString("the atlas %s (%d x %d) cannot draw numbers up to %d in frames %d wide",
                                          atlas, size.width, size.height, frames, width));
        }
    };
    const TGridGeometry& geometry = board.GetGeometry();
    need("basenumberslines", atlases.rows, longest[kRows], TGridGeometry::kRowClueWidth);
    need("basenumbers", atlases.columns, longest[kColumns], geometry.cellWidth);
    // The overnumbers atlas must reach the larger of the board's row and column counts.
    need("overnumbers", atlases.strokes, std::max(board.GetRows(), board.GetCols()), 40);
    return faults;
}

TLevelVerdict CheckLevel(const TLevelEntry& level, const TGameScreenData* screen) {
    TLevelVerdict verdict;
    verdict.path = level.path;
    TMosaicBoard board;
    if (!LoadBoard(level, board, verdict)) {
        // An unreadable file already has its fault; "refused by the board" covers a load that
        // failed without logging anything.
        if (verdict.faults.empty()) {
            verdict.faults.push_back("refused by the board");
        }
        return verdict;
    }
    verdict.colours = static_cast<int>(board.GetColourRecords().size());
    // After a good load, every check runs and adds its faults; none stops the others.
    for (std::string& fault : FindOffScreenParts(board)) {
        verdict.faults.push_back(std::move(fault));
    }
    verdict.difficulty = MeasureDifficulty(ShownPuzzleOf(board));
    verdict.measured = true;
    if (screen != nullptr) {
        for (std::string& fault : FindUndrawableNumbers(board, screen->atlases)) {
            verdict.faults.push_back(std::move(fault));
        }
        for (std::string& fault : FindMissingMistakeMarks(level, *screen)) {
            verdict.faults.push_back(std::move(fault));
        }
    }
    const TUnprovedCells unproved = FindUnprovedCells(board);
    if (unproved.contradiction) {
        verdict.faults.push_back("line logic found the clues contradict each other");
    }
    if (unproved.count > 0) {
        verdict.faults.push_back(
            FormatString("%d of %d coloured cells not proved by line logic (first: row %d, column %d)", unproved.count,
                         unproved.coloured, unproved.firstRow + 1, unproved.firstColumn + 1));
    }
    return verdict;
}

std::string FormatVerdict(const TLevelVerdict& verdict) {
    // Columns come before rows. Example: levels/a.xml "Cat" 10 x 8, 3 colours, difficulty 4.2 (2
    // sweeps, 75% by one line): PASS.
    std::string text = verdict.path + " \"" + verdict.name + "\" " +
                       FormatString("%d x %d, %d colour%s", verdict.cols, verdict.rows, verdict.colours,
                                    verdict.colours == 1 ? "" : "s");
    if (verdict.measured) {
        const TDifficulty& difficulty = verdict.difficulty;
        text +=
            FormatString(", difficulty %.1f (%d sweep%s, %d%% by one line)", difficulty.Score(), difficulty.sweeps,
                         difficulty.sweeps == 1 ? "" : "s", static_cast<int>(difficulty.OneLineShare() * 100.0 + 0.5));
    }
    text += ": ";
    if (verdict.Passed()) {
        return text + "PASS";
    }
    text += "FAIL:";
    for (size_t i = 0; i < verdict.faults.size(); ++i) {
        // Faults are joined with "; " after a single leading space.
        text += (i == 0 ? " " : "; ") + verdict.faults[i];
    }
    return text;
}
