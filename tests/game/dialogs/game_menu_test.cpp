// The game menu as the controller opens it: the buttons stacked in their box, every road out with the
// result the controller acts on, the popups that hide it and bring it back, the quit question, and the
// preview browser's bounds.

#include "controller/game_windows.h"
#include "data/stages.h"
#include "data/tilesets.h"
#include "dialogs/game_menu.h"
#include "dialogs_fixture.h"

namespace dialogtest {
namespace {

// Fixture that opens the game menu through the controller's windows, with a recorder standing in
// for the controller; any test that swaps the catalogue's tileset entries gets the shipped list
// back in TearDown.
class GameMenuTest : public RunningDialogsTest {
protected:
    // Shows the menu through mWindows, lets the frames settle, and returns the window with the
    // menu's id cast to the menu type; this is null if no such window opened.
    TGameMenuWindow* OpenMenu() {
        mWindows.ShowGameMenu(&mController);
        Settle();
        return dynamic_cast<TGameMenuWindow*>(FindWindow(TGameMenuWindow::kWindowId));
    }

    // An empty mShippedEntries means UseEntriesForTheMenu never ran, so the catalogue was never
    // touched; the restore comes before the base TearDown.
    void TearDown() override {
        if (!mShippedEntries.empty()) {
            Catalogue().mTilesetDefaults = mShippedEntries;
        }
        RunningDialogsTest::TearDown();
    }

    // GetStageCatalogue hands out a read-only catalogue; the const_cast lets tests rewrite its
    // tileset entries, which TearDown puts back.
    static TStageCatalogue& Catalogue() { return const_cast<TStageCatalogue&>(GetStageCatalogue()); }

    // Without a level the controller's game type is 0: its entry gives way to these.
    void UseEntriesForTheMenu(const std::vector<TTilesetDefaults>& entries) {
        std::vector<TTilesetDefaults>& defaults = Catalogue().mTilesetDefaults;
        // Only the first call saves, so repeated calls in one test still restore the true shipped
        // list rather than the previous case's entries.
        if (mShippedEntries.empty()) {
            mShippedEntries = defaults;
        }
        defaults = entries;
        // Shipped entries for every other game type are appended again, so only type 0 is
        // replaced. For example, a shipped list with entries for types 0 and 1 becomes the given
        // entries followed by the shipped type 1 entry.
        for (const TTilesetDefaults& shipped : mShippedEntries) {
            if (shipped.mGameType != 0) {
                defaults.push_back(shipped);
            }
        }
    }

    TGameWindows mWindows;
    TControllerRecorder mController;
    // The catalogue's entries as shipped, saved by the first swap; empty until then.
    std::vector<TTilesetDefaults> mShippedEntries;
};

TEST_F(GameMenuTest, ButtonsWiderThanTheBoxAreCentredOnTheFirstAndStackedWithEqualGaps) {
    TGameMenuWindow* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // The shipped box: 0, 80, 460 x 470; seven buttons of 260 x 50, so the gap is (470 - 350) / 8 = 15.
    const char* const order[] = {"gamemenu_options",    "gamemenu_help",   "gamemenu_quit",
                                 "gamemenu_continue",   "gamemenu_replay", "gamemenu_changedifficulty",
                                 "gamemenu_selectlevel"};
    // The first button sits one gap below the box top (80 + 15 = 95), and each later one is 15 +
    // 50 = 65 lower: 95, 160, 225 and so on.
    int expectedY = 80 + 15;
    for (const char* name : order) {
        const TMyButton* button = FindButton(menu, name);
        ASSERT_NE(button, nullptr) << name;
        // Every button is centred on the box's width: (460 - 260) / 2 = 100.
        EXPECT_EQ(button->mX, (460 - 260) / 2) << name;
        EXPECT_EQ(button->mY, expectedY) << name;
        expectedY += 15 + 50;
    }
}

TEST_F(GameMenuTest, EachWayOutClosesTheMenuWithTheResultTheControllerActsOn) {
    const struct {
        const char* button;
        int result;
    } cases[] = {{"gamemenu_continue", 4}, {"gamemenu_replay", 5}, {"gamemenu_selectlevel", 9}};
    for (const auto& entry : cases) {
        // The previous case's click closed the menu, so each case clears the recording and opens a
        // fresh menu.
        mController.mLines.clear();
        TGameMenuWindow* menu = OpenMenu();
        ASSERT_NE(menu, nullptr) << entry.button;
        Click(FindButton(menu, entry.button));
        Settle();
        EXPECT_EQ(FindWindow(TGameMenuWindow::kWindowId), nullptr) << entry.button;
        // The recorder sees the open, then the close carrying 10 and the clicked button's result,
        // then the hide.
        const std::vector<std::string> expected = {"shown", FormatString("closed 10 %d", entry.result), "hidden"};
        EXPECT_EQ(mController.mLines, expected) << entry.button;
    }
}

// The menu itself writes nothing on quitting: the main menu that follows saves a changed profile.
TEST_F(GameMenuTest, QuittingAsksFirst) {
    AddPlayer("Ann");
    TGameMenuWindow* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Click(FindButton(menu, "gamemenu_quit"));
    Settle();
    TMyWindow* question = FindWindow(TGameMenuWindow::kQuitConfirmId);
    ASSERT_NE(question, nullptr);
    // While the question is up, the menu still exists but is not shown.
    EXPECT_FALSE(menu->mShown);
    // "No" brings the menu back as it was.
    Click(FindButton(question, "no"));
    Settle();
    EXPECT_EQ(FindWindow(TGameMenuWindow::kQuitConfirmId), nullptr);
    EXPECT_TRUE(menu->mShown);
    EXPECT_EQ(FindWindow(TGameMenuWindow::kWindowId), menu);
    // Answering "no" adds nothing to the recording, because the menu neither closed nor reported
    // being hidden.
    EXPECT_EQ(mController.mLines, std::vector<std::string>{"shown"});

    Click(FindButton(menu, "gamemenu_quit"));
    Settle();
    // In the second round, "yes" closes the menu with result 3.
    Click(FindButton(FindWindow(TGameMenuWindow::kQuitConfirmId), "yes"));
    Settle();
    EXPECT_EQ(FindWindow(TGameMenuWindow::kWindowId), nullptr);
    const std::vector<std::string> expected = {"shown", "closed 10 3", "hidden"};
    EXPECT_EQ(mController.mLines, expected);
}

TEST_F(GameMenuTest, PopupsHideTheMenuUntilTheyCloseButTheDifficultyOpensOverIt) {
    const struct {
        const char* button;
        int popupId;
        const char* closeButton;
        bool menuShownWhileOpen;
    } cases[] = {{"gamemenu_options", 24, "menu", false},
                 {"gamemenu_help", 333, "help_close", false},
                 {"gamemenu_changedifficulty", 11, "cancel", true}};
    // A single menu serves all three cases because every popup returns to it; the check after the
    // loop shows that none of them closed it.
    TGameMenuWindow* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    for (const auto& entry : cases) {
        Click(FindButton(menu, entry.button));
        Settle();
        TMyWindow* popup = FindWindow(entry.popupId);
        ASSERT_NE(popup, nullptr) << entry.button;
        EXPECT_EQ(TopPopup(), popup) << entry.button;
        // Options and help hide the menu, while the difficulty popup leaves it shown underneath.
        EXPECT_EQ(menu->mShown, entry.menuShownWhileOpen) << entry.button;
        Click(FindButton(popup, entry.closeButton));
        Settle();
        EXPECT_EQ(FindWindow(entry.popupId), nullptr) << entry.button;
        EXPECT_TRUE(menu->mShown) << entry.button;
    }
    EXPECT_EQ(mController.mLines, std::vector<std::string>{"shown"});
}

TEST_F(GameMenuTest, ThePreviewBrowserStopsAtBothEnds) {
    // Three tilesets that may be changed; the middle one is missing from the tileset list, so its
    // preview is skipped while the frames draw the menu.
    ASSERT_EQ(FindTileset("nosuchtileset"), nullptr);
    // A single type 0 entry lists three tilesets, so the browser has indices 0 to 2.
    UseEntriesForTheMenu({{0, true, false, {"basic", "nosuchtileset", "woods"}}});
    // The menu is built directly with a null second argument rather than through the controller;
    // ownership moves to the window manager, so menu is only a borrowed pointer.
    auto owned = std::make_unique<TGameMenuWindow>("ui/gamemenu.xml", nullptr);
    TGameMenuWindow* menu = owned.get();
    TMyWindowManager::Get()->ShowPopup(std::move(owned));
    Settle();
    TMyButton* prev = FindButton(menu, "prev");
    TMyButton* next = FindButton(menu, "next");
    ASSERT_NE(prev, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(prev->mShown);
    EXPECT_TRUE(next->mShown);
    const struct {
        TMyButton* press;
        int index;
        bool prevDisabled;
        bool nextDisabled;
    } steps[] = {{prev, 0, true, false}, {next, 1, false, false}, {next, 2, false, true},
                 {next, 2, false, true}, {prev, 1, false, false}, {prev, 0, true, false}};
    // Pressing prev at index 0 leaves it at 0, and pressing next at index 2 leaves it at 2; prev
    // is disabled only at 0 and next only at 2.
    int step = 0;
    for (const auto& entry : steps) {
        Click(entry.press);
        EXPECT_EQ(menu->GetPreviewIndex(), entry.index) << "step " << step;
        EXPECT_EQ(prev->mDisabled, entry.prevDisabled) << "step " << step;
        EXPECT_EQ(next->mDisabled, entry.nextDisabled) << "step " << step;
        ++step;
    }
    EXPECT_EQ(FindWindow(TGameMenuWindow::kWindowId), menu);
}

TEST_F(GameMenuTest, WithoutAnEntryToBrowseThePreviewButtonsAreHidden) {
    const struct {
        const char* name;
        std::vector<TTilesetDefaults> entries;
        // Hidden either way; with one tileset or none there is no next one either.
        bool nextDisabled;
    } cases[] = {
        {"no entry for the game type", {}, true},
        {"one tileset that may be changed", {{0, true, false, {"basic"}}}, true},
        {"several tilesets that may not be changed", {{0, false, false, {"basic", "sea"}}}, false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Each case replaces the type 0 entry again, while the shipped list stays the one saved by
        // the first call.
        UseEntriesForTheMenu(entry.entries);
        auto owned = std::make_unique<TGameMenuWindow>("ui/gamemenu.xml", nullptr);
        TGameMenuWindow* menu = owned.get();
        TMyWindowManager::Get()->ShowPopup(std::move(owned));
        Settle();
        EXPECT_FALSE(FindButton(menu, "prev")->mShown);
        EXPECT_FALSE(FindButton(menu, "next")->mShown);
        // Both buttons stay hidden, and next is additionally disabled only where the entry is
        // missing or holds a single tileset.
        EXPECT_EQ(FindButton(menu, "next")->mDisabled, entry.nextDisabled);
        // The menu is taken away before the next case, so only one menu is open at a time.
        TMyWindowManager::Get()->Remove(menu);
    }
}

} // namespace
} // namespace dialogtest
