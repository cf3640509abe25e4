// Building a board from a level's layout.

#include <algorithm>
#include <array>

#include "rules/mosaic_board.h"

namespace {

// A digit 1 to 9 is that colour; anything else, '0' and spaces included, gives 0, an uncoloured
// cell: '7' gives 7, '.' gives 0.
int DigitValue(char c) {
    return c >= '1' && c <= '9' ? c - '0' : 0;
}

// A 1-based number of a reward pair, 0-based and never negative (compared before the subtraction, so
// the lowest int needs no room below it).
int RewardIndex(int written) {
    // Written 3 gives 2, while 1, 0 and any negative number all give 0, so callers only need to
    // check the upper bound.
    return written > 1 ? written - 1 : 0;
}

} // namespace

bool TMosaicBoard::Load(const TLevelLayoutData& data, bool singleColour) {
    // Checked before any cell is allocated, so an oversized layout costs no memory; negative sides
    // pass here, are read as 0 later and then fail CheckColours for having no coloured cell.
    if (data.rows > kMaxGridSide || data.cols > kMaxGridSide) {
        Log("Layout %s refused: grid %dx%d is larger than %dx%d", data.path.c_str(), data.cols, data.rows, kMaxGridSide,
            kMaxGridSide);
        return false;
    }
    if (data.cellWidth < 1 || data.cellWidth > kMaxCellSide || data.cellHeight < 1 || data.cellHeight > kMaxCellSide) {
        Log("Layout %s refused: cell size %dx%d is outside 1x1 to %dx%d", data.path.c_str(), data.cellWidth,
            data.cellHeight, kMaxCellSide, kMaxCellSide);
        return false;
    }
    // Cells are built in a local vector and members change only from TakeCells on, so every
    // refusal before it leaves the loaded board as it was.
    std::vector<TMosaicCell> cells;
    ReadSolutions(data, singleColour, cells);
    if (!CheckColours(data, cells)) {
        return false;
    }
    TakeCells(data, std::move(cells));
    // Records are built while uncoloured cells still hold 0; only afterwards does MarkVisibleCells
    // turn the visible ones into kEmptySolution.
    mRecords = BuildColourRecords(mCells, mRows, mCols);
    BuildClueItems();
    // The shown area starts empty and grows to the union of the colour boxes; MarkVisibleCells
    // reads it, and PlaceHiddenRewards needs the visible flags and kEmptySolution it sets, so
    // these steps keep this order.
    mShownArea = {};
    for (const TMosaicColorInfo& info : mRecords) {
        mShownArea = UniteBoxes(mShownArea, info.box);
    }
    MarkVisibleCells();
    PlaceHiddenRewards(data);
    StartPlay();
    return true;
}

void TMosaicBoard::TakeCells(const TLevelLayoutData& data, std::vector<TMosaicCell>&& cells) {
    mPath = data.path;
    mName = data.name;
    mRows = std::max(data.rows, 0);
    mCols = std::max(data.cols, 0);
    // Only the cell size is written; whatever else mGeometry holds stays as the earlier setters
    // left it.
    mGeometry.cellWidth = data.cellWidth;
    mGeometry.cellHeight = data.cellHeight;
    mCells = std::move(cells);
    // Counted now, before MarkVisibleCells rewrites visible uncoloured cells, so only cells with
    // digits 1 to 9 count.
    mItems = static_cast<int>(
        std::count_if(mCells.begin(), mCells.end(), [](const TMosaicCell& cell) { return cell.solution > 0; }));
    for (TMosaicCell& cell : mCells) {
        const TPixelRect rect = mGeometry.CellRect(cell.row, cell.column);
        cell.x = rect.x;
        cell.y = rect.y;
        cell.w = rect.w;
        cell.h = rect.h;
    }
}

// Every visible cell starts untouched; the first colour's view is shown.
void TMosaicBoard::ResetSelection() {
    mHoverColumn = mHoverRow = mDragStartColumn = mDragStartRow = -1;
    mStrokeLine = {0, 0, 1};
    mCurrentIndex = 0;
}

std::vector<TMosaicCell*> TMosaicBoard::FindHintCells() {
    std::vector<TMosaicCell*> cells;
    const TMosaicColorInfo* record = GetCurrentColourRecord();
    if (record == nullptr) {
        return cells;
    }
    for (TMosaicCell& cell : mCells) {
        if (cell.visible && cell.player == mosaic::kUntouched && cell.solution == record->colour) {
            cells.push_back(&cell);
        }
    }
    ShuffleWith(cells, mRandom);
    return cells;
}

void TMosaicBoard::StartPlay() {
    mSolved = false;
    // Selection is reset first, so colour index 0 is current when ApplyColourLayer shows the grid.
    ResetSelection();
    // Invisible cells keep the kRuledOut that MarkVisibleCells gave them; commit is false, so
    // nothing is remembered.
    for (TMosaicCell& cell : mCells) {
        if (cell.visible) {
            SetCell(cell, {mosaic::kUntouched, 0}, false);
        }
    }
    UpdateRunsDone(false);
    UpdateClueDoneFlags();
    ApplyColourLayer(false);
    // Zeroed after the setup calls, so nothing they count carries into play.
    mMistakes = 0;
    mRightCells = 0;
}

// Fills fresh cells with the solution digits. Lines beyond the grid and characters beyond its width
// are dropped with a log line, so a file can never reach outside the grid.
void TMosaicBoard::ReadSolutions(const TLevelLayoutData& data, bool singleColour, std::vector<TMosaicCell>& cells) {
    const size_t rows = static_cast<size_t>(std::max(data.rows, 0));
    const size_t cols = static_cast<size_t>(std::max(data.cols, 0));
    cells.assign(rows * cols, TMosaicCell{});
    for (size_t index = 0; index < cells.size(); ++index) {
        // With cols = 5, index 12 is row 2, column 2; with no columns the vector is empty and the
        // division never runs.
        cells[index].row = static_cast<int>(index / cols);
        cells[index].column = static_cast<int>(index % cols);
    }
    if (data.lines.size() > rows) {
        Log("Layout %s: %d lines beyond rows=%d ignored", data.path.c_str(), static_cast<int>(data.lines.size() - rows),
            static_cast<int>(rows));
    }
    for (size_t row = 0; row < std::min(data.lines.size(), rows); ++row) {
        const std::string& text = data.lines[row];
        if (text.size() > cols) {
            Log("Layout %s: line %d longer than cols=%d, cut", data.path.c_str(), static_cast<int>(row) + 1,
                static_cast<int>(cols));
        }
        // Cells of short or absent lines stay 0.
        for (size_t column = 0; column < std::min(text.size(), cols); ++column) {
            const int value = DigitValue(text[column]);
            // With single colour, '7' becomes 1 and '.' stays 0.
            cells[row * cols + column].solution = singleColour ? std::min(value, 1) : value;
        }
    }
}

// Every part of the game takes colour number = index + 1, so the colours must run 1 .. N.
bool TMosaicBoard::CheckColours(const TLevelLayoutData& data, const std::vector<TMosaicCell>& cells) {
    std::array<bool, mosaic::kMaxColours + 1> present{};
    int highest = 0;
    for (const TMosaicCell& cell : cells) {
        if (cell.solution > 0) {
            present[static_cast<size_t>(cell.solution)] = true;
            highest = std::max(highest, cell.solution);
        }
    }
    // This also refuses an empty grid and a layout whose lines hold no digit 1 to 9.
    if (highest == 0) {
        Log("Layout %s refused: no coloured cell", data.path.c_str());
        return false;
    }
    // Only colours below the highest are checked: with 1 and 3 present, colour 2 is missing and
    // the level is refused.
    for (int colour = 1; colour < highest; ++colour) {
        if (!present[static_cast<size_t>(colour)]) {
            Log("Layout %s refused: colour %d missing below colour %d", data.path.c_str(), colour, highest);
            return false;
        }
    }
    return true;
}

void TMosaicBoard::BuildClueItems() {
    // Indexed by axis, 0 for rows and 1 for columns; too many numbers only log the 1-based line
    // and the colour number index + 1, and the level still loads.
    static constexpr const char* kTooMany[kAxisCount] = {"Too many rows in %s  col=%d rowscount= %d  color count %d",
                                                         "Too many cols in %s  col=%d rowscount= %d  color count %d"};
    static constexpr int kLimit[kAxisCount] = {kMaxRowNumbers, kMaxColumnNumbers};
    for (size_t index = 0; index < mRecords.size(); ++index) {
        TMosaicColorInfo& info = mRecords[index];
        PlaceClueNumbers(info, mGeometry);
        for (int axis = 0; axis < kAxisCount; ++axis) {
            const auto& lines = info.numbers[axis];
            for (size_t line = 0; line < lines.size(); ++line) {
                const int count = static_cast<int>(lines[line].size());
                if (count > kLimit[axis]) {
                    Log(kTooMany[axis], mPath.c_str(), static_cast<int>(line) + 1, count, static_cast<int>(index) + 1);
                }
            }
        }
    }
}

void TMosaicBoard::MarkVisibleCells() {
    mVisibleCells = 0;
    for (TMosaicCell& cell : mCells) {
        // Invisible cells are ruled out without commit and never counted; visible uncoloured ones
        // get kEmptySolution, which keeps them apart from the invisible cells still at 0.
        cell.visible = mShownArea.Contains(cell.column, cell.row);
        if (!cell.visible) {
            SetCell(cell, {mosaic::kRuledOut, 0}, false);
            continue;
        }
        ++mVisibleCells;
        if (cell.solution == 0) {
            cell.solution = mosaic::kEmptySolution;
        }
    }
}

void TMosaicBoard::PlaceHiddenRewards(const TLevelLayoutData& data) {
    const std::vector<size_t> chosen =
        data.rewards.empty() ? RandomRewardCells(data.rewardsCount) : ListedRewardCells(data);
    for (size_t index : chosen) {
        TMosaicCell& cell = mCells[index];
        // A listed cell that is invisible or uncoloured silently gets no reward; random picks were
        // already filtered by the same test.
        if (cell.visible && cell.solution != mosaic::kEmptySolution) {
            cell.hiddenReward = true;
        }
    }
}

std::vector<size_t> TMosaicBoard::ListedRewardCells(const TLevelLayoutData& data) {
    std::vector<size_t> chosen;
    for (const auto& [column, row] : data.rewards) {
        const int c = RewardIndex(column);
        const int r = RewardIndex(row);
        // With 10 columns, a written column 11 gives 10 and is dropped, while 0 and 1 both land on
        // the first column; a pair listed twice only sets the same flag again.
        if (c >= mCols || r >= mRows) {
            Log("Layout %s: reward %d,%d outside the grid, dropped", mPath.c_str(), column, row);
            continue;
        }
        chosen.push_back(CellIndex(r, c));
    }
    return chosen;
}

std::vector<size_t> TMosaicBoard::RandomRewardCells(int count) {
    if (count <= 0) {
        return {};
    }
    std::vector<size_t> candidates;
    for (size_t index = 0; index < mCells.size(); ++index) {
        if (mCells[index].visible && mCells[index].solution != mosaic::kEmptySolution) {
            candidates.push_back(index);
        }
    }
    // Shuffled and then cut, so the kept cells are a random subset: a count of 5 with 3 candidates
    // logs and keeps all 3.
    ShuffleWith(candidates, mRandom);
    if (count > static_cast<int>(candidates.size())) {
        Log("Layout %s: rewardscount=%d cut to %d coloured cells", mPath.c_str(), count,
            static_cast<int>(candidates.size()));
        count = static_cast<int>(candidates.size());
    }
    candidates.resize(static_cast<size_t>(count));
    return candidates;
}
