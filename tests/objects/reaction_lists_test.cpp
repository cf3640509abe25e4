// The list grammars, and which groups an object hands to its space after clicks, tool uses and events.

#include "app/user_info.h"
#include "object_test_support.h"

namespace {

using objtest::At;
using objtest::Load;
using objtest::ObjectTest;
using objtest::TRecordingListener;
using objtest::TTestTool;

using Strings = std::vector<std::string>;

// Each group is rendered in brackets, separated by spaces. An empty list renders as an empty
// string.
std::string Render(const TReactionList& list) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        text += (i == 0 ? "[" : " [") + objtest::PathText(list[i]) + "]";
    }
    return text;
}

TEST(ReactionListGrammar, GroupsItemsAndParts) {
    struct Case {
        const char* text;
        const char* parsed;
    };
    const Case cases[] = {
        {"a;b,c", "[//a] [//b //c]"},
        // Empty groups are dropped: the door comes on the first click.
        {";door", "[//door]"},
        {"a;;b", "[//a] [//b]"},
        {"a; ", "[//a]"},
        // A group of blanks and commas is not empty before its items are split: it stays, without items.
        {" , ;door", "[] [//door]"},
        {"room1.door", "[room1//door]"},
        {"pocket.box.lid", "[pocket/box/lid]"},
        {"a.b.c.d", "[//]"},
        {" a , , b ", "[//a //b]"},
        {"", ""},
        {"   ", ""},
    };
    // The list is preset with a stale group. The "" row shows that parsing replaces the old
    // contents rather than adding to them.
    for (const Case& c : cases) {
        TReactionList list = {{{"old", "", "x"}}};
        ParseReactionList(c.text, list);
        EXPECT_EQ(Render(list), c.parsed) << "'" << c.text << "'";
    }
}

TEST(ReactionListGrammar, TaskFlagAndStateItems) {
    // Unlike a reaction list, a task list keeps its contents when the text is empty.
    TTaskList tasks = {{"kept"}};
    ParseTaskList("", tasks);
    EXPECT_EQ(tasks, (TTaskList{{"kept"}}));
    // The empty group between ";;" is dropped. In "t1;,;t3", the group holding only a comma stays
    // as an empty group.
    ParseTaskList("t1, t2;;t3", tasks);
    EXPECT_EQ(tasks, (TTaskList{{"t1", "t2"}, {"t3"}}));
    ParseTaskList("t1;,;t3", tasks);
    EXPECT_EQ(tasks, (TTaskList{{"t1"}, {}, {"t3"}}));

    struct FlagCase {
        const char* text;
        TFlagItem item;
    };
    // The number part takes its leading digits and sign, as "7abc" gives 7. "0" is also kept as
    // the word, a word alone gives 0, and four parts give a default item.
    const FlagCase flags[] = {
        {"door.5", {"door", 5, ""}},    {"door.open", {"door", 0, "open"}},
        {"door.3.x", {"door", 3, "x"}}, {"door", {"door", 0, ""}},
        {"door.0", {"door", 0, "0"}},   {"door.7abc", {"door", 7, ""}},
        {"door.-2", {"door", -2, ""}},  {"a.b.c.d", {}},
    };
    for (const FlagCase& c : flags) {
        TFlagList list;
        ParseFlagList(c.text, list);
        ASSERT_EQ(list.size(), 1u) << c.text;
        ASSERT_EQ(list[0].size(), 1u) << c.text;
        EXPECT_EQ(list[0][0], c.item) << c.text;
    }
    TFlagList keptFlags = {{{"kept", 1, ""}}};
    // As with tasks, empty text leaves an existing flag list untouched.
    ParseFlagList("", keptFlags);
    EXPECT_EQ(keptFlags.size(), 1u);

    TStateList states;
    // Items of one or three parts become default items but keep their places in the group.
    ParseStateList("k.v, lone, a.b.c; x.y", states);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0], (std::vector<TStateItem>{{"k", "v"}, {}, {}}));
    EXPECT_EQ(states[1], (std::vector<TStateItem>{{"x", "y"}}));
}

// The calls of one object as the space hears them, without the presses and clicks every press reports.
class ReactionTest : public ObjectTest {
protected:
    // These objects get a listener but no space, so only the listener's calls are checked.
    std::unique_ptr<TObject> Make(const std::string& attributes) {
        auto object = Load(R"(id="o" w="10" h="10" cob="1" )" + attributes);
        object->SetListener(&mListener);
        return object;
    }

    Strings Reactions() {
        Strings calls;
        for (const std::string& call : mListener.Take()) {
            // The press, click and tool-applied reports are dropped so that only the handed-over
            // reactions remain.
            if (call.rfind("pressed", 0) != 0 && call.rfind("clicked", 0) != 0 && call.rfind("toolapplied", 0) != 0) {
                calls.push_back(call);
            }
        }
        return calls;
    }

    // The reactions of each of n presses.
    std::vector<Strings> Presses(TObject& object, int n, TTool* tool = nullptr) {
        std::vector<Strings> all;
        for (int i = 0; i < n; ++i) {
            // A null tool makes a plain press.
            object.OnMouseDown(Ptr(At(5, 5, tool)));
            all.push_back(Reactions());
        }
        return all;
    }

    TRecordingListener mListener;
};

TEST_F(ReactionTest, ClickGroupsFollowTheCounter) {
    struct Case {
        const char* attributes;
        std::vector<Strings> presses;
    };
    const std::vector<Case> cases = {
        {R"(vac="a;b,c")", {{"show //a"}, {"show //b //c"}, {}}},
        {R"(vac=";door")", {{"show //door"}, {}}},
        // A group without items is still handed over; an empty flag group is not.
        {R"(vac=",;door" flags=",;f")", {{"show"}, {"show //door", "flag f 0", "flagsapplied"}}},
        // Clicks past the freeze repeat its group; the counter is held there, so a higher limit is never met.
        {R"(vac="a;b;c" freezeclicks="2")", {{"show //a"}, {"show //b"}, {"show //b"}, {"show //b"}}},
        {R"(vac="a;b;c" freezeclicks="2" maxclicks="3")", {{"show //a"}, {"show //b"}, {"show //b"}, {"show //b"}}},
        {R"(vac="a;b" freezeclicks="0")", {{}, {}}},
        // A list of two names still goes on the click after its last name, and stops after that.
        {R"(robjafterclick="x,y")", {{"robj x y"}, {"robj x y"}, {"robj x y"}, {}}},
        {R"(flags="f1.5,blocked;f2.word")", {{"flag f1 5", "flagsapplied"}, {"flag f2 0 word", "flagsapplied"}, {}}},
        {R"(flags="blocked")", {{}}},
        {R"(vac="a" maxclicks="1")", {{"show //a"}, {}}},
    };
    // Set before the loop, this makes every case leave out flag items named "blocked". A group
    // left with only blocked items hands over nothing, not even "flagsapplied".
    TInterfaceEvents::Get().mBlockedNames = {"blocked"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto object = Make(c.attributes);
        EXPECT_EQ(Presses(*object, static_cast<int>(c.presses.size())), c.presses);
    }
}

TEST_F(ReactionTest, HandOverOrder) {
    auto clicked = Make(R"(lac="l" uac="u" vac="v" hac="h" vaccf="vc" haccf="hc" aac="a" dac="d" tasks="t"
        tasksr="tr" esac="es" eac="e" robjafterclick="r" cobjafterclick="c" aobjafterclick="ao" flags="f")");
    // Click reactions and tool reactions are handed over in one order: locks, visibility,
    // activation, tasks, effects, object names, then flags.
    EXPECT_EQ(Presses(*clicked, 1)[0],
              (Strings{"lock //l", "unlock //u", "show //v", "hide //h", "show //vc", "hide //hc", "activate //a",
                       "deactivate //d", "addtasks t", "removetasks tr", "effectsets //es", "effects //e", "robj r",
                       "cobj c", "aobj ao", "flag f 0", "flagsapplied"}));

    TTestTool key("key");
    auto tooled = Make(R"(tool="key" lat="l" uat="u" vat="v" hat="h" vatcf="vc" hatcf="hc" aat="a" dat="d"
        ttasks="t" ttasksr="tr" esat="es" eat="e" robjaftertool="r" cobjaftertool="c" aobjaftertool="ao" tflags="f")");
    EXPECT_EQ(Presses(*tooled, 1, &key)[0],
              (Strings{"lock //l", "unlock //u", "show //v", "hide //h", "show //vc", "hide //hc", "activate //a",
                       "deactivate //d", "addtasks t", "removetasks tr", "effectsets //es", "effects //e", "robj r",
                       "cobj c", "aobj ao", "flag f 0", "flagsapplied"}));

    auto evented = Make(R"(aae="a" dae="d" lae="l" uae="u" vae="v" hae="h" eae="e" esae="es" etasks="t"
        etasksr="tr" robjafterevent="r" cobjafterevent="c" aobjafterevent="ao" eflags="f")");
    // Events use another order: activation comes first and plain effects come before effect sets.
    evented->ApplyAfterEvent(0);
    EXPECT_EQ(Reactions(), (Strings{"activate //a", "deactivate //d", "lock //l", "unlock //u", "show //v", "hide //h",
                                    "effects //e", "effectsets //es", "addtasks t", "removetasks tr", "robj r",
                                    "cobj c", "aobj ao", "flag f 0", "flagsapplied"}));
}

TEST_F(ReactionTest, ToolAndEventNameListsStopAtTheirLastName) {
    TTestTool key("key");
    // maxclickstool="4" is set above the three presses so that the two-name list, not the tool
    // limit, ends the reactions.
    auto tooled = Make(R"(tool="key" maxclickstool="4" robjaftertool="x,y")");
    EXPECT_EQ(Presses(*tooled, 3, &key), (std::vector<Strings>{{"robj x y"}, {"robj x y"}, {}}));

    auto evented = Make(R"(cobjafterevent="x,y" vae="a;b")");
    const std::pair<int, Strings> events[] = {
        {0, {"show //a", "cobj x y"}},
        {1, {"show //b", "cobj x y"}},
        {2, {}},
        // Below 0 no group applies, but every name list has more than -1 names, the empty ones too.
        {-1, {"robj", "cobj x y", "aobj"}}};
    for (const auto& [event, calls] : events) {
        // Event 2 is past vae's two groups and the two-name list, so nothing is handed over.
        evented->ApplyAfterEvent(event);
        EXPECT_EQ(Reactions(), calls) << event;
    }
}

TEST_F(ReactionTest, NothingReachesAMissingListener) {
    auto object = Make(R"(vac="a" vae="b" flags="f" eflags="g" tasks="t" robjafterclick="r")");
    // Taken away again, the listener hears nothing more; the object still counts its clicks.
    object->SetListener(nullptr);
    EXPECT_TRUE(object->OnMouseDown(Ptr(At(5, 5))));
    object->ApplyAfterEvent(0);
    EXPECT_EQ(object->mClickCounter, 0);
    EXPECT_TRUE(mListener.Take().empty());
}

// The story states an object stores: only in a hidden-object profile, with or without a listener.
class StateStoreTest : public ReactionTest {
protected:
    // Both the hidden-object profile and the user-info singleton are reset before the base
    // teardown, so no case's profile reaches another test.
    void TearDown() override {
        SetHopaUserInfo(nullptr);
        TUserInfo::Release();
        ReactionTest::TearDown();
    }

    static Strings PairsOf(const TBaseUserInfo& profile) {
        Strings pairs;
        // The pairs are listed in the profile's own order, which the expected lists rely on.
        for (const TUserPair& pair : profile.GetPairs()) {
            pairs.push_back(pair.mKey + "=" + pair.mValue);
        }
        return pairs;
    }
};

TEST_F(StateStoreTest, StatesGoToTheHiddenObjectProfileOnly) {
    TTestTool key("key");
    struct Case {
        const char* what;
        const char* attributes;
        std::function<void(TObject&)> act;
        bool hiddenObjectProfile;
        bool listener;
        Strings pairs; // the hidden-object profile's pairs afterwards, in its order
    };
    // The cases chain calls with the comma operator inside one lambda body.
    const auto press = [](TObject& object) { object.OnMouseDown(Ptr(At(5, 5))); };
    const std::vector<Case> cases = {
        {"click groups follow the counter; a second value replaces the first",
         R"(states="door.open,lamp.on;door.shut")",
         [&](TObject& o) { press(o), press(o), press(o); },
         true,
         true,
         {"door=shut", "lamp=on"}},
        {"items of one or three parts store nothing",
         R"(states="lone,door.open,a.b.c")",
         press,
         true,
         true,
         {"door=open"}},
        {"tool uses",
         R"(tool="key" tstates="lid.up;lid.down")",
         [&](TObject& o) { o.OnMouseDown(Ptr(At(5, 5, &key))); },
         true,
         true,
         {"lid=up"}},
        {"events, only from 0",
         R"(estates="e.zero;e.one")",
         [](TObject& o) { o.ApplyAfterEvent(-1), o.ApplyAfterEvent(1); },
         true,
         true,
         {"e=one"}},
        {"without a listener all the same",
         R"(states="door.open" estates="e.zero")",
         [&](TObject& o) { press(o), o.ApplyAfterEvent(0); },
         true,
         false,
         {"door=open", "e=zero"}},
        {"the game's own profile is not of that kind",
         R"(states="door.open" estates="e.zero")",
         [&](TObject& o) { press(o), o.ApplyAfterEvent(0); },
         false,
         true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The profile is local to this iteration. It is unset again at the end of the loop before
        // it goes out of scope.
        THopaBaseUserInfo hiddenObject;
        SetHopaUserInfo(c.hiddenObjectProfile ? &hiddenObject : nullptr);
        // A snapshot of the game's profile is taken first to check that storing a state never
        // writes to it.
        const Strings gameBefore = PairsOf(*TUserInfo::Get());
        auto object = Make(c.attributes);
        if (!c.listener) {
            object->SetListener(nullptr);
        }
        c.act(*object);
        EXPECT_EQ(PairsOf(hiddenObject), c.pairs);
        EXPECT_EQ(PairsOf(*TUserInfo::Get()), gameBefore);
        SetHopaUserInfo(nullptr);
    }
}

class SignalRecorder : public TObject {
public:
    // Each override records its letter and value, so the test can see the order and the values
    // that arrive.
    void PropagateSignalA(int value) override { mSignals.push_back("A" + std::to_string(value)); }
    void PropagateSignalB(int value) override { mSignals.push_back("B" + std::to_string(value)); }
    void PropagateSignalC(int value) override { mSignals.push_back("C" + std::to_string(value)); }
    void PropagateSignalD(int value) override { mSignals.push_back("D" + std::to_string(value)); }

    Strings mSignals;
};

TEST(ObjectSignals, PassDownTheWholeTree) {
    TObject root;
    auto* middle = new TObject();
    // Both objects are handed to AddChild, and the test deletes neither.
    auto* leaf = new SignalRecorder();
    ASSERT_TRUE(root.AddChild(middle));
    ASSERT_TRUE(middle->AddChild(leaf));
    // middle is a plain TObject, so the signals can reach leaf only by passing through middle to
    // its children.
    root.PropagateSignalA(1);
    root.PropagateSignalB(2);
    root.PropagateSignalC(3);
    root.PropagateSignalD(4);
    EXPECT_EQ(leaf->mSignals, (Strings{"A1", "B2", "C3", "D4"}));
}

} // namespace
