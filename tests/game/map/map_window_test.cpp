// The level map in the running game: plates with their stars and pictures, the ring, paging and its
// gate, the tips, starting a level, the developer keys, and its frames drawn from a cached layer.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "app/app_config.h"
#include "app/renderer.h"
#include "controller/controller_windows.h"
#include "data/level_info.h"
#include "data/stages.h"
#include "harness/screen_checks.h"
#include "map/main_menu.h"
#include "map/map_window.h"
#include "map_fixture.h"
#include "screens/room_window.h"
#include "shell/main_loop.h"

namespace {

// ui/map.xml: plates of 220 x 200 from (90, 150), 30 apart; stars of 32 from (54, 158) in a plate, 8 apart.
constexpr int kBoardX = 90;
constexpr int kBoardY = 150;
constexpr int kPlateW = 220;
constexpr int kPlateH = 200;
constexpr int kGap = 30;

// Plates fill rows of three, so the index picks the column by remainder and the row by quotient.
// For example, index 4 is column 1 of row 1: x = 90 + 250 = 340.
int PlateX(int index) {
    return kBoardX + (kPlateW + kGap) * (index % 3);
}
// For the same index 4, y = 150 + (200 + 30) * 1 = 380.
int PlateY(int index) {
    return kBoardY + (kPlateH + kGap) * (index / 3);
}

// The red, green and blue channels of one pixel, with alpha dropped.
struct TPixel {
    int r, g, b;
};

// Reads a single pixel of what the renderer last drew; the call must come after a Draw of the
// window manager to see the current frame.
TPixel PixelAt(int x, int y) {
    uint32_t pixel = 0;
    const SDL_Rect rect{x, y, 1, 1};
    // A one-pixel rectangle needs a pitch of 4 bytes; a failed read leaves the pixel at 0 and
    // records a test failure.
    EXPECT_EQ(SDL_RenderReadPixels(GetSDLRenderer(), &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0);
    // In ARGB8888, red sits 16 bits up, green 8 and blue in the lowest byte.
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

// Gives the first `levels` levels a score of 100 and one star each. In these tests six levels are
// the whole first stage: six starred means no ring, and six opens the next page. `at` throws if
// `levels` exceeds the record's levels.
void SetStageDone(TModeProgress& record, int levels) {
    for (int i = 0; i < levels; ++i) {
        record.mLevels.at(static_cast<size_t>(i)).mBestScore = 100;
        record.mLevels.at(static_cast<size_t>(i)).mBestStars = 1;
    }
}

} // namespace

class MapWindowTest : public MapScreensTest {
protected:
    // Returns null when the screen on top after the fader is not the map.
    TMapWindow* OpenMap() {
        ShowMapScreen();
        Frames(kFaderFrames);
        return TopScreen<TMapWindow>();
    }
};

// A data root whose assets are the shipped ones but for "ui/map.xml", whose page buttons carry each
// other's ids.
class TSwappedMapIds {
public:
    TSwappedMapIds() {
        namespace fs = std::filesystem;
        const fs::path shipped = fs::path(GetExecutableFolder()) / "assets";
        const fs::path assets = fs::path(mFolder) / "assets";
        fs::create_directories(assets / "ui");
        for (const auto& entry : fs::directory_iterator(shipped)) {
            if (entry.path().filename() != "ui") {
                fs::create_symlink(fs::canonical(entry.path()), assets / entry.path().filename());
            }
        }
        for (const auto& entry : fs::directory_iterator(shipped / "ui")) {
            if (entry.path().filename() != "map.xml") {
                fs::create_symlink(fs::canonical(entry.path()), assets / "ui" / entry.path().filename());
            }
        }
        std::ifstream in(shipped / "ui" / "map.xml");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The swap needs a placeholder: 20 becomes "@", 21 becomes 20, then "@" becomes 21.
        // Without the placeholder both buttons would end up as 20. Each step changes only the
        // first match of its text.
        for (const auto& [from, to] : {std::pair{"id=\"20\"", "id=\"@\""}, std::pair{"id=\"21\"", "id=\"20\""},
                                       std::pair{"id=\"@\"", "id=\"21\""}}) {
            const size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos) {
                text.replace(at, std::string(from).size(), to);
            }
        }
        EXPECT_TRUE(harness::WriteFile((assets / "ui" / "map.xml").string(), text));
    }

private:
    // Members are initialised in declaration order, so the folder exists before `mRoot` points the
    // data root at it. Both are set up before the constructor body fills the folder.
    std::string mFolder = harness::MakeTempFolder();
    harness::ScopedDataRoot mRoot{mFolder};
};

class MapButtonsByNameTest : public MapWindowTest {
protected:
    // The game is torn down first, and only then are the swapped assets and their data root
    // released, so the running game never outlives the files it reads.
    void TearDown() override {
        MapWindowTest::TearDown();
        mAssets.reset();
    }

    // Made when the fixture is constructed, before `SetUp` and `Start`, so the game starts over
    // the swapped data root.
    std::unique_ptr<TSwappedMapIds> mAssets = std::make_unique<TSwappedMapIds>();
};

// The page buttons are the ones of their names, whatever ids the file gives them: "prevcity" is disabled
// on the first page and "nextcity" on the last.
TEST_F(MapButtonsByNameTest, ThePageButtonsAreFoundByName) {
    StartWithPlayer();
    MarkMapTipsSeen();
    // The index of the last page of the main set. At least two pages are needed so that the first
    // and last pages differ.
    const int last = static_cast<int>(GetStageList(kMainLevelSet).mStages.size()) - 1;
    ASSERT_GE(last, 1);
    for (int page : {0, last}) {
        SCOPED_TRACE(page);
        TModeProgress& record = TUserInfo::Get()->GetModeProgress(0);
        record.Reset();
        // The whole first stage done, so the gate does not keep the map off the last page;
        // `mStage` then opens the map directly at that page.
        SetStageDone(record, 6);
        record.mStage = page;
        TMapWindow* map = OpenMap();
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->GetPage(), page);
        const auto* previous = dynamic_cast<const TMyButton*>(map->FindChildByName("prevcity"));
        const auto* next = dynamic_cast<const TMyButton*>(map->FindChildByName("nextcity"));
        ASSERT_NE(previous, nullptr);
        ASSERT_NE(next, nullptr);
        // Proof that the swap took effect: the button named "prevcity" carries the next button's
        // id.
        ASSERT_EQ(previous->mId, TMapWindow::kNextButton);
        // The disabled states follow the names, not the swapped ids.
        EXPECT_EQ(previous->mDisabled, page == 0);
        EXPECT_EQ(next->mDisabled, page == last);
    }
}

TEST_F(MapWindowTest, PlatesShowTheBestStarsAndThePictureOnceALevelHasAStar) {
    StartWithPlayer();
    MarkMapTipsSeen();
    TModeProgress& record = TUserInfo::Get()->GetModeProgress(0);
    // Only the first two levels get stars, so only their plates show the level's own picture.
    record.mLevels.at(0).mBestStars = 1;
    record.mLevels.at(1).mBestStars = 3;
    TMapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    const TStageList& set = GetStageList(kMainLevelSet);
    ASSERT_EQ(map->GetPlates().size(), set.mStages.at(0)->mLevels.size());
    const auto& plates = map->GetPlates();
    for (size_t i = 0; i < plates.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plates[i]->x, PlateX(static_cast<int>(i)));
        EXPECT_EQ(plates[i]->y, PlateY(static_cast<int>(i)));
        EXPECT_EQ(plates[i]->width, kPlateW);
        EXPECT_EQ(plates[i]->height, kPlateH);
        const std::string& base = set.mStages[0]->mLevels[i]->mBaseName;
        // Levels without a star show a preview instead; on this stage that is "prevtreecolor".
        EXPECT_EQ(plates[i]->picture.mImageName, i < 2 ? "textures/layouts/" + base : "textures/map/prevtreecolor");
        EXPECT_TRUE(plates[i]->picture.mTexture);
    }
    EXPECT_EQ(plates[0]->bestStars, 1);
    EXPECT_EQ(plates[1]->bestStars, 3);

    // Drawn: the first plate's first star gold (250, 204, 72), its second and third unearned, a dark hollow
    // (22, 38, 52) inside a pale rim; the second plate's third star gold. Probed at each star's middle.
    SDL_SetRenderDrawColor(GetSDLRenderer(), 0, 0, 0, 255);
    // A black clear first, so the probed colours come from the plates alone.
    SDL_RenderClear(GetSDLRenderer());
    TMyWindowManager::Get()->Draw();
    harness::SaveShotIfAsked("map_plates");
    // Star k's left edge is 54 + 40k into the plate (32 wide, 8 apart), and 16 more reaches its
    // middle. For plate 1, star 2: x = 340 + 54 + 80 + 16 = 490, y = 150 + 158 + 18 = 326.
    auto star = [](int plate, int k) { return PixelAt(PlateX(plate) + 54 + k * 40 + 16, PlateY(plate) + 158 + 18); };
    struct Probe {
        int plate, k;
        bool gold;
    };
    for (const Probe& probe :
         {Probe{0, 0, true}, Probe{0, 1, false}, Probe{0, 2, false}, Probe{1, 2, true}, Probe{2, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "plate " << probe.plate << " star " << probe.k);
        const TPixel pixel = star(probe.plate, probe.k);
        const TPixel wanted = probe.gold ? TPixel{250, 204, 72} : TPixel{22, 38, 52};
        // Each channel may be up to 6 away from the wanted colour.
        EXPECT_NEAR(pixel.r, wanted.r, 6);
        EXPECT_NEAR(pixel.g, wanted.g, 6);
        EXPECT_NEAR(pixel.b, wanted.b, 6);
    }
}

TEST_F(MapWindowTest, APlateShowsTheLevelsPictureOrItsGameTypesPreview) {
    struct Case {
        int gameType;
        int bestStars;
        bool unlockAll;
        const char* picture;
    };
    // Without a star, and unless everything is unlocked, the game type picks the preview. Types 5
    // to 8 have their own, while 0, 3 and 9 share "prevtreecolor". Any star, or the unlock, gives
    // the level's own picture whatever the type.
    const Case cases[] = {
        {0, 0, false, "textures/map/prevtreecolor"}, {3, 0, false, "textures/map/prevtreecolor"},
        {5, 0, false, "textures/map/prevrome"},      {6, 0, false, "textures/map/prevlabyrinth"},
        {7, 0, false, "textures/map/prevmystery"},   {8, 0, false, "textures/map/prevchangecolor"},
        {9, 0, false, "textures/map/prevtreecolor"}, {5, 1, false, "textures/layouts/owl"},
        {0, 3, false, "textures/layouts/owl"},       {7, 0, true, "textures/layouts/owl"},
    };
    TLevelInfoMosaic level;
    level.mBaseName = "owl";
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.gameType << " " << test.bestStars << " " << test.unlockAll);
        level.mGameType = test.gameType;
        EXPECT_EQ(PlatePictureName(level, test.bestStars, test.unlockAll), test.picture);
    }
}

TEST_F(MapWindowTest, TheRingMarksTheFirstLevelWithoutStars) {
    struct Case {
        const char* what;
        int starred;
        int ringPlate;
    };
    const Case cases[] = {{"nothing played", 0, 0}, {"two starred", 2, 2}, {"whole stage starred", 6, -1}};
    StartWithPlayer();
    MarkMapTipsSeen();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TModeProgress& record = TUserInfo::Get()->GetModeProgress(0);
        // A fresh record for each case, so stars from an earlier case do not carry over.
        record = TModeProgress();
        record.Reset();
        SetStageDone(record, test.starred);
        TMapWindow* map = OpenMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->GetRingPlate(), test.ringPlate);
        // One effect, the ring, while some plate lacks stars, and none once the whole stage is
        // starred.
        EXPECT_EQ(map->GetEffects().GetCount(), test.ringPlate >= 0 ? 1u : 0u);
    }
}

TEST_F(MapWindowTest, PagingIsGatedByTheFirstStageOnly) {
    struct Case {
        const char* what;
        int firstStageDone;
        bool unlockAll;
        int startPage;
        int button;
        int page;
        bool lockedTip;
    };
    StartWithPlayer();
    MarkMapTipsSeen();
    const int last = static_cast<int>(GetStageList(kMainLevelSet).mStages.size()) - 1;
    ASSERT_GE(last, 2);
    // Only leaving page 0 is gated: five of six levels done keeps the map there and shows the
    // locked tip. From page 1 the next page opens with just the first stage done. Pressing past
    // either end changes nothing.
    const Case cases[] = {
        {"next, first stage open", 5, false, 0, TMapWindow::kNextButton, 0, true},
        {"next, first stage done", 6, false, 0, TMapWindow::kNextButton, 1, false},
        {"next, later stage", 6, false, 1, TMapWindow::kNextButton, 2, false},
        {"next, all unlocked", 0, true, 0, TMapWindow::kNextButton, 1, false},
        {"next on the last page", 6, false, last, TMapWindow::kNextButton, last, false},
        {"previous", 0, false, 1, TMapWindow::kPrevButton, 0, false},
        {"previous on the first page", 0, false, 0, TMapWindow::kPrevButton, 0, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TModeProgress& record = TUserInfo::Get()->GetModeProgress(0);
        record.Reset();
        SetStageDone(record, test.firstStageDone);
        record.mStage = test.startPage;
        TMapWindow* map = OpenMap();
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->GetPage(), test.startPage);
        if (test.unlockAll) {
            // The variable is set only inside this block, which is long enough for the key press
            // to be read.
            harness::ScopedEnv developer("VERDANEL_DEVELOPER", "1");
            KeyUp(SDLK_BACKQUOTE);
            ASSERT_TRUE(map->IsUnlockAll());
        }
        // The handler is called directly with the button's id, not through a pointer click.
        map->OnButtonClick(-1, nullptr, test.button, map->GetButton(test.button));
        Frames(2);
        EXPECT_EQ(map->GetPage(), test.page);
        EXPECT_EQ(ShowingTipName(), test.lockedTip ? "TipMapLockedCities" : "");
        EXPECT_EQ(map->GetButton(TMapWindow::kPrevButton)->mDisabled, test.page == 0);
        EXPECT_EQ(map->GetButton(TMapWindow::kNextButton)->mDisabled, test.page == last);
        // The tip is hidden before the next case, so each case's tip check sees only its own
        // press.
        HideTutorial();
        Frames(2);
        // The locked tip is not remembered: it shows on every press.
        if (test.lockedTip) {
            map->OnButtonClick(-1, nullptr, test.button, map->GetButton(test.button));
            EXPECT_EQ(ShowingTipName(), "TipMapLockedCities");
            HideTutorial();
            Frames(2);
        }
    }
}

TEST_F(MapWindowTest, PagesFollowTheCurrentModesLevelSet) {
    StartWithPlayer();
    MarkMapTipsSeen();
    // Mode 1 plays the second level set, whose first stage fills the plates.
    TUserInfo::Get()->SetCurrentMode(1);
    TModeProgress& record = TUserInfo::Get()->GetModeProgress(1);
    record.mLevels.at(1).mBestStars = 2;
    TMapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    const TStageList& second = GetStageList(kSecondLevelSet);
    ASSERT_EQ(map->GetPlates().size(), second.mStages.at(0)->mLevels.size());
    EXPECT_EQ(map->GetPlates()[1]->bestStars, 2);
    EXPECT_EQ(map->GetPlates()[1]->picture.mImageName, "textures/layouts/" + second.mStages[0]->mLevels[1]->mBaseName);
    // Paging is bounded by the main set: "nextcity" stays enabled, yet the second set's single stage has
    // no further page to show.
    ASSERT_GT(GetStageList(kMainLevelSet).mStages.size(), 1u);
    EXPECT_FALSE(map->GetButton(TMapWindow::kNextButton)->mDisabled);
    // The click is accepted, but the page stays 0 and the plates stay those of the second set's
    // single stage.
    map->OnButtonClick(-1, nullptr, TMapWindow::kNextButton, map->GetButton(TMapWindow::kNextButton));
    EXPECT_EQ(map->GetPage(), 0);
    EXPECT_EQ(map->GetPlates().size(), second.mStages.at(0)->mLevels.size());
}

// A profile whose mode byte is out of range, read at start-up, plays the main set: its map, and its
// level when a plate is clicked, with a log line for the mended mode.
TEST_F(MapWindowTest, AProfileWithAnOutOfRangeModePlaysTheMainSet) {
    StartWithPlayer();
    MarkMapTipsSeen();
    // The profile is saved with mode 255 and then read back by a fresh start.
    TUserInfo::Get()->SetDifficultyChoice(0);
    TUserInfo::Get()->SetCurrentMode(255);
    ASSERT_TRUE(TSettings::Get()->SaveProfile());
    // The game, the process state and the loop state are all released, so `Start` builds a new
    // game that reads the saved profile.
    mGame.reset();
    ReleaseProcessState();
    GetLoopState() = TLoopState();
    Start();
    // Start-up reads the profile twice (again once the rewards are known); each read says so.
    EXPECT_GE(CountLogLines("profile: mode 255 out of range, 0 used"), 1);
    EXPECT_EQ(TUserInfo::Get()->GetCurrentMode(), 0);
    TMapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    const TStageList& main = GetStageList(kMainLevelSet);
    ASSERT_EQ(map->GetPlates().size(), main.mStages.at(0)->mLevels.size());
    const TMapLevelPlate& plate = *map->GetPlates().at(0);
    ClickAt(plate.x + plate.width / 2, plate.y + plate.height / 2);
    ASSERT_TRUE(WaitForPlay());
    const TBoardMahjong* controller = Controller();
    // The level being played is the main set's first level itself, the very object held by the
    // stage list.
    EXPECT_EQ(controller->GetLevelRecord(), main.mStages[0]->mLevels.at(0).get());
    EXPECT_GT(controller->GetActiveLayout().GetBoard().GetRows(), 0);
}

TEST_F(MapWindowTest, ReleasingOverAPlateStartsThatLevel) {
    struct Case {
        const char* what;
        int page;
        int pressed;
        int released;
    };
    const Case cases[] = {
        {"click", 0, 4, 4}, {"pressed on one, released on another", 0, 1, 5}, {"later page", 2, 0, 0}};
    StartWithPlayer();
    MarkMapTipsSeen();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TModeProgress& record = TUserInfo::Get()->GetModeProgress(0);
        // `mLevel` is set to -1 first, so the level the release chose is the only way it can
        // change.
        record.mStage = test.page;
        record.mLevel = -1;
        TMapWindow* map = OpenMap();
        ASSERT_NE(map, nullptr);
        PressAt(PlateX(test.pressed) + kPlateW / 2, PlateY(test.pressed) + kPlateH / 2);
        // A press alone marks its plate as pressed and starts nothing.
        EXPECT_TRUE(map->GetPlates()[static_cast<size_t>(test.pressed)]->pressed);
        ReleaseAt(PlateX(test.released) + kPlateW / 2, PlateY(test.released) + kPlateH / 2);
        EXPECT_EQ(record.mStage, test.page);
        // The level started is the plate under the release, not the one pressed.
        EXPECT_EQ(record.mLevel, test.released);
        for (const auto& plate : map->GetPlates()) {
            EXPECT_FALSE(plate->pressed);
        }
        // The game screen replaces the map through the fader.
        Frames(kFaderFrames);
        EXPECT_NE(dynamic_cast<TRoomWindow*>(TMyWindowManager::Get()->FindById(kGameScreenId)), nullptr);
        EXPECT_EQ(TMyWindowManager::Get()->FindById(TMapWindow::kWindowId), nullptr);
        // Back to a new menu, so the next case opens the map afresh.
        FreshMenu();
    }
}

TEST_F(MapWindowTest, AClickBesideThePlatesStartsNothing) {
    StartWithPlayer();
    MarkMapTipsSeen();
    TModeProgress& record = TUserInfo::Get()->GetModeProgress(0);
    record.mLevel = -1;
    TMapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    // Between two plates, and just past the last column's right edge.
    ClickAt(PlateX(0) + kPlateW + kGap / 2, PlateY(0) + 50);
    // x = 590 + 220 = 810, the first column past plate 2's right edge.
    ClickAt(PlateX(2) + kPlateW, PlateY(2) + 50);
    Frames(kFaderFrames);
    EXPECT_EQ(record.mLevel, -1);
    EXPECT_EQ(TMyWindowManager::Get()->FindById(kGameScreenId), nullptr);
    // The map is still the screen on top, and no game screen was made.
    EXPECT_EQ(TopScreen<TMapWindow>(), map);
}

TEST_F(MapWindowTest, TheTipsComeAfterAMomentAndTheNextStageTipOnlyAfterFiveLevels) {
    struct Case {
        const char* what;
        bool clickTipSeen;
        int levelsDone;
        const char* tip;
    };
    const Case cases[] = {
        {"first visit", false, 4, "TipMapClickToPlay"},
        // Both tips are asked for in one update; the first has not faded in yet, so the second replaces it.
        {"five levels done, neither tip seen", false, 6, "TipMapClickToNextStage"},
        {"five levels done", true, 5, "TipMapClickToNextStage"},
        {"four levels done", true, 4, ""},
    };
    StartWithPlayer();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case starts from a reset profile, so tips seen in earlier cases are forgotten.
        TSettings::Get()->ResetAndSaveProfile();
        TUserInfo::Get()->SetDifficultyChoice(1);
        if (test.clickTipSeen) {
            TUserInfo::Get()->AddPair(TMyTutorialWindow::kShownKey, "TipMapClickToPlay");
        }
        SetStageDone(TUserInfo::Get()->GetModeProgress(0), test.levelsDone);
        ShowMapScreen();
        // The fader takes a second; the tips wait one and a half after the map shows.
        Frames(kFramesPerSecond);
        EXPECT_EQ(ShowingTipName(), "");
        // Three seconds in all, past the one and a half the tips wait after the map shows.
        Seconds(2.0f);
        EXPECT_EQ(ShowingTipName(), test.tip);
        HideTutorial();
        FreshMenu();
    }
}

TEST_F(MapWindowTest, BackquoteUnlocksEveryPictureOnlyForDevelopersAndMenuGoesBack) {
    StartWithPlayer();
    MarkMapTipsSeen();
    TMapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    // A null value unsets the variable; unset, "0" and empty all count as a player, not a
    // developer.
    for (const char* value : {static_cast<const char*>(nullptr), "0", ""}) {
        harness::ScopedEnv player("VERDANEL_DEVELOPER", value);
        KeyUp(SDLK_BACKQUOTE);
        EXPECT_FALSE(map->IsUnlockAll()) << (value != nullptr ? value : "unset");
    }
    harness::ScopedEnv developer("VERDANEL_DEVELOPER", "1");
    KeyUp(SDLK_BACKQUOTE);
    EXPECT_TRUE(map->IsUnlockAll());
    // The page is rebuilt so the plates take their pictures under the unlock.
    map->BuildPage(0);
    for (const auto& plate : map->GetPlates()) {
        // `rfind` from position 0 tests for the prefix, so every plate must show its level's own
        // picture.
        EXPECT_EQ(plate->picture.mImageName.rfind("textures/layouts/", 0), 0u) << plate->picture.mImageName;
    }
    // A second press of the same key turns the unlock off again.
    KeyUp(SDLK_BACKQUOTE);
    EXPECT_FALSE(map->IsUnlockAll());
    // The menu button takes the map back to the main menu through the fader.
    map->OnButtonClick(-1, nullptr, TMapWindow::kMenuButton, map->GetButton(TMapWindow::kMenuButton));
    Frames(kFaderFrames);
    EXPECT_NE(TopScreen<TMainMenu>(), nullptr);
}

// While the map stands still its background and plates come from the cached layer, the ring, the
// controls (a reward's flight among them) and the scene drawn over the copy; whatever moves, every frame
// shows what the plain frame shows.
TEST_F(MapWindowTest, EveryFrameShowsThePlainFrameAndStillFramesComeFromTheCachedLayer) {
    struct Step {
        const char* what;
        std::function<void()> action;
        int frames;
        // What the last of the frames drew from.
        TLayerCache::TOutcome outcome;
    };
    StartWithPlayer();
    MarkMapTipsSeen();
    TMapWindow* map = OpenMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->GetRingPlate(), 0);
    // The first reward of the list, later marked as found and new.
    TReward& reward = *GetRewardList().at(0);
    // A step with no action only steps frames over an unchanged scene.
    const auto still = [] {};
    const Step steps[] = {
        {"the ring growing over the still map", still, 6, TLayerCache::kCopied},
        // A plate's hover look changes that plate alone: its place is drawn again in the cache.
        {"the pointer onto a plate", [] { Push(MotionEvent(0, PlateX(1) + 20, PlateY(1) + 20)); }, 1,
         TLayerCache::kPatched},
        {"the pointer resting on the plate", still, 3, TLayerCache::kCopied},
        {"the pointer onto the ring's plate", [] { Push(MotionEvent(0, PlateX(0) + 20, PlateY(0) + 20)); }, 1,
         TLayerCache::kPatched},
        {"the pointer off the plates", [] { Push(MotionEvent(0, kQuietX, kQuietY)); }, 2, TLayerCache::kCopied},
        {"a reward found since the last visit flying in on the next",
         [this, &map, &reward] {
             reward.mObtained = true;
             reward.mNew = true;
             // Reopening the map shows the new reward flying in. `map` is captured by reference,
             // so the later steps and checks use the new window.
             map = OpenMap();
         },
         4, TLayerCache::kCopied},
        {"the reward at its place", still, 8 * kFramesPerSecond, TLayerCache::kCopied},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.action();
        ASSERT_NE(map, nullptr);
        Frames(step.frames);
        // The cache's outcome for the last frame of the step: copied when nothing changed, patched
        // when one plate's place was drawn again.
        EXPECT_EQ(map->GetLayers().GetLastOutcome(), step.outcome);
        const harness::FrameDifference difference = harness::CompareWithPlainFrame();
        EXPECT_EQ(difference.failure, "");
        // At the design size the cached frame must match the plain one exactly.
        EXPECT_EQ(difference.largest, 0) << difference.pixels << " pixels differ, the first at (" << difference.firstX
                                         << ", " << difference.firstY << ")";
    }
}
