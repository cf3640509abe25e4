// Interface files, cursors, font descriptions and event generators whose numbers are the extremes a broken
// or hostile file can hold (the ends of int, far beyond any screen, infinities and not-a-number): each
// loads, logs what it held, is shown, pointed at and drawn for a few frames, and stays within a bounded
// time and memory.

#include <climits>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "dialogs_fixture.h"
#include "graphics/bounded_run.h"
#include "graphics/font_image.h"
#include "tutorial_panel.h"
#include "windows/classic_window.h"
#include "windows/event_generator.h"
#include "windows/tutorial_window.h"

namespace {

using harness::LogContains;

// Frames each shown window is clicked, updated and drawn for. Cursors run three times this many
// per cursor name, and generators ten times this many updates.
constexpr int kFrames = 24;

// Picks which helper of the fixture plays a case's body in the test's switch.
enum class TKind { kClassic, kFly, kTutorial, kCursors, kFont, kGenerator };

// One case: what kind of file it is, its text, and the log lines its loading must leave.
struct TExtremeCase {
    TKind kind;
    // The file's body: the objects of an interface file, the steps of a tutorial, the cursors of a cursor
    // file, a font description or a generator element.
    std::string body;
    // Lines that must each appear in the log once the case has run. An empty list leaves only the
    // bounded run's check.
    std::vector<std::string> lines;
};

// Log suffix expected for an attribute set to 2147483647. Held("ui object window", "x") gives "ui
// object window: x 2147483647 held at 536870912".
const char* const kHeld = " 2147483647 held at 536870912";
// Log suffix expected for an attribute set to -2147483648, passed as Held's third argument.
const char* const kHeldLow = " -2147483648 held at -536870912";

// Builds an expected log line as owner, colon, attribute name, then the held suffix. The suffix
// defaults to the one for 2147483647.
std::string Held(const std::string& owner, const std::string& attribute, const char* held = kHeld) {
    return owner + ": " + attribute + held;
}

const std::vector<TExtremeCase>& Cases() {
    // A function-local static, so the table is built once on the first call and handed out by
    // reference without copying.
    static const std::vector<TExtremeCase> cases = {
        {TKind::kClassic,
         R"(<object name="window" type="window" x="2147483647" y="-2147483648" w="2147483647" h="-2147483648"
                    alphatime="1e30"/>
            <object name="ok" type="button" id="1" x="10" y="10" w="40" h="20" text="A" font="tiny"/>)",
         {Held("ui object window", "x"), Held("ui object window", "y", kHeldLow),
          "ui object window: alphatime 1e+30 held at 5.36871e+08"}},
        {TKind::kClassic,
         R"(<object name="window" type="window" x="2147483647" y="-2147483648" w="-2147483648" h="2147483647"/>
            <object name="far" type="button" id="1" rect="2147483647.-2147483648.2147483647.2147483647"
                    normalrect="0.0.2147483647.2147483647" overrect="-2147483648.0.1.1" downrect="0.2147483647.1.1"
                    disabledrect="0.0.-2147483648.1" textrect="2147483647.2147483647.2147483647.2147483647"
                    hintx="2147483647" hinty="-2147483648" textashint="1" captionoffx="2147483647"
                    captionoffy="-2147483648" minalpha="inf" vh="2147483647" vw="-2147483648"
                    downtextoff="-2147483648" scale="1e30" text="A" font="tiny"/>
            <object name="tall" type="button" id="2" x="0" y="0" w="16777216" h="65536" states="2147483647"
                    vh="2147483647" vw="2147483647" minalpha="-1e30" text="A" font="tiny"/>
            <object name="regen" type="regenerbutton2" id="3" w="40" h="20" offx="2147483647" offy="-2147483648"
                    time1="-inf"/>
            <object name="video" type="regenervideobutton2" id="4" w="40" h="20" over2x="2147483647"
                    blockedy="-2147483648" fillalpha="1e30"/>)",
         {Held("ui object far", "rect"), Held("ui object far", "normalrect"), Held("ui object far", "hintx"),
          Held("ui object far", "downtextoff", kHeldLow), "ui object far: minalpha inf held at 5.36871e+08",
          "ui object far: scale 1e+30 held at 5.36871e+08", "ui object tall: states 2147483647 held at 4096",
          Held("ui object regen", "offx"), "ui object regen: time1 -inf held at -5.36871e+08",
          Held("ui object video", "over2x"), "ui object video: fillalpha 1e+30 held at 5.36871e+08"}},
        {TKind::kClassic,
         R"(<style name="huge" type="button" w="2147483647" h="-2147483648" captionoffx="2147483647"
                   minalpha="nan" vh="2147483647" vw="2147483647" downtextoff="2147483647" scale="-inf"
                   normalrect="0.0.2147483647.2147483647" states="-2147483648"/>
            <style name="track" type="slider" xoffset="2147483647" yoffset="-2147483648" value="1e30"
                   ytumboffset="2147483647" tumbw="2147483647" tumbh="-2147483648"/>
            <style name="words" type="text" w="2147483647" h="2147483647" valign="-2147483648"/>
            <object name="window" type="window" x="150" y="100" w="200" h="120"/>
            <object name="styled" type="button" id="1" style="huge" text="A" font="tiny"/>
            <object name="vol" type="slider" style="track" x="10" y="10"/>
            <object name="says" type="imagetext" style="words" text="A" font="tiny"/>)",
         {Held("ui style huge", "w"), Held("ui style huge", "h", kHeldLow), "ui style huge: minalpha nan held at 0",
          Held("ui style huge", "normalrect"), Held("ui style track", "xoffset"),
          "ui style track: value 1e+30 held at 5.36871e+08", Held("ui style words", "w")}},
        {TKind::kClassic,
         R"(<object name="window" type="window" x="2147483647" y="-2147483648" w="-2147483648" h="2147483647"/>
            <object name="vol" type="slider" x="2147483647" y="10" xoffset="-2147483648" value="-inf"
                    tumbw="16777216" tumbh="16777216" tumb="c/strip"/>
            <object name="pic" type="image" x="10" y="10" w="2147483647" h="2147483647" a="nan" drawmode="2147483647"
                    checkedx="2147483647" checkedy="-2147483648" draw1x="2147483647" draw2y="-2147483648" draw2="1"
                    checked="1" image="c/strip" image2="c/strip" imagechecked="c/strip"/>
            <object name="fit" type="image" x="2147483647" y="2147483647" w="-2147483648" h="2147483647" drawmode="1"
                    draw1x="2147483647" draw1y="2147483647" image="c/strip"/>
            <object name="label" type="imagetext" font="tiny" x="-2147483648" y="2147483647" w="2147483647"
                    h="-2147483648" text="A" flags="-2147483648"/>
            <object name="field" type="edit" font="tiny" x="2147483647" y="2147483647" w="2147483647"
                    h="2147483647"/>
            <object name="list" type="listbox" rows="2147483647" cols="-2147483648" tx="2147483647" time="inf"/>
            <object name="tools" type="toolholder" slotcount="2147483647" cellw="2147483647" cellh="-2147483648"
                    uptime="nan" hidetime="1e30" activebox="2147483647.0.0.0"/>
            <object name="hint" type="hintbox" tx="2147483647" ty="-2147483648"/>)",
         {Held("ui object vol", "x"), Held("ui object vol", "xoffset", kHeldLow),
          "ui object vol: value -inf held at -5.36871e+08", "ui object pic: a nan held at 0",
          Held("ui object pic", "checkedx"), Held("ui object label", "x", kHeldLow), Held("ui object field", "w"),
          "ui object list: rows 2147483647 held at 4096", "ui object list: time inf held at 5.36871e+08",
          "ui object tools: slotcount 2147483647 held at 4096", Held("ui object tools", "activebox"),
          Held("ui object hint", "tx")}},
        {TKind::kFly,
         R"(<object name="window" type="flywindow" w="100" h="60" x="2147483647" y="-2147483648" x1="-2147483648"
                    y1="2147483647" x2="2147483647" y2="-2147483648" time="1e30" stay="nan" fade="1"
                    alphatime="-inf"/>
            <object name="ok" type="button" id="3" x="10" y="10" w="40" h="20"/>)",
         {Held("ui object window", "x1", kHeldLow), Held("ui object window", "y2", kHeldLow),
          "ui object window: time 1e+30 held at 5.36871e+08", "ui object window: stay nan held at 0"}},
        {TKind::kFly,
         R"(<object name="window" type="flywindow" w="100" h="60" x="16777216" y="65536" x1="0" y1="0" x2="-1"
                    y2="-1" time="nan" stay="inf"/>)",
         {"ui object window: time nan held at 0", "ui object window: stay inf held at 5.36871e+08"}},
        {TKind::kTutorial,
         R"(<object name="Far" type="tutorial" x="2147483647" y="-2147483648" statestr="Far">
              <arrow x="2147483647" y="-2147483648" cx="2147483647" cy="2147483647" a="2147483647" scale="1e30"
                     scalemin="-inf" scalemax="inf" scaletime="nan" alphamin="-1e30" alphamax="1e30"
                     alphatime="0"/></object>
            <object name="Panel" type="tutorialwindow" x1="2147483647" y2="-2147483648" w2="2147483647"
                    fs1="2147483647"/>)",
         {Held("ui object Far", "x"), Held("ui object Far arrow", "cx"), Held("ui object Far arrow", "a"),
          "ui object Far arrow: scale 1e+30 held at 5.36871e+08", "ui object Far arrow: scaletime nan held at 0",
          Held("ui object Panel", "x1"), Held("ui object Panel", "fs1")}},
        {TKind::kCursors,
         R"(<cursor name="default" filename="c/strip" rect="2147483647,-2147483648,2147483647,2147483647"
                    hotspot="-2147483648,2147483647" frames="2147483647" speed="-inf"/>
            <cursor name="hand" filename="c/strip" rect="0,0,1,2147483647" frames="16777216" speed="0"/>
            <cursor name="drag" filename="c/strip" hotspot="99999999999,-99999999999" speed="nan"/>)",
         {Held("cursor default", "rect"), Held("cursor default", "hotspot", kHeldLow),
          "cursor default: frames 2147483647 held at 4096", "cursor default: speed -inf held at 0",
          Held("cursor hand", "rect"), "cursor hand: frames 16777216 held at 4096",
          "cursor drag: hotspot 99999999999 held at 536870912", "cursor drag: speed nan held at 0"}},
        {TKind::kFont,
         "SetDefaultPointSize 2147483647;\n"
         "CreateLayer Main;\n"
         "LayerSetImage Main 'tiny.png';\n"
         "LayerPointRange Main -2147483648 2147483647;\n"
         "LayerSetPointSize Main 65536;\n"
         "LayerSetAscent Main -2147483648;\n"
         "LayerSetAscentPadding Main 2147483647;\n"
         "LayerSetLineSpacingOffset Main -2147483648;\n"
         "LayerSetOffset Main (2147483647 -2147483648);\n"
         "LayerSetImageMap Main ('A' 'B' ' ') ((0 0 3 4) (3 0 2 4) (5 0 2 4));\n"
         "LayerSetCharWidths Main ('A' 'B' ' ') (2147483647 -2147483648 16777216);\n"
         "LayerSetSpacing Main 2147483647;\n"
         "LayerSetCharOffsets Main ('A' 'B') ((2147483647 -2147483648) (-2147483648 2147483647));\n"
         "LayerSetKerningPairs Main ('AB' 'BA') (2147483647 -2147483648);\n"
         "LayerSetBaseOrder Main 2147483647;\n"
         "LayerSetCharOrders Main ('A' 'B') (2147483647 -2147483648);\n"
         "LayerSetColorMult Main (99999999999999999999999999999999999999999 -999999999999999999999999999999 0 1);\n"
         "CreateHorzSpanRectList Spans (2147483647 0 1 -2147483648) (2147483647 2147483647);\n"
         "CreateLayerFrom Copy Main;\n"
         "LayerSetPointSize Copy -2147483648;\n",
         {Held("fonts/extreme.txt", "SetDefaultPointSize"), Held("fonts/extreme.txt", "LayerPointRange", kHeldLow),
          Held("fonts/extreme.txt", "LayerSetAscent", kHeldLow), Held("fonts/extreme.txt", "LayerSetOffset"),
          Held("fonts/extreme.txt", "LayerSetCharWidths"), Held("fonts/extreme.txt", "LayerSetCharOffsets"),
          Held("fonts/extreme.txt", "LayerSetBaseOrder"), Held("fonts/extreme.txt", "LayerSetCharOrders"),
          Held("fonts/extreme.txt", "CreateHorzSpanRectList"),
          Held("fonts/extreme.txt", "LayerSetPointSize", kHeldLow)}},
        // Each Define names the one before ten times: copied out whole, the last would hold 10^12 numbers.
        {TKind::kFont,
         "Define D0 (1 1 1 1 1 1 1 1 1 1);\n"
         "Define D1 (D0 D0 D0 D0 D0 D0 D0 D0 D0 D0);\nDefine D2 (D1 D1 D1 D1 D1 D1 D1 D1 D1 D1);\n"
         "Define D3 (D2 D2 D2 D2 D2 D2 D2 D2 D2 D2);\nDefine D4 (D3 D3 D3 D3 D3 D3 D3 D3 D3 D3);\n"
         "Define D5 (D4 D4 D4 D4 D4 D4 D4 D4 D4 D4);\nDefine D6 (D5 D5 D5 D5 D5 D5 D5 D5 D5 D5);\n"
         "Define D7 (D6 D6 D6 D6 D6 D6 D6 D6 D6 D6);\nDefine D8 (D7 D7 D7 D7 D7 D7 D7 D7 D7 D7);\n"
         "Define D9 (D8 D8 D8 D8 D8 D8 D8 D8 D8 D8);\nDefine D10 (D9 D9 D9 D9 D9 D9 D9 D9 D9 D9);\n"
         "Define D11 (D10 D10 D10 D10 D10 D10 D10 D10 D10 D10);\n",
         {"Font Descriptor Error in fonts/extreme.txt: Lists Too Large"}},
        {TKind::kGenerator,
         R"(<generator time="1e30" duration="inf" delay="-inf" delayduration="nan" count="2147483647"
                       id="-2147483648" play="1"/>)",
         {"event generator -2147483648: time 1e+30 held at 5.36871e+08",
          "event generator -2147483648: duration inf held at 5.36871e+08",
          "event generator -2147483648: delayduration nan held at 0"}},
        {TKind::kGenerator, R"(<generator time="0" duration="0" count="-2147483648" id="7" play="1"/>)", {}},
    };
    // Every case reaches the test through this reference. The order of the list is the order in
    // which cases run in one fixture.
    return cases;
}

// Adds, for each kind of case, a helper that loads the body and drives it for a number of frames.
// The test then checks the log and the bounded run.
class ExtremeNumbersTest : public wintest::DialogsTest {
protected:
    // Runs once per test, before the cases loop. Everything written here is shared by all cases.
    void SetUp() override {
        DialogsTest::SetUp();
        // An 8 x 4 image whose left four columns are red and right four green. Cases refer to it
        // as "c/strip" for cursors, images and the slider's tumb.
        WriteImage("c/strip.png", 8, 4, [](int x, int) { return x < 4 ? kRed : kGreen; });
        // Writes the tutorial panel interface file the fixture keeps in tutorial_panel.h, beside
        // the cases' own interface files.
        WriteUi("tutorial.xml", windowstest::kTutorialPanelFile);
    }

    // Shown as a popup, pointed at where its controls may be, updated and drawn; then taken away.
    void Play(std::unique_ptr<TMyWindow> window) {
        // The pointer is taken before the move, since after ShowPopup the unique_ptr is empty and
        // Remove still needs to name the window.
        TMyWindow* shown = window.get();
        TMyWindowManager::Get()->ShowPopup(std::move(window));
        PlayFrames();
        // Removing it here keeps each case's window from staying on screen during the next case.
        TMyWindowManager::Get()->Remove(shown);
    }

    void PlayFrames() {
        for (int frame = 0; frame < kFrames; ++frame) {
            // The pointer walks the 300 x 200 area in steps of 13 and 7. Frame 5 is at 65, 35 and
            // frame 23 at 299, 161.
            const int x = frame * 13 % 300, y = frame * 7 % 200;
            // Click, one frame of update, then a fresh canvas and a draw, so every frame both
            // handles input and renders.
            Click(x, y);
            Step(1);
            BeginCanvas();
            TMyWindowManager::Get()->Draw();
        }
    }

    void PlayTutorial(const std::string& steps) {
        TiXmlDocument document;
        // The steps are wrapped in one root element because TinyXML needs a single root, and
        // LoadFromXml is given that root.
        document.Parse(("<interface>" + steps + "</interface>").c_str());
        // ASSERT_FALSE in a void helper returns from the helper only. On a parse error the
        // tutorial is neither loaded nor shown.
        ASSERT_FALSE(document.Error()) << document.ErrorDesc();
        TUIInfoHolder::GetGlobal()->LoadFromXml(document.RootElement());
        // "Far" is the name and statestr of the tutorial object in the tutorial case, so the
        // loaded steps are the ones shown.
        ShowTutorial("Far", false, -1);
        PlayFrames();
        // Hidden again so the next case starts without a tutorial on screen.
        HideTutorial();
    }

    void PlayCursors(const std::string& body) {
        // Drops any cursor set held from an earlier case, so the Get below creates a set that
        // loads the file just written.
        TGameCursors::Release();
        // The cursors are wrapped as data, then cursors, the layout the cursor file is written in.
        ASSERT_TRUE(harness::WriteFile(Root() + "/assets/cursors.xml", "<data><cursors>" + body + "</cursors></data>"));
        TGameCursors* cursors = TGameCursors::Get();
        cursors->Load("cursors.xml");
        // All three names are selected in every cursor case, including names the case may lack or
        // define with extreme values.
        for (const char* name : {"default", "hand", "drag"}) {
            cursors->Select(name);
            for (int frame = 0; frame < kFrames * 3; ++frame) {
                // The pointer moves right while going above the top, reaching 71, -71 in the last
                // frame.
                cursors->mPointerX = frame;
                cursors->mPointerY = -frame;
                // 72 updates of 0.05 s give each cursor 3.6 s of animation at its extreme frame
                // count and speed.
                cursors->Update(0.05f);
                BeginCanvas();
                cursors->Draw();
            }
        }
        // Released again so later cases and tests do not see these cursors.
        TGameCursors::Release();
    }

    void PlayFont(const std::string& description) {
        ASSERT_TRUE(harness::WriteFile(Root() + "/assets/fonts/extreme.txt", description));
        // The font is built from the description just written. The Lists Too Large case must fail
        // here without expanding its Defines.
        ImageFont font("fonts/extreme.txt");
        // Three point sizes times three scales give nine draws, each with the extreme sizes and
        // scales mixed in.
        for (int pointSize : {8, INT_MAX, INT_MIN}) {
            font.SetPointSize(pointSize);
            for (float scale : {1.0f, 1e30f, -1e30f}) {
                font.SetScale(scale);
                std::vector<TFontRect> rects;
                int advance = 0;
                BeginCanvas();
                // Draws "ABAB A" in white at 2, 20. It fills rects and advance so the layout paths
                // that report glyph boxes also run.
                font.DrawStringW(2, 20, L"ABAB A", 0xFFFFFFFFu, 0, &rects, &advance, true);
                // Results are discarded; these calls only need to finish within the bounded run.
                font.GetTextWidthW(L"ABAB A");
                font.GetLineHeight();
            }
        }
        // Labels measure, wrap and cut their texts with it.
        TiXmlDocument fonts;
        fonts.Parse("<fonts><font id='extreme' name='fonts/extreme.txt'/></fonts>");
        // Registers the id "extreme" for the described font, so the interface objects below can
        // name it with font="extreme".
        TFontRegistry::GetInstance()->LoadXml(fonts.RootElement());
        // The wrapped label puts twelve words into 50 pixels, the second label puts twenty letters
        // into 60 pixels with flags 1, and the button's caption uses the font as well.
        WriteUi("extreme.xml", R"(<object name="window" type="window" x="150" y="100" w="200" h="120"/>
            <object name="wrapped" type="imagetext" font="extreme" x="0" y="0" w="50" h="40" wrapped="1"
                    text="AB BA AB BA AB BA AB BA AB BA AB BA"/>
            <object name="line" type="imagetext" font="extreme" x="0" y="50" w="60" h="20" flags="1"
                    text="ABABABABABABABABABAB"/>
            <object name="ok" type="button" id="1" x="0" y="80" w="40" h="20" font="extreme" text="AB A"/>)");
        Play(std::make_unique<TClassicWindow>("ui/extreme.xml", true));
    }

    // Static, as it uses no fixture state. The generator is only updated, never shown or drawn.
    static void PlayGenerator(const std::string& element) {
        TiXmlDocument document;
        document.Parse(element.c_str());
        ASSERT_FALSE(document.Error()) << document.ErrorDesc();
        TEventGenerator generator;
        generator.LoadFromXml(document.RootElement());
        // 240 updates of 0.125 s give the generator 30 s of time to fire with its extreme times
        // and counts.
        for (int frame = 0; frame < kFrames * 10; ++frame) {
            generator.Update(0.125f);
        }
    }
};

TEST_F(ExtremeNumbersTest, InterfaceFilesCursorsFontsAndGenerators) {
    // All cases run inside one test and one fixture, one after another.
    for (const TExtremeCase& c : Cases()) {
        // The body is added to every failure message, so a failing check names its case.
        SCOPED_TRACE(c.body);
        // Built before the case's work so the Check at the end covers all of it, including
        // loading.
        harness::TBoundedRun run(c.body);
        // Classic and fly windows read the body from an interface file. The other kinds go to
        // their helpers.
        switch (c.kind) {
        case TKind::kClassic:
            WriteUi("extreme.xml", c.body);
            Play(std::make_unique<TClassicWindow>("ui/extreme.xml", true));
            break;
        case TKind::kFly:
            WriteUi("extreme.xml", c.body);
            // A fly window with no listener, shown like a classic one.
            Play(std::make_unique<TFlyWindow>(nullptr, true, "ui/extreme.xml"));
            break;
        case TKind::kTutorial:
            PlayTutorial(c.body);
            break;
        case TKind::kCursors:
            PlayCursors(c.body);
            break;
        case TKind::kFont:
            PlayFont(c.body);
            break;
        case TKind::kGenerator:
            PlayGenerator(c.body);
            break;
        }
        // Each expected line is checked on its own, and the failure message repeats the line that
        // was not found.
        for (const std::string& line : c.lines) {
            EXPECT_TRUE(LogContains(line)) << line;
        }
        // Checked after the log, so a case that overruns still reports which of its lines were
        // missing.
        run.Check();
    }
}

} // namespace
