/*
 * Reads a grid of cell rectangles, a start and an end cell and a blocked map from XML, then turns
 * left clicks on cells into gliding moves of a ball child. LoadFromXml runs LoadGrid, which runs
 * LoadMap; LoadResources finds the ball once, and OnSpaceShow puts it on its current cell.
 * OnMouseDown asks CanMoveTo, and MoveBallTo then changes the ball's cell at once and starts
 * mBallMover. Update moves the ball picture along that glide, and only on arrival checks the end
 * cell. So mBallRow and mBallColumn run ahead of the picture while a glide is in flight.
 */
#include "objects/labyrinth_object.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <tinyxml.h>

#include "app/log.h"
#include "app/string_utils.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "media/sound_manager.h"
#include "objects/object_space.h"
#include "objects/scene_values.h"
#include "windows/mouse_event.h"

void TLabyrinthObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mBallId = ReadXmlString(element, "ballobj", "");
    LoadGrid(element);
}

// The grid starts free; cells lie from the object's draw position, one "rect" apart.
void TLabyrinthObject::LoadGrid(const TiXmlElement* element) {
    mRows = ReadXmlInt(element, "rows", 0);
    mColumns = ReadXmlInt(element, "cols", 0);
    // The product is taken in 64 bits so a count that overflows int cannot slip past; 100 x 100 =
    // 10000 is over 4096, so it is refused and the grid is empty.
    if (mRows < 0 || mColumns < 0 || static_cast<int64_t>(mRows) * mColumns > kMaxCells) {
        TLogFile::Get()->Printf("labyrinth %s: %d x %d cells refused", mName.c_str(), mRows, mColumns);
        mRows = mColumns = 0;
    }
    const TiXmlElement* rect = element != nullptr ? element->FirstChildElement("rect") : nullptr;
    int width = ReadXmlInt(rect, "width", 0), height = ReadXmlInt(rect, "height", 0);
    // A grid reaching further than 2^29 pixels has no place on any screen, and its cells would overflow int.
    constexpr int64_t kReach = 536870912;
    // Sizes are weighed by magnitude, so a negative width is held to the same reach.
    if (std::abs(static_cast<int64_t>(width)) * mColumns > kReach ||
        std::abs(static_cast<int64_t>(height)) * mRows > kReach) {
        TLogFile::Get()->Printf("labyrinth %s: cells of %d x %d refused", mName.c_str(), width, height);
        width = height = 0;
    }
    const int originX = WholePixels(GetX()), originY = WholePixels(GetY());
    // mBlocked runs parallel to mCells, same size and same CellIndex order; every cell starts
    // free.
    mCells.assign(static_cast<size_t>(mRows) * static_cast<size_t>(mColumns), TRect());
    mBlocked.assign(mCells.size(), 0);
    for (int i = 0; i < mRows; ++i) {
        for (int j = 0; j < mColumns; ++j) {
            // Origin (100, 50) with 40 x 30 cells puts cell (2, 3) at x = 100 + 3*40 = 220, y = 50
            // + 2*30 = 110.
            mCells[CellIndex(i, j)] = {originX + j * width, originY + i * height, width, height};
        }
    }
    // Without a "rect" there is no "map_desc" after it either.
    LoadMap(rect != nullptr ? rect->NextSiblingElement("map_desc") : nullptr);
}

void TLabyrinthObject::LoadMap(const TiXmlElement* description) {
    mBallRow = ReadXmlInt(description, "start_i", 0);
    mBallColumn = ReadXmlInt(description, "start_j", 0);
    mEndRow = ReadXmlInt(description, "end_i", 0);
    mEndColumn = ReadXmlInt(description, "end_j", 0);
    // With an empty grid the fallback 0,0 is still outside it; PlaceBall, CanMoveTo and MoveBallTo
    // all check IsInGrid for that case.
    if (!IsInGrid(mBallRow, mBallColumn)) {
        TLogFile::Get()->Printf("labyrinth %s: start cell %d,%d outside its grid", mName.c_str(), mBallRow,
                                mBallColumn);
        mBallRow = mBallColumn = 0;
    }
    if (!IsInGrid(mEndRow, mEndColumn)) {
        TLogFile::Get()->Printf("labyrinth %s: end cell %d,%d outside its grid", mName.c_str(), mEndRow, mEndColumn);
        // -1,-1 matches no cell the ball can reach, since MoveBallTo takes only cells inside the
        // grid, so the puzzle then never solves.
        mEndRow = mEndColumn = -1;
    }
    // Taken after the fallback, so EndRunForRestore returns the ball to the same cell it started
    // on.
    mStartRow = mBallRow;
    mStartColumn = mBallColumn;
    int row = 0;
    bool logged = false;
    for (const TiXmlElement* map = description != nullptr ? description->FirstChildElement("map") : nullptr;
         map != nullptr; map = map->NextSiblingElement("map"), ++row) {
        std::vector<std::string> values;
        SplitString(ReadXmlString(map, "row", "").c_str(), ' ', values);
        // One line a file for the rows that do not fit; those beyond the grid end the reading.
        if ((row >= mRows || static_cast<int>(values.size()) > mColumns) && !logged &&
            FirstInXmlFile(description, "labyrinth map row")) {
            logged = true;
            TLogFile::Get()->Printf("labyrinth %s: map row %d does not fit %d x %d", mName.c_str(), row, mRows,
                                    mColumns);
        }
        if (row >= mRows) {
            break;
        }
        // Values beyond mColumns are ignored; a short row leaves its remaining cells free.
        for (int j = 0; row < mRows && j < std::min(mColumns, static_cast<int>(values.size())); ++j) {
            // Only a value of exactly 1 blocks a cell; every other value leaves it free.
            mBlocked[CellIndex(row, j)] = ParseListInt(values[static_cast<size_t>(j)]) == 1;
        }
    }
}

bool TLabyrinthObject::IsInGrid(int row, int column) const {
    return row >= 0 && row < mRows && column >= 0 && column < mColumns;
}

bool TLabyrinthObject::IsBlocked(int row, int column) const {
    // Cells outside the grid count as blocked.
    return !IsInGrid(row, column) || mBlocked[CellIndex(row, column)] != 0;
}

size_t TLabyrinthObject::CellIndex(int row, int column) const {
    // Row-major: with 5 columns, cell (2, 3) is 2*5 + 3 = 13.
    return static_cast<size_t>(row) * static_cast<size_t>(mColumns) + static_cast<size_t>(column);
}

const TRect& TLabyrinthObject::CellAt(int row, int column) const {
    return mCells[CellIndex(row, column)];
}

void TLabyrinthObject::CellCentre(int row, int column, int& x, int& y) const {
    const TRect& cell = CellAt(row, column);
    // Integer halves: a cell 41 wide at x 220 centres at 240.
    x = cell.x + cell.w / 2;
    y = cell.y + cell.h / 2;
}

void TLabyrinthObject::LoadResources() {
    TObject::LoadResources();
    if (mBall == nullptr) {
        mBall = FindChildById(mBallId);
    }
    if (mBall != nullptr) {
        mBall->LoadResources();
    }
}

void TLabyrinthObject::UnloadResources() {
    TObject::UnloadResources();
    if (mBall != nullptr) {
        mBall->UnloadResources();
    }
}

void TLabyrinthObject::OnSpaceShow() {
    TObject::OnSpaceShow();
    PlaceBall();
}

void TLabyrinthObject::PlaceBall() {
    TObject* ball = GetBall();
    if (ball != nullptr && IsInGrid(mBallRow, mBallColumn)) {
        int x = 0, y = 0;
        CellCentre(mBallRow, mBallColumn, x, y);
        ball->SetPosition(static_cast<float>(x), static_cast<float>(y), true);
    }
}

void TLabyrinthObject::EndRunForRestore() {
    mBallMover.queue.clear();
    mBallMover.moving = false;
    mBallRow = mStartRow;
    mBallColumn = mStartColumn;
    PlaceBall();
}

// Every cell from the target back towards the ball (the ball's own cell left out) must be free.
bool TLabyrinthObject::CanMoveTo(int row, int column) const {
    if (!IsInGrid(row, column) || !IsInGrid(mBallRow, mBallColumn)) {
        return false;
    }
    // Walks from the target towards the ball; with the ball in column 5 and the target in column
    // 2, columns 2, 3 and 4 are checked.
    if (row == mBallRow && column != mBallColumn) {
        const int step = column < mBallColumn ? 1 : -1;
        for (int j = column; j != mBallColumn; j += step) {
            if (IsBlocked(row, j)) {
                return false;
            }
        }
        return true;
    }
    if (column == mBallColumn && row != mBallRow) {
        const int step = row < mBallRow ? 1 : -1;
        for (int i = row; i != mBallRow; i += step) {
            if (IsBlocked(i, column)) {
                return false;
            }
        }
        return true;
    }
    // A diagonal target or the ball's own cell is refused.
    return false;
}

void TLabyrinthObject::MoveBallTo(int row, int column) {
    if (!IsInGrid(row, column) || !IsInGrid(mBallRow, mBallColumn)) {
        return;
    }
    // Cells covered along the row or column; 3 cells glide for 0.3 seconds.
    const int distance = std::max(std::abs(row - mBallRow), std::abs(column - mBallColumn));
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
    CellCentre(mBallRow, mBallColumn, fromX, fromY);
    CellCentre(row, column, toX, toY);
    // A new glide replaces one still running.
    mBallMover.queue.clear();
    mBallMover.MoveTo(fromX, fromY, toX, toY, static_cast<float>(distance) * kSecondsPerCell);
    // The logical cell moves now, so a click during the glide is judged from the target.
    mBallRow = row;
    mBallColumn = column;
    if (TObject* ball = GetBall()) {
        // The ball stays activated for the glide; Update deactivates it on arrival.
        ball->ActivateDefault();
    }
}

bool TLabyrinthObject::OnMouseDown(TMouseEvent* event) {
    if (mLocked) {
        return false;
    }
    // Only a press of exactly the left button alone is weighed against the cells.
    if (event->buttons == 1) {
        for (int i = 0; i < mRows; ++i) {
            for (int j = 0; j < mColumns; ++j) {
                const TRect& cell = CellAt(i, j);
                // Half-open bounds: the right and bottom edges belong to the next cell.
                if (event->x < cell.x || event->x >= cell.x + cell.w || event->y < cell.y ||
                    event->y >= cell.y + cell.h) {
                    continue;
                }
                if (CanMoveTo(i, j)) {
                    MoveBallTo(i, j);
                    PlayObjectSound(GetRootSpace() != nullptr ? "move" : mSound);
                    mBlockedClick = false;
                    return TObject::OnMouseDown(event);
                }
                // A blocked cell sets the hint flag and the scan goes on; the press still reaches
                // the base handler below.
                TSoundManager::GetInstance()->PlaySound("need_tool");
                mBlockedClick = true;
            }
        }
    }
    return TObject::OnMouseDown(event);
}

bool TLabyrinthObject::Update(float seconds) {
    TObject::Update(seconds);
    // This override always reports false, whether or not the ball moved.
    if (!mBallMover.moving) {
        return false;
    }
    const bool arrived = mBallMover.Update(seconds);
    TObject* ball = GetBall();
    if (ball != nullptr) {
        // The ball's position is snapped to whole pixels on each step.
        ball->SetPosition(static_cast<float>(WholePixels(mBallMover.currentX)),
                          static_cast<float>(WholePixels(mBallMover.currentY)), true);
    }
    if (!arrived) {
        return false;
    }
    if (ball != nullptr) {
        ball->DeactivateDefault();
    }
    // Every arrival at the end solves the puzzle again and raises its event again.
    if (mBallRow == mEndRow && mBallColumn == mEndColumn) {
        mSolved = true;
        ApplyAfterEvent(0);
    }
    return false;
}

std::string TLabyrinthObject::GetStatusHint() const {
    // mHintKeys is read only after a blocked click, and only its first entry.
    return mBlockedClick && !mHintKeys.empty() ? mHintKeys[0] : std::string();
}
