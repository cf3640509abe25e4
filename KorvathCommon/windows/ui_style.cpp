/*
 * Holds the helpers that the box and style readers share, and the loaders of button states, styles
 * and slider looks. Owner labels name the object or style whose numbers are logged when held
 * within bounds. A style keeps its alignments at kUIStyleUnset when the file omits them; its other
 * fields default to zero or empty, which the box-side styling treats as not set.
 */
#include "windows/ui_style.h"

#include "app/data_bounds.h"
#include "app/xml_reader.h"
#include "graphics/data_numbers.h"

bool IsUIColorSet(const TColor& color) {
    // Only all four components at zero count as clear: opaque black (0, 0, 0, 1) is set and
    // replaces a box's colour.
    return color.r != 0.0f || color.g != 0.0f || color.b != 0.0f || color.a != 0.0f;
}

std::string UIOwner(const TiXmlElement* element) {
    if (element == nullptr) {
        return "ui";
    }
    const std::string tag = element->ValueStr();
    // Climbs to the enclosing object or style: an "arrow" in a "step" in object "ok" gives "ui
    // object ok step arrow". Without such an ancestor, the chain ends at "ui " and the top tag.
    if (tag == "object" || tag == "style") {
        return "ui " + tag + " " + ReadXmlString(element, "name", "");
    }
    const TiXmlNode* parent = element->Parent();
    const TiXmlElement* holder = parent != nullptr ? parent->ToElement() : nullptr;
    return holder != nullptr ? UIOwner(holder) + " " + tag : "ui " + tag;
}

bool HasUIValue(const TiXmlElement* element, const char* name) {
    const char* value = element->Attribute(name);
    return value != nullptr && value[0] != '\0';
}

bool ReadUIRect(const TiXmlElement* element, const char* name, TUIRect& rect) {
    // Preloading the current values lets a shorter value keep the trailing fields: with a zero
    // rectangle, "5.6" gives x 5, y 6, w 0, h 0 and returns false.
    int values[4] = {rect.x, rect.y, rect.w, rect.h};
    bool complete = ReadXmlFourPixels(element, name, ".", values, UIOwner(element));
    rect = TUIRect{values[0], values[1], values[2], values[3]};
    return complete;
}

void TUIButtonStates::LoadFromXml(const TiXmlElement* element) {
    if (!ReadUIRect(element, "normalrect", rects[kNormal])) {
        // Without a whole "normalrect", the rectangles stay as read and the count, 3 by default,
        // is held within 0..kMaxUICount.
        states = ReadXmlIntWithin(element, "states", 3, 0, kMaxUICount, UIOwner(element));
        return;
    }
    ReadUIRect(element, "overrect", rects[kOver]);
    ReadUIRect(element, "downrect", rects[kDown]);
    ReadUIRect(element, "disabledrect", rects[kDisabled]);
    // A disabled width left at 0 still counts as a fourth state; only a negative width gives
    // three.
    states = rects[kDisabled].w >= 0 ? 4 : 3;
}

void TUIStyle::LoadFromXml(const TiXmlElement* element) {
    const std::string owner = UIOwner(element);
    mW = ReadXmlPixels(element, "w", 0, owner);
    mH = ReadXmlPixels(element, "h", 0, owner);
    mColor = ReadXmlColor(element, "color", kUIClearColor);
    mDoFinger = ReadXmlBool(element, "dofinger", false);
    mFont = ReadXmlString(element, "font", "");
    mFlags = ReadXmlInt(element, "flags", 0);
    mSoundEnter = ReadXmlString(element, "soundmouseenter", "");
    mSoundLeave = ReadXmlString(element, "soundmouseleave", "");
    mSoundDown = ReadXmlString(element, "soundmousedown", "");
    // Defaulting to kUIStyleUnset lets styling tell an omitted alignment from an explicit 0.
    mVAlign = ReadXmlInt(element, "valign", kUIStyleUnset);
    mHAlign = ReadXmlInt(element, "halign", kUIStyleUnset);
}

void TUITextStyle::LoadFromXml(const TiXmlElement* element) {
    TUIStyle::LoadFromXml(element);
    mWrapped = ReadXmlBool(element, "wrapped", false);
    // Read after the base, so these default to the colour just read.
    mOverColor = ReadXmlColor(element, "overcolor", mColor);
    mSelectedColor = ReadXmlColor(element, "selectedcolor", mColor);
}

void TUIButtonStyle::LoadFromXml(const TiXmlElement* element) {
    TUIStyle::LoadFromXml(element);
    const std::string owner = UIOwner(element);
    mImage = ReadXmlString(element, "image", "");
    mStates.LoadFromXml(element);
    mCaptionOffX = ReadXmlPixels(element, "captionoffx", 0, owner);
    mCaptionOffY = ReadXmlPixels(element, "captionoffy", 0, owner);
    ReadUIRect(element, "textrect", mTextRect);
    mMinAlpha = ReadXmlFinite(element, "minalpha", 0.0f, owner);
    mVH = ReadXmlPixels(element, "vh", 0, owner);
    mVW = ReadXmlPixels(element, "vw", 0, owner);
    mDownTextOff = ReadXmlPixels(element, "downtextoff", 2, owner);
    mCheckbox = ReadXmlBool(element, "checkbox", false);
    mWrapped = ReadXmlBool(element, "wrapped", false);
    mScale = ReadXmlFinite(element, "scale", 1.0f, owner);
}

void TUISliderLook::LoadFromXml(const TiXmlElement* element) {
    const std::string owner = UIOwner(element);
    image = ReadXmlString(element, "image", "");
    // The attributes keep the file's spellings: thumb values come from "tumb", "ytumboffset",
    // "tumbw" and "tumbh".
    thumb = ReadXmlString(element, "tumb", "");
    yOffset = ReadXmlPixels(element, "yoffset", 0, owner);
    xOffset = ReadXmlPixels(element, "xoffset", 0, owner);
    value = ReadXmlFinite(element, "value", 0.0f, owner);
    yThumbOffset = ReadXmlPixels(element, "ytumboffset", 0, owner);
    thumbW = ReadXmlPixels(element, "tumbw", 0, owner);
    thumbH = ReadXmlPixels(element, "tumbh", 0, owner);
}

void TUISliderStyle::LoadFromXml(const TiXmlElement* element) {
    TUIStyle::LoadFromXml(element);
    mLook.LoadFromXml(element);
}
