/*
 * A map location that reads five state images and a text label from its description. Each time its
 * space is shown, it looks up the space named by its own id and takes that room's state from it.
 * Show and hide both hide the out image, the previous image and the label. Update then copies the
 * previous image's alpha onto the label every frame. A press on an available location hides the
 * map window and sets the room target. RestoreState forgets the room and takes its state again
 * only between a show and a hide.
 */
#include "objects/map_object.h"

#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "objects/object_services.h"
#include "objects/object_space.h"
#include "windows/text_label.h"
#include "windows/window.h"
#include "windows/window_manager.h"

// The label has a fixed font, a 174x20 box and white text. It starts at alpha 0 and only becomes
// visible through the alpha that Update copies from the previous image.
TMapObject::TMapObject() : mLabel(std::make_unique<TSimpleTextImage>()) {
    mLabel->SetFont("maproomname");
    mLabel->mWidth = 174;
    mLabel->mHeight = 20;
    mLabel->mColor = TColor{1, 1, 1, 1};
    mLabel->mAlignment = 0;
    mLabel->mWrapped = true;
    mLabel->SetAlpha(0);
}

TMapObject::~TMapObject() = default;

void TMapObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mSoundMouseEnter = ReadXmlString(element, "soundmouseenter", "mapmouseenter");
    const std::pair<const char*, StaticImage*> images[] = {{"cur_img", &mCurrentImage},
                                                           {"task_img", &mTaskImage},
                                                           {"unav_img", &mUnavailableImage},
                                                           {"out_img", &mOutImage},
                                                           {"prev_img", &mPreviousImage}};
    for (const auto& [name, image] : images) {
        // A null element passes null for every image, so each one is loaded from no description.
        LoadStaticImageFromXml(*image, element != nullptr ? element->FirstChildElement(name) : nullptr, folder);
    }
    // Held within reach of int, so the label's offset cannot overflow on a broken file.
    mPreviousX = WholePixels(mPreviousImage.GetX());
    mPreviousY = WholePixels(mPreviousImage.GetY());
    mLabel->SetTextKey("room" + mName);
    // Example: a previous image at (200, 40) puts the label at (215, 155).
    mLabel->SetPosition(mPreviousX + mLabelOffsetX, mPreviousY + mLabelOffsetY);
}

void TMapObject::TakeRoomState() {
    TObjectSpace* space = FindObjectSpace(mName);
    // Only a space that is a room is kept. With none, mRoom stays null and the other flags keep
    // their last values, so the location cannot be pressed.
    mRoom = space != nullptr && space->IsRoom() ? space : nullptr;
    if (mRoom != nullptr) {
        mCurrent = FindObjectSpace("") == mRoom;
        mHasTask = mRoom->HasSomethingToDo();
        // Nothing in a room marks it closed: a room the game knows can be entered.
        mUnavailable = false;
    }
}

void TMapObject::OnSpaceShow() {
    TObject::OnSpaceShow();
    TakeRoomState();
    mOnShownSpace = true;
    // mHidden makes SetAlpha scale the out and previous images while the space is shown.
    mHidden = false;
    mOutImage.SetAlpha(0);
    mPreviousImage.SetAlpha(0);
    mLabel->SetAlpha(0);
}

void TMapObject::OnSpaceHide() {
    TObject::OnSpaceHide();
    mOnShownSpace = false;
    mHidden = true;
    mOutImage.SetAlpha(0);
    mPreviousImage.SetAlpha(0);
    mLabel->SetAlpha(0);
}

void TMapObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    // As a fresh location: a room let go of since the last show is unknown again. Shown, it takes the
    // rooms' state at once, as a fresh one would at its show.
    mRoom = nullptr;
    mCurrent = false;
    mHasTask = false;
    mUnavailable = true;
    if (mOnShownSpace) {
        TakeRoomState();
    }
}

// The map window gives way to the room the player goes to.
void TMapObject::HideMapWindow() {
    TMyWindowManager* manager = TMyWindowManager::FindInstance();
    TMyWindow* map = manager != nullptr ? manager->FindById(kMapWindowId) : nullptr;
    if (map != nullptr) {
        map->Hide();
    }
}

bool TMapObject::OnMouseDown(TMouseEvent* event) {
    if (!mUnavailable && mRoom != nullptr && HitTest(event->x, event->y, false)) {
        HideMapWindow();
        // The window is hidden and the target set before the base handling runs, so that handling
        // sees the target already in place.
        mTargets[kTargetRoom] = mCurrent ? "" : mName;
    }
    return TObject::OnMouseDown(event);
}

bool TMapObject::Update(float seconds) {
    TObject::Update(seconds);
    mOutImage.Update(seconds);
    mPreviousImage.Update(seconds);
    // The label's fade follows the previous image's fade, frame by frame.
    mLabel->SetAlpha(mPreviousImage.mAlpha);
    return false;
}

void TMapObject::SetAlpha(float alpha) {
    // Only an alpha within [0, 1] reaches the object itself. The three state images take the value
    // just as given.
    if (alpha >= 0.0f && alpha <= 1.0f) {
        TObject::SetAlpha(alpha);
    }
    for (StaticImage* image : {&mCurrentImage, &mTaskImage, &mUnavailableImage}) {
        image->mAlpha = alpha;
    }
    if (mHidden) {
        // This multiplies each image's current alpha rather than setting it, so repeated calls
        // compound. Example: 0.5 then 0.5 leaves 0.25.
        mOutImage.mAlpha *= alpha;
        mPreviousImage.mAlpha *= alpha;
    }
}

void TMapObject::DrawAll() {
    TObject::Draw(1.0f);
    // An unavailable location draws only its unavailable image, never the out or current images.
    if (mUnavailable) {
        mUnavailableImage.Draw(1.0f);
        return;
    }
    mOutImage.Draw(1.0f);
    if (mCurrent) {
        mCurrentImage.Draw(1.0f);
    }
}

void TMapObject::DrawOverlay() {
    const THopaBaseUserInfo* profile = GetHopaUserInfo();
    // The profile may be missing; without it no task mark is drawn.
    if (mHasTask && !mUnavailable && profile != nullptr && profile->mXoHint) {
        mTaskImage.Draw(1.0f);
    }
}

void TMapObject::LoadResources() {
    TObject::LoadResources();
    // The casts give every element the same StaticImage pointer type, which a braced list needs to
    // deduce its element type.
    for (StaticImage* image : {&mCurrentImage, &mTaskImage, &mUnavailableImage, static_cast<StaticImage*>(&mOutImage),
                               static_cast<StaticImage*>(&mPreviousImage)}) {
        if (!image->mImageName.empty()) {
            image->SetImage(image->mImageName);
        }
    }
}

void TMapObject::UnloadResources() {
    TObject::UnloadResources();
    for (StaticImage* image : {&mCurrentImage, &mTaskImage, &mUnavailableImage, static_cast<StaticImage*>(&mOutImage),
                               static_cast<StaticImage*>(&mPreviousImage)}) {
        // All five images are released, whether or not a name was given.
        image->ReleaseImage();
    }
}
