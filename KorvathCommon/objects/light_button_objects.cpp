/*
 * Loads a two-state push button, toggles it on a press that lands on its current state's image,
 * and can spring a pushed button back after a set time. GetStateImage picks the image from
 * mPushed, so hit testing and drawing both follow the state. A push with a positive unpush time
 * starts mUnpushTween. Update then watches the tween, and when it ends it releases the button and
 * reports after-event 0.
 */
#include "objects/light_button_objects.h"

#include "app/xml_reader.h"
#include "graphics/build_maps_scope.h"
#include "objects/scene_values.h"
#include "windows/mouse_event.h"

#include <tinyxml.h>

void TLightCheckButtonObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    if (element == nullptr) {
        return;
    }
    if (const TiXmlElement* normal = element->FirstChildElement("normal_image")) {
        LoadStaticImageFromXml(mNormalImage, normal, folder);
    }
    if (const TiXmlElement* pushed = element->FirstChildElement("pushed_image")) {
        LoadStaticImageFromXml(mPushedImage, pushed, folder);
    }
    mPushed = ReadXmlBool(element, "pushed", false);
    // With the default of 0, no spring-back is ever started, and the button stays pushed until it
    // is clicked again.
    mUnpushTime = ReadSceneValue(element, "unpushtime", 0, "light button " + mName);
}

void TLightCheckButtonObject::LoadResources() {
    TObject::LoadResources();
    // Presses are tested against the state images' pixels.
    TBuildMapsScope maps(true);
    // An image whose name is empty gets no texture, so HitTestSelf finds it has no size while that
    // state is shown.
    for (StaticImage* image : {&mNormalImage, &mPushedImage}) {
        if (!image->mImageName.empty()) {
            image->SetImage(image->mImageName);
        }
    }
}

void TLightCheckButtonObject::UnloadResources() {
    TObject::UnloadResources();
    mNormalImage.ReleaseImage();
    mPushedImage.ReleaseImage();
}

void TLightCheckButtonObject::Reset() {
    mPushed = false;
}

bool TLightCheckButtonObject::OnMouseDown(TMouseEvent* event) {
    // The released and pushed images may differ in shape and place, so a press is tested against
    // the image of the state it finds. A locked button returns false without toggling.
    if (mLocked || !GetStateImage()->HitTest(event->x, event->y)) {
        return false;
    }
    mPushed = !mPushed;
    // Only a push is a click of the object; a spring-back under way still ends with its event.
    if (mPushed) {
        TObject::OnMouseDown(event);
    }
    PlaySpaceSound(mSound);
    // A press that releases the button starts nothing. Any tween already running keeps going.
    if (mPushed && mUnpushTime > 0) {
        mUnpushTween.Start(mUnpushTime);
    }
    return true;
}

void TLightCheckButtonObject::EndRunForRestore() {
    TObject::EndRunForRestore();
    mUnpushTween.SetValue(0);
}

bool TLightCheckButtonObject::Update(float seconds) {
    // When the tween ends, Reset clears mPushed first, so the after-event sees the button
    // released.
    if (mUnpushTween.running && mUnpushTween.Update(seconds)) {
        Reset();
        ApplyAfterEvent(0);
    }
    return TObject::Update(seconds);
}

bool TLightCheckButtonObject::HitTestSelf(int x, int y) {
    StaticImage* image = GetStateImage();
    const TRenderState& state = image->mRenderState;
    // The image's source rectangle is used when it has a size, else the texture's size. Example:
    // no source size, a 64x32 texture, image at (100, 50): hits for x in [100, 164) and y in [50,
    // 82).
    float w = state.srcW, h = state.srcH;
    // A state image without a picture (none named, or not found) has no size and is hit nowhere.
    if (!(w > 0) || !(h > 0)) {
        w = image->mTexture ? static_cast<float>(image->mTexture->GetWidth()) : 0.0f;
        h = image->mTexture ? static_cast<float>(image->mTexture->GetHeight()) : 0.0f;
    }
    const float left = image->GetX(), top = image->GetY();
    const auto px = static_cast<float>(x), py = static_cast<float>(y);
    return left <= px && px < left + w && top <= py && py < top + h;
}

void TLightCheckButtonObject::DrawAll() {
    TObject::Draw(1.0f);
    GetStateImage()->Draw(1.0f);
}

void TLCBResetOnUnlockObject::Unlock() {
    mLocked = false;
    // The lock is cleared directly on the field. Reset leaves the tween alone, so a spring-back
    // under way still ends with its event.
    Reset();
}
