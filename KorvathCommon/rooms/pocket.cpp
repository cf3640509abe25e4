#include "rooms/pocket.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "app/data_bounds.h"
#include "app/display_modes.h"
#include "app/log.h"
#include "app/user_info.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "graphics/build_maps_scope.h"
#include "objects/object.h"
#include "objects/object_services.h"
#include "rooms/room_bounds.h"
#include "rooms/show_pocket_effector.h"
#include "windows/mouse_event.h"
#include "windows/viewport.h"

namespace {

constexpr float kZoomedOutScale = 0.2f;

TShowPocketEffector* AsZoom(const std::unique_ptr<TEffector>& effector) {
    return dynamic_cast<TShowPocketEffector*>(effector.get());
}

// A start point: the largest float (or beyond) still means none is given; any other value is a place
// within 2^29.
float ReadStartPoint(const TiXmlElement* element, const char* name, const std::string& owner) {
    const float value = ReadXmlFloat(element, name, TPocket::kNotGiven);
    return value >= TPocket::kNotGiven ? TPocket::kNotGiven
                                       : HoldFloat(value, -kFarBeyondAnyUseF, kFarBeyondAnyUseF, owner, name);
}

} // namespace

TPocket::TPocket() {
    mShowSound = "showpocket";
    mHideSound = "hidepocket";
}

void TPocket::LoadFromXml(const TiXmlElement* element) {
    TRoom::LoadFromXml(element);
    mConfiguredBox = {mX, mY, mW, mH};
    mShowSound = ReadXmlString(element, "showsound", "showpocket");
    mHideSound = ReadXmlString(element, "hidesound", "hidepocket");
    mLoadTexturesOnLoadOwner = ReadXmlBool(element, "loadtexturesonloadowner", false);
    mToolsToClose.clear();
    ReadXmlStringList(element, "toolstoclosepocket", ',', mToolsToClose);
    mBoxObject = ReadXmlString(element, "boxobj", "");
    const std::string owner = DataOwner();
    const auto pixels = [&](const char* name) {
        return ReadXmlIntWithin(element, name, 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
    };
    mBackImageX = pixels("backimagex");
    mBackImageY = pixels("backimagey");
    mAppearEffector.reset();
    if (TEffectorsFactory::GetInstance() != nullptr && ReadXmlBool(element, "alloweffectorshow", true)) {
        const std::string type = ReadXmlString(element, "effector", "showpocket");
        mAppearEffector = TEffectorsFactory::GetInstance()->Create(type);
        // The room keeps a closing pocket that has an appear effector until the effector reports the end of
        // its zoom: one of another kind never does, and the hidden pocket would keep the room's input.
        if (mAppearEffector && AsZoom(mAppearEffector) == nullptr) {
            TLogFile::Get()->Printf("warning: %s: effector type %s does not zoom, none kept", owner.c_str(),
                                    type.c_str());
            mAppearEffector.reset();
        }
    }
    mActivateShadow = ReadXmlBool(element, "activateshadow", true);
    const std::string frame = ReadXmlString(element, "frame", "");
    mStartX = ReadStartPoint(element, "startx", owner);
    mStartY = ReadStartPoint(element, "starty", owner);
    if (!frame.empty()) {
        const int frameY = pixels("framey");
        mFrameImage.SetPosition(static_cast<float>(pixels("framex")), static_cast<float>(frameY), false);
        mFrameImage.mImageName = frame;
        mFrameImage.mVisible = true;
    } else {
        mFrameImage.mVisible = false;
    }
    // Times of 0 and below zoom nothing. Below 0 the closing pocket would still wait for a zoom that never
    // runs, and the room would give its input to the hidden pocket for ever: such times count as 0.
    mAppearTime = ReadXmlFloatWithin(element, "appeartime", 0.3f, 0, kLongestSeconds, owner);
    mDisappearTime = ReadXmlFloatWithin(element, "disappeartime", 0.3f, 0, kLongestSeconds, owner);
}

std::string TPocket::GetPairName() const {
    return (mParent != nullptr ? mParent->mName : std::string()) + "." + mName;
}

bool TPocket::InBox(int x, int y) const {
    return x >= mX && x < mX + mW && y >= mY && y < mY + mH;
}

// The room's images load once; the box is worked out again at every call, so each show takes the objects
// visible then.
void TPocket::LoadImages(bool flag) {
    TRoom::LoadImages(flag);
    // The frame is never hit, so it needs no alpha map; an object showing the same picture gets the map
    // built on the shared texture when it loads.
    if (mFrameImage.mVisible && !mFrameImage.mImageName.empty() && !mFrameImage.mTexture) {
        const TBuildMapsScope noAlphaMap(false);
        mFrameImage.SetImage(mFrameImage.mImageName);
    }
    bool any = false;
    float left = 0, top = 0, right = 0, bottom = 0;
    for (const auto& object : mObjects) {
        if (!object->mVisible) {
            continue;
        }
        float rect[4];
        object->GetRect(rect);
        left = any ? std::min(left, rect[0]) : rect[0];
        top = any ? std::min(top, rect[1]) : rect[1];
        right = any ? std::max(right, rect[0] + rect[2]) : rect[0] + rect[2];
        bottom = any ? std::max(bottom, rect[1] + rect[3]) : rect[1] + rect[3];
        any = true;
    }
    const int bounds[4] = {WholePixels(left), WholePixels(top), WholePixels(right - left), WholePixels(bottom - top)};
    int* box[4] = {&mX, &mY, &mW, &mH};
    for (size_t i = 0; i < 4; ++i) {
        *box[i] = mConfiguredBox[i] != 0 ? mConfiguredBox[i] : bounds[i];
    }
}

void TPocket::UnloadImages() {
    if (!mImagesLoaded) {
        return;
    }
    TRoom::UnloadImages();
    mFrameImage.ReleaseImage();
}

// No y of the zoom is negated, opening or closing: the viewport's origin moves downwards for positive y on
// every driver of this renderer, so a negated point would grow the pocket from above the window, or shrink it
// towards there.
void TPocket::Show() {
    // A zoom left from an earlier visit (the room was left while it shrank, or it closed without one) would
    // go on from there, and a shrink would close the pocket again when it ended.
    EndZoom();
    LoadImages(false);
    const bool opened = mOpened;
    TRoom::Show();
    // A flag of its show heard at once closed it again: its hide has begun the shrink, which no opening
    // zoom may replace (the shrink's end would never be heard and the room would keep a closed pocket open).
    if (opened && !mOpened) {
        return;
    }
    const float designW = static_cast<float>(GetDisplay().mDesignWidth);
    const float designH = static_cast<float>(GetDisplay().mDesignHeight);
    auto* parent = dynamic_cast<TRoom*>(mParent);
    TShowPocketEffector* parentZoom = parent != nullptr ? AsZoom(parent->mAppearEffector) : nullptr;
    if (parentZoom != nullptr && parent->IsKind(kKindRoom | kKindListRoom) && mAppearTime > 0) {
        const int ox = std::min(0, WholePixels(designW / 2 - mStartX));
        const int oy = std::min(0, WholePixels(designH / 2 - mStartY));
        const float sx = ox == 0 ? 1.0f : std::fabs(designW / static_cast<float>(ox));
        const float sy = oy == 0 ? 1.0f : std::fabs(designH / static_cast<float>(oy));
        parentZoom->Setup(0, 0, static_cast<float>(ox), static_cast<float>(oy), 1.0f, 1.0f, mAppearTime);
        parentZoom->mEndScaleX = sx;
        parentZoom->mEndScaleY = sy;
        parentZoom->Start();
        parentZoom->SetOwner(parent);
        parentZoom->mClosing = 0;
        parentZoom->mPocketListener = nullptr;
        SetScaleXY(sx, sy);
        SetPosition(0, 0, false);
    }
    if (TShowPocketEffector* zoom = AsZoom(mAppearEffector); zoom != nullptr && mAppearTime > 0) {
        zoom->Setup(mStartX, mStartY, static_cast<float>(mX), static_cast<float>(mY), kZoomedOutScale, 1.0f,
                    mAppearTime);
        zoom->Start();
        zoom->SetOwner(this);
        zoom->mPocketListener = nullptr;
        zoom->mClosing = 0;
        SetScale(kZoomedOutScale);
        SetPosition(mStartX, mStartY, false);
    }
}

void TPocket::EndZoom() {
    TShowPocketEffector* zoom = AsZoom(mAppearEffector);
    if (zoom == nullptr || zoom->mOwner == nullptr) {
        return;
    }
    zoom->mPocketListener = nullptr;
    zoom->SetOwner(nullptr);
    zoom->Stop();
    zoom->mClosing = 0;
    SetScale(1.0f);
    SetPosition(0, 0, false);
}

void TPocket::Hide() {
    // Closed without a shrink, a pocket still growing stops growing.
    if (mDisappearTime <= 0) {
        EndZoom();
    }
    if (TShowPocketEffector* zoom = AsZoom(mAppearEffector); zoom != nullptr && mDisappearTime > 0) {
        zoom->Setup(GetX(), GetY(), mStartX, mStartY, 1.0f, kZoomedOutScale, mDisappearTime);
        zoom->mClosing = 1;
        zoom->Start();
        zoom->SetOwner(this);
        zoom->mPocketListener = dynamic_cast<TRoom*>(mParent);
    }
    TRoom::Hide();
    GetCurrentUserInfo()->AddPair("PH", GetPairName());
}

void TPocket::Complete() {
    TRoom::Complete();
    ApplyPathGroups(mLists.onComplete, 0);
    ApplyFlagGroup(0, mLists.flags);
    ApplyStateGroup(0, mLists.states);
    GetCurrentUserInfo()->AddPair("PD", GetPairName());
}

void TPocket::Draw() {
    if (mAppearEffector && mAppearEffector->mOwner != nullptr) {
        ResetViewport();
    }
    TRoom::Draw();
    if (mFrameImage.mVisible) {
        mFrameImage.Draw(1.0f);
    }
    DrawLayer(3);
}

bool TPocket::OnMouseDown(TMouseEvent* event) {
    mTransientText.clear();
    return TRoom::OnMouseDown(event);
}

bool TPocket::OnMouseMove(TMouseEvent* event) {
    if (!InBox(event->x, event->y) || mInputLocked) {
        return false;
    }
    if (mOpenSubSpace != nullptr) {
        mOpenSubSpace->OnMouseMove(event);
    } else {
        TGameSpace::OnMouseMove(event);
    }
    return false;
}

bool TPocket::OnMouseUp(TMouseEvent* event) {
    return TRoom::OnMouseUp(event);
}

void TPocket::MoveObjectsBy(int dx, int dy) {
    if (dx == 0 && dy == 0) {
        return;
    }
    for (const auto& object : mObjects) {
        object->MoveBy(dx, dy);
    }
}

TEffector* TPocket::GetEffector(size_t index) {
    auto* parent = dynamic_cast<TGameSpace*>(mParent);
    return parent != nullptr ? parent->GetEffector(index) : nullptr;
}

size_t TPocket::GetEffectorCount() const {
    auto* parent = dynamic_cast<const TGameSpace*>(mParent);
    return parent != nullptr ? parent->GetEffectorCount() : 0;
}

TObjectSpace* TPocket::FindPocket(const std::string& name) {
    if (name == mName) {
        return this;
    }
    for (const auto& pocket : mPockets) {
        if (pocket->mName == name) {
            return pocket.get();
        }
    }
    return nullptr;
}
