/*
 * Checks how a UI description holder turns XML into boxes and styles: the class and kind code each
 * type string yields, the order in which styles and objects are read and found, what a second load
 * adds, how a window holder borrows styles from the global holder, and how the checked look-up
 * refuses a box and logs it. Subclass holders add their own types and show the order in which
 * boxes and styles are deleted. File tests write descriptions under a temporary data root and
 * check the log lines. Each test loads text or files, then reads back names, fields and log lines
 * through harness helpers. The fixture releases the shared holder and XML root after every test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <typeindex>
#include <typeinfo>

#include "app/app_config.h"
#include "app/xml_reader.h"
#include "harness/harness.h"
#include "ui_fields.h"

namespace {

using uitest::FieldOf;
using uitest::LoadText;

// The global holder outlives a test unless it is released.
class UIInfoHolderTest : public testing::Test {
protected:
    // The global holder and the XML root are process-wide, so both are released after every test,
    // including the file tests that load the global description.
    void TearDown() override {
        TUIInfoHolder::ReleaseGlobal();
        ReleaseXmlRoot();
    }
};

// The log lines written after the first `count` lines.
std::vector<std::string> LogLinesAfter(size_t count) {
    // Keeps only the lines logged after `count`; with 5 lines and a count of 3 the last 2 remain,
    // and a count of 7 is clamped to 5 so the result is empty rather than an erase past the end.
    std::vector<std::string> lines = harness::LogLines();
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(std::min(count, lines.size())));
    return lines;
}

// Object names in the holder's own order, duplicates and empty names included, so a comparison
// pins both which objects were kept and their order.
std::vector<std::string> NamesOf(const TUIInfoHolder& holder) {
    std::vector<std::string> names;
    for (const auto& box : holder.GetObjects()) {
        names.push_back(box->mName);
    }
    return names;
}

TEST_F(UIInfoHolderTest, MakesTheClassAndKindOfEachType) {
    struct Case {
        const char* type;
        int kind;
        std::type_index cls;
    };
    // Several types share kind 17 with different classes, so each case checks the kind and the
    // dynamic class; the empty type string behaves like "rect".
    const Case cases[] = {
        {"button", 0, typeid(TUIMyButton)},
        {"regenervideobutton2", 0, typeid(TRegenerateVideoButton2Info)},
        {"listbox", 4, typeid(TUIListBox)},
        {"toolholder", 5, typeid(TUIToolHolder)},
        {"regenerbutton2", 6, typeid(TUIRegenerateButton2Info)},
        {"text", 8, typeid(TUIText)},
        {"imagetext", 9, typeid(TUIImageText)},
        {"tutorialwindow", 10, typeid(TUITutorialWindow)},
        {"tutorial", 11, typeid(TUITutorial)},
        {"window", 12, typeid(TUIClassicWindow)},
        {"flywindow", 13, typeid(TUIFlyWindow)},
        {"slider", 14, typeid(TUIBaseSlider)},
        {"edit", 15, typeid(TUIEdit)},
        {"image", 16, typeid(TUIMyImage)},
        {"rect", 17, typeid(TUIBaseBox)},
        {"", 17, typeid(TUIBaseBox)},
        {"hintbox", 17, typeid(TUIHintBox)},
        {"backbox", 17, typeid(TUIBackBox)},
        {"taskbox", 17, typeid(TUITaskBox)},
        {"lockinterfbtn", 18, typeid(TUILockInterfButton)},
    };
    for (const Case& c : cases) {
        TUIInfoHolder holder;
        // Each case builds a one-object document by splicing the type string into the type
        // attribute.
        LoadText(holder, std::string(R"(<ui><object name="b" type=")") + c.type + R"("/></ui>)");
        const TUIBaseBox* box = holder.FindObject("b");
        ASSERT_NE(box, nullptr) << c.type;
        EXPECT_EQ(box->mKind, c.kind) << c.type;
        // typeid on the dereferenced polymorphic pointer gives the dynamic class, so a box of the
        // right kind but a wrong class still fails.
        EXPECT_EQ(std::type_index(typeid(*box)), c.cls) << c.type;
    }
    // Types compare exactly: anything else is skipped; an object without a "type" is a plain rectangle.
    TUIInfoHolder holder;
    LoadText(holder, R"(<ui><object name="a" type="Button"/><object name="c" type="button "/>
        <object name="d" type="frame"/><object name="e"/></ui>)");
    // Only "e", which has no type attribute, survives the four objects above.
    EXPECT_EQ(NamesOf(holder), std::vector<std::string>{"e"});
}

TEST_F(UIInfoHolderTest, StylesBeforeObjectsFirstOfANameAndLookUps) {
    TUIInfoHolder holder;
    LoadText(holder, R"(<ui>
        <object name="early" style="s"/>
        <style name="s" w="10"/>
        <style name="s" w="20"/>
        <style name="t" type="Text" w="30"/>
        <style w="40"/>
        <object name="twin" id="1"/>
        <object name="twin" id="2"/>
        <object id="5"/>
        <object name="u" style="t"/>
        <object name="v" style=""/>
        <group><object name="nested"/><style name="n" w="50"/></group>
        <object name="late" style="s"/>
      </ui>)");
    // "early" precedes its style, "nested" is missing, both twins and the nameless object are
    // kept, and document order holds.
    EXPECT_EQ(NamesOf(holder), (std::vector<std::string>{"early", "twin", "twin", "", "u", "v", "late"}));
    // "early" gets 10 though its style comes later, so all styles are in place before any object
    // is built; "late" also gets 10 because the second style named "s" is ignored.
    EXPECT_EQ(FieldOf(holder, "early", "w"), "10");
    EXPECT_EQ(FieldOf(holder, "late", "w"), "10");
    // FindObject returns the first of two objects that share a name.
    EXPECT_EQ(FieldOf(holder, "twin", "id"), "1");
    // A nameless object is kept under the empty name and can be found by it.
    EXPECT_EQ(FieldOf(holder, "", "id"), "5");
    // A style of an unknown type is skipped; a nameless one is kept but no box can name it.
    EXPECT_EQ(holder.FindStyle("t"), nullptr);
    // "u" names the skipped style "t", whose type "Text" does not match any known type exactly, so
    // its width stays at the default 0.
    EXPECT_EQ(FieldOf(holder, "u", "w"), "0");
    ASSERT_NE(holder.FindStyle(""), nullptr);
    EXPECT_EQ(FieldOf(holder, "v", "w"), "0");
    EXPECT_EQ(FieldOf(holder, "", "w"), "0");
    // Only direct children of the root are read.
    EXPECT_EQ(holder.FindObject("nested"), nullptr);
    EXPECT_EQ(holder.FindStyle("n"), nullptr);
    // Names are matched whole: neither a prefix nor a longer name finds "twin".
    EXPECT_EQ(holder.FindObject("twi"), nullptr);
    EXPECT_EQ(holder.FindObject("twins"), nullptr);
}

TEST_F(UIInfoHolderTest, ASecondRootAddsWithoutReplacing) {
    TUIInfoHolder holder;
    LoadText(holder, R"(<ui><style name="s" w="10"/><object name="a" id="1"/></ui>)");
    LoadText(holder, R"(<ui><style name="s" w="20"/><style name="r" w="30"/>
        <object name="b" style="s"/><object name="a" id="2" style="r"/></ui>)");
    // The second load appends its objects after the first load's, so the name "a" now appears
    // twice.
    EXPECT_EQ(NamesOf(holder), (std::vector<std::string>{"a", "b", "a"}));
    // The look-up still returns the first "a", loaded before the second root.
    EXPECT_EQ(FieldOf(holder, "a", "id"), "1");
    // The second definition of "s" is ignored because a style of that name already exists, so "b"
    // gets the first load's width 10.
    EXPECT_EQ(FieldOf(holder, "b", "w"), "10");
    // A style new in the second load is accepted and reaches the last "a".
    EXPECT_EQ(holder.GetObjects().back()->mW, 30);
    // A null root adds nothing and keeps the three objects loaded so far.
    holder.LoadFromXml(nullptr);
    EXPECT_EQ(holder.GetObjects().size(), 3u);
}

TEST_F(UIInfoHolderTest, AWindowFileFindsMissingStylesInTheGlobalHolder) {
    LoadText(*TUIInfoHolder::GetGlobal(), R"(<ui>
        <style name="shared" w="11" color="255.0.0.255"/>
        <style name="both" w="22"/>
        <object name="g" style="absent"/>
      </ui>)");
    TUIInfoHolder window;
    LoadText(window, R"(<ui>
        <style name="both" w="33"/>
        <object name="own" style="both"/>
        <object name="borrowed" style="shared"/>
        <object name="none" style="absent" w="4"/>
      </ui>)");
    // The window's own style wins over the global one of the same name.
    EXPECT_EQ(FieldOf(window, "own", "w"), "33");
    // "shared" is absent from the window file, so its width and colour come from the global
    // holder.
    EXPECT_EQ(FieldOf(window, "borrowed", "w"), "11");
    EXPECT_EQ(FieldOf(window, "borrowed", "color"), "255.0.0.255");
    // "absent" exists in neither holder, so the object keeps its own attribute.
    EXPECT_EQ(FieldOf(window, "none", "w"), "4");
    // Global styles are consulted, never copied.
    EXPECT_EQ(window.FindStyle("shared"), nullptr);
    // In the global holder itself an unknown style leaves the width at 0.
    EXPECT_EQ(FieldOf(*TUIInfoHolder::GetGlobal(), "g", "w"), "0");
}

TEST_F(UIInfoHolderTest, CheckedLookUpTreatsAnotherKindAsAbsent) {
    TUIInfoHolder holder;
    LoadText(holder, R"(<ui>
        <object name="window" type="window"/><object name="fly" type="flywindow"/>
        <object name="step" type="tutorial"/><object name="plain"/><object name="hint" type="hintbox"/>
        <object name="btn" type="button"/><object name="video" type="regenervideobutton2"/>
        <object name="lock" type="lockinterfbtn"/><object name="label" type="imagetext"/>
        <object name="edit" type="edit"/>
      </ui>)");
    struct Case {
        const char* what;
        std::function<bool()> found;
        bool expected;
        std::string logLine;
    };
    // "plain" and "hint" share kind 17 yet only "hint" passes as a hint box, so class decides
    // there; "fly" passes as a classic window, so a derived class is accepted. A refusal names the
    // object, its kind and the requested class.
    const Case cases[] = {
        {"window as window", [&] { return FindUIObject<TUIClassicWindow>(holder, "window"); }, true, ""},
        {"fly as window", [&] { return FindUIObject<TUIClassicWindow>(holder, "fly"); }, true, ""},
        {"fly as fly", [&] { return FindUIObject<TUIFlyWindow>(holder, "fly"); }, true, ""},
        {"window as fly", [&] { return FindUIObject<TUIFlyWindow>(holder, "window"); }, false,
         "ui object window of kind 12 is no TUIFlyWindow, skipped"},
        {"plain as window", [&] { return FindUIObject<TUIClassicWindow>(holder, "plain"); }, false,
         "ui object plain of kind 17 is no TUIClassicWindow, skipped"},
        {"step as step", [&] { return FindUIObject<TUITutorial>(holder, "step"); }, true, ""},
        {"window as step", [&] { return FindUIObject<TUITutorial>(holder, "window"); }, false,
         "ui object window of kind 12 is no TUITutorial, skipped"},
        {"hint as hint box", [&] { return FindUIObject<TUIHintBox>(holder, "hint"); }, true, ""},
        {"plain as hint box", [&] { return FindUIObject<TUIHintBox>(holder, "plain"); }, false,
         "ui object plain of kind 17 is no TUIHintBox, skipped"},
        {"video as button", [&] { return FindUIObject<TUIMyButton>(holder, "video"); }, true, ""},
        {"lock as button", [&] { return FindUIObject<TUIMyButton>(holder, "lock"); }, true, ""},
        {"label as button", [&] { return FindUIObject<TUIMyButton>(holder, "label"); }, false,
         "ui object label of kind 9 is no TUIMyButton, skipped"},
        {"edit as text", [&] { return FindUIObject<TUIText>(holder, "edit"); }, true, ""},
        {"edit as label", [&] { return FindUIObject<TUIImageText>(holder, "edit"); }, false,
         "ui object edit of kind 15 is no TUIImageText, skipped"},
        {"absent as window", [&] { return FindUIObject<TUIClassicWindow>(holder, "nothing"); }, false, ""},
    };
    for (const Case& c : cases) {
        // Only lines logged during the look-up are compared: a pass or a missing name logs
        // nothing, a refusal exactly one line.
        size_t linesBefore = harness::LogLines().size();
        EXPECT_EQ(c.found(), c.expected) << c.what;
        EXPECT_EQ(LogLinesAfter(linesBefore),
                  c.logLine.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.logLine})
            << c.what;
    }
}

// A holder of its own kind: one further type, a label row with a kind code of its own; every other
// type goes to the engine's tables.
class RowBox : public TUIImageText {
public:
    // Setting the kind after the base load makes 7 the final value, whatever the base load writes.
    void LoadFromXml(const TiXmlElement* element) override {
        TUIImageText::LoadFromXml(element);
        mKind = 7;
    }
};

class RowHolder : public TUIInfoHolder {
public:
    std::unique_ptr<TUIBaseBox> CreateObject(const std::string& type) override {
        // Only "row" is new; every other type, including unknown ones, is left to the base
        // factory.
        return type == "row" ? std::make_unique<RowBox>() : TUIInfoHolder::CreateObject(type);
    }
};

TEST_F(UIInfoHolderTest, ASubclassHolderAddsTypesAndKindsStayChecked) {
    const char* xml = R"(<ui><style name="txt" type="text" font="caption" wrapped="1"/>
        <object name="r" type="row" style="txt"/><object name="l" type="imagetext" style="txt"/></ui>)";
    RowHolder rows;
    LoadText(rows, xml);
    // The row got its own kind but still took the "text" style's font and wrap flag.
    EXPECT_EQ(FieldOf(rows, "r", "kind"), "7");
    EXPECT_EQ(FieldOf(rows, "r", "font"), "caption");
    EXPECT_EQ(FieldOf(rows, "r", "wrapped"), "1");
    EXPECT_EQ(FieldOf(rows, "l", "kind"), "9");
    // The row is an image-text box by class but not by kind, so a label look-up does not take it.
    EXPECT_EQ(FindUIObject<TUIImageText>(rows, "r"), nullptr);
    EXPECT_TRUE(harness::LogContains("ui object r of kind 7 is no TUIImageText, skipped"));
    EXPECT_NE(FindUIObject<TUIImageText>(rows, "l"), nullptr);
    // A base-box look-up accepts the row whatever its kind.
    EXPECT_NE(FindUIObject<TUIBaseBox>(rows, "r"), nullptr);
    TUIInfoHolder plain;
    LoadText(plain, xml);
    // The plain holder does not know "row" and drops it, keeping only "l".
    EXPECT_EQ(NamesOf(plain), std::vector<std::string>{"l"});
}

// Boxes and styles that note their own deletion: a box by its name, a style by its font.
std::vector<std::string> gDeleted;

class NotedBox : public TUIBaseBox {
public:
    ~NotedBox() override { gDeleted.push_back("box " + mName); }
};

class NotedStyle : public TUIStyle {
public:
    ~NotedStyle() override { gDeleted.push_back("style " + mFont); }
};

// Both factories make the noting classes for type "noted" and pass every other type on.
class NotingHolder : public TUIInfoHolder {
public:
    std::unique_ptr<TUIBaseBox> CreateObject(const std::string& type) override {
        return type == "noted" ? std::make_unique<NotedBox>() : TUIInfoHolder::CreateObject(type);
    }
    std::unique_ptr<TUIStyle> CreateStyle(const std::string& type) override {
        return type == "noted" ? std::make_unique<NotedStyle>() : TUIInfoHolder::CreateStyle(type);
    }
};

// Boxes go in document order (z, x, y, not sorted) and styles in name order (a, b, c, not document
// order).
TEST_F(UIInfoHolderTest, DeletesBoxesInDocumentOrderThenStylesByName) {
    gDeleted.clear();
    {
        NotingHolder holder;
        LoadText(holder, R"(<ui>
            <style name="c" type="noted" font="c"/><style name="a" type="noted" font="a"/>
            <style name="b" type="noted" font="b"/><style name="a" type="noted" font="second a"/>
            <object name="z" type="noted"/><object name="x" type="noted"/><object name="y" type="noted"/>
          </ui>)");
        // The second style named "a" is discarded while loading.
        EXPECT_EQ(gDeleted, std::vector<std::string>{"style second a"});
        // Cleared inside the scope so the final check sees only the deletions done by the holder's
        // destructor.
        gDeleted.clear();
    }
    EXPECT_EQ(gDeleted, (std::vector<std::string>{"box z", "box x", "box y", "style a", "style b", "style c"}));
}

// A description file and its malformed twin, written under a temporary data root.
const char* kDialogFile = R"(<?xml version="1.0"?>
<dialog>
  <object name="window" type="flywindow" w="600" h="320" stay="-1" style="panel"/>
  <object name="ok" type="button" style="btn" id="1" text="BtnOk"/>
  <style name="panel" color="10.20.30.255"/>
</dialog>
)";
// The "ok" element lacks its closing slash, so the document fails to parse.
const char* kDialogFileBroken = R"(<?xml version="1.0"?>
<dialog>
  <object name="window" type="flywindow" w="600" h="320" stay="-1" style="panel"/>
  <object name="ok" type="button" style="btn" id="1" text="BtnOk">
</dialog>
)";
// Supplies the "btn" style the dialog's button uses but does not define, and the global "board"
// window.
const char* kGlobalFile = R"(<interface><style name="btn" type="button" image="ui/btn"
    normalrect="0.0.100.30" disabledrect="0.90.-1.30"/><object name="board" type="window" w="1366"/></interface>)";

class UIInfoHolderFiles : public UIInfoHolderTest {
protected:
    void SetUp() override {
        // Files are written under a fresh temporary folder that becomes the data root for the
        // test.
        mRootFolder = harness::MakeTempFolder();
        mRoot = std::make_unique<harness::ScopedDataRoot>(mRootFolder);
        ASSERT_TRUE(SetWorkingFolderToExe());
    }
    void TearDown() override {
        // The data root is restored before the shared holder and XML root are released.
        mRoot.reset();
        UIInfoHolderTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        // Every file lives under the root's "assets" folder, so names passed to the loader are
        // relative to it.
        ASSERT_TRUE(harness::WriteFile(mRootFolder + "/assets/" + name, text));
    }

    std::string mRootFolder;
    std::unique_ptr<harness::ScopedDataRoot> mRoot;
};

TEST_F(UIInfoHolderFiles, LoadsAFileOrStaysEmpty) {
    Write("ui/dialog.xml", kDialogFile);
    Write("ui/broken.xml", kDialogFileBroken);
    Write("ui/interface.xml", kGlobalFile);
    // The global description is loaded first so the dialog's "btn" style can be found there.
    ASSERT_TRUE(LoadGlobalUIInfo());
    struct Case {
        const char* file;
        bool loaded;
        std::vector<std::string> names;
        const char* logged;
    };
    // A missing file logs the open failure; a broken file is only pinned up to "error=", leaving
    // the parser's message open.
    const Case cases[] = {
        {"ui/dialog.xml", true, {"window", "ok"}, nullptr},
        {"ui/missing.xml", false, {}, "File not found ui/missing.xml error=Failed to open file line = 0"},
        {"ui/broken.xml", false, {}, "File not found ui/broken.xml error="},
    };
    for (const Case& c : cases) {
        TUIInfoHolder holder;
        EXPECT_EQ(holder.LoadFromFile(c.file), c.loaded) << c.file;
        EXPECT_EQ(NamesOf(holder), c.names) << c.file;
        // After every load, successful or not, GetXmlRootWalkers reports 0.
        EXPECT_EQ(GetXmlRootWalkers(), 0);
        if (c.logged != nullptr) {
            EXPECT_TRUE(harness::LogContains(c.logged)) << c.file;
        }
    }
    // The dialog's own style and the global button style both reached their boxes.
    TUIInfoHolder dialog;
    ASSERT_TRUE(dialog.LoadFromFile("ui/dialog.xml"));
    const TUIFlyWindow* window = FindUIObject<TUIFlyWindow>(dialog, "window");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(uitest::Text(window->mColor), "10.20.30.255");
    EXPECT_EQ(window->mStay, -1.0f);
    const TUIMyButton* ok = FindUIObject<TUIMyButton>(dialog, "ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->mImage, "ui/btn");
    // The button's image and three states come from the global "btn" style.
    EXPECT_EQ(ok->mStates.states, 3);
}

TEST_F(UIInfoHolderFiles, StartUpWritesItsProgressLineWhetherOrNotTheGlobalFileWasRead) {
    struct Case {
        const char* text;
        bool loaded;
        size_t boxes;
    };
    // The three cases are a valid file, no file at all, and a file whose "board" element is never
    // closed.
    const Case cases[] = {
        {kGlobalFile, true, 1},
        {nullptr, false, 0},
        {"<interface><object name=\"board\" type=\"window\"></interface>", false, 0},
    };
    for (const Case& c : cases) {
        // Removing first makes the no-file case real; remove on an absent path returns false
        // rather than throwing.
        std::filesystem::remove(mRootFolder + "/assets/ui/interface.xml");
        if (c.text != nullptr) {
            Write("ui/interface.xml", c.text);
        }
        // Releasing the global holder first means the box count reflects this load alone.
        TUIInfoHolder::ReleaseGlobal();
        size_t linesBefore = harness::LogLines().size();
        EXPECT_EQ(LoadGlobalUIInfo(), c.loaded);
        EXPECT_EQ(TUIInfoHolder::GetGlobal()->GetObjects().size(), c.boxes);
        const std::vector<std::string> lines = LogLinesAfter(linesBefore);
        // A file that was not read is named by the XML reader; the progress line follows, once, either way.
        const bool namedNotRead = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            // rfind with position 0 is a starts-with test.
            return line.rfind("File not found ui/interface.xml", 0) == 0;
        });
        EXPECT_EQ(namedNotRead, !c.loaded);
        ASSERT_FALSE(lines.empty());
        // The progress line comes last and exactly once, whether or not the file was read.
        EXPECT_EQ(lines.back(), "load ui/interface.xml complete");
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "load ui/interface.xml complete"), 1);
    }
}

// The shipped global description: the game screen's box, and button styles whose strips stack one row
// per state.
TEST_F(UIInfoHolderTest, ShippedInterfaceFileHoldsTheBoardAndConsistentButtonStrips) {
    // Reads the shipped files from the executable's folder instead of a temporary root.
    harness::ScopedDataRoot root(GetExecutableFolder());
    ASSERT_TRUE(SetWorkingFolderToExe());
    ASSERT_TRUE(LoadGlobalUIInfo());
    const TUIInfoHolder& global = *TUIInfoHolder::GetGlobal();
    const TUIClassicWindow* board = FindUIObject<TUIClassicWindow>(global, "board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mKind, kUIKindClassicWindow);
    EXPECT_EQ(board->mW, 1366);
    EXPECT_EQ(board->mH, 768);
    int buttonStyles = 0;
    for (const auto& [name, style] : global.GetStyles()) {
        const auto* button = dynamic_cast<const TUIButtonStyle*>(style.get());
        if (button == nullptr) {
            continue;
        }
        ++buttonStyles;
        const TUIRect& normal = button->mStates.rects[TUIButtonStates::kNormal];
        // A zero height would make every row coincide with the normal one and let the check pass
        // vacuously.
        ASSERT_GT(normal.h, 0) << name;
        for (int row = 0; row < button->mStates.states; ++row) {
            const TUIRect& rect = button->mStates.rects[row];
            // Row r must sit r heights below the normal rect: with normal {0, 0, 100, 30}, row 2
            // must be {0, 60, 100, 30}.
            EXPECT_EQ(rect, (TUIRect{normal.x, normal.y + row * normal.h, normal.w, normal.h})) << name << row;
        }
    }
    // At least one button style must exist, so the loop above is never vacuous.
    EXPECT_GT(buttonStyles, 0);
}

} // namespace
