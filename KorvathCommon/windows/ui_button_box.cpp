/*
 * Reads button descriptions and copies a button style into a button. The plain button's reader
 * runs the base reader, then the button attributes, and sets the button kind. The regenerate and
 * lock-interface readers call it and then replace the kind, while the video button keeps it.
 * Styling accepts only a button style and applies the base rules before the button rules.
 */
#include "windows/ui_button_box.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/log.h"
#include "app/xml_reader.h"
#include "graphics/data_numbers.h"

void TUIMyButton::LoadFromXml(const TiXmlElement* element) {
    TUIBaseBox::LoadFromXml(element);
    const std::string owner = UIOwner(element);
    mImage = ReadXmlString(element, "image", "");
    mDisabled = ReadXmlBool(element, "disabled", false);
    mVisible = ReadXmlBool(element, "visible", true);
    // Reads "normalrect" and the other state rectangles, or the "states" count when "normalrect"
    // is not whole.
    mStates.LoadFromXml(element);
    mText = ReadXmlString(element, "text", "");
    mFont = ReadXmlString(element, "font", "");
    mDownTextOff = ReadXmlPixels(element, "downtextoff", 2, owner);
    mCheckbox = ReadXmlBool(element, "checkbox", false);
    ReadUIRect(element, "textrect", mTextRect);
    mTextAsHint = ReadXmlBool(element, "textashint", false);
    mHintX = ReadXmlPixels(element, "hintx", 0, owner);
    mHintY = ReadXmlPixels(element, "hinty", 0, owner);
    mCaptionOffX = ReadXmlPixels(element, "captionoffx", 0, owner);
    mCaptionOffY = ReadXmlPixels(element, "captionoffy", 0, owner);
    mMinAlpha = ReadXmlFinite(element, "minalpha", 0.0f, owner);
    mVH = ReadXmlPixels(element, "vh", 0, owner);
    mVW = ReadXmlPixels(element, "vw", 0, owner);
    mFlags = ReadXmlInt(element, "flags", 0);
    mWrapped = ReadXmlBool(element, "wrapped", false);
    mScale = ReadXmlFinite(element, "scale", 1.0f, owner);
    mKind = kUIKindButton;
}

void TUIMyButton::ApplyStyle(const TUIStyle& style) {
    // The check comes before the base call, so a box that names a plain, text or slider style
    // takes none of its values, not even size or sounds.
    const auto* buttonStyle = dynamic_cast<const TUIButtonStyle*>(&style);
    if (buttonStyle == nullptr) {
        TLogFile::Get()->Printf("TUIMyButton  wrong style conversion");
        return;
    }
    TUIBaseBox::ApplyStyle(style);
    ApplyButtonStyle(*buttonStyle);
}

// The style's font, image and rectangles only where it has them; its states, alpha, check box,
// flags, wrapping, scale and pressed offset always; caption offsets and hit box where set.
void TUIMyButton::ApplyButtonStyle(const TUIButtonStyle& style) {
    TakeStyleText(mFont, style.mFont);
    mDownTextOff = style.mDownTextOff;
    TakeStyleText(mImage, style.mImage);
    // The four rectangles are copied together, and only when the style's normal rectangle has a
    // width; a style without one leaves the box's rectangles as the file gave them.
    if (style.mStates.rects[TUIButtonStates::kNormal].w != 0) {
        std::copy(std::begin(style.mStates.rects), std::end(style.mStates.rects), std::begin(mStates.rects));
    }
    // The state count is copied even when the rectangles are not, so a style without rectangles
    // still sets it.
    mStates.states = style.mStates.states;
    // For caption offsets, the style's non-zero value wins over the box's own.
    if (style.mCaptionOffX != 0) {
        mCaptionOffX = style.mCaptionOffX;
    }
    if (style.mCaptionOffY != 0) {
        mCaptionOffY = style.mCaptionOffY;
    }
    mMinAlpha = style.mMinAlpha;
    // Here the box's own value wins; the style fills only a zero.
    if (mVH == 0) {
        mVH = style.mVH;
    }
    if (mVW == 0) {
        mVW = style.mVW;
    }
    // These replace what the button's own element set, flags included.
    mCheckbox = style.mCheckbox;
    mFlags = style.mFlags;
    mWrapped = style.mWrapped;
    mScale = style.mScale;
}

void TUIRegenerateButton2Info::LoadFromXml(const TiXmlElement* element) {
    TUIMyButton::LoadFromXml(element);
    const std::string owner = UIOwner(element);
    mOffX = ReadXmlPixels(element, "offx", 0, owner);
    mOffY = ReadXmlPixels(element, "offy", 0, owner);
    // Both times come from the one attribute: a given "time1" sets both. It is read once, so a value
    // beyond the bound is held with one log line.
    mTime1 = ReadXmlFinite(element, "time1", 5.0f, owner);
    // time1="8" gives both times 8; with "time1" missing or empty, the times are 5 and 30.
    mTime2 = HasUIValue(element, "time1") ? mTime1 : 30.0f;
    mKind = kUIKindRegenerateButton;
}

void TRegenerateVideoButton2Info::LoadFromXml(const TiXmlElement* element) {
    TUIMyButton::LoadFromXml(element);
    const std::string owner = UIOwner(element);
    // Each field is paired with its attribute name so that one loop reads them all; images default
    // to empty and offsets to 0.
    const std::pair<std::string*, const char*> images[] = {{&mFill, "fill"}, {&mTop, "top"},
                                                           {&mBack, "back"}, {&mOver2, "over2"},
                                                           {&mOver, "over"}, {&mBlocked, "blocked"}};
    for (const auto& [field, name] : images) {
        *field = ReadXmlString(element, name, "");
    }
    const std::pair<int*, const char*> offsets[] = {
        {&mOver2X, "over2x"},     {&mOver2Y, "over2y"},    {&mOverX, "overx"}, {&mOverY, "overy"},
        {&mTopX, "topx"},         {&mTopY, "topy"},        {&mBackX, "backx"}, {&mBackY, "backy"},
        {&mBlockedX, "blockedx"}, {&mBlockedY, "blockedy"}};
    for (const auto& [field, name] : offsets) {
        *field = ReadXmlPixels(element, name, 0, owner);
    }
    mFillAlpha = ReadXmlFinite(element, "fillalpha", 1.0f, owner);
}

void TUILockInterfButton::LoadFromXml(const TiXmlElement* element) {
    TUIMyButton::LoadFromXml(element);
    // Only the kind code differs from the plain button.
    mKind = kUIKindLockInterfButton;
}
