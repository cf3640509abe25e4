// The reaction lists a space reads from its own description and from its items lists: items not of their
// kind's form are dropped, a one-part state is a name with an empty value, and the lists as a shown and
// hidden room and a completed items list apply them: paths to the owner, flags as interface events, states
// in the current profile.

#include "app/user_info.h"
#include "room_play_support.h"
#include "rooms/items_list.h"
#include "rooms/space_lists.h"

namespace {

using roomtest::RoomPlayTest;

std::string SpacePathsText(const TReactionList& list) {
    std::string text;
    for (const TObjectPathGroup& group : list) {
        text += "[";
        for (size_t i = 0; i < group.size(); ++i) {
            text += (i == 0 ? "" : " ") + group[i].space + "/" + group[i].subSpace + "/" + group[i].object;
        }
        text += "]";
    }
    return text;
}

std::string SpaceFlagsText(const TFlagList& list) {
    std::string text;
    for (const auto& group : list) {
        text += "[";
        for (size_t i = 0; i < group.size(); ++i) {
            text += (i == 0 ? "" : " ") + group[i].name + "/" + std::to_string(group[i].value) + "/" + group[i].extra;
        }
        text += "]";
    }
    return text;
}

std::string SpaceStatesText(const TStateList& list) {
    std::string text;
    for (const auto& group : list) {
        text += "[";
        for (size_t i = 0; i < group.size(); ++i) {
            text += (i == 0 ? "" : " ") + group[i].name + "=" + group[i].value;
        }
        text += "]";
    }
    return text;
}

TEST(SpaceListGrammar, ItemsNotOfTheirFormAreDropped) {
    struct Case {
        const char* text;
        const char* paths;
        const char* flags;
        const char* states;
    };
    const Case cases[] = {
        {"room2.p1.key, door", "[room2/p1/key //door]", "[room2/0/key door/0/]", "[door=]"},
        {"x.y.z.w", "[]", "[]", "[]"},
        {"a.b.c.d, lamp; x.y.z.w; b", "[//lamp][][//b]", "[lamp/0/][][b/0/]", "[lamp=][][b=]"},
        {"opened.300.extra", "[opened/300/extra]", "[opened/300/extra]", "[]"},
        {"door.open", "[door//open]", "[door/0/open]", "[door=open]"},
        {"late.-5", "[late//-5]", "[late/-5/]", "[late=-5]"},
        // An item of dots alone has no part at all.
        {"., a", "[//a]", "[a/0/]", "[a=]"},
        {"", "", "", ""},
        {"  ", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        TReactionList paths = {{{"old", "", "x"}}};
        ParseSpacePathList(c.text, paths);
        EXPECT_EQ(SpacePathsText(paths), c.paths);
        TFlagList flags = {{{"old", 1, ""}}};
        ParseSpaceFlagList(c.text, flags);
        EXPECT_EQ(SpaceFlagsText(flags), c.flags);
        TStateList states = {{{"old", "v"}}};
        ParseSpaceStateList(c.text, states);
        EXPECT_EQ(SpaceStatesText(states), c.states);
    }
}

// The unlock groups the owner is handed, one line each.
class TUnlockRecorder : public TGameSpaceListener {
public:
    void UnlockObjects(const TObjectPathGroup& group) override {
        TReactionList one = {group};
        mCalls.push_back("unlock " + SpacePathsText(one));
    }
    std::vector<std::string> mCalls;
};

TEST_F(RoomPlayTest, ARoomAppliesOnlyTheItemsOfItsListsForm) {
    TUnlockRecorder owner;
    TRoom room;
    room.LoadSource(TXmlSource{"inline.xml", R"(<scene><Common name="hall"
        unlockshow="room2.p1.key, a.b.c.d, door; x.y.z.w; lamp"
        flagsshow="opened.300.extra, a.b.c.d.e" statesshow="door, lamp.on, a.b.c"
        flagshide="shut.20" stateshide="hall.left.early, hall.left" freezehide="1"/></scene>)",
                               nullptr});
    room.SetOwnerListener(&owner);
    room.Show();
    EXPECT_EQ(owner.mCalls, std::vector<std::string>{"unlock [room2/p1/key //door]"});
    // A one-part state is its name with an empty value; nothing is stored under an empty name.
    TUserInfo* profile = TUserInfo::Get();
    EXPECT_TRUE(profile->HasPair("door", ""));
    EXPECT_TRUE(profile->HasPair("lamp", "on"));
    EXPECT_FALSE(profile->HasPair("", ""));
    EXPECT_FALSE(profile->HasPair("a", "b"));
    Wait(room, 290);
    EXPECT_EQ(mOwner.Take(), std::vector<std::string>{});
    Wait(room, 20);
    EXPECT_EQ(mOwner.Take(), std::vector<std::string>{"event opened extra"});
    // The second visit's group lost its only item: an empty group, still the second visit's.
    room.Show();
    room.Show();
    EXPECT_EQ(owner.mCalls, (std::vector<std::string>{"unlock [room2/p1/key //door]", "unlock []", "unlock [//lamp]"}));
    // With "freezehide" every hide applies the first group; the three-part state is dropped.
    room.Hide();
    EXPECT_TRUE(profile->HasPair("hall", "left"));
    EXPECT_FALSE(profile->HasPair("hall", ""));
    Wait(room, 30);
    EXPECT_EQ(mOwner.Take(), std::vector<std::string>{"event shut"});
}

// Entries of plain kind: an entry is found when the test says so.
class TListFormFactory : public ItemsListItemFactory {
public:
    std::unique_ptr<ItemsListItem> Create(const std::string& type) override {
        return std::make_unique<ItemsListItem>();
    }
};

// An items list's completion applies its lists as the room applies its own: items not of their form never
// reach the owner, the event channel or the profile.
TEST_F(RoomPlayTest, AnItemsListsCompletionAppliesOnlyTheItemsOfItsListsForm) {
    TListFormFactory factory;
    ItemsListItemFactory::SetInstance(&factory);
    TUnlockRecorder owner;
    TRoom room;
    room.LoadSource(TXmlSource{"inline.xml", R"(<scene><Common name="hall"/><lists>
        <list unlock="room2.p1.key, a.b.c.d, door; x.y.z.w" flags="opened.0.extra, a.b.c.d.e"
              states="door, lamp.on, a.b.c, x.y.z.w"><item/></list></lists></scene>)",
                               nullptr});
    ItemsListItemFactory::SetInstance(nullptr);
    room.SetOwnerListener(&owner);
    ASSERT_EQ(room.mItemsLists.size(), 1u);
    ItemsList& list = *room.mItemsLists[0];
    EXPECT_EQ(SpacePathsText(list.mGroups[kPathUnlock]), "[room2/p1/key //door][]");
    EXPECT_EQ(SpaceFlagsText(list.mFlags), "[opened/0/extra]");
    EXPECT_EQ(SpaceStatesText(list.mStates), "[door= lamp=on]");

    list.GetShown(0)->found = 1;
    Wait(room, 10);
    EXPECT_EQ(owner.mCalls, std::vector<std::string>{"unlock [room2/p1/key //door]"});
    TUserInfo* profile = TUserInfo::Get();
    EXPECT_TRUE(profile->HasPair("door", ""));
    EXPECT_TRUE(profile->HasPair("lamp", "on"));
    EXPECT_FALSE(profile->HasPair("", ""));
    EXPECT_FALSE(profile->HasPair("a", "b"));
    Wait(room, 10);
    EXPECT_EQ(mOwner.Take(), std::vector<std::string>{"event opened extra"});
}

// The object-name lists of the first show, each with its length.
class TNameListRecorder : public TGameSpaceListener {
public:
    void PassRobjList(const std::vector<std::string>& names) override { Add("robj", names); }
    void PassCobjList(const std::vector<std::string>& names) override { Add("cobj", names); }
    void PassAobjList(const std::vector<std::string>& names) override { Add("aobj", names); }
    void Add(const char* list, const std::vector<std::string>& names) {
        mCalls.push_back(std::string(list) + " " + std::to_string(names.size()));
    }
    std::vector<std::string> mCalls;
};

// Only "robjshow" is skipped when empty; the first show and the close of a space never shown pass the lists
// once, in the same order.
TEST_F(RoomPlayTest, TheFirstShowPassesItsNameLists) {
    const char* const text = R"(<scene><Common name="hall" cobjshow="c1, c2"/></scene>)";
    for (bool close : {false, true}) {
        SCOPED_TRACE(close ? "close" : "show");
        TNameListRecorder owner;
        TRoom room;
        room.LoadSource(TXmlSource{"inline.xml", text, nullptr});
        room.SetOwnerListener(&owner);
        if (close) {
            room.CloseMinigame();
        } else {
            room.Show();
            room.Show();
        }
        EXPECT_EQ(owner.mCalls, (std::vector<std::string>{"cobj 2", "aobj 0"}));
    }
}

// A flag of negative delay reads as unsigned, nearly 50 days: it never falls due in a session and its name
// stays taken, so a later event of that name is dropped.
TEST_F(RoomPlayTest, AFlagOfNegativeDelayNeverFallsDue) {
    TRoom room;
    room.LoadSource(
        TXmlSource{"inline.xml", R"(<scene><Common name="hall" flagsshow="late.-5, soon.10"/></scene>)", nullptr});
    room.Show();
    Wait(room, 20);
    EXPECT_EQ(mOwner.Take(), std::vector<std::string>{"event soon"});
    EXPECT_TRUE(TInterfaceEvents::Get().IsPending("late"));
    room.PostEvent("late", 0, nullptr);
    // Ten days later it is still waiting.
    mClock.Advance(10u * 24 * 3600 * 1000);
    TInterfaceEvents::Get().Update();
    EXPECT_EQ(mOwner.Take(), std::vector<std::string>{});
    EXPECT_TRUE(TInterfaceEvents::Get().IsPending("late"));
}

} // namespace
