/*
 * Three alpha-cycling objects share local helpers for image size, image loading, placing and box
 * hit tests. TMorphingObject fades its morph image between its minimum and maximum alpha. Between
 * fades it waits the two pauses of its TMorphPauses record in turn, all driven from Update through
 * UpdateMorph. TDoubleMorphingObject adds a tween in StartMorph that moves the object's own image
 * the opposite way. TMorphingObject2 runs two images in turns: a fade-out starts the pause timer,
 * the timer's end switches mCurrent and fades the other image in, and an image reaching full alpha
 * starts the current one fading out again.
 */
#include "objects/morphing_object.h"

#include <algorithm>
#include <cmath>

#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "graphics/build_maps_scope.h"
#include "graphics/texture.h"
#include "objects/scene_values.h"

namespace {

float ImageWidth(const StaticImage& image) {
    // A positive source width wins. Otherwise the texture's width is used, and 0 without a
    // texture.
    if (image.mRenderState.srcW > 0) {
        return image.mRenderState.srcW;
    }
    return image.mTexture ? static_cast<float>(image.mTexture->GetWidth()) : 0.0f;
}

float ImageHeight(const StaticImage& image) {
    // Height is 0 unless there is a texture or a positive source height; then GetHeight gives it.
    return image.mTexture || image.mRenderState.srcH > 0 ? static_cast<float>(image.GetHeight()) : 0.0f;
}

// The morph images keep their texture's alpha map unless the object is tested by its bounds only.
void LoadImageFor(const TObject& object, StaticImage& image, const std::string& name) {
    TBuildMapsScope maps(!object.mCheckOnlyBounds);
    image.SetImage(name);
}

// A position pair of the description; -1 in either coordinate means the object's draw position.
void PlaceAt(TObject& object, StaticImage& image, int x, int y) {
    // A -1 in either coordinate replaces both. Example: (-1, 80) puts the image at the object's
    // own position, not at y 80.
    if (x == -1 || y == -1) {
        x = WholePixels(object.GetX());
        y = WholePixels(object.GetY());
    }
    image.SetPosition(static_cast<float>(x), static_cast<float>(y), false);
}

struct TBox {
    float left, top, right, bottom;
};

TBox BoxOf(const StaticImage& image) {
    // Boxes start at the whole-pixel base position, not the drawn position.
    const float x = static_cast<float>(WholePixels(image.mBaseX));
    const float y = static_cast<float>(WholePixels(image.mBaseY));
    return {x, y, x + ImageWidth(image), y + ImageHeight(image)};
}

bool InUnion(const TBox& a, const TBox& b, int x, int y) {
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    // This is the bounding box around both boxes, not the two rectangles alone. Example: boxes
    // (0,0)-(10,10) and (20,20)-(30,30) both hit at (25, 5).
    return px >= std::min(a.left, b.left) && px < std::max(a.right, b.right) && py >= std::min(a.top, b.top) &&
           py < std::max(a.bottom, b.bottom);
}

} // namespace

// ---- TMorphingObject ----

TMorphingObject::TMorphingObject() {
    // Starting active makes UpdateMorph run from the first update. Activate restarts the morph
    // only for an object that was inactive.
    mActive = true;
}

void TMorphingObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    // The folder is prefixed even when no name is given.
    mMorphImage.mImageName = folder + ReadXmlString(element, "mname", "");
    const std::string owner = "morph " + mName;
    mFadeSeconds = ReadSceneValue(element, "time", 2.0f, owner);
    mMinAlpha = ReadSceneValue(element, "min_alpha", 0, owner);
    mMaxAlpha = ReadSceneValue(element, "max_alpha", 1.0f, owner);
    const float pause = ReadSceneValue(element, "pause", 0, owner);
    // pause2 defaults to pause, so a single pause value gives equal waits.
    mPauses = SharedPtr<TMorphPauses>(new TMorphPauses{pause, ReadSceneValue(element, "pause2", pause, owner), 0});
    PlaceAt(*this, mMorphImage, ReadXmlPixels(element, "mx", -1, owner), ReadXmlPixels(element, "my", -1, owner));
    ResetMorph();
}

void TMorphingObject::ResetMorph() {
    mMorphImage.SetAlpha(mMinAlpha);
}

void TMorphingObject::StartMorph(bool up) {
    if (up) {
        mMorphImage.FadeAlpha(mMinAlpha, mMaxAlpha, mFadeSeconds);
    } else {
        mMorphImage.FadeAlpha(mMaxAlpha, mMinAlpha, mFadeSeconds);
    }
}

void TMorphingObject::Activate(int index, int x, int y) {
    const bool wasActive = mActive;
    TObject::Activate(index, x, y);
    if (!wasActive) {
        StartMorphForward();
    }
}

void TMorphingObject::Draw(float alpha) {
    TObject::Draw(alpha);
    if (mVisible) {
        mMorphImage.Draw(alpha);
    }
}

void TMorphingObject::LoadResources() {
    TObject::LoadResources();
    LoadImageFor(*this, mMorphImage, mMorphImage.mImageName);
    // A size already set by the base load is kept; only a zero size is taken from the morph image.
    if (mW == 0 && ImageWidth(mMorphImage) > 0) {
        mW = ImageWidth(mMorphImage);
    }
    if (mH == 0 && ImageHeight(mMorphImage) > 0) {
        mH = ImageHeight(mMorphImage);
    }
}

void TMorphingObject::UnloadResources() {
    TObject::UnloadResources();
    mMorphImage.ReleaseImage();
}

// The box of both images, whatever the object's alpha: the morph image may show while its own does not.
bool TMorphingObject::HitTestSelf(int x, int y) {
    const float left = GetX(), top = GetY();
    return InUnion({left, top, left + mW, top + mH}, BoxOf(mMorphImage), x, y);
}

bool TMorphingObject::Update(float seconds) {
    TObject::Update(seconds);
    UpdateMorph(seconds);
    return false;
}

void TMorphingObject::UpdateMorph(float seconds) {
    if (!mActive) {
        return;
    }
    // While active, the morph image follows the object's scale and position each update.
    mMorphImage.SetScaleXY(mScaleX, mScaleY);
    mMorphImage.SetPosition(GetX(), GetY(), false);
    if (!mPauseTimer.IsRunning()) {
        mMorphImage.Update(seconds);
        if (!mMorphImage.IsFinished()) {
            return;
        }
        // The waits alternate. Example: pause 1 and pause2 3 give waits of 1, 3, 1, 3 after
        // successive fades.
        const float wait = mPauses->next == 0 ? mPauses->pause : mPauses->pause2;
        mPauses->next ^= 1;
        // A zero wait starts no timer, and the next fade begins in this same update.
        if (wait > 0) {
            mPauseTimer.Start(wait);
            return;
        }
    } else if (!mPauseTimer.Update(seconds)) {
        return;
    }
    // The next fade goes up only when the alpha sits exactly at the minimum; any other value fades
    // down.
    StartMorph(mMorphImage.mAlpha == mMinAlpha);
}

// ---- TDoubleMorphingObject ----

void TDoubleMorphingObject::ResetMorph() {
    TMorphingObject::ResetMorph();
    if (StaticImage* image = GetImage()) {
        image->mAlpha = mMaxAlpha;
    }
}

void TDoubleMorphingObject::StartMorph(bool up) {
    TMorphingObject::StartMorph(up);
    if (up) {
        // The own image's tween runs the other way over the same length, made positive.
        mOwnImageTween.Set(mMaxAlpha, mMinAlpha, std::fabs(mFadeSeconds), true);
    } else {
        mOwnImageTween.Set(mMinAlpha, mMaxAlpha, std::fabs(mFadeSeconds), true);
    }
}

bool TDoubleMorphingObject::Update(float seconds) {
    TMorphingObject::Update(seconds);
    mOwnImageTween.Update(seconds);
    if (StaticImage* image = GetImage()) {
        image->mAlpha = mOwnImageTween.current;
    }
    return false;
}

// ---- TMorphingObject2 ----

void TMorphingObject2::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mImageNames[0] = folder + ReadXmlString(element, "mname1", "");
    mImageNames[1] = folder + ReadXmlString(element, "mname2", "");
    const std::string owner = "morph2 " + mName;
    mFadeSeconds = ReadSceneValue(element, "time", 2.0f, owner);
    mPause = ReadSceneValue(element, "pause", 1.0f, owner);
    // Without the attribute, the object starts as the field's initial value says.
    mStarted = ReadXmlBool(element, "active", mStarted);
    // Image 0 starts fully shown and image 1 hidden, so a started object first fades image 0 out.
    mImages[0].SetAlpha(1.0f);
    mImages[1].SetAlpha(0.0f);
    PlaceAt(*this, mImages[0], ReadXmlPixels(element, "x1", -1, owner), ReadXmlPixels(element, "y1", -1, owner));
    PlaceAt(*this, mImages[1], ReadXmlPixels(element, "x2", -1, owner), ReadXmlPixels(element, "y2", -1, owner));
    if (mStarted) {
        StartMorph(false);
    }
}

void TMorphingObject2::StartMorph(bool up) {
    // mCurrent is only ever 0 or 1, toggled by ^= 1, so it indexes the pair.
    AlphaStaticImage& current = mImages[static_cast<size_t>(mCurrent)];
    if (up) {
        current.FadeAlpha(0, 1, mFadeSeconds);
        return;
    }
    current.FadeAlpha(1, 0, mFadeSeconds);
    if (mPause > 0) {
        mPauseTimer.Start(mPause);
    }
}

void TMorphingObject2::Activate(int index, int x, int y) {
    TObject::Activate(index, x, y);
    mStarted = true;
    StartMorph(false);
}

bool TMorphingObject2::Update(float seconds) {
    TObject::Update(seconds);
    // When the pause ends, the other image becomes current and fades in.
    if (mPauseTimer.IsRunning() && mPauseTimer.Update(seconds)) {
        mCurrent ^= 1;
        StartMorph(true);
    }
    for (AlphaStaticImage& image : mImages) {
        // Whichever image ends its fade at full alpha, the fade-out is started on the current
        // image.
        if (image.Update(seconds) && image.mAlpha == 1.0f) {
            StartMorph(false);
        }
    }
    return false;
}

void TMorphingObject2::DrawMorph() {
    TObject::Draw(1.0f);
    if (mVisible) {
        for (AlphaStaticImage& image : mImages) {
            image.Draw(1.0f);
        }
    }
}

void TMorphingObject2::LoadResources() {
    TObject::LoadResources();
    for (size_t i = 0; i < mImages.size(); ++i) {
        LoadImageFor(*this, mImages[i], mImageNames[i]);
    }
    // The object's own place and size follow image 0's box.
    mX = static_cast<float>(WholePixels(mImages[0].mBaseX));
    mY = static_cast<float>(WholePixels(mImages[0].mBaseY));
    mW = ImageWidth(mImages[0]);
    mH = ImageHeight(mImages[0]);
}

void TMorphingObject2::UnloadResources() {
    TObject::UnloadResources();
    for (AlphaStaticImage& image : mImages) {
        image.ReleaseImage();
    }
}

bool TMorphingObject2::HitTestSelf(int x, int y) {
    // A press anywhere in the bounding box of both images hits, transparent pixels included.
    return InUnion(BoxOf(mImages[0]), BoxOf(mImages[1]), x, y);
}
