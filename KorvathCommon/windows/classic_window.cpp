/*
 * Builds a screen or dialog from a description. Load reads a file into a new holder, applies its
 * "window" box to the background and fade, passes every box to CreateControl and then sizes and
 * centres the window. The box-name constructor instead takes its box from the global holder, so
 * that window has no holder and makes no controls. mFade drives the window's alpha: Update
 * advances it, OnShow starts it from 0 and OnHide runs it down. Close stores mResult and sets the
 * close request, which Update returns.
 */
#include "windows/classic_window.h"

#include "app/display_modes.h"
#include "app/whole_numbers.h"
#include "graphics/build_maps_scope.h"
#include "graphics/texture.h"
#include "windows/game_cursors.h"
#include "windows/image_control.h"
#include "windows/image_parts.h"
#include "windows/text_label.h"
#include "windows/ui_button_box.h"
#include "windows/ui_image_box.h"
#include "windows/ui_text_box.h"
#include "windows/ui_window_box.h"

TClassicWindow::TClassicWindow(const std::string& file, bool load) {
    mFade.SetValue(1.0f);
    if (load) {
        // The qualified call inside a constructor always runs this class's Load, never a derived
        // override.
        TClassicWindow::Load(file, false);
    }
}

TClassicWindow::TClassicWindow(const std::string& boxName) {
    mId = kGlobalBoxWindowId;
    mFade.SetValue(1.0f);
    // The box may be missing: both calls below accept a null description, and the window then
    // stands at 0, 0.
    mDescription = FindUIObject<TUIClassicWindow>(*TUIInfoHolder::GetGlobal(), boxName);
    ApplyWindowDescription(mDescription);
    SetSizeAndCenter();
}

TClassicWindow::~TClassicWindow() {
    // The controls copied what they need from their boxes; the window part deletes them afterwards.
    mDescription = nullptr;
    // mDescription points into the holder when the window was loaded from a file, so it is cleared
    // before the holder is freed.
    mHolder.reset();
    mBackground.ReleaseImage();
}

void TClassicWindow::Load(const std::string& file, bool /*loadClassicPart*/) {
    // Same order as the destructor, so no dangling description survives the holder's replacement.
    mDescription = nullptr;
    mHolder.reset();
    mHolder = CreateHolder();
    mHolder->LoadFromFile(file);
    mFade.SetValue(1.0f);
    SetAlpha(mFade.current);
    mDescription = FindUIObject<TUIClassicWindow>(*mHolder, "window");
    ApplyWindowDescription(mDescription);
    for (const std::unique_ptr<TUIBaseBox>& box : mHolder->GetObjects()) {
        CreateControl(box.get());
    }
    SetSizeAndCenter();
}

std::unique_ptr<TUIInfoHolder> TClassicWindow::CreateHolder() {
    return std::make_unique<TUIInfoHolder>();
}

TMyWindow* TClassicWindow::CreateControl(TUIBaseBox* box) {
    // Boxes marked not to be created, and kinds not listed below, yield no control.
    if (box == nullptr || !box->mCreate) {
        return nullptr;
    }
    // The holders make each kind's box class, so the kind names the class.
    switch (box->mKind) {
    case kUIKindButton: {
        TMyButton* button = TMyButton::Create(static_cast<TUIMyButton*>(box), this);
        // Buttons, sliders and edit fields report to this window; text and image controls get no
        // listener.
        button->mButtonListener = this;
        return button;
    }
    case kUIKindImageText:
        return TSimpleTextImage::Create(static_cast<TUIImageText*>(box), this);
    case kUIKindSlider: {
        TBaseSlider* slider = TBaseSlider::Create(static_cast<TUIBaseSlider*>(box), this);
        slider->mSliderListener = this;
        return slider;
    }
    case kUIKindEdit: {
        TMyEditWindow* field = TMyEditWindow::Create(static_cast<TUIEdit*>(box), this);
        field->mEditListener = this;
        return field;
    }
    case kUIKindImage:
        return TMyImage::Create(static_cast<TUIMyImage*>(box), this);
    default:
        return nullptr;
    }
}

void TClassicWindow::ApplyWindowDescription(TUIClassicWindow* description) {
    if (description == nullptr) {
        return;
    }
    // A background is never hit-tested by its alpha, so no alpha map is built for it.
    {
        TBuildMapsScope maps(false);
        mBackground.SetImage(description->mImage);
    }
    mBackground.SetPosition(0, 0, false);
    // With a fade time the current fade value is kept, and OnShow starts the fade-in later.
    if (description->mAlphaTime == 0) {
        mFade.SetValue(1.0f);
    }
    SetAlpha(mFade.current);
}

void TClassicWindow::SetSizeAndCenter() {
    const TDisplayValues& display = GetDisplay();
    const int imageWidth = mBackground.mW > 0 ? WholePixels(mBackground.mW) : TextureWidth(mBackground);
    const int imageHeight = mBackground.mH > 0 ? WholePixels(mBackground.mH) : TextureHeight(mBackground);
    int width = imageWidth > 0 ? imageWidth : display.mDesignWidth;
    int height = imageHeight > 0 ? imageHeight : display.mDesignHeight;
    if (mDescription != nullptr && mDescription->mW > 0) {
        width = mDescription->mW;
    }
    if (mDescription != nullptr && mDescription->mH > 0) {
        height = mDescription->mH;
    }
    if (mDescription == nullptr) {
        SetRect(0, 0, width, height);
        return;
    }
    // The description's point is the centre: x 400, y 300 with a size of 200 by 100 gives a
    // rectangle at 300, 250.
    SetRect(mDescription->mX - width / 2, mDescription->mY - height / 2, width, height);
}

float TClassicWindow::GetAlphaTime() const {
    return mDescription != nullptr ? mDescription->mAlphaTime : 0.0f;
}

bool TClassicWindow::Update(float dt) {
    TMyWindow::Update(dt);
    mFade.Update(dt);
    SetAlpha(mFade.current);
    return mCloseRequest;
}

void TClassicWindow::DrawSelf() {
    // Where the description or MoveTo placed it: a full-screen window at 0, 0 and its background coincide.
    mBackground.Draw(mFade.current);
}

void TClassicWindow::OnShow() {
    TMyWindow::OnShow();
    const float alphaTime = GetAlphaTime();
    if (alphaTime > 0) {
        // Fades from hidden to full over the description's alpha time.
        mFade.Set(0.0f, 1.0f, alphaTime, true);
    } else {
        mFade.SetValue(1.0f);
    }
    SetAlpha(mFade.current);
    TGameCursors::Get()->SetDefault();
}

void TClassicWindow::OnHide() {
    TMyWindow::OnHide();
    const float alphaTime = GetAlphaTime();
    if (alphaTime > 0) {
        const float from = mFade.current;
        // The fade-out time scales with how far the window is shown: at 0.5 with an alpha time of
        // 0.4, it fades out in 0.2 seconds.
        mFade.Set(from, 0.0f, from * alphaTime, true);
    } else {
        mFade.SetValue(0.0f);
    }
    SetAlpha(mFade.current);
}

void TClassicWindow::MoveTo(int x, int y) {
    SetRect(x - GetWidth() / 2, y - GetHeight() / 2, GetWidth(), GetHeight());
    // The window's corner moves to keep the point at its centre, while the background is given the
    // point itself with the flag set.
    mBackground.SetPosition(static_cast<float>(x), static_cast<float>(y), true);
}

void TClassicWindow::SetButtonsListener(TMyButtonListener* listener) {
    for (TMyWindow* child : mChildren) {
        // The cheap type test comes before the cast, and only direct children are visited, not
        // nested ones.
        if (child->GetType() != kWindowKindButton) {
            continue;
        }
        if (auto* button = dynamic_cast<TMyButton*>(child)) {
            button->mButtonListener = listener;
        }
    }
}

void TClassicWindow::Close(int result) {
    mResult = result;
    // Nothing is hidden here; Update hands the request to the manager on its next call.
    mCloseRequest = true;
}
