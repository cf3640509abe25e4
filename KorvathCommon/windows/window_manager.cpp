/*
 * Keeps the root windows in ordered lists (screens, shown popups, and popups waiting out a show
 * delay) and routes frame updates, drawing, mouse and key input to them. Windows handed over as
 * unique_ptr sit in mOwned and are deleted when they leave. Borrowed popups are only listed, and
 * KeepUntilShutdown holds windows until the manager itself goes. Pointer input goes to the top
 * active popup if there is one, else to the screens top down, with mPressed and mHovered tracking
 * the press and hover. A screen swap can wait for a shadow fader: it happens at the fader's
 * middle, later requests queue until its end, and a dying window calls ForgetWindow to clear every
 * trace of itself.
 */
#include "windows/window_manager.h"

#include <algorithm>
#include <iterator>

#include "app/log.h"
#include "windows/messages.h"

namespace {
// This is the one manager: Get creates it on first use, FindInstance only looks, and Release
// empties the slot.
std::unique_ptr<TMyWindowManager> gWindowManager;

bool Holds(const std::vector<TMyWindow*>& list, const TMyWindow* window) {
    return std::find(list.begin(), list.end(), window) != list.end();
}

// Takes the first occurrence out; true when there was one.
bool Erase(std::vector<TMyWindow*>& list, const TMyWindow* window) {
    auto it = std::find(list.begin(), list.end(), window);
    if (it == list.end()) {
        return false;
    }
    list.erase(it);
    return true;
}

void AddOnce(std::vector<TMyWindow*>& list, TMyWindow* window) {
    if (window != nullptr && !Holds(list, window)) {
        list.push_back(window);
    }
}

using TOwners = std::vector<std::unique_ptr<TMyWindow>>;

TOwners::iterator FindOwner(TOwners& owners, const TMyWindow* window) {
    return std::find_if(owners.begin(), owners.end(),
                        [window](const std::unique_ptr<TMyWindow>& owner) { return owner.get() == window; });
}

// Hands the window's ownership out of the list; null when the list does not hold it.
std::unique_ptr<TMyWindow> TakeOut(TOwners& owners, const TMyWindow* window) {
    auto it = FindOwner(owners, window);
    if (it == owners.end()) {
        return nullptr;
    }
    std::unique_ptr<TMyWindow> owner = std::move(*it);
    owners.erase(it);
    return owner;
}

// Forgets the ownership of a window that is already being deleted, so it is not deleted twice.
void Disown(TOwners& owners, const TMyWindow* window) {
    std::unique_ptr<TMyWindow> owner = TakeOut(owners, window);
    // release() drops the pointer without deleting, since the window's own destructor is already
    // running.
    static_cast<void>(owner.release());
}

// Deletes first to last, so the order the windows go in is the order of the list.
void DeleteInOrder(TOwners& owners) {
    TOwners doomed;
    // The swap empties the caller's list before any window dies, so a destructor running meanwhile
    // cannot reach it.
    doomed.swap(owners);
    for (std::unique_ptr<TMyWindow>& window : doomed) {
        window.reset();
    }
}
} // namespace

TMyWindowManager* TMyWindowManager::Get() {
    if (!gWindowManager) {
        gWindowManager.reset(new TMyWindowManager());
    }
    return gWindowManager.get();
}

TMyWindowManager* TMyWindowManager::FindInstance() {
    return gWindowManager.get();
}

void TMyWindowManager::Release() {
    // The slot is empty while the windows die, so their destructors find no manager to tell.
    std::unique_ptr<TMyWindowManager> manager = std::move(gWindowManager);
}

TMyWindowManager::~TMyWindowManager() {
    // The owned windows go in the order of the lists, each once though a window may sit in two lists:
    // screens bottom to top, popups, waiting popups, then screens handed over for a swap that never came.
    std::vector<TMyWindow*> order;
    for (const std::vector<TMyWindow*>* list : {&mScreens, &mPopups}) {
        for (TMyWindow* window : *list) {
            AddOnce(order, window);
        }
    }
    // Waiting popups are taken newest first, since that list is walked in reverse.
    for (auto it = mWaitingPopups.rbegin(); it != mWaitingPopups.rend(); ++it) {
        AddOnce(order, *it);
    }
    AddOnce(order, mPendingScreen);
    for (const TScreenRequest& request : mQueuedScreens) {
        AddOnce(order, request.window);
    }
    TOwners windows;
    for (TMyWindow* window : order) {
        // A listed window is owned by mOwned or by mKeptUntilShutdown. A borrowed one is in
        // neither and is not deleted here.
        std::unique_ptr<TMyWindow> owner = TakeOut(mOwned, window);
        if (owner == nullptr) {
            owner = TakeOut(mKeptUntilShutdown, window);
        }
        if (owner != nullptr) {
            windows.push_back(std::move(owner));
        }
    }
    // Held windows that are in no list are deleted after the listed ones, in their list order.
    for (TOwners* rest : {&mOwned, &mKeptUntilShutdown}) {
        std::move(rest->begin(), rest->end(), std::back_inserter(windows));
        rest->clear();
    }
    mScreens.clear();
    mPopups.clear();
    mWaitingPopups.clear();
    mQueuedScreens.clear();
    // Every list and pointer is emptied before deletion, so window destructors run against empty
    // lists.
    mHovered = mPressed = nullptr;
    mPendingScreen = mReplacedScreen = nullptr;
    DeleteInOrder(windows);
}

bool TMyWindowManager::IsScreen(const TMyWindow* window) const {
    return Holds(mScreens, window);
}

bool TMyWindowManager::IsPopup(const TMyWindow* window) const {
    return Holds(mPopups, window);
}

bool TMyWindowManager::IsAwaitingSwap(const TMyWindow* window) const {
    if (window == mPendingScreen) {
        return true;
    }
    return std::any_of(mQueuedScreens.begin(), mQueuedScreens.end(),
                       [window](const TScreenRequest& request) { return request.window == window; });
}

bool TMyWindowManager::Owns(const TMyWindow* window) const {
    return std::any_of(mOwned.begin(), mOwned.end(),
                       [window](const std::unique_ptr<TMyWindow>& owner) { return owner.get() == window; });
}

void TMyWindowManager::CloseLeftDialogs() {
    std::vector<TMyWindow*> dialogs = mPopups;
    dialogs.insert(dialogs.end(), mWaitingPopups.begin(), mWaitingPopups.end());
    for (TMyWindow* dialog : dialogs) {
        // A borrowed popup (the tutorial) is closed by its owner when it leaves.
        if (Owns(dialog) && (IsPopup(dialog) || Holds(mWaitingPopups, dialog))) {
            CloseRoot(dialog);
        }
    }
}

void TMyWindowManager::CloseRoot(TMyWindow* window) {
    // The window is taken out of every list first, then hidden, then the hover is cleared if it
    // pointed into the removed tree, and only then deleted when owned. A borrowed window comes
    // back null and survives.
    std::unique_ptr<TMyWindow> owned = Remove(window);
    window->Hide();
    DropHoverIfGone();
    owned.reset();
}

void TMyWindowManager::Update(float dt) {
    // The lists are copied because an update may close or open roots; each copied entry is checked
    // against the live list before use.
    const std::vector<TMyWindow*> screens = mScreens;
    // Screens run top down; a screen whose Update returns true is closed at once.
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        TMyWindow* screen = *it;
        if (IsScreen(screen) && !screen->IsFrozen() && screen->Update(dt)) {
            CloseRoot(screen);
        }
    }
    const std::vector<TMyWindow*> waiting = mWaitingPopups;
    for (auto it = waiting.rbegin(); it != waiting.rend(); ++it) {
        TMyWindow* popup = *it;
        // A popup whose delay has ended leaves the waiting list and goes through PlacePopup again,
        // which now shows it.
        if (Holds(mWaitingPopups, popup) && popup->TickShowDelay(dt)) {
            Erase(mWaitingPopups, popup);
            PlacePopup(popup);
        }
    }
    const std::vector<TMyWindow*> popups = mPopups;
    for (TMyWindow* popup : popups) {
        // A popup is updated only with the kUpdatePopup bit set in mUpdateFlags; the default value
        // 7 has it.
        if (!IsPopup(popup) || (popup->mUpdateFlags & TMyWindowContainer::kUpdatePopup) == 0 || popup->IsFrozen()) {
            continue;
        }
        if (popup->Update(dt)) {
            CloseRoot(popup);
        }
    }
    // The frame update dispatches too: both lower the delays.
    if (TMyMessageManager* messages = TMyMessageManager::FindInstance()) {
        messages->Dispatch(dt);
    }
    if (mActiveFader != nullptr) {
        mActiveFader->Update(dt);
    }
}

void TMyWindowManager::Draw() {
    // Screens are drawn bottom to top, then popups, then the fader over everything.
    for (TMyWindow* screen : mScreens) {
        if (screen->mDrawn) {
            screen->Draw();
        }
    }
    for (TMyWindow* popup : mPopups) {
        if (popup->mDrawn) {
            popup->Draw();
        }
    }
    if (mActiveFader != nullptr) {
        mActiveFader->Draw();
    }
}

void TMyWindowManager::HandleEvent(TInputEvent* input) {
    TMouseEvent event;
    // The local x and y start equal to the game coordinates; OnMouseDown replaces them with the
    // hit window's local point.
    event.x = event.gameX = input->x;
    event.y = event.gameY = input->y;
    event.buttons = input->param;
    TKeyEvent key{input->param, input->mods};
    switch (input->kind) {
    case kInputLeftDown:
        event.buttons = TMouseEvent::kLeft;
        OnMouseDown(&event);
        break;
    case kInputRightButton:
        event.buttons = TMouseEvent::kRight;
        // The right button reports its state in param: 1 is a press, 0 a release, and any other
        // value is ignored.
        if (input->param == 1) {
            OnMouseDown(&event);
        } else if (input->param == 0) {
            OnMouseUp(&event);
        }
        break;
    case kInputLeftUp:
        OnMouseUp(&event);
        break;
    case kInputMove:
        OnMouseMove(&event);
        break;
    case kInputKeyDown:
        OnKeyDown(&key);
        break;
    case kInputKeyUp:
        OnKeyUp(&key);
        break;
    case kInputText:
        OnChar(input->param);
        break;
    case kInputFocus:
        // The release of a button held while the focus went is never reported.
        if (input->param == 0) {
            ReleaseHeldButtons();
        }
        break;
    default:
        break;
    }
}

TMouseEvent TMyWindowManager::MakeRelativeEvent(const TMyWindow* window, const TMouseEvent& event) const {
    // Example: the pointer at game (150, 90) over a control whose absolute position is (110, 55)
    // gives local (40, 35).
    const auto [originX, originY] = window->GetAbsolutePosition();
    TMouseEvent relative;
    relative.x = event.gameX - originX;
    relative.y = event.gameY - originY;
    relative.gameX = event.gameX;
    relative.gameY = event.gameY;
    relative.buttons = event.buttons;
    return relative;
}

bool TMyWindowManager::OnMouseDown(TMouseEvent* event) {
    int localX = 0;
    int localY = 0;
    TMyWindow* window = HitTest(event->gameX, event->gameY, localX, localY);
    // The buttons are recorded even when nothing is hit, in which case mPressed becomes null.
    mButtonsHeld = event->buttons;
    mPressed = window;
    if (window != nullptr) {
        TMouseEvent local = *event;
        local.x = localX;
        local.y = localY;
        local.tool = nullptr;
        window->OnMouseDown(&local);
    }
    return true;
}

bool TMyWindowManager::OnMouseMove(TMouseEvent* event) {
    if (mButtonsHeld != 0 && event->buttons == 0) {
        // A release happened where it could not be seen (outside the window).
        ReleaseHeldButtons();
    }
    // Without a held button this is a plain hover move. With one, the held set follows the event
    // and the move becomes a drag.
    if (mButtonsHeld == 0) {
        UpdateHover(event->gameX, event->gameY);
        return true;
    }
    mButtonsHeld = event->buttons;
    UpdateHover(event->gameX, event->gameY);
    return OnMouseDrag(event);
}

bool TMyWindowManager::OnMouseDrag(TMouseEvent* event) {
    mLastPointerX = event->gameX;
    mLastPointerY = event->gameY;
    if (mHovered != nullptr && mHovered != mPressed) {
        DropHover();
    }
    if (mPressed == nullptr) {
        return true;
    }
    // A pressed window that has left the manager's trees is forgotten instead of getting the drag.
    if (IsInTree(mPressed)) {
        TMouseEvent relative = MakeRelativeEvent(mPressed, *event);
        mPressed->OnMouseDrag(&relative);
    } else {
        mPressed = nullptr;
    }
    int localX = 0;
    int localY = 0;
    TMyWindow* window = HitTest(event->gameX, event->gameY, localX, localY);
    // The pressed window regains the hover while the pointer is back over it and loses it while
    // the pointer is away.
    if (window != nullptr && window == mPressed) {
        HoverPressed();
    } else {
        DropHover();
    }
    return true;
}

void TMyWindowManager::HoverPressed() {
    if (mHovered != nullptr) {
        return;
    }
    mHovered = mPressed;
    mHovered->mMouseOver = true;
    mHovered->OnMouseEnter();
    // This is checked again because OnMouseEnter may have led to mHovered being cleared.
    if (mHovered != nullptr && mHovered->mHand) {
        mHovered->SetHandCursor(true);
    }
}

bool TMyWindowManager::OnMouseUp(TMouseEvent* event) {
    // Only the release of a held button reaches the pressed window, and mPressed is kept until the
    // last held button is up. Example: with left and right held, releasing left sends OnMouseUp
    // and the window stays pressed for the right button.
    if (mPressed != nullptr && (event->buttons & mButtonsHeld) != 0) {
        mButtonsHeld &= ~event->buttons;
        TMyWindow* window = mPressed;
        if (mButtonsHeld == 0) {
            mPressed = nullptr;
        }
        if (IsInTree(window)) {
            TMouseEvent relative = MakeRelativeEvent(window, *event);
            window->OnMouseUp(&relative);
        }
    } else {
        // The release of an unheld button, or one with no press, still clears its bits.
        mButtonsHeld &= ~event->buttons;
    }
    UpdateHover(event->gameX, event->gameY);
    return true;
}

void TMyWindowManager::ReleaseHeldButtons() {
    // No OnMouseUp is sent to the pressed window.
    mButtonsHeld = 0;
    mPressed = nullptr;
}

void TMyWindowManager::UpdateHover(int x, int y) {
    // The previous pointer position decides whether a move over the same window is worth an
    // OnMouseMove.
    const int previousX = mLastPointerX;
    const int previousY = mLastPointerY;
    mLastPointerX = x;
    mLastPointerY = y;
    int localX = 0;
    int localY = 0;
    TMyWindow* window = HitTest(x, y, localX, localY);
    // While a button is held only the pressed window can be hovered.
    if (mButtonsHeld != 0 && window != mPressed) {
        window = nullptr;
    }
    TMouseEvent event;
    event.x = localX;
    event.y = localY;
    event.gameX = x;
    event.gameY = y;
    event.buttons = mButtonsHeld;
    // On a change, the old window gets its leave first; the new one then gets enter, the hand
    // cursor, and a first move.
    if (window != mHovered) {
        DropHover();
        mHovered = window;
        if (window == nullptr) {
            return;
        }
        window->mMouseOver = true;
        window->OnMouseEnter();
        if (window->mHand) {
            window->SetHandCursor(true);
        }
        window->OnMouseMove(&event);
    } else if (window != nullptr && (x != previousX || y != previousY)) {
        window->OnMouseMove(&event);
    }
}

void TMyWindowManager::DropHover() {
    TMyWindow* old = mHovered;
    mHovered = nullptr;
    // A window no longer in any tree gets no leave call.
    if (old == nullptr || !IsInTree(old)) {
        return;
    }
    old->mMouseOver = false;
    old->OnMouseLeave();
    if (old->mHand) {
        old->SetHandCursor(false);
    }
}

void TMyWindowManager::DropHoverIfGone() {
    if (mHovered != nullptr && !IsInTree(mHovered)) {
        mHovered = nullptr;
    }
}

TMyWindow* TMyWindowManager::GetTarget() const {
    // Key and character events go to the top active popup or, without one, to the top screen only;
    // lower screens never see them.
    if (TMyWindow* popup = GetTopActivePopup()) {
        return popup;
    }
    return mScreens.empty() ? nullptr : mScreens.back();
}

void TMyWindowManager::OnKeyDown(TKeyEvent* event) {
    if (TMyWindow* target = GetTarget()) {
        target->OnKeyDown(event);
    }
}

void TMyWindowManager::OnKeyUp(TKeyEvent* event) {
    if (TMyWindow* target = GetTarget()) {
        target->OnKeyUp(event);
    }
}

void TMyWindowManager::OnChar(int c) {
    if (TMyWindow* target = GetTarget()) {
        target->OnChar(c);
    }
}

TMyWindow* TMyWindowManager::GetTopActivePopup() const {
    for (auto it = mPopups.rbegin(); it != mPopups.rend(); ++it) {
        const TMyWindow* popup = *it;
        // Active here means shown, not disabled and with alpha above 0; IsInteractive is not
        // checked.
        if (popup->mShown && !popup->mDisabled && popup->mAlpha > 0) {
            return *it;
        }
    }
    return nullptr;
}

TMyWindow* TMyWindowManager::HitTest(int x, int y, int& localX, int& localY) const {
    // A root that does not take input (a window flying in or out) hides its whole tree from the pointer.
    if (TMyWindow* popup = GetTopActivePopup()) {
        // The top active popup blocks everything beneath it, even when it is not interactive
        // itself.
        return popup->IsInteractive() ? popup->HitTest(x, y, localX, localY) : nullptr;
    }
    for (auto it = mScreens.rbegin(); it != mScreens.rend(); ++it) {
        if (!(*it)->IsInteractive()) {
            continue;
        }
        if (TMyWindow* window = (*it)->HitTest(x, y, localX, localY)) {
            return window;
        }
    }
    return nullptr;
}

bool TMyWindowManager::IsInTree(const TMyWindow* window) const {
    if (window == nullptr) {
        return false;
    }
    for (const std::vector<TMyWindow*>* list : {&mScreens, &mPopups}) {
        for (const TMyWindow* root : *list) {
            if (root == window || root->ContainsDescendant(window)) {
                return true;
            }
        }
    }
    return false;
}

void TMyWindowManager::ShowPopup(std::unique_ptr<TMyWindow> window) {
    if (window == nullptr) {
        return;
    }
    // The manager owns the popup from here; PlacePopup may park it in the waiting list when a
    // delay is set.
    mOwned.push_back(std::move(window));
    PlacePopup(mOwned.back().get());
}

void TMyWindowManager::ShowBorrowedPopup(TMyWindow* window) {
    if (window != nullptr) {
        // A borrowed popup is only listed. The caller keeps ownership, and the popup's destructor
        // takes it out of the lists through ForgetWindow.
        PlacePopup(window);
    }
}

void TMyWindowManager::PlacePopup(TMyWindow* window) {
    if (!window->IsShowDelayOver()) {
        AddOnce(mWaitingPopups, window);
        return;
    }
    // A popup already shown is not listed twice.
    if (IsPopup(window)) {
        return;
    }
    // Show runs before the popup is listed; the listener hears of it afterwards.
    window->Show();
    mPopups.push_back(window);
    if (window->mListener != nullptr) {
        window->mListener->OnShownByManager(window);
    }
}

void TMyWindowManager::AddFader(std::unique_ptr<TFader> fader) {
    if (fader != nullptr) {
        mFaders.push_back(std::move(fader));
    }
}

void TMyWindowManager::ShowScreen(std::unique_ptr<TMyWindow> window, bool replaceTop, int faderIndex) {
    if (window == nullptr) {
        return;
    }
    mOwned.push_back(std::move(window));
    PlaceScreen(mOwned.back().get(), replaceTop, faderIndex);
}

void TMyWindowManager::PlaceScreen(TMyWindow* window, bool replaceTop, int faderIndex) {
    // A screen already shown, pending or queued is ignored, so repeating a request changes
    // nothing.
    if (IsScreen(window) || IsAwaitingSwap(window)) {
        return;
    }
    if (mActiveFader != nullptr) {
        // While a fade runs, requests wait in order and start from OnFaderEnd.
        mQueuedScreens.push_back({window, replaceTop, faderIndex});
        return;
    }
    if (faderIndex == 0) {
        SwapScreenNow(window, replaceTop);
        return;
    }
    // faderIndex counts from 1 into mFaders, and 0 means no fade. Example: index 3 with two
    // faders, or a fader that is not a TFaderShadow, falls back to an immediate swap with a log
    // line.
    const bool known = faderIndex >= 1 && faderIndex <= static_cast<int>(mFaders.size());
    auto* shadow = known ? dynamic_cast<TFaderShadow*>(mFaders[static_cast<size_t>(faderIndex - 1)].get()) : nullptr;
    if (shadow == nullptr) {
        TLogFile::Get()->Printf("window manager: no fader %d, screen shown at once", faderIndex);
        SwapScreenNow(window, replaceTop);
        return;
    }
    mActiveFader = shadow;
    mPendingScreen = window;
    // The top screen is chosen now; if it leaves before the middle of the fade, Remove clears this
    // and nothing is replaced.
    mReplacedScreen = replaceTop && !mScreens.empty() ? mScreens.back() : nullptr;
    shadow->mListener = this;
    shadow->Start();
}

void TMyWindowManager::SwapScreenNow(TMyWindow* window, bool replaceTop) {
    // Leftover owned dialogs close with the old screen. Without replaceTop, the new screen stacks
    // above the old one.
    if (replaceTop && !mScreens.empty()) {
        CloseLeftDialogs();
        CloseRoot(mScreens.back());
    }
    mScreens.push_back(window);
    // Unlike PlacePopup, the listener hears before Show runs.
    if (window->mListener != nullptr) {
        window->mListener->OnShownByManager(window);
    }
    window->Show();
}

void TMyWindowManager::OnFaderMiddle(TFader* fader) {
    // Either screen may have left the manager during the fade; the swap then skips it.
    TMyWindow* pending = mPendingScreen;
    TMyWindow* replaced = mReplacedScreen;
    mPendingScreen = nullptr;
    mReplacedScreen = nullptr;
    if (pending != nullptr) {
        // The new screen is listed first, so it is on top before the old screen hides and is
        // removed.
        mScreens.push_back(pending);
        if (pending->mListener != nullptr) {
            pending->mListener->OnShownByManager(pending);
        }
    }
    if (replaced != nullptr) {
        CloseLeftDialogs();
        replaced->Hide();
    }
    if (pending != nullptr) {
        pending->Show();
    }
    if (replaced != nullptr) {
        std::unique_ptr<TMyWindow> gone = Remove(replaced);
        // The old screen is deleted if the manager owned it; a borrowed one only leaves the list.
        gone.reset();
    }
    DropHoverIfGone();
}

void TMyWindowManager::OnFaderEnd(TFader* fader) {
    mActiveFader = nullptr;
    StartQueuedScreens();
}

void TMyWindowManager::StartQueuedScreens() {
    // Queued requests are placed in order until one starts a new fade; the rest wait for that
    // fade's end.
    while (mActiveFader == nullptr && !mQueuedScreens.empty()) {
        const TScreenRequest request = mQueuedScreens.front();
        // The request is erased before it is placed, otherwise IsAwaitingSwap would find the
        // request itself and drop it.
        mQueuedScreens.erase(mQueuedScreens.begin());
        PlaceScreen(request.window, request.replaceTop, request.faderIndex);
    }
}

std::unique_ptr<TMyWindow> TMyWindowManager::CloseById(int id) {
    TMyWindow* window = FindById(id);
    // The caller receives ownership, or null for a borrowed window; the window is not hidden.
    return window != nullptr ? Remove(window) : nullptr;
}

std::unique_ptr<TMyWindow> TMyWindowManager::Remove(TMyWindow* window) {
    if (window == nullptr) {
        return nullptr;
    }
    // A screen that leaves before its swap is not swapped in or out.
    if (mPendingScreen == window) {
        mPendingScreen = nullptr;
    }
    if (mReplacedScreen == window) {
        mReplacedScreen = nullptr;
    }
    std::erase_if(mQueuedScreens, [window](const TScreenRequest& request) { return request.window == window; });
    // Only the first list holding the window is erased from, and the listener hears only when one
    // of the three lists held it.
    if (Erase(mScreens, window) || Erase(mPopups, window) || Erase(mWaitingPopups, window)) {
        if (window->mListener != nullptr) {
            window->mListener->OnRemovedByManager(window);
        }
    }
    // A window the manager does not own comes back null.
    return TakeOut(mOwned, window);
}

void TMyWindowManager::KeepUntilShutdown(std::unique_ptr<TMyWindow> window) {
    if (window != nullptr) {
        mKeptUntilShutdown.push_back(std::move(window));
    }
}

void TMyWindowManager::ForgetWindow(TMyWindow* window) {
    for (TOwners* owners : {&mOwned, &mKeptUntilShutdown}) {
        // Ownership is dropped without deleting, since this is called from the window's own
        // destructor.
        Disown(*owners, window);
    }
    Erase(mScreens, window);
    Erase(mPopups, window);
    Erase(mWaitingPopups, window);
    std::erase_if(mQueuedScreens, [window](const TScreenRequest& request) { return request.window == window; });
    // Both slots are plain pointers, cleared so that no later event is sent to a deleted window.
    for (TMyWindow** slot : {&mHovered, &mPressed}) {
        if (*slot == window) {
            *slot = nullptr;
        }
    }
    for (TWeakRef<TMyWindow>* slot : {&mPendingScreen, &mReplacedScreen}) {
        if (*slot == window) {
            *slot = nullptr;
        }
    }
}

void TMyWindowManager::NotifyAllWindows() {
    for (TMyWindow* window : mScreens) {
        window->NotifyAll();
    }
    for (TMyWindow* window : mPopups) {
        window->NotifyAll();
    }
}

TMyWindow* TMyWindowManager::FindById(int id) const {
    // The first window with the id wins, searching screens, then popups, then waiting popups.
    for (const std::vector<TMyWindow*>* list : {&mScreens, &mPopups, &mWaitingPopups}) {
        for (TMyWindow* window : *list) {
            if (window->mId == id) {
                return window;
            }
        }
    }
    return nullptr;
}

void TMyWindowManager::BringPopupToTop(TMyWindow* window) {
    if (window == nullptr) {
        return;
    }
    // A window that is not yet a popup is added as the top one, without Show being called.
    Erase(mPopups, window);
    mPopups.push_back(window);
}

void TMyWindowManager::SetAllFrozen(bool frozen) {
    for (TMyWindow* window : mScreens) {
        // Only shown roots are frozen; waiting popups keep their state.
        window->SetFrozen(frozen);
    }
    for (TMyWindow* window : mPopups) {
        window->SetFrozen(frozen);
    }
}
