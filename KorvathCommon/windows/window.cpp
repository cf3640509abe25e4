/*
 * Implements the window tree. Each container owns its children by raw pointer and keeps mChildren
 * and every child's mParent in step, and it updates, draws, key-routes and hit-tests those
 * children. Drawing walks the list front to back and hit testing walks it back to front, so the
 * last child is drawn on top and hit first. Mouse events reach a window's listener first, then its
 * parent when the matching pass-through bit is set. A dying window deletes its children and asks
 * the window manager, if one exists, to forget it.
 */
#include "windows/window.h"

#include <algorithm>

#include "media/sound_manager.h"
#include "windows/countdown.h"
#include "windows/game_cursors.h"
#include "windows/window_manager.h"

// Only the direct children are deleted here; each child's own destructor takes its own subtree.
// The count falls by one per container, matching the rise in the constructor.
TMyWindowContainer::~TMyWindowContainer() {
    RemoveAllChildren(true, false);
    --sLiveCount;
}

bool TMyWindowContainer::Update(float dt) {
    // A copy keeps the walk whole if an update adds or takes out a sibling; a sibling deleted meanwhile
    // would still be walked, and nothing in the game deletes one there.
    const std::vector<TMyWindow*> children = mChildren;
    for (TMyWindow* child : children) {
        // With mFixedStep set, a child advances 0.016 s per call, so over a 0.05 s frame it runs
        // behind real time.
        child->Update(child->mFixedStep ? kFixedStep : dt);
    }
    // The result is the container's own flag, not any child's; the manager closes a root when it
    // sees true.
    return mCloseRequest;
}

void TMyWindowContainer::SetChildShown(const std::string& name, bool shown) {
    TMyWindow* child = FindChildByName(name);
    if (child == nullptr) {
        return;
    }
    child->mShown = shown;
    // The hover is cleared without sending OnMouseLeave, so a hidden child is not left marked as
    // under the pointer.
    if (!shown) {
        child->mMouseOver = false;
    }
}

float TMyWindowContainer::GetParentAlpha() const {
    if (mParent == nullptr) {
        return 1.0f;
    }
    // Example: a window under a parent of alpha 0.5, inside a root of alpha 0.8, gets 1.0 * 0.8 *
    // 0.5 = 0.4. The window's own alpha is not included.
    return mParent->GetParentAlpha() * mParent->mAlpha;
}

bool TMyWindowContainer::TickShowDelay(float dt) {
    CountDown(mShowDelay, dt);
    return IsShowDelayOver();
}

void TMyWindowContainer::NotifyAll() {
    for (TMyWindow* child : mChildren) {
        child->NotifyAll();
    }
}

void TMyWindowContainer::ReleaseTextures() {
    for (TMyWindow* child : mChildren) {
        child->ReleaseTextures();
    }
}

TMyWindow* TMyWindowContainer::FindChildByName(const std::string& name) const {
    for (TMyWindow* child : mChildren) {
        if (child->mName == name) {
            return child;
        }
    }
    return nullptr;
}

TMyWindow* TMyWindowContainer::FindChildById(int id) const {
    for (TMyWindow* child : mChildren) {
        if (child->mId == id) {
            return child;
        }
    }
    return nullptr;
}

TWindowPoint TMyWindowContainer::GetAbsolutePosition() const {
    TWindowPoint sum;
    // Example: a control at (10, 5) in a root at (100, 50) sums to (110, 55). The loop counts this
    // window's own position too.
    for (const TMyWindowContainer* window = this; window != nullptr; window = window->mParent) {
        sum.x += window->mX;
        sum.y += window->mY;
    }
    return sum;
}

void TMyWindowContainer::SetDisabledRecursive(bool disabled) {
    for (TMyWindow* child : mChildren) {
        child->mDisabled = disabled;
        child->SetDisabledRecursive(disabled);
    }
}

bool TMyWindowContainer::ContainsDescendant(const TMyWindowContainer* window) const {
    for (const TMyWindow* child : mChildren) {
        if (child == window || child->ContainsDescendant(window)) {
            return true;
        }
    }
    return false;
}

void TMyWindowContainer::RemoveAllChildren(bool deleteChildren, bool recurse) {
    // Taken out whole, front first: erasing one at a time from the front costs the square of a window's
    // controls. Children added meanwhile are taken in the next round.
    while (!mChildren.empty()) {
        std::vector<TMyWindow*> children;
        // The swap empties mChildren before any child is touched, so nothing deleted below can be
        // reached through the list.
        children.swap(mChildren);
        for (TMyWindow* child : children) {
            child->mParent = nullptr;
        }
        for (TMyWindow* child : children) {
            // Without recurse, each child keeps its own children, and deleting the child frees
            // them through its own destructor.
            if (recurse) {
                child->RemoveAllChildren(deleteChildren, true);
            }
            if (deleteChildren) {
                delete child;
            }
        }
    }
}

void TMyWindowContainer::AddChild(TMyWindow* child) {
    // A window is in its parent's list exactly while it names the parent, so no search is needed.
    if (child == nullptr || child->mParent == this) {
        return;
    }
    mChildren.push_back(child);
    child->mParent = this;
}

TMyWindow::TMyWindow(TMyWindowContainer* parent) {
    if (parent != nullptr) {
        parent->AddChild(this);
    }
}

TMyWindow::~TMyWindow() {
    // The children go first, while this window is still whole.
    RemoveAllChildren(true, false);
    if (mMouseOver) {
        // Inside a destructor the call resolves to this class's version whatever the dynamic type,
        // so no subclass hook runs.
        TMyWindow::SetHandCursor(false);
    }
    if (TMyWindowManager* manager = TMyWindowManager::FindInstance()) {
        // The manager drops its ownership of this window, its list entries, and any hover or press
        // pointer that names it.
        manager->ForgetWindow(this);
    }
}

void TMyWindow::Draw() {
    if (!mShown) {
        return;
    }
    DrawSelf();
    DrawChildren();
    DrawOver();
}

void TMyWindow::DrawChildren() {
    // A child is placed by this window's own position only: the offset is one level deep (the
    // windows of the game are roots and their controls, where it is the position they are hit at).
    const int originX = mX;
    const int originY = mY;
    for (TMyWindow* child : mChildren) {
        if (!child->mDrawn) {
            continue;
        }
        // Example: a root at (200, 100) gives each non-absolute child the offset (200, 100) for
        // that child's draw only. The offset goes back to 0 afterwards, so nothing else sees it.
        child->mDrawOffsetX = child->mAbsolute ? 0 : originX;
        child->mDrawOffsetY = child->mAbsolute ? 0 : originY;
        child->Draw();
        child->mDrawOffsetX = 0;
        child->mDrawOffsetY = 0;
    }
}

void TMyWindow::OnMouseDown(TMouseEvent* event) {
    if (mListener != nullptr) {
        mListener->OnWindowMouseDown(this, event);
    }
    PlaySoundIfNamed(mSoundDown);
    // The order is listener first, then the sound. With kPassDown set, the parent then gets the
    // very same event, still in this window's coordinates.
    if ((mPassThrough & kPassDown) != 0 && GetParentWindow() != nullptr) {
        GetParentWindow()->OnMouseDown(event);
    }
}

void TMyWindow::OnMouseMove(TMouseEvent* event) {
    if (mListener != nullptr) {
        mListener->OnWindowMouseMove(this, event);
    }
    if ((mPassThrough & kPassMove) != 0 && GetParentWindow() != nullptr) {
        GetParentWindow()->OnMouseMove(event);
    }
}

void TMyWindow::OnMouseUp(TMouseEvent* event) {
    if (mListener != nullptr) {
        mListener->OnWindowMouseUp(this, event);
    }
    if ((mPassThrough & kPassUp) != 0 && GetParentWindow() != nullptr) {
        GetParentWindow()->OnMouseUp(event);
    }
}

void TMyWindow::OnMouseEnter() {
    PlaySoundIfNamed(mSoundEnter);
    mMouseOver = true;
    if (mListener != nullptr) {
        mListener->OnWindowMouseEnter(this);
    }
}

void TMyWindow::OnMouseLeave() {
    PlaySoundIfNamed(mSoundLeave);
    mMouseOver = false;
    if (mListener != nullptr) {
        mListener->OnWindowMouseLeave(this);
    }
}

void TMyWindow::SetHandCursor(bool hand) {
    if (hand) {
        TGameCursors::Get()->Select("hand");
        return;
    }
    TGameCursors::Get()->SetDefault();
}

void TMyWindow::OnShow() {
    // The call reaches every descendant whatever its mShown. Only Show and Hide change the flag,
    // and only for this window.
    for (TMyWindow* child : mChildren) {
        child->OnShow();
    }
}

void TMyWindow::OnHide() {
    for (TMyWindow* child : mChildren) {
        child->OnHide();
    }
}

void TMyWindow::Show() {
    mShown = true;
    OnShow();
}

void TMyWindow::Hide() {
    mShown = false;
    mMouseOver = false;
    OnHide();
}

bool TMyWindow::OnKeyDown(TKeyEvent* event) {
    for (TMyWindow* child : mChildren) {
        if (child->OnKeyDown(event)) {
            return true;
        }
    }
    return false;
}

bool TMyWindow::OnKeyUp(TKeyEvent* event) {
    for (TMyWindow* child : mChildren) {
        if (child->OnKeyUp(event)) {
            return true;
        }
    }
    return false;
}

void TMyWindow::OnChar(int c) {
    for (TMyWindow* child : mChildren) {
        child->OnChar(c);
    }
}

bool TMyWindow::ContainsPoint(int px, int py) {
    // The bounds are half-open: a window at x 10 with width 20 takes px 10 to 29, and a width of 0
    // takes nothing.
    return mX <= px && px < mX + mWidth && mY <= py && py < mY + mHeight;
}

bool TMyWindow::IsHit(int px, int py) {
    return ContainsPoint(px, py) && AcceptsPoint(px - mX, py - mY);
}

void TMyWindow::SetPosition(int x, int y) {
    // Example: a centred window of width 40 given SetPosition(100, y) stores mX 80.
    SetRect(x, y, mWidth, mHeight);
}

void TMyWindow::SetSize(int w, int h) {
    // The stored corner is taken as the anchor, so an aligned window moves by the alignment again.
    SetRect(mX, mY, w, h);
}

void TMyWindow::MoveBy(int dx, int dy) {
    mX += dx;
    mY += dy;
}

void TMyWindow::SetRect(int x, int y, int w, int h) {
    mWidth = w;
    mHeight = h;
    // The size is stored first because the alignment reads GetWidth and GetHeight.
    ApplyAlignment(x, y, mX, mY);
}

void TMyWindow::ClearChildrenHover(int px, int py) {
    const int lx = px - GetX();
    const int ly = py - GetY();
    const std::vector<TMyWindow*> children = mChildren;
    for (TMyWindow* child : children) {
        // The point is made local to this window, which is the frame children are placed in. A
        // child still under the point, or one not hovered, is left alone.
        if (child->IsHit(lx, ly) || !child->mMouseOver) {
            continue;
        }
        child->mMouseOver = false;
        child->OnMouseLeave();
        if (child->mHand) {
            child->SetHandCursor(false);
        }
    }
}

void TMyWindow::BringToFront() {
    if (mParent == nullptr) {
        return;
    }
    std::vector<TMyWindow*>& siblings = mParent->mChildren;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) {
        return;
    }
    siblings.erase(it);
    siblings.push_back(this);
}

bool TMyWindow::IsInteractive() const {
    return mInteractive && mShown && mAlpha > 0;
}

void TMyWindow::ApplyAlignment(int x, int y, int& outX, int& outY) const {
    if (mHAlign == kAlignCentre) {
        // Halving is integer: width 41 centred at 60 gives 60 - 20 = 40. Any value other than
        // centre or far, such as the default -1, keeps the anchor as the corner.
        outX = x - GetWidth() / 2;
    } else if (mHAlign == kAlignFar) {
        outX = x - GetWidth();
    } else {
        outX = x;
    }
    if (mVAlign == kAlignCentre) {
        outY = y - GetHeight() / 2;
    } else if (mVAlign == kAlignFar) {
        outY = y - GetHeight();
    } else {
        outY = y;
    }
}

TMyWindow* TMyWindow::GetParentWindow() const {
    return dynamic_cast<TMyWindow*>(mParent);
}

namespace {
// A hidden, non-interactive or fully transparent child is passed over with its whole subtree.
bool IsHitTestCandidate(const TMyWindow* child) {
    return child->mShown && child->IsInteractive() && child->mAlpha != 0;
}
} // namespace

TMyWindow* TMyWindowContainer::HitTest(int px, int py, int& localX, int& localY) {
    // Every node of the tree is a window; a bare container has no place to be hit at.
    auto* self = dynamic_cast<TMyWindow*>(this);
    if (self == nullptr) {
        return nullptr;
    }
    const int lx = px - self->GetX();
    const int ly = py - self->GetY();
    // Children are tried back to front so the top child wins. A child's subtree is searched before
    // the child itself, which yields the deepest window.
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        TMyWindow* child = *it;
        if (!IsHitTestCandidate(child)) {
            continue;
        }
        if (TMyWindow* found = child->HitTest(lx, ly, localX, localY)) {
            return found;
        }
        // A listener can refuse the child; it is given the point in this window's frame.
        if (child->IsHit(lx, ly) && (child->mListener == nullptr || child->mListener->AcceptsPoint(child, lx, ly))) {
            localX = lx - child->GetX();
            localY = ly - child->GetY();
            return child;
        }
    }
    // Without a listener, the window takes the point while it is shown and its alpha is above 0.
    // With one, the listener alone decides from the window-local point.
    const bool accepted =
        self->mListener != nullptr ? self->mListener->AcceptsPoint(self, lx, ly) : mShown && mAlpha > 0;
    // IsHit takes parent coordinates, hence px and py here.
    if (accepted && self->IsHit(px, py)) {
        localX = lx;
        localY = ly;
        return self;
    }
    return nullptr;
}
