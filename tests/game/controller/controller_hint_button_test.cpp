// The hint button's recharge: disabled until full, one report per recharge, only to listeners of its
// type, paused while hidden.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controller/regenerate_button.h"
#include "game/data_fixture.h"
#include "graphics/font_test_support.h"

namespace {

// Keeps every report with what it names.
struct ReportRecorder : TStandartRegenerateButtonListener {
    // Holds the four arguments of one OnRegenerated call, so a case can check which parent and
    // which button were named.
    struct Report {
        int parentId;
        TMyWindow* parent;
        int buttonId;
        TStandartRegenerateButton* button;
    };
    void OnRegenerated(int parentId, TMyWindow* parent, int buttonId, TStandartRegenerateButton* button) override {
        reports.push_back({parentId, parent, buttonId, button});
    }
    std::vector<Report> reports;
};

// Counts reports without keeping their arguments.
struct Listener : TStandartRegenerateButtonListener {
    void OnRegenerated(int, TMyWindow*, int, TStandartRegenerateButton*) override { ++reports; }
    int reports = 0;
};

// Has the report operation but answers another listener type: the button must not call it.
struct OtherTypeListener : Listener {
    // The button checks the listener's type before it reports, so this listener's count stays at 0
    // even though it can take the report.
    int GetListenerType() const override { return 0; }
};

TEST(HintButtonTest, RechargeDisablesUntilFullAndReportsOnceAtItsEnd) {
    struct Case {
        const char* name;
        float rechargeTime;
        int updatesToFull; // of 0.5 s
        bool inParent;
    };
    // Cases in 0.5 s updates: 10 s fills at update 20; -2 s recharges over its size, 2 s, so
    // update 4; zero fills at the first update.
    const Case cases[] = {
        {"ten seconds", 10.0f, 20, false}, {"negative, in a window", -2.0f, 4, true}, {"zero", 0.0f, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The parent's id 4 is what a report names for a button inside it; a button without a
        // parent is reported with -1 and null.
        TMyWindow parent(nullptr);
        parent.mId = 4;
        std::unique_ptr<TStandartRegenerateButton> alone;
        TStandartRegenerateButton* button = nullptr;
        if (c.inParent) {
            // In this case alone stays empty, so the parent is the only owner of the button.
            button = new TStandartRegenerateButton(&parent); // the parent deletes it
        } else {
            alone = std::make_unique<TStandartRegenerateButton>();
            button = alone.get();
        }
        button->mId = 9;
        ReportRecorder listener;
        button->mButtonListener = &listener;
        button->mRechargeTime = c.rechargeTime;
        button->StartRecharge();
        // Runs updatesToFull - 1 updates. For 10 s that is updates 1 to 19, or 9.5 s, and the
        // button must stay disabled and silent throughout.
        for (int update = 1; update < c.updatesToFull; ++update) {
            button->Update(0.5f);
            ASSERT_TRUE(button->mDisabled) << update;
            ASSERT_TRUE(listener.reports.empty()) << update;
        }
        // This update reaches the full recharge time, so it both enables the button and sends the
        // single report.
        button->Update(0.5f);
        EXPECT_FALSE(button->mDisabled);
        ASSERT_EQ(listener.reports.size(), 1u) << "reported at the update that reaches the end";
        const ReportRecorder::Report& report = listener.reports[0];
        EXPECT_EQ(report.parentId, c.inParent ? 4 : -1);
        EXPECT_EQ(report.parent, c.inParent ? &parent : nullptr);
        EXPECT_EQ(report.buttonId, 9);
        EXPECT_EQ(report.button, button);
        // An update past full must not report again until the next StartRecharge.
        button->Update(0.5f);
        EXPECT_EQ(listener.reports.size(), 1u) << "once per recharge";
    }
}

TEST(HintButtonTest, NoReportWithoutARechargeEndOrToAnotherListener) {
    TStandartRegenerateButton button;
    Listener listener;
    button.mButtonListener = &listener;
    // Before any recharge has started, the button counts as empty and disabled, and updating it
    // sends no report.
    button.Update(0.1f);
    EXPECT_TRUE(button.mDisabled) << "a new button stands empty";
    button.StartRecharge();
    button.Update(1.0f);
    // SetFull ends the recharge without reporting, even though the button becomes enabled.
    button.SetFull();
    button.Update(0.1f);
    EXPECT_FALSE(button.mDisabled);
    EXPECT_EQ(listener.reports, 0);

    OtherTypeListener other;
    button.mButtonListener = &other;
    // A 1 s recharge reaches its end at this Update(1.0f), yet the listener of another type is not
    // called.
    button.mRechargeTime = 1.0f;
    button.StartRecharge();
    button.Update(1.0f);
    button.Update(0.1f);
    EXPECT_FALSE(button.mDisabled);
    EXPECT_EQ(other.reports, 0);
}

TEST(HintButtonTest, HiddenOrFrozenButtonsKeepTheirRecharge) {
    TStandartRegenerateButton button;
    button.mRechargeTime = 4.0f;
    button.StartRecharge();
    // 1 s of a 4 s recharge gives progress 0.25. The hidden 10 s and the frozen 10 s add nothing,
    // and the next unfrozen 1 s brings it to 0.5.
    button.Update(1.0f);
    button.mShown = false;
    button.Update(10.0f);
    button.mShown = true;
    button.SetFrozen(true);
    button.Update(10.0f);
    EXPECT_FLOAT_EQ(button.GetProgress(), 0.25f);
    button.SetFrozen(false);
    button.Update(1.0f);
    EXPECT_FLOAT_EQ(button.GetProgress(), 0.5f);
    EXPECT_TRUE(button.mDisabled);
}

// The button's picture: its normal look red over its disabled look green, 20 x 10 each.
class HintButtonDrawTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        ASSERT_TRUE(mRenderer.IsReady());
        // Rows 0 to 9 are red and rows 10 to 19 are green, which matches the normal and disabled
        // rectangles below.
        WriteImage("hint.png", 20, 20, [](int, int y) { return y < 10 ? 0xFFFF0000u : 0xFF00FF00u; });
        mButton.mImage.SetImage("hint");
        mButton.mStateRects[TMyButton::kNormal] = {0, 0, 20, 10};
        mButton.mStateRects[TMyButton::kDisabled] = {0, 10, 20, 10};
        mButton.mRechargeTime = 4.0f;
    }

    // Red and green of the drawn pixel.
    std::vector<int> DrawnAt(int x) {
        // Clearing to black first means a pixel the button does not draw reads as {0, 0}. Row 5
        // lies inside the button's 10-pixel height.
        mRenderer.Clear(0, 0, 0);
        mButton.DrawSelf();
        const std::vector<int> rgb = mRenderer.PixelAt(x, 5);
        return {rgb[0], rgb[1]};
    }

    fonttest::HeadlessRenderer mRenderer{32, 16};
    TStandartRegenerateButton mButton;
};

TEST_F(HintButtonDrawTest, RechargeWipesTheNormalLookIn) {
    const std::vector<int> red = {255, 0};
    const std::vector<int> green = {0, 255};
    mButton.SetFull();
    mButton.Update(0.1f);
    EXPECT_EQ(DrawnAt(15), red);

    mButton.StartRecharge();
    // 2 s of 4 s is half the recharge, so the normal look fills x 0 to 9 and the disabled look
    // fills x 10 to 19.
    mButton.Update(2.0f);
    EXPECT_EQ(DrawnAt(2), red);
    EXPECT_EQ(DrawnAt(15), green);

    // Disabled from outside with its recharge full, the wipe covers the whole button.
    mButton.SetFull();
    mButton.Update(0.1f);
    // With progress full, the normal look spans the whole 20-pixel width even while disabled, so x
    // 19 reads red.
    mButton.mDisabled = true;
    EXPECT_EQ(DrawnAt(2), red);
    EXPECT_EQ(DrawnAt(19), red);
}

TEST_F(HintButtonDrawTest, AWipeUnderOnePixelShowsOnlyTheDisabledLookAndAHiddenButtonNothing) {
    mButton.StartRecharge();
    // A fortieth of 20 pixels: half a pixel of the normal look.
    mButton.Update(0.1f);
    ASSERT_TRUE(mButton.mDisabled);
    // Half a pixel of wipe draws none of the normal look, so even x 0 is green.
    EXPECT_EQ(DrawnAt(0), (std::vector<int>{0, 255}));
    EXPECT_EQ(DrawnAt(15), (std::vector<int>{0, 255}));

    mButton.mShown = false;
    // A hidden button draws nothing, so the pixel keeps the black of the clear.
    EXPECT_EQ(DrawnAt(0), (std::vector<int>{0, 0}));
}

} // namespace
