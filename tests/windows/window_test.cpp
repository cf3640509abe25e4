// The window tree: hit testing, alpha, alignment, ownership, key offering, sounds and drawing at depth.

#include <memory>

#include <tinyxml.h>

#include "app/missing_names.h"
#include "app/renderer.h"
#include "graphics/graphics_fixture.h"
#include "windows_fixture.h"

namespace {

using wintest::TEventLog;
using wintest::TProbeWindow;

// A root at (100, 50) of 200 x 100 with A (0, 0, 100 x 100), B (50, 0, 100 x 100) over A's right half,
// and Bc (10, 10, 20 x 20) inside B. In design coordinates B covers x 150..249, Bc x 160..179, y 60..79.
struct TTree {
    // The root is a plain member, while every child is allocated with new and handed its parent,
    // which then deletes it. So destroying a TTree deletes the whole tree, as the ownership test
    // below checks.
    TProbeWindow root{"R", 100, 50, 200, 100};
    TProbeWindow* a = new TProbeWindow("A", 0, 0, 100, 100, &root);
    TProbeWindow* b = new TProbeWindow("B", 50, 0, 100, 100, &root);
    TProbeWindow* bc = new TProbeWindow("Bc", 10, 10, 20, 20, b);
};

// A window given this listener is passed over by the hit test, even where the point lies inside
// it.
class RefusingListener : public TMyWindowListener {
public:
    bool AcceptsPoint(TMyWindow*, int, int) override { return false; }
};

// Each case builds a fresh tree, so a setup change never carries over into the next case. Ranges
// are half open: the root spans x 100..299, so x 300 misses, and y 150 = 50 + 100 misses too. At
// (155, 55) both A (x 100..199) and B (x 150..249) contain the point, and B, added later, wins
// with local (155 - 150, 55 - 50) = (5, 5).
TEST(WindowTreeTest, HitTestFindsTheDeepestInteractiveWindowUnderThePoint) {
    RefusingListener refuse;
    struct Case {
        const char* what;
        std::function<void(TTree&)> setup;
        int x, y;
        const char* expected; // "" for no window
        int localX, localY;
    };
    const std::vector<Case> cases = {
        {"left and top edges belong to the window", [](TTree&) {}, 100, 50, "A", 0, 0},
        {"the right edge is outside", [](TTree&) {}, 300, 60, "", 0, 0},
        {"the bottom edge is outside", [](TTree&) {}, 110, 150, "", 0, 0},
        {"the later of two overlapping children", [](TTree&) {}, 155, 55, "B", 5, 5},
        {"a grandchild beats its parent", [](TTree&) {}, 165, 65, "Bc", 5, 5},
        {"the root where no child is", [](TTree&) {}, 290, 140, "R", 190, 90},
        {"brought to front, the earlier child wins", [](TTree& t) { t.a->BringToFront(); }, 155, 55, "A", 55, 5},
        {"a hidden child is skipped with its subtree", [](TTree& t) { t.b->mShown = false; }, 165, 65, "A", 65, 15},
        {"alpha 0 is skipped", [](TTree& t) { t.b->mAlpha = 0; }, 165, 65, "A", 65, 15},
        {"alpha 0.001 is hit", [](TTree& t) { t.b->mAlpha = 0.001f; }, 165, 65, "Bc", 5, 5},
        {"a non-interactive child is skipped", [](TTree& t) { t.b->mInteractive = false; }, 165, 65, "A", 65, 15},
        {"a child of width 0 is never hit", [](TTree& t) { t.a->SetWidth(0); }, 120, 60, "R", 20, 10},
        {"a listener that refuses the child", [&](TTree& t) { t.b->SetListener(&refuse); }, 155, 55, "A", 55, 5},
    };
    // SCOPED_TRACE tags any failure with the case's description, since all cases share these few
    // EXPECT lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTree tree;
        c.setup(tree);
        // Starting at -1 makes it visible if HitTest leaves the local coordinates unwritten.
        int localX = -1;
        int localY = -1;
        TMyWindow* hit = tree.root.HitTest(c.x, c.y, localX, localY);
        if (c.expected[0] == '\0') {
            EXPECT_EQ(hit, nullptr);
            continue;
        }
        // On failure ASSERT_NE returns from the whole test, skipping the rest of the cases, but it
        // keeps the dereference below from seeing null.
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->mName, c.expected);
        EXPECT_EQ(localX, c.localX);
        EXPECT_EQ(localY, c.localY);
    }
}

// Alpha multiplies down the chain of ancestors. Bc gets root 0.5 times B 0.5 = 0.25, and its own
// 0.8 is left out. The root has no parent, so it gets 1 even though its own alpha is 0.5.
TEST(WindowTreeTest, DrawnAlphaIsTheProductOfTheAncestors) {
    TTree tree;
    tree.root.SetAlpha(0.5f);
    tree.b->SetAlpha(0.5f);
    tree.bc->SetAlpha(0.8f);
    EXPECT_FLOAT_EQ(tree.root.GetParentAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(tree.b->GetParentAlpha(), 0.5f);
    // The window's own alpha is not part of it.
    EXPECT_FLOAT_EQ(tree.bc->GetParentAlpha(), 0.25f);
}

// SetRect takes x, y as an anchor, and the alignment moves the stored corner back from it. Centre
// (0) subtracts half the size, so 100 - 51 / 2 = 75. Far (1) subtracts the whole size, so 100 - 51
// = 49. Near (-1) and an unknown value such as 7 store x unchanged. In the last case half of 5 is
// taken as 2, so -10 - 2 = -12, not -13.
TEST(WindowTreeTest, AlignmentPlacesTheAnchor) {
    struct Case {
        int hAlign, vAlign, x, y, w, h;
        int storedX, storedY;
    };
    const std::vector<Case> cases = {
        {0, -1, 100, 40, 51, 10, 75, 40},  {1, -1, 100, 40, 51, 10, 49, 40},   {-1, -1, 100, 40, 51, 10, 100, 40},
        {7, -1, 100, 40, 51, 10, 100, 40}, {-1, 0, 100, 100, 10, 31, 100, 85}, {-1, 1, 100, 100, 10, 31, 100, 69},
        {0, 0, -10, -10, 5, 5, -12, -12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "align " << c.hAlign << "," << c.vAlign);
        TMyWindow window;
        window.mHAlign = c.hAlign;
        window.mVAlign = c.vAlign;
        window.SetRect(c.x, c.y, c.w, c.h);
        EXPECT_EQ(window.GetX(), c.storedX);
        EXPECT_EQ(window.GetY(), c.storedY);
    }
}

// SetRect(100, 100, 50, 20) stores 100 - 25 = 75 and 100 - 20 = 80.
TEST(WindowTreeTest, ResizingAlignsTheStoredCornerAgainWhileMovesAndWidthsDoNotRealign) {
    TMyWindow window;
    window.mHAlign = TMyWindow::kAlignCentre;
    window.mVAlign = TMyWindow::kAlignFar;
    window.SetRect(100, 100, 50, 20);
    ASSERT_EQ(window.GetX(), 75);
    ASSERT_EQ(window.GetY(), 80);
    // Each resize takes the stored corner as the anchor: half the width to the left, the height up.
    struct Step {
        int w, h;
        int x, y;
    };
    // The first 60 x 30 step gives 75 - 30 = 45 and 80 - 30 = 50. Repeating the same size moves
    // the window again, to 15, 20, because the anchor is the new stored corner each time. Then 51
    // x 10 gives 15 - 25 = -10 and 20 - 10 = 10.
    const std::vector<Step> steps = {{60, 30, 45, 50}, {60, 30, 15, 20}, {51, 10, -10, 10}};
    for (const Step& step : steps) {
        window.SetSize(step.w, step.h);
        EXPECT_EQ(window.GetX(), step.x) << step.w << " x " << step.h;
        EXPECT_EQ(window.GetY(), step.y) << step.w << " x " << step.h;
    }
    // MoveBy shifts the stored corner to (-5, 5). SetWidth keeps x there, so the centre is -5 + 10
    // / 2 = 0.
    window.MoveBy(5, -5);
    window.SetWidth(10);
    EXPECT_EQ(window.GetX(), -5);
    EXPECT_EQ(window.GetY(), 5);
    EXPECT_EQ(window.GetCenterX(), 0);
}

// Notes, as it dies, whether it still has a parent and what the root (itself when none is given) still holds.
class TDyingWindow : public TProbeWindow {
public:
    // Every dying window is 5 x 5 at 0, 0. With no root given it watches its own child list, as
    // the test's root does.
    TDyingWindow(const std::string& name, TMyWindowContainer* parent, const TMyWindowContainer* root,
                 std::vector<std::string>& deaths)
        : TProbeWindow(name, 0, 0, 5, 5, parent), mRoot(root != nullptr ? root : this), mDeaths(deaths) {}
    // This body runs before the base destructor touches the children. So the root's own record
    // still sees its full child list, while records made later see what the root holds by then.
    ~TDyingWindow() override {
        std::string held;
        for (const TMyWindow* child : mRoot->mChildren) {
            held += child->mName;
        }
        mDeaths.push_back(mName + (mParent != nullptr ? " in " + mParent->mName : " alone") + ", root holds [" + held +
                          "]");
    }

private:
    // A raw, non-owning pointer. Each record reads through it, so the root must still be reachable
    // when its children die.
    const TMyWindowContainer* mRoot;
    std::vector<std::string>& mDeaths;
};

// The ownership rules checked here are three. AddChild of a window already present adds nothing. A
// parent's descendants include grandchildren but never siblings. Deleting the root deletes the
// whole tree.
TEST(WindowTreeTest, ChildrenAreOwnedByTheirParentAndDieWithIt) {
    std::vector<std::string> deaths;
    auto* root = new TDyingWindow("R", nullptr, nullptr, deaths);
    auto* a = new TDyingWindow("A", root, root, deaths);
    auto* b = new TDyingWindow("B", root, root, deaths);
    auto* grandchild = new TDyingWindow("G", a, root, deaths);
    root->AddChild(a); // already there: stays once
    EXPECT_EQ(root->mChildren, (std::vector<TMyWindow*>{a, b}));
    // Passing a parent to the constructor links both ways: the child records its parent, and the
    // parent lists the child.
    EXPECT_EQ(grandchild->mParent, a);
    EXPECT_TRUE(root->ContainsDescendant(grandchild));
    EXPECT_FALSE(a->ContainsDescendant(b));

    // Taken out, not deleted; with recurse set the children's own lists are emptied too.
    root->RemoveAllChildren(false, true);
    EXPECT_TRUE(root->mChildren.empty());
    EXPECT_TRUE(a->mChildren.empty());
    EXPECT_EQ(a->mParent, nullptr);
    EXPECT_EQ(grandchild->mParent, nullptr);
    EXPECT_TRUE(deaths.empty());

    // The rebuilt tree is root -> A, B and A -> G, so the expected death order shows depth first,
    // A's subtree before B.
    a->AddChild(grandchild);
    root->AddChild(a);
    root->AddChild(b);
    // The whole tree goes with its root: first child to last, its own children after it. The list is
    // emptied at once and every child loses its parent before the first dies, so a window of many controls
    // is deleted in time that grows with their number, not its square.
    delete root;
    EXPECT_EQ(deaths, (std::vector<std::string>{"R alone, root holds [AB]", "A alone, root holds []",
                                                "G alone, root holds []", "B alone, root holds []"}));
}

// FindChildByName looks only at direct children and matches case exactly, so "b" finds nothing.
TEST(WindowTreeTest, FindingChildrenAndDisablingDescendants) {
    TTree tree;
    tree.b->mId = 7;
    EXPECT_EQ(tree.root.FindChildByName("B"), tree.b);
    EXPECT_EQ(tree.root.FindChildByName("Bc"), nullptr); // direct children only
    EXPECT_EQ(tree.root.FindChildByName("b"), nullptr);
    EXPECT_EQ(tree.root.FindChildById(7), tree.b);
    EXPECT_EQ(tree.root.FindChildById(8), nullptr);
    // The recursive disable marks every descendant but leaves the window it is called on enabled.
    tree.root.SetDisabledRecursive(true);
    EXPECT_FALSE(tree.root.mDisabled);
    EXPECT_TRUE(tree.a->mDisabled);
    EXPECT_TRUE(tree.bc->mDisabled);
    // The absolute position sums the positions along the chain: 100 + 50 + 10 = 160 and 50 + 0 +
    // 10 = 60.
    const TWindowPoint at = tree.bc->GetAbsolutePosition();
    EXPECT_EQ(at.x, 160);
    EXPECT_EQ(at.y, 60);
}

// A key is offered to the children in order, and the first one that takes it ends the offer.
// OnKeyDown returns whether any child took it. Characters go to every child regardless.
TEST(WindowTreeTest, KeysStopAtTheFirstTakerWhileCharactersReachEveryChild) {
    TEventLog log;
    TMyWindow root;
    auto* first = new TProbeWindow("first", 0, 0, 1, 1, &root, &log);
    new TProbeWindow("second", 0, 0, 1, 1, &root, &log);

    // No child takes keys yet, so both are offered 65 and the call returns false.
    EXPECT_FALSE(root.OnKeyDown(Ptr(TKeyEvent{65, 0})));
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"first key 65", "second key 65"}));
    first->mTakesKeys = true;
    EXPECT_TRUE(root.OnKeyDown(Ptr(TKeyEvent{66, 0})));
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"first key 66"}));
    // The probe logs the character code in decimal: 0x416 is 1046.
    root.OnChar(0x416);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"first char 1046", "second char 1046"}));
}

// SetChildShown matches children by name, so an unknown name changes nothing. Hiding B drops its
// mouse-over flag without sending a leave event.
TEST(WindowTreeTest, ShownFlagsOfChildren) {
    TTree tree;
    tree.b->mMouseOver = true;
    TEventLog log;
    tree.b->mLog = &log;
    tree.root.SetChildShown("nobody", false);
    EXPECT_TRUE(tree.a->mShown);
    EXPECT_TRUE(tree.b->mShown);
    tree.root.SetChildShown("B", false);
    EXPECT_FALSE(tree.b->mShown);
    EXPECT_FALSE(tree.b->mMouseOver);
    EXPECT_TRUE(log.lines.empty()); // no leave event
    tree.root.Hide();
    EXPECT_FALSE(tree.root.mShown);
    EXPECT_TRUE(tree.a->mShown); // children keep their own flags
}

// A positive delay counts down by each tick and reports true once it runs out. With 0.5, the first
// 0.3 leaves 0.2 and the second 0.3 finishes it. A delay of 0 is already over at the first tick. A
// negative delay never runs out, however long the ticks.
TEST(WindowTreeTest, ShowDelayRunsOutOnlyWhenPositive) {
    struct Case {
        float delay;
        std::vector<float> ticks;
        std::vector<bool> over;
    };
    const std::vector<Case> cases = {
        {0.5f, {0.3f, 0.3f}, {false, true}},
        {0.0f, {0.1f}, {true}},
        {-1.0f, {5.0f, 5.0f}, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        TMyWindow window;
        window.mShowDelay = c.delay;
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            EXPECT_EQ(window.TickShowDelay(c.ticks[i]), c.over[i]) << "tick " << i;
        }
    }
}

// The pointer handlers tell the listener, play the window's sounds and pass events up when asked.
class RecordingListener : public TMyWindowListener {
public:
    void OnWindowMouseEnter(TMyWindow* window) override { lines.push_back(window->mName + " enter"); }
    void OnWindowMouseLeave(TMyWindow* window) override { lines.push_back(window->mName + " leave"); }
    void OnWindowMouseDown(TMyWindow* window, TMouseEvent* e) override {
        lines.push_back(FormatString("%s down %d,%d", window->mName.c_str(), e->x, e->y));
    }
    void OnWindowMouseUp(TMyWindow* window, TMouseEvent* e) override {
        lines.push_back(FormatString("%s up %d,%d", window->mName.c_str(), e->x, e->y));
    }
    void OnWindowMouseMove(TMyWindow* window, TMouseEvent* e) override {
        lines.push_back(FormatString("%s move %d,%d", window->mName.c_str(), e->x, e->y));
    }
    std::vector<std::string> lines;
};

// Child and parent share one listener, so the log shows the order across both.
TEST(WindowTreeTest, PointerHandlersTellTheListenerPlaySoundsAndPassEventsUp) {
    RecordingListener listener;
    TMyWindow parent;
    parent.mName = "parent";
    parent.SetListener(&listener);
    auto* child = new TMyWindow(&parent);
    child->mName = "child";
    child->SetListener(&listener);
    child->mSoundEnter = "snd_enter";
    child->mSoundLeave = "snd_leave";
    child->mSoundDown = "snd_down";
    // Only down and up are set to pass through, so the parent hears those two but not the move.
    // Enter and leave never reach it either.
    child->mPassThrough = TMyWindow::kPassDown | TMyWindow::kPassUp;
    TMouseEvent event;
    event.x = 3;
    event.y = 4;

    // The handlers play the sounds set on the window. No up sound is set, so only three are
    // expected.
    child->OnMouseEnter();
    EXPECT_TRUE(child->mMouseOver);
    child->OnMouseDown(&event);
    child->OnMouseMove(&event);
    child->OnMouseUp(&event);
    child->OnMouseLeave();
    EXPECT_FALSE(child->mMouseOver);
    EXPECT_EQ(listener.lines,
              (std::vector<std::string>{"child enter", "child down 3,4", "parent down 3,4", "child move 3,4",
                                        "child up 3,4", "parent up 3,4", "child leave"}));
    std::vector<std::string> sounds;
    // The sound names the handlers tried to play turn up among the missing names, in the order
    // played. Filtering on kind keeps out any other kinds of names listed there.
    for (const TMissingName& missing : GetMissingNames()) {
        if (missing.kind == "sound") {
            sounds.push_back(missing.name);
        }
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"snd_enter", "snd_down", "snd_leave"}));
}

class WindowCursorTest : public wintest::WindowsTest {};

// The window's mouse-over flag is set by hand, so its destructor treats it as hovered and puts the
// default cursor back.
TEST_F(WindowCursorTest, DeletingAHoveredWindowPutsTheDefaultCursorBack) {
    TiXmlDocument document;
    document.Parse("<cursors><cursor name='default'/><cursor name='hand'/></cursors>");
    TGameCursors* cursors = TGameCursors::Get();
    // Both cursor names must be loaded, because the test checks the current cursor by name.
    cursors->LoadFromXml(document.RootElement());
    auto* window = new TMyWindow();
    window->mHand = true;
    window->SetHandCursor(true);
    ASSERT_EQ(cursors->GetCurrent()->mName, "hand");
    window->mMouseOver = true;
    delete window;
    ASSERT_NE(cursors->GetCurrent(), nullptr);
    EXPECT_EQ(cursors->GetCurrent()->mName, "default");
}

// A child is placed by its parent's own position: the offset is one level deep.
class WindowDrawTest : public GraphicsTest {};

// The fill lambda draws at the draw offset plus the window's own position. So the pixels show
// which offset the drawing pass handed each window.
TEST_F(WindowDrawTest, AChildIsPlacedByItsParentsPositionOnly) {
    const auto fill = [](TColor color) {
        return [color](TProbeWindow& window) {
            GetRenderer()->FillRect(window.mDrawOffsetX + window.mX, window.mDrawOffsetY + window.mY, window.mWidth,
                                    window.mHeight, color);
        };
    };
    TProbeWindow root("root", 4, 4, 24, 24);
    auto* child = new TProbeWindow("child", 3, 3, 16, 16, &root);
    auto* grandchild = new TProbeWindow("grandchild", 2, 2, 4, 4, child);
    grandchild->mOnDraw = fill({1, 0, 0, 1});
    // Pinned is marked absolute, so it draws at its own 20, 0 with no offset from child or root.
    auto* pinned = new TProbeWindow("pinned", 20, 0, 3, 3, child);
    pinned->mAbsolute = true;
    pinned->mOnDraw = fill({0, 1, 0, 1});
    // Undrawn is shown but not drawn, so its fill must leave no pixels.
    auto* undrawn = new TProbeWindow("undrawn", 0, 0, 2, 2, child);
    undrawn->mDrawn = false;
    undrawn->mOnDraw = fill({0, 0, 1, 1});

    BeginCanvas();
    root.Draw();
    // The grandchild stands at its parent's 3, 3 plus its own 2, 2; the root's 4, 4 does not enter.
    ExpectPixels({{5, 5, kRedPixel},
                  {8, 8, kRedPixel},
                  {4, 4, kBlack},
                  {9, 9, kBlack}, // where the sum of every ancestor's position would have put it
                  {20, 0, kGreenPixel},
                  {22, 2, kGreenPixel},
                  {3, 3, kBlack}}); // the undrawn child would stand at 3, 3
    // The offsets are only set while drawing.
    EXPECT_EQ(grandchild->mDrawOffsetX, 0);
    EXPECT_EQ(pinned->mDrawOffsetY, 0);

    BeginCanvas();
    // Hiding the child also stops its children from drawing, pinned one included, even though
    // their own shown flags stay set.
    child->mShown = false;
    root.Draw();
    ExpectPixels({{5, 5, kBlack}, {20, 0, kBlack}});
}

} // namespace
