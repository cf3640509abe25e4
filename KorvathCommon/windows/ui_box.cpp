/*
 * Fills description boxes from the attributes of one "object" element and copies a style's values
 * into a box. Each subclass reader first runs the base reader, then reads its own attributes, and
 * sets its kind code last, so the base's rectangle code is overwritten; the hint, back and task
 * boxes keep that code. ApplyStyle runs after loading, because its size test compares against the
 * size the file gave. Each pixel or finite number is read with an owner label, so a value held
 * within bounds is logged under the object's name.
 */
#include "windows/ui_box.h"

#include "app/data_bounds.h"
#include "app/xml_reader.h"
#include "graphics/data_numbers.h"

void TUIBaseBox::ReadRect(const TiXmlElement* element, const std::string& owner) {
    // A "rect" with fewer than four integers counts as absent, so only a whole one is held (and logged).
    int rect[4] = {0, 0, 0, 0};
    if (ReadXmlFourInts(element, "rect", ".", rect)) {
        mX = HoldPixels(rect[0], owner, "rect");
        mY = HoldPixels(rect[1], owner, "rect");
        mW = HoldPixels(rect[2], owner, "rect");
        mH = HoldPixels(rect[3], owner, "rect");
        return;
    }
    // Without a whole rect, each coordinate comes from its own attribute and is 0 where that
    // attribute is missing.
    mX = ReadXmlPixels(element, "x", 0, owner);
    mY = ReadXmlPixels(element, "y", 0, owner);
    mW = ReadXmlPixels(element, "w", 0, owner);
    mH = ReadXmlPixels(element, "h", 0, owner);
}

void TUIBaseBox::LoadFromXml(const TiXmlElement* element) {
    const std::string owner = UIOwner(element);
    ReadRect(element, owner);
    // The current colour is the default, so a box with no "color" keeps the clear colour it
    // started with.
    mColor = ReadXmlColor(element, "color", mColor);
    mStyleName = ReadXmlString(element, "style", "");
    mId = ReadXmlInt(element, "id", 0);
    mParam = ReadXmlString(element, "param", "");
    mFloatParam = ReadXmlFinite(element, "float_param", 0.0f, owner);
    // Enter and press sounds have defaults, so a box plays them even without a style; a style's
    // non-empty sound still replaces them.
    mSoundEnter = ReadXmlString(element, "soundmouseenter", "btnmouseenter");
    mSoundLeave = ReadXmlString(element, "soundmouseleave", "");
    mSoundDown = ReadXmlString(element, "soundmousedown", "btnmousedown");
    mCreate = ReadXmlBool(element, "create", true);
    mMouseReaction = ReadXmlBool(element, "allowmousereaction", true);
    mVAlign = ReadXmlInt(element, "valign", -1);
    mHAlign = ReadXmlInt(element, "halign", -1);
    // Set last; a subclass reader overwrites it after this call returns.
    mKind = kUIKindRect;
}

void TUIBaseBox::ApplyStyle(const TUIStyle& style) {
    // Size is filled only where the box has none: a style width of 120 gives a box with w 0 a
    // width of 120, but a box with w 50 keeps 50.
    if (style.mW != kUIStyleUnset && mW == 0) {
        mW = style.mW;
    }
    if (style.mH != kUIStyleUnset && mH == 0) {
        mH = style.mH;
    }
    if (style.mVAlign != kUIStyleUnset) {
        mVAlign = style.mVAlign;
    }
    if (style.mHAlign != kUIStyleUnset) {
        mHAlign = style.mHAlign;
    }
    if (IsUIColorSet(style.mColor)) {
        mColor = style.mColor;
    }
    TakeStyleText(mSoundEnter, style.mSoundEnter);
    TakeStyleText(mSoundLeave, style.mSoundLeave);
    TakeStyleText(mSoundDown, style.mSoundDown);
}

void TUIListBox::LoadFromXml(const TiXmlElement* element) {
    TUIBaseBox::LoadFromXml(element);
    const std::string owner = UIOwner(element);
    mRows = ReadXmlIntWithin(element, "rows", 0, 0, kMaxUICount, owner);
    mCols = ReadXmlIntWithin(element, "cols", 0, 0, kMaxUICount, owner);
    mTX = ReadXmlPixels(element, "tx", 0, owner);
    mTY = ReadXmlPixels(element, "ty", 0, owner);
    mTime = ReadXmlFinite(element, "time", 1.0f, owner);
    mFont = ReadXmlString(element, "font", "");
    mKind = kUIKindListBox;
}

void TUIToolHolder::LoadFromXml(const TiXmlElement* element) {
    TUIBaseBox::LoadFromXml(element);
    const std::string owner = UIOwner(element);
    mSlotCount = ReadXmlIntWithin(element, "slotcount", 0, 0, kMaxUICount, owner);
    mOffY = ReadXmlPixels(element, "offy", 0, owner);
    mCellW = ReadXmlPixels(element, "cellw", 0, owner);
    mCellH = ReadXmlPixels(element, "cellh", 0, owner);
    mMaxY = ReadXmlPixels(element, "maxy", 0, owner);
    // Reads into the rectangle as it stands, so a shorter "activebox" value sets only its leading
    // fields.
    ReadUIRect(element, "activebox", mActiveBox);
    mUpTime = ReadXmlFinite(element, "uptime", 0.25f, owner);
    mHideTime = ReadXmlFinite(element, "hidetime", 1.5f, owner);
    mFont = ReadXmlString(element, "font", "");
    mKind = kUIKindToolHolder;
}

// No kind is set here, so the box keeps the base's rectangle code, which is what its HasKind
// accepts.
void TUIHintBox::LoadFromXml(const TiXmlElement* element) {
    TUIBaseBox::LoadFromXml(element);
    const std::string owner = UIOwner(element);
    mTX = ReadXmlPixels(element, "tx", 0, owner);
    mTY = ReadXmlPixels(element, "ty", 0, owner);
    mFont = ReadXmlString(element, "font", "");
}

void TUIBackBox::LoadFromXml(const TiXmlElement* element) {
    TUIBaseBox::LoadFromXml(element);
    mImage = ReadXmlString(element, "image", "");
}

void TUITaskBox::LoadFromXml(const TiXmlElement* element) {
    TUIBaseBox::LoadFromXml(element);
    mFont = ReadXmlString(element, "font", "");
}
