// The objects linked without the rooms: the click strategies, tool kinds and spaces they look up by name
// are registered with them, and with nothing registered the look-ups answer "none" instead of failing.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>

#include "objects/object.h"
#include "objects/object_services.h"
#include "objects/object_space.h"
#include "objects/tool.h"

namespace {

class TCountingExecuter : public TExecuter {};

class TSpecialTool : public TTool {
public:
    int GetKind() const override { return 7; }
};

std::unique_ptr<TTool> MakeSpecialTool() {
    return std::make_unique<TSpecialTool>();
}

class TFakeSpaces : public TSpaceLookups {
public:
    TObjectSpace* FindSpace(const std::string& name) override { return name == "hall" ? &mHall : nullptr; }
    void ShowTip(const std::string& key) override { mShownTip = key; }

    TObjectSpace mHall;
    std::string mShownTip;
};

TEST(ObjectsWithoutRooms, ExecutersAreFoundByTheNameTheyWereRegisteredUnder) {
    EXPECT_EQ(FindExecuter("mine"), nullptr);
    auto first = std::make_unique<TCountingExecuter>();
    TExecuter* kept = first.get();
    RegisterExecuter("mine", std::move(first));
    RegisterExecuter("other", std::make_unique<TCountingExecuter>());
    // An object may already hold the first strategy: registering the name again must not replace it.
    RegisterExecuter("mine", std::make_unique<TCountingExecuter>());
    EXPECT_EQ(FindExecuter("mine"), kept);
    EXPECT_EQ(GetExecuterNames(), (std::vector<std::string>{"mine", "other"}));

    TiXmlDocument document;
    document.Parse(R"(<object id="lamp" exe="mine" hintexe="other"/>)");
    TObject object;
    object.LoadFromXml(document.RootElement(), "");
    EXPECT_EQ(object.mClickExecuter, kept);
    // "other" is no hint strategy, so the object has none rather than a wrong kind.
    EXPECT_EQ(object.mHintExecuter, nullptr);

    FreeExecuters();
    EXPECT_EQ(FindExecuter("mine"), nullptr);
    EXPECT_TRUE(GetExecuterNames().empty());
}

TEST(ObjectsWithoutRooms, SpacesAndTipsGoThroughTheInstalledLookups) {
    EXPECT_EQ(FindObjectSpace("hall"), nullptr);
    ShowRoomTip("nobody listens");

    TFakeSpaces spaces;
    SetSpaceLookups(&spaces);
    EXPECT_EQ(FindObjectSpace("hall"), &spaces.mHall);
    EXPECT_EQ(FindObjectSpace("cellar"), nullptr);
    ShowRoomTip("tip_key");
    EXPECT_EQ(spaces.mShownTip, "tip_key");

    SetSpaceLookups(nullptr);
    EXPECT_EQ(FindObjectSpace("hall"), nullptr);
}

TEST(ObjectsWithoutRooms, ToolsOfARegisteredKindAndPlainToolsOtherwise) {
    EXPECT_EQ(CreateTool("special")->GetKind(), 0);
    RegisterToolKind("special", &MakeSpecialTool);
    EXPECT_EQ(CreateTool("special")->GetKind(), 7);
    EXPECT_EQ(CreateTool("")->GetKind(), 0);
}

} // namespace
