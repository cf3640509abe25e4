// The game screen, its pause notice, the level intro and the results window, driven with the real
// controller singleton over the small level set of the controller tests.

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <vector>

#include "app/frame_clear.h"
#include "app/input_event.h"
#include "board/board_background.h"
#include "board/board_effects.h"
#include "controller/game_windows.h"
#include "controller/regenerate_button.h"
#include "data/game_settings.h"
#include "dialogs/difficulty_window.h"
#include "dialogs/game_menu.h"
#include "game/controller/controller_fixture.h"
#include "game_seams.h"
#include "graphics/fader.h"
#include "screens/level_complete_window.h"
#include "screens/level_name_window.h"
#include "screens/pause_window.h"
#include "screens/room_window.h"
#include "shell/main_loop.h"
#include "shell/startup_seams.h"
#include "windows/image_control.h"
#include "windows/message_box.h"
#include "windows/slider.h"
#include "windows/text_label.h"
#include "windows/tutorial_window.h"

namespace {

using controllertest::ControllerTest;

// Short flights, so a few frames bring each window in and out.
constexpr const char* kIntro = R"(<l>
<object name="window" type="flywindow" w="200" h="100" x1="100" y1="-100" x="100" y="100" x2="100" y2="900"
        time="0.2" stay="-1"/>
<object name="levelname_stage" type="imagetext" x="0" y="0" w="200" h="20"/>
<object name="levelname_gametype" type="imagetext" x="0" y="20" w="200" h="20"/>
<object name="star1_desc" type="imagetext" x="0" y="40" w="200" h="20" text="first"/>
<object name="star2_desc" type="imagetext" x="0" y="60" w="200" h="20" text="second"/>
<object name="star3_desc" type="imagetext" x="0" y="80" w="200" h="20" text="third"/></l>)";
constexpr const char* kResults = R"(<l>
<object name="window" type="flywindow" w="400" h="300" x1="300" y1="-300" x="300" y="200" x2="300" y2="900"
        time="0.2" stay="-1"/>
<object name="Star1" type="rect" x="100" y="40"/><object name="Star2" type="rect" x="200" y="30"/>
<object name="Star3" type="rect" x="300" y="40"/>
<object name="image" type="image" x="0" y="0" w="10" h="10"/><object name="imagebig" type="image" x="0" y="0"/>
<object name="imagebig15" type="image" x="0" y="0"/><object name="imageframebig15" type="image" x="0" y="0"/>
<object name="imagebackbig15" type="image" x="0" y="0"/>
<object name="repeat" type="button" id="1" x="0" y="250" w="80" h="40"/>
<object name="mainmenu" type="button" id="2" x="100" y="250" w="80" h="40"/>
<object name="nextlevel" type="button" id="3" x="200" y="250" w="80" h="40"/></l>)";
// The difficulty window's preset boxes and the custom controls the running game takes its limits from;
// no timer box. The hint slider is added where a case has it.
constexpr const char* kDifficultyTop = R"(<l>
<object name="window" type="flywindow" w="400" h="300" x1="300" y1="-300" x="300" y="200" x2="300" y2="900"
        time="0.2" stay="-1"/>
<object name="normalcb" type="button" id="2" x="0" y="0" w="40" h="40" checkbox="1"/>
<object name="customcb" type="button" id="4" x="0" y="50" w="40" h="40" checkbox="1"/>
<object name="hintbtn" type="button" id="101" x="100" y="0" w="40" h="40" checkbox="1"/>
<object name="errorssld" type="slider" id="103" x="100" y="100" w="200" h="20"/>)";
constexpr const char* kHintSlider = R"(<object name="hintsld" type="slider" id="102" x="100" y="50" w="200" h="20"/>)";
// The first level is of game type 1, whose entry lists three tilesets to browse.
constexpr const char* kStagesOfTypeOne = R"(<root><stages folder="levels/">
<tilesets gametype="1" canchange="1" tilesets="one,two,three"/>
<stage><level filename="a.xml" laytype="1" stars="0error,90time,0hint" maxerrors="2"/></stage></stages></root>)";
constexpr const char* kMenu = R"(<l><object name="window" type="flywindow" w="400" h="300" x="300" y="200"/></l>)";
constexpr const char* kPause = R"(<l><object name="window" type="window" w="300" h="200" x="683" y="384"/>
<object name="go" type="button" id="1" x="10" y="10" w="80" h="40"/></l>)";
constexpr const char* kMessage = R"(<l>
<object name="window" type="flywindow" w="300" h="200" x1="683" y1="-100" x="683" y="384" x2="683" y2="900"
        time="0.2" stay="-1"/><object name="mess" type="imagetext" x="10" y="60" w="200" h="40"/>
<object name="ok" type="button" id="1" x="10" y="10" w="80" h="40"/></l>)";

class GameScreenTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        // The real screen and the singleton replace the plain screen and the recording windows.
        mController.reset();
        TMyWindowManager::Get()->CloseById(kGameScreenId);
        mScreen = nullptr;
        WriteData("ui/levelname.xml", kIntro);
        WriteData("ui/levelcomplete.xml", kResults);
        WriteData("ui/pause.xml", kPause);
        WriteData("ui/mbok.xml", kMessage);
        // ui/interface.xml of the fixture has no "board" box: the screen then simply covers nothing.
    }

    void TearDown() override {
        TMyWindowManager::Release();
        TBoardMahjong::Release();
        ControllerTest::TearDown();
    }

    TRoomWindow* OpenScreen(int stage, int level) {
        TModeProgress& progress = GetCurrentModeProgress();
        progress.mStage = stage;
        progress.mLevel = level;
        auto owned = std::make_unique<TRoomWindow>();
        TRoomWindow* room = owned.get();
        TMyWindowManager::Get()->ShowScreen(std::move(owned), false, 0);
        return room;
    }

    // Frames of the window manager (and so of the screen and the controller) by the stepped clock.
    void Frames(int count, uint32_t ms = 50) {
        for (int i = 0; i < count; ++i) {
            mClock.Advance(ms);
            TMyWindowManager::Get()->Update(static_cast<float>(ms) / 1000.0f);
        }
    }

    TBoardMahjong* Game() { return TBoardMahjong::Get(); }

    TMouseEvent At(int row, int column, int button) {
        const TMosaicCell& cell = Game()->GetActiveLayout().GetBoard().GetCell(row, column);
        TMouseEvent event;
        event.x = event.gameX = cell.x + cell.w / 2;
        event.y = event.gameY = cell.y + cell.h / 2;
        event.buttons = button;
        return event;
    }

    template <class T> T* Find(int id) { return dynamic_cast<T*>(TMyWindowManager::Get()->FindById(id)); }

    // The intro flies in, is closed with its result, and the cells arrive.
    void PlayIntoLevel() {
        auto* intro = Find<TLevelNameWindow>(kLevelIntroId);
        ASSERT_NE(intro, nullptr);
        Frames(10);
        intro->Close(1);
        for (int i = 0; i < 200 && Game()->GetPlayState() != TBoardMahjong::kStatePlaying; ++i) {
            Frames(1, 20);
        }
        ASSERT_EQ(Game()->GetPlayState(), TBoardMahjong::kStatePlaying);
    }

    TLevelCompleteWindow* WinLevel() {
        PlayIntoLevel();
        auto stroke = [this](int row, int from, int to) {
            Game()->OnMouseDown(Ptr(At(row, from, TMouseEvent::kLeft)));
            Game()->OnMouseDrag(Ptr(At(row, to, TMouseEvent::kLeft)));
            Game()->OnMouseUp(Ptr(At(row, to, TMouseEvent::kLeft)));
        };
        stroke(0, 0, 2);
        stroke(1, 1, 3);
        for (int i = 0; i < 200 && Find<TLevelCompleteWindow>(kResultsWindowId) == nullptr; ++i) {
            Frames(1);
        }
        return Find<TLevelCompleteWindow>(kResultsWindowId);
    }

    static void Send(int kind, int param) {
        TInputEvent event;
        event.kind = kind;
        event.param = param;
        TMyWindowManager::Get()->HandleEvent(&event);
    }
};

TEST_F(GameScreenTest, ScreenWithoutControllerHandlesKeyReleasesAndAsksNothing) {
    TRoomWindow room;
    EXPECT_TRUE(room.OnKeyUp(Ptr(TKeyEvent{'a', 0})));
    EXPECT_FALSE(room.Update(0.1f));
    EXPECT_EQ(room.GetController(), nullptr);
    EXPECT_EQ(TBoardMahjong::FindInstance(), nullptr);
}

TEST_F(GameScreenTest, ShowActivatesOnceEnterEveryTimeAndHideLeaves) {
    // An activation makes the controller the tutorial tips' listener.
    TMyTutorialWindow* tips = TMyTutorialWindow::Get();
    TRoomWindow* room = OpenScreen(0, 0);
    ASSERT_EQ(room->GetController(), Game());
    EXPECT_TRUE(Game()->IsAttached());
    EXPECT_EQ(tips->mTutorialListener, Game());
    EXPECT_NE(Game()->GetHintButton(), nullptr) << "the controls come from the global description";
    EXPECT_EQ(Game()->GetListener(), room);
    tips->mTutorialListener = nullptr;
    room->Show();
    EXPECT_EQ(tips->mTutorialListener, nullptr) << "a second show only enters";
    EXPECT_EQ(Game()->GetPlayState(), TBoardMahjong::kStateSetUp);
    room->Hide();
    EXPECT_FALSE(Game()->IsAttached());
    EXPECT_EQ(Game()->GetHintButton(), nullptr) << "leaving drops the controls";
    EXPECT_TRUE(room->mChildren.empty());
    room->Show();
    EXPECT_EQ(tips->mTutorialListener, Game()) << "the next hosting activates again";
}

TEST_F(GameScreenTest, ScreenForwardsFreezeAndKeepsUpdatingTheController) {
    OpenScreen(0, 0);
    PlayIntoLevel();
    // A recharging hint button is one of the screen's controls; a dialog's shadow falling away is the
    // controller's own, and goes on while frozen.
    TStandartRegenerateButton* hint = Game()->GetHintButton();
    ASSERT_NE(hint, nullptr);
    hint->StartRecharge();
    Game()->OnDialogShown();
    Game()->OnDialogHidden();
    ASSERT_TRUE(Game()->HasDialogShadow());
    TMyWindowManager::Get()->SetAllFrozen(true);
    EXPECT_TRUE(Game()->IsScreenFrozen());
    const float before = Game()->GetPlayTime();
    Frames(30);
    EXPECT_EQ(Game()->GetPlayTime(), before) << "a frozen controller keeps its clock";
    EXPECT_EQ(hint->GetProgress(), 0.0f) << "the screen's controls stand still";
    EXPECT_FALSE(Game()->HasDialogShadow()) << "the controller is still updated";
    TMyWindowManager::Get()->SetAllFrozen(false);
    Frames(4);
    EXPECT_GT(Game()->GetPlayTime(), before);
    EXPECT_GT(hint->GetProgress(), 0.0f);
}

TEST_F(GameScreenTest, NextLevelMovesTheProfileOnAndStartsItOnTheSameScreen) {
    struct Case {
        int stage;
        int level;
        int wantStage;
        int wantLevel;
    };
    for (const Case& c : {Case{-1, 0, 0, 1}, Case{0, 0, 0, 1}}) {
        TRoomWindow* room = OpenScreen(0, 0);
        GetCurrentModeProgress().mStage = c.stage;
        GetCurrentModeProgress().mLevel = c.level;
        TMyTutorialWindow::Get()->mTutorialListener = nullptr;
        room->OnNextLevel(Game());
        EXPECT_EQ(GetCurrentModeProgress().mStage, c.wantStage);
        EXPECT_EQ(GetCurrentModeProgress().mLevel, c.wantLevel);
        EXPECT_EQ(Game()->GetLevel(), c.wantLevel) << "the new current level starts";
        EXPECT_EQ(TMyTutorialWindow::Get()->mTutorialListener, nullptr) << "entered again, not activated";
        TMyWindowManager::Release();
        TBoardMahjong::Release();
    }
}

TEST_F(GameScreenTest, IntroNamesStageAndLevelAndFillsThreeStarPlacesOnly) {
    OpenScreen(0, 1);
    auto* intro = Find<TLevelNameWindow>(kLevelIntroId);
    ASSERT_NE(intro, nullptr);
    // No terms are loaded: the keys stand in, also for the rules' descriptions.
    EXPECT_EQ(intro->GetCaption()->mText, L"Stage 1-Level 2");
    EXPECT_TRUE(intro->GetGameType()->mText.empty());
    // The level's rules "0error,90time,0hint" in the file's "first", "second" and "third".
    const std::array<std::wstring, 3> described = {L"star_0error", L"star_time", L"star_0hint"};
    ASSERT_EQ(intro->GetStarLabels().size(), described.size());
    for (size_t i = 0; i < described.size(); ++i) {
        ASSERT_NE(intro->GetStarLabels()[i], nullptr);
        EXPECT_EQ(intro->GetStarLabels()[i]->mText, described[i]) << "star label " << i + 1;
    }
}

// The intro lists the rules the level's result is judged by: the difficulty's own group, or the first one
// for a difficulty outside the four, however many groups the level lists. Only a set of exactly three
// places fills the labels, and a key that names no rule keeps its label as the file wrote it.
TEST_F(GameScreenTest, IntroListsTheStarGroupTheResultIsJudgedBy) {
    constexpr const char* kFourGroups =
        "0hint,1hint,2hint;0error,1error,2error;3hint,4hint,5hint;3error,4error,complete";
    const std::string fiveGroups = std::string(kFourGroups) + ";6hint,1error,complete";
    struct Case {
        const char* what;
        std::string stars;
        int difficulty;
        std::array<std::wstring, 3> labels;
    };
    const Case cases[] = {
        {"the difficulty's own group", kFourGroups, 2, {L"star_3hint", L"star_4hint", L"star_5hint"}},
        {"the last group", kFourGroups, 3, {L"star_3error", L"star_4error", L"star_completelevel"}},
        {"not chosen, with a fifth group listed",
         fiveGroups,
         TUserInfo::kDifficultyNotChosen,
         {L"star_0hint", L"star_1hint", L"star_2hint"}},
        {"a key without a rule", "0error,nosuch,0hint", 1, {L"star_0error", L"second", L"star_0hint"}},
        {"two keys", "0error,0hint", 1, {L"first", L"second", L"third"}},
        {"four keys", "0error,0hint,1hint,2hint", 0, {L"first", L"second", L"third"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TUserInfo::Get()->SetDifficultyChoice(c.difficulty);
        TLevelInfoMosaic level;
        level.mStarKeys = ReadStarKeys(c.stars);
        TLevelNameWindow window(nullptr);
        window.Setup(2, 5, "", level, TLevelStatistics());
        EXPECT_EQ(window.GetCaption()->mText, L"Stage 2-Level 5");
        ASSERT_EQ(window.GetStarLabels().size(), c.labels.size());
        for (size_t i = 0; i < c.labels.size(); ++i) {
            ASSERT_NE(window.GetStarLabels()[i], nullptr);
            EXPECT_EQ(window.GetStarLabels()[i]->mText, c.labels[i]) << "star label " << i + 1;
        }
    }
}

// Space arrives as a typed character; Escape types none, so only its key closes the notice.
TEST_F(GameScreenTest, PauseNoticeClosesOnTypedSpaceOrEscapeAndOnTheEscapeKey) {
    struct Case {
        int kind;
        int code;
        bool closes;
    };
    const Case cases[] = {{kInputKeyDown, ' ', false}, {kInputKeyDown, 27, true}, {kInputText, ' ', true},
                          {kInputText, 27, true},      {kInputText, 'a', false},  {kInputKeyDown, 'q', false}};
    TGameSeams seams;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " code " << c.code);
        seams.ShowPauseWindow();
        Frames(1);
        auto* pause = Find<TPauseWindow>(kPauseWindowId);
        ASSERT_NE(pause, nullptr);
        EXPECT_TRUE(pause->FindChildById(1)->mDisabled) << "its button is decoration";
        Send(c.kind, c.code);
        Frames(1);
        EXPECT_EQ(Find<TPauseWindow>(kPauseWindowId) == nullptr, c.closes);
        seams.ClosePauseWindow();
        EXPECT_EQ(Find<TPauseWindow>(kPauseWindowId), nullptr);
    }
}

// The main loop's focus handling with the game's own notice: every loss shows a notice of its own over
// the frozen screen, every gain closes one and thaws the screen, and a gain without a notice only thaws.
TEST_F(GameScreenTest, EveryFocusLossShowsAPauseNoticeAndEveryGainClosesOne) {
    SetSeams(std::make_unique<TGameSeams>());
    OpenScreen(0, 0);
    const auto notices = [] {
        const TMyWindowManager& manager = *TMyWindowManager::Get();
        long count = 0;
        for (const std::vector<TMyWindow*>* list : {&manager.GetPopups(), &manager.GetWaitingPopups()}) {
            count += std::count_if(list->begin(), list->end(), [](const TMyWindow* window) {
                return window->mId == kPauseWindowId && dynamic_cast<const TPauseWindow*>(window) != nullptr;
            });
        }
        return count;
    };
    struct Step {
        int focus;
        long notices;
        bool frozen;
    };
    const Step steps[] = {{0, 1, true}, {0, 2, true}, {1, 1, false}, {1, 0, false}, {1, 0, false}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_TRUE(DispatchInputEvent(TInputEvent{kInputFocus, steps[i].focus, 0, 0, 0}));
        Frames(1);
        EXPECT_EQ(notices(), steps[i].notices) << "step " << i;
        EXPECT_EQ(Game()->IsScreenFrozen(), steps[i].frozen) << "step " << i;
    }
    SetSeams(nullptr);
}

TEST_F(GameScreenTest, ResultsAwardStarsOneByOneAfterTheFlyIn) {
    OpenScreen(0, 0);
    TLevelCompleteWindow* results = WinLevel();
    ASSERT_NE(results, nullptr);
    const int stars = Game()->GetResult().mStars;
    ASSERT_EQ(stars, 3) << "no mistake, no hint, well inside the time";
    // Frames from the one in which the fly-in ends.
    std::vector<int> shownAt;
    int flyInEnd = -1;
    for (int frame = 0; frame < 120; ++frame) {
        const int before = results->GetStarsShown();
        Frames(1, 20);
        if (flyInEnd < 0 && results->GetState() != TFlyWindow::kShown) {
            EXPECT_EQ(results->GetStarsShown(), 0) << "no star while flying in";
            continue;
        }
        flyInEnd = flyInEnd < 0 ? frame : flyInEnd;
        if (results->GetStarsShown() != before) {
            shownAt.push_back(frame - flyInEnd);
        }
    }
    EXPECT_EQ(shownAt, (std::vector<int>{0, 25, 50})) << "one star every 0.5 s from the first update";
    EXPECT_EQ(results->GetRings().GetCount(), 6u) << "two rings per star, repeating";
    EXPECT_EQ(results->GetAwardState(), TLevelCompleteWindow::kStateDone);
    results->Close(TLevelCompleteWindow::kReplay);
    Frames(1);
    EXPECT_EQ(results->GetRings().GetCount(), 0u) << "the rings go as it flies out";
}

TEST_F(GameScreenTest, ResultsWindowsThreeAnswersReachTheController) {
    struct Case {
        int result;
        int wantLevel; // the controller's level afterwards
        bool introOpen;
    };
    for (const Case& c : {Case{TLevelCompleteWindow::kReplay, 0, true}, Case{TLevelCompleteWindow::kNextLevel, 1, true},
                          Case{TLevelCompleteWindow::kMainMenu, 0, false}}) {
        SCOPED_TRACE(c.result);
        OpenScreen(0, 0);
        // The main menu comes through the screen fader, as in the game: the results window that asks for it
        // is still in its own update when the answer arrives.
        TMyWindowManager::Get()->AddFader(std::make_unique<TFaderShadow>());
        TLevelCompleteWindow* results = WinLevel();
        ASSERT_NE(results, nullptr);
        Frames(10);
        results->Close(c.result);
        Frames(40);
        EXPECT_EQ(Find<TLevelCompleteWindow>(kResultsWindowId), nullptr);
        EXPECT_EQ(Game()->GetLevel(), c.wantLevel);
        EXPECT_EQ(Find<TLevelNameWindow>(kLevelIntroId) != nullptr, c.introOpen);
        if (c.result == TLevelCompleteWindow::kMainMenu) {
            EXPECT_TRUE(harness::LogContains("main menu")) << "the map helper's opener is asked";
        }
        TMyWindowManager::Release();
        TBoardMahjong::Release();
    }
}

TEST_F(GameScreenTest, ResultsCloseAShowingTipAndTheNextTipStillShows) {
    // A 100 x 40 panel flying over 0.5 s: each leg takes 0.25 s.
    WriteData("ui/tutorial.xml", R"(<l><object name="window" type="flywindow" w="100" h="40" x="150" y="100"
        x1="150" y1="-100" x2="150" y2="900" time="0.5" stay="-1"/></l>)");
    OpenScreen(0, 0);
    PlayIntoLevel();
    // Each stroke's end asks for the hint tip, so one still shows when the results come.
    for (const int row : {0, 1}) {
        Game()->OnMouseDown(Ptr(At(row, row, TMouseEvent::kLeft)));
        Game()->OnMouseDrag(Ptr(At(row, row + 2, TMouseEvent::kLeft)));
        Game()->OnMouseUp(Ptr(At(row, row + 2, TMouseEvent::kLeft)));
    }
    TMyTutorialWindow* tip = TMyTutorialWindow::FindInstance();
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(tip->IsShowingStep());
    for (int i = 0; i < 200 && !harness::LogContains("complete gametype="); ++i) {
        Frames(1);
    }
    ASSERT_TRUE(harness::LogContains("complete gametype=")) << "the results were taken";
    // The tip is closed as its skip button closes it: its flight out starts (with its sound), and the
    // window leaves the screen at its next update.
    EXPECT_EQ(tip->GetState(), TFlyWindow::kFlyingOut) << "closed, not hidden at once";
    EXPECT_TRUE(tip->IsDone());
    EXPECT_FALSE(tip->IsShowingStep());
    // Closing the window again while no tip shows leaves it ready for the next one.
    TGameWindows().CloseTutorial();
    Frames(20);
    ShowTutorial("Later", false, -1);
    Frames(20);
    EXPECT_TRUE(tip->IsShowingStep());
    EXPECT_EQ(tip->GetState(), TFlyWindow::kShown);
}

TEST_F(GameScreenTest, ResultsPictureFollowsTheSizeClass) {
    TLevelResult result;
    result.mStars = 0;
    result.mPreviewType = 2;
    TLevelInfoMosaic level;
    level.mBaseName = "a";
    TLevelCompleteWindow window(result, level, TLevelStatistics(), nullptr);
    EXPECT_FALSE(window.FindChildByName("image")->mShown);
    EXPECT_FALSE(window.FindChildByName("imagebig")->mShown);
    EXPECT_TRUE(window.FindChildByName("imagebig15")->mShown);
    auto* back = dynamic_cast<TMyImage*>(window.FindChildByName("imagebackbig15"));
    EXPECT_EQ(back->mMainImage.mImageName, "textures/gui/levelcomplete/framebackbig15");
    auto* frame = dynamic_cast<TMyImage*>(window.FindChildByName("imageframebig15"));
    EXPECT_EQ(frame->mMainImage.mImageName, "textures/gui/levelcomplete/framebig15");
    ASSERT_EQ(window.GetPicture(), window.FindChildByName("imagebig15"));
    EXPECT_EQ(window.GetPicture()->mMainImage.mImageName, "textures/biglayouts/a");
    // A won level with no star stays awarding and shows none.
    window.OnFlyInDone(&window, kResultsWindowId);
    for (int i = 0; i < 10; ++i) {
        window.Update(0.2f);
    }
    EXPECT_EQ(window.GetAwardState(), TLevelCompleteWindow::kStateAwarding);
    EXPECT_FALSE(window.IsStarShown(0));

    // A level whose star group holds more than three met rules still has three places: they are
    // awarded, one after another, and the award is done.
    result.mStars = 5;
    TLevelCompleteWindow more(result, level, TLevelStatistics(), nullptr);
    more.OnFlyInDone(&more, kResultsWindowId);
    for (int i = 0; i < 10; ++i) {
        more.Update(0.2f);
    }
    EXPECT_EQ(more.GetStarsShown(), 3);
    EXPECT_TRUE(more.IsStarShown(2));
    EXPECT_EQ(more.GetAwardState(), TLevelCompleteWindow::kStateDone);
}

TEST_F(GameScreenTest, LostLevelOpensTheMessageBoxAfterItsDelayThenRestarts) {
    struct Case {
        bool timeOver; // else the mistake limit
        const char* message;
    };
    for (const Case& c : {Case{false, "ToManyMistakesMosaic"}, Case{true, "timeisovermessageMosaic"}}) {
        SCOPED_TRACE(c.message);
        GetProfileDifficulty().mUseTimer = c.timeOver;
        OpenScreen(0, 0);
        PlayIntoLevel();
        if (c.timeOver) {
            Frames(static_cast<int>(Game()->GetCountdown().seconds / 0.05f) + 2);
        } else {
            for (int column : {0, 1, 2}) {
                Game()->OnMouseDown(Ptr(At(0, column, TMouseEvent::kRight)));
                Game()->OnMouseUp(Ptr(At(0, column, TMouseEvent::kRight)));
            }
        }
        ASSERT_EQ(Game()->GetPlayState(), TBoardMahjong::kStateLost);
        const std::vector<TMyWindow*>& waiting = TMyWindowManager::Get()->GetWaitingPopups();
        for (int i = 0; i < 200 && waiting.empty(); ++i) {
            Frames(1);
        }
        ASSERT_EQ(waiting.size(), 1u) << "it waits its delay before it shows";
        auto* box = dynamic_cast<TMessageBoxOkWindow*>(waiting.front());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->mId, kMessageBoxId);
        EXPECT_EQ(box->GetMessage()->mTextKey, c.message);
        Frames(18);
        EXPECT_EQ(waiting.size(), 1u);
        Frames(4);
        EXPECT_TRUE(waiting.empty()) << "shown after one second";
        EXPECT_EQ(TMyWindowManager::Get()->FindById(kMessageBoxId), box);
        EXPECT_TRUE(Game()->IsShadowShown()) << "an open dialog dims the screen";
        box->Close(1);
        Frames(10);
        EXPECT_EQ(TMyWindowManager::Get()->FindById(kMessageBoxId), nullptr);
        EXPECT_EQ(Game()->GetPlayState(), TBoardMahjong::kStateSetUp) << "the same level starts again";
        EXPECT_NE(Find<TLevelNameWindow>(kLevelIntroId), nullptr);
        TMyWindowManager::Release();
        TBoardMahjong::Release();
    }
}

// A confirmed difficulty reaches the level being played at once: the hint recharge and the mistake
// marks. The second level takes its mistake limit from the profile.
TEST_F(GameScreenTest, AConfirmedDifficultyReachesTheRunningLevelAtOnce) {
    TMosaicGameSettings& game = TMosaicGameSettings::Get();
    const TMosaicGameSettings shipped = game;
    game.mPresets.resize(4);
    game.mPresets[1].mHintRecharge = 45;
    game.mPresets[1].mMaxErrors = 2;
    game.mPresets[1].mUseTimer = true;
    game.mHintMin = 10;
    game.mHintMax = 120;
    game.mErrorsMin = 1;
    game.mErrorsMax = 4;
    struct Case {
        const char* name;
        bool hintSlider; // in the window's file
        int box;         // the preset box clicked
        bool hintsOn;
        float errorsAt;
        int button;
        int recharge; // what the hint button then recharges in, 0 at once
        int marks;
    };
    // The profile: recharge 10, 3 mistakes, the timer on.
    const Case cases[] = {
        {"a preset", true, 2, true, 0.0f, TSelectDifficultyModeWindow::kConfirm, 45, 2},
        {"custom with hints off", true, 4, false, 1.0f, TSelectDifficultyModeWindow::kConfirm, 0, 4},
        {"custom without a hint slider", false, 4, true, 0.0f, TSelectDifficultyModeWindow::kConfirm, 10, 1},
        {"cancelled", true, 4, false, 1.0f, TSelectDifficultyModeWindow::kCancel, 10, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetProfileDifficulty().mUseTimer = true;
        WriteData("ui/selectdifficultymode.xml",
                  std::string(kDifficultyTop) + (c.hintSlider ? kHintSlider : "") + "</l>");
        OpenScreen(0, 1);
        PlayIntoLevel();
        {
            TSelectDifficultyModeWindow window(nullptr);
            window.OnButtonClick(-1, nullptr, c.box, dynamic_cast<TMyButton*>(window.FindChildById(c.box)));
            auto* hints = dynamic_cast<TMyButton*>(window.FindChildByName("hintbtn"));
            ASSERT_NE(hints, nullptr);
            hints->mChecked = c.hintsOn;
            window.OnButtonClick(-1, nullptr, TSelectDifficultyModeWindow::kHintBox, hints);
            dynamic_cast<TBaseSlider*>(window.FindChildByName("errorssld"))->SetValue(c.errorsAt);
            window.OnButtonClick(-1, nullptr, c.button, nullptr);
        }
        const TStandartRegenerateButton* hintButton = Game()->GetHintButton();
        ASSERT_NE(hintButton, nullptr);
        EXPECT_FLOAT_EQ(hintButton->mRechargeTime, static_cast<float>(c.recharge));
        const TControls& marks = Game()->GetMistakeMarks();
        EXPECT_EQ(
            std::count_if(marks.begin(), marks.end(), [](const TWeakRef<TMyImage>& mark) { return mark->mShown; }),
            c.marks);
        // A custom difficulty without a timer box keeps the timer as it was.
        EXPECT_TRUE(GetProfileDifficulty().mUseTimer);
        TMyWindowManager::Release();
        TBoardMahjong::Release();
        GetProfileDifficulty() = TBaseMosaicSettings();
        GetProfileDifficulty().mHintRecharge = 10;
        TUserInfo::Get()->SetDifficultyChoice(0);
    }
    game = shipped;
}

// The game menu browses the tileset previews of the game type of the controller's level.
TEST_F(GameScreenTest, TheGameMenuBrowsesThePreviewsOfTheLevelsGameType) {
    WriteData("stages.xml", kStagesOfTypeOne);
    // A second read adds its stages after the fixture's: free those first, so stage 0 is the file's.
    FreeStages();
    LoadStages();
    WriteData("ui/gamemenu.xml", kMenu);
    const struct {
        bool level;
        int lastIndex;
    } cases[] = {{false, 0}, {true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level ? "on the level" : "before any level");
        if (c.level) {
            OpenScreen(0, 0);
            PlayIntoLevel();
            ASSERT_EQ(Game()->GetLevelRecord()->mGameType, 1);
        }
        TGameMenuWindow menu("ui/gamemenu.xml", nullptr);
        for (int step = 0; step < 3; ++step) {
            menu.OnButtonClick(-1, nullptr, TGameMenuWindow::kNext, nullptr);
        }
        EXPECT_EQ(menu.GetPreviewIndex(), c.lastIndex);
    }
}

TEST_F(GameScreenTest, ShutdownDeletesTheControllerWhichStopsListeningToTheProfile) {
    OpenScreen(0, 0);
    ASSERT_EQ(TUserInfo::Get()->GetListener(), Game());
    TMyWindowManager::Release();
    TGameSeams().DeleteController();
    EXPECT_EQ(TBoardMahjong::FindInstance(), nullptr);
    EXPECT_EQ(TUserInfo::Get()->GetListener(), nullptr);
}

} // namespace

namespace {

// The background cross-fade and the combo badge, over small pictures.
class ScreenEffectsTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        ASSERT_TRUE(mRenderer.IsReady());
        WriteSolidImage("textures/one.png", 4, 4, 0xff112233);
        WriteSolidImage("textures/two.png", 4, 4, 0xff445566);
    }

    fonttest::HeadlessRenderer mRenderer{64, 32};
};

TEST_F(ScreenEffectsTest, SwitchesOnlyAfterANewPictureHasLoaded) {
    struct Step {
        const char* picture;
        bool leave; // the game screen is left between the picture's load and the level's start
        bool switches;
        int stateAfter;
    };
    // The first picture shows at once; the same picture again or a missing one brings back nothing.
    // Leaving lets the faded-out picture go, yet a picture loaded for the next level still switches.
    const Step steps[] = {{"textures/one", false, false, TBoardBackground::kStateA},
                          {"textures/two", true, true, TBoardBackground::kStateB},
                          {"textures/two", true, false, TBoardBackground::kStateB},
                          {"textures/one", false, true, TBoardBackground::kStateA},
                          {"textures/missing", false, false, TBoardBackground::kStateA}};
    TBoardBackground background;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.picture);
        background.SetBackground(TStageBackground{step.picture, ""}, "");
        if (step.leave) {
            background.ReleaseUnseen();
        }
        background.RequestSwitch();
        EXPECT_EQ(background.IsSwitchPending(), step.switches);
        background.Update(TBoardBackground::kFadeTime + 0.1f);
        EXPECT_EQ(background.GetState(), step.stateAfter);
    }
    // After the last switch pair A is the one fully shown.
    EXPECT_FLOAT_EQ(background.GetMain(false).mAlpha, 1.0f);
    EXPECT_FLOAT_EQ(background.GetMain(true).mAlpha, 0.0f);
    background.Reset();
    EXPECT_EQ(background.GetState(), TBoardBackground::kStateNone);
    background.SetBackground(TStageBackground{"textures/one", ""}, "");
    EXPECT_EQ(background.GetName(), "textures/one") << "after a reset the same picture loads again";
}

// The cross-fade drawn from its composed texture shows what the two blended pictures show, at every step
// of the fade, also after the pair changed pictures; the composed copy covers what was there before.
TEST_F(ScreenEffectsTest, CrossFadeFromItsComposedPictureShowsTheBlendedPair) {
    // Pictures of the renderer's size without an alpha channel, as the screens' backgrounds are.
    const auto pattern = [](uint32_t seed) {
        return [seed](int x, int y) {
            return 0xff000000u | ((seed * 37u + static_cast<uint32_t>(x) * 4u) & 0xffu) << 16 |
                   ((seed * 91u + static_cast<uint32_t>(y) * 8u) & 0xffu) << 8 |
                   ((seed + static_cast<uint32_t>(x * y)) & 0xffu);
        };
    };
    WriteImage("textures/wide_one.jpg", 64, 32, pattern(1));
    WriteImage("textures/wide_two.jpg", 64, 32, pattern(2));
    WriteImage("textures/wide_three.jpg", 64, 32, pattern(3));
    const auto readAll = [] {
        std::vector<uint32_t> pixels(64 * 32);
        SDL_RenderReadPixels(GetSDLRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 64 * 4);
        return pixels;
    };
    TBoardBackground background;
    struct Step {
        const char* picture; // loaded into the hidden pair and switched to; null: the fade goes on
        float seconds;
        bool leave; // the game screen is left and entered again after the update
    };
    const Step steps[] = {{"textures/wide_one", 0.0f, false},
                          {"textures/wide_two", 0.01f, false},
                          {nullptr, 0.01f, false},
                          {nullptr, 2.5f, true},
                          {nullptr, 0.004f, false},
                          {nullptr, 5.0f, false},
                          {nullptr, 5.0f, true},
                          {"textures/wide_three", 1.0f, false},
                          {nullptr, 4.0f, false},
                          {nullptr, 6.0f, true},
                          {"textures/wide_one", 3.0f, false}};
    int blendedSteps = 0;
    for (const Step& step : steps) {
        if (step.picture != nullptr) {
            background.SetBackground(TStageBackground{step.picture, ""}, "");
            background.RequestSwitch();
        }
        background.Update(step.seconds);
        SCOPED_TRACE(testing::Message() << "A alpha " << background.GetMain(false).mAlpha << ", B alpha "
                                        << background.GetMain(true).mAlpha);
        if (step.leave) {
            background.ReleaseUnseen();
            // A picture still seen keeps its pixels; one faded out for good lets them go.
            for (const bool pairB : {false, true}) {
                const AlphaStaticImage& main = background.GetMain(pairB);
                EXPECT_EQ(static_cast<bool>(main.mTexture), main.mAlpha > 0.0f) << "pair " << pairB;
            }
        }
        SetDrawShortcuts(false);
        mRenderer.Clear(0, 0, 0);
        background.Draw();
        const std::vector<uint32_t> plain = readAll();
        SetDrawShortcuts(true);
        mRenderer.Clear(255, 0, 255);
        background.Draw();
        const std::vector<uint32_t> composed = readAll();
        long differing = 0;
        for (size_t i = 0; i < plain.size(); ++i) {
            differing += plain[i] != composed[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0);
        const float alphaB = background.GetMain(true).mAlpha;
        blendedSteps += alphaB > 0.01f && alphaB < 0.99f ? 1 : 0;
    }
    EXPECT_GE(blendedSteps, 5) << "the steps must catch the fade part-way";
}

// The combo badge runs its frames once over the combo's life and starts again with every count; the one
// pass ends back on the first frame, which the badge shows as it flies back.
TEST_F(ScreenEffectsTest, ComboBadgeRunsOnceOverTheLifeAndRestartsWithEachCount) {
    WriteSolidImage("textures/combo.png", 8, 2, 0xff00ff00);
    WriteData("ui/combo.xml", R"(<c filename="textures/combo" frames="4" cadrw="2" cadrh="2" tw="8" th="2"/>)");
    EffectBonusTime::TLayout layout;
    layout.life = 4.0f;
    EffectBonusTime effect(layout, nullptr);
    const TCadrImage& badge = effect.GetAnimation();
    ASSERT_EQ(badge.mFrameCount, 4);
    EXPECT_FLOAT_EQ(badge.mSecondsPerFrame, 1.0f);
    // The strip moves at most one frame per update: frames of 50 ms, as the game runs.
    auto run = [&effect](float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) {
            effect.Update(0.05f);
        }
    };
    run(1.5f);
    EXPECT_GE(badge.mCurrentFrame, 1);
    effect.AddCount();
    EXPECT_EQ(badge.mCurrentFrame, 0);
    EXPECT_EQ(effect.GetCount(), EffectBonusTime::kFirstCount + 1);
    run(3.8f);
    EXPECT_EQ(badge.mCurrentFrame, 3) << "the last frame as the life runs out";
    // The pass ends with the life; the badge flies back over half a second.
    run(0.5f);
    EXPECT_EQ(badge.mCurrentFrame, 0);
    EXPECT_FALSE(badge.mPlaying) << "one pass only";
}

} // namespace
