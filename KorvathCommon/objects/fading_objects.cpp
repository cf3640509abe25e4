/*
 * Objects that set their own alpha on each update. The blending object copies its cycler's value
 * into its alpha and raises after-event 0 on the update where the cycler ends; with onshow it
 * starts again on each space show and goes transparent on hide. The note item multiplies any alpha
 * given to it by a factor from the collections registry, and fades its label as the pointer enters
 * or leaves. LoadFromXml stores the unscaled alpha that LoadResources later applies through
 * SetAlpha.
 */
#include "objects/fading_objects.h"

#include <cmath>

#include "app/string_utils.h"
#include "app/xml_reader.h"
#include "graphics/terms.h"
#include "objects/collection_objects.h"
#include "objects/scene_values.h"
#include "windows/text_label.h"

// ---- blending object ----

void TBlendingObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mOnShow = ReadXmlBool(element, "onshow", false);
    mTime = ReadSceneValue(element, "time", 2.0f, "blending " + mName);
    if (ReadXmlBool(element, "active", false)) {
        Activate(0, 0, 0);
    }
    // Set after any activation, so the object stays invisible until the first update copies the
    // cycler's value.
    TObject::SetAlpha(0);
}

void TBlendingObject::Activate(int index, int x, int y) {
    TObject::Activate(index, x, y);
    mCycler.cycleLimit = 1;
    mCycler.Setup(0, 0.5f, 1.0f, mTime);
}

bool TBlendingObject::Update(float seconds) {
    TObject::Update(seconds);
    // A finished cycler is not stepped again, so after-event 0 is applied only on the one update
    // where the cycler reports its end.
    if (!mCycler.finished) {
        const bool ended = mCycler.Update(seconds);
        TObject::SetAlpha(mCycler.tween.current);
        if (ended) {
            ApplyAfterEvent(0);
        }
    }
    return false;
}

void TBlendingObject::OnSpaceShow() {
    TObject::OnSpaceShow();
    if (mOnShow) {
        Activate(0, 0, 0);
    }
}

void TBlendingObject::OnSpaceHide() {
    TObject::OnSpaceHide();
    if (mOnShow) {
        // Only onshow objects go back to transparent, since only they start again on the next
        // show.
        TObject::SetAlpha(0);
    }
}

// ---- note collection item ----

TNoteCollectionItemObject::TNoteCollectionItemObject() : mLabel(std::make_unique<TSimpleTextImage>()) {
    mLabel->SetFont("default");
    mLabel->mWidth = 100;
    mLabel->mHeight = 20;
    mLabel->mColor = TColor{0, 0, 0, 1};
    mLabel->mAlignment = 0;
    // The label's alpha is driven by mLabelTween from Update, so it starts hidden.
    mLabel->SetAlpha(0);
}

TNoteCollectionItemObject::~TNoteCollectionItemObject() = default;

void TNoteCollectionItemObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mGivenAlpha = mAlpha;
    const std::string owner = "note item " + mName;
    mFadeTime = ReadSceneValue(element, "text_alpha_time", 0.2f, owner);
    mLabel->SetPosition(ReadXmlPixels(element, "tx", 0, owner), ReadXmlPixels(element, "ty", 0, owner));
    TCollectionsRegistry* registry = TCollectionsRegistry::GetInstance();
    mItem = registry != nullptr ? registry->FindItem(mName) : nullptr;
    // Without a registry item the factor stays 0, so every later SetAlpha makes the object fully
    // transparent.
    if (mItem == nullptr) {
        return;
    }
    mImageName = mItem->pictureName;
    mAlphaFactor = mItem->collected ? 1.0f : kUncollectedFactor;
    mLabel->mText = FromUtf8(FormatString("%d ", mItem->number)) + GetTerms()->GetWideText("points");
}

void TNoteCollectionItemObject::SetAlpha(float alpha) {
    const float value = mAlphaFactor * alpha;
    // The range check is on the product: with factor 0.3 an alpha of 2 passes as 0.6, while a
    // product outside 0..1 leaves both the drawn and the remembered alpha unchanged.
    if (value >= 0.0f && value <= 1.0f) {
        mGivenAlpha = alpha;
        TObject::SetAlpha(value);
    }
}

// From the alpha last given, not the dimmed one: loading the pictures again must not dim them further.
void TNoteCollectionItemObject::LoadResources() {
    TObject::LoadResources();
    SetAlpha(mGivenAlpha);
}

void TNoteCollectionItemObject::OnMouseEnter(int x, int y) {
    if (mItem != nullptr && mItem->collected) {
        const float c = mLabelTween.current;
        // The time scales with the distance left: from 0.5 with a fade time of 0.2 the label
        // reaches 1 in 0.1 seconds.
        mLabelTween.Set(c, 1.0f, std::fabs((1.0f - c) * mFadeTime), true);
    }
}

void TNoteCollectionItemObject::OnMouseLeave(int x, int y) {
    const float c = mLabelTween.current;
    mLabelTween.Set(c, 0.0f, std::fabs(c * mFadeTime), true);
}

bool TNoteCollectionItemObject::Update(float seconds) {
    TObject::Update(seconds);
    mLabelTween.Update(seconds);
    mLabel->SetAlpha(mLabelTween.current);
    return false;
}

void TNoteCollectionItemObject::DrawAll() {
    TObject::Draw(1.0f);
    // Drawn after the picture, so the label lies over it.
    mLabel->DrawSelf();
}
