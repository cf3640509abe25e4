#include "windows/message_box.h"

namespace {
// The child label of that name shows the term of the key; null when the box has no such label.
TSimpleTextImage* SetUpMessageBoxLabel(TMyWindow& box, const std::string& name, const std::string& key) {
    TMyWindow* child = box.FindChildByName(name);
    auto* label =
        child != nullptr && child->GetType() == kWindowKindLabel ? dynamic_cast<TSimpleTextImage*>(child) : nullptr;
    if (label != nullptr) {
        label->SetTextKey(key);
        label->RefreshText();
    }
    return label;
}

// The band would stand empty over a box opened without a caption.
void HideMessageBoxBandWithoutCaption(TMyWindow& box, const TSimpleTextImage* caption) {
    TMyWindow* band = box.FindChildByName(kMessageBoxCaptionBand);
    if (band != nullptr && (caption == nullptr || caption->mText.empty())) {
        band->Hide();
    }
}
} // namespace

TMessageBoxOkWindow::TMessageBoxOkWindow(TFlyWindowListener* listener, const std::string& captionKey,
                                         const std::string& messageKey, int windowId)
    : TFlyWindow(listener, true, kFile) {
    mId = windowId;
    mCaption = SetUpMessageBoxLabel(*this, "caption", captionKey);
    mMessage = SetUpMessageBoxLabel(*this, "mess", messageKey);
    HideMessageBoxBandWithoutCaption(*this, mCaption);
}

void TMessageBoxOkWindow::OnButtonClick(int /*parentId*/, TMyWindow* /*parent*/, int buttonId, TMyButton* /*button*/) {
    mResult = buttonId;
    StartFlyOut();
}

TMessageBoxOkCancelWindow::TMessageBoxOkCancelWindow(TFlyWindowListener* listener, const std::string& captionKey,
                                                     const std::string& messageKey, int windowId)
    : TFlyWindow(listener, true, kFile) {
    mId = windowId;
    mCaption = SetUpMessageBoxLabel(*this, "caption", captionKey);
    mMessage = SetUpMessageBoxLabel(*this, "mess", messageKey);
    HideMessageBoxBandWithoutCaption(*this, mCaption);
}

void TMessageBoxOkCancelWindow::OnButtonClick(int /*parentId*/, TMyWindow* /*parent*/, int buttonId,
                                              TMyButton* /*button*/) {
    mResult = buttonId;
    StartFlyOut();
}
