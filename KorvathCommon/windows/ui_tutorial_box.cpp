/*
 * Reads tutorial descriptions from XML elements into three records: an arrow, a tutorial box with
 * its texts, flags and arrows, and a tutorial window with two positions, one shared size and two
 * font sizes. Pixel values go through ReadXmlPixels and scale or time values through
 * ReadXmlFinite, and both are given the element's owner name. The tutorial box lets TUIBaseBox
 * read the shared attributes first, then reads its own attributes and arrow children, and sets its
 * kind last.
 */
#include "windows/ui_tutorial_box.h"

#include "app/xml_reader.h"
#include "graphics/data_numbers.h"

void TUITutorialArrow::LoadFromXml(const TiXmlElement* element) {
    const std::string owner = UIOwner(element);
    x = ReadXmlPixels(element, "x", 0, owner);
    y = ReadXmlPixels(element, "y", 0, owner);
    cx = ReadXmlPixels(element, "cx", 0, owner);
    cy = ReadXmlPixels(element, "cy", 0, owner);
    // Whole degrees, held within the bound of pixels.
    angle = ReadXmlPixels(element, "a", 0, owner);
    scale = ReadXmlFinite(element, "scale", 1.0f, owner);
    scaleMin = ReadXmlFinite(element, "scalemin", -1.0f, owner);
    scaleMax = ReadXmlFinite(element, "scalemax", -1.0f, owner);
    scaleTime = ReadXmlFinite(element, "scaletime", 0.2f, owner);
    alphaMin = ReadXmlFinite(element, "alphamin", -1.0f, owner);
    alphaMax = ReadXmlFinite(element, "alphamax", -1.0f, owner);
    alphaTime = ReadXmlFinite(element, "alphatime", 0.2f, owner);
    image = ReadXmlString(element, "image", "");
}

void TUITutorial::LoadFromXml(const TiXmlElement* element) {
    TUIBaseBox::LoadFromXml(element);
    mStateStr = ReadXmlString(element, "statestr", "");
    mText1 = ReadXmlString(element, "text1", "");
    mText2 = ReadXmlString(element, "text2", "");
    mClickToContinue = ReadXmlBool(element, "clicktocontinue", true);
    mShowSkipButton = ReadXmlBool(element, "showskipbtn", true);
    mFinalize = ReadXmlBool(element, "finalize", false);
    mHideFast = ReadXmlBool(element, "hide_fast", false);
    mScale = ReadXmlBool(element, "scale", false);
    std::vector<TiXmlElement*> arrows;
    // mArrows is resized to the number of elements collected, which drops any arrows from an
    // earlier load. Each record is then filled from the element at the same index, so mArrows
    // keeps the order of the collected list.
    CollectXmlChildrenUpTo(element, "arrow", kMostUIArrows, UIOwner(element), arrows);
    mArrows.assign(arrows.size(), TUITutorialArrow{});
    for (size_t i = 0; i < arrows.size(); ++i) {
        mArrows[i].LoadFromXml(arrows[i]);
    }
    // This is set after the base reader has run, so it is the kind kept whatever
    // TUIBaseBox::LoadFromXml assigned.
    mKind = kUIKindTutorial;
}

void TUITutorialWindow::LoadFromXml(const TiXmlElement* element) {
    const std::string owner = UIOwner(element);
    mX1 = ReadXmlPixels(element, "x1", 0, owner);
    mY1 = ReadXmlPixels(element, "y1", 0, owner);
    // Both sizes come from the one pair "w2", "h2", so they are always equal; read once, a value beyond
    // the bound is held with one log line.
    mW1 = ReadXmlPixels(element, "w2", 0, owner);
    mH1 = ReadXmlPixels(element, "h2", 0, owner);
    mX2 = ReadXmlPixels(element, "x2", 0, owner);
    mY2 = ReadXmlPixels(element, "y2", 0, owner);
    mW2 = mW1;
    mH2 = mH1;
    mFont = ReadXmlString(element, "font", "");
    mFs1 = ReadXmlPixels(element, "fs1", 0, owner);
    mFs2 = ReadXmlPixels(element, "fs2", 0, owner);
    mKind = kUIKindTutorialWindow;
}
