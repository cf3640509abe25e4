#include "mosaic_numbers.h"

void TNumberPainter::Load() {
    mAtlas.SetImage(mAtlasName);
}

void TNumberPainter::Draw(int value, const TPixelRect& frame, float alpha) const {
    // Number 0 is no number. A frame past the atlas is cut by the copy to the part the atlas holds.
    if (value < 1) {
        return;
    }
    TRenderState& state = mAtlas.mRenderState;
    state.flags |= TRenderState::kSourceRect;
    state.srcX = 0.0f;
    state.srcY = static_cast<float>(frame.h * (value - 1));
    state.srcW = static_cast<float>(frame.w);
    state.srcH = static_cast<float>(frame.h);
    mAtlas.SetPosition(static_cast<float>(frame.x), static_cast<float>(frame.y), false);
    mAtlas.mAlpha = alpha;
    mAtlas.Draw(1.0f);
}
