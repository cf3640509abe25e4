// The pieces of hidden-object play: inventory tools read from room descriptions, items lists with an item
// kind of the host's, the click strategies, the interface event channel, the hint sparkle and back arrow,
// the tip panel's states and the inventory panel's rows.

#include <algorithm>
#include <set>
#include <tinyxml.h>

#include "app/buffer.h"
#include "room_play_support.h"
#include "rooms/executers.h"
#include "rooms/interface_events.h"
#include "rooms/inventory_panel.h"
#include "rooms/room_hint_effects.h"
#include "rooms/tip_panel.h"

namespace {

using roomtest::RoomPlayTest;

// A root holding one "tools" element with the given tool elements.
class ToolsDocument {
public:
    explicit ToolsDocument(const std::string& tools) {
        mDocument.Parse(("<room><tools>" + tools + "</tools></room>").c_str());
    }
    const TiXmlElement* Root() const { return mDocument.RootElement(); }

private:
    TiXmlDocument mDocument;
};

TEST_F(RoomPlayTest, ToolListsDropRepeatedIdsAndTagRoomTools) {
    ToolsDocument document(R"(<tool id="key"/><tool id="rope" parts="2"/><tool id="key" maxclicks="5"/>
        <tool id="net" type="ghostcatcher"/>)");
    TToolList room, own;
    room.LoadFromXml(document.Root(), true, "hall");
    own.LoadFromXml(document.Root(), false, "hall");
    ASSERT_EQ(room.GetCount(), 3u);
    EXPECT_EQ(room.FindById("key")->mMaxClicks, 1);
    // The second "key" is dropped quietly: only the debug trace names it.
    EXPECT_FALSE(harness::LogContains("Duplicated tool"));
    EXPECT_EQ(room.FindById("net")->GetKind(), TTool::kGhostCatcher);
    EXPECT_EQ(room.FindById("Key"), nullptr);
    // A room tool counts as complete; the same tool of a room's own list needs its parts.
    EXPECT_TRUE(room.FindById("rope")->IsComplete());
    EXPECT_EQ(room.FindById("rope")->mRoomName, "hall");
    EXPECT_FALSE(own.FindById("rope")->IsComplete());
    EXPECT_TRUE(own.FindById("rope")->mRoomName.empty());
}

TEST_F(RoomPlayTest, ToolsReadTheirAttributesStagesAndParts) {
    ToolsDocument document(R"(<tool id="lamp" folder="lamp" imginv="/off,/on" imgfly="/fly" hx="3" hy="4"
        handx="5" handy="6" miny="100" power="2" special="1" subtools="wick,w1,w2;glass,g1;oil,o1,o2">
        <tool id="lamp_lit" img="lamp/lit" imgfly="lamp/flylit" hx="7" hy="8"/></tool>)");
    TToolList list;
    list.LoadFromXml(document.Root(), false, "");
    TTool* lamp = list.GetAt(0);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->mPanelImageName, "textures/tools/lamp/wnd");
    EXPECT_EQ(lamp->mInventoryImageNames,
              (std::vector<std::string>{"textures/tools/lamp/off", "textures/tools/lamp/on"}));
    EXPECT_EQ(lamp->mFlyImageNames, (std::vector<std::string>{"textures/tools/lamp/fly", "textures/lamp/flylit"}));
    EXPECT_EQ(lamp->ClampY(50), 100);
    EXPECT_EQ(lamp->ClampY(150), 150);
    EXPECT_EQ(lamp->GetPower(), 2.0f);
    EXPECT_TRUE(lamp->mSpecial);
    // The item of two pieces is no part.
    ASSERT_EQ(lamp->mPartList.size(), 2u);
    EXPECT_EQ(lamp->mPartList[1].name, "oil");
    EXPECT_EQ(lamp->mPartList[1].secondName, "textures/tools/lampo2");
    // The stage answers while the whole-tool flag is clear.
    EXPECT_EQ(lamp->GetCurrentId(), "lamp_lit");
    EXPECT_EQ(lamp->GetHotPoint(), std::make_pair(3, 4));
    lamp->mCurrentImage = 5;
    EXPECT_EQ(lamp->GetHotPoint(), std::make_pair(7, 8));
    // A stage number outside the stages, as a broken save may hold, answers with the tool's own id.
    lamp->mCurrentStage = 5;
    EXPECT_EQ(lamp->GetCurrentId(), "lamp");
    lamp->mCurrentStage = 0;
    lamp->mWholeTool = true;
    EXPECT_EQ(lamp->GetCurrentId(), "lamp");
    EXPECT_EQ(lamp->GetHandPoint(), std::make_pair(5, 6));
    // A power falls from itself to 0 over the power time; one at or below 0 rises from 0 to itself as slowly.
    lamp->mPowerTime = -2;
    const float powers[][2] = {{1.0f, 0.5f}, {-1.0f, -0.5f}};
    for (const auto& [power, halfway] : powers) {
        lamp->SetPower(power);
        lamp->Update(1.0f);
        EXPECT_NEAR(lamp->GetPower(), halfway, 1e-4f) << power;
    }
}

// Parts count one by one; named parts complete the tool only when every one of them is marked, and the
// part images follow the count.
TEST_F(RoomPlayTest, ToolPartsCompleteTheTool) {
    ToolsDocument document(R"(<tool id="rope" parts="3"/>
        <tool id="lamp" subpurtsdraw="1" imginv="own" subtools="wick,w1,w2;glass,g1,g2"/>)");
    TToolList list;
    list.LoadFromXml(document.Root(), false, "");
    TTool* rope = list.FindById("rope");
    const bool ropeAfter[][2] = {{false, false}, {false, true}, {true, true}};
    for (const auto& [complete, oneMore] : ropeAfter) {
        rope->AddPart("");
        EXPECT_EQ(rope->IsComplete(), complete);
        EXPECT_EQ(rope->IsCompleteAfterOneMore(), oneMore);
    }

    TTool* lamp = list.FindById("lamp");
    StaticImage* own = lamp->GetPartImage("");
    ASSERT_NE(own, nullptr);
    struct Step {
        const char* part;
        int collected;
        bool complete;
        StaticImage* image;
    } steps[] = {
        {"wick", 1, false, &lamp->mPartList[0].second},
        // With named parts one more part is no help: every name must be marked.
        {"wick", 2, false, &lamp->mPartList[1].second},
        {"glass", 3, true, own},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.collected);
        lamp->AddPart(step.part);
        EXPECT_EQ(lamp->GetCollected(), step.collected);
        EXPECT_EQ(lamp->IsComplete(), step.complete);
        EXPECT_EQ(lamp->IsCompleteAfterOneMore(), step.complete);
        EXPECT_EQ(lamp->GetPartImage(""), step.image);
    }

    TBaseBuffer saved;
    lamp->WriteState(saved);
    ToolsDocument again(R"(<tool id="lamp" subtools="wick,w1,w2;glass,g1,g2"/>)");
    TToolList restored;
    restored.LoadFromXml(again.Root(), false, "");
    TTool* back = restored.GetAt(0);
    back->ReadState(saved);
    EXPECT_EQ(back->GetCollected(), 3);
    EXPECT_TRUE(back->mPartList[0].collected);
    EXPECT_TRUE(back->mPartList[1].collected);
    // A record that ends early loads what it has: the whole-tool byte, then nothing for the rest.
    TBaseBuffer shortRecord;
    shortRecord.WriteByte(1);
    back->ReadState(shortRecord);
    EXPECT_TRUE(back->mWholeTool);
    EXPECT_EQ(back->GetCollected(), 0);
    EXPECT_FALSE(back->mPartList[0].collected);
}

// A tool's record, byte by byte: the whole-tool byte; the current stage, the parts collected, "maxclicks" and
// the two further numbers, four bytes each, low byte first; then one byte per named part. Read back, every
// byte lands in its own field.
TEST_F(RoomPlayTest, ToolRecordsHaveTheirByteLayout) {
    ToolsDocument document(R"(<tool id="lamp" maxclicks="7" subtools="wick,w1,w2;glass,g1,g2"/>)");
    TToolList list;
    list.LoadFromXml(document.Root(), false, "");
    TTool* lamp = list.FindById("lamp");
    ASSERT_NE(lamp, nullptr);
    lamp->mWholeTool = true;
    lamp->mCurrentStage = 2;
    lamp->AddPart("glass");
    lamp->mSaved1 = -2;
    lamp->mSaved2 = 0x01020304;
    TBaseBuffer saved;
    lamp->WriteState(saved);
    const std::vector<uint8_t> layout = {1, 2,    0,    0,    0,    1,    0,    0,    0,    7, 0, 0,
                                         0, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0, 1};
    EXPECT_EQ(saved.GetBytes(), layout);

    const std::vector<uint8_t> record = {0, 3,    0, 0, 0, 5,    0,    0,    0,    9, 0, 0,
                                         0, 0x10, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0};
    TBaseBuffer bytes;
    for (uint8_t b : record) {
        bytes.WriteByte(b);
    }
    lamp->ReadState(bytes);
    EXPECT_FALSE(lamp->mWholeTool);
    EXPECT_EQ(lamp->mCurrentStage, 3);
    EXPECT_EQ(lamp->GetCollected(), 5);
    EXPECT_EQ(lamp->mMaxClicks, 9);
    EXPECT_EQ(lamp->mSaved1, 16);
    EXPECT_EQ(lamp->mSaved2, -1);
    EXPECT_TRUE(lamp->mPartList[0].collected);
    EXPECT_FALSE(lamp->mPartList[1].collected);
    EXPECT_TRUE(bytes.IsReadComplete());
}

// An effect the tool takes from the registry draws itself at the pointer with the values the tool is given:
// the tool's DrawAt through the effect's DrawAt, its DrawOverlayAt through the effect's DrawOverlayAt.
TEST_F(RoomPlayTest, ToolEffectsDrawAtThePointerWithTheToolsValues) {
    class TRecordingEffect : public TToolEffect {
    public:
        TRecordingEffect(std::string name, std::vector<std::string>& heard) : mLabel(std::move(name)), mHeard(heard) {}
        void DrawOverlayAt(int x, int y, float a, float b) override { Add("overlay", x, y, a, b); }
        void DrawAt(int x, int y, float a, float b) override { Add("at", x, y, a, b); }
        void Add(const char* how, int x, int y, float a, float b) {
            mHeard.push_back(mLabel + " " + how + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                             std::to_string(a) + " " + std::to_string(b));
        }
        std::string mLabel;
        std::vector<std::string>& mHeard;
    };
    std::vector<std::string> heard;
    GetToolEffects()["glow"] = std::make_unique<TRecordingEffect>("glow", heard);
    GetToolEffects()["flash"] = std::make_unique<TRecordingEffect>("flash", heard);
    ToolsDocument document(R"(<tool id="torch" effect="glow" effectapply="flash"/>)");
    TToolList list;
    list.LoadFromXml(document.Root(), false, "");
    TTool* torch = list.FindById("torch");
    ASSERT_NE(torch, nullptr);
    torch->Take();
    torch->Apply(30, 40, 1);
    EXPECT_TRUE(GetToolEffects().empty());
    torch->DrawAt(30, 40, 0.5f, 0.25f);
    torch->DrawOverlayAt(-3, 7, 2.0f, 1.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"glow at 30 40 0.500000 0.250000", "flash at 30 40 0.500000 0.250000",
                                               "glow overlay -3 7 2.000000 1.000000",
                                               "flash overlay -3 7 2.000000 1.000000"}));
    // Released, the tool has nothing left to draw.
    torch->Release();
    heard.clear();
    torch->DrawAt(1, 1, 1.0f, 1.0f);
    EXPECT_TRUE(heard.empty());
}

// A room's load and unload reach only the rooms' tools tagged with its name; a list asked for all reaches
// every tool, and a tool loaded twice counts once.
TEST_F(RoomPlayTest, ToolImagesFollowTheRoomTheirToolsAreTaggedWith) {
    ToolsDocument hall(R"(<tool id="lamp" imgfly="fly"/><tool id="rope"/>)");
    ToolsDocument cellar(R"(<tool id="key"/>)");
    ToolsDocument nameless(R"(<tool id="map"/>)");
    TToolList rooms, own;
    rooms.LoadFromXml(hall.Root(), true, "hall");
    rooms.LoadFromXml(cellar.Root(), true, "cellar");
    rooms.LoadFromXml(nameless.Root(), true, "");
    own.LoadFromXml(hall.Root(), false, "hall");
    struct Case {
        const char* name;
        TToolList* list;
        bool roomOnly;
        const char* room;
        std::vector<std::string> loaded;
    };
    const Case cases[] = {
        {"the hall's tools", &rooms, true, "hall", {"lamp", "rope"}},
        {"the cellar's tool", &rooms, true, "cellar", {"key"}},
        {"a room without a name", &rooms, true, "", {}},
        {"every tool", &rooms, false, "cellar", {"lamp", "rope", "key", "map"}},
        {"a list of no room's tools", &own, true, "hall", {}},
        {"that list whole", &own, false, "", {"lamp", "rope"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(TTool::GetLoadedCount(), 0);
        c.list->LoadImages(c.roomOnly, c.room);
        c.list->LoadImages(c.roomOnly, c.room);
        std::vector<std::string> loaded;
        for (size_t i = 0; i < c.list->GetCount(); ++i) {
            if (c.list->GetAt(i)->AreImagesLoaded()) {
                loaded.push_back(c.list->GetAt(i)->mId);
            }
        }
        EXPECT_EQ(loaded, c.loaded);
        EXPECT_EQ(TTool::GetLoadedCount(), static_cast<int>(c.loaded.size()));
        c.list->UnloadImages(c.roomOnly, c.room);
        EXPECT_EQ(TTool::GetLoadedCount(), 0);
        EXPECT_FALSE(c.list->GetAt(0)->AreImagesLoaded());
    }
}

// The lowest place a held tool may reach and its click count are held within the bounds of places and of
// the counts a saved tool is read back within, with a line naming the tool.
TEST_F(RoomPlayTest, ToolLimitsBeyondTheirBoundsAreHeld) {
    struct Case {
        const char* attributes;
        int minY;
        int maxClicks;
        const char* log;
    };
    const Case cases[] = {
        {R"(miny="-2147483648")", -536870912, 1, "tool t: miny -2147483648 held at -536870912"},
        {R"(miny="99999999999" maxclicks="3")", 536870912, 3, "tool t: miny 2147483647 held at 536870912"},
        {R"(maxclicks="2147483647")", -10000, 1000000, "tool t: maxclicks 2147483647 held at 1000000"},
        {R"(maxclicks="-2147483648" miny="-5")", -5, -1000000, "tool t: maxclicks -2147483648 held at -1000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        ToolsDocument document(std::string(R"(<tool id="t" )") + c.attributes + "/>");
        TToolList list;
        list.LoadFromXml(document.Root(), false, "");
        TTool* tool = list.GetAt(0);
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->mMinY, c.minY);
        EXPECT_EQ(tool->ClampY(-2147483647 - 1), c.minY);
        EXPECT_EQ(tool->mMaxClicks, c.maxClicks);
        EXPECT_TRUE(harness::LogContains(c.log));
    }
}

// ---- items lists ----

class TTestItem : public ItemsListItem {
public:
    void LoadFromXml(const TiXmlElement* element, const std::string& folder) override {
        objectIds.push_back(ReadXmlString(element, "object", ""));
        reserve = ReadXmlBool(element, "reserve", false);
        tool.name = ReadXmlString(element, "give", "");
        needed = ReadXmlInt(element, "needed", 1);
        active = ReadXmlBool(element, "active", true);
    }
};

// An entry found as its objects are hidden, as found objects hide themselves: its state follows a room's.
class THiddenObjectsItem : public TTestItem {
public:
    bool Update(float seconds) override {
        found =
            static_cast<int>(std::count_if(objects.begin(), objects.end(), [](TObject* o) { return !o->mVisible; }));
        return found >= needed;
    }
};

class TTestItemFactory : public ItemsListItemFactory {
public:
    std::unique_ptr<ItemsListItem> Create(const std::string& type) override {
        if (type == "hidden") {
            return std::make_unique<THiddenObjectsItem>();
        }
        return type == "thing" ? std::make_unique<TTestItem>() : nullptr;
    }
};

class ItemsListTest : public RoomPlayTest {
protected:
    void SetUp() override {
        RoomPlayTest::SetUp();
        ItemsListItemFactory::SetInstance(&mFactory);
    }
    void TearDown() override {
        ItemsListItemFactory::SetInstance(nullptr);
        RoomPlayTest::TearDown();
    }
    std::unique_ptr<ItemsList> Load(const std::string& text) {
        TiXmlDocument document;
        document.Parse(text.c_str());
        auto list = std::make_unique<ItemsList>();
        list->LoadFromXml(document.RootElement());
        return list;
    }
    static std::string Items(const char* attributes, int plain, int reserve) {
        std::string text = std::string("<list type=\"thing\" ") + attributes + ">";
        for (int i = 0; i < plain + reserve; ++i) {
            text += "<item object=\"o" + std::to_string(i) + "\"" + (i >= plain ? " reserve=\"1\"" : "") + "/>";
        }
        return text + "</list>";
    }
    TTestItemFactory mFactory;
};

TEST_F(ItemsListTest, PlacesLimitOnlyHowManyReserveEntriesAreShown) {
    struct Case {
        const char* attributes;
        int plain, reserve;
        std::vector<std::string> shown;
        size_t kept;
    };
    const Case cases[] = {
        {"", 0, 0, {}, 0},
        {R"(rows="2" cols="3")", 9, 0, {"o0", "o1", "o2", "o3", "o4", "o5", "o6", "o7", "o8"}, 9},
        {R"(rows="0" cols="0" count="4")", 2, 5, {"o0", "o1", "o2", "o3"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto list = Load(Items(c.attributes, c.plain, c.reserve));
        std::vector<std::string> shown;
        for (size_t i = 0; i < list->GetShownCount(); ++i) {
            shown.push_back(static_cast<TTestItem*>(list->GetShown(i))->objectIds.front());
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(list->GetAllCount(), c.kept);
    }
    EXPECT_TRUE(Load(Items("", 0, 0))->IsComplete());

    // Without the host's factory, entries are skipped instead of made from nothing.
    ItemsListItemFactory::SetInstance(nullptr);
    auto bare = Load(Items("", 2, 0));
    EXPECT_TRUE(bare->IsEmpty());
    EXPECT_TRUE(harness::LogContains("items list: no item of type 'thing', the list's entries skipped"));
    const std::vector<std::string> lines = harness::LogLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("no item of type") != std::string::npos; }),
              1)
        << "one line for the list, not one an entry";
}

// A list read again, or emptied, holds only what it has read since: no entry it deleted is still named.
TEST_F(ItemsListTest, AListReadAgainHoldsOnlyItsNewEntries) {
    auto list = Load(Items("", 3, 0));
    ASSERT_EQ(list->GetAllCount(), 3u);
    TiXmlDocument document;
    document.Parse(Items("", 2, 0).c_str());
    list->LoadFromXml(document.RootElement());
    EXPECT_EQ(list->GetShownCount(), 2u);
    EXPECT_EQ(list->GetAllCount(), 2u);
    // Images go through every entry named: deleted ones would be read after their end.
    list->LoadImages();
    list->UnloadImages();
    list->Clear();
    EXPECT_EQ(list->GetAllCount(), 0u);
    EXPECT_EQ(list->GetShownCount(), 0u);
    list->LoadImages();
}

TEST_F(ItemsListTest, AFinishedEntryHandsOutItsToolOnce) {
    auto list = Load(R"(<list type="thing"><item object="a" give="key"/><item object="b"/>
        <item object="c" needed="2"/></list>)");
    struct TListener : TItemsListListener {
        void OnToolFound(const TGivenTool& tool) override { heard.push_back("tool " + tool.name); }
        void OnListComplete(ItemsList* list) override { heard.push_back("complete"); }
        std::vector<std::string> heard;
    } listener;
    list->mListener = &listener;
    TInterfaceEvents::Get().mListener = nullptr;
    list->GetShown(0)->found = 1;
    list->GetShown(1)->found = 1;
    list->Update(0.1f);
    list->Update(0.1f);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"tool key"});
    EXPECT_EQ(GetHandedOutTools().size(), 1u);
    EXPECT_TRUE(TInterfaceEvents::Get().IsPending("findtool"));
    EXPECT_EQ(TInterfaceEvents::Get().mPending.size(), 1u);
    EXPECT_FALSE(list->IsComplete());
    list->GetShown(2)->found = 2;
    EXPECT_TRUE(list->IsComplete());
    EXPECT_TRUE(list->IsComplete());
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"tool key", "complete"}));
}

// A restore into the same room judges the list as it was saved: saved before its completion, finding the
// last entry again tells the room once more; saved after it, the room is not told twice.
TEST_F(ItemsListTest, ARestoredListIsToldCompleteOnceForTheStateItHolds) {
    const char* const text = R"(<scene><Common name="study" folder="scenes/test/"/><Objects>
        <object id="back" name="back.png" x="1360" y="760"/>
        <object id="cup" name="box.png" x="100" y="100" exe="xo"/>
        <object id="vase" name="box.png" x="250" y="100" exe="xo"/></Objects>
      <lists><list type="hidden" flags="done"><item object="cup"/><item object="vase"/></list></lists></scene>)";
    struct Case {
        const char* name;
        bool saveAfterCompletion;
        // Restored into a room freshly read from its file rather than into the one that was saved.
        bool freshRoom;
        bool vaseVisibleAfterRestore;
        std::vector<std::string> heardAfterRestore;
    };
    const Case cases[] = {
        {"saved before the last find", false, false, true, {"found vase", "event done"}},
        {"saved after the completion", true, false, false, {}},
        {"saved after the completion, fresh room", true, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto room = Play(text);
        TBaseBuffer saved;
        Click(*room, 150, 150);
        if (!c.saveAfterCompletion) {
            room->WriteState(saved);
        }
        Click(*room, 300, 150);
        room->Update(0.01f);
        EXPECT_EQ(mOwner.Take(), (std::vector<std::string>{"found cup", "found vase", "event done"}));
        if (c.saveAfterCompletion) {
            room->WriteState(saved);
        }
        if (c.freshRoom) {
            room = Play(text);
        }
        room->ReadState(saved);
        EXPECT_FALSE(saved.IsFailed());
        EXPECT_EQ(room->FindObjectById("vase")->mVisible, c.vaseVisibleAfterRestore);
        room->Update(0.01f);
        Click(*room, 300, 150);
        room->Update(0.01f);
        room->Update(0.01f);
        EXPECT_EQ(mOwner.Take(), c.heardAfterRestore);
    }
}

// ---- click strategies ----

TEST_F(ItemsListTest, EveryStrategyIsFoundByItsName) {
    EXPECT_EQ(GetExecuterNames(), (std::vector<std::string>{"xo", "xomiss", "xodouble", "tool", "toolaftertool",
                                                            "tooltool", "hint", "iteraction"}));
    for (const std::string& name : GetExecuterNames()) {
        EXPECT_NE(FindExecuter(name), nullptr) << name;
    }
    EXPECT_EQ(FindExecuter("XO"), nullptr);
    // An unknown name leaves the object without a strategy; log.txt stays quiet.
    EXPECT_FALSE(harness::LogContains("Wrong executer"));
}

const char* const kFindRoom = R"(<scene><Common name="study" folder="scenes/test/"/><Objects>
    <object id="back" name="back.png" x="1360" y="760"/>
    <object id="cup" name="box.png" x="100" y="100" exe="xo"/>
    <object id="vase" name="box.png" x="250" y="100" exe="xo"/>
    <object id="lockedcup" name="box.png" x="400" y="100" exe="xo" locked="1"/>
    <object id="decoy" name="box.png" x="550" y="100" exe="xomiss"/>
    <object id="bonus" name="box.png" x="700" y="100" exe="xodouble"/>
    <object id="lever" name="box.png" x="850" y="100" exe="iteraction"/>
    <object id="stray" name="box.png" x="1000" y="100" exe="iteraction"/>
  </Objects>
  <lists><list type="thing"><item object="cup"/><item object="vase" active="0"/><item object="lockedcup"/>
    <item object="lever"/></list></lists></scene>)";

TEST_F(ItemsListTest, FindStrategiesCheckTheCurrentList) {
    auto room = Play(kFindRoom);
    struct Case {
        const char* id;
        std::vector<std::string> heard;
        bool visibleAfter;
        // Every object here has unlimited clicks: only a find uses them up; a miss or a refusal leaves them.
        bool clicksUsedUpAfter;
    };
    const Case cases[] = {
        {"vase", {"miss vase"}, true, false},
        {"lockedcup", {}, true, false},
        {"decoy", {"miss decoy"}, true, false},
        {"cup", {"found cup"}, false, true},
        {"bonus", {"found bonus"}, false, true},
        {"lever", {"interaction lever"}, false, true},
        {"stray", {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TObject* object = room->FindObjectById(c.id);
        room->mHintEffects[0] = std::make_unique<EffectHint>(0, 0, object);
        room->mHintEffects[1] = std::make_unique<EffectHint>(0, 0, object);
        Click(*room, object->GetCenterX(), object->GetCenterY());
        EXPECT_EQ(mOwner.Take(), c.heard);
        EXPECT_EQ(object->mVisible, c.visibleAfter);
        EXPECT_EQ(object->AreClicksUsedUp(), c.clicksUsedUpAfter);
        // A found object takes the room's sparkle that points at it; the tool target's sparkle stays.
        EXPECT_EQ(room->mHintEffects[0] == nullptr, !c.visibleAfter);
        EXPECT_NE(room->mHintEffects[1], nullptr);
    }
    // Without a current list nothing is found and nothing missed.
    auto other = Play(kFindRoom);
    other->mCurrentListIndex = -1;
    Click(*other, 150, 150);
    EXPECT_EQ(mOwner.Take(), std::vector<std::string>{});
    EXPECT_TRUE(other->FindObjectById("cup")->mVisible);
    // The strategies' answers: the finders and the giver say they took the click, the rest decline.
    TObject* cup = other->FindObjectById("cup");
    TMouseEvent click = objtest::At(0, 0);
    TMouseEvent* event = &click;
    const std::vector<std::string> takesClick = {"xo", "xomiss", "xodouble", "tool", "iteraction"};
    for (const std::string& name : GetExecuterNames()) {
        SCOPED_TRACE(name);
        TExecuter* executer = FindExecuter(name);
        const bool expected = std::find(takesClick.begin(), takesClick.end(), name) != takesClick.end();
        EXPECT_EQ(executer->RunClick(cup, event), expected);
        EXPECT_FALSE(executer->RunAfterTool(cup, event));
        EXPECT_FALSE(executer->ReservedQuery(cup, event));
        EXPECT_FALSE(executer->OnMove(cup, event));
        EXPECT_FALSE(executer->OnRelease(cup, event));
    }
    // Without a current list only the decoy and the list-free find still act.
    EXPECT_EQ(mOwner.Take(), (std::vector<std::string>{"miss cup", "found cup"}));
}

// List entries stand for the room's top-level objects: an id a child took first still names the top-level
// object, which alone gets one click; a pocket's object is nothing an entry of the room stands for.
TEST_F(ItemsListTest, EntriesStandForTheRoomsTopLevelObjects) {
    auto room = Play(R"(<scene><Common name="study" folder="scenes/test/"/><Objects>
        <object id="back" name="back.png" x="1360" y="760"/>
        <object id="holder" name="box.png" x="100" y="100"><object id="gem" name="box.png" x="100" y="100"
            maxclicks="5"/></object>
        <object id="gem" name="box.png" x="300" y="100" maxclicks="5"/></Objects>
      <pockets><pocket name="p" x="400" y="300" w="300" h="300"><object id="coin" name="box.png" x="420"
          y="320"/></pocket></pockets>
      <lists><list type="thing"><item object="gem"/><item object="coin"/></list></lists></scene>)");
    ASSERT_EQ(room->mItemsLists.size(), 1u);
    const ItemsList& list = *room->mItemsLists[0];
    ASSERT_EQ(list.GetShownCount(), 2u);
    TObject* topGem = room->mObjects[2].get();
    TObject* childGem = room->mObjects[1]->FindChildById("gem");
    ASSERT_NE(childGem, nullptr);
    EXPECT_EQ(list.GetShown(0)->objects, std::vector<TObject*>{topGem});
    EXPECT_TRUE(list.GetShown(1)->objects.empty());
    EXPECT_EQ(topGem->mMaxClicks, 1);
    EXPECT_EQ(childGem->mMaxClicks, 5);
}

TEST_F(RoomPlayTest, HintTextsFollowTheirRules) {
    auto room = Play(R"(<scene><Common name="hall" folder="scenes/test/"/><Objects>
        <object id="back" name="back.png" x="1360" y="760"/>
        <object id="a" name="box.png" x="100" y="100" hint="A,B,C"/>
        <object id="one" name="box.png" x="250" y="100" hint="A"/>
        <object id="door" name="box.png" x="400" y="100" tool="key" hinttool="T" hintlocked="L">
          <wrongtoolhint tool="axe" hints="W1"/></object>
        <object id="shelf" name="box.png" x="550" y="100" hint="P"><object id="book" x="560" y="110" w="10"
          h="10"/></object>
        <object id="chest" name="box.png" x="700" y="100" tool="key"><wrongtoolhint tool="saw" hints="S1,S2,S3"/>
          </object></Objects></scene>)");
    const auto texts = [&](const char* id, int count, TTool* tool = nullptr) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) {
            std::string text;
            room->FindObjectById(id)->GetHintText(text, Ptr(objtest::At(0, 0, tool)));
            out.push_back(text);
        }
        return out;
    };
    EXPECT_EQ(texts("a", 6), (std::vector<std::string>{"A", "B", "C", "B", "C", "B"}));
    EXPECT_EQ(texts("one", 3), (std::vector<std::string>{"A", "A", "A"}));
    EXPECT_EQ(texts("door", 1), std::vector<std::string>{"T"});
    EXPECT_EQ(texts("book", 1), std::vector<std::string>{"P"});
    objtest::TTestTool axe("axe"), saw("saw");
    EXPECT_EQ(texts("door", 1, &axe), std::vector<std::string>{""});
    TObject* door = room->FindObjectById("door");
    door->mWrongTool = true;
    EXPECT_EQ(texts("door", 2, &axe), (std::vector<std::string>{"W1", "W1"}));
    EXPECT_EQ(texts("door", 1, &saw), std::vector<std::string>{"WrongTool1"});
    // A record of three keys draws from all three; the flag stays set, so each ask draws afresh.
    room->FindObjectById("chest")->mWrongTool = true;
    const std::vector<std::string> drawn = texts("chest", 60, &saw);
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()), (std::set<std::string>{"S1", "S2", "S3"}));
    EXPECT_TRUE(room->FindObjectById("chest")->mWrongTool);
    door->Lock();
    EXPECT_EQ(texts("door", 1), std::vector<std::string>{"L"});
}

TEST_F(RoomPlayTest, ToolStrategiesHandOutTheirRecords) {
    objtest::TTestTool key("key");
    auto room = Play(R"(<scene><Common name="hall" folder="scenes/test/"/><Objects>
        <object id="back" name="back.png" x="1360" y="760"/>
        <object id="box" name="box.png" x="100" y="100" tools="coin;ring" maxclicks="2"/>
        <object id="safe" name="box.png" x="250" y="100" tool="key" tools="gold;silver" exe="toolaftertool"
                freezetoolclicks="1" maxclickstool="5" hideaftertaketool="0"/></Objects></scene>)");
    Click(*room, 150, 150);
    EXPECT_TRUE(room->FindObjectById("box")->mVisible);
    Click(*room, 150, 150);
    EXPECT_FALSE(room->FindObjectById("box")->mVisible);
    EXPECT_EQ(mOwner.Take(), (std::vector<std::string>{"given coin", "given ring"}));
    Click(*room, 300, 150, &key);
    Click(*room, 300, 150, &key);
    EXPECT_EQ(mOwner.Take(), (std::vector<std::string>{"given gold", "applied key safe", "applied key safe"}));
    EXPECT_TRUE(room->FindObjectById("safe")->mVisible);
}

// ---- the event channel, the sparkle, the arrow ----

TEST_F(RoomPlayTest, PendingEventsBlockTheirNameUntilTheirTimeHasCome) {
    TInterfaceEvents& events = TInterfaceEvents::Get();
    events.mListener = nullptr;
    PostInterfaceEvent("findtool", 500, "", nullptr, false);
    PostInterfaceEvent("findtool", 500, "second", nullptr, false);
    EXPECT_EQ(events.mPending.size(), 1u);
    PostInterfaceEvent("findtool", 500, "forced", nullptr, true);
    EXPECT_EQ(events.mPending.size(), 2u);
    PostInterfaceEvent("now", 0, "", nullptr, false);
    EXPECT_FALSE(events.IsPending("now"));

    mClock.Advance(499);
    events.Update();
    EXPECT_TRUE(events.IsPending("findtool"));
    mClock.Advance(1);
    events.Update();
    EXPECT_FALSE(events.IsPending("findtool"));
    PostInterfaceEvent("findtool", 500, "later", nullptr, false);
    EXPECT_EQ(events.mPending.size(), 1u);

    // With a listener the due events are delivered in posting order.
    events.mListener = &mOwner;
    PostInterfaceEvent("goback", 100, "", nullptr, false);
    mClock.Advance(600);
    events.Update();
    EXPECT_EQ(mOwner.Take(), (std::vector<std::string>{"event findtool later", "event goback"}));
}

TEST_F(RoomPlayTest, TheSparkleEndsWithItsLastDotAndTheArrowWithItsTime) {
    EffectHint hint(300, 200, nullptr);
    for (int i = 0; i < EffectHint::kEmissionSteps; ++i) {
        EXPECT_FALSE(hint.Update(0.01f));
        EXPECT_EQ(hint.GetParticleCount(), static_cast<size_t>(6 * (i + 1)));
    }
    const auto& first = hint.GetParticles().front();
    EXPECT_NEAR(first->mX, 300 + 50 * (std::sin(first->GetAngle()) + std::cos(first->GetAngle())), 0.01);
    int updates = EffectHint::kEmissionSteps;
    while (!hint.Update(0.1f) && updates < 1000) {
        ++updates;
    }
    EXPECT_EQ(hint.GetParticleCount(), 0u);
    // The last dots were made at 0.19 s and live 2.5 s.
    EXPECT_GT(updates, EffectHint::kEmissionSteps + 20);
    EXPECT_LT(updates, EffectHint::kEmissionSteps + 30);

    TEffectBackHint arrow(40, 700, "textures/gui/backarrow", 6.0f);
    float smallest = 1.0f;
    bool finished = false;
    for (int i = 0; i < 599; ++i) {
        finished = arrow.Update(0.01f);
        smallest = std::min(smallest, arrow.GetPulse());
    }
    EXPECT_FALSE(finished);
    EXPECT_NEAR(smallest, 0.9f, 0.005f);
    // One and a half pulses: back at the bottom after six seconds.
    EXPECT_NEAR(arrow.GetPulse(), 0.9f, 0.01f);
    EXPECT_TRUE(arrow.Update(0.02f));
}

// Rooms draw their hint slots through the ordinary draw, and the arrow shows there.
TEST_F(RoomPlayTest, TheBackArrowIsSeenInTheRoom) {
    WriteSolidImage("textures/gui/backarrow.png", 8, 8, kBlue);
    auto room = Play(R"(<scene><Common name="hall" back_hint_x="16" back_hint_y="16" canshowbackhint="1"/></scene>)");
    ASSERT_TRUE(room->ShowHint());
    BeginCanvas();
    room->Draw();
    // The 8-pixel arrow centred on (16, 16) covers 12 to 19 each way.
    ExpectPixels({{16, 16, kBluePixel}, {12, 19, kBluePixel}, {10, 16, kBlack}, {16, 21, kBlack}});
}

// ---- the tip panel and the inventory panel ----

TEST_F(RoomPlayTest, TipPanelStates) {
    TTipPanel panel;
    panel.ShowTip("tip_key", 2);
    EXPECT_TRUE(panel.mKey.empty()) << "without a hidden-object profile nothing shows";
    THopaBaseUserInfo profile;
    SetHopaUserInfo(&profile);
    struct Step {
        int state;
        bool shown;
        const char* key;
        int stateAfter;
        bool askedAfter;
        const char* keyAfter;
        bool fadingIn;
    };
    const Step steps[] = {
        {TTipPanel::kHidden, false, "", TTipPanel::kHidden, true, "", false},
        {TTipPanel::kHidden, false, "tip_key", TTipPanel::kHidden, false, "", false},
        {TTipPanel::kShown, false, "tip_key", TTipPanel::kHidden, false, "tip_key", false},
        {TTipPanel::kShown, true, "tip_key", TTipPanel::kShown, false, "tip_key", true},
        {TTipPanel::kShown, true, "", TTipPanel::kHiding, false, "", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.state) + s.key);
        TTipPanel tips;
        tips.mState = s.state;
        tips.mShown = s.shown;
        tips.mKey = "old";
        tips.ShowTip(s.key, 2);
        EXPECT_EQ(tips.mState, s.stateAfter);
        EXPECT_EQ(tips.mTipAsked, s.askedAfter);
        EXPECT_EQ(tips.mKey, s.state == TTipPanel::kShown ? s.keyAfter : "old");
        EXPECT_EQ(!tips.mSecondFade.finished, s.fadingIn);
    }
    profile.mTipsEnabled = false;
    TTipPanel off;
    off.mState = TTipPanel::kShown;
    off.ShowTip("tip_key", 0);
    EXPECT_EQ(off.mKey, "");
    SetHopaUserInfo(nullptr);
}

// A slot showing a tool of kind 1 pulses up to 1.1 and back, endlessly; any other tool and an empty slot
// stay at scale 1, whatever the slot showed before.
TEST_F(RoomPlayTest, InventorySlotsPulseOnlyForToolsOfKindOne) {
    class TKindTool : public objtest::TTestTool {
    public:
        TKindTool(const std::string& id, int kind) : TTestTool(id), mKind(kind) {}
        int GetKind() const override { return mKind; }
        int mKind;
    };
    TKindTool plain("plain", 0), glowing("glowing", 1), catcher("catcher", TTool::kGhostCatcher);
    struct Case {
        TTool* tool;
        // The pulse every half second for three seconds: past its first cycle it goes on.
        std::vector<float> values;
    };
    const Case cases[] = {
        {&glowing, {1.05f, 1.1f, 1.05f, 1.0f, 1.05f, 1.1f}},
        {&plain, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
        {&catcher, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
        {nullptr, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool != nullptr ? c.tool->GetCurrentId() : "empty");
        // The slot pulsed for another tool before: each assignment sets its pulse afresh.
        TInventorySlot slot;
        slot.SetTool(&glowing);
        slot.pulse.Update(0.25f);
        slot.SetTool(c.tool);
        std::vector<float> values;
        for (size_t i = 0; i < c.values.size(); ++i) {
            slot.pulse.Update(0.5f);
            values.push_back(slot.pulse.tween.current);
        }
        for (size_t i = 0; i < values.size(); ++i) {
            EXPECT_NEAR(values[i], c.values[i], 0.001f) << i;
        }
    }
}

// Main tools' positions count in the main row only, whatever special tools come before; a special tool
// counts its place in the whole list.
TEST_F(RoomPlayTest, InventoryRowsScrollToATool) {
    objtest::TTestTool a("a"), b("b"), s("s"), c("c"), d("d");
    s.mSpecial = true;
    TToolList tools;
    for (TTool* tool : {static_cast<TTool*>(&a), static_cast<TTool*>(&s), static_cast<TTool*>(&b),
                        static_cast<TTool*>(&c), static_cast<TTool*>(&d)}) {
        tools.Add(tool);
    }
    TInventoryPanel panel;
    panel.mTools = &tools;
    panel.SetSlotCounts(2, 2);
    panel.Rebuild(true);
    EXPECT_EQ(panel.mScroll, 2);
    EXPECT_EQ(panel.mMainRow[0].tool, &c);
    EXPECT_EQ(panel.mSpecialRow[0].tool, &s);
    EXPECT_EQ(panel.FindSlotOfTool(&s), &panel.mSpecialRow[0]);
    EXPECT_EQ(panel.FindSlotOfTool(nullptr), &panel.mSpecialRow[1]);
    EXPECT_EQ(panel.ScrollToTool(&d), 1);
    EXPECT_EQ(panel.ScrollToTool(&a), 0);
    EXPECT_EQ(panel.mScroll, 0);
    EXPECT_EQ(panel.ScrollToTool(&c), 1);
    EXPECT_EQ(panel.mScroll, 1);
    EXPECT_EQ(panel.mMainRow[1].tool, &c);
    // s is second in the list: the main row scrolls back to its start and answers its last slot.
    EXPECT_EQ(panel.ScrollToTool(&s), 1);
    EXPECT_EQ(panel.mScroll, 0);
    EXPECT_EQ(panel.mMainRow[1].tool, &b);
    // A special tool first in the list counts its place in the whole list: the row scrolls to one before its
    // start, whose slot shows nothing, and the answer is the last slot.
    TToolList specialFirst;
    for (TTool* tool :
         {static_cast<TTool*>(&s), static_cast<TTool*>(&a), static_cast<TTool*>(&b), static_cast<TTool*>(&c)}) {
        specialFirst.Add(tool);
    }
    TInventoryPanel front;
    front.mTools = &specialFirst;
    front.SetSlotCounts(2, 1);
    front.Rebuild(false);
    EXPECT_EQ(front.ScrollToTool(&s), 1);
    EXPECT_EQ(front.mScroll, -1);
    EXPECT_EQ(front.mMainRow[0].tool, nullptr);
    EXPECT_EQ(front.mMainRow[1].tool, &a);
    objtest::TTestTool stranger("z");
    EXPECT_EQ(panel.ScrollToTool(&stranger), -1);
    EXPECT_EQ(panel.ScrollToTool(nullptr), -1);
    EXPECT_EQ(panel.mScroll, 0);
    EXPECT_EQ(panel.FindGhostCatcherSlot(), nullptr);
}

} // namespace
