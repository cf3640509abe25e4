/*
 * Loads a level into the rules board and rebuilds one drawn item per rules cell over it. It also
 * saves and restores the cells' values, passes pointer events to the rules while the board is
 * shown, fades the board alpha, and relays the rules' events either to item hooks or to the layout
 * listener. Load reads the file; LoadSource has TakeLayout hand the document to the rules, then
 * rebuilds images, items, over-colours, hidden marks and clue backgrounds in that order. Items and
 * rules cells are matched by row and column through GetItem and ItemOf, and mLoading keeps events
 * raised during a load away from items that are about to be replaced.
 */
#include "mosaic_layout.h"

#include <algorithm>

#include <tinyxml.h>

#include "app/buffer.h"
#include "app/data_bounds.h"
#include "app/xml_reader.h"
#include "data/level_layout_file.h"
#include "data/tilesets.h"

// The board is told about the layout as listener and cell hooks first, so every event it raises
// from here on reaches this object; the position starts at the grid origin the default geometry
// holds.
MosaicLayout_t::MosaicLayout_t() {
    mBoard.SetListener(this);
    mBoard.SetCellHooks(this);
    ConnectBoardLog(mBoard);
    // The hover mark and line highlight are the same pictures on every board.
    mHoverMark.SetImage(kHoverMark);
    mHighlight.SetImage(kLineHighlight);
    const TGridGeometry& geometry = mBoard.GetGeometry();
    DrawObject::SetPosition(static_cast<float>(geometry.originX), static_cast<float>(geometry.originY), false);
}

bool MosaicLayout_t::Load(const std::string& file, bool singleColour) {
    return LoadSource(ReadXmlSource(file), singleColour);
}

bool MosaicLayout_t::LoadSource(const TXmlSource& source, bool singleColour) {
    const bool loaded = TakeLayout(source, singleColour);
    // The parsed root is released after the take whether or not it succeeded, so a failed load
    // leaves no document held.
    ReleaseXmlRoot();
    if (!loaded) {
        return false;
    }
    // The candidates pointed at the old items.
    mHintCells.clear();
    LoadBoardImages();
    // The item grid has to exist before the next two steps, which walk mItems; the hint list was
    // cleared just above because this call destroys the items it pointed at.
    CreateGrid(mBoard.GetRows(), mBoard.GetCols());
    AssignOverColours(GetTileset());
    // Reapplies the remembered developer setting, so marks survive a reload.
    ShowHiddenCellMarks(mHiddenCellMarks);
    BuildClueBackgrounds();
    const TGridGeometry& geometry = mBoard.GetGeometry();
    DrawObject::SetPosition(static_cast<float>(geometry.originX), static_cast<float>(geometry.originY), false);
    mW = static_cast<float>(mBoard.GetPixelWidth());
    mH = static_cast<float>(mBoard.GetPixelHeight());
    // Runs last, when items, geometry and size already match the new level.
    AfterLoad();
    return true;
}

// The rules take the level, then the steps of other boards read the same document.
bool MosaicLayout_t::TakeLayout(const TXmlSource& source, bool singleColour) {
    const TiXmlElement* root = ParseXmlRoot(source);
    if (root == nullptr) {
        return false;
    }
    TXmlRootWalk walk;
    TLevelLayoutData data;
    // An element that is not a level layout returns here, before the rules are given anything.
    if (!ReadLevelLayoutRoot(root, source.mName, data)) {
        return false;
    }
    // The rules replace their cells during the load, so the items wait until it is over.
    mLoading = true;
    // While mLoading is set, ItemOf answers null, so hooks and listener calls raised by the rules
    // during their load never reach items of the old cells.
    const bool loaded = mBoard.Load(data, singleColour);
    mLoading = false;
    if (!loaded) {
        return false;
    }
    mBomb = false;
    // FirstChildElement gives null when the layout has no "info" element, so an override must
    // accept null.
    LoadExtraInfo(root->FirstChildElement("info"));
    LoadScene(root);
    return true;
}

bool MosaicLayout_t::GetHintCells(std::vector<MosaicItem_t*>& cells) {
    // The list is rebuilt on each call, and the caller's vector is replaced by a copy of it.
    mHintCells.clear();
    for (TMosaicCell* cell : mBoard.FindHintCells()) {
        mHintCells.push_back(GetItem(cell->row, cell->column));
    }
    cells = mHintCells;
    return !mHintCells.empty();
}

void MosaicLayout_t::LoadBoardImages() {
    mClueCross[kRows].SetImage(kRowCross);
    mClueCross[kColumns].SetImage(kColumnCross);
    mNumbers.Load();
    for (TNumberPainter& numbers : mClueNumbers) {
        numbers.Load();
    }
}

void MosaicLayout_t::CreateGrid(int rows, int cols) {
    mItems.clear();
    // Both sizes are held to the rules' grid: asking for 12 rows on a 10-row board gives 10, and a
    // negative count gives 0.
    mItemRows = std::clamp(rows, 0, mBoard.GetRows());
    mItemCols = std::clamp(cols, 0, mBoard.GetCols());
    for (int row = 0; row < mItemRows; ++row) {
        for (int column = 0; column < mItemCols; ++column) {
            // Pushed row by row, so the item of row r and column c sits at r * mItemCols + c,
            // which is the index GetItem uses.
            mItems.push_back(CreateCell(mBoard.GetCell(row, column)));
        }
    }
}

// Hidden cells get index 0. Visible cells get the mOverColor of the first tile whose mMast equals
// the cell's solution: with tiles of mMast 1, 3 and 3 and a solution of 3, the second tile wins.
// With no match, or no tileset (the loop then walks an empty vector), they keep -1.
void MosaicLayout_t::AssignOverColours(const TTileset* tileset) {
    for (const auto& item : mItems) {
        const TMosaicCell& cell = item->GetCell();
        item->mOverColourIndex = 0;
        if (cell.visible) {
            item->mOverColourIndex = -1;
            for (const TTile& tile : tileset != nullptr ? tileset->mTiles : std::vector<TTile>{}) {
                if (tile.mMast == cell.solution) {
                    item->mOverColourIndex = tile.mOverColor;
                    break;
                }
            }
        }
        item->SetOverColor();
    }
}

// Items are written in mItems order, so RestoreState needs an item grid of the same size and order
// as the one that was saved.
void MosaicLayout_t::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    for (const auto& item : mItems) {
        item->Write(writer);
    }
}

// Each item reads its own record and the values go to the rules cell at its row and column;
// committed values are left unchanged.
void MosaicLayout_t::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    // A cell holds a colour, a cross or nothing; the first value beyond them is logged, the rest held alike.
    bool logged = false;
    for (const auto& item : mItems) {
        const MosaicItem_t::TSavedCell saved = item->Read(reader);
        TMosaicCell& cell = mBoard.CellAt(item->GetCell().row, item->GetCell().column);
        // Out-of-range values are clamped, for example a value above kMaxColours becomes
        // kMaxColours. Only the first of them goes through HoldInt with a log owner; every later
        // one is simply clamped.
        int player = std::clamp(saved.player, mosaic::kErrorCross, mosaic::kMaxColours);
        if (player != saved.player && !logged) {
            logged = true;
            const std::string owner = mName.empty() ? std::string("board") : LogOwner("board");
            player = HoldInt(saved.player, mosaic::kErrorCross, mosaic::kMaxColours, owner, "saved cell");
        }
        // Player and shown take the same value, so the restored cell is drawn with what it holds.
        cell.player = cell.shown = player;
        cell.visible = saved.visible;
    }
}

void MosaicLayout_t::ReleaseAll() {
    // Walks the rules' grid directly, so cells without an item are hidden too.
    for (int row = 0; row < mBoard.GetRows(); ++row) {
        for (int column = 0; column < mBoard.GetCols(); ++column) {
            mBoard.CellAt(row, column).visible = false;
        }
    }
}

void MosaicLayout_t::Reset() {
    // Cells are reached through their items, so a grid built smaller than the rules' leaves the
    // other cells as they were.
    for (const auto& item : mItems) {
        TMosaicCell& cell = mBoard.CellAt(item->GetCell().row, item->GetCell().column);
        cell.player = cell.shown = mosaic::kUntouched;
        cell.committed = {};
        cell.hiddenReward = false;
        item->mSpark = false;
    }
}

void MosaicLayout_t::ShowSolution(bool on) {
    for (int row = 0; row < mBoard.GetRows(); ++row) {
        for (int column = 0; column < mBoard.GetCols(); ++column) {
            TMosaicCell& cell = mBoard.CellAt(row, column);
            // Hidden cells are skipped. Turning the view off writes kUntouched rather than the
            // value a cell held before.
            if (cell.visible) {
                mBoard.SetCell(cell, {on ? cell.solution : mosaic::kUntouched, 0}, false);
            }
        }
    }
}

void MosaicLayout_t::ShowHiddenCellMarks(bool on) {
    // Remembered so that the next load marks its new items the same way.
    mHiddenCellMarks = on;
    for (const auto& item : mItems) {
        item->mDeveloperMark = on && item->GetCell().hiddenReward;
    }
}

std::unique_ptr<MosaicItem_t> MosaicLayout_t::CreateCell(const TMosaicCell& cell) {
    return std::make_unique<MosaicItem_t>(cell, mNumbers);
}

MosaicItem_t* MosaicLayout_t::GetItem(int row, int column) {
    // Bounds are those of the item grid, not the rules'; with 10 columns, row 2 and column 3 gives
    // index 23, which is still checked against the vector's size.
    if (row < 0 || column < 0 || row >= mItemRows || column >= mItemCols) {
        return nullptr;
    }
    const size_t index = static_cast<size_t>(row) * static_cast<size_t>(mItemCols) + static_cast<size_t>(column);
    return index < mItems.size() ? mItems[index].get() : nullptr;
}

MosaicItem_t* MosaicLayout_t::ItemOf(const TMosaicCell& cell) {
    if (mLoading) {
        return nullptr;
    }
    MosaicItem_t* item = GetItem(cell.row, cell.column);
    // The item at that place must hold this very cell, so a cell of another grid or one replaced
    // since gives null.
    return item != nullptr && &item->GetCell() == &cell ? item : nullptr;
}

const TTileset* MosaicLayout_t::GetTileset() const {
    return GetCurrentTileset();
}

const StaticImage* MosaicLayout_t::GetTileData(int value) const {
    const TTileset* tileset = GetTileset();
    const TTile* tile = tileset != nullptr ? tileset->GetTileForValue(value) : nullptr;
    return tile != nullptr ? &tile->mImage : nullptr;
}

// The run is unused; only the label and the rectangle are kept.
TMosaicNumberItem MosaicLayout_t::CreateNumberItem(const TMosaicRun& /*run*/, int label, int x, int y, int w,
                                                   int h) const {
    TMosaicNumberItem number;
    number.rect = {x, y, w, h};
    number.value = label;
    return number;
}

const StaticImage* MosaicLayout_t::GetTileImageByGroup(int mast, int group) const {
    const TTileset* tileset = GetTileset();
    const TTile* tile = tileset != nullptr ? tileset->GetTileByGroup(mast, group) : nullptr;
    return tile != nullptr ? &tile->mImage : nullptr;
}

bool MosaicLayout_t::OnMouseDown(int x, int y, int button) {
    // Outside the shown mode a press does not reach the rules but still resets their stroke
    // counters.
    if (mMode != kModeShown) {
        mBoard.ResetStrokeCounters();
        return false;
    }
    mBoard.Press(x, y, button);
    return true;
}

bool MosaicLayout_t::OnMouseMove(int x, int y) {
    if (mMode != kModeShown) {
        return false;
    }
    mBoard.Move(x, y);
    return true;
}

bool MosaicLayout_t::OnMouseDrag(int x, int y, int button) {
    if (mMode != kModeShown) {
        return false;
    }
    mBoard.Drag(x, y, button);
    return true;
}

bool MosaicLayout_t::OnMouseUp(int x, int y, int button) {
    if (mMode != kModeShown) {
        return false;
    }
    mBoard.Release(x, y, button);
    return true;
}

// The alpha moves 0.1 per call, whatever the elapsed seconds, so a full fade takes about ten
// calls; both fades end in the shown mode, clamped to 1 or 0.
bool MosaicLayout_t::Update(float seconds) {
    if (mMode == kModeFadingIn) {
        mAlpha += kAlphaStep;
        if (mAlpha >= 1.0f) {
            mAlpha = 1.0f;
            mMode = kModeShown;
        }
    } else if (mMode == kModeFadingOut) {
        mAlpha -= kAlphaStep;
        if (mAlpha <= 0.0f) {
            mAlpha = 0.0f;
            mMode = kModeShown;
        }
    }
    // Items update in every mode, and their results are ignored; the board itself always answers
    // false.
    for (const auto& item : mItems) {
        item->Update(seconds);
    }
    return false;
}

void MosaicLayout_t::OnCellColourSet(const TMosaicCell& cell) {
    // A hook reaches an item only when ItemOf finds one, so nothing happens during a load.
    if (MosaicItem_t* item = ItemOf(cell)) {
        item->OnColourSet();
    }
}

void MosaicLayout_t::OnCellRunCompleted(const TMosaicCell& cell) {
    if (MosaicItem_t* item = ItemOf(cell)) {
        item->OnRunCompleted();
    }
}

void MosaicLayout_t::OnCellLayoutSolved(const TMosaicCell& cell) {
    if (MosaicItem_t* item = ItemOf(cell)) {
        item->OnLayoutSolved();
    }
}

void MosaicLayout_t::OnLayoutSolved() {
    if (mLayoutListener != nullptr) {
        mLayoutListener->OnLayoutSolved();
    }
}

void MosaicLayout_t::OnCellVisited(const TMosaicCell& cell) {
    if (mLayoutListener != nullptr) {
        // Unlike the hooks, listener calls go out even when ItemOf gives null, so the listener
        // must accept a null item.
        mLayoutListener->OnCellVisited(ItemOf(cell));
    }
}

void MosaicLayout_t::OnCellFilled(const TMosaicCell& cell) {
    if (mLayoutListener != nullptr) {
        mLayoutListener->OnCellFilled(ItemOf(cell));
    }
}

void MosaicLayout_t::OnCellWrong(const TMosaicCell& cell) {
    if (mLayoutListener != nullptr) {
        mLayoutListener->OnCellWrong(ItemOf(cell));
    }
}

void MosaicLayout_t::OnMistakes(int count) {
    if (mLayoutListener != nullptr) {
        mLayoutListener->OnMistakes(count);
    }
}

void MosaicLayout_t::OnCellHover(const TMosaicCell& cell) {
    if (mLayoutListener != nullptr) {
        mLayoutListener->OnCellHover(ItemOf(cell));
    }
}

void MosaicLayout_t::OnCellsPainted(int count) {
    if (mLayoutListener != nullptr) {
        mLayoutListener->OnCellsPainted(count);
    }
}

void MosaicLayout_t::OnHiddenCellFound(const TMosaicCell& cell) {
    if (mLayoutListener != nullptr) {
        mLayoutListener->OnHiddenCellFound(ItemOf(cell));
    }
}
