/*
 * Implements the profile list and the name-entry dialog, plus a list row with its own description
 * kind. The list window's holder makes TUITextSelected boxes and TUISelectedTextStyle styles for
 * the type "textselectuser", and CreateControl turns each such box into a TSimpleTextSelected row
 * that fills, outlines and recolours itself by selection and pointer. The list window keeps
 * mSelectedIndex and mSelectionMade, refills its six rows from the settings after each create or
 * delete, and learns results through OnFlyWindowClosed from the delete question and the name
 * window. The name window filters typed characters and hands back the entered name.
 */
#include "profile_windows.h"

#include <SDL.h>

#include "app/renderer.h"
#include "app/settings.h"
#include "app/string_utils.h"
#include "app/xml_reader.h"
#include "graphics/terms.h"
#include "windows/edit_field.h"
#include "windows/message_box.h"
#include "windows/window_manager.h"

namespace {

// A clear colour in the style means unset, so the box's own colour survives; e.g. a style with a
// zero-alpha frame leaves the frame read from the box's XML.
void TakeColor(TColor& target, const TColor& source) {
    if (source.a != 0) {
        target = source;
    }
}

std::unique_ptr<TMessageBoxOkWindow> MakeNotice(TFlyWindowListener* listener, const char* messageKey) {
    return std::make_unique<TMessageBoxOkWindow>(listener, "", messageKey, -1);
}

// The question before a profile is deleted; its confirming button says "Delete", not a bare "OK".
std::unique_ptr<TMessageBoxOkCancelWindow> MakeDeleteQuestion(TFlyWindowListener* listener) {
    // kDeleteConfirmId is the window id OnFlyWindowClosed checks before deleting the selected
    // user.
    auto box =
        std::make_unique<TMessageBoxOkCancelWindow>(listener, "", "DeleteWarning", TSelectUserWindow::kDeleteConfirmId);
    auto* ok = dynamic_cast<TMyButton*>(box->FindChildByName("ok"));
    // Without an ok button or caption in the description the box keeps its default wording.
    if (ok != nullptr && ok->GetCaption() != nullptr) {
        ok->GetCaption()->SetTextKey("users_delete");
        ok->GetCaption()->RefreshText();
    }
    return box;
}

} // namespace

// A colour missing from the element reads as clear, which TakeColor and DrawSelf treat as not set.
void TRowColors::LoadFromXml(const TiXmlElement* element) {
    mOver = ReadXmlColor(element, "overcolor", kUIClearColor);
    mBack = ReadXmlColor(element, "backcolor", kUIClearColor);
    mSelected = ReadXmlColor(element, "selectedcolor", kUIClearColor);
    mFrame = ReadXmlColor(element, "framecolor", kUIClearColor);
}

void TUITextSelected::LoadFromXml(const TiXmlElement* element) {
    TUIImageText::LoadFromXml(element);
    mRow.LoadFromXml(element);
    // This kind is what CreateControl checks to build a TSimpleTextSelected row for the box.
    mKind = kUIKindTextSelectUser;
}

void TUITextSelected::ApplyStyle(const TUIStyle& style) {
    TUIText::ApplyStyle(style);
    const auto* rowStyle = dynamic_cast<const TUISelectedTextStyle*>(&style);
    // Styles of other kinds apply only the text rules.
    if (rowStyle == nullptr) {
        return;
    }
    TakeColor(mRow.mOver, rowStyle->mRow.mOver);
    TakeColor(mRow.mBack, rowStyle->mRow.mBack);
    TakeColor(mRow.mSelected, rowStyle->mRow.mSelected);
    TakeColor(mRow.mFrame, rowStyle->mRow.mFrame);
    TakeColor(mColor, rowStyle->mColor);
}

void TUISelectedTextStyle::LoadFromXml(const TiXmlElement* element) {
    TUIStyle::LoadFromXml(element);
    mRow.LoadFromXml(element);
}

std::unique_ptr<TUIBaseBox> TUIInfoHolderSelectUser::CreateObject(const std::string& type) {
    // Only "textselectuser" gets the row classes; every other type falls back to the base holder.
    if (type == "textselectuser") {
        return std::make_unique<TUITextSelected>();
    }
    return TUIInfoHolder::CreateObject(type);
}

std::unique_ptr<TUIStyle> TUIInfoHolderSelectUser::CreateStyle(const std::string& type) {
    if (type == "textselectuser") {
        return std::make_unique<TUISelectedTextStyle>();
    }
    return TUIInfoHolder::CreateStyle(type);
}

TSimpleTextSelected::TSimpleTextSelected(TMyWindowContainer* parent, const TUITextSelected& box)
    : TSimpleTextImage(parent), mRowOverColor(box.mRow.mOver), mBackColor(box.mRow.mBack), mFrameColor(box.mRow.mFrame),
      mRowSelectedColor(box.mRow.mSelected), mNormalColor(box.mColor) {
    ApplyDescription(const_cast<TUITextSelected*>(&box));
    // ApplyDescription may set the label's colours from the box; both are reset to the normal
    // colour so a new row starts unselected.
    mColor = mNormalColor;
    // The label's own pointer-over tint stays that of a row not under the pointer.
    mOverColor = mNormalColor;
}

void TSimpleTextSelected::SetRowSelected(bool selected) {
    mRowSelected = selected;
    // A selected row keeps its selected text colour under the pointer, since mOverColor follows
    // mColor.
    mColor = selected ? mRowSelectedColor : mNormalColor;
    mOverColor = mColor;
}

void TSimpleTextSelected::DrawSelf() {
    const int x = mX + mDrawOffsetX;
    const int y = mY + mDrawOffsetY;
    // Fill and frame are skipped while the row lies partly off the top or left edge; the text is
    // drawn in any case.
    if (x >= 0 && y >= 0) {
        // Only the selected row is filled, while every row with a visible frame colour is
        // outlined.
        if (mRowSelected && mBackColor.a != 0) {
            GetRenderer()->FillRect(x, y, mWidth, mHeight, mBackColor);
        }
        if (mFrameColor.a != 0) {
            DrawRectFrame(x, y, mWidth, mHeight, mFrameColor);
        }
    }
    TSimpleTextImage::DrawSelf();
}

void TSimpleTextSelected::OnMouseEnter() {
    // A selected row ignores the pointer, so hovering and leaving never overwrite its selected
    // colour.
    if (!mRowSelected) {
        mColor = mRowOverColor;
        mOverColor = mRowOverColor;
    }
}

void TSimpleTextSelected::OnMouseLeave() {
    if (!mRowSelected) {
        mColor = mNormalColor;
        mOverColor = mNormalColor;
    }
}

TSelectUserWindow::TSelectUserWindow(TFlyWindowListener* listener) : TFlyWindow(listener, false, kFile) {
    // Loading in this body rather than in the base constructor means any virtual calls Load makes
    // reach this class's overrides, such as CreateHolder and CreateControl for the row kind.
    TFlyWindow::Load(kFile, true);
    // Built without its description, the window started as shown; it must fly in from its start point.
    ResetFlight();
    mId = kWindowId;
    mDeleteButton = dynamic_cast<TMyButton*>(FindChildByName("delete"));
    mOkButton = dynamic_cast<TMyButton*>(FindChildByName("ok"));
    mCreateButton = dynamic_cast<TMyButton*>(FindChildByName("create"));
    // Rows are found as "name1" to "name6"; a missing one leaves a null slot that every loop
    // skips.
    for (int row = 0; row < kRows; ++row) {
        mRows[row] = dynamic_cast<TSimpleTextSelected*>(FindChildByName(FormatString("name%i", row + 1)));
    }
    SetButtonsListener(this);
    const TSettings* settings = TSettings::Get();
    const int users = settings != nullptr ? settings->GetUserCount() : 0;
    // With no users mSelectedIndex stays -1, so no row is marked selected.
    if (users > 0) {
        // A settings file may name a current user past its list: then, as with none current, the first row.
        const int current = settings->GetCurrentUser();
        mSelectedIndex = current >= 0 && current < users ? current : 0;
    }
    FillRows();
    UpdateDeleteButton();
}

std::unique_ptr<TUIInfoHolder> TSelectUserWindow::CreateHolder() {
    return std::make_unique<TUIInfoHolderSelectUser>();
}

TMyWindow* TSelectUserWindow::CreateControl(TUIBaseBox* box) {
    if (box != nullptr && box->mCreate && box->mKind == kUIKindTextSelectUser) {
        if (auto* row = dynamic_cast<TUITextSelected*>(box)) {
            return new TSimpleTextSelected(this, *row);
        }
        return nullptr;
    }
    return TFlyWindow::CreateControl(box);
}

void TSelectUserWindow::FillRows() {
    // Every row is blanked and unmarked first, so slots past the user count turn empty after a
    // delete; the row listener is set again here too.
    for (TSimpleTextSelected* row : mRows) {
        if (row != nullptr) {
            row->SetTextKey("");
            row->ClearText();
            row->SetRowSelected(false);
            row->SetListener(this);
        }
    }
    const TSettings* settings = TSettings::Get();
    // Capped at the row count: e.g. 8 stored users still fill only 6 rows.
    const int users = settings != nullptr ? std::min(settings->GetUserCount(), kRows) : 0;
    for (int user = 0; user < users; ++user) {
        if (TSimpleTextSelected* row = mRows[user]) {
            // Names are saved as UTF-8.
            row->SetText(settings->GetUserNameAt(user));
            row->mCutToBox = true;
            row->SetRowSelected(user == mSelectedIndex);
        }
    }
}

void TSelectUserWindow::UpdateDeleteButton() {
    const TSettings* settings = TSettings::Get();
    if (mDeleteButton != nullptr) {
        // Deleting needs at least one user; with none, or no settings, the button is disabled.
        mDeleteButton->mDisabled = settings == nullptr || settings->GetUserCount() == 0;
    }
}

void TSelectUserWindow::OnWindowMouseUp(TMyWindow* window, TMouseEvent*) {
    const TSettings* settings = TSettings::Get();
    const int users = settings != nullptr ? settings->GetUserCount() : 0;
    // Only rows holding a user respond; a click on an empty row below the list changes nothing.
    for (int row = 0; row < kRows && row < users; ++row) {
        if (window != nullptr && window == mRows[row]) {
            // Clicking the row already selected does not set mSelectionMade.
            if (row != mSelectedIndex) {
                mSelectedIndex = row;
                mSelectionMade = true;
            }
            // Every filled row is re-marked, so the previously selected one loses its fill.
            for (int other = 0; other < kRows && other < users; ++other) {
                if (mRows[other] != nullptr) {
                    mRows[other]->SetRowSelected(other == mSelectedIndex);
                }
            }
            return;
        }
    }
}

void TSelectUserWindow::OnButtonClick(int, TMyWindow*, int buttonId, TMyButton*) {
    const TSettings* settings = TSettings::Get();
    TMyWindowManager* manager = TMyWindowManager::Get();
    switch (buttonId) {
    case kCreate:
        // Six rows hold six users, so a seventh is refused with a notice before the name window
        // opens.
        if (settings != nullptr && settings->GetUserCount() >= kRows) {
            manager->ShowPopup(MakeNotice(this, "NoMorePlayersAvalible"));
        } else {
            ShowUserNameWindow(this);
        }
        break;
    case kDelete:
        manager->ShowPopup(MakeDeleteQuestion(this));
        break;
    case kOk:
    case kClose:
        // Ok and close both close with 0; the choice is kept in mSelectedIndex and mSelectionMade,
        // not in the result.
        Close(0);
        break;
    default:
        break;
    }
}

void TSelectUserWindow::OnFlyWindowClosed(TFlyWindow* window, int windowId, int result) {
    TSettings* settings = TSettings::Get();
    // Only a confirmation (result 1) acts; a cancelled question or name window changes nothing.
    if (settings == nullptr || result != 1) {
        return;
    }
    if (windowId == kDeleteConfirmId) {
        // After the deletion the first remaining user is selected, or none (-1) once the list is
        // empty, and the rows are refilled.
        settings->DeleteUser(mSelectedIndex);
        mSelectionMade = true;
        mSelectedIndex = settings->GetUserCount() == 0 ? -1 : 0;
        FillRows();
        UpdateDeleteButton();
    } else if (windowId == TUserNameWindow::kWindowId) {
        AddEnteredUser(window);
    }
}

void TSelectUserWindow::AddEnteredUser(TFlyWindow* nameWindow) {
    auto* names = dynamic_cast<TUserNameWindow*>(nameWindow);
    TSettings* settings = TSettings::Get();
    if (names == nullptr) {
        return;
    }
    const std::string name = names->GetName();
    // A name already in the list is refused with a notice and no user is added.
    if (settings->HasUserNamed(name)) {
        TMyWindowManager::Get()->ShowPopup(MakeNotice(this, "EnterCorrectName"));
        return;
    }
    settings->AddUser(name);
    // The selection follows whichever user AddUser leaves current in the settings.
    mSelectedIndex = settings->GetCurrentUser();
    mSelectionMade = true;
    FillRows();
    UpdateDeleteButton();
}

TUserNameWindow::TUserNameWindow(TFlyWindowListener* listener) : TFlyWindow(listener, true, kFile) {
    mId = kWindowId;
    mEdit = dynamic_cast<TMyEditWindow*>(FindChildByName("edit"));
    // Text input is on for the dialog's lifetime and turned off in the destructor.
    SDL_StartTextInput();
    if (mEdit != nullptr) {
        // Caps the name at 10 characters and prefills the default name from the terms.
        mEdit->mMaxLength = kMaxNameLength;
        mEdit->SetListener(this);
        mEdit->SetText(GetTerms()->GetWideText("defaultname"), false);
    }
}

TUserNameWindow::~TUserNameWindow() {
    SDL_StopTextInput();
}

bool TUserNameWindow::AcceptChar(int, int c) {
    // e.g. 'Z' (0x5A) and U+0416 pass, while a space, '_' or U+0401 are rejected.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x410 && c <= 0x44F);
}

void TUserNameWindow::OnButtonClick(int, TMyWindow*, int buttonId, TMyButton*) {
    // Button 1 closes with 1 only when the field holds text, so an empty name leaves the dialog
    // open; any other button closes with its own id.
    if (buttonId == 1) {
        if (mEdit != nullptr && !mEdit->mText.empty()) {
            Close(1);
        }
        return;
    }
    Close(buttonId);
}

std::string TUserNameWindow::GetName() const {
    // With no edit field the name is empty.
    return mEdit != nullptr ? GetTerms()->Narrow(mEdit->mText) : std::string();
}

void ShowUserNameWindow(TFlyWindowListener* listener) {
    TMyWindowManager::Get()->ShowPopup(std::make_unique<TUserNameWindow>(listener));
}
