#include "objects/cadr_object.h"

#include <algorithm>
#include <vector>

#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "graphics/build_maps_scope.h"
#include "media/sound_manager.h"
#include "objects/scene_values.h"

namespace {
// Far more frames than any strip has.
constexpr int32_t kMaxFrames = 4096;
} // namespace

TCadrObject::TCadrObject() {
    mActive = true;
}

int32_t TCadrObject::CountFrames(int width, int height, int frameWidth, int frameHeight) {
    if (frameWidth <= 0 || frameHeight <= 0) {
        return 1;
    }
    const int64_t columns = std::max(1, width / frameWidth), rows = std::max(1, height / frameHeight);
    return static_cast<int32_t>(std::min<int64_t>(columns * rows, kMaxFrames));
}

void TCadrObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    // A frame object keeps "tcx"/"tcy" in its position: it stands, and its strip plays, that far off "x"/"y".
    KeepCentreOffsetInPlace();
    const bool userFolder = ReadXmlBool(element, "udf", true);
    const std::string name = (userFolder ? folder : std::string()) + ReadXmlString(element, "anim", "");
    const std::string owner = "cadrobj " + mName;
    mDescribedFrames = ReadXmlInt(element, "frames", -1);
    // Widths the strip's layout divides by a frame width: no texture is narrower than nothing.
    const int textureWidth = ReadXmlIntWithin(element, "tw", 0, 0, kFarBeyondAnyUse, owner);
    const int textureHeight = ReadXmlIntWithin(element, "th", 0, 0, kFarBeyondAnyUse, owner);
    const float speed = ReadSceneValue(element, "speed", 0, owner);
    mAnimationSound = ReadXmlString(element, "anim_sound", "");
    const bool timed = ReadXmlBool(element, "timed", false);
    const bool stayOnLast = ReadXmlBool(element, "stayonlastcadr", false);
    // A timed strip counts its passes down, past 0 to -1, which is endless: from below -1 the count would
    // run down without end, so there it is held at -1.
    mLoopCount = ReadSceneCount(element, "loop", -1, timed ? -1 : -kMostCounts, owner);

    TCadrImage* strip = timed ? new TTimeCadrImage() : new TCadrImage();
    if (timed) {
        static_cast<TTimeCadrImage*>(strip)->LoadTimes(element);
    }
    mAnimation = SharedPtr<TCadrImage>(strip);
    strip->mStayOnLast = stayOnLast;
    strip->mTextureWidth = textureWidth;
    strip->mTextureHeight = textureHeight;
    strip->mImageName = name;
    strip->mImage.mImageName = name;
    const int32_t frames =
        mDescribedFrames > 0 ? mDescribedFrames : CountFrames(textureWidth, textureHeight, GetWidth(), GetHeight());
    strip->SetFrames(speed, frames, GetWidth(), GetHeight());
    PlaceStrip(GetX(), GetY());
    strip->mImage.SetScale(GetScaleX());
}

void TCadrObject::PlaceStrip(float x, float y) {
    if (mAnimation) {
        mAnimation->mImage.SetPosition(static_cast<float>(WholePixels(x)), static_cast<float>(WholePixels(y)), false);
    }
}

// Before the texture is known the frames are laid out over the "tw" width; now over the texture's own.
void TCadrObject::LayOutFrames() {
    TCadrImage& strip = *mAnimation;
    if (mDescribedFrames <= 0 && strip.mImage.mTexture) {
        strip.mFrameCount = CountFrames(strip.mImage.mTexture->GetWidth(), strip.mImage.mTexture->GetHeight(),
                                        strip.mFrameWidth, strip.mFrameHeight);
    }
    strip.BuildFrames(strip.mFrameCount);
    strip.SetFrame(strip.mCurrentFrame < strip.mFrameCount ? strip.mCurrentFrame : 0);
}

void TCadrObject::LoadResources() {
    TObject::LoadResources();
    if (!mAnimation) {
        return;
    }
    {
        TBuildMapsScope maps(!mCheckOnlyBounds);
        mAnimation->mImage.SetImage(mAnimation->mImageName);
    }
    LayOutFrames();
}

void TCadrObject::UnloadResources() {
    TObject::UnloadResources();
    if (mAnimation && mAnimation->mImage.mTexture && !mAnimation->mImageName.empty()) {
        mAnimation->mImage.ReleaseImage();
    }
}

void TCadrObject::Draw(float alpha) {
    if (!mVisible) {
        return;
    }
    TObject::Draw(alpha);
    if (mAnimation) {
        DrawStrip(mAlpha * alpha);
    }
}

// The strip's image keeps its frame's middle as a point of the whole strip, which is what puts that middle on
// the object's draw position; the renderer turns about a point measured from the drawn frame's own corner,
// so for the draw the middle (of the frame showing now) is handed over in the frame's own pixels. Otherwise
// every frame past the strip's first column or row would turn about a point off its middle.
void TCadrObject::DrawStrip(float alpha) {
    StaticImage& image = mAnimation->mImage;
    if (!image.mCustomCentre || !(image.mRenderState.srcW > 0)) {
        mAnimation->Draw(alpha);
        return;
    }
    if (!image.mTexture || image.mTexture->GetWidth() == 0 || !image.IsVisible()) {
        return;
    }
    mAnimation->SetAngleAboutFrameCentre(image.mAngle);
    image.UpdateTransform();
    TRenderState drawn = image.mRenderState;
    drawn.centreX -= drawn.srcX;
    drawn.centreY -= drawn.srcY;
    drawn.alpha = image.mAlpha * alpha;
    image.mTexture->Draw(drawn);
}

bool TCadrObject::Update(float seconds) {
    TObject::Update(seconds);
    if (mAnimation) {
        PlaceStrip(GetX(), GetY());
        mAnimation->Update(seconds);
        mAnimation->SetAngleAboutFrameCentre(mAngle);
    }
    return false;
}

void TCadrObject::SetPosition(float x, float y, bool moveChildren) {
    PlaceStrip(x, y);
    TObject::SetPosition(x, y, moveChildren);
}

// No object under a frame object ever gets a first show, so none of them moves by its "tcx"/"tcy": the
// loader took each offset out at once, and here it is put back. A nested frame object was loaded, and ran
// this, before its parent: it kept its own offset and put back those of everything under it, so its whole
// branch is left alone here, or each further level of nesting would add the offsets once more.
void TCadrObject::OnLoaded() {
    TObject::OnLoaded();
    std::vector<TObject*> pending;
    for (const auto& child : GetChildren()) {
        pending.push_back(child.get());
    }
    while (!pending.empty()) {
        TObject* object = pending.back();
        pending.pop_back();
        if (dynamic_cast<TCadrObject*>(object) != nullptr) {
            continue;
        }
        object->KeepCentreOffsetInPlace();
        for (const auto& child : object->GetChildren()) {
            pending.push_back(child.get());
        }
    }
}

// Only its own start: a frame object does not pass the first show on to its children.
void TCadrObject::OnSpaceFirstShow() {
    if (mActive) {
        Activate(0, 0, 0);
    }
}

void TCadrObject::Activate(int index, int x, int y) {
    TObject::Activate(index, x, y);
    mActive = true;
    if (mAnimation) {
        mAnimation->Play(mLoopCount);
    }
    PlayObjectSound(mAnimationSound);
}

void TCadrObject::Deactivate(int index, int x, int y) {
    TObject::Deactivate(index, x, y);
    mActive = false;
    if (mAnimation) {
        mAnimation->Stop();
    }
    if (!mAnimationSound.empty()) {
        TSoundManager::GetInstance()->StopSound(mAnimationSound);
    }
}

void TCadrObject::Unlock() {
    mLocked = false;
}

void TCadrObject::Lock() {
    SetHintEffect(nullptr);
    mLocked = true;
}

void TCadrObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    if (mAnimation) {
        mAnimation->SaveState(writer);
    }
}

void TCadrObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    if (mAnimation) {
        mAnimation->RestoreState(reader);
    }
}
