/*
 * Builds, when constructed, a tree of pieces over the visible cells of the board's shown area,
 * then plays it. A random start cell gets a piece that is already in place at full alpha. Each
 * piece gets a child for each in-area, visible neighbour not yet claimed, in an order shuffled by
 * the random source. Update moves only active pieces, and a piece that has stopped at alpha 1
 * activates its children. Once every piece has arrived, the effect is done, the listener is told,
 * and Draw draws nothing more.
 */
#include "board_appear_effect.h"

#include "board/mosaic_layout.h"
#include "media/sound_manager.h"

TBoardAppearEffect::TBoardAppearEffect(const MosaicLayout_t& board, BoardAppearMosaicEffectListener* listener,
                                       TRandomSource random)
    : mBoard(board), mListener(listener), mRandom(std::move(random)) {
    mImage.SetImage(kPieceImage);
    const TMosaicBoard& rules = board.GetBoard();
    // One flag per board cell, indexed row * columns + column, so that each cell gets at most one
    // piece.
    mPlaced.assign(static_cast<size_t>(rules.GetRows() * rules.GetCols()), 0);
    const TCellBox& area = rules.GetShownArea();
    // The start cell is offset randomly inside the shown area. With area.y 2 and area.h 5, the row
    // is 2 plus a value from 0 to 3.
    mStartRow = area.y + StartOffset(area.h);
    mStartColumn = area.x + StartOffset(area.w);
    auto start = std::make_unique<TPiece>();
    TPiece& piece = *start;
    piece.row = mStartRow;
    piece.column = mStartColumn;
    // The start piece is active and already in place, so its children begin on the first Update.
    piece.active = true;
    const TMosaicCell& cell = rules.GetCell(mStartRow, mStartColumn);
    piece.mover.JumpTo(static_cast<float>(cell.x), static_cast<float>(cell.y));
    piece.alpha.SetValue(1.0f);
    mPlaced[static_cast<size_t>(mStartRow * rules.GetCols() + mStartColumn)] = 1;
    mPieces.push_back(std::move(start));
    // Depth first, each piece's children in their shuffled order; a stack instead of recursion, as a
    // large board would nest as deep as it has cells.
    std::vector<TPiece*> pending{&piece};
    while (!pending.empty()) {
        TPiece* parent = pending.back();
        pending.pop_back();
        Spread(*parent);
        // Children are pushed in reverse so the first shuffled child is popped next. A cell goes
        // to whichever piece the walk reaches first, so the order shapes the tree.
        pending.insert(pending.end(), parent->children.rbegin(), parent->children.rend());
    }
}

int TBoardAppearEffect::StartOffset(int size) {
    // A side of one cell has no cell before its last: the flight starts at its only cell.
    return size > 1 ? mRandom() % (size - 1) : 0;
}

bool TBoardAppearEffect::IsInArea(int row, int column) const {
    return mBoard.GetBoard().GetShownArea().Contains(column, row);
}

void TBoardAppearEffect::Spread(TPiece& parent) {
    const TMosaicBoard& rules = mBoard.GetBoard();
    const int row = parent.row;
    const int column = parent.column;
    const TMosaicCell& from = rules.GetCell(row, column);
    // Up, left, down, right, as row and column offsets.
    const int steps[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    for (const auto& step : steps) {
        const int r = row + step[0];
        const int c = column + step[1];
        if (!IsInArea(r, c)) {
            continue;
        }
        const TMosaicCell& cell = rules.GetCell(r, c);
        char& placed = mPlaced[static_cast<size_t>(r * rules.GetCols() + c)];
        // An invisible cell gets no piece, so the spread never passes through it.
        if (!cell.visible || placed != 0) {
            continue;
        }
        placed = 1;
        auto piece = std::make_unique<TPiece>();
        piece->row = r;
        piece->column = c;
        // The child flies from its parent's cell to its own while fading in, both over kStepTime.
        // It waits inactive until its parent arrives.
        piece->mover.StartSegment(static_cast<float>(from.x), static_cast<float>(from.y), static_cast<float>(cell.x),
                                  static_cast<float>(cell.y), kStepTime, 0, false);
        piece->alpha.Set(0.0f, 1.0f, kStepTime, true);
        parent.children.push_back(piece.get());
        mPieces.push_back(std::move(piece));
    }
    ShuffleWith(parent.children, mRandom);
}

bool TBoardAppearEffect::IsAllArrived() const {
    for (const auto& piece : mPieces) {
        if (piece->mover.moving || piece->alpha.current != 1.0f) {
            return false;
        }
    }
    return true;
}

void TBoardAppearEffect::Update(float seconds) {
    for (const auto& piece : mPieces) {
        if (!piece->active) {
            continue;
        }
        piece->alpha.Update(seconds);
        if (piece->mover.moving) {
            piece->mover.Update(seconds);
        }
        if (!piece->mover.moving && piece->alpha.current == 1.0f) {
            // Many pieces can pass this test in one frame, and the check keeps them from starting
            // the sound on top of itself.
            if (!TSoundManager::GetInstance()->IsSoundPlaying("cellmove")) {
                PlaySoundByName("cellmove");
            }
            for (TPiece* child : piece->children) {
                child->active = true;
            }
        }
    }
    if (IsAllArrived()) {
        mDone = true;
        if (mListener != nullptr) {
            mListener->OnBoardAppeared();
        }
    }
}

void TBoardAppearEffect::Draw() {
    if (mDone) {
        return;
    }
    for (const auto& piece : mPieces) {
        if (piece->active) {
            // One shared image is moved and drawn once for each active piece.
            mImage.SetPosition(piece->mover.currentX, piece->mover.currentY, false);
            mImage.mAlpha = piece->alpha.current;
            mImage.Draw(1.0f);
        }
    }
}
