/*
 * Draws one board cell and saves its state. The item keeps pointers to the cell's data and to the
 * number painter, so both must outlive it. It places the tile and overlay images at the cell's
 * position and mirrors the current tile's texture. It picks an over-colour by tile sprite or by a
 * fixed index. It draws the tile, the reward or developer overlay, and the drag number, all faded
 * together. Write and Read store the cell's player and visibility as a 32-bit int followed by one
 * byte.
 */
#include "mosaic_item.h"

#include "app/buffer.h"
#include "app/renderer.h"
#include "data/game_settings.h"
#include "data/tilesets.h"

MosaicItem_t::MosaicItem_t(const TMosaicCell& cell, const TNumberPainter& numbers) : mCell(&cell), mNumbers(&numbers) {
    MosaicItem_t::SetGeometry(cell.x, cell.y, cell.row, cell.column, cell.w, cell.h);
    if (cell.hiddenReward) {
        mOverlayImage.SetImage(kRewardOverlay);
    }
    // The fade starts at 1, so a new cell is fully visible.
    mFade.SetValue(1.0f);
}

// Only the x and y position are used.
void MosaicItem_t::SetGeometry(int x, int y, int /*row*/, int /*column*/, int /*w*/, int /*h*/) {
    mTileImage.SetPosition(static_cast<float>(x), static_cast<float>(y), false);
    mOverlayImage.SetPosition(static_cast<float>(x), static_cast<float>(y), false);
}

void MosaicItem_t::SetTile(const TTile* tile) {
    // Taken again on every call: the tile's texture comes and goes with its tileset.
    const bool changed = tile != mTile;
    mTile = tile;
    if (changed) {
        SetOverColor();
    }
    if (tile != nullptr) {
        mTileImage.CopyTexture(tile->mImage);
    } else {
        // Without a tile, the texture is cleared, so the tile image has nothing to show.
        mTileImage.mTexture.Reset();
    }
}

void MosaicItem_t::SetOverColor() {
    const TMosaicColorTable& table = TMosaicColorTable::Get();
    // An index of -1 means the colour is looked up by the tile's sprite, or by an empty id when
    // there is no tile. Any other index selects a colour from the table directly.
    mOverColour = mOverColourIndex == -1 ? table.GetColorById(mTile != nullptr ? mTile->mSprite : "")
                                         : table.GetColorByIndex(mOverColourIndex);
}

void MosaicItem_t::Write(TBaseBuffer& buffer) const {
    buffer.WriteInt32(mCell->player);
    buffer.WriteByte(mCell->visible ? 1 : 0);
}

// Reads in the same order that Write writes. The values are returned, not applied to the cell, and
// any nonzero byte counts as visible.
MosaicItem_t::TSavedCell MosaicItem_t::Read(TBaseBuffer& buffer) const {
    TSavedCell saved;
    saved.player = buffer.ReadInt32();
    saved.visible = buffer.ReadByte() != 0;
    return saved;
}

bool MosaicItem_t::Update(float seconds) {
    if (mFade.running) {
        mFade.Update(seconds);
    }
    // A cell never reports itself finished.
    return false;
}

void MosaicItem_t::Draw(float alpha) {
    const float faded = alpha * mFade.current;
    mTileImage.mAlpha = faded;
    mTileImage.Draw(1.0f);
    // The reward overlay appears only once a hidden-reward cell is solved. The developer mark
    // forces the overlay regardless.
    if ((mCell->hiddenReward && IsSolved()) || mDeveloperMark) {
        DrawOverlay(alpha);
    }
    if (mCell->dragNumber > 0) {
        mNumbers->Draw(mCell->dragNumber,
                       {mCell->x, mCell->y + kDragNumberOffsetY, kDragNumberWidth, kDragNumberHeight}, faded);
    }
}

void MosaicItem_t::DrawOverlay(float alpha) {
    mOverlayImage.mAlpha = alpha * mFade.current;
    mOverlayImage.Draw(1.0f);
    // The developer square is drawn only for cells at non-negative coordinates, and only when a
    // renderer exists.
    if (mDeveloperMark && mCell->x >= 0 && mCell->y >= 0) {
        if (TRenderer* renderer = GetRenderer()) {
            renderer->FillRect(mCell->x, mCell->y, kDeveloperMarkSize, kDeveloperMarkSize, TColor{0, 0, 1, 1});
        }
    }
}

void MosaicItem_t::DrawSpark(float /*alpha*/) {
    if (mSpark) {
        // The frame is given the cell's centre, and the alpha passed in is ignored.
        DrawRectFrame(mCell->x + mCell->w / 2, mCell->y + mCell->h / 2, kSparkSize, kSparkSize, TColor{1, 0, 0, 1});
    }
}
