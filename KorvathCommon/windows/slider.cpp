/*
 * A horizontal slider whose value from 0 to 1 places a thumb along a track image; the track's size
 * sets the control's size. The mouse handlers turn x positions back into values with ValueAt and
 * tell the listener while dragging and on release. Moving over the thumb switches the shared game
 * cursor to "drag" and back to "default".
 */
#include "windows/slider.h"

#include <algorithm>

#include "app/whole_numbers.h"
#include "graphics/data_numbers.h"
#include "windows/game_cursors.h"
#include "windows/image_parts.h"
#include "windows/ui_image_box.h"

TBaseSlider::TBaseSlider(TMyWindowContainer* parent) : TMyWindow(parent) {}

// Unlike the image control, a null box still yields a slider, left with default fields.
TBaseSlider* TBaseSlider::Create(TUIBaseSlider* box, TMyWindow* window) {
    auto* slider = new TBaseSlider(window);
    slider->ApplyDescription(box);
    return slider;
}

void TBaseSlider::ApplyDescription(TUIBaseSlider* box) {
    if (box == nullptr) {
        return;
    }
    const TUISliderLook& look = box->mLook;
    mId = box->mId;
    mName = box->mName;
    mValue = look.value;
    mTrackOffsetY = look.yOffset;
    mMargin = look.xOffset;
    mThumbOffsetY = look.yThumbOffset;
    mTrack.SetImage(look.image);
    mThumb.SetImage(look.thumb);
    mX = box->mX;
    mY = box->mY;
    const TRenderState& track = mTrack.mRenderState;
    // The size comes from the track's source rectangle when set, else from its texture.
    mWidth = track.srcW > 0 ? WholePixels(track.srcW) : TextureWidth(mTrack);
    mHeight = track.srcH > 0 ? WholePixels(track.srcH) : TextureHeight(mTrack);
    mThumbWidth = look.thumbW;
    mThumbHeight = look.thumbH;
    // A positive thumb width crops the thumb image to its top-left thumbW by thumbH.
    if (mThumbWidth > 0) {
        SetSourceRect(mThumb, {0, 0, mThumbWidth, mThumbHeight});
    }
}

// Out-of-range input is pinned: 1.3 becomes 1 and -0.2 becomes 0.
void TBaseSlider::SetValue(float value) {
    mValue = std::clamp(value, 0.0f, 1.0f);
}

float TBaseSlider::GetReportedValue() const {
    if (mRangeMin == mRangeMax) {
        return mValue;
    }
    // A range of 10 to 50 with value 0.25 reports 10 + 40 * 0.25 = 20.
    return mRangeMin + (mRangeMax - mRangeMin) * mValue;
}

// A width of 200 with margin 10 leaves 180.
int TBaseSlider::UsableTrack() const {
    return mWidth - 2 * mMargin;
}

// With that 180-pixel track and value 0.5, the thumb's centre sits 90 pixels past the margin.
int TBaseSlider::ThumbTravel() const {
    return WholePixels(static_cast<float>(UsableTrack()) * mValue);
}

int TBaseSlider::ThumbDrawnWidth() const {
    return mThumb.mRenderState.srcW > 0 ? WholePixels(mThumb.mRenderState.srcW) : TextureWidth(mThumb);
}

// The x and y are in the control's own coordinates, as in ValueAt. The thumb spans its drawn width
// centred on margin plus travel.
bool TBaseSlider::IsOverThumb(int x, int y) const {
    const int width = ThumbDrawnWidth();
    const int height = mThumb.mRenderState.srcH > 0 ? WholePixels(mThumb.mRenderState.srcH) : TextureHeight(mThumb);
    const int left = mMargin + ThumbTravel() - width / 2;
    return left <= x && x < left + width && mThumbOffsetY <= y && y < mThumbOffsetY + height;
}

// Inverse of the thumb placement: x 100 with margin 10 on a 180 track gives 0.5. Points past
// either end are pinned later by SetValue.
float TBaseSlider::ValueAt(int x) const {
    return static_cast<float>(x - mMargin) / static_cast<float>(UsableTrack());
}

void TBaseSlider::DrawSelf() {
    const float alpha = GetParentAlpha() * mAlpha;
    // Places summed wide and held within 2^29: the margin and offsets of a description may each reach that far.
    const int left = PixelSum({mX, mDrawOffsetX});
    const int top = PixelSum({mY, mDrawOffsetY});
    mTrack.SetPosition(static_cast<float>(left), static_cast<float>(PixelSum({top, mTrackOffsetY})), false);
    mTrack.Draw(alpha);
    const int thumbLeft = PixelSum({left, mMargin, ThumbTravel(), -ThumbDrawnWidth() / 2});
    mThumb.SetPosition(static_cast<float>(thumbLeft), static_cast<float>(PixelSum({top, mThumbOffsetY})), false);
    mThumb.Draw(alpha);
}

// A press on the thumb grabs it without moving it. A press elsewhere jumps the value there without
// telling the listener; the release reports it.
void TBaseSlider::OnMouseDown(TMouseEvent* event) {
    if (IsOverThumb(event->x, event->y)) {
        mGrabbed = true;
        return;
    }
    SetValue(ValueAt(event->x));
}

void TBaseSlider::OnMouseDrag(TMouseEvent* event) {
    const float before = mValue;
    SetValue(ValueAt(event->x));
    // Reports only real changes: dragging past the right end keeps 1 and sends nothing more.
    if (mValue != before && mSliderListener != nullptr) {
        mSliderListener->OnSliderChanged(mId, GetReportedValue(), this);
    }
}

void TBaseSlider::OnMouseUp(TMouseEvent* event) {
    mGrabbed = false;
    // The changed report is sent even when the value did not change, followed by the released
    // report. The cursor returns to default even when the pointer is still over the thumb.
    TGameCursors::Get()->SetDefault();
    if (mSliderListener != nullptr) {
        mSliderListener->OnSliderChanged(mId, GetReportedValue(), this);
        mSliderListener->OnSliderReleased(mId, GetReportedValue(), this);
    }
}

void TBaseSlider::OnMouseMove(TMouseEvent* event) {
    if (IsOverThumb(event->x, event->y)) {
        TGameCursors::Get()->Select("drag");
    } else {
        TGameCursors::Get()->SetDefault();
    }
}

void TBaseSlider::OnMouseLeave() {
    // While the thumb is held, the drag cursor stays after the pointer leaves the control.
    if (!mGrabbed) {
        TGameCursors::Get()->SetDefault();
    }
}
