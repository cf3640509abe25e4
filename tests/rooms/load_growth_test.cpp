// Loading time grows with the file: for each kind of entry a data file repeats, a file of ten times the
// entries takes at most about fifteen times as long to load. A reader that searches, erases or compares
// per entry over all the entries before it takes a hundred times as long and fails here.
//
// Each row writes a file of N entries of its kind and loads it. Sizes stay within the bounds of the file
// kind, so every entry is really made. Times are the shortest of a few runs, so a busy machine does not
// make a fault of a good reader.

#include <tinyxml.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "../objects/object_test_support.h"
#include "app/count_bounds.h"
#include "objects/tool.h"
#include "rooms/items_list.h"

namespace {

using objtest::ObjectTest;

// One repeated kind of entry: a file of n entries, and the reader that loads it.
struct TGrowthRow {
    const char* kind;
    std::function<std::string(int n)> write;
    std::function<void(const std::string& text)> load;
    // The largest file measured; its tenth is the smaller one.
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

double SecondsToLoad(const TGrowthRow& row, const std::string& text) {
    const auto start = std::chrono::steady_clock::now();
    row.load(text);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct TGrowthTimes {
    double small = 1e9;
    double large = 1e9;
    // Five milliseconds of slack: the small file of a fast reader takes only a few.
    bool Fits() const { return large <= 15 * small + 0.005; }
};

// The shortest of three runs of each file, the two files taking turns so that both see the same load of
// the machine. A busy machine gets four more tries; a reader whose work grows with the square of its entries
// takes a hundred times as long every time.
TGrowthTimes MeasureGrowth(const TGrowthRow& row) {
    const std::string small = row.write(row.most / 10);
    const std::string large = row.write(row.most);
    TGrowthTimes times;
    for (int attempt = 0; attempt < 5 && (attempt == 0 || !times.Fits()); ++attempt) {
        times = TGrowthTimes{};
        for (int run = 0; run < 3; ++run) {
            times.small = std::min(times.small, SecondsToLoad(row, small));
            times.large = std::min(times.large, SecondsToLoad(row, large));
        }
    }
    return times;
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

TEST_F(LoadGrowthTest, TenTimesTheEntriesTakeAtMostAboutFifteenTimesTheTime) {
    for (const TGrowthRow& row : RoomRows()) {
        const TGrowthTimes times = MeasureGrowth(row);
        EXPECT_TRUE(times.Fits()) << row.kind << ": " << row.most / 10 << " entries " << times.small << " s, "
                                  << row.most << " entries " << times.large << " s";
    }
}

} // namespace
