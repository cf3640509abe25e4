// Classic windows: controls made from their files, size and place, the fade, closing through the window
// manager, where the background is drawn and whom the buttons report to.

#include <functional>

#include <tinyxml.h>

#include "dialogs_fixture.h"
#include "windows/classic_window.h"
#include "windows/image_control.h"
#include "windows/ui_window_box.h"

namespace {

using wintest::TEventLog;
using Lines = std::vector<std::string>;

// Writes its button clicks and what its result was when it was deleted.
class TProbeClassicWindow : public TClassicWindow {
public:
    // The destructor logs GetResult(), so a test can see what result the window carried when the
    // manager deleted it.
    TProbeClassicWindow(const std::string& file, TEventLog* log) : TClassicWindow(file, true), mLog(log) {}
    ~TProbeClassicWindow() override { mLog->lines.push_back(FormatString("deleted with result %d", GetResult())); }
    void OnButtonClick(int parentId, TMyWindow*, int buttonId, TMyButton*) override {
        mLog->lines.push_back(FormatString("window click %d %d", parentId, buttonId));
    }

    TEventLog* mLog;
};

// Used in place of the window as the button listener after SetButtonsListener.
class TClickRecorder : public TMyButtonListener {
public:
    void OnButtonClick(int, TMyWindow*, int buttonId, TMyButton*) override {
        lines.push_back(FormatString("other click %d", buttonId));
    }
    Lines lines;
};

class ClassicWindowTest : public wintest::DialogsTest {
protected:
    // Outlives the windows, which the manager deletes after the test.
    TEventLog mLog;
};

TEST_F(ClassicWindowTest, ObjectsThatAskForAControlBecomeChildrenThatReportToTheWindow) {
    WriteUi("form.xml", R"(<object name="window" type="window" x="150" y="100" w="200" h="120"/>
        <object name="ok" type="button" id="1" x="10" y="10" w="40" h="20"/>
        <object name="skipped" type="button" id="2" create="false" w="40" h="20"/>
        <object name="label" type="imagetext" x="10" y="40" w="100" h="20" text="x"/>
        <object name="volume" type="slider" x="10" y="70" w="100" h="20"/>
        <object name="name" type="edit" x="10" y="90" w="100" h="20"/>
        <object name="picture" type="image" x="120" y="10" w="20" h="20"/>
        <object name="video" type="regenervideobutton2" id="3" w="40" h="20"/>
        <object name="regen" type="regenerbutton2" id="4" w="40" h="20"/>
        <object name="list" type="listbox"/>
        <object name="note" type="rect"/>
        <object name="tip" type="tutorial"/>
        <object name="text" type="text"/>)");
    // Only some kinds become children, in file order: buttons, imagetext, slider, edit, image and
    // regenervideobutton2. create="false", regenerbutton2, listbox, rect, tutorial and text make
    // none, and the "window" object describes the window itself.
    TClassicWindow window("ui/form.xml", true);

    Lines made;
    for (TMyWindow* child : window.mChildren) {
        made.push_back(FormatString("%s %d", child->mName.c_str(), child->GetType()));
    }
    EXPECT_EQ(made, (Lines{"ok 1", "label 4", "volume 0", "name 0", "picture 7", "video 1"}));
    EXPECT_EQ(window.FindChildByName("skipped"), nullptr);
    // Buttons, sliders and edits made here report to the window.
    EXPECT_EQ(dynamic_cast<TMyButton*>(window.FindChildByName("ok"))->mButtonListener, &window);
    EXPECT_EQ(dynamic_cast<TMyButton*>(window.FindChildByName("video"))->mButtonListener, &window);
    EXPECT_EQ(dynamic_cast<TBaseSlider*>(window.FindChildByName("volume"))->mSliderListener, &window);
    EXPECT_EQ(dynamic_cast<TMyEditWindow*>(window.FindChildByName("name"))->mEditListener, &window);
    EXPECT_EQ(window.FindChildById(1)->mName, "ok");
    // The result stays -1 until Close sets one.
    EXPECT_EQ(window.GetResult(), -1);
    EXPECT_EQ(window.GetListenerType(), kWindowKindClassic);
}

TEST_F(ClassicWindowTest, SizeComesFromTheDescriptionElseTheBackgroundElseTheDesignAndXYIsTheCentre) {
    WriteSolidImage("bg/back.png", 40, 30, kRed);
    struct Case {
        const char* body;
        TWindowRect rect;
    };
    // The design size stays 1280 x 768 without the game's start-up.
    const Case cases[] = {
        {R"(<object name="window" type="window" x="150" y="100" w="200" h="120"/>)", {50, 40, 200, 120}},
        {R"(<object name="window" type="window" x="150" y="100" w="101" h="61"/>)", {100, 70, 101, 61}},
        {R"(<object name="window" type="window" x="150" y="100" image="bg/back"/>)", {130, 85, 40, 30}},
        {R"(<object name="window" type="window" x="150" y="100" h="50" image="bg/back"/>)", {130, 75, 40, 50}},
        {R"(<object name="window" type="window" x="150" y="100"/>)", {-490, -284, 1280, 768}},
        {R"(<object name="ok" type="button" w="40" h="20"/>)", {0, 0, 1280, 768}},
        // A "window" of a kind that describes no window counts as absent.
        {R"(<object name="window" type="rect" x="150" y="100" w="200" h="120"/>)", {0, 0, 1280, 768}},
        {"", {0, 0, 1280, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        WriteUi("sized.xml", c.body);
        TClassicWindow window("ui/sized.xml", true);
        EXPECT_EQ(window.GetX(), c.rect.x);
        EXPECT_EQ(window.GetY(), c.rect.y);
        EXPECT_EQ(window.GetWidth(), c.rect.w);
        EXPECT_EQ(window.GetHeight(), c.rect.h);
    }
    // Controls are made even without a description of the window.
    WriteUi("bare.xml", R"(<object name="ok" type="button" w="40" h="20"/>)");
    TClassicWindow bare("ui/bare.xml", true);
    EXPECT_NE(bare.FindChildByName("ok"), nullptr);
    // A "window" object of the wrong kind is logged and skipped.
    EXPECT_TRUE(harness::LogContains("ui object window of kind 17 is no TUIClassicWindow, skipped"));
}

TEST_F(ClassicWindowTest, TheFadeRunsInOverAlphaTimeAndDownFromWhereItStands) {
    enum Action { kShow, kHide, kUpdate };
    struct Step {
        Action action;
        float dt;
        float alpha;
    };
    struct Case {
        const char* alphaTime;
        std::vector<Step> steps;
    };
    // Show starts at alpha 0 and each update adds dt / alphatime, for example 0.125 / 0.5 = 0.25,
    // clamped at 1. Hide falls at the same rate from wherever alpha stands, so hiding at 0.5 takes
    // 0.25 seconds. An alphatime of 0 jumps straight to 1 on Show and to 0 on Hide.
    const Case cases[] = {
        {"0.5",
         {{kShow, 0, 0},
          {kUpdate, 0.125f, 0.25f},
          {kUpdate, 0.125f, 0.5f},
          {kUpdate, 0.25f, 1},
          {kUpdate, 0.25f, 1},
          {kHide, 0, 1},
          {kUpdate, 0.25f, 0.5f},
          {kUpdate, 0.25f, 0},
          {kUpdate, 0.25f, 0}}},
        // Hidden half-way in: half the time to fade out.
        {"0.5",
         {{kShow, 0, 0}, {kUpdate, 0.25f, 0.5f}, {kHide, 0, 0.5f}, {kUpdate, 0.125f, 0.25f}, {kUpdate, 0.125f, 0}}},
        {"0", {{kShow, 0, 1}, {kUpdate, 0.25f, 1}, {kHide, 0, 0}, {kUpdate, 0.25f, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alphaTime);
        WriteUi("fade.xml", std::string(R"(<object name="window" type="window" w="100" h="50" alphatime=")") +
                                c.alphaTime + R"("/><object name="ok" type="button" w="40" h="20"/>)");
        TClassicWindow window("ui/fade.xml", true);
        // A freshly loaded window is fully opaque before any Show.
        EXPECT_FLOAT_EQ(window.mAlpha, 1.0f);
        int index = 0;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(index++);
            if (step.action == kShow) {
                window.Show();
            } else if (step.action == kHide) {
                window.Hide();
            } else {
                // Update returns false at every step of these fades.
                EXPECT_FALSE(window.Update(step.dt));
            }
            EXPECT_FLOAT_EQ(window.mAlpha, step.alpha);
            EXPECT_FLOAT_EQ(window.GetFadeValue(), step.alpha);
        }
    }
}

TEST_F(ClassicWindowTest, CloseTakesTheWindowOutInTheNextUpdateWithItsResult) {
    WriteUi("dialog.xml", R"(<object name="window" type="window" x="150" y="100" w="100" h="60"/>)");
    auto owned = std::make_unique<TProbeClassicWindow>("ui/dialog.xml", &mLog);
    TProbeClassicWindow* window = owned.get();
    TMyWindowManager::Get()->ShowPopup(std::move(owned));
    // Close only marks the window. It stays a popup until the manager's next update removes and
    // deletes it, and the destructor then logs result 7.
    window->Close(7);
    EXPECT_TRUE(IsPopup(window));
    Step(1);
    EXPECT_FALSE(IsPopup(window));
    EXPECT_EQ(mLog.Take(), (Lines{"deleted with result 7"}));
}

TEST_F(ClassicWindowTest, ButtonsReportToTheWindowUntilAnotherListenerIsGiven) {
    WriteUi("dialog.xml", R"(<object name="window" type="window" x="150" y="100" w="100" h="60"/>
        <object name="ok" type="button" id="5" x="10" y="10" w="40" h="20"/>
        <object name="label" type="imagetext" id="6" x="10" y="35" w="40" h="20"/>)");
    auto owned = std::make_unique<TProbeClassicWindow>("ui/dialog.xml", &mLog);
    TProbeClassicWindow* window = owned.get();
    // The window's id is the parentId that its buttons report.
    window->mId = 9;
    TMyWindowManager::Get()->ShowPopup(std::move(owned));
    // The button stands at 110, 80 on the screen.
    Click(115, 85);
    EXPECT_EQ(mLog.Take(), (Lines{"window click 9 5"}));
    TClickRecorder other;
    window->SetButtonsListener(&other);
    // After SetButtonsListener the button reports only to the new listener, so nothing reaches the
    // window's log.
    Click(115, 85);
    EXPECT_TRUE(mLog.Take().empty());
    EXPECT_EQ(other.lines, (Lines{"other click 5"}));
}

TEST_F(ClassicWindowTest, TheBackgroundStandsWhereTheDescriptionOrMoveToPutItAndFadesWithIt) {
    WriteSolidImage("bg/red.png", 8, 8, kRed);
    WriteUi("small.xml", R"(<object name="window" type="window" x="12" y="12" image="bg/red" alphatime="0.5"/>)");
    auto shown = std::make_unique<TClassicWindow>("ui/small.xml", true);
    TClassicWindow* window = shown.get();
    // x 12 with an 8-pixel-wide background gives a left edge of 12 - 4 = 8.
    ASSERT_EQ(window->GetX(), 8);
    TMyWindowManager::Get()->ShowPopup(std::move(shown));
    Step(4);
    struct Place {
        const char* what;
        std::function<void()> move;
        std::vector<TProbe> pixels;
    };
    const Place places[] = {
        // The description puts the background's top-left at 0, 0, whatever the window's own place.
        {"as loaded", [] {}, {{0, 0, kRedPixel}, {7, 7, kRedPixel}, {8, 7, kBlack}, {7, 8, kBlack}, {8, 8, kBlack}}},
        // MoveTo centres the window and the background on the point.
        {"moved to 20, 16",
         [window] { window->MoveTo(20, 16); },
         {{16, 12, kRedPixel}, {23, 19, kRedPixel}, {15, 12, kBlack}, {24, 19, kBlack}, {0, 0, kBlack}}},
        // A move of the window alone leaves the background where it stands.
        {"moved by 6, 0",
         [window] { window->MoveBy(6, 0); },
         {{16, 12, kRedPixel}, {23, 19, kRedPixel}, {24, 12, kBlack}, {29, 19, kBlack}}},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        place.move();
        BeginCanvas();
        TMyWindowManager::Get()->Draw();
        ExpectPixels(place.pixels);
    }
    // Half-way through the fade-in: half the red over black.
    const std::unique_ptr<TMyWindow> owned = TMyWindowManager::Get()->Remove(window);
    ASSERT_EQ(owned.get(), window);
    window->Show();
    window->Update(0.25f);
    BeginCanvas();
    window->Draw();
    EXPECT_TRUE(NearColor(Pixel(20, 16), {128, 0, 0, 255}));
}

TEST_F(ClassicWindowTest, AWindowOfTheGlobalDescriptionIsTheGameScreenKind) {
    WriteSolidImage("bg/back.png", 40, 30, kRed);
    TiXmlDocument document;
    document.Parse(R"(<interface>
        <object name="board" type="window" x="150" y="100" w="300" h="200" image="bg/back"/>
        <object name="framed" type="window" x="150" y="100" image="bg/back"/>
        <object name="plain" type="rect" x="150" y="100" w="300" h="200"/></interface>)");
    // Windows built by name below read their description from this global holder rather than from
    // a file.
    TUIInfoHolder::GetGlobal()->LoadFromXml(document.RootElement());
    struct Case {
        const char* name;
        bool described;
        TWindowRect rect;
    };
    // "board" has its own size and stands at 0, 0 rather than centred. "framed" takes its size
    // from the image and is centred on 150, 100 at 130, 85. A rect or a missing name counts as
    // undescribed and covers the design size.
    const Case cases[] = {
        {"board", true, {0, 0, 300, 200}},
        {"framed", true, {130, 85, 40, 30}},
        {"plain", false, {0, 0, 1280, 768}},
        {"missing", false, {0, 0, 1280, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TClassicWindow window{std::string(c.name)};
        // A window built by name gets id 4, no holder and no children, whatever its description
        // holds.
        EXPECT_EQ(window.mId, 4);
        EXPECT_EQ(window.GetHolder(), nullptr);
        EXPECT_TRUE(window.mChildren.empty());
        EXPECT_EQ(window.GetDescription() != nullptr, c.described);
        EXPECT_EQ(window.GetX(), c.rect.x);
        EXPECT_EQ(window.GetY(), c.rect.y);
        EXPECT_EQ(window.GetWidth(), c.rect.w);
        EXPECT_EQ(window.GetHeight(), c.rect.h);
    }
}

} // namespace
