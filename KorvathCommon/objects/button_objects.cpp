/*
 * Presses on the sequence control go to its buttons in list order: the first that takes a press
 * has its name added to the entered list and is locked. An attempt is judged after each press: a
 * right one is marked solved and runs the after-event reactions, and a wrong one only shows once
 * every button is locked. A wrong attempt shows a tip and plays a sound, then its unlock timer
 * restarts the sequence from Update. The click button keeps a pressed flag from its own base press
 * and uses it to choose which image it hit-tests and draws.
 */
#include "objects/button_objects.h"

#include <algorithm>

#include "app/log.h"
#include "app/user_info.h"
#include "app/xml_reader.h"
#include "media/sound_manager.h"
#include "objects/input_walk.h"
#include "objects/object_services.h"
#include "objects/scene_values.h"
#include "windows/mouse_event.h"

// ---- button sequence ----

void TButtonSequenceControlObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mRightSequence.clear();
    // Button names in the order they must be pressed; a button counts by its name, so "a,b,c" is
    // solved only by pressing a, then b, then c.
    ReadXmlStringList(element, "right_seq", ',', mRightSequence);
    // Zero or less never starts the unlock timer, so a wrong attempt stays locked.
    mUnlockTime = ReadSceneValue(element, "unlock_time", 0.5f, "button sequence " + mName);
    mHintKey = ReadXmlString(element, "ehint", "");
    mWrongSound = ReadXmlString(element, "wrongsound", "");
    mGameStateKey = ReadXmlString(element, "hasgamestate", "");
}

bool TButtonSequenceControlObject::OnMouseDown(TMouseEvent* event) {
    // Once right, the buttons a shorter sequence leaves over would make a wrong attempt of it: its unlock
    // would free every button and let the sequence be won again.
    if (mLocked || !mVisible || mSolved) {
        return false;
    }
    // A restored attempt is cleared before this press, so the press begins a fresh sequence.
    RestartIfPending();
    const TInputWalk walk(*this);
    TObject::OnMouseDown(event);
    TObject* pressed = nullptr;
    // pressed is cleared for each child that declines, so after the walk it holds only the child
    // that took the press, if any.
    walk.FirstTaker(GetChildren().begin(), GetChildren().end(), [&](TObject& child) {
        pressed = child.OnMouseDown(event) ? &child : nullptr;
        return pressed != nullptr;
    });
    if (pressed == nullptr) {
        return false;
    }
    mEnteredSequence.push_back(pressed->mName);
    pressed->Lock();
    // Example: right sequence a,b,c with three buttons, pressed b, a, c. No prefix is checked, so
    // the attempt is judged wrong only after the third press, when all three are locked.
    if (IsSequenceRight()) {
        // Marked in the record, so a restored control is not played again.
        mSolved = true;
        ApplyAfterEvent(0);
    } else if (AreAllChildrenLocked()) {
        OnWrongSequence();
    }
    return true;
}

void TButtonSequenceControlObject::OnWrongSequence() {
    ShowRoomTip(mHintKey);
    PlaySoundIfNamed(mWrongSound);
    if (mUnlockTime > 0) {
        mUnlockTimer.Start(mUnlockTime);
    }
}

bool TButtonSequenceControlObject::IsSequenceRight() const {
    if (mGameStateKey.empty()) {
        return mEnteredSequence == mRightSequence;
    }
    // With a game state key the order is not compared: the attempt is right only once there are at
    // least as many presses as buttons and the user's info holds the key paired with "true".
    if (mEnteredSequence.size() < GetChildren().size()) {
        return false;
    }
    return GetCurrentUserInfo()->HasPair(mGameStateKey, "true");
}

void TButtonSequenceControlObject::ResetSequence() {
    for (const auto& child : GetChildren()) {
        child->Unlock();
    }
    mEnteredSequence.clear();
}

void TButtonSequenceControlObject::Unlock() {
    mLocked = false;
    ResetSequence();
}

bool TButtonSequenceControlObject::Update(float seconds) {
    TObject::Update(seconds);
    RestartIfPending();
    if (!mUnlockTimer.IsRunning()) {
        return false;
    }
    mUnlockTimer.Update(seconds);
    if (!mUnlockTimer.IsRunning()) {
        ResetSequence();
        // Zeroed before the click, so every expiry runs the same reactions however many wrong
        // attempts came before.
        mClickCounter = 0;
        TMouseEvent click;
        OnClick(&click);
    }
    return false;
}

bool TButtonSequenceControlObject::OnMouseMove(TMouseEvent* event, bool* firstHover) {
    TObject* hitChild = nullptr;
    const TInputWalk walk(*this);
    walk.FirstTaker(GetChildren().begin(), GetChildren().end(), [&](TObject& child) {
        hitChild = child.OnMouseMove(event, firstHover) ? &child : nullptr;
        return hitChild != nullptr;
    });
    // The control's own move runs only if no child's call took the input from its space, and it
    // runs even when a child took the move.
    const bool own = !walk.Ended() && TObject::OnMouseMove(event, firstHover);
    if (hitChild != nullptr) {
        // Kept when no child is hit, so it names the last child that took a move.
        mHitChild = hitChild;
    }
    return own || hitChild != nullptr;
}

bool TButtonSequenceControlObject::HitTestSelf(int x, int y) {
    for (const auto& child : GetChildren()) {
        if (child->HitTestSelf(x, y)) {
            return true;
        }
    }
    return TObject::HitTestSelf(x, y);
}

void TButtonSequenceControlObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    mEnteredSequence.clear();
    mUnlockTimer.Stop();
    // With no children all_of is true, so an unsolved empty control counts as wrong and, with an
    // unlock time, waits for its unlock.
    const bool wrong = !mSolved && AreAllChildrenLocked();
    if (wrong && mUnlockTime > 0) {
        // A wrong attempt waiting for its unlock waits again, so the unlock still runs the click reactions.
        mRestartPending = false;
        mUnlockTimer.Start(mUnlockTime);
        return;
    }
    // Started again at the next update or press, so the restored record itself reads back unchanged.
    mRestartPending = !mSolved && IsAnyChildLocked() && !wrong;
}

void TButtonSequenceControlObject::RestartIfPending() {
    if (!mRestartPending) {
        return;
    }
    mRestartPending = false;
    TLogFile::Get()->Printf("button sequence %s: restored attempt started again", mName.c_str());
    ResetSequence();
}

void TButtonSequenceControlObject::DrawAll() {
    if (mVisible) {
        TObject::Draw(1.0f);
    }
}

bool TButtonSequenceControlObject::AreAllChildrenLocked() const {
    const auto& children = GetChildren();
    return std::all_of(children.begin(), children.end(), [](const auto& child) { return child->IsLocked(); });
}

bool TButtonSequenceControlObject::IsAnyChildLocked() const {
    const auto& children = GetChildren();
    return std::any_of(children.begin(), children.end(), [](const auto& child) { return child->IsLocked(); });
}

// ---- click button ----

void TClickButtonObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    std::vector<TiXmlElement*> images;
    // It draws two pictures, the normal and the pressed one.
    CollectXmlChildrenOf(element, "img", 2, LogOwner("click button"), images);
    if (images.size() < 2) {
        // A missing image stays empty: it draws nothing and is never hit.
        TLogFile::Get()->Printf("click button %s: %d img elements, 2 expected", mName.c_str(),
                                static_cast<int>(images.size()));
    }
    if (!images.empty()) {
        LoadStaticImageFromXml(mNormalImage, images[0], folder);
    }
    if (images.size() >= 2) {
        LoadStaticImageFromXml(mPressedImage, images[1], folder);
    }
}

bool TClickButtonObject::OnMouseDown(TMouseEvent* event) {
    // Cleared before the base call, so a press the base declines leaves the normal image showing.
    mPressed = false;
    const bool taken = TObject::OnMouseDown(event);
    mPressed = taken;
    return taken;
}

bool TClickButtonObject::OnMouseUp(TMouseEvent* event) {
    mPressed = false;
    return TObject::OnMouseUp(event);
}

bool TClickButtonObject::HitTestSelf(int x, int y) {
    // While the button is held, its pressed image is the one that decides the hit.
    return TObject::HitTestSelf(x, y) || ShownImage().HitTest(x, y);
}

void TClickButtonObject::LoadResources() {
    TObject::LoadResources();
    for (StaticImage* image : {&mNormalImage, &mPressedImage}) {
        // An image left empty by a missing "img" is not loaded.
        if (!image->mImageName.empty()) {
            image->SetImage(image->mImageName);
        }
    }
}

void TClickButtonObject::UnloadResources() {
    TObject::UnloadResources();
    mNormalImage.ReleaseImage();
    mPressedImage.ReleaseImage();
}

void TClickButtonObject::DrawAll() {
    TObject::Draw(1.0f);
    ShownImage().Draw(1.0f);
}
