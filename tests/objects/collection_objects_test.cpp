// Collections: the registry's look-ups and reader, an item picked up in a scene (collected, counted,
// its effect started and finished by message, hidden) and a note collection dimmed until something of it
// is collected.

#include "app/buffer.h"
#include "harness/harness.h"
#include "object_test_support.h"
#include "objects/collection_objects.h"
#include "windows/messages.h"

namespace {

using objtest::At;
using objtest::Load;
using objtest::ObjectTest;
using objtest::TTestTool;
using objtest::TXml;
using Strings = std::vector<std::string>;

// Stands in for the effect runner and turns each call into a string, so a test can compare exactly
// which calls came and with what values.
class TRecordingEffects : public TCollectionEffectRunner {
public:
    void RunCollectionEffect(int x, int y, const std::string& imageName, float scale, const std::string& message,
                             int number, const std::string& itemId) override {
        // The scale is cut to three characters, so 0.5, printed by to_string as "0.500000", reads
        // as "0.5".
        mHeard.push_back("run " + std::to_string(x) + "," + std::to_string(y) + " " + imageName + " " +
                         std::to_string(scale).substr(0, 3) + " " + message + " " + std::to_string(number) + " " +
                         itemId);
    }
    void OnCollectionEffectDone(const std::string& itemId) override { mHeard.push_back("done " + itemId); }
    // Swaps the record out, so each check sees only the calls since the previous Take.
    Strings Take() {
        Strings heard;
        heard.swap(mHeard);
        return heard;
    }
    Strings mHeard;
};

class CollectionTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // The registry data holds one collected item (robin) and one nameless item. It also
        // repeats robin under shells with number 99 and has a collection with no name, so the
        // reader's skipping and first-wins rules can be checked.
        TXml xml(R"(<collections>
            <collection name="birds" picture="birds.png">
                <item name="robin" picture="robin.png" number="7" collected="1"/>
                <item name="wren" picture="wren.png" number="3"/>
            </collection>
            <collection name="shells" picture="shells.png">
                <item name="conch" picture="conch.png" number="5"/>
                <item picture="nameless.png"/>
                <item name="robin" number="99"/>
            </collection>
            <collection picture="lost.png"/>
        </collections>)");
        TCollectionsRegistry::CreateInstance()->LoadFromXml(xml.Root());
        // Items reach the effects and the profile only through these global setters, which point
        // at the fixture's members.
        SetCollectionEffectRunner(&mEffects);
        SetHopaUserInfo(&mProfile);
    }
    // The globals are cleared before the fixture's members are destroyed, so nothing is left
    // pointing at them. The singletons are released so the next test starts empty.
    void TearDown() override {
        SetHopaUserInfo(nullptr);
        SetCollectionEffectRunner(nullptr);
        TCollectionsRegistry::DestroyInstance();
        TMyMessageManager::Release();
        ObjectTest::TearDown();
    }
    static TCollectionsRegistry& Registry() { return *TCollectionsRegistry::GetInstance(); }

    TRecordingEffects mEffects;
    THopaBaseUserInfo mProfile;
};

TEST_F(CollectionTest, RegistryReadsAndFinds) {
    // Two, not three: the collection without a name is dropped.
    ASSERT_EQ(Registry().mCollections.size(), 2u);
    EXPECT_TRUE(harness::LogContains("collections: collection without a name skipped"));
    EXPECT_TRUE(harness::LogContains("collections: item without a name in shells skipped"));
    struct Case {
        const char* name;
        const char* picture;
        int number;
    };
    // The first of a repeated name wins; names match exactly.
    const Case items[] = {
        {"robin", "robin.png", 7}, {"conch", "conch.png", 5}, {"Robin", nullptr, 0}, {"", nullptr, 0}};
    for (const Case& c : items) {
        SCOPED_TRACE(c.name);
        const TCollectionItem* item = Registry().FindItem(c.name);
        ASSERT_EQ(item != nullptr, c.picture != nullptr);
        if (item != nullptr) {
            EXPECT_EQ(item->pictureName, c.picture);
            EXPECT_EQ(item->number, c.number);
        }
    }
    ASSERT_NE(Registry().FindCollection("shells"), nullptr);
    // Two items: conch and the repeated robin. The nameless one was skipped.
    EXPECT_EQ(Registry().FindCollection("shells")->items.size(), 2u);
    EXPECT_EQ(Registry().FindCollection("shell"), nullptr);
    EXPECT_TRUE(TCollectionsRegistry::AnyCollected(*Registry().FindCollection("birds")));
    EXPECT_FALSE(TCollectionsRegistry::AnyCollected(*Registry().FindCollection("shells")));
}

TEST_F(CollectionTest, PickedUpItemIsCollectedCountedAndHidden) {
    struct Step {
        const char* action;
        bool result;
        Strings effects;
        bool visible, collected;
        int counter;
    };
    // The item covers x 10 to 40 and y 20 to 31. The effect's centre is expected at 25,25, with
    // the half of 25.5 dropped.
    const std::string attributes = R"(id="shell" iid="conch" name="conch_in_sand.png" x="10" y="20" w="30" h="11"
        cob="1" cursor="hand")";
    const Step steps[] = {
        // A press with a tool, or beside the item, picks nothing up.
        {"tool", false, {}, true, false, 0},
        {"miss", false, {}, true, false, 0},
        {"save", false, {}, true, false, 0},
        {"press", true, {"run 25,25 textures/conch_in_sand.png 0.5 CollectionEffectDoneconch 5 conch"}, false, true, 5},
        // Hidden now: a second press misses.
        {"press", false, {}, false, true, 5},
        {"message", false, {"done conch"}, false, true, 5},
    };
    for (const bool withSave : {false, true}) {
        SCOPED_TRACE(withSave ? "saved" : "plain");
        // The registry and profile live for the whole test, so both loop runs must start with
        // conch uncollected and the counter at 0.
        Registry().FindItem("conch")->collected = false;
        mProfile.Reset();
        auto item = Load<TCollectionItemObject>(attributes);
        EXPECT_EQ(item->mItemId, "conch");
        // The loaded cursor reads as "active", not the "hand" given in the attributes.
        EXPECT_EQ(item->mCursorName, "active");
        TTestTool key("key");
        for (const Step& step : steps) {
            const std::string action = step.action;
            SCOPED_TRACE(action);
            bool result = false;
            if (action == "tool") {
                // A press inside the item while holding a tool.
                result = item->OnMouseDown(Ptr(At(15, 25, &key)));
            } else if (action == "miss") {
                // x 45 lies past the item's right edge at 40.
                result = item->OnMouseDown(Ptr(At(45, 25)));
            } else if (action == "press") {
                result = item->OnMouseDown(Ptr(At(15, 25)));
            } else if (action == "message") {
                // Posted by the effect at its end; another item's message is not this one's.
                TMyMessageManager::Get()->Post("CollectionEffectDonewren", 0);
                TMyMessageManager::Get()->Post(item->MessageName(), 0);
                // Only the posted messages that match this item's MessageName should end in a
                // "done" call.
                TMyMessageManager::Get()->Dispatch(0.01f);
            } else if (withSave) {
                TBaseBuffer saved;
                item->SaveState(saved);
                TBaseBuffer plain;
                item->TObject::SaveState(plain);
                EXPECT_EQ(saved.GetBytes(), plain.GetBytes());
                item = Load<TCollectionItemObject>(attributes);
                ASSERT_TRUE(RestoreObjectState(*item, saved));
            }
            EXPECT_EQ(result, step.result);
            EXPECT_EQ(mEffects.Take(), step.effects);
            EXPECT_EQ(item->mVisible, step.visible);
            EXPECT_EQ(Registry().FindItem("conch")->collected, step.collected);
            // The counter goes up by the item's registry number, 5 for conch.
            EXPECT_EQ(mProfile.GetCounter(), step.counter);
        }
    }
}

TEST_F(CollectionTest, ItemOutsideTheRegistryOrWithoutEffectsStaysSafe) {
    // pearl is not in the registry, so a press takes nothing and the item stays shown.
    auto stray = Load<TCollectionItemObject>(R"(id="stray" iid="pearl" w="10" h="10" cob="1")");
    EXPECT_FALSE(stray->OnMouseDown(Ptr(At(5, 5))));
    EXPECT_TRUE(stray->mVisible);
    // Without an effect runner the item is still collected and hidden.
    SetCollectionEffectRunner(nullptr);
    auto wren = Load<TCollectionItemObject>(R"(id="w" iid="wren" w="10" h="10" cob="1")");
    EXPECT_TRUE(wren->OnMouseDown(Ptr(At(5, 5))));
    EXPECT_FALSE(wren->mVisible);
    EXPECT_TRUE(Registry().FindItem("wren")->collected);
    // The missing runner is only logged; collecting does not depend on it.
    EXPECT_TRUE(harness::LogContains("collection_item w: no collection effect to show wren"));
    // Without a registry nothing is picked up.
    TCollectionsRegistry::DestroyInstance();
    auto late = Load<TCollectionItemObject>(R"(id="late" iid="wren" w="10" h="10" cob="1")");
    EXPECT_FALSE(late->OnMouseDown(Ptr(At(5, 5))));
    EXPECT_TRUE(late->mVisible);
}

// Without a hidden-object profile the game's own profile counts what was collected.
TEST_F(CollectionTest, GameProfileCountsWithoutAHiddenObjectProfile) {
    SetHopaUserInfo(nullptr);
    // The game profile already holds 2, and wren's number 3 brings it to 5.
    TUserInfo::Get()->AddToCounter(2);
    auto wren = Load<TCollectionItemObject>(R"(id="w" iid="wren" w="10" h="10" cob="1")");
    EXPECT_TRUE(wren->OnMouseDown(Ptr(At(5, 5))));
    EXPECT_EQ(TUserInfo::Get()->GetCounter(), 5);
    EXPECT_EQ(mProfile.GetCounter(), 0);
    // Releases the game profile so it does not carry its count into later tests.
    TUserInfo::Release();
}

// The item shows its picture until it is picked up.
TEST_F(CollectionTest, PickedUpItemIsNoLongerDrawn) {
    WriteSolidImage("textures/conch.png", 4, 4, kRed);
    auto item = Load<TCollectionItemObject>(R"(id="shell" iid="conch" name="conch.png" x="2" y="2")");
    item->LoadResources();
    // Shown before drawing, as a scene would do.
    item->OnSpaceShow();
    BeginCanvas();
    item->Draw(1.0f);
    // Probes inside the 4 x 4 picture at 2,2 and just outside it on both sides.
    ExpectPixels({{3, 3, kRedPixel}, {1, 1, kBlack}, {6, 6, kBlack}});
    EXPECT_TRUE(item->OnMouseDown(Ptr(At(3, 3))));
    BeginCanvas();
    item->Draw(1.0f);
    ExpectPixels({{3, 3, kBlack}});
}

// An item carried past int after loading (a regenerating "relative" effector on its x, y) and still hit
// through a child left in reach: the effect's centre is held inside int instead of converting out of range.
TEST_F(CollectionTest, EffectCentreOfAFarItemStaysInRange) {
    struct Case {
        float x, y;
        const char* heard;
    };
    // The third case shows the centre is the position plus half of 2000. In the far cases x stops
    // at the int maximum, and y lands 1000 above the int minimum. The image name is empty because
    // no name was given, hence the double space.
    const Case cases[] = {
        {3.0e9f, -3.0e9f, "run 2147483647,-2147482648  0.5 CollectionEffectDonewren 3 wren"},
        {-3.0e9f, 3.0e9f, "run -2147482648,2147483647  0.5 CollectionEffectDonewren 3 wren"},
        {1.0e3f, 2.0e3f, "run 2000,3000  0.5 CollectionEffectDonewren 3 wren"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heard);
        Registry().FindItem("wren")->collected = false;
        auto far = Load<TCollectionItemObject>(R"(id="far" iid="wren" w="2000" h="2000" cob="1")");
        // The child gives the press at (5, 5) something to hit after the item itself has been
        // moved far away.
        far->AddChild(Load(R"(id="grip" w="10" h="10" cob="1")").release());
        far->SetPosition(c.x, c.y, false);
        EXPECT_TRUE(far->OnMouseDown(Ptr(At(5, 5))));
        EXPECT_EQ(mEffects.Take(), (Strings{c.heard}));
    }
}

TEST_F(CollectionTest, NoteCollectionIsDimmedUntilSomethingIsCollected) {
    WriteSolidImage("birds.png", 4, 4, kGreen);
    WriteSolidImage("shells.png", 4, 4, kGreen);
    WriteSolidImage("textures/own.png", 4, 4, kBlue);
    struct Case {
        const char* id;
        const char* image;
        float factor;
        TRgba pixel;
    };
    // shells has nothing collected, so its green is cut to 0.3, and 255 x 0.3 = 76.5 shows as 77.
    // birds has robin collected, so it stays at full strength.
    const Case cases[] = {
        {"birds", "birds.png", 1.0f, kGreenPixel},
        {"shells", "shells.png", 0.3f, {0, 77, 0, 255}},
        // No such collection: its own picture at factor 0, so nothing of it is seen.
        {"stamps", "textures/own.png", 0.0f, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The id picks the collection. Its picture replaces the object's own name, and the name is
        // only used when no collection matches.
        auto note = Load<TNoteCollectionObject>(std::string("id=\"") + c.id + R"(" name="own.png")");
        EXPECT_EQ(note->mImageName, c.image);
        EXPECT_EQ(note->mAlphaFactor, c.factor);
        note->LoadResources();
        // Loading twice must still leave the alpha at the factor, not the factor squared.
        note->LoadResources();
        EXPECT_NEAR(note->mAlpha, c.factor, 1e-6f);
        note->OnSpaceShow();
        BeginCanvas();
        note->Draw(1.0f);
        ExpectPixels({{1, 1, c.pixel}, {5, 5, kBlack}});
        // A later alpha is scaled by the same factor, so a dimmed note stays dimmed.
        note->SetAlpha(0.5f);
        EXPECT_NEAR(note->mAlpha, 0.5f * c.factor, 1e-6f);
    }
}

} // namespace
