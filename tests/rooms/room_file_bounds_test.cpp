// What one room file may make: a file one beyond a bound makes the bound's worth, says so once in the log,
// and loads the rest of itself. Copies of a shared effector keep their names, and attach as before.

#include <tinyxml.h>

#include <functional>

#include "../objects/object_test_support.h"
#include "app/count_bounds.h"
#include "objects/anim_objects.h"
#include "objects/counter_movers.h"
#include "objects/tool.h"
#include "rooms/effector.h"
#include "rooms/items_list.h"
#include "rooms/pocket.h"

namespace {

using objtest::ObjectTest;

class TBoundsItem : public ItemsListItem {
public:
    void LoadFromXml(const TiXmlElement* element, const std::string& folder) override {}
};

class TBoundsItemFactory : public ItemsListItemFactory {
public:
    std::unique_ptr<ItemsListItem> Create(const std::string& type) override { return std::make_unique<TBoundsItem>(); }
};

std::string Times(int n, const std::string& entry) {
    std::string text;
    text.reserve(entry.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        text += entry;
    }
    return text;
}

std::string Named(int n, const char* before, const char* after) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += before + std::to_string(i) + after;
    }
    return text;
}

std::string Room(const std::string& objects, const std::string& rest = "", const std::string& common = "") {
    return R"(<?xml version="1.0"?><scene><Common name="edge" folder="scenes/test/" )" + common + "/><Objects>" +
           objects + "</Objects>" + rest + "</scene>";
}

const char* const kTwoKeys = R"(<key id="x" time="0" value="1"/><key id="x" time="1" value="2"/>)";

size_t CountLines(const std::string& text) {
    size_t count = 0;
    for (const std::string& line : harness::LogLines()) {
        count += line.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

class RoomFileBoundsTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        TObjectFactory::CreateInstance();
        ItemsListItemFactory::SetInstance(&mFactory);
    }
    void TearDown() override {
        ItemsListItemFactory::SetInstance(nullptr);
        ObjectTest::TearDown();
    }
    std::unique_ptr<TRoom> LoadText(const std::string& text) {
        auto room = std::make_unique<TRoom>();
        room->LoadSource(TXmlSource{"edge.xml", text, nullptr});
        return room;
    }
    TBoundsItemFactory mFactory;
};

TEST_F(RoomFileBoundsTest, AFileOneBeyondABoundMakesTheBoundAndLogsOnce) {
    struct TCase {
        const char* what;
        std::function<std::string()> write;
        std::function<size_t(TRoom&)> made;
        int bound;
        const char* line;
    };
    const TCase cases[] = {
        {"objects", [] { return Room(Times(kMostRoomObjects + 1, "<object/>")); },
         [](TRoom& room) { return room.GetObjects().size(); }, kMostRoomObjects,
         "edge.xml: objects beyond 20000 refused"},
        // Children count with their parents, and the refused part stops inside a parent.
        {"nested objects",
         [] { return Room("<object>" + Times(kMostRoomObjects, "<object/>") + "</object><object/>"); },
         [](TRoom& room) { return room.GetObjects().size() + room.GetObjects()[0]->GetChildren().size(); },
         kMostRoomObjects, "edge.xml: objects beyond 20000 refused"},
        // A pocket's objects count into its room's file.
        {"pocket objects",
         [] {
             return Room(Times(kMostRoomObjects / 2, "<object/>"), "<pockets><pocket name=\"p\">" +
                                                                       Times(kMostRoomObjects / 2 + 1, "<object/>") +
                                                                       "</pocket></pockets>");
         },
         [](TRoom& room) { return room.GetObjects().size() + room.GetPockets()[0]->GetObjects().size(); },
         kMostRoomObjects, "edge.xml: objects beyond 20000 refused"},
        {"particle objects", [] { return Room(Times(kMostParticleObjects + 1, "<object type=\"particle\"/>")); },
         [](TRoom& room) { return room.GetObjects().size(); }, kMostParticleObjects,
         "edge.xml: particle objects beyond 256 refused"},
        {"pockets", [] { return Room("", "<pockets>" + Times(kMostPockets + 1, "<pocket/>") + "</pockets>"); },
         [](TRoom& room) { return room.GetPockets().size(); }, kMostPockets, "edge.xml: pockets beyond 1000 refused"},
        {"effectors",
         [] {
             return Room("", Named(kMostEffectors + 1, "<effector name=\"e",
                                   std::string("\">").append(kTwoKeys).append("</effector>").c_str()));
         },
         [](TRoom& room) { return room.GetEffectorCount(); }, kMostEffectors,
         "edge.xml: effectors beyond 20000 refused"},
        {"keys of one effector",
         [] {
             return Room("", "<effector name=\"e\">" + Times(kMostEffectorKeys + 1, "<key id=\"x\"/>") + "</effector>");
         },
         [](TRoom& room) { return static_cast<size_t>(room.GetEffector(0)->KeyCount()); }, kMostEffectorKeys,
         "effector e: keys beyond 200000 refused"},
        {"animation files", [] { return Room("", "", "animfiles=\"" + Times(kMostAnimFiles + 1, "anim.xml,") + "\""); },
         [](TRoom& room) { return room.GetObjects().size(); }, kMostAnimFiles,
         "edge.xml: animation files beyond 64 refused"},
        {"items lists",
         [] { return Room("", "<lists>" + Times(kMostItemsLists + 1, "<list type=\"t\"/>") + "</lists>"); },
         [](TRoom& room) { return room.mItemsLists.size(); }, kMostItemsLists,
         "edge.xml: items lists beyond 1000 refused"},
        // Entries of all the lists together.
        {"list items",
         [] {
             return Room("", "<lists><list type=\"t\">" + Times(kMostListItems - 1, "<item/>") +
                                 "</list><list type=\"t\"><item/><item/></list></lists>");
         },
         [](TRoom& room) { return room.mItemsLists[0]->GetAllCount() + room.mItemsLists[1]->GetAllCount(); },
         kMostListItems, "edge.xml: list items beyond 20000 refused"},
        {"items to find", [] { return Room("", Times(kMostItemsToFind + 1, "<itemtofind/>")); },
         [](TRoom& room) { return room.mItemsToFind.size(); }, kMostItemsToFind,
         "edge.xml: items to find beyond 20000 refused"},
        {"room tools",
         [] { return Room("", "<tools>" + Named(kMostListEntries + 1, "<tool id=\"t", "\"/>") + "</tools>"); },
         [](TRoom&) { return TToolList::GetPlayerTools().GetCount(); }, kMostListEntries,
         "tools of edge: tools beyond 10000 refused"},
        {"tool stages",
         [] { return Room("", "<tools><tool id=\"t\">" + Times(kMostListEntries + 1, "<tool/>") + "</tool></tools>"); },
         [](TRoom&) { return TToolList::GetPlayerTools().GetAt(0)->mStages.size(); }, kMostListEntries,
         "tool t: stages beyond 10000 refused"},
        {"wrong tool hints",
         [] { return Room("<object id=\"o\">" + Times(kMostListEntries + 1, "<wrongtoolhint/>") + "</object>"); },
         [](TRoom& room) { return room.GetObjects()[0]->mWrongToolHints.size(); }, kMostListEntries,
         "object o: wrong tool hints beyond 10000 refused"},
        {"move steps",
         [] {
             return Room("<object id=\"a\" type=\"anim\">" + Times(kMostListEntries + 1, "<movedat/>") + "</object>");
         },
         [](TRoom& room) { return dynamic_cast<TAnimObject&>(*room.GetObjects()[0]).mSteps.size(); }, kMostListEntries,
         "anim a: move steps beyond 10000 refused"},
        {"key frames",
         [] {
             return Room("<object type=\"trajectorymovercadr2\" name=\"walk\">" +
                         Times(kMostListEntries + 1, "<item name=\"f.png\"/>") + "</object>");
         },
         [](TRoom& room) {
             const auto& mover = dynamic_cast<TrajectoryMoverCadrImage2Object&>(*room.GetObjects()[0]);
             EXPECT_EQ(mover.mKeyFrames.mFrameCount, kMostListEntries);
             return mover.mKeyFrames.mFrames.size();
         },
         kMostListEntries, "key frames walk: items beyond 10000 refused"},
    };
    ASSERT_TRUE(harness::WriteFile(Root() + "/assets/anim.xml", "<anim><object/></anim>"));
    for (const TCase& c : cases) {
        const size_t before = CountLines(c.line);
        auto room = LoadText(c.write());
        EXPECT_EQ(c.made(*room), static_cast<size_t>(c.bound)) << c.what;
        EXPECT_EQ(CountLines(c.line), before + 1) << c.what;
        TToolList::GetPlayerTools().Clear();
    }
}

// The objects that name one effector each get a copy named after the count still sharing it, the last
// keeping the effector itself; a name an object already holds gets a "_" more. Children are counted after
// their parent, and each effector's owner is the object that took its name.
TEST_F(RoomFileBoundsTest, SharedEffectorCopiesKeepTheirNamesAndOwners) {
    auto room = LoadText(Room(R"(<object id="a" effector="e"/><object id="b" effector="e_3"/>
        <object id="c" effector="e"><object id="c1" effector="e"/><object id="c2" effector="f"/></object>
        <object id="d" effector="e"/>)",
                              std::string("<effector name=\"e\">") + kTwoKeys + "</effector><effector name=\"f\">" +
                                  kTwoKeys + "</effector><effector name=\"e_3\">" + kTwoKeys + "</effector>"));
    std::vector<std::string> names;
    for (size_t i = 0; i < room->GetEffectorCount(); ++i) {
        names.push_back(room->GetEffector(i)->mName);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"e_4", "e_3_", "e_2", "e", "f", "e_3"}));
    const auto owner = [&](const char* id) {
        TObject* object = room->FindObjectById(id);
        return object->mEffector != nullptr ? object->mEffector->GetName() : std::string("none");
    };
    EXPECT_EQ(owner("a"), "e_4");
    EXPECT_EQ(owner("b"), "e_3");
    EXPECT_EQ(owner("c"), "e_3_");
    EXPECT_EQ(owner("c1"), "e_2");
    EXPECT_EQ(owner("c2"), "f");
    EXPECT_EQ(owner("d"), "e");
    const char* const owners[] = {"a", "c", "c1", "d", "c2", "b"};
    for (size_t i = 0; i < room->GetEffectorCount(); ++i) {
        EXPECT_EQ(room->GetEffector(i)->mOwner, room->FindObjectById(owners[i])) << names[i];
    }
}

// Copies beyond the effectors' or the keys' bound are refused: the objects left without a copy play nothing
// rather than share the last object's effector, and the last object keeps the effector itself.
TEST_F(RoomFileBoundsTest, CopiesBeyondTheBoundLeaveTheirObjectsWithoutAnEffector) {
    struct TCase {
        const char* what;
        int objects;
        std::string effectors;
        size_t effectorCount;
        const char* line;
    };
    const std::string twoKeys = std::string(kTwoKeys);
    const TCase cases[] = {
        {"effectors", kMostRoomObjects,
         "<effector name=\"a\">" + twoKeys + "</effector><effector name=\"e\">" + twoKeys + "</effector>",
         static_cast<size_t>(kMostEffectors), "edge.xml: effectors beyond 20000 refused"},
        {"keys", 3, "<effector name=\"e\">" + Times(kMostEffectorKeys / 2, "<key id=\"x\"/>") + "</effector>", 2,
         "edge.xml: effector keys beyond 200000 refused"},
    };
    for (const TCase& c : cases) {
        const size_t before = CountLines(c.line);
        auto room = LoadText(Room(Named(c.objects, "<object id=\"o", "\" effector=\"e\"/>"), c.effectors));
        EXPECT_EQ(room->GetEffectorCount(), c.effectorCount) << c.what;
        EXPECT_EQ(CountLines(c.line), before + 1) << c.what;
        const auto& objects = room->GetObjects();
        ASSERT_EQ(objects.size(), static_cast<size_t>(c.objects)) << c.what;
        EXPECT_EQ(objects[0]->mEffector->GetName(), "e_" + std::to_string(c.objects)) << c.what;
        const TObject& unplayed = *objects[objects.size() - 2];
        EXPECT_EQ(unplayed.mEffector, nullptr) << c.what;
        EXPECT_EQ(unplayed.mEffectorName, "") << c.what;
        EXPECT_EQ(objects.back()->mEffector->GetName(), "e") << c.what;
    }
}

} // namespace
