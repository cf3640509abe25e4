// What one room file may make: a file one beyond a bound makes the bound's worth, says so once in the log,
// and loads the rest of itself. Copies of a shared effector keep their names, and attach as before.

#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <functional>

#include "../objects/object_test_support.h"
#include "app/count_bounds.h"
#include "app/log.h"
#include "objects/anim_objects.h"
#include "objects/button_objects.h"
#include "objects/counter_movers.h"
#include "objects/cycling_objects.h"
#include "objects/spinner_objects.h"
#include "objects/tool.h"
#include "rooms/effector.h"
#include "rooms/items_list.h"
#include "rooms/pocket.h"

namespace {

using objtest::ObjectTest;

// Builds room files as text, loads each through a fresh room, and checks what the load made
// against a bound and against the log. Times and Named repeat markup, and Room wraps it in a scene
// whose Common is named edge. The fixture installs a stub item factory so list entries of any type
// are made, then removes it at teardown. The log builds up over a test, so a case either counts
// matching lines before and after its load or releases the log first. Player tools outlive a room
// and are cleared after each case. TBoundsItem is the stub item and reads nothing from its
// element.
class TBoundsItem : public ItemsListItem {
public:
    void LoadFromXml(const TiXmlElement* element, const std::string& folder) override {}
};

// Gives the same stub for every type asked for, so every list entry is made and counts toward the
// list bounds.
class TBoundsItemFactory : public ItemsListItemFactory {
public:
    std::unique_ptr<ItemsListItem> Create(const std::string& type) override { return std::make_unique<TBoundsItem>(); }
};

// Joins n copies of entry, so Times(2, "<a/>") gives "<a/><a/>"; n of zero or less gives an empty
// string. The reserve only sizes the buffer ahead.
std::string Times(int n, const std::string& entry) {
    std::string text;
    text.reserve(entry.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        text += entry;
    }
    return text;
}

// Numbers each copy from 0: Named(2, "<tool id=\"t", "\"/>") gives <tool id="t0"/><tool id="t1"/>,
// so ids never repeat.
std::string Named(int n, const char* before, const char* after) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += before + std::to_string(i) + after;
    }
    return text;
}

// common is spliced inside the Common tag before it closes, so it must be attribute text; rest
// follows the Objects section, where pockets, effectors, lists and tools go.
std::string Room(const std::string& objects, const std::string& rest = "", const std::string& common = "") {
    return R"(<?xml version="1.0"?><scene><Common name="edge" folder="scenes/test/" )" + common + "/><Objects>" +
           objects + "</Objects>" + rest + "</scene>";
}

// Two keys on one id, so each effector written with it holds two keys; the copy tests rely on that
// count.
const char* const kTwoKeys = R"(<key id="x" time="0" value="1"/><key id="x" time="1" value="2"/>)";

// Counts lines holding text, not matches, so a line that holds it twice counts once.
size_t CountLines(const std::string& text) {
    size_t count = 0;
    for (const std::string& line : harness::LogLines()) {
        count += line.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

// The item factory points at a member, so TearDown resets it to null before the fixture and its
// factory are destroyed.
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
    // The source is named edge.xml, which is the prefix the expected log lines carry.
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
    // Each case writes one entry past its bound and reads back how many were made; the bound is
    // expected exactly, and the file's later sections still load.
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
             // Half the bound in the room plus half plus one in the pocket is one past the bound
             // when it is even, as the logged 20000 is.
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
             // Names e0 to eN, each with the two keys, so no effector is skipped for lacking a
             // name and only the count bound refuses one.
             return Room("", Named(kMostEffectors + 1, "<effector name=\"e",
                                   std::string("\">").append(kTwoKeys).append("</effector>").c_str()));
         },
         [](TRoom& room) { return room.GetEffectorCount(); }, kMostEffectors,
         "edge.xml: effectors beyond 20000 refused"},
        {"keys of one effector",
         [] {
             // This bound is per effector, so its line names effector e rather than the file.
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
             // Bound minus one entries in the first list plus two in the second make one past the
             // bound, so the second list keeps one entry.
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
             // movedat children become move steps only on an anim object, hence the cast.
             return Room("<object id=\"a\" type=\"anim\">" + Times(kMostListEntries + 1, "<movedat/>") + "</object>");
         },
         [](TRoom& room) { return dynamic_cast<TAnimObject&>(*room.GetObjects()[0]).mSteps.size(); }, kMostListEntries,
         "anim a: move steps beyond 10000 refused"},
        {"key frames",
         [] {
             // The frame count the mover records must match the frames it kept, as well as the
             // bound.
             return Room("<object type=\"trajectorymovercadr2\" name=\"walk\">" +
                         Times(kMostListEntries + 1, "<item name=\"f.png\"/>") + "</object>");
         },
         [](TRoom& room) {
             // The cast throws if the object is not this mover type, which fails the case.
             const auto& mover = dynamic_cast<TrajectoryMoverCadrImage2Object&>(*room.GetObjects()[0]);
             EXPECT_EQ(mover.mKeyFrames.mFrameCount, kMostListEntries);
             return mover.mKeyFrames.mFrames.size();
         },
         kMostListEntries, "key frames walk: items beyond 10000 refused"},
    };
    // Each animfiles entry names this file, which holds one object, so the room's object count
    // equals the number of animation files loaded.
    ASSERT_TRUE(harness::WriteFile(Root() + "/assets/anim.xml", "<anim><object/></anim>"));
    for (const TCase& c : cases) {
        // Cases can share a log line, so only the rise in its count during this load is checked.
        const size_t before = CountLines(c.line);
        auto room = LoadText(c.write());
        EXPECT_EQ(c.made(*room), static_cast<size_t>(c.bound)) << c.what;
        EXPECT_EQ(CountLines(c.line), before + 1) << c.what;
        // Player tools outlive the room, so clearing them lets the next tool case start at zero
        // and find its tool at index 0.
        TToolList::GetPlayerTools().Clear();
    }
}

// The lists one object or list gives, two of them in one file past their bound: each keeps the bound's
// worth and the file logs one line. Markup past the parser's bounds refuses the whole file, with one line.
TEST_F(RoomFileBoundsTest, ListsOfObjectsBeyondTheirBoundsLogOnceAFile) {
    // Writes two objects, o and p, of one type with n children each, so both go past the bound in
    // one file.
    const auto twice = [](const char* type, const char* tag, int n) {
        const std::string children = Times(n, std::string("<") + tag + "/>");
        return Room(std::string("<object id=\"o\" type=\"") + type + "\">" + children + "</object>" +
                    "<object id=\"p\" type=\"" + type + "\">" + children + "</object>");
    };
    // Takes the smallest picture count over the picture-bearing objects, so the bound holds only
    // if every such object was cut; other objects are skipped.
    const auto pictures = [](TRoom& room) {
        size_t least = SIZE_MAX;
        for (const auto& object : room.GetObjects()) {
            if (auto* spinner = dynamic_cast<TSpinnerObject*>(object.get())) {
                least = std::min(least, spinner->mPictures.size());
            } else if (auto* click = dynamic_cast<TChangeOnClickObject*>(object.get())) {
                least = std::min(least, click->mImages.size());
            } else if (auto* activate = dynamic_cast<TChangeOnActivateObject*>(object.get())) {
                least = std::min(least, activate->mImages.size());
            } else if (auto* echo = dynamic_cast<TSpinnerEchoObject*>(object.get())) {
                least = std::min(least, echo->mImages.size());
            }
        }
        return least;
    };
    // For cases with bound 0 only the log lines are checked.
    const auto none = [](TRoom&) { return size_t{0}; };
    const auto lists = [](TRoom& room) { return room.mItemsLists.size(); };
    // A 2 x 2 maze given five map rows; row 2 is the first that does not fit, and both mazes share
    // the text.
    const auto labyrinths = [] {
        const std::string maze = R"(type="labyrinth_object" rows="2" cols="2"><rect/><map_desc>)" +
                                 Times(5, "<map row=\"0 0\"/>") + "</map_desc></object>";
        return Room("<object id=\"m\" " + maze + "<object id=\"n\" " + maze);
    };
    // Attributes a0 to a1024 make 1025, one past 1024.
    std::string attributes;
    for (int i = 0; i <= 1024; ++i) {
        attributes += " a" + std::to_string(i) + "=\"\"";
    }
    // line is the full text for the first object, o; family is the part every such line shares, so
    // counting it once shows that p, also past its bound, logged nothing more.
    const struct {
        const char* what;
        std::string text;
        std::function<size_t(TRoom&)> made;
        size_t bound;
        const char* line;
        // What every line of this refusal says, whichever object it names.
        const char* family;
    } cases[] = {
        {"spinner pictures", twice("spinner", "img", kMostObjectPictures + 1), pictures, kMostObjectPictures,
         "edge.xml: spinner o has more than 1024 img entries, the rest refused", "img entries, the rest refused"},
        {"change on click pictures", twice("change_on_click", "img", kMostObjectPictures + 5), pictures,
         kMostObjectPictures, "edge.xml: change_on_click o has more than 1024 img entries, the rest refused",
         "img entries, the rest refused"},
        {"change on activate pictures", twice("change_on_activate", "img", kMostObjectPictures + 1), pictures,
         kMostObjectPictures, "edge.xml: change_on_activate o has more than 1024 img entries, the rest refused",
         "img entries, the rest refused"},
        {"spinner echo pictures", twice("spinner_echo", "img", kMostObjectPictures + 1), pictures, kMostObjectPictures,
         "edge.xml: spinner_echo o has more than 1024 img entries, the rest refused", "img entries, the rest refused"},
        {"click button pictures", twice("click_button", "img", 3), none, 0,
         "edge.xml: click button o has more than 2 img entries, the rest refused", "img entries, the rest refused"},
        {"tag object places", twice("tag_object", "pos", 100), none, 0,
         "edge.xml: tag_object o has more than 17 pos entries, the rest refused", "pos entries, the rest refused"},
        {"tag object images", twice("tag_object", "image", 100), none, 0,
         "edge.xml: tag_object o has more than 17 image entries, the rest refused", "image entries, the rest refused"},
        {"labyrinth map rows", labyrinths(), none, 0, "labyrinth m: map row 2 does not fit 2 x 2", "map row"},
        {"list items of a kind the host lacks",
         Room("", "<lists><list type=\"t\"><item/><item/></list><list type=\"u\"><item/></list></lists>"), lists, 2,
         "edge.xml: no item of type 't', the list's entries skipped", "no item of type"},
        {"effectors without a name", Room("", Times(3, std::string("<effector>") + kTwoKeys + "</effector>")), none, 0,
         "warning: space edge: effector without a name skipped", "effector without a name"},
        {"attributes of one element", Room("<object id=\"o\"" + attributes + "/>"), none, 0,
         "xml element with more than 1024 attributes ", "xml element with more than"},
        {"elements no reader takes", Room(Times(524288, "<a/>")), none, 0,
         "xml with more than 524288 elements, attributes and other nodes ", "xml with more than"},
    };
    // Without the host's item kinds, so the lists' entries are skipped.
    ItemsListItemFactory::SetInstance(nullptr);
    // Each case expects exactly one line, not a rise, hence the release before each load.
    for (const auto& c : cases) {
        TLogFile::Release();
        auto room = LoadText(c.text);
        EXPECT_EQ(c.made(*room), c.bound) << c.what;
        EXPECT_EQ(CountLines(c.line), 1u) << c.what;
        EXPECT_EQ(CountLines(c.family), 1u) << c.what;
    }
}

// The objects that name one effector each get a copy named after the count still sharing it, the last
// keeping the effector itself; a name an object already holds gets a "_" more. Children are counted after
// their parent, and each effector's owner is the object that took its name.
TEST_F(RoomFileBoundsTest, SharedEffectorCopiesKeepTheirNamesAndOwners) {
    // Objects a, c, c1 and d name e, in that order, since children follow their parent; b names
    // e_3 and c2 names f.
    auto room = LoadText(Room(R"(<object id="a" effector="e"/><object id="b" effector="e_3"/>
        <object id="c" effector="e"><object id="c1" effector="e"/><object id="c2" effector="f"/></object>
        <object id="d" effector="e"/>)",
                              std::string("<effector name=\"e\">") + kTwoKeys + "</effector><effector name=\"f\">" +
                                  kTwoKeys + "</effector><effector name=\"e_3\">" + kTwoKeys + "</effector>"));
    std::vector<std::string> names;
    for (size_t i = 0; i < room->GetEffectorCount(); ++i) {
        names.push_back(room->GetEffector(i)->mName);
    }
    // Four share e: a gets e_4; c would get e_3, which b holds, so it gets e_3_; c1 gets e_2; and
    // d, the last, keeps e. The copies come before the effectors the file wrote.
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
    // Listed in the order of names above, so each index pairs an effector with the object expected
    // to own it.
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
    // Effectors case: with a and e there is room for bound minus two copies, so the second-to-last
    // object's copy is refused and the total lands on the bound. Keys case: each copy repeats e's
    // half-bound of keys, so e and the first copy reach the file's key bound and the second copy
    // is refused.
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
        // The first object's copy is named after all N objects sharing e.
        EXPECT_EQ(objects[0]->mEffector->GetName(), "e_" + std::to_string(c.objects)) << c.what;
        // Copies are made in object order and the last object keeps e itself, so the refused copy
        // belongs to the second-to-last object.
        const TObject& unplayed = *objects[objects.size() - 2];
        EXPECT_EQ(unplayed.mEffector, nullptr) << c.what;
        // Its effector name is cleared as well as its effector, so it does not fall back to any
        // other effector.
        EXPECT_EQ(unplayed.mEffectorName, "") << c.what;
        EXPECT_EQ(objects.back()->mEffector->GetName(), "e") << c.what;
    }
}

} // namespace
