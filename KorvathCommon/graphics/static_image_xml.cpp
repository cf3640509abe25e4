// The XML vocabulary of one image.

#include "app/xml_reader.h"
#include "graphics/data_numbers.h"
#include "graphics/static_image.h"

namespace {
constexpr float kRadiansPerDegree = 0.017453292f;
// A scale read as exactly -1 counts as absent.
constexpr float kUnset = -1.0f;
} // namespace

void LoadStaticImageFromXml(StaticImage& image, const TiXmlElement* element, const std::string& prefix) {
    if (element == nullptr) {
        return;
    }
    std::string file = ReadXmlString(element, "filename", "");
    // "filename" wins over "image"; with neither, the name is the prefix alone.
    if (file.empty()) {
        file = ReadXmlString(element, "image", "");
    }
    image.mImageName = prefix + file;
    const std::string owner = "image " + image.mImageName;
    image.SetPosition(static_cast<float>(ReadXmlPixels(element, "x", 0, owner)),
                      static_cast<float>(ReadXmlPixels(element, "y", 0, owner)),
                      ReadXmlBool(element, "pos_is_center", false));
    // Whole degrees, held within the bound of pixels.
    image.mAngle = static_cast<float>(ReadXmlPixels(element, "angle", 0, owner)) * kRadiansPerDegree;
    // A missing alpha gives full alpha.
    image.mAlpha = ReadXmlFinite(element, "alpha", 1.0f, owner);
    // "v" is read as a second name for "visible", which defaults to shown.
    image.SetVisible(ReadXmlBool(element, "visible", true, "v"));
    // The translation is kept as the offset the draw adds to the base position.
    image.mOffsetX = static_cast<float>(ReadXmlPixels(element, "trancex", 0, owner));
    image.mOffsetY = static_cast<float>(ReadXmlPixels(element, "trancey", 0, owner));
    const float scaleX = ReadXmlFinite(element, "scx", kUnset, owner);
    const float scaleY = ReadXmlFinite(element, "scy", kUnset, owner);
    // A single scale alone is ignored, and the image keeps its scale.
    if (scaleX != kUnset && scaleY != kUnset) {
        image.SetScaleXY(scaleX, scaleY);
    }
    const int centreX = ReadXmlPixels(element, "tcx", -1, owner), centreY = ReadXmlPixels(element, "tcy", -1, owner);
    // Both centre coordinates are needed; setting mCustomCentre keeps UpdateTransform from
    // replacing them with half the texture.
    if (centreX != -1 && centreY != -1) {
        image.mRenderState.centreX = static_cast<float>(centreX);
        image.mRenderState.centreY = static_cast<float>(centreY);
        image.mRenderState.flags |= TRenderState::kCentre;
        image.mCustomCentre = true;
    }
    // The blend mode is changed only when the attribute is present; without it the render state
    // keeps its blend.
    if (!ReadXmlAttribute(element, "additive").empty()) {
        image.mRenderState.blend =
            ReadXmlBool(element, "additive", false) ? TRenderState::kBlendAdd : TRenderState::kBlendAlpha;
    }
}
