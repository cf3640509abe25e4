/*
 * Shows tutorial steps in one popup that is built on first use. ShowTutorial gets the window and
 * calls ShowStep, which clears the manager's entry, runs Setup (flight path, texts, pointers, skip
 * button) and shows the popup on top. While the step shows, the popup takes pointer events and
 * passes copies to the skip button and to the hit window of a target; the first release runs
 * EndStep, which may record the step, then closes, hides or just marks it done. FinishStep tells
 * the listener about each step once: ShowStep sets mStepPending and FinishStep clears it,
 * whichever of HideNow, Close or OnHide runs first.
 */
#include "windows/tutorial_window.h"

#include <cmath>

#include "app/log.h"
#include "app/user_info.h"
#include "graphics/angles.h"
#include "windows/game_cursors.h"
#include "windows/text_label.h"
#include "windows/ui_info_holder.h"
#include "windows/ui_tutorial_box.h"
#include "windows/ui_window_box.h"
#include "windows/viewport.h"
#include "windows/window_manager.h"

namespace {
// The single window, set by Get and cleared by the destructor only when it is this one. The window
// manager owns it; this pointer does not.
TMyTutorialWindow* gTutorial = nullptr;

// A fly window of this id asks whether the player wants the interactive help.
constexpr int kHelpQuestionWindowId = 7;

// Both ends of a pulse, or the fallback for both when either end is not set.
void PulseRange(float low, float high, float fallback, float& outLow, float& outHigh) {
    // -1 at either end marks the pair unset; for example min -1, max 2 and fallback 1.5 give 1.5
    // for both, so the value does not pulse.
    const bool unset = low == -1 || high == -1;
    outLow = unset ? fallback : low;
    outHigh = unset ? fallback : high;
}

void StartPulse(TValueCycler& cycler, float low, float high, float seconds) {
    // The pulse never stops; its middle value is the mean of the ends, for example 0.5 and 1.0
    // give 0.75.
    cycler.cycleLimit = TValueCycler::kEndless;
    cycler.Setup(low, (low + high) * 0.5f, high, seconds);
}

template <class T> T* ChildAs(TMyWindow* window, const std::string& name, int kind) {
    TMyWindow* child = window->FindChildByName(name);
    // The kind is checked first, so a child of that name but another kind gives null rather than a
    // failed cast.
    return child != nullptr && child->GetType() == kind ? dynamic_cast<T*>(child) : nullptr;
}
} // namespace

TTutorialPointer::TTutorialPointer(const TUITutorialArrow& arrow)
    : x(arrow.x), y(arrow.y), cx(arrow.cx), cy(arrow.cy), angle(arrow.angle), scale(arrow.scale),
      scaleTime(arrow.scaleTime), alphaTime(arrow.alphaTime), imageName(arrow.image) {
    PulseRange(arrow.scaleMin, arrow.scaleMax, scale, scaleMin, scaleMax);
    // Alpha falls back to fully opaque, scale to the arrow's own scale.
    PulseRange(arrow.alphaMin, arrow.alphaMax, 1.0f, alphaMin, alphaMax);
    image.SetPosition(static_cast<float>(x), static_cast<float>(y), false);
    image.SetImage(imageName);
    if (arrow.HasCenter()) {
        // The image turns about this point, which lands on (x, y).
        image.mRenderState.centreX = static_cast<float>(cx);
        image.mRenderState.centreY = static_cast<float>(cy);
        image.mRenderState.flags |= TRenderState::kCentre;
        image.mCustomCentre = true;
    }
    image.SetScale(scale);
    // The arrow's angle is in degrees; the image takes radians.
    image.mAngle = static_cast<float>(angle) * kRadiansPerDegree;
    StartPulse(alphaCycler, alphaMin, alphaMax, alphaTime);
    StartPulse(scaleCycler, scaleMin, scaleMax, scaleTime);
}

void TTutorialPointer::Update(float dt) {
    alphaCycler.Update(dt);
    scaleCycler.Update(dt);
}

void TTutorialPointer::Draw(float parentAlpha) {
    // Alpha and scale are copied from the cyclers at each draw, so the image shows what Update has
    // advanced.
    image.mAlpha = GetAlpha();
    image.SetScale(GetScale());
    image.Draw(parentAlpha);
}

TMyTutorialWindow* TMyTutorialWindow::Get() {
    // HideNow right after building leaves the window invisible and out of the manager's lists; its
    // FinishStep tells no one, as no step is pending yet.
    if (gTutorial == nullptr) {
        // The constructor is private: the one window is made only here.
        std::unique_ptr<TMyTutorialWindow> tutorial(new TMyTutorialWindow());
        gTutorial = tutorial.get();
        TMyWindowManager::Get()->KeepUntilShutdown(std::move(tutorial));
        gTutorial->HideNow();
    }
    return gTutorial;
}

TMyTutorialWindow* TMyTutorialWindow::FindInstance() {
    return gTutorial;
}

TMyTutorialWindow::TMyTutorialWindow() : TFlyWindow(nullptr, true, kFile) {
    mId = kWindowId;
    // Any child that is not found stays null, and every use checks for that.
    mFirstText = ChildAs<TSimpleTextImage>(this, "tutorialtext1", kWindowKindLabel);
    mSecondText = ChildAs<TSimpleTextImage>(this, "tutorialtext2", kWindowKindLabel);
    mSkipButton = ChildAs<TMyButton>(this, "skiptutorial", kWindowKindButton);
}

TMyTutorialWindow::~TMyTutorialWindow() {
    if (gTutorial == this) {
        gTutorial = nullptr;
    }
}

bool TMyTutorialWindow::IsShowingStep() const {
    TMyWindowManager* manager = TMyWindowManager::FindInstance();
    // A missing manager counts as not showing.
    return mShown && manager != nullptr && manager->IsInTree(this);
}

void TMyTutorialWindow::ShowStep(const TUITutorial* step, bool recordAsShown, int targetId) {
    TMyWindowManager* manager = TMyWindowManager::Get();
    // A leftover entry in the lists would make the manager skip the show.
    manager->Remove(this);
    Setup(step);
    mStepPending = true;
    // The step is pending before the show, so a hide at any point after it still tells the
    // listener.
    manager->ShowBorrowedPopup(this);
    mRecordAsShown = recordAsShown;
    manager->BringPopupToTop(this);
    // Only -1 maps to the game screen; any other id, including 0, is kept as given.
    mTargetId = targetId == -1 ? kGlobalBoxWindowId : targetId;
}

void TMyTutorialWindow::HideNow() {
    // Told while the step still shows, so a step shown in reply is refused.
    FinishStep();
    if (TMyWindowManager* manager = TMyWindowManager::FindInstance()) {
        manager->Remove(this);
    }
    // Fade and alpha both go to zero, so ShowTutorial sees no step showing even before Hide takes
    // effect.
    mFade.SetValue(0.0f);
    SetAlpha(0.0f);
    if (mShown) {
        Hide();
    }
}

void TMyTutorialWindow::Setup(const TUITutorial* step) {
    // Old pointers go even for a null step, so an empty panel draws none.
    mPointers.clear();
    if (step != nullptr) {
        MovePath(*step);
        mStateText = step->mStateStr;
        if (mFirstText != nullptr) {
            mFirstText->SetTextKey(step->mText1);
            mFirstText->RefreshText();
        }
        if (mSecondText != nullptr) {
            mSecondText->SetTextKey(step->mText2);
            mSecondText->RefreshText();
        }
        for (const TUITutorialArrow& arrow : step->mArrows) {
            mPointers.push_back(std::make_unique<TTutorialPointer>(arrow));
        }
        mFinalize = step->mFinalize;
        mHideFast = step->mHideFast;
        mScreenSpace = step->mScale;
    }
    // Every step flies in afresh, whatever the previous one left.
    ResetFlight();
    // A null step hides both the skip button and the second text; the second text shows only for
    // click-to-continue steps.
    ShowPart(mSkipButton, step != nullptr && step->mShowSkipButton);
    ShowPart(mSecondText, step != nullptr && step->mClickToContinue);
    for (TSimpleTextImage* text : {mFirstText, mSecondText}) {
        if (text != nullptr) {
            // Pointer events on the texts then come back as OnWindowMouse* calls.
            text->SetListener(this);
        }
    }
}

void TMyTutorialWindow::MovePath(const TUITutorial& step) {
    TUIFlyWindow* fly = mFlyDescription;
    if (fly == nullptr) {
        // No flight: the panel simply stands on the step's point.
        mXTween.SetValue(static_cast<float>(step.mX));
        mYTween.SetValue(static_cast<float>(step.mY));
        return;
    }
    // The description is moved in place by the offset to the step's point: with mX 100 and step mX
    // 160, dx is 60 and mX1 40 becomes 100. Because mX ends on the step's point, the next step's
    // offset is measured from this step.
    const int dx = step.mX - fly->mX;
    const int dy = step.mY - fly->mY;
    fly->mX1 += dx;
    fly->mY1 += dy;
    fly->mX2 += dx;
    fly->mY2 += dy;
    fly->mX += dx;
    fly->mY += dy;
    // Each axis tweens from the flight start to the step's point in half the flight time; fabs
    // keeps a negative time usable.
    const float legTime = std::fabs(fly->mTime * 0.5f);
    mXTween.Set(static_cast<float>(fly->mX1), static_cast<float>(step.mX), legTime, true);
    mYTween.Set(static_cast<float>(fly->mY1), static_cast<float>(step.mY), legTime, true);
    mBackground.SetPosition(static_cast<float>(fly->mX1), static_cast<float>(fly->mY1), true);
}

void TMyTutorialWindow::ShowPart(TMyWindow* part, bool shown) {
    if (part == nullptr) {
        return;
    }
    part->mShown = shown;
    if (!shown) {
        // A hidden part drops its hover state so it is not left highlighted.
        part->mMouseOver = false;
    }
}

void TMyTutorialWindow::SetVisible(bool shown, bool force) {
    if (force || mShown != shown) {
        mShown = shown;
    }
}

bool TMyTutorialWindow::Update(float dt) {
    for (const std::unique_ptr<TTutorialPointer>& pointer : mPointers) {
        pointer->Update(dt);
    }
    // Either the base window closing or a finished step reports the window as done.
    const bool closed = TFlyWindow::Update(dt);
    return closed || mDone;
}

void TMyTutorialWindow::Draw() {
    if (!mScreenSpace) {
        TFlyWindow::Draw();
        return;
    }
    // The viewport is reset before the draw and again after it, so what draws next starts from the
    // reset viewport too.
    ResetViewport();
    TFlyWindow::Draw();
    ResetViewport();
}

void TMyTutorialWindow::DrawSelf() {
    for (const std::unique_ptr<TTutorialPointer>& pointer : mPointers) {
        // Pointers draw beneath the panel, faded with it through the fade's current value.
        pointer->Draw(mFade.current);
    }
    TFlyWindow::DrawSelf();
}

TMouseEvent TMyTutorialWindow::PointerRecord(const TMouseEvent& event) {
    TMouseEvent record;
    // x and y come from the cursor, not the event, whose coordinates may be relative to a text;
    // game coordinates and buttons are kept.
    record.x = TGameCursors::Get()->mPointerX;
    record.y = TGameCursors::Get()->mPointerY;
    record.gameX = event.gameX;
    record.gameY = event.gameY;
    record.buttons = event.buttons;
    return record;
}

TMyWindow* TMyTutorialWindow::FindTarget() const {
    TMyWindowManager* manager = TMyWindowManager::FindInstance();
    // With no id yet, or no manager, there is no target; a target must also not be this window and
    // must still be in the manager's tree.
    if (!mTargetId || manager == nullptr) {
        return nullptr;
    }
    TMyWindow* target = manager->FindById(*mTargetId);
    return target != nullptr && target != this && manager->IsInTree(target) ? target : nullptr;
}

TMyWindow* TMyTutorialWindow::TargetHit(TMyWindow* target, int x, int y, TMouseEvent& local,
                                        const TMouseEvent& event) const {
    int localX = 0;
    int localY = 0;
    // HitTest gives the point in the found window's own coordinates, which replace the pointer's x
    // and y in the local record.
    TMyWindow* found = target->HitTest(x, y, localX, localY);
    local = PointerRecord(event);
    local.x = localX;
    local.y = localY;
    return found;
}

bool TMyTutorialWindow::IsOverSkipButton(int x, int y) {
    if (mSkipButton == nullptr || !mSkipButton->mShown) {
        return false;
    }
    const auto [originX, originY] = GetAbsolutePosition();
    // The button's hit test works relative to the tutorial's origin.
    return mSkipButton->IsHit(x - originX, y - originY);
}

bool TMyTutorialWindow::IsOverPanel(int x, int y) {
    const auto [originX, originY] = GetAbsolutePosition();
    // Half-open bounds: an origin of 100 and width 200 cover x from 100 to 299.
    return originX <= x && x < originX + GetWidth() && originY <= y && y < originY + GetHeight();
}

void TMyTutorialWindow::OnMouseDown(TMouseEvent* event) {
    // The same press can reach both the skip button and the target's hit window.
    TFlyWindow::OnMouseDown(event);
    const int x = TGameCursors::Get()->mPointerX;
    const int y = TGameCursors::Get()->mPointerY;
    if (IsOverSkipButton(x, y)) {
        TMouseEvent record = PointerRecord(*event);
        mSkipButton->OnMouseDown(&record);
    }
    if (TMyWindow* target = FindTarget()) {
        TMouseEvent local;
        if (TMyWindow* found = TargetHit(target, x, y, local, *event)) {
            found->OnMouseDown(&local);
        }
    }
}

void TMyTutorialWindow::OnMouseMove(TMouseEvent* event) {
    TFlyWindow::OnMouseMove(event);
    const int x = TGameCursors::Get()->mPointerX;
    const int y = TGameCursors::Get()->mPointerY;
    TMouseEvent record = PointerRecord(*event);
    const bool overSkip = IsOverSkipButton(x, y);
    if (overSkip) {
        mSkipButton->OnMouseMove(&record);
    } else if (mSkipButton != nullptr && mSkipButton->mMouseOver) {
        mSkipButton->OnMouseLeave();
    }
    TMyWindow* target = FindTarget();
    bool targetMoved = false;
    // Outside the panel the target gets the move in pointer coordinates; over the panel the cursor
    // goes back to the default.
    if (!IsOverPanel(x, y)) {
        if (target != nullptr) {
            target->OnMouseMove(&record);
            targetMoved = true;
        }
    } else {
        TGameCursors::Get()->Select("default");
    }
    if (target != nullptr) {
        TMouseEvent local;
        TMyWindow* found = TargetHit(target, x, y, local, *event);
        // A window hears one move per move.
        if (found != nullptr && !(found == target && targetMoved)) {
            found->OnMouseMove(&local);
        }
    }
    if (overSkip) {
        // Chosen after the target's moves, so the skip button's cursor is the one left showing.
        TGameCursors::Get()->Select("active");
    }
    if (target != nullptr) {
        target->ClearChildrenHover(x, y);
    }
}

void TMyTutorialWindow::OnMouseUp(TMouseEvent* event) {
    TFlyWindow::OnMouseUp(event);
    const int x = TGameCursors::Get()->mPointerX;
    const int y = TGameCursors::Get()->mPointerY;
    TMouseEvent record = PointerRecord(*event);
    if (IsOverSkipButton(x, y)) {
        mSkipButton->OnMouseUp(&record);
    }
    TMyWindow* target = FindTarget();
    TMouseEvent local;
    // The hit is found before EndStep, since ending the step may close or hide this window.
    TMyWindow* found = target != nullptr ? TargetHit(target, x, y, local, *event) : nullptr;
    // A window hears one release per click: the target gets the pointer's own record only when the
    // window under the pointer is another one.
    if (target != nullptr && found != target) {
        target->OnMouseUp(&record);
    }
    // Any release ends the step, whether or not it hit a control.
    EndStep();
    TMyWindowManager* manager = TMyWindowManager::FindInstance();
    // EndStep may have told the listener, which can change the windows, so the hit window must
    // still be in the tree.
    if (found != nullptr && manager != nullptr && manager->IsInTree(found)) {
        found->OnMouseUp(&local);
    }
}

void TMyTutorialWindow::EndStep() {
    // A step ends once; OnShow clears the flag for the next one.
    if (mDone) {
        return;
    }
    if (mRecordAsShown) {
        RecordStep();
    }
    // Finalising closes and tells the listener; hide-fast removes the window at once; otherwise
    // only mDone is set, and Update then reports the window done.
    if (mFinalize) {
        Close(0);
    } else if (mHideFast) {
        HideNow();
    } else {
        mDone = true;
    }
}

void TMyTutorialWindow::RecordStep() {
    // Under the state text: a step is shown once only when its state text is its name.
    TUserInfo::Get()->AddPair(kShownKey, mStateText);
}

void TMyTutorialWindow::FinishStep() {
    // Only the first of HideNow, Close and OnHide after a show gets past this.
    if (!mStepPending) {
        return;
    }
    mStepPending = false;
    // The listener may set up the next step, which replaces the state text.
    const std::string stateText = mStateText;
    if (mTutorialListener != nullptr) {
        mTutorialListener->OnTutorialFinished(stateText);
    }
}

void TMyTutorialWindow::Close(int result) {
    // The listener hears of the end before the base window closes.
    FinishStep();
    TFlyWindow::Close(result);
    mDone = true;
}

void TMyTutorialWindow::OnShow() {
    TFlyWindow::OnShow();
    mDone = false;
}

void TMyTutorialWindow::OnHide() {
    TFlyWindow::OnHide();
    mDone = true;
    FinishStep();
}

void TMyTutorialWindow::OnButtonClick(int /*parentId*/, TMyWindow* /*parent*/, int /*buttonId*/, TMyButton* button) {
    // Only the skip button counts, and only while the step is not done.
    if (button == nullptr || button != mSkipButton || mDone) {
        return;
    }
    if (mRecordAsShown) {
        RecordStep();
    }
    Close(0);
}

void TMyTutorialWindow::OnFlyWindowClosed(TFlyWindow* /*window*/, int windowId, int result) {
    if (windowId == kHelpQuestionWindowId && mRecordAsShown) {
        // Only the answer 1 is stored as "true"; every other result is "false".
        TUserInfo::Get()->AddPair("ShowingInteractiveHelp", result == 1 ? "true" : "false");
    }
}

namespace {
// The event of a text as an event of the tutorial: the pointer relative to the tutorial.
TMouseEvent AsEventOf(const TMyWindow& window, const TMouseEvent& event) {
    const auto [originX, originY] = window.GetAbsolutePosition();
    TMouseEvent own = event;
    // The cursor position is made relative to the tutorial, as OnMouse* handlers expect for their
    // own events.
    own.x = TGameCursors::Get()->mPointerX - originX;
    own.y = TGameCursors::Get()->mPointerY - originY;
    return own;
}
} // namespace

void TMyTutorialWindow::OnWindowMouseDown(TMyWindow* /*window*/, TMouseEvent* event) {
    TMouseEvent own = AsEventOf(*this, *event);
    OnMouseDown(&own);
}

void TMyTutorialWindow::OnWindowMouseUp(TMyWindow* /*window*/, TMouseEvent* event) {
    TMouseEvent own = AsEventOf(*this, *event);
    OnMouseUp(&own);
}

void TMyTutorialWindow::OnWindowMouseMove(TMyWindow* /*window*/, TMouseEvent* event) {
    TMouseEvent own = AsEventOf(*this, *event);
    OnMouseMove(&own);
}

void ShowTutorial(const std::string& name, bool recordAsShown, int targetId) {
    TMyTutorialWindow* window = TMyTutorialWindow::Get();
    // One step at a time: a step is showing while the window is shown and can be seen.
    const bool showing = window->mShown && window->mAlpha != 0;
    if (showing || TUserInfo::Get()->HasPair(TMyTutorialWindow::kShownKey, name)) {
        return;
    }
    TLogFile::Get()->Printf("show tutorial %s", name.c_str());
    // Without such a step the panel shows empty and still ends at the next click.
    const TUITutorial* step = FindUIObject<TUITutorial>(*TUIInfoHolder::GetGlobal(), name);
    // The step may be null here; ShowStep and Setup both accept that.
    window->ShowStep(step, recordAsShown, targetId);
}

void HideTutorial() {
    // With no window there is nothing to hide; making one here would load it even while the game shuts
    // down, after the terms it needs are gone.
    if (TMyTutorialWindow* window = TMyTutorialWindow::FindInstance()) {
        window->HideNow();
    }
}

void SetTutorialListener(TMyTutorialWindowListener* listener) {
    // Unlike HideTutorial, this builds the window if it does not exist yet.
    TMyTutorialWindow::Get()->mTutorialListener = listener;
}
