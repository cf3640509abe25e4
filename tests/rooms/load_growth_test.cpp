// Loading time grows with the file: for each kind of entry a data file repeats, a file of a hundred times
// the entries takes at most 1,000 times as long to load. A reader that searches, erases or compares per
// entry over all the entries before it takes 10,000 times as long and fails here.
//
// Each row writes files of its kind and loads them. The rows of the room's own lists stay within the
// bounds of the file kind, so every entry is really made. The rows of the lists one object or list gives,
// and of the markup no reader takes, compare 1,000 entries with 100,000: beyond a bound the rest is
// refused, at no more than the cost of reading it. Times are the shortest of a few runs, so a busy machine
// does not make a fault of a good reader, and each counts only the processor time of the loading thread.

#include <tinyxml.h>

#include <functional>

#include "../objects/object_test_support.h"
#include "app/count_bounds.h"
#include "harness/load_timing.h"
#include "objects/collection_objects.h"
#include "objects/tool.h"
#include "rooms/items_list.h"

namespace {

using objtest::ObjectTest;

// One repeated kind of entry: a file of n entries, and the reader that loads it.
struct TGrowthRow {
    const char* kind;
    std::function<std::string(int n)> write;
    std::function<void(const std::string& text)> load;
    // The largest file measured; its hundredth is the smaller one.
    int most;
};

class TGrowthItem : public ItemsListItem {
public:
    void LoadFromXml(const TiXmlElement* element, const std::string& folder) override {
        objectIds.push_back(ReadXmlString(element, "object", ""));
        reserve = ReadXmlBool(element, "reserve", false);
    }
};

class TGrowthItemFactory : public ItemsListItemFactory {
public:
    std::unique_ptr<ItemsListItem> Create(const std::string& type) override { return std::make_unique<TGrowthItem>(); }
};

std::string RepeatEntry(int n, const std::function<std::string(const std::string& i)>& entry) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += entry(std::to_string(i));
    }
    return text;
}

std::string GrowthRoom(const std::string& objects, const std::string& rest = "") {
    return R"(<?xml version="1.0"?><scene><Common name="growth" folder="scenes/test/"/><Objects>)" + objects +
           "</Objects>" + rest + "</scene>";
}

void LoadRoomText(const std::string& text) {
    TRoom room;
    room.LoadSource(TXmlSource{"growth.xml", text, nullptr});
    TToolList::GetPlayerTools().Clear();
}

const char* const kGrowthKeys = R"(><key id="x" time="0" value="1"/><key id="x" time="1" value="2"/></effector>)";

std::vector<TGrowthRow> RoomRows() {
    const auto objects = [](int n) {
        return RepeatEntry(n, [](const std::string& i) { return "<object id=\"o" + i + "\"/>"; });
    };
    return {
        {"room objects", [=](int n) { return GrowthRoom(objects(n)); }, LoadRoomText, 10000},
        {"objects sharing one effector",
         [](int n) {
             return GrowthRoom(RepeatEntry(n, [](const std::string&) { return "<object effector=\"e\"/>"; }),
                               std::string("<effector name=\"e\"") + kGrowthKeys);
         },
         LoadRoomText, 10000},
        {"effectors, each with its object",
         [](int n) {
             return GrowthRoom(
                 RepeatEntry(n, [](const std::string& i) { return "<object effector=\"e" + i + "\"/>"; }),
                 RepeatEntry(n, [](const std::string& i) { return "<effector name=\"e" + i + "\"" + kGrowthKeys; }));
         },
         LoadRoomText, 10000},
        {"list items naming objects",
         [=](int n) {
             return GrowthRoom(objects(n), "<lists><list type=\"thing\">" + RepeatEntry(n, [](const std::string& i) {
                                               return "<item object=\"o" + i + "\"/>";
                                           }) + "</list></lists>");
         },
         LoadRoomText, 10000},
        {"reserve list items",
         [](int n) {
             return GrowthRoom("", "<lists><list type=\"thing\" rows=\"1\" cols=\"1\">" +
                                       RepeatEntry(n, [](const std::string&) { return "<item reserve=\"1\"/>"; }) +
                                       "</list></lists>");
         },
         LoadRoomText, 10000},
        {"objects unlocking pocket objects",
         [](int n) {
             return GrowthRoom(
                 RepeatEntry(n, [](const std::string& i) { return "<object id=\"o" + i + "\" uae=\"p" + i + "\"/>"; }),
                 "<pockets><pocket name=\"box\">" + RepeatEntry(n, [](const std::string& i) {
                     return "<object id=\"p" + i + "\"/>";
                 }) + "</pocket></pockets>");
         },
         LoadRoomText, 10000},
        {"pockets, each with an object of its own effector",
         [](int n) {
             return GrowthRoom("", "<pockets>" +
                                       RepeatEntry(n,
                                                   [](const std::string& i) {
                                                       return "<pocket name=\"p" + i + "\"><object effector=\"e" + i +
                                                              "\"/></pocket>";
                                                   }) +
                                       "</pockets>" + RepeatEntry(n, [](const std::string& i) {
                                           return "<effector name=\"e" + i + "\"" + kGrowthKeys;
                                       }));
         },
         LoadRoomText, kMostPockets},
        {"room tools",
         [](int n) {
             return GrowthRoom("", "<tools>" + RepeatEntry(n, [](const std::string& i) {
                                       return "<tool id=\"t" + i + "\"/>";
                                   }) + "</tools>");
         },
         LoadRoomText, kMostListEntries},
    };
}

// One object of the type with n children of the tag.
std::string ObjectWith(const char* type, const char* tag, int n, const std::string& attributes = "") {
    return GrowthRoom(std::string("<object id=\"o\" type=\"") + type + "\" " + attributes + ">" +
                      RepeatEntry(n, [tag](const std::string&) { return std::string("<") + tag + "/>"; }) +
                      "</object>");
}

void LoadWithoutItemKinds(const std::string& text) {
    ItemsListItemFactory* factory = ItemsListItemFactory::GetInstance();
    ItemsListItemFactory::SetInstance(nullptr);
    LoadRoomText(text);
    ItemsListItemFactory::SetInstance(factory);
}

void LoadCollections(const std::string& text) {
    const TiXmlElement* root = ParseXmlRoot(TXmlSource{"collections.xml", text, nullptr});
    TCollectionsRegistry::CreateInstance()->LoadFromXml(root);
    TCollectionsRegistry::DestroyInstance();
    ReleaseXmlRoot();
}

// The lists one object or list gives, and the markup no reader takes: 1,000 and 100,000 entries.
std::vector<TGrowthRow> BoundedListRows() {
    const int most = 100000;
    return {
        {"spinner pictures", [](int n) { return ObjectWith("spinner", "img", n); }, LoadRoomText, most},
        {"change on click pictures", [](int n) { return ObjectWith("change_on_click", "img", n); }, LoadRoomText, most},
        {"change on activate pictures", [](int n) { return ObjectWith("change_on_activate", "img", n); }, LoadRoomText,
         most},
        {"spinner echo pictures", [](int n) { return ObjectWith("spinner_echo", "img", n); }, LoadRoomText, most},
        {"click button pictures", [](int n) { return ObjectWith("click_button", "img", n); }, LoadRoomText, most},
        {"tag object places", [](int n) { return ObjectWith("tag_object", "pos", n); }, LoadRoomText, most},
        {"tag object images", [](int n) { return ObjectWith("tag_object", "image", n); }, LoadRoomText, most},
        {"labyrinth map rows",
         [](int n) {
             return GrowthRoom(R"(<object id="m" type="labyrinth_object" rows="2" cols="2"><rect/><map_desc>)" +
                               RepeatEntry(n, [](const std::string&) { return std::string("<map row=\"0 1\"/>"); }) +
                               "</map_desc></object>");
         },
         LoadRoomText, most},
        {"list items of a kind the host lacks",
         [](int n) {
             return GrowthRoom("", "<lists><list type=\"thing\">" + RepeatEntry(n, [](const std::string&) {
                                       return std::string("<item/>");
                                   }) + "</list></lists>");
         },
         LoadWithoutItemKinds, most},
        {"collection items",
         [](int n) {
             return "<collections><collection name=\"c\">" +
                    RepeatEntry(n, [](const std::string& i) { return "<item name=\"i" + i + "\"/>"; }) +
                    "</collection></collections>";
         },
         LoadCollections, most},
        {"attributes of one element",
         [](int n) {
             std::string attributes;
             for (int i = 0; i < n; ++i) {
                 attributes += " a" + std::to_string(i) + "=\"\"";
             }
             return GrowthRoom("<object id=\"o\"" + attributes + "/>");
         },
         LoadRoomText, most},
        {"elements no reader takes",
         [](int n) { return GrowthRoom(RepeatEntry(n, [](const std::string&) { return std::string("<a/>"); })); },
         LoadRoomText, most},
    };
}

struct TGrowthTimes {
    double small = 0;
    double large = 0;
    bool Fits() const { return harness::GrowthFits(small, large); }
};

TGrowthTimes MeasureGrowth(const TGrowthRow& row) {
    const std::string small = row.write(row.most / harness::kGrowthStep);
    const std::string large = row.write(row.most);
    const std::vector<double> seconds =
        harness::FastestLoadSeconds({[&] { row.load(small); }, [&] { row.load(large); }});
    return TGrowthTimes{seconds[0], seconds[1]};
}

class LoadGrowthTest : public ObjectTest {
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
    TGrowthItemFactory mFactory;
};

void ExpectGrowthFits(const std::vector<TGrowthRow>& rows) {
    for (const TGrowthRow& row : rows) {
        const TGrowthTimes times = MeasureGrowth(row);
        EXPECT_TRUE(times.Fits()) << row.kind << ": " << row.most / harness::kGrowthStep << " entries " << times.small
                                  << " s, " << row.most << " entries " << times.large << " s";
        std::printf("%s: %.4f, %.4f s\n", row.kind, times.small, times.large);
    }
}

TEST_F(LoadGrowthTest, AHundredTimesTheEntriesTakeAtMostAThousandTimesTheTime) {
    ExpectGrowthFits(RoomRows());
}

// Beyond a list's bound the rest is refused without the cost of making it: 100,000 entries cost about a
// hundred times 1,000, not a thousand times.
TEST_F(LoadGrowthTest, EntriesBeyondABoundCostNoMoreThanReadingThem) {
    ExpectGrowthFits(BoundedListRows());
}

} // namespace
