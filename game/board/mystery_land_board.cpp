#include "mystery_land_board.h"

#include <SDL.h>
#include <tinyxml.h>

#include <algorithm>

#include "app/renderer.h"
#include "app/screen_offset.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "data/tilesets.h"
#include "graphics/cadr_image.h"
#include "graphics/texture.h"
#include "objects/clouds_object.h"
#include "objects/morphing_object.h"
#include "objects/scoped_clip.h"
#include "rooms/effector.h"

namespace {

// Where to put a draw of a span of design pixels [from, from + length) at the render scale, and how much
// to stretch it, so that it covers the output pixels between its two ends as the renderer places them
// (each end times the scale, truncated). The renderer truncates a draw's corner and size on their own:
// half a pixel inside each whole value lands on it whatever the float rounding.
struct TFittedSpan {
    float start = 0;
    float scale = 1;
};

TFittedSpan FitSpan(int from, int length, float renderScale) {
    const int first = WholePixels(static_cast<float>(from) * renderScale);
    const int end = WholePixels(static_cast<float>(from + length) * renderScale);
    const float inside = first < 0 ? -0.5f : 0.5f;
    return {(static_cast<float>(first) + inside) / renderScale,
            (static_cast<float>(end - first) + 0.5f) / renderScale / static_cast<float>(length)};
}

} // namespace

MysteryMosaicItem_t::MysteryMosaicItem_t(const TMosaicCell& cell, const TNumberPainter& numbers, int cellWidth,
                                         int cellHeight)
    : MosaicItem_t(cell, numbers), mNumbers(&numbers) {
    mPart = {cell.column * cellWidth, cell.row * cellHeight, cellWidth, cellHeight};
    mTileOverlay.SetPosition(static_cast<float>(cell.x), static_cast<float>(cell.y), false);
}

void MysteryMosaicItem_t::SetOverlayTile(const TTile* tile) {
    mHasOverlay = tile != nullptr;
    // Taken again on every call: the tile's texture comes and goes with its tileset.
    if (mHasOverlay) {
        mTileOverlay.CopyTexture(tile->mImage);
    } else {
        mTileOverlay.mTexture.Reset();
    }
}

void MysteryMosaicItem_t::SetTileReach(int width, int height) {
    mTileReachW = width;
    mTileReachH = height;
}

void MysteryMosaicItem_t::Draw(float alpha) {
    if (mPicture != nullptr) {
        DrawPicturePart(alpha);
    }
    if ((GetCell().hiddenReward && IsSolved()) || mDeveloperMark) {
        MosaicItem_t::DrawOverlay(alpha);
    }
}

// The picture itself is moved and cut, so the rest of its own drawing state applies to every part; it is
// left at the last cell that drew it.
void MysteryMosaicItem_t::DrawPicturePart(float alpha) {
    const TMosaicCell& cell = GetCell();
    mPicture->SetPosition(static_cast<float>(cell.x), static_cast<float>(cell.y), false);
    TRenderState& state = mPicture->mRenderState;
    state.srcX = static_cast<float>(mPart.x);
    state.srcY = static_cast<float>(mPart.y);
    state.srcW = static_cast<float>(mPart.w);
    state.srcH = static_cast<float>(mPart.h);
    state.flags |= TRenderState::kSourceRect;
    // The draw's alpha: the picture's own alpha multiplies it, as for any image.
    mPicture->Draw(alpha * mFade.current);
}

void MysteryMosaicItem_t::DrawOverlay(float alpha) {
    DrawTileOverlay(alpha * mFade.current);
    DrawDragNumber(alpha);
}

void MysteryMosaicItem_t::DrawTileOverlay(float alpha) {
    if (mHasOverlay) {
        FitTileOverlayToOutput();
        mTileOverlay.mAlpha = alpha;
        mTileOverlay.Draw(1.0f);
    }
}

// At a scaled output the renderer rounds each draw's corner and size on their own, so whole tiles would
// overlap their neighbours by a varying part of a pixel or leave a line of pixels between them open: the
// picture under the tiles would show through the open lines (beside the group lines), and a tile's reach
// into the gap would show at some seams and not at others, as dark lines like group lines. There the tile
// shows only its part within its reach, stretched from its cell's first output pixel to the next cell's,
// so neighbours meet exactly and every seam is drawn alike. At scale 1 the tile is drawn whole.
void MysteryMosaicItem_t::FitTileOverlayToOutput() {
    const TMosaicCell& cell = GetCell();
    TRenderState& state = mTileOverlay.mRenderState;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    if (SDL_Renderer* renderer = GetSDLRenderer()) {
        SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    }
    const int tileW = mTileOverlay.mTexture ? mTileOverlay.mTexture->GetWidth() : 0;
    const int tileH = mTileOverlay.mTexture ? mTileOverlay.mTexture->GetHeight() : 0;
    if ((scaleX == 1.0f && scaleY == 1.0f) || !(scaleX > 0.0f) || !(scaleY > 0.0f) || mTileReachW <= 0 ||
        mTileReachH <= 0 || tileW <= 0 || tileH <= 0) {
        state.flags &= ~TRenderState::kSourceRect;
        mTileOverlay.SetPosition(static_cast<float>(cell.x), static_cast<float>(cell.y), false);
        mTileOverlay.SetScaleXY(1.0f, 1.0f);
        return;
    }
    const int shownW = std::min(tileW, mTileReachW);
    const int shownH = std::min(tileH, mTileReachH);
    const TFittedSpan across = FitSpan(cell.x + gScreenOffset.x, shownW, scaleX);
    const TFittedSpan down = FitSpan(cell.y + gScreenOffset.y, shownH, scaleY);
    state.srcX = 0;
    state.srcY = 0;
    state.srcW = static_cast<float>(shownW);
    state.srcH = static_cast<float>(shownH);
    state.flags |= TRenderState::kSourceRect;
    mTileOverlay.SetPosition(across.start - static_cast<float>(gScreenOffset.x),
                             down.start - static_cast<float>(gScreenOffset.y), false);
    mTileOverlay.SetScaleXY(across.scale, down.scale);
}

void MysteryMosaicItem_t::DrawDragNumber(float alpha) {
    const TMosaicCell& cell = GetCell();
    if (cell.dragNumber > 0) {
        mNumbers->Draw(cell.dragNumber, {cell.x, cell.y + kDragNumberOffsetY, kDragNumberWidth, kDragNumberHeight},
                       alpha * mFade.current);
    }
}

MosaicLayoutMysteryLand_t::MosaicLayoutMysteryLand_t() {
    // The picture's parts meet without seams.
    GetBoard().SetGap(0);
}

MosaicLayoutMysteryLand_t::~MosaicLayoutMysteryLand_t() = default;

void MosaicLayoutMysteryLand_t::Reset() {
    MosaicLayout_t::Reset();
    ClearScene();
}

// The animators stay until the next scene's are read; nothing reaches them in between.
void MosaicLayoutMysteryLand_t::ClearScene() {
    // The cells hold the picture, which goes with the scene.
    for (const auto& item : GetItems()) {
        static_cast<MysteryMosaicItem_t*>(item.get())->SetPicture(nullptr);
    }
    mAnimatedPicture = nullptr;
    mSceneOver.clear();
    mSceneUnder.clear();
    mClouds.reset();
    mWater.reset();
    mGenerators.clear();
}

bool MosaicLayoutMysteryLand_t::Update(float seconds) {
    MosaicLayout_t::Update(seconds);
    for (const auto& object : mSceneOver) {
        object->Update(seconds);
    }
    for (const auto& object : mSceneUnder) {
        object->Update(seconds);
    }
    for (const auto& generator : mGenerators) {
        generator->Update(seconds);
    }
    if (mClouds) {
        mClouds->Update(seconds);
    }
    if (mWater) {
        mWater->Update(seconds);
    }
    return false;
}

void MosaicLayoutMysteryLand_t::ResetSelection() {
    for (const auto& generator : mGenerators) {
        generator->Start();
    }
}

void MosaicLayoutMysteryLand_t::OnGeneratorEvent(TEventGenerator* generator) {
    for (const TSceneList* list : {&mSceneOver, &mSceneUnder}) {
        for (const auto& object : *list) {
            if (object->mId == generator->mId) {
                object->Restart();
            }
        }
    }
}

void MosaicLayoutMysteryLand_t::ShowSolution(bool /*on*/) {
    MosaicLayout_t::ShowSolution(true);
}

std::unique_ptr<MosaicItem_t> MosaicLayoutMysteryLand_t::CreateCell(const TMosaicCell& cell) {
    const TGridGeometry& geometry = GetBoard().GetGeometry();
    auto item =
        std::make_unique<MysteryMosaicItem_t>(cell, GetStrokeNumbers(), geometry.cellWidth, geometry.cellHeight);
    GiveTileReach(*item);
    return item;
}

void MosaicLayoutMysteryLand_t::GiveTileReach(MysteryMosaicItem_t& item) const {
    const TGridGeometry& geometry = GetBoard().GetGeometry();
    const TMosaicCell& cell = item.GetCell();
    item.SetTileReach(geometry.ColumnLeft(cell.column + 1) - geometry.ColumnLeft(cell.column),
                      geometry.RowTop(cell.row + 1) - geometry.RowTop(cell.row));
}

const TTile* MosaicLayoutMysteryLand_t::OverlayTileFor(int value) const {
    const TTileset* tileset = GetTileset();
    return value >= 1 || tileset == nullptr ? nullptr : tileset->GetTileOfType(value);
}

TRect MosaicLayoutMysteryLand_t::GetSceneClip() const {
    const TGridGeometry& geometry = GetBoard().GetGeometry();
    return {geometry.originX, geometry.originY, GetBoard().GetPixelWidth(), GetBoard().GetPixelHeight()};
}

// Under the cells: the stretched images, the water, the clouds and the animated picture.
void MosaicLayoutMysteryLand_t::DrawScene(float alpha) {
    for (const auto& object : mSceneUnder) {
        object->Draw(alpha);
    }
    if (mWater) {
        mWater->Draw(alpha);
    }
    if (mClouds) {
        mClouds->Draw(1.0f);
    }
    if (mAnimatedPicture != nullptr) {
        mAnimatedPicture->Draw(alpha);
    }
}

void MosaicLayoutMysteryLand_t::DrawCells() {
    if (!mVisible) {
        return;
    }
    const TScopedClip clip(GetSceneClip());
    DrawScene(mAlpha);
    for (const auto& item : GetItems()) {
        item->Draw(mAlpha);
    }
    for (const auto& object : mSceneOver) {
        if (object->mTag == 0 && object.get() != mAnimatedPicture) {
            object->Draw(mAlpha);
        }
    }
    for (const auto& item : GetItems()) {
        auto* cell = static_cast<MysteryMosaicItem_t*>(item.get());
        cell->SetOverlayTile(OverlayTileFor(cell->GetCell().shown));
        cell->DrawOverlay(mAlpha);
        DrawDeveloperHighlight(cell->GetCell());
    }
    DrawHoverMarks();
}
