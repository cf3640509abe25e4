// Presses, moves and releases over scene objects: clicks and tool uses against their limits, sounds, the
// executer's veto, enter and leave, hovering, and containers that pass input to their children.

#include <algorithm>

#include "app/missing_names.h"
#include "object_test_support.h"
#include "objects/transparent_object.h"

namespace {

using objtest::At;
using objtest::Load;
using objtest::ObjectTest;
using objtest::TakeManagerSounds;
using objtest::TRecordingListener;
using objtest::TRecordingSpace;
using objtest::TTestTool;

using Strings = std::vector<std::string>;

// Every object these tests build goes through Into, so its sounds land in mSpace and its reports
// land in mListener, and a test reads both without wiring anything.
class PointerTest : public ObjectTest {
protected:
    // A bounds-only 10 x 10 object at the origin, in the recording space.
    std::unique_ptr<TObject> Make(const std::string& attributes) {
        // The caller's attributes are appended after the fixed size and bounds attributes.
        return Into(Load(R"(w="10" h="10" cob="1" )" + attributes));
    }

    // Templated so a TTransparentObject keeps its own type. Both pointers refer to fixture
    // members, so an object must not outlive the fixture.
    template <typename T> std::unique_ptr<T> Into(std::unique_ptr<T> object) {
        object->mSpace = &mSpace;
        object->SetListener(&mListener);
        return object;
    }

    // Take empties the recorded sounds, so each call returns only the sounds played since the
    // previous call.
    Strings Sounds() { return mSpace.mSounds.Take(); }

    TRecordingSpace mSpace;
    TRecordingListener mListener;
};

// The counter starts at -1 and each counted click raises it by one. The first row therefore reads
// 0, 1, 2, and a press that counts no click leaves it at -1.
TEST_F(PointerTest, ClicksCountAgainstTheirLimit) {
    struct Case {
        const char* attributes;
        int presses;
        std::vector<int> counters;
        int clicks;
    };
    // With maxclicks="1" the first press counts a click and moves the counter to 0. The next two
    // presses are still reported as presses but not as clicks, so the row expects 1 click out of 3
    // presses.
    const std::vector<Case> cases = {
        {R"(id="o")", 3, {0, 1, 2}, 3},
        {R"(id="o" maxclicks="1")", 3, {0, 0, 0}, 1},
        // Held at the freeze, the counter never reaches the limit: every press clicks.
        {R"(id="o" maxclicks="3" freezeclicks="1")", 4, {0, 0, 0, 0}, 4},
        {R"(id="o" onclick="0")", 2, {-1, -1}, 0},
        // Needing a tool, the object takes no plain click unless it allows one.
        {R"(id="o" tool="key")", 2, {-1, -1}, 0},
        {R"(id="o" tool="key" allowclickwithtool="1")", 2, {0, 1}, 2},
    };
    // Each case gets a fresh object but shares the fixture's listener. Draining it after every
    // press keeps one case's calls from reaching the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto object = Make(c.attributes);
        std::vector<int> counters;
        int clicks = 0, presses = 0;
        for (int i = 0; i < c.presses; ++i) {
            // A press inside the bounds returns true even when it counts no click, as in the
            // onclick="0" and tool rows.
            EXPECT_TRUE(object->OnMouseDown(Ptr(At(5, 5))));
            counters.push_back(object->mClickCounter);
            // Every hit press reports "pressed o 5,5", while "clicked o" comes only with a counted
            // click.
            for (const std::string& call : mListener.Take()) {
                clicks += call == "clicked o";
                presses += call == "pressed o 5,5";
            }
        }
        EXPECT_EQ(counters, c.counters);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(presses, c.presses);
    }
}

TEST_F(PointerTest, MissesVetoesAndTheClickDelayReportNothing) {
    class Veto : public TExecuter {
    public:
        // Returning false from OnPress refuses the press outright.
        bool OnPress(TObject*, TMouseEvent*) override { return false; }
    } veto;
    auto object = Make(R"(id="o")");
    // x = 15 lies outside the 10-wide bounds, so the press misses.
    EXPECT_FALSE(object->OnMouseDown(Ptr(At(15, 5))));
    object->mClickExecuter = &veto;
    EXPECT_FALSE(object->OnMouseDown(Ptr(At(5, 5))));
    object->mClickExecuter = nullptr;
    // Worked delay: 0.5 minus 0.3 leaves 0.2, which still refuses the press. The second Update
    // takes it to -0.1, and the press is accepted.
    object->mClickDelayLeft = 0.5f;
    EXPECT_FALSE(object->OnMouseDown(Ptr(At(5, 5))));
    object->Update(0.3f);
    EXPECT_FALSE(object->OnMouseDown(Ptr(At(5, 5))));
    // Refused presses report nothing at all, not even the press itself.
    EXPECT_TRUE(mListener.Take().empty());
    object->Update(0.3f);
    EXPECT_TRUE(object->OnMouseDown(Ptr(At(5, 5))));
    // An accepted press reports the click before the press.
    EXPECT_EQ(mListener.Take(), (Strings{"clicked o", "pressed o 5,5"}));
    // A locked object refuses presses just as a vetoing executer does.
    object->Lock();
    EXPECT_FALSE(object->OnMouseDown(Ptr(At(5, 5))));
}

TEST_F(PointerTest, AcceptedClickSoundsAndHides) {
    auto object = Make(R"(id="o" sound="creak" hideonclick="1")");
    EXPECT_TRUE(object->OnMouseDown(Ptr(At(5, 5))));
    // hideonclick clears mVisible on the accepted click itself.
    EXPECT_FALSE(object->mVisible);
    EXPECT_EQ(Sounds(), (Strings{"creak"}));
    // Without a space no object sound plays, and nothing fails; only the tool's sound goes straight to the
    // sound manager.
    ClearMissingNames();
    TTestTool key("key");
    // Loaded without Make, this object has neither a space nor a listener.
    auto lone = Load(R"(w="10" h="10" cob="1" sound="creak" sounda="hum" tool="key" allowclickwithtool="1"
                        soundtool="clank" soundneedtool="thud")");
    EXPECT_TRUE(lone->OnMouseDown(Ptr(At(5, 5))));
    // The key press neither moves the counter left by the plain click nor needs the allowance to
    // apply the tool. It activates the object, and the only sound played is the tool sound sent to
    // the manager.
    EXPECT_TRUE(lone->OnMouseDown(Ptr(At(5, 5, &key))));
    EXPECT_EQ(lone->mClickCounter, 0);
    EXPECT_TRUE(lone->IsActive());
    EXPECT_EQ(TakeManagerSounds(), (Strings{"clank"}));
    // The fixture's space hears nothing because this object was never placed in it.
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(PointerTest, ClickFlagsFollowTheCounterTheClickLeft) {
    // An executer that uses the clicks up, as the hidden-object strategies do.
    class UseUp : public TExecuter {
    public:
        // Setting the counter from inside the click's own reactions shows that the flag group is
        // chosen after those reactions run.
        bool RunClick(TObject* object, TMouseEvent*) override {
            object->UseUpClicks();
            return true;
        }
    } useUp;
    auto object = Make(R"(id="o" maxclicks="3" flags="f0;f1;f2;f3")");
    // The first plain click moves the counter to 0 and hands over group 0's flag.
    object->OnMouseDown(Ptr(At(5, 5)));
    object->mClickExecuter = &useUp;
    object->OnMouseDown(Ptr(At(5, 5)));
    Strings flags;
    for (const std::string& call : mListener.Take()) {
        if (call.rfind("flag ", 0) == 0) {
            flags.push_back(call);
        }
    }
    // The second click's reactions left the counter at 3: group 3's flag, not group 1's.
    EXPECT_EQ(object->mClickCounter, 3);
    EXPECT_EQ(flags, (Strings{"flag f0 0", "flag f3 0"}));
}

// maxclickstool="2" allows two key uses, and each use records the tool's zero-based index in
// mApplied. Until both are spent, a plain press sounds "need_tool".
TEST_F(PointerTest, NeededToolSoundsUntilItsUsesAreSpent) {
    TTestTool key("key");
    auto object = Make(R"(id="o" tool="key" maxclickstool="2")");
    object->OnMouseDown(Ptr(At(5, 5)));
    object->OnMouseDown(Ptr(At(5, 5)));
    EXPECT_EQ(Sounds(), (Strings{"need_tool", "need_tool"}));
    object->OnMouseDown(Ptr(At(5, 5, &key)));
    object->OnMouseDown(Ptr(At(5, 5)));
    EXPECT_EQ(Sounds(), (Strings{"need_tool"}));
    object->OnMouseDown(Ptr(At(5, 5, &key)));
    EXPECT_EQ(key.mApplied, (std::vector<int>{0, 1}));
    // Once both uses are spent, neither a plain press nor the key makes a sound, and the key is
    // applied no more.
    object->OnMouseDown(Ptr(At(5, 5)));
    object->OnMouseDown(Ptr(At(5, 5, &key)));
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(key.mApplied.size(), 2u);
}

TEST_F(PointerTest, ToolPresses) {
    struct Case {
        const char* what;
        const char* attributes;
        TTestTool tool;
        Strings calls;
        bool wrongTool;
        std::vector<int> applied;
    };
    const std::vector<Case> cases = {
        {"the needed tool is applied",
         R"(id="o" tool="key" toolpower="0.5")",
         TTestTool("key"),
         {"toolapplied o", "pressed o 5,5"},
         false,
         {0}},
        {"another tool is wrong", R"(id="o" tool="key")", TTestTool("rope"), {"pressed o 5,5"}, true, {}},
        {"an object needing no tool finds any tool wrong", R"(id="o")", TTestTool("key"), {"pressed o 5,5"}, true, {}},
        {"an incomplete tool does nothing",
         R"(id="o" tool="key")",
         TTestTool("key", false),
         {"pressed o 5,5"},
         false,
         {}},
        {"a tool opening the pocket reports a click",
         R"(id="o" tooltoopenpocket="key")",
         TTestTool("key"),
         {"clicked o", "pressed o 5,5"},
         false,
         {}},
        {"a tool opening the minigame reports a click",
         R"(id="o" tooltoopenminigame="key")",
         TTestTool("key"),
         {"clicked o", "pressed o 5,5"},
         false,
         {}},
        // The open-lists do not swallow the object's own tool.
        {"a needed tool beside a pocket tool is applied",
         R"(id="o" tool="saw" tooltoopenpocket="key")",
         TTestTool("saw"),
         {"toolapplied o", "pressed o 5,5"},
         false,
         {0}},
        {"one tool in both lists opens the pocket",
         R"(id="o" tool="key" tooltoopenpocket="key")",
         TTestTool("key"),
         {"clicked o", "pressed o 5,5"},
         false,
         {}},
    };
    // Copied by value because cases is const, while the press records into c.tool.mApplied.
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        auto object = Make(c.attributes);
        // A tool press inside the bounds returns true whether the tool is applied, wrong,
        // incomplete or opens something.
        EXPECT_TRUE(object->OnMouseDown(Ptr(At(5, 5, &c.tool))));
        EXPECT_EQ(mListener.Take(), c.calls);
        EXPECT_EQ(object->mWrongTool, c.wrongTool);
        EXPECT_EQ(c.tool.mApplied, c.applied);
        // mToolApplied is true exactly in the rows where the tool recorded an application.
        EXPECT_EQ(object->mToolApplied, !c.applied.empty());
    }
}

TEST_F(PointerTest, AppliedToolPowersAndActivates) {
    TTestTool key("key");
    // sounda lists two names, and applying the tool plays both in order.
    auto object = Make(R"(id="o" tool="key" toolpower="0.5" sounda="hum,buzz")");
    object->OnMouseDown(Ptr(At(5, 5, &key)));
    EXPECT_EQ(key.GetPower(), 0.5f);
    EXPECT_TRUE(object->IsActive());
    EXPECT_EQ(Sounds(), (Strings{"hum", "buzz"}));
    // Without a power the tool keeps its own.
    TTestTool plain("key");
    // The tool's power is preset through its tween so the test can check that it is left
    // unchanged.
    plain.mPowerTween.SetValue(0.25f);
    // The temporary object is destroyed at the end of the statement, but only the tool is checked
    // afterwards.
    Make(R"(tool="key")")->OnMouseDown(Ptr(At(5, 5, &plain)));
    EXPECT_EQ(plain.GetPower(), 0.25f);
}

TEST_F(PointerTest, HeldToolOffset) {
    TTestTool held("key");
    // The held tool shifts hit tests by 10, so x = -5 is tested as 5, inside the bounds.
    held.mOffsetX = 10;
    struct Case {
        int holdState;
        bool pressHit;
    };
    // Presses use the offset only in hold state 1; moves and releases always.
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        held.mHoldState = c.holdState;
        auto object = Make(R"(id="o" tool="key")");
        // In hold state 0 the press tests x = -5 itself and misses, yet the release still hits.
        EXPECT_EQ(object->OnMouseDown(Ptr(At(-5, 5, &held))), c.pressHit) << c.holdState;
        EXPECT_TRUE(object->OnMouseUp(Ptr(At(-5, 5, &held)))) << c.holdState;
    }
    // One move event offered to two objects tests the same point for both: the offset is added once.
    auto first = Make(R"(id="a")");
    auto second = Make(R"(id="b")");
    // Had the first object written the offset into the event, the second would test 15 and miss.
    TMouseEvent move = At(-5, 5, &held);
    bool firstHover = false;
    EXPECT_TRUE(first->OnMouseMove(&move, &firstHover));
    EXPECT_TRUE(second->OnMouseMove(&move, &firstHover));
}

TEST_F(PointerTest, ReleasesAreReportedHitOrNot) {
    auto object = Make(R"(id="o")");
    // OnMouseUp returns whether the point hit, but the release is reported either way.
    EXPECT_TRUE(object->OnMouseUp(Ptr(At(5, 5))));
    EXPECT_FALSE(object->OnMouseUp(Ptr(At(50, 5))));
    EXPECT_EQ(mListener.Take(), (Strings{"released o 5,5", "released o 50,5"}));
}

TEST_F(PointerTest, EnterAndLeaveOncePerCrossing) {
    auto object = Make(R"(id="o" soundmouseenter="in" soundmouseleave="out")");
    // Trace: 5 enters and hovers, 6 only hovers, 50 leaves, 60 reports nothing, 7 enters again and
    // hovers, and 8 only hovers. That gives two enter sounds and one leave sound.
    const int path[] = {5, 6, 50, 60, 7, 8};
    for (int x : path) {
        // Resetting firstHover before each move makes every move its own pass.
        bool firstHover = false;
        object->OnMouseMove(Ptr(At(x, 5)), &firstHover);
    }
    EXPECT_EQ(mListener.Take(), (Strings{"enter o", "firsthover o", "firsthover o", "leave o", "enter o",
                                         "firsthover o", "firsthover o"}));
    EXPECT_EQ(Sounds(), (Strings{"in", "out", "in"}));
}

TEST_F(PointerTest, OnlyTheFirstHitObjectOfAPassIsHovered) {
    auto top = Make(R"(id="top")");
    auto under = Make(R"(id="under")");
    for (int pass = 0; pass < 2; ++pass) {
        // One flag is shared by both objects within a pass. The first object hit sets it, so the
        // object below sees it set and is not hovered.
        bool firstHover = false;
        top->OnMouseMove(Ptr(At(5, 5)), &firstHover);
        under->OnMouseMove(Ptr(At(5, 5)), &firstHover);
        EXPECT_TRUE(top->mHovered);
        EXPECT_FALSE(under->mHovered);
    }
    // Both are entered once; only the first hears it is hovered, on every pass.
    EXPECT_EQ(mListener.Take(), (Strings{"enter top", "firsthover top", "enter under", "firsthover top"}));
}

TEST_F(PointerTest, ActivationSounds) {
    // No id is given here, so only the space's sounds are checked.
    auto object = Make(R"(sounda="hum")");
    object->ActivateDefault();
    EXPECT_TRUE(object->IsActive());
    EXPECT_EQ(Sounds(), (Strings{"hum"}));
    // Deactivating plays none of the activation sounds.
    object->DeactivateDefault();
    EXPECT_FALSE(object->IsActive());
    EXPECT_TRUE(Sounds().empty());
}

// Only the enter and leave reports, in order.
Strings Entries(const Strings& calls) {
    Strings kept;
    for (const std::string& call : calls) {
        // rfind with position 0 tests only for a prefix.
        if (call.rfind("enter ", 0) == 0 || call.rfind("leave ", 0) == 0) {
            kept.push_back(call);
        }
    }
    return kept;
}

class ContainerTest : public PointerTest {
protected:
    // A transparent container at the origin (not hit itself) with two overlapping children.
    void SetUp() override {
        PointerTest::SetUp();
        // A size of 0 leaves the container no area of its own, so it can be hit only through its
        // children.
        mContainer = Into(Load<TTransparentObject>(R"(id="box" w="0" h="0")"));
        // high is added after low. The tests below show that the later child is treated as the
        // topmost.
        mLow = Child(R"(id="low" w="10" h="10" cob="1")");
        mHigh = Child(R"(id="high" w="10" h="10" cob="1")");
        // This is repeated after the children are added. Child sets no listener on them, yet their
        // reports reach mListener in the tests below.
        mContainer->SetListener(&mListener);
    }

    TObject* Child(const std::string& attributes) {
        // The container takes ownership of the released object. The fixture keeps only a raw
        // pointer to it for checks.
        TObject* child = Load(attributes).release();
        child->mSpace = &mSpace;
        EXPECT_TRUE(mContainer->AddChild(child));
        return child;
    }

    std::unique_ptr<TTransparentObject> mContainer;
    TObject* mLow = nullptr;
    TObject* mHigh = nullptr;
};

TEST_F(ContainerTest, PressesGoToTheTopmostChildOnly) {
    // The container reports its own click and press first, then passes the press to high alone.
    // low's counter stays at -1.
    EXPECT_TRUE(mContainer->OnMouseDown(Ptr(At(5, 5))));
    EXPECT_EQ(mHigh->mClickCounter, 0);
    EXPECT_EQ(mLow->mClickCounter, -1);
    EXPECT_EQ(mListener.Take(), (Strings{"clicked box", "pressed box 5,5", "clicked high", "pressed high 5,5"}));
    EXPECT_FALSE(mContainer->OnMouseDown(Ptr(At(50, 5))));
    // A hidden container refuses both presses and releases before any child sees them.
    mContainer->mVisible = false;
    EXPECT_FALSE(mContainer->OnMouseDown(Ptr(At(5, 5))));
    EXPECT_FALSE(mContainer->OnMouseUp(Ptr(At(5, 5))));
    EXPECT_EQ(mHigh->mClickCounter, 0);
    // Its own handling refuses the press while its click delay runs; the child's taking it decides.
    mContainer->mVisible = true;
    mListener.Take();
    mContainer->mClickDelayLeft = 1.0f;
    // The container's own click is refused while its delay runs. The call still returns true
    // because high took the press.
    EXPECT_TRUE(mContainer->OnMouseDown(Ptr(At(5, 5))));
    EXPECT_EQ(mListener.Take(), (Strings{"clicked high", "pressed high 5,5"}));
}

TEST_F(ContainerTest, MovesStopAtTheTopmostChildThatTakesThem) {
    // low now spans x 0 to 20 and high spans 0 to 10, so x = 5 hits both and x = 15 hits only low.
    mLow->mW = 20; // the lower child reaches out to the right of the upper one
    bool firstHover = false;
    EXPECT_TRUE(mContainer->OnMouseMove(Ptr(At(5, 5)), &firstHover));
    // The container is hit through its children. The upper child takes the move over both, so the lower
    // one is not offered it.
    EXPECT_EQ(Entries(mListener.Take()), (Strings{"enter box", "enter high"}));
    firstHover = false;
    EXPECT_TRUE(mContainer->OnMouseMove(Ptr(At(15, 5)), &firstHover));
    EXPECT_EQ(Entries(mListener.Take()), (Strings{"leave high", "enter low"}));
    firstHover = false;
    // A move that hits nothing leaves the container and the child it was over, and returns false.
    EXPECT_FALSE(mContainer->OnMouseMove(Ptr(At(50, 5)), &firstHover));
    EXPECT_EQ(Entries(mListener.Take()), (Strings{"leave box", "leave low"}));
    mContainer->mVisible = false;
    // A hidden container reports nothing, not even a leave.
    EXPECT_FALSE(mContainer->OnMouseMove(Ptr(At(15, 5)), &firstHover));
    EXPECT_TRUE(mListener.Take().empty());
}

TEST_F(ContainerTest, DragsReachOnlyTheChildren) {
    class Dragged : public TObject {
    public:
        // Pre-increment makes this count the drag and return true on every call.
        bool OnMouseDrag(TMouseEvent*) override { return ++mDrags > 0; }
        int mDrags = 0;
    };
    auto* dragged = new Dragged();
    // Added last, dragged is the topmost child.
    ASSERT_TRUE(mContainer->AddChild(dragged));
    EXPECT_TRUE(mContainer->OnMouseDrag(Ptr(At(5, 5))));
    EXPECT_EQ(dragged->mDrags, 1);
    // It is removed before deletion so the container holds no pointer to the freed object. The
    // test must delete it because the container no longer owns it.
    mContainer->RemoveChild(dragged);
    delete dragged;
    // The remaining children do not take drags, and the container takes none itself.
    EXPECT_FALSE(mContainer->OnMouseDrag(Ptr(At(5, 5))));
}

} // namespace
