/*
 * Implements the single-line text field. Keys and characters enter through OnKeyDown and OnChar,
 * which check focus and the listener. ProcessKey then snapshots text, caret and anchor, lets
 * ApplyKey and its helpers change them, trims to the limits, clamps the caret and scrolls, and
 * either reverts on the listener's refusal or keeps the snapshot as the single undo state. Mouse
 * presses set the caret and stamp a global press count that HasFocus reads to choose among sibling
 * fields, and drags grow a selection from the press point. Drawing shows the owned label from
 * mFirstVisible onward with a caret bar placed by CaretX, which ScrollToCaret keeps 8 pixels short
 * of the right edge.
 */
#include "windows/edit_field.h"

#include <algorithm>

#include "app/renderer.h"
#include "graphics/data_numbers.h"
#include "graphics/font_image.h"
#include "graphics/render_state.h"
#include "graphics/terms.h"
#include "windows/game_cursors.h"
#include "windows/ui_text_box.h"

namespace {
// Counts presses on edit fields, so the field pressed last in a window can be told.
unsigned gEditPressCount = 0;
} // namespace

// Size and label defaults for a field made without a description; ApplyDescription overwrites all
// of them.
TMyEditWindow::TMyEditWindow(TMyWindowContainer* parent) : TMyWindow(parent) {
    mWidth = 300;
    mHeight = 100;
    mLabel = std::make_unique<TSimpleTextImage>();
    mLabel->SetFont("default");
    mLabel->mAlignment = -1;
    mLabel->mColor = mColors[kTextColor];
}

TMyEditWindow* TMyEditWindow::Create(TUIEdit* box, TMyWindow* window) {
    // The window becomes the parent through the constructor; a null box keeps the defaults.
    auto* field = new TMyEditWindow(window);
    field->ApplyDescription(box);
    return field;
}

void TMyEditWindow::ApplyDescription(TUIEdit* box) {
    if (box == nullptr) {
        return;
    }
    mX = box->mX;
    mY = box->mY;
    mWidth = box->mW;
    mHeight = box->mH;
    // The label takes the field's own place and size, and DrawLabel's offsets only move it from
    // there.
    mLabel->SetPosition(box->mX, box->mY);
    mLabel->SetFont(box->mFont);
    mLabel->SetRect(mLabel->GetX(), mLabel->GetY(), box->mW, box->mH);
    mLabel->mAlignment = box->mFlags;
    mLabel->mColor = box->mColor;
    mId = box->mId;
    mName = box->mName;
    mHand = box->mDoFinger;
    mDrawOutline = box->mDrawOutline;
    mColors[kBackColor] = box->mBackColor;
    mColors[kOutlineColor] = box->mOutlineColor;
    mColors[kTextColor] = box->mTextColor;
    mColors[kHiliteColor] = box->mHiliteColor;
    mColors[kHiliteTextColor] = box->mHiliteTextColor;
}

bool TMyEditWindow::HasFocus() const {
    if (!mShown || mDisabled) {
        return false;
    }
    // A field with no parent has no siblings to compete with.
    if (mParent == nullptr) {
        return true;
    }
    // Among the parent's shown, enabled edit fields, the highest press order wins, and if none was
    // ever pressed the first in child order does; press orders 0, 7 and 3 give the second field,
    // all 0 give the first.
    const TMyEditWindow* first = nullptr;
    const TMyEditWindow* latest = nullptr;
    for (TMyWindow* child : mParent->mChildren) {
        const auto* field = dynamic_cast<const TMyEditWindow*>(child);
        if (field == nullptr || !field->mShown || field->mDisabled) {
            continue;
        }
        if (first == nullptr) {
            first = field;
        }
        if (field->mPressOrder > 0 && (latest == nullptr || field->mPressOrder > latest->mPressOrder)) {
            latest = field;
        }
    }
    return this == (latest != nullptr ? latest : first);
}

int TMyEditWindow::TextWidth(const std::wstring& text) const {
    TMyFont* font = mLabel->GetFont();
    return font != nullptr ? font->GetTextWidthW(text) : 0;
}

int TMyEditWindow::CaretX() const {
    const auto caret = static_cast<size_t>(std::max(mCaret, 0));
    const auto first = static_cast<size_t>(std::max(mFirstVisible, 0));
    // Both widths are measured as prefixes from the text's start, with negative positions taken as
    // 0; with 10-pixel characters, caret 5 and first visible 2 give 50 - 20 = 30.
    return TextWidth(mText.substr(0, caret)) - TextWidth(mText.substr(0, first));
}

bool TMyEditWindow::HasSelection() const {
    // An anchor equal to the caret is an empty selection and counts as none.
    return mAnchor != -1 && mAnchor != mCaret;
}

// Checked on a copy before an insert is committed, so a refused character leaves the text
// untouched.
bool TMyEditWindow::FitsLimits(const std::wstring& text) const {
    if (mMaxLength != kNoLimit && static_cast<int>(text.size()) > mMaxLength) {
        return false;
    }
    return mMaxWidth <= 0 || TextWidth(text) <= mMaxWidth;
}

void TMyEditWindow::CutToLimits() {
    if (mMaxLength != kNoLimit && static_cast<int>(mText.size()) > mMaxLength) {
        // A limit below -1 leaves no character.
        mText.resize(static_cast<size_t>(std::max(mMaxLength, 0)));
    }
    // Characters come off the end one at a time, remeasured each time, until the text fits the
    // pixel limit or is empty.
    while (mMaxWidth > 0 && !mText.empty() && TextWidth(mText) > mMaxWidth) {
        mText.pop_back();
    }
}

void TMyEditWindow::DeleteSelection() {
    // Both ends are clamped into 0 .. length before erasing, and the caret lands on the lower end.
    const int low = std::clamp(std::min(mCaret, mAnchor), 0, static_cast<int>(mText.size()));
    const int high = std::clamp(std::max(mCaret, mAnchor), 0, static_cast<int>(mText.size()));
    mText.erase(static_cast<size_t>(low), static_cast<size_t>(high - low));
    mCaret = low;
    mAnchor = -1;
}

void TMyEditWindow::RemoveBefore(bool& saveUndo) {
    const int oldCaret = mCaret;
    if (mCaret > 0) {
        mText.erase(static_cast<size_t>(mCaret - 1), 1);
    }
    // The caret drops even at 0; ProcessKey clamps it back.
    mCaret -= 1;
    mAnchor = -1;
    // Presses at consecutive positions form one run with one undo state.
    saveUndo = oldCaret != mLastEditPosition + 1;
    // Storing caret - 2 continues the run: caret 5 stores 3, the caret becomes 4, and the next
    // press sees 4 == 3 + 1 and saves no undo state.
    mLastEditPosition = oldCaret - 2;
}

void TMyEditWindow::RemoveAt(bool& saveUndo) {
    if (mCaret < static_cast<int>(mText.size())) {
        mText.erase(static_cast<size_t>(mCaret), 1);
    }
    // Deletes at one position form a run: at caret 2 the first stores 2, and the next sees 2 == 2
    // and saves nothing.
    saveUndo = mCaret != mLastEditPosition;
    mLastEditPosition = mCaret;
}

bool TMyEditWindow::InsertChar(int c, bool& clearAnchor, bool& saveUndo) {
    const std::wstring glyph(1, static_cast<wchar_t>(c));
    // A character the font draws with no width changes nothing, yet returns true with the anchor
    // kept so ProcessKey still clamps and scrolls.
    if (TextWidth(glyph) < 1) {
        clearAnchor = false;
        return true;
    }
    // Asked here as well, for characters handed to ProcessKey without passing through OnChar.
    if (mEditListener != nullptr && !mEditListener->AcceptChar(mId, c)) {
        clearAnchor = false;
        return true;
    }
    std::wstring text = mText;
    int caret = 0;
    if (HasSelection()) {
        const int low = std::min(mCaret, mAnchor);
        text.replace(static_cast<size_t>(low), static_cast<size_t>(std::max(mCaret, mAnchor) - low), glyph);
        caret = low + 1;
    } else {
        text.insert(static_cast<size_t>(mCaret), glyph);
        caret = mCaret + 1;
    }
    // A character that does not fit is refused rather than pushing text out at the end.
    if (!FitsLimits(text)) {
        return false;
    }
    // Typing over a selection always saves an undo state; plain typing continues a run when the
    // caret sits just past the last insert, as insert at 3 stores 3, the caret goes to 4, and the
    // next insert sees 4 == 3 + 1.
    if (HasSelection()) {
        saveUndo = true;
    } else {
        saveUndo = mCaret != mLastEditPosition + 1;
        mLastEditPosition = mCaret;
    }
    mText = text;
    mCaret = caret;
    mAnchor = -1;
    // One-character steps scroll no further than needed before ProcessKey's ten-character steps
    // run.
    ScrollToCaret(false);
    return true;
}

bool TMyEditWindow::ApplyKey(int key, int c, bool& clearAnchor, bool& saveUndo) {
    if (c == kUndoChar) {
        // Swapping makes a second undo restore what the first removed; an edit position of -1
        // breaks the run for every edit except typing at position 0.
        mLastEditPosition = -1;
        std::swap(mText, mUndoText);
        std::swap(mCaret, mUndoCaret);
        std::swap(mAnchor, mUndoAnchor);
        // The restored selection is kept, and saveUndo stays false so the swapped state is not
        // overwritten.
        clearAnchor = false;
        return true;
    }
    switch (key) {
    case kKeyBackspace:
    case kKeyDelete:
        // On empty text nothing is erased and no undo state is saved.
        if (mText.empty()) {
            return true;
        }
        if (HasSelection()) {
            DeleteSelection();
            saveUndo = true;
        } else if (key == kKeyBackspace) {
            RemoveBefore(saveUndo);
        } else {
            RemoveAt(saveUndo);
        }
        return true;
    case kKeyEnter:
        if (mEditListener != nullptr) {
            mEditListener->OnEditEnter(mId, mText);
        }
        return true;
    case kKeyHome:
        // ProcessKey clears the anchor afterwards, as clearAnchor stays true for Home and End.
        mCaret = 0;
        return true;
    case kKeyEnd:
        mCaret = static_cast<int>(mText.size());
        return true;
    case kKeyRight:
        // With a selection, Right and Left collapse it to its right or left end instead of moving;
        // without one the caret steps and ProcessKey clamps it into the text.
        mCaret = mAnchor == -1 ? mCaret + 1 : std::max(mCaret, mAnchor);
        return true;
    case kKeyLeft:
        mCaret = mAnchor == -1 ? mCaret - 1 : std::min(mCaret, mAnchor);
        return true;
    default:
        // Characters arrive with key 0; any other key comes with character 0, which has no glyph to
        // insert, so it only runs the rest of the edit.
        return InsertChar(c, clearAnchor, saveUndo);
    }
}

void TMyEditWindow::ProcessKey(int key, int c) {
    // The state before the key serves both to revert a refused text and as the next undo state.
    const TEditState old{mText, mCaret, mAnchor};
    bool clearAnchor = true;
    bool saveUndo = false;
    // A refused character ends here with nothing else changed, not even the caret blink.
    if (!ApplyKey(key, c, clearAnchor, saveUndo)) {
        return;
    }
    // Runs after every other accepted key too, so a lowered limit trims the text at the next key.
    CutToLimits();
    mCaret = std::clamp(mCaret, 0, static_cast<int>(mText.size()));
    if (mCaret != old.caret) {
        // A moved caret is shown at once and restarts its blink.
        mBlinkTime = 0;
        mCaretShown = true;
    }
    ScrollToCaret(true);
    // An empty selection left by the edit is cleared as well.
    if (clearAnchor || mAnchor == mCaret) {
        mAnchor = -1;
    }
    // The listener sees the final text; refusal restores text, caret and selection but not the
    // scroll or the edit position.
    if (mEditListener != nullptr && !mEditListener->AcceptText(mId, mText)) {
        mText = old.text;
        mCaret = old.caret;
        mAnchor = old.anchor;
    } else if (saveUndo) {
        mUndoText = old.text;
        mUndoCaret = old.caret;
        mUndoAnchor = old.anchor;
    }
}

bool TMyEditWindow::IsWordChar(int c) const {
    // ASCII letters, digits and underscore only; no other character joins a word.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

void TMyEditWindow::SelectWord() {
    const int length = static_cast<int>(mText.size());
    // A caret at the end selects nothing.
    if (mCaret >= length) {
        return;
    }
    mAnchor = mCaret;
    while (mAnchor > 0 && IsWordChar(mText[static_cast<size_t>(mAnchor - 1)])) {
        --mAnchor;
    }
    while (mCaret < length - 1 && IsWordChar(mText[static_cast<size_t>(mCaret) + 1])) {
        ++mCaret;
    }
    // The final step puts the caret past the last word character; in "ab cd" with the caret on 'c'
    // at 3 the selection becomes 3 .. 5.
    ++mCaret;
}

void TMyEditWindow::SetText(const std::wstring& text, bool fromStart) {
    mText = text;
    mCaret = static_cast<int>(mText.size());
    mAnchor = 0;
    if (fromStart) {
        // fromStart shows the beginning though the caret is at the end; otherwise the view scrolls
        // to the end.
        mFirstVisible = 0;
    } else {
        ScrollToCaret(true);
    }
}

void TMyEditWindow::SetNarrowText(const std::string& text, bool fromStart) {
    SetText(GetTerms()->Widen(text), fromStart);
}

void TMyEditWindow::ScrollToCaret(bool fast) {
    // Fast steps move ten characters at a time and may overshoot; slow ones move one.
    const int step = fast ? 10 : 1;
    while (mCaret < mFirstVisible && mFirstVisible > 0) {
        mFirstVisible = std::max(mFirstVisible - step, 0);
    }
    // Under 9 pixels there is no room inside the 8-pixel margin, so the field never scrolls right.
    if (mWidth < 9) {
        return;
    }
    const int last = std::max(static_cast<int>(mText.size()) - 1, 0);
    // Scrolls right while the caret lies within 8 pixels of the right edge, the margin DrawSelf
    // clamps the caret to, but never past the last character.
    while (CaretX() >= mWidth - 8 && mFirstVisible < last) {
        mFirstVisible = std::min(mFirstVisible + step, last);
    }
}

int TMyEditWindow::CharIndexAt(int x, int y) {
    const int length = static_cast<int>(mText.size());
    if (mFirstVisible >= length) {
        return 0;
    }
    // A point before the middle of the first visible character gives the text's start, even scrolled.
    int result = 0;
    const auto first = static_cast<size_t>(mFirstVisible);
    for (int i = mFirstVisible; i < length; ++i) {
        const int before = TextWidth(mText.substr(first, static_cast<size_t>(i) - first));
        const int through = TextWidth(mText.substr(first, static_cast<size_t>(i) + 1 - first));
        // The caret goes after character i when x is at least 5 pixels past its midpoint, measured
        // from the first visible character; with 10-pixel characters unscrolled, x 12 passes 5 + 5
        // = 10 but not 15 + 5 = 20, giving index 1.
        if (x >= (before + through) / 2 + 5) {
            result = i + 1;
        }
    }
    return result;
}

bool TMyEditWindow::OnKeyDown(TKeyEvent* event) {
    if (!HasFocus()) {
        return false;
    }
    // A refused key is still reported as handled, so it goes nowhere else.
    if (mEditListener != nullptr && !mEditListener->AcceptKey(mId, event->key)) {
        return true;
    }
    // Text input never delivers the undo character; Ctrl+Z stands for it.
    const bool undo = event->key == kKeyZ && (event->mods & kCtrlMods) != 0;
    // Keys carry character 0 except Ctrl+Z, which carries the undo character.
    ProcessKey(event->key, undo ? kUndoChar : 0);
    return true;
}

void TMyEditWindow::OnChar(int c) {
    if (!HasFocus()) {
        return;
    }
    if (mEditListener != nullptr && !mEditListener->AcceptChar(mId, c)) {
        return;
    }
    // Key 0 matches no key case, so the character reaches InsertChar.
    ProcessKey(0, c);
}

void TMyEditWindow::OnMouseDown(TMouseEvent* event) {
    TMyWindow::OnMouseDown(event);
    // The next press count makes this field the focused one among its siblings.
    mPressOrder = ++gEditPressCount;
    mAnchor = -1;
    mCaret = CharIndexAt(event->x, event->y);
    ScrollToCaret(false);
}

void TMyEditWindow::OnMouseDrag(TMouseEvent* event) {
    // The first drag fixes the anchor at the pressed position; later drags only move the caret.
    if (mAnchor == -1) {
        mAnchor = mCaret;
    }
    mCaret = CharIndexAt(event->x, event->y);
    ScrollToCaret(false);
}

void TMyEditWindow::OnMouseUp(TMouseEvent* event) {
    TMyWindow::OnMouseUp(event);
    // A press without movement leaves no selection.
    if (mAnchor == mCaret) {
        mAnchor = -1;
    }
}

void TMyEditWindow::OnMouseEnter() {
    TMyWindow::OnMouseEnter();
    TGameCursors::Get()->Select("text");
}

void TMyEditWindow::OnMouseLeave() {
    TMyWindow::OnMouseLeave();
    TGameCursors::Get()->SetDefault();
}

bool TMyEditWindow::Update(float dt) {
    TMyWindow::Update(dt);
    // The caret toggles once per period; time beyond the period is dropped.
    mBlinkTime += dt;
    if (mBlinkTime >= mBlinkPeriod) {
        mBlinkTime = 0;
        mCaretShown = !mCaretShown;
    }
    return false;
}

void TMyEditWindow::DrawLabel(int x, int y) {
    mLabel->mColor = mColors[kTextColor];
    // Text before mFirstVisible is cut off here rather than drawn.
    mLabel->mText = mText.substr(static_cast<size_t>(std::clamp(mFirstVisible, 0, static_cast<int>(mText.size()))));
    // The 4-pixel inset matches the caret's, so the caret lines up with the glyphs.
    mLabel->mDrawOffsetX = x + 4;
    mLabel->mDrawOffsetY = y;
    mLabel->DrawSelf();
    // Reset so the offsets last only for this draw.
    mLabel->mDrawOffsetX = 0;
    mLabel->mDrawOffsetY = 0;
}

// The lines are kept or left out by the field's own place; the screen offset only moves them.
void TMyEditWindow::DrawOutline(int x, int y) {
    TRenderer* renderer = GetRenderer();
    const TColor& color = mColors[kOutlineColor];
    const int left = PixelSum({x, gScreenOffset.x});
    const int top = PixelSum({y, gScreenOffset.y});
    if (y > 0) {
        renderer->FillRect(left, top, mWidth, 1, color);
    }
    if (y + mHeight > 0) {
        renderer->FillRect(left, top + mHeight, mWidth, 1, color);
    }
    if (y > 0) {
        renderer->FillRect(left, top, 1, mHeight, color);
        renderer->FillRect(left + mWidth, top, 1, mHeight, color);
    }
}

void TMyEditWindow::DrawSelf() {
    TRenderer* renderer = GetRenderer();
    if (!mShown || renderer == nullptr) {
        return;
    }
    // Places summed wide and held within 2^29, as a description's place and size may each reach that far.
    const int x = PixelSum({mX, mDrawOffsetX});
    const int y = PixelSum({mY, mDrawOffsetY});
    DrawLabel(mDrawOffsetX, mDrawOffsetY);
    // The caret bar is held between the left inset and 8 pixels short of the right edge.
    const int caretX = std::max(std::min(CaretX(), mWidth - 8), 0);
    // Drawn in the outline colour from 5 pixels below the top to 5 above the bottom, only while
    // the blink shows it and its top lies below the screen's top edge.
    if (mCaretShown && y + 5 > 0) {
        renderer->FillRect(PixelSum({x, 4, caretX, gScreenOffset.x}), PixelSum({y, 5, gScreenOffset.y}), 1,
                           mHeight - 10, mColors[kOutlineColor]);
    }
    // Again, so the glyphs lie over the caret.
    DrawLabel(mDrawOffsetX, mDrawOffsetY);
    if (mDrawOutline) {
        DrawOutline(x, y);
    }
}
