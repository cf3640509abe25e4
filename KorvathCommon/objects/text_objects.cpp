/*
 * Loads, places, draws and saves three text-bearing scene objects and the two-image switcher one
 * of them embeds. TTextObject builds a UI description from its own element, makes its label from
 * that description's "text" box, takes the label's place as its own, and keeps the label on whole
 * pixels afterwards. TTextInfoSwitchImageObject reads its info text, passes the "image_switcher"
 * child to its TImageSwitcher, and reads a preview image. It loads and releases the switcher
 * images and the preview along with its own resources, and saves the common state followed by the
 * switcher's two bytes. Hit testing and drawing use only the image the switcher's flag selects.
 */
#include "objects/text_objects.h"

#include <cmath>

#include "app/buffer.h"
#include "app/data_bounds.h"
#include "app/log.h"
#include "app/string_utils.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "graphics/move_obj.h"
#include "graphics/saved_flags.h"
#include "windows/text_label.h"
#include "windows/ui_info_holder.h"
#include "windows/ui_text_box.h"

TTextObject::TTextObject() = default;
TTextObject::~TTextObject() = default;

void TTextObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mDescription = std::make_unique<TUIInfoHolder>();
    mDescription->LoadFromXml(element);
    TUIImageText* box = FindUIObject<TUIImageText>(*mDescription, "text");
    if (box == nullptr) {
        TLogFile::Get()->Printf("text object %s: no text label box, it shows no text", mName.c_str());
        // Any label from an earlier load is dropped, so SetPosition, SetText and DrawAll, which
        // all check it, leave the label out.
        mLabel.reset();
        return;
    }
    mLabel.reset(TSimpleTextImage::Create(box, nullptr));
    // The description places the object, not the other way round.
    mX = static_cast<float>(mLabel->GetX());
    mY = static_cast<float>(mLabel->GetY());
    // The place was written straight into the fields rather than through SetPosition, so the
    // cached draw position is refreshed here.
    RefreshCachedDrawPosition();
}

void TTextObject::SetPosition(float x, float y, bool moveChildren) {
    TObject::SetPosition(x, y, moveChildren);
    if (mLabel) {
        mLabel->SetPosition(WholePixels(x), WholePixels(y));
    }
}

void TTextObject::SetText(const std::string& text) {
    if (mLabel) {
        mLabel->mText = WidenBytes(text);
    }
}

void TTextObject::DrawAll() {
    TObject::Draw(1.0f);
    if (mVisible && mLabel) {
        mLabel->Draw();
    }
}

void TTextInfoObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mText = ReadXmlString(element, "text", "");
}

// ---- image switcher ----

void TImageSwitcher::SaveState(TBaseBuffer& writer) {
    WriteFlag(writer, mShownIndex);
    WriteFlag(writer, mVisible);
}

void TImageSwitcher::RestoreState(TBaseBuffer& reader) {
    // Read in the order SaveState writes: shown index first, then visible.
    mShownIndex = ReadFlag(reader);
    mVisible = ReadFlag(reader);
}

void TImageSwitcher::GetCenter(TIntPoint& center) const {
    // Only the first image counts, whichever one is shown. A source size of 0 or less falls back
    // to the texture's size. For example, base (100, 40) with srcW 0 and a 64 x 32 texture gives
    // the centre (132, 56).
    const StaticImage& image = mImages[0];
    float width = image.mRenderState.srcW, height = image.mRenderState.srcH;
    if (width <= 0 && image.mTexture) {
        width = static_cast<float>(image.mTexture->GetWidth());
    }
    if (height <= 0 && image.mTexture) {
        height = static_cast<float>(image.mTexture->GetHeight());
    }
    // The place is held where it is read and the size is a texture's, so plain truncation stays in range.
    center.x = static_cast<int>(image.mBaseX) + static_cast<int>(width) / 2;
    center.y = static_cast<int>(image.mBaseY) + static_cast<int>(height) / 2;
}

void TImageSwitcher::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    if (element == nullptr) {
        return;
    }
    // True starts on the second image, false on the first.
    mShownIndex = ReadXmlBool(element, "flag", false);
    const TiXmlElement* child = element->FirstChildElement("image");
    // Fills the two slots in order and stops at the first missing "image" child, so a slot without
    // a child keeps its earlier name and place. The folder goes before the name as given, even
    // when it is empty.
    for (StaticImage& image : mImages) {
        if (child == nullptr) {
            break;
        }
        image.mImageName = folder + ReadXmlString(child, "filename", "");
        const int x = ReadXmlIntWithin(child, "x", 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, mOwner);
        const int y = ReadXmlIntWithin(child, "y", 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, mOwner);
        // False: the image is placed alone, without moving any children.
        image.SetPosition(static_cast<float>(x), static_cast<float>(y), false);
        child = child->NextSiblingElement("image");
    }
}

bool TImageSwitcher::Toggle() {
    // Every call flips the image and reports true.
    mShownIndex = !mShownIndex;
    return true;
}

// ---- switching info text ----

void TTextInfoSwitchImageObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TTextInfoObject::LoadFromXml(element, folder);
    mSwitcher.mOwner = LogOwner("textinfoswitch");
    // A null element reaches the switcher, which returns at once and keeps its defaults.
    mSwitcher.LoadFromXml(element != nullptr ? element->FirstChildElement("image_switcher") : nullptr, folder);
    // Unlike the switcher images, the preview falls back to "textures/" when no folder is given.
    mPreview.mImageName = (folder.empty() ? "textures/" : folder) + ReadXmlString(element, "preview", "");
    const std::string owner = LogOwner("textinfoswitch");
    const int x = ReadXmlIntWithin(element, "previewx", 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
    const int y = ReadXmlIntWithin(element, "previewy", 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
    mPreview.SetPosition(static_cast<float>(x), static_cast<float>(y), false);
}

void TTextInfoSwitchImageObject::LoadResources() {
    TObject::LoadResources();
    // An image with an empty name is skipped. A switcher slot that had no child and no folder has
    // an empty name.
    for (StaticImage* image : {&mSwitcher.mImages[0], &mSwitcher.mImages[1], &mPreview}) {
        if (!image->mImageName.empty()) {
            image->SetImage(image->mImageName);
        }
    }
}

void TTextInfoSwitchImageObject::UnloadResources() {
    mPreview.ReleaseImage();
    TObject::UnloadResources();
    mSwitcher.mImages[0].ReleaseImage();
    mSwitcher.mImages[1].ReleaseImage();
}

bool TTextInfoSwitchImageObject::HitTestSelf(int x, int y) {
    return mSwitcher.Shown().HitTest(x, y);
}

void TTextInfoSwitchImageObject::DrawAll() {
    TObject::Draw(1.0f);
    // Draws only when both the object and the switcher are visible.
    if (mVisible && mSwitcher.IsVisible()) {
        mSwitcher.Shown().Draw(1.0f);
    }
}

void TTextInfoSwitchImageObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    // The switcher's bytes follow the common state, in the order RestoreState reads them.
    mSwitcher.SaveState(writer);
}

void TTextInfoSwitchImageObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    mSwitcher.RestoreState(reader);
}
