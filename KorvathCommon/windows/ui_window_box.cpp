#include "windows/ui_window_box.h"

#include "app/xml_reader.h"
#include "graphics/data_numbers.h"

void TUIClassicWindow::LoadFromXml(const TiXmlElement* element) {
    TUIBaseBox::LoadFromXml(element);
    mFade = ReadXmlBool(element, "fade", false);
    mImage = ReadXmlString(element, "image", "");
    mAlphaTime = ReadXmlFinite(element, "alphatime", 0.0f, UIOwner(element));
    mKind = kUIKindClassicWindow;
}

void TUIFlyWindow::LoadFromXml(const TiXmlElement* element) {
    TUIClassicWindow::LoadFromXml(element);
    const std::string owner = UIOwner(element);
    mX1 = ReadXmlPixels(element, "x1", 0, owner);
    mY1 = ReadXmlPixels(element, "y1", 0, owner);
    mX2 = ReadXmlPixels(element, "x2", 0, owner);
    mY2 = ReadXmlPixels(element, "y2", 0, owner);
    // "x" and "y" once more: the rectangle defaults them to 0, the rest position to the centre. Without a
    // whole "rect" the rectangle read a given value already (held and logged there); a missing or empty
    // one leaves the rest position centred.
    int rect[4] = {0, 0, 0, 0};
    if (ReadXmlFourInts(element, "rect", ".", rect)) {
        mRestX = ReadXmlPixels(element, "x", kCentred, owner);
        mRestY = ReadXmlPixels(element, "y", kCentred, owner);
    } else {
        mRestX = HasUIValue(element, "x") ? mX : kCentred;
        mRestY = HasUIValue(element, "y") ? mY : kCentred;
    }
    mTime = ReadXmlFinite(element, "time", 0.0f, owner);
    mStay = ReadXmlFinite(element, "stay", 0.0f, owner);
    mFlyInSound = ReadXmlString(element, "flyinsound", "flywindow");
    mFlyOutSound = ReadXmlString(element, "flyoutsound", "flywindow");
    mKind = kUIKindFlyWindow;
}
