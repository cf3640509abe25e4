/*
 * Sets the renderer's viewport offset and view transform for drawing at a shifted, scaled place,
 * and resets both to the display's plain view. Either call does nothing while there is no
 * renderer.
 */
#include "windows/viewport.h"

#include "app/display_modes.h"
#include "app/renderer.h"
#include "app/view_transform.h"
#include "app/whole_numbers.h"

void SetScaledViewport(float x, float y, float scaleX, float scaleY) {
    TRenderer* record = GetRenderer();
    if (record == nullptr || record->GetRenderer() == nullptr) {
        return;
    }
    // The stored offset and the transform are given the same whole-pixel values.
    const int offsetX = WholePixels(x);
    const int offsetY = WholePixels(y);
    record->SetViewportOffset(offsetX, offsetY);
    ApplyViewTransform(record->GetRenderer(), GetDisplay().mView, offsetX, offsetY, scaleX, scaleY);
}

void ResetViewport() {
    TRenderer* record = GetRenderer();
    if (record == nullptr || record->GetRenderer() == nullptr) {
        return;
    }
    record->SetViewportOffset(0, 0);
    ApplyViewTransform(record->GetRenderer(), GetDisplay().mView);
}
