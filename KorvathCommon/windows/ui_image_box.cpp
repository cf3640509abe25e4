/*
 * Reads image and slider descriptions. The image reader runs the base reader, then its own
 * attributes, and sets the image kind. The slider reads its look through the same TUISliderLook
 * reader the slider style uses, so ApplyStyle can copy it field by field.
 */
#include "windows/ui_image_box.h"

#include "app/xml_reader.h"
#include "graphics/data_numbers.h"

void TUIMyImage::LoadFromXml(const TiXmlElement* element) {
    TUIBaseBox::LoadFromXml(element);
    const std::string owner = UIOwner(element);
    mImage = ReadXmlString(element, "image", "");
    mImage2 = ReadXmlString(element, "image2", "");
    mDoFinger = ReadXmlBool(element, "dofinger", false);
    // The over-cursor is "handspot" when not given.
    mCursorOver = ReadXmlString(element, "cursorover", "handspot");
    mDrawMode = ReadXmlInt(element, "drawmode", 0);
    // Opacity comes from the attribute "a" and is 1 when missing.
    mAlpha = ReadXmlFinite(element, "a", 1.0f, owner);
    mNeedCache = ReadXmlBool(element, "needcache", false);
    mImageChecked = ReadXmlString(element, "imagechecked", "");
    mCheckedX = ReadXmlPixels(element, "checkedx", 0, owner);
    mCheckedY = ReadXmlPixels(element, "checkedy", 0, owner);
    mDraw2X = ReadXmlPixels(element, "draw2x", 0, owner);
    mDraw2Y = ReadXmlPixels(element, "draw2y", 0, owner);
    mDraw1X = ReadXmlPixels(element, "draw1x", 0, owner);
    mDraw1Y = ReadXmlPixels(element, "draw1y", 0, owner);
    mChecked = ReadXmlBool(element, "checked", false);
    mDraw2 = ReadXmlBool(element, "draw2", false);
    mKind = kUIKindImage;
}

void TUIBaseSlider::LoadFromXml(const TiXmlElement* element) {
    TUIBaseBox::LoadFromXml(element);
    mLook.LoadFromXml(element);
    mKind = kUIKindSlider;
}

void TUIBaseSlider::ApplyStyle(const TUIStyle& style) {
    const auto* sliderStyle = dynamic_cast<const TUISliderStyle*>(&style);
    // A style of another class changes nothing and, unlike the button, logs nothing; base style
    // values are not applied either.
    if (sliderStyle == nullptr) {
        return;
    }
    // The images only where the style has them; the offsets, thumb size and value always.
    const TUISliderLook& styled = sliderStyle->mLook;
    TakeStyleText(mLook.image, styled.image);
    TakeStyleText(mLook.thumb, styled.thumb);
    // These overwrite values the box's own element gave.
    mLook.yOffset = styled.yOffset;
    mLook.xOffset = styled.xOffset;
    mLook.yThumbOffset = styled.yThumbOffset;
    mLook.thumbW = styled.thumbW;
    mLook.thumbH = styled.thumbH;
    mLook.value = styled.value;
}
