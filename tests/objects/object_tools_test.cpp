// Tools an object needs and hands out, and its answers to the room's hint questions.

#include "object_test_support.h"
#include "objects/hint_effects.h"

namespace {

using objtest::Load;
using objtest::ObjectTest;
using objtest::TRecordingListener;
using objtest::TTestTool;

using Strings = std::vector<std::string>;

// The click executer installed here answers false for every tool, so rows that use it expect
// AcceptsTool to be false even when the tool name matches.
TEST_F(ObjectTest, AcceptedTools) {
    class Refuses : public TExecuter {
    public:
        bool CanUseTool(TObject*, const std::string&) override { return false; }
    } refuses;
    // Each row holds the object's attributes, whether the refusing executer is installed, and the
    // expected NeedsTool and AcceptsTool answers for a tool named "key".
    struct Case {
        const char* attributes;
        bool refused;
        bool needs;
        bool accepts;
    };
    const Case cases[] = {
        {R"(tool="key")", false, true, true},
        {R"(tool="key" tooltoopenpocket="key")", false, true, true},
        {R"(tooltoopenminigame="key")", false, true, true},
        {R"(tooltoopenpocket="rope")", false, true, false},
        {R"(tool="rope")", false, true, false},
        {"", false, false, false},
        {R"(tool="key")", true, true, false},
    };
    TTestTool key("key");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto object = Load(c.attributes);
        // Rows with refused false clear the click executer, so only the attributes decide. The
        // last row keeps tool="key" and still expects a refusal. A pocket or minigame tool counts
        // as needed, as the rope rows show.
        object->mClickExecuter = c.refused ? &refuses : nullptr;
        EXPECT_EQ(object->NeedsTool(), c.needs);
        EXPECT_EQ(object->AcceptsTool(&key), c.accepts);
        // Without a tool nothing opens a pocket or a minigame.
        EXPECT_FALSE(object->ToolOpensPocket(nullptr));
        EXPECT_FALSE(object->ToolOpensMinigame(nullptr));
    }
}

TEST_F(ObjectTest, ToolSearchesInTheTree) {
    auto root = Load(R"(id="root" tool="key")");
    // "locked" carries l="1", so CollectAcceptedTools with its second argument true skips its own
    // "saw" but still reaches its child's "nail".
    auto* locked = Load(R"(id="locked" tool="saw" l="1")").release();
    auto* middle = Load(R"(id="middle")").release();
    auto* leaf = Load(R"(id="leaf" tool="rope")").release();
    root->AddChild(locked);
    root->AddChild(middle);
    middle->AddChild(leaf);
    locked->AddChild(Load(R"(id="under" tool="nail")").release());

    TTestTool key("key"), rope("rope");
    // FindChildAcceptingTool looks only below the object it is called on. The root itself takes
    // "key", yet the answer is null, while "rope" is found on the grandchild leaf.
    EXPECT_EQ(root->FindChildAcceptingTool(&key), nullptr);
    EXPECT_EQ(root->FindChildAcceptingTool(&rope), leaf);
    // FindObjectForTool answers with the object itself when it names the tool. Otherwise it
    // answers with the direct child whose subtree holds the tool, so "rope" yields middle rather
    // than leaf, and an unknown name yields null.
    EXPECT_EQ(root->FindObjectForTool("key"), root.get());
    EXPECT_EQ(root->FindObjectForTool("rope"), middle);
    EXPECT_EQ(root->FindObjectForTool("glue"), nullptr);
    Strings all, unlocked;
    root->CollectAcceptedTools(all, false);
    root->CollectAcceptedTools(unlocked, true);
    // The order is depth first, parent before children, children in the order they were added: key
    // (root), saw and nail (locked and its child), rope (leaf under middle).
    EXPECT_EQ(all, (Strings{"key", "saw", "nail", "rope"}));
    EXPECT_EQ(unlocked, (Strings{"key", "nail", "rope"}));
}

TEST_F(ObjectTest, GivingTools) {
    TRecordingListener listener;
    // "tools" gives two records, lamp and rope, the rope record with a "false" second field.
    // "toolsae" gives the after-event record oil, which AreAllToolsGiven also waits for.
    auto object = Load(R"(id="chest" tools="lamp; rope,false" toolsae="oil,true")");
    object->SetListener(&listener);
    // An object with no tool records counts as having given everything.
    EXPECT_TRUE(Load("")->AreAllToolsGiven());
    EXPECT_FALSE(object->AreAllToolsGiven());
    // Index 2 is one past the two records and -1 is below them. Both are rejected, and the
    // listener receives no call.
    EXPECT_FALSE(object->GiveTool(2, object->mGivenTools));
    EXPECT_FALSE(object->GiveTool(-1, object->mGivenTools));
    EXPECT_TRUE(listener.Take().empty());

    // Handing out lamp reports "toolgiven lamp" and then the click on the owner. Rope, whose
    // record came with "false", reports only the click.
    EXPECT_TRUE(object->GiveTool(0, object->mGivenTools));
    EXPECT_EQ(listener.Take(), (Strings{"toolgiven lamp", "clicked chest"}));
    EXPECT_TRUE(object->GiveTool(1, object->mGivenTools));
    EXPECT_EQ(listener.Take(), (Strings{"clicked chest"}));
    // A tool is handed out once.
    EXPECT_FALSE(object->GiveTool(0, object->mGivenTools));
    EXPECT_TRUE(listener.Take().empty());
    // Each successful GiveTool also appends to the list GetHandedOutTools returns, in the order
    // the tools were handed out.
    ASSERT_EQ(GetHandedOutTools().size(), 2u);
    EXPECT_EQ(GetHandedOutTools()[0].name, "lamp");
    EXPECT_TRUE(object->HasGivenTool("rope"));
    EXPECT_FALSE(object->HasGivenTool("oil"));
    // Oil, in the after-event list, is still pending, so the answer stays false.
    EXPECT_FALSE(object->AreAllToolsGiven());

    // Without a listener the record is still marked and kept.
    object->SetListener(nullptr);
    EXPECT_TRUE(object->GiveTool(0, object->mGivenToolsAfterEvent));
    EXPECT_EQ(GetHandedOutTools().size(), 3u);
    // With oil given as well, every record in both lists is given.
    EXPECT_TRUE(object->AreAllToolsGiven());

    // The parent has no tools of its own, so HasGivenTool and AreAllToolsGiven look into its
    // child's records.
    auto parent = Load(R"(id="room")");
    auto* child = Load(R"(tools="key")").release();
    parent->AddChild(child);
    EXPECT_FALSE(parent->AreAllToolsGiven());
    child->GiveTool(0, child->mGivenTools);
    EXPECT_TRUE(parent->HasGivenTool("key"));
    EXPECT_TRUE(parent->AreAllToolsGiven());
}

TEST_F(ObjectTest, Hintable) {
    // The player holds "key" ready and "rope" created with false. A needed tool makes an object
    // hintable only when the matching held tool is ready, as the key and rope rows show.
    TTestTool ready("key"), unfinished("rope", false);
    TToolList::GetPlayerTools().Add(&ready);
    TToolList::GetPlayerTools().Add(&unfinished);
    struct Case {
        const char* attributes;
        bool hintable;
    };
    // A room, pocket or minigame target alone does not make an object hintable, while roomxo,
    // either dialog, handed-out tools or hint_mod show_hint do. no_hint outweighs tools, and l or
    // v="0" outweigh show_hint. In a list of needed tools one ready match is enough: "glue, key".
    const Case cases[] = {
        {"", false},
        {R"(room="hall")", false},
        {R"(pocket="drawer")", false},
        {R"(minigame="puzzle")", false},
        {R"(tools="lamp")", true},
        {R"(roomxo="hall")", true},
        {R"(dialog="talk")", true},
        {R"(dialog2="talk")", true},
        {R"(hint_mod="show_hint")", true},
        {R"(hint_mod="no_hint" tools="lamp")", false},
        {R"(hint_mod="show_hint" l="1")", false},
        {R"(hint_mod="show_hint" v="0")", false},
        {R"(tool="key")", true},
        {R"(tool="rope")", false},
        {R"(tool="glue, key")", true},
        {R"(tool="glue")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto object = Load(c.attributes);
        EXPECT_EQ(object->IsHintable(), c.hintable);
        std::vector<TObject*> candidates;
        object->CollectHintCandidates(candidates);
        // CollectHintCandidates adds the object itself exactly when IsHintable is true, so the
        // count is 1 or 0.
        EXPECT_EQ(candidates.size(), c.hintable ? 1u : 0u);
    }
}

TEST_F(ObjectTest, PlainDecoration) {
    struct Case {
        const char* attributes;
        bool plain;
    };
    // Only a room target leaves an object plain decoration. d, minigame, pocket, either dialog,
    // roomxo or handed-out tools each make it more than decoration.
    const Case cases[] = {
        {"", true},
        {R"(room="hall")", true},
        {R"(d="1")", false},
        {R"(minigame="m")", false},
        {R"(pocket="p")", false},
        {R"(dialog="d")", false},
        {R"(dialog2="d")", false},
        {R"(roomxo="r")", false},
        {R"(tools="lamp")", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Load(c.attributes)->IsPlainDecor(), c.plain) << c.attributes;
    }
}

TEST_F(ObjectTest, HintTexts) {
    class Hints : public THintExecuter {
    public:
        // This executer replaces the text with the object's name followed by the event's x, so an
        // event at (2, 0) on "door" gives "door2".
        void GetHintText(std::string& text, TObject* object, TMouseEvent* event) override {
            text = object->mName + std::to_string(event->x);
        }
    } hints;
    auto object = Load(R"(id="door")");
    std::string text = "old";
    // With the executer the load assigned, the earlier "old" text is not kept and the result is
    // empty.
    object->GetHintText(text, Ptr(objtest::At(2, 0)));
    EXPECT_EQ(text, "");
    object->mHintExecuter = &hints;
    object->GetHintText(text, Ptr(objtest::At(2, 0)));
    EXPECT_EQ(text, "door2");

    TTestTool key("key");
    class Catcher : public TTestTool {
    public:
        Catcher() : TTestTool("net") {}
        // A tool reporting kind kGhostCatcher gets no wrong-tool hint.
        int GetKind() const override { return TTool::kGhostCatcher; }
    } ghostCatcher;
    object->mWrongTool = true;
    // For the ghost catcher the hint is empty and mWrongTool stays set. Any other tool gets
    // "WrongTool1", and the call clears the flag.
    EXPECT_EQ(object->GetWrongToolHint(&ghostCatcher), "");
    EXPECT_TRUE(object->mWrongTool);
    EXPECT_EQ(object->GetWrongToolHint(&key), "WrongTool1");
    EXPECT_FALSE(object->mWrongTool);
}

TEST_F(ObjectTest, HintEffectsEndWithTheObjectsVisibility) {
    // Without a hidden-object profile no object raises a hint effect by itself.
    auto object = Load(R"(id="door" roomxo="hall" canrunxoeffect="1" x="0" y="0" w="200" h="200")");
    // Showing and updating the object does not start a hint, blink or effect on its own, even with
    // canrunxoeffect.
    object->OnSpaceShow();
    object->Update(10.0f);
    EXPECT_FALSE(object->ShouldShowXoHint());
    EXPECT_FALSE(object->IsHintBlinkEnabled());
    EXPECT_EQ(object->GetHintEffect(), nullptr);

    // Each ender is applied to a parent whose child also holds an effect. Hiding, locking,
    // RemoveXoHint and ReleaseAll must each leave the parent without an effect.
    const std::function<void(TObject&)> enders[] = {
        [](TObject& o) { o.SetVisible(false); },
        [](TObject& o) { o.Lock(); },
        [](TObject& o) { o.RemoveXoHint(); },
        [](TObject& o) { o.ReleaseAll(); },
    };
    for (const auto& end : enders) {
        auto parent = Load(R"(id="p")");
        auto* child = Load(R"(id="c")").release();
        parent->AddChild(child);
        parent->CreateXoHintEffect();
        child->CreateXoHintEffect();
        end(*parent);
        EXPECT_EQ(parent->GetHintEffect(), nullptr);
    }
    // RemoveXoHint on the parent also clears an effect that only its child holds.
    auto parent = Load(R"(id="p")");
    auto* child = Load(R"(id="c")").release();
    parent->AddChild(child);
    child->CreateXoHintEffect();
    parent->RemoveXoHint();
    EXPECT_EQ(child->GetHintEffect(), nullptr);
}

} // namespace
