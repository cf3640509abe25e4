// The window manager: which window the pointer reaches with popups in their states, the events of hover,
// press, drag and release, keys, screen changes through a fader, and which windows it deletes: those handed in
// as its own when they close or at shutdown, never a borrowed one.

#include <map>

#include "windows_fixture.h"

namespace {

using wintest::Char;
using wintest::Focus;
using wintest::KeyDown;
using wintest::LeftDown;
using wintest::LeftUp;
using wintest::Move;
using wintest::RightDown;
using wintest::RightUp;
using wintest::Send;
using wintest::TEventLog;
using wintest::TFrames;
using wintest::TProbeWindow;
using Lines = std::vector<std::string>;

class WindowManagerTest : public wintest::WindowsTest {
protected:
    // The manager is a process-wide instance reached through Get.
    TMyWindowManager* Manager() { return TMyWindowManager::Get(); }

    // A probe that counts its deletion under its name; the counts outlive the manager.
    std::unique_ptr<TProbeWindow> MakeCounted(const std::string& name, float showDelay = 0) {
        // std::map nodes stay put when other names are inserted, so the pointer into mDeleted
        // stays valid; operator[] also creates a 0 entry, so a window never deleted still appears
        // with 0.
        auto window = std::make_unique<TProbeWindow>(name, 0, 0, 10, 10);
        window->mShowDelay = showDelay;
        window->mDeleted = &mDeleted[name];
        return window;
    }

    TEventLog mLog;
    std::map<std::string, int> mDeleted;
};

// A screen of 300 x 200 with "left" (10, 10, 100 x 100) and "right" (150, 10, 100 x 100) holding "inner"
// (10, 10, 30 x 30), and a popup (50, 120, 200 x 60) holding "ok" (10, 10, 40 x 20).
class RoutingTest : public WindowManagerTest {
protected:
    void SetUp() override {
        // Children are made with new and handed their parent at construction; the test never
        // deletes them itself.
        auto screen = std::make_unique<TProbeWindow>("screen", 0, 0, 300, 200, nullptr, &mLog);
        new TProbeWindow("left", 10, 10, 100, 100, screen.get(), &mLog);
        auto* right = new TProbeWindow("right", 150, 10, 100, 100, screen.get(), &mLog);
        new TProbeWindow("inner", 10, 10, 30, 30, right, &mLog);
        // The popup is kept by the test and shown borrowed, so the manager never deletes it and
        // every state can show it again.
        mKeptPopup = std::make_unique<TProbeWindow>("popup", 50, 120, 200, 60, nullptr, &mLog);
        mPopup = mKeptPopup.get();
        new TProbeWindow("ok", 10, 10, 40, 20, mPopup, &mLog);
        Manager()->ShowScreen(std::move(screen), false, 0);
    }
    void TearDown() override {
        // The kept popup is deleted before the base teardown runs.
        mKeptPopup.reset();
        WindowManagerTest::TearDown();
    }

    // Kept by the test and shown borrowed, again in each state.
    std::unique_ptr<TProbeWindow> mKeptPopup;
    TProbeWindow* mPopup = nullptr;
};

TEST_F(RoutingTest, PopupStatesAndPointerPositionDecideTheWindowPressed) {
    struct State {
        const char* what;
        std::function<void(TMyWindowManager*, TProbeWindow*)> setup;
    };
    const std::vector<State> states = {
        {"no popup", [](TMyWindowManager*, TProbeWindow*) {}},
        {"active popup", [](TMyWindowManager* manager, TProbeWindow* popup) { manager->ShowBorrowedPopup(popup); }},
        {"hidden popup",
         [](TMyWindowManager* manager, TProbeWindow* popup) {
             manager->ShowBorrowedPopup(popup);
             popup->Hide();
         }},
        {"disabled popup",
         [](TMyWindowManager* manager, TProbeWindow* popup) {
             manager->ShowBorrowedPopup(popup);
             popup->mDisabled = true;
         }},
        {"transparent popup",
         [](TMyWindowManager* manager, TProbeWindow* popup) {
             manager->ShowBorrowedPopup(popup);
             popup->mAlpha = 0;
         }},
        {"popup flying (not interactive)",
         [](TMyWindowManager* manager, TProbeWindow* popup) {
             manager->ShowBorrowedPopup(popup);
             popup->mInteractive = false;
         }},
    };
    struct Point {
        int x, y;
    };
    // Traced through the layout: (20, 20) is left's (10, 10); (165, 25) lies in inner at (5, 5);
    // (155, 15) is in right but outside inner; (70, 135) is ok's (10, 5); (55, 125) is in the
    // popup but not in ok; (299, 199) is the screen's last pixel and (300, 200) lies just outside
    // it.
    const std::vector<Point> points = {{20, 20}, {165, 25}, {155, 15}, {70, 135}, {55, 125}, {299, 199}, {300, 200}};
    // Per state, per point: the press line expected ("" when no window is pressed).
    const std::vector<Lines> expected = {
        {"left down 10,10 b1", "inner down 5,5 b1", "right down 5,5 b1", "screen down 70,135 b1",
         "screen down 55,125 b1", "screen down 299,199 b1", ""},
        {"", "", "", "ok down 10,5 b1", "popup down 5,5 b1", "", ""},
        {"left down 10,10 b1", "inner down 5,5 b1", "right down 5,5 b1", "screen down 70,135 b1",
         "screen down 55,125 b1", "screen down 299,199 b1", ""},
        {"left down 10,10 b1", "inner down 5,5 b1", "right down 5,5 b1", "screen down 70,135 b1",
         "screen down 55,125 b1", "screen down 299,199 b1", ""},
        {"left down 10,10 b1", "inner down 5,5 b1", "right down 5,5 b1", "screen down 70,135 b1",
         "screen down 55,125 b1", "screen down 299,199 b1", ""},
        {"", "", "", "", "", "", ""},
    };
    for (size_t s = 0; s < states.size(); ++s) {
        states[s].setup(Manager(), mPopup);
        for (size_t p = 0; p < points.size(); ++p) {
            SCOPED_TRACE(testing::Message() << states[s].what << " at " << points[p].x << "," << points[p].y);
            mLog.Take();
            Send({LeftDown(points[p].x, points[p].y)});
            const Lines lines = mLog.Take();
            if (expected[s][p].empty()) {
                // gtest streams the message only on failure, which here means lines is not empty,
                // so front() is only reached when it exists.
                EXPECT_TRUE(lines.empty()) << lines.front();
                EXPECT_EQ(Manager()->GetPressed(), nullptr);
            } else {
                EXPECT_EQ(lines, Lines{expected[s][p]});
                ASSERT_NE(Manager()->GetPressed(), nullptr);
                // The pressed window's name must start the expected line, tying GetPressed to the
                // window that logged the press.
                EXPECT_EQ(expected[s][p].rfind(Manager()->GetPressed()->mName + " ", 0), 0u);
            }
            // The press records its buttons whether or not a window got it.
            EXPECT_EQ(Manager()->GetButtonsHeld(), 1);
            // A focus loss forgets the press, so every point starts with nothing pressed.
            Send({Focus(false)});
        }
        // Taking the popup out and resetting every flag the states change lets the next state
        // start from a shown, enabled, opaque, interactive popup.
        Manager()->Remove(mPopup);
        mPopup->mShown = true;
        mPopup->mDisabled = false;
        mPopup->mAlpha = 1;
        mPopup->mInteractive = true;
    }
}

TEST_F(RoutingTest, LowerActivePopupTakesOverWhenTheTopOneIsHidden) {
    auto owned = std::make_unique<TProbeWindow>("top", 0, 0, 300, 200, nullptr, &mLog);
    TProbeWindow* top = owned.get();
    Manager()->ShowBorrowedPopup(mPopup);
    // The owned top popup covers the whole screen until it is hidden.
    Manager()->ShowPopup(std::move(owned));
    top->Hide();
    EXPECT_EQ(Manager()->GetTopActivePopup(), mPopup);
    // The first press reaches the lower popup's "ok"; the second lies outside it and reaches
    // nobody, because the lower popup still blocks the screen.
    Send({LeftDown(70, 135), LeftDown(20, 20)});
    EXPECT_EQ(mLog.Take(), Lines{"ok down 10,5 b1"});
}

// A plain screen of 300 x 200 with probes "A" (10, 10, 50 x 50) and "B" (100, 10, 50 x 50).
class PointerTest : public WindowManagerTest {
protected:
    void SetUp() override {
        // The screen is a plain window that logs nothing, so only A and B appear in the log.
        auto screen = std::make_unique<TMyWindow>();
        mScreen = screen.get();
        mScreen->SetRect(0, 0, 300, 200);
        mA = new TProbeWindow("A", 10, 10, 50, 50, mScreen, &mLog);
        mB = new TProbeWindow("B", 100, 10, 50, 50, mScreen, &mLog);
        Manager()->ShowScreen(std::move(screen), false, 0);
    }

    TMyWindow* mScreen = nullptr;
    TProbeWindow* mA = nullptr;
    TProbeWindow* mB = nullptr;
};

TEST_F(PointerTest, EventSequencesReachTheRightWindows) {
    struct Case {
        const char* what;
        std::vector<TInputEvent> inputs;
        Lines expected;
    };
    // A hover logs enter then a move relative to the window, and a repeated position logs nothing.
    // A press keeps the pressed window's drag events, in its coordinates, even outside it. Hover
    // resumes at the release point, and while something is held only the pressed window is
    // hovered.
    const std::vector<Case> cases = {
        {"hover, a repeated move, another window",
         {Move(20, 20), Move(20, 20), Move(30, 20), Move(120, 20), Move(5, 5)},
         {"A enter", "A move 10,10", "A move 20,10", "A leave", "B enter", "B move 20,10", "B leave"}},
        {"click", {LeftDown(20, 20), LeftUp(22, 21)}, {"A down 10,10 b1", "A up 12,11 b1", "A enter", "A move 12,11"}},
        {"drag onto another window and back",
         {LeftDown(20, 20), Move(120, 20, 1), Move(25, 20, 1), Move(120, 20, 1), LeftUp(120, 20)},
         {"A down 10,10 b1", "A drag 110,10 b1", "A enter", "A move 15,10", "A drag 15,10 b1", "A leave",
          "A drag 110,10 b1", "A up 110,10 b1", "B enter", "B move 20,10"}},
        {"a right press while the left is held moves the press",
         {LeftDown(20, 20), RightDown(120, 20), LeftUp(120, 20), RightUp(120, 20)},
         {"A down 10,10 b1", "B down 20,10 b2", "B enter", "B move 20,10", "B up 20,10 b2"}},
        {"a focus loss forgets the press",
         {LeftDown(20, 20), Focus(false), LeftUp(20, 20)},
         {"A down 10,10 b1", "A enter", "A move 10,10"}},
        {"a move with no button held forgets the press",
         {LeftDown(20, 20), Move(25, 20, 0), LeftUp(25, 20)},
         {"A down 10,10 b1", "A enter", "A move 15,10"}},
        {"a drag from the screen's background hovers none of the windows it crosses",
         {LeftDown(200, 150), Move(20, 20, 1), LeftUp(20, 20)},
         {"A enter", "A move 10,10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A focus loss clears any press and the move to an empty spot clears the hover, so every
        // case starts from the same state.
        Send({Focus(false), Move(250, 150)});
        mLog.Take();
        Send(c.inputs);
        EXPECT_EQ(mLog.Take(), c.expected);
    }
}

TEST_F(PointerTest, HeldButtonsFollowTheMasks) {
    Send({LeftDown(20, 20)});
    EXPECT_EQ(Manager()->GetButtonsHeld(), 1);
    Send({RightDown(120, 20)});
    EXPECT_EQ(Manager()->GetButtonsHeld(), 2); // replaced, not combined
    EXPECT_EQ(Manager()->GetPressed(), mB);
    Send({LeftUp(120, 20)});
    // A left release while the mask is 2 changes nothing.
    EXPECT_EQ(Manager()->GetButtonsHeld(), 2);
    EXPECT_EQ(Manager()->GetPressed(), mB);
    Send({RightUp(120, 20)});
    EXPECT_EQ(Manager()->GetButtonsHeld(), 0);
    EXPECT_EQ(Manager()->GetPressed(), nullptr);
}

TEST_F(PointerTest, AWindowDeletedBetweenPressAndReleaseIsForgotten) {
    int deleted = 0;
    mA->mDeleted = &deleted;
    Send({Move(20, 20), LeftDown(20, 20)});
    ASSERT_EQ(Manager()->GetPressed(), mA);
    // The press is preceded by a move so that A is both hovered and pressed.
    ASSERT_EQ(Manager()->GetHovered(), mA);
    // The screen deletes its children, as the game screen does when it sets up a level.
    mScreen->RemoveAllChildren(true, true);
    EXPECT_EQ(Manager()->GetPressed(), nullptr);
    EXPECT_EQ(Manager()->GetHovered(), nullptr);
    mLog.Take();
    Send({Move(22, 20, 1), LeftUp(22, 20)});
    // Neither the drag nor the release reaches anyone, and A was deleted exactly once.
    EXPECT_TRUE(mLog.Take().empty());
    EXPECT_EQ(deleted, 1);
}

TEST_F(PointerTest, AWindowTakenOutOfTheTreeGetsNoRelease) {
    Send({LeftDown(20, 20)});
    // A is detached without being deleted; the release at its old position then reaches nobody,
    // and the test deletes it itself.
    mScreen->mChildren.erase(mScreen->mChildren.begin());
    mA->mParent = nullptr;
    mLog.Take();
    Send({LeftUp(20, 20)});
    EXPECT_TRUE(mLog.Take().empty());
    delete mA;
}

TEST_F(PointerTest, KeysAndCharactersGoToTheTopPopupElseTheTopScreen) {
    auto owned = std::make_unique<TProbeWindow>("popup", 0, 0, 10, 10, nullptr, &mLog);
    TProbeWindow* popup = owned.get();
    Send({KeyDown(13), Char(0x44F)});
    // With no popup a key goes to every child of the top screen in order; 0x44F is logged in
    // decimal as 1103.
    EXPECT_EQ(mLog.Take(), (Lines{"A key 13", "B key 13", "A char 1103", "B char 1103"}));
    Manager()->ShowPopup(std::move(owned));
    Send({KeyDown(27, 0x40), Char(65)});
    EXPECT_EQ(mLog.Take(), (Lines{"popup key 27", "popup char 65"}));
    // A disabled popup no longer takes keys, which fall back to the screen's children.
    popup->mDisabled = true;
    Send({KeyDown(8)});
    EXPECT_EQ(mLog.Take(), (Lines{"A key 8", "B key 8"}));
    TMyWindowManager::Release();
    // After release, Get makes a new manager with no windows, so nothing is logged.
    Send({KeyDown(8), Char(66), LeftDown(20, 20)}); // a new, empty manager drops everything
    EXPECT_TRUE(mLog.Take().empty());
}

TEST_F(WindowManagerTest, PopupsWaitForTheirShowDelay) {
    TFrames frames;
    // Borrowed, so that it can be shown twice as the tutorial is.
    auto popup = std::make_unique<TProbeWindow>("popup", 0, 0, 10, 10);
    popup->mShowDelay = 0.5f;
    Manager()->ShowBorrowedPopup(popup.get());
    // Showing the same borrowed popup twice still leaves one waiting entry.
    Manager()->ShowBorrowedPopup(popup.get());
    EXPECT_EQ(Manager()->GetWaitingPopups().size(), 1u);
    // FindById also looks among waiting popups.
    EXPECT_EQ(Manager()->FindById(-1), popup.get());
    int frame = 0;
    while (Manager()->GetPopups().empty() && frame < 100) {
        frames.Step(100);
        ++frame;
    }
    // A delay of 0.5 s with 100 ms frames shows the popup in frame 5.
    EXPECT_EQ(frame, 5);
    EXPECT_TRUE(Manager()->GetWaitingPopups().empty());
    EXPECT_TRUE(popup->mShown);
}

TEST_F(WindowManagerTest, CloseByIdHandsAnOwnedWindowToTheCallerAndABorrowedOneToNobody) {
    TFrames frames;
    std::unique_ptr<TProbeWindow> screen = MakeCounted("screen");
    std::unique_ptr<TProbeWindow> popup = MakeCounted("popup");
    TProbeWindow* shownScreen = screen.get();
    screen->mId = 3;
    popup->mId = 3;
    Manager()->ShowScreen(std::move(screen), false, 0);
    Manager()->ShowBorrowedPopup(popup.get());
    Manager()->ShowBorrowedPopup(popup.get());
    EXPECT_EQ(Manager()->GetScreens().size(), 1u);
    EXPECT_EQ(Manager()->GetPopups().size(), 1u);
    EXPECT_EQ(Manager()->CloseById(99), nullptr);
    // Screens are searched before popups; the owned screen comes back to the caller and no longer
    // belongs to the manager.
    std::unique_ptr<TMyWindow> closed = Manager()->CloseById(3); // screens come first
    EXPECT_EQ(closed.get(), shownScreen);
    // The popup leaves the lists but stays its owner's.
    EXPECT_EQ(Manager()->CloseById(3), nullptr);
    EXPECT_TRUE(Manager()->GetScreens().empty());
    EXPECT_TRUE(Manager()->GetPopups().empty());
    frames.Step(16);
    TMyWindowManager::Release();
    // Removal neither hides nor deletes, not even at the end of the frame or at shutdown.
    EXPECT_EQ(mDeleted, (std::map<std::string, int>{{"screen", 0}, {"popup", 0}}));
    EXPECT_TRUE(closed->mShown);
    EXPECT_TRUE(popup->mShown);
    closed.reset();
    EXPECT_EQ(mDeleted["screen"], 1);
}

TEST_F(WindowManagerTest, AClosingWindowIsRemovedHiddenAndDeletedWhenOwned) {
    TFrames frames;
    std::unique_ptr<TProbeWindow> borrowed = MakeCounted("borrowed popup");
    // Each window asks to close; the frame below acts on all three requests.
    borrowed->mCloseRequest = true;
    std::unique_ptr<TProbeWindow> screen = MakeCounted("screen");
    std::unique_ptr<TProbeWindow> popup = MakeCounted("popup");
    screen->mCloseRequest = true;
    popup->mCloseRequest = true;
    Manager()->ShowScreen(std::move(screen), false, 0);
    Manager()->ShowPopup(std::move(popup));
    Manager()->ShowBorrowedPopup(borrowed.get());
    frames.Step(16);
    EXPECT_TRUE(Manager()->GetScreens().empty());
    EXPECT_TRUE(Manager()->GetPopups().empty());
    // Owned windows are deleted on closing; the borrowed one is only removed and hidden.
    EXPECT_EQ(mDeleted, (std::map<std::string, int>{{"borrowed popup", 0}, {"screen", 1}, {"popup", 1}}));
    EXPECT_FALSE(borrowed->mShown);
}

TEST_F(WindowManagerTest, AReplacingScreenTakesTheOwnedDialogsWithItAndLeavesTheBorrowedOnes) {
    TFrames frames;
    std::unique_ptr<TProbeWindow> borrowed = MakeCounted("borrowed");
    std::unique_ptr<TProbeWindow> borrowedWaiting = MakeCounted("borrowed waiting", 5);
    Manager()->ShowScreen(MakeCounted("old"), false, 0);
    Manager()->ShowPopup(MakeCounted("dialog"));
    Manager()->ShowPopup(MakeCounted("waiting dialog", 5));
    Manager()->ShowBorrowedPopup(borrowed.get());
    Manager()->ShowBorrowedPopup(borrowedWaiting.get());
    // With true the old screen is replaced, and its owned dialogs go with it, waiting or not.
    Manager()->ShowScreen(MakeCounted("new"), true, 0);
    frames.Step(16);
    EXPECT_EQ(
        mDeleted,
        (std::map<std::string, int>{
            {"borrowed", 0}, {"borrowed waiting", 0}, {"old", 1}, {"dialog", 1}, {"waiting dialog", 1}, {"new", 0}}));
    // The borrowed popups stay in their lists, shown or still waiting.
    EXPECT_EQ(Manager()->GetPopups(), std::vector<TMyWindow*>{borrowed.get()});
    EXPECT_EQ(Manager()->GetWaitingPopups(), std::vector<TMyWindow*>{borrowedWaiting.get()});
    ASSERT_EQ(Manager()->GetScreens().size(), 1u);
    EXPECT_EQ(Manager()->GetScreens().back()->mName, "new");
}

TEST_F(WindowManagerTest, FrozenScreensAndPopupsWithoutTheUpdateBitAreNotUpdated) {
    TFrames frames;
    auto screen = std::make_unique<TProbeWindow>("screen", 0, 0, 10, 10);
    auto popup = std::make_unique<TProbeWindow>("popup", 0, 0, 10, 10);
    screen->mCloseRequest = true;
    popup->mCloseRequest = true;
    // These update flags keep the popup out of updates, so its close request is never seen.
    popup->mUpdateFlags = 6;
    Manager()->ShowScreen(std::move(screen), false, 0);
    Manager()->ShowPopup(std::move(popup));
    // While frozen, the screen's close request is not acted on.
    Manager()->SetAllFrozen(true);
    frames.Step(16);
    EXPECT_EQ(Manager()->GetScreens().size(), 1u);
    Manager()->SetAllFrozen(false);
    frames.Step(16);
    EXPECT_TRUE(Manager()->GetScreens().empty());
    EXPECT_EQ(Manager()->GetPopups().size(), 1u);
}

// Screen changes through fader 1 (covering 0.5 s, uncovering 0.5 s, then 0.2 s).
class FadeTest : public WindowManagerTest {
protected:
    void SetUp() override {
        // The shadow fader is added as index 1; index 0 means no fader.
        Manager()->AddFader(std::make_unique<TFaderShadow>());
        std::unique_ptr<TProbeWindow> old = MakeScreen("old");
        mOld = old.get();
        Manager()->ShowScreen(std::move(old), false, 0);
    }

    std::unique_ptr<TProbeWindow> MakeScreen(const std::string& name) {
        auto screen = std::make_unique<TProbeWindow>(name, 0, 0, 300, 200, nullptr, &mLog);
        screen->mDeleted = &mDeleted[name];
        return screen;
    }

    std::string TopName() { return Manager()->GetScreens().empty() ? "" : Manager()->GetScreens().back()->mName; }

    // Steps 100 ms frames until the condition holds; the number of frames, or -1 after 100.
    int StepUntil(const std::function<bool()>& done) {
        for (int frame = 1; frame <= 100; ++frame) {
            mFrames.Step(100);
            if (done()) {
                return frame;
            }
        }
        return -1;
    }

    TFrames mFrames;
    TProbeWindow* mOld = nullptr;
};

TEST_F(FadeTest, TheSwapHappensWhenTheScreenIsCovered) {
    Manager()->ShowScreen(MakeScreen("next"), true, 1);
    EXPECT_NE(Manager()->GetActiveFader(), nullptr);
    EXPECT_EQ(TopName(), "old");
    // The swap comes in frame 5, when 0.5 s of covering is done; 7 more frames (0.5 s uncovering
    // and 0.2 s) end the fade, 12 in all.
    EXPECT_EQ(StepUntil([&] { return TopName() == "next"; }), 5);
    EXPECT_EQ(Manager()->GetScreens().size(), 1u);
    EXPECT_EQ(mDeleted["old"], 1);
    EXPECT_EQ(StepUntil([&] { return Manager()->GetActiveFader() == nullptr; }), 7);
}

TEST_F(FadeTest, AScreenAskedForDuringAFadeWaitsForItsEnd) {
    Manager()->ShowScreen(MakeScreen("first"), true, 1);
    mFrames.Step(100);
    Manager()->ShowScreen(MakeScreen("second"), true, 1);
    // One frame has already run, so the swap comes 4 frames later.
    EXPECT_EQ(StepUntil([&] { return TopName() == "first"; }), 4);
    // The second change starts when the first fade ends (frame 12) and ends 12 frames later.
    EXPECT_EQ(StepUntil([&] { return Manager()->GetActiveFader() == nullptr; }), 19);
    EXPECT_EQ(TopName(), "second");
    EXPECT_EQ(Manager()->GetScreens().size(), 1u);
    EXPECT_EQ(mDeleted["old"], 1);
    EXPECT_EQ(mDeleted["first"], 1);
}

TEST_F(FadeTest, AReplacedScreenThatClosesItselfDuringTheFadeIsSkipped) {
    Manager()->ShowScreen(MakeScreen("next"), true, 1);
    // Closing during the fade deletes the old screen at once, in the next frame.
    mFrames.Step(100);
    mOld->mCloseRequest = true;
    mFrames.Step(100);
    EXPECT_EQ(mDeleted["old"], 1);
    // 10 frames plus the two already run make the usual 12.
    EXPECT_EQ(StepUntil([&] { return Manager()->GetActiveFader() == nullptr; }), 10);
    EXPECT_EQ(TopName(), "next");
    EXPECT_EQ(Manager()->GetScreens().size(), 1u);
    EXPECT_EQ(mDeleted["old"], 1);
}

TEST_F(FadeTest, APendingScreenThatLeavesBeforeTheMiddleIsNotSwappedIn) {
    std::unique_ptr<TProbeWindow> made = MakeScreen("next");
    TProbeWindow* next = made.get();
    Manager()->ShowScreen(std::move(made), true, 1);
    mFrames.Step(100);
    // Remove hands the pending screen back, so ownership returns to the test and it is never
    // swapped in.
    const std::unique_ptr<TMyWindow> back = Manager()->Remove(next);
    EXPECT_EQ(back.get(), next);
    made = MakeScreen("other");
    TProbeWindow* other = made.get();
    Manager()->ShowScreen(std::move(made), true, 1);
    // Taken back while it waits, and dropped at once.
    EXPECT_NE(Manager()->Remove(other), nullptr);
    EXPECT_EQ(mDeleted["other"], 1);
    // 11 frames plus the one already run make 12; the old screen is still deleted though nothing
    // replaces it.
    EXPECT_EQ(StepUntil([&] { return Manager()->GetActiveFader() == nullptr; }), 11);
    EXPECT_TRUE(Manager()->GetScreens().empty());
    EXPECT_EQ(mDeleted["old"], 1);
    // The returned screen is still held by `back`, so it has not been deleted.
    EXPECT_EQ(mDeleted["next"], 0);
}

TEST_F(FadeTest, AScreenDeletedByItsOwnerDuringAFadeIsLeftOut) {
    struct Case {
        const char* deleted;
        // The screens after every fade has ended, bottom to top.
        std::vector<std::string> screens;
    };
    const std::vector<Case> cases = {
        {"next", {}},         // pending: nothing is swapped in, the old screen still goes
        {"old", {"next"}},    // replaced: the swap only adds the new one
        {"second", {"next"}}, // queued behind the running fade: never started
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        // SetUp's old screen serves the first case; the cleanup below empties the list, so later
        // cases make a fresh one.
        if (Manager()->GetScreens().empty()) {
            std::unique_ptr<TProbeWindow> old = MakeScreen("old");
            mOld = old.get();
            Manager()->ShowScreen(std::move(old), false, 0);
        }
        std::unique_ptr<TProbeWindow> made = MakeScreen("next");
        TMyWindow* next = made.get();
        Manager()->ShowScreen(std::move(made), true, 1);
        made = MakeScreen("second");
        TMyWindow* second = made.get();
        // Shown with no fader while the fade runs, it is queued behind it.
        Manager()->ShowScreen(std::move(made), false, 0);
        mFrames.Step(100);
        // The counts build up across cases, so the check is relative to the count read here.
        const int deletedBefore = mDeleted[c.deleted];
        TMyWindow* doomed = std::string(c.deleted) == "old" ? mOld : std::string(c.deleted) == "next" ? next : second;
        delete doomed;
        ASSERT_NE(StepUntil([&] { return Manager()->GetActiveFader() == nullptr; }), -1);
        std::vector<std::string> names;
        for (const TMyWindow* screen : Manager()->GetScreens()) {
            names.push_back(screen->mName);
        }
        if (doomed != second) {
            // The queued screen came after the fade, on top.
            EXPECT_EQ(names.empty() ? "" : names.back(), "second");
            names.pop_back();
        }
        EXPECT_EQ(names, c.screens);
        EXPECT_EQ(mDeleted[c.deleted], deletedBefore + 1);
        // Each screen Remove hands back is dropped at once, so the next case starts with an empty
        // list.
        while (!Manager()->GetScreens().empty()) {
            Manager()->Remove(Manager()->GetScreens().back());
        }
    }
}

TEST_F(FadeTest, AFaderIndexThatNamesNoFaderSwapsAtOnce) {
    // Only one fader was added, so 2 and -1 name none.
    for (int index : {2, -1}) {
        SCOPED_TRACE(index);
        const std::string name = "next" + std::to_string(index);
        Manager()->ShowScreen(MakeScreen(name), true, index);
        EXPECT_EQ(TopName(), name);
        EXPECT_EQ(Manager()->GetActiveFader(), nullptr);
        EXPECT_TRUE(harness::LogContains("window manager: no fader " + std::to_string(index)));
    }
    // Each immediate swap replaced the one before, leaving a single screen.
    EXPECT_EQ(Manager()->GetScreens().size(), 1u);
}

TEST_F(FadeTest, ADoublePressOnAButtonThatChangesScreens) {
    auto* button = new TProbeWindow("button", 10, 10, 50, 50, mOld, &mLog);
    int made = 0;
    // Each release requests a fresh screen through fader 1, so the double click asks for two
    // changes.
    button->mOnUp = [&] { Manager()->ShowScreen(MakeScreen("made" + std::to_string(++made)), true, 1); };
    Send({LeftDown(20, 20), LeftUp(20, 20), LeftDown(20, 20), LeftUp(20, 20)});
    EXPECT_EQ(made, 2);
    // The second change waits for the first fade, so two 12-frame fades give 24 frames.
    EXPECT_EQ(StepUntil([&] { return TopName() == "made2" && Manager()->GetActiveFader() == nullptr; }), 24);
    EXPECT_EQ(Manager()->GetScreens().size(), 1u);
    EXPECT_EQ(mDeleted["old"], 1);
    EXPECT_EQ(mDeleted["made1"], 1);
}

TEST_F(FadeTest, FaderZeroReplacesTheTopAtOnce) {
    Manager()->ShowScreen(MakeScreen("next"), true, 0);
    EXPECT_EQ(TopName(), "next");
    EXPECT_EQ(mDeleted["old"], 1);
}

// Owned windows are deleted wherever they are: screen, shown, waiting, pending or queued.
TEST_F(WindowManagerTest, ShutdownDeletesEveryWindowItOwnsOrKeepsExactlyOnce) {
    Manager()->AddFader(std::make_unique<TFaderShadow>());
    Manager()->ShowScreen(MakeCounted("screen"), false, 0);
    Manager()->ShowPopup(MakeCounted("popup"));
    Manager()->ShowPopup(MakeCounted("waiting", 5));
    std::unique_ptr<TProbeWindow> borrowed = MakeCounted("borrowed");
    std::unique_ptr<TProbeWindow> borrowedWaiting = MakeCounted("borrowed waiting", 5);
    Manager()->ShowBorrowedPopup(borrowed.get());
    Manager()->ShowBorrowedPopup(borrowedWaiting.get());
    Manager()->ShowScreen(MakeCounted("pending"), true, 1);
    Manager()->ShowScreen(MakeCounted("queued"), true, 1);
    // Kept until shutdown and shown borrowed, as the tutorial is: in two lists, deleted once.
    std::unique_ptr<TProbeWindow> kept = MakeCounted("kept");
    Manager()->ShowBorrowedPopup(kept.get());
    // "kept" is both a borrowed popup and held until shutdown, yet it is deleted only once.
    Manager()->KeepUntilShutdown(std::move(kept));
    TMyWindowManager::Release();
    EXPECT_EQ(mDeleted, (std::map<std::string, int>{{"screen", 1},
                                                    {"popup", 1},
                                                    {"waiting", 1},
                                                    {"borrowed", 0},
                                                    {"borrowed waiting", 0},
                                                    {"pending", 1},
                                                    {"queued", 1},
                                                    {"kept", 1}}));
}

// The window manager's update dispatches the messages once per call (the frame update does too).
class TimedListener : public TMyMessageListener {
public:
    // Counts every message it receives, whatever the message.
    void OnMessage(SharedPtr<TMyMessage> message) override { ++received; }
    int received = 0;
};

// A delay is lowered by each frame's time in float seconds: where the sum of the frames leaves a rounding
// remainder above 0, the message waits one frame more.
TEST_F(WindowManagerTest, AMessageArrivesInTheFrameItsDelayRunsDownToZero) {
    struct Case {
        uint32_t frameMs;
        float delay;
        int frame;
    };
    // 1.0 s at 100 ms arrives in frame 10; at 16 ms 62 frames make 0.992 s, so frame 63. 0.3 s at
    // 50 ms would take 6 frames exactly but arrives in frame 7, and 0.7 s at 10 ms in frame 71,
    // not 70. A zero delay arrives in the first frame.
    const std::vector<Case> cases = {{100, 1.0f, 10}, {16, 1.0f, 63}, {50, 0.3f, 7}, {10, 0.7f, 71}, {33, 0.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameMs << " ms frames, delay " << c.delay);
        TFrames frames;
        TimedListener listener;
        TMyMessageManager::Get()->Subscribe(&listener, "ring");
        TMyMessageManager::Get()->Post("ring", c.delay);
        int frame = 0;
        // The cap of 1000 frames ends a case whose message never arrives.
        while (listener.received == 0 && frame < 1000) {
            frames.Step(c.frameMs);
            ++frame;
        }
        EXPECT_EQ(frame, c.frame);
    }
}

} // namespace
