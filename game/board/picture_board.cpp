/*
 * Runs the picture-level board. Each cell draws its tile over the picture at a fade that rests at
 * 1. The item's OnLayoutSolved runs that fade to 0 over kRevealSeconds, and the layout's
 * OnLayoutSolved starts a kCompletionSeconds timer. After the solve, the next mouse release on the
 * board or the end of the timer calls Complete. Complete sets the flag that IsSolved also
 * requires, stops the timer, clears the drag marks and runs OnCellsPainted with a count of 0.
 */
#include "picture_board.h"

#include "data/tilesets.h"

MosaicItemShowImage_t::MosaicItemShowImage_t(const TMosaicCell& cell, const TNumberPainter& numbers, int cellWidth,
                                             int cellHeight)
    : MysteryMosaicItem_t(cell, numbers, cellWidth, cellHeight) {
    // Starts fully shown with no run, so Update leaves the tile opaque until OnLayoutSolved starts
    // the fade.
    mOverlayFade.SetValue(1.0f);
}

bool MosaicItemShowImage_t::Update(float seconds) {
    if (mOverlayFade.running) {
        mOverlayFade.Update(seconds);
    }
    // Reports false even while the fade is running.
    return false;
}

void MosaicItemShowImage_t::DrawOverlay(float alpha) {
    DrawTileOverlay(alpha * mOverlayFade.current);
    // The tile follows the cell's fade times the caller's alpha. The base overlay is drawn only on
    // a solved hidden-reward cell or while the developer mark is set.
    if ((GetCell().hiddenReward && IsSolved()) || mDeveloperMark) {
        MosaicItem_t::DrawOverlay(alpha);
    }
    DrawDragNumber(alpha);
}

void MosaicItemShowImage_t::OnLayoutSolved() {
    // Runs from 1 to 0 over two seconds, so the tile uncovers the picture beneath it.
    mOverlayFade.Set(1.0f, 0.0f, kRevealSeconds, true);
}

MosaicLayoutShowImage_t::MosaicLayoutShowImage_t() {
    GetBoard().SetGap(2);
    mCompletionTimer.SetValue(0.0f);
}

void MosaicLayoutShowImage_t::ResetSelection() {
    MosaicLayoutMysteryLand_t::ResetSelection();
    mCompleted = false;
    mCompletionTimer.SetValue(0.0f);
}

bool MosaicLayoutShowImage_t::IsSolved() {
    // Both are needed: the base rules' solve alone only starts the completion timer and does not
    // end the level.
    return MosaicLayoutMysteryLand_t::IsSolved() && mCompleted;
}

bool MosaicLayoutShowImage_t::OnMouseUp(int x, int y, int button) {
    // Until the board's solved flag is set, a release ends a stroke as usual; after it, any
    // release completes the level.
    if (!GetBoard().IsSolvedFlagSet()) {
        return MosaicLayoutMysteryLand_t::OnMouseUp(x, y, button);
    }
    Complete();
    return true;
}

void MosaicLayoutShowImage_t::OnLayoutSolved() {
    MosaicLayoutMysteryLand_t::OnLayoutSolved();
    mCompletionTimer.Set(0.0f, 1.0f, kCompletionSeconds, true);
}

bool MosaicLayoutShowImage_t::Update(float seconds) {
    // Update returns true when the timer reaches its end, so after kCompletionSeconds with no
    // release the level completes by itself.
    if (mCompletionTimer.running && mCompletionTimer.Update(seconds)) {
        Complete();
    }
    return MosaicLayoutMysteryLand_t::Update(seconds);
}

// The release that completes the level is no stroke, so it would leave a drag's numbers standing over the
// revealed picture until the board is hidden: completion takes them away.
void MosaicLayoutShowImage_t::Complete() {
    // Stopping the timer keeps its end from calling Complete a second time after a release has
    // already completed the level.
    mCompletionTimer.SetValue(0.0f);
    mCompleted = true;
    GetBoard().ClearDragMarks();
    OnCellsPainted(0);
}

bool MosaicLayoutShowImage_t::GetHighlightLines() const {
    return MosaicLayoutMysteryLand_t::GetHighlightLines() && !GetBoard().IsSolvedFlagSet();
}

bool MosaicLayoutShowImage_t::GetShowHoverMark() const {
    return !GetBoard().IsSolvedFlagSet();
}

std::unique_ptr<MosaicItem_t> MosaicLayoutShowImage_t::CreateCell(const TMosaicCell& cell) {
    const TGridGeometry& geometry = GetBoard().GetGeometry();
    auto item =
        std::make_unique<MosaicItemShowImage_t>(cell, GetStrokeNumbers(), geometry.cellWidth, geometry.cellHeight);
    GiveTileReach(*item);
    return item;
}

// A colour takes its tile by position, as on the plain board; the other values by type.
const TTile* MosaicLayoutShowImage_t::OverlayTileFor(int value) const {
    const TTileset* tileset = GetTileset();
    if (tileset == nullptr) {
        return nullptr;
    }
    // Values of 1 and up are colours looked up by position; 0 and below are looked up by type.
    return value >= 1 ? tileset->GetTileForValue(value) : tileset->GetTileOfType(value);
}
