// Light buttons toggle on their state images, spring back after their unpush time with after-event 0, the
// second kind is released by unlocking, and their saved state is the object's record alone.

#include "app/buffer.h"
#include "object_test_support.h"
#include "objects/light_button_objects.h"

namespace {

using objtest::Advance;
using objtest::At;
using objtest::ObjectTest;
using objtest::TRecordingListener;
using objtest::TRecordingSpace;
using objtest::TXml;
using Strings = std::vector<std::string>;

// After-events ("unlock" lists name the object) and clicks.
Strings ButtonReports(TRecordingListener& listener) {
    Strings reports;
    for (const std::string& call : listener.Take()) {
        if (call.rfind("unlock //", 0) == 0) {
            reports.push_back("event " + call.substr(9));
        } else if (call.rfind("clicked", 0) == 0) {
            reports.push_back(call);
        }
    }
    return reports;
}

class LightButtonTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // A blue plate of 16 x 16; released, a red 8 x 8 light at (2, 2); pushed, a green 4 x 4 one there.
        WriteSolidImage("scenes/plate.png", 16, 16, kBlue);
        WriteSolidImage("scenes/off.png", 8, 8, kRed);
        WriteSolidImage("scenes/on.png", 4, 4, kGreen);
    }

    template <typename T = TLightCheckButtonObject> std::unique_ptr<T> Make(const std::string& attributes) {
        TXml xml(R"(<object id="b" name="plate.png" uae="b" sound="click" )" + attributes +
                 R"(><normal_image filename="off.png" x="2" y="2"/><pushed_image filename="on.png" x="2" y="2"/>)"
                 R"(</object>)");
        auto button = std::make_unique<T>();
        button->LoadFromXml(xml.Root(), "scenes/");
        button->LoadResources();
        button->OnSpaceShow();
        button->mSpace = &mSpace;
        button->SetListener(&mListener);
        return button;
    }

    TRecordingSpace mSpace;
    TRecordingListener mListener;
};

TEST_F(LightButtonTest, ReadsItsImagesAndTimes) {
    auto button = Make(R"(pushed="1" unpushtime="0.5")");
    EXPECT_TRUE(button->mPushed);
    EXPECT_FLOAT_EQ(button->mUnpushTime, 0.5f);
    EXPECT_EQ(button->mNormalImage.mImageName, "scenes/off.png");
    EXPECT_EQ(button->mPushedImage.mImageName, "scenes/on.png");
    auto plain = Make("");
    EXPECT_FALSE(plain->mPushed);
    EXPECT_EQ(plain->mUnpushTime, 0);
    // Without an unpush time a pushed button stays pushed.
    plain->OnMouseDown(Ptr(At(5, 5)));
    Advance(*plain, 5.0f, 0.01f);
    EXPECT_TRUE(plain->mPushed);
    EXPECT_EQ(ButtonReports(mListener), Strings({"clicked b"}));
}

// The current state's image decides: its rectangle, left and top edges in, right and bottom out.
TEST_F(LightButtonTest, HitsOnlyTheCurrentStateImage) {
    struct Case {
        bool pushed;
        int x, y;
        bool hit;
    };
    const Case cases[] = {
        {false, 2, 2, true},    {false, 9, 9, true}, {false, 10, 9, false}, {false, 1, 5, false},
        {false, 12, 12, false}, {true, 5, 5, true},  {true, 6, 5, false},   {true, 8, 8, false},
    };
    auto button = Make("");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pushed) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        button->mPushed = c.pushed;
        EXPECT_EQ(button->HitTestSelf(c.x, c.y), c.hit);
        const bool before = button->mPushed;
        EXPECT_EQ(button->OnMouseDown(Ptr(At(c.x, c.y))), c.hit);
        EXPECT_EQ(button->mPushed, c.hit ? !before : before);
    }
}

// A state image without a picture, none named or one not found, has no size: the pointer over the button
// hits nothing and a press is ignored.
TEST_F(LightButtonTest, StateImageWithoutPictureIsHitNowhere) {
    const char* const children[] = {"", R"(<normal_image filename="gone.png"/><pushed_image filename="gone.png"/>)"};
    for (const char* images : children) {
        SCOPED_TRACE(images);
        TXml xml(std::string(R"(<object id="b" name="plate.png">)") + images + "</object>");
        TLightCheckButtonObject button;
        button.LoadFromXml(xml.Root(), "scenes/");
        button.LoadResources();
        button.OnSpaceShow();
        for (const bool pushed : {false, true}) {
            button.mPushed = pushed;
            for (const auto& [x, y] : {std::pair{0, 0}, std::pair{5, 5}, std::pair{15, 15}}) {
                EXPECT_FALSE(button.HitTestSelf(x, y));
            }
        }
        // The object's hit test is the state image's: over the plate, nothing is hit.
        bool firstHover = false;
        EXPECT_FALSE(button.HitTest(5, 5, true));
        button.OnMouseMove(Ptr(At(5, 5)), &firstHover);
        EXPECT_FALSE(button.OnMouseDown(Ptr(At(5, 5))));
    }
}

struct ButtonStep {
    // "click" at x, y, "wait", "lock" or "unlock".
    const char* action;
    int x, y;
    float seconds;
    bool pushed;
    Strings reports;
    Strings sounds;
};

template <typename T>
void PlayButton(T& button, TRecordingListener& listener, TRecordingSpace& space, const std::vector<ButtonStep>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
        const ButtonStep& step = steps[i];
        const std::string action = step.action;
        SCOPED_TRACE(std::to_string(i) + " " + action);
        if (action == "click") {
            button.OnMouseDown(Ptr(At(step.x, step.y)));
        } else if (action == "wait") {
            Advance(button, step.seconds, 0.01f);
        } else if (action == "lock") {
            button.Lock();
        } else {
            button.Unlock();
        }
        EXPECT_EQ(button.mPushed, step.pushed);
        EXPECT_EQ(ButtonReports(listener), step.reports);
        EXPECT_EQ(space.mSounds.Take(), step.sounds);
    }
}

TEST_F(LightButtonTest, ClicksToggleAndThePushedButtonSpringsBack) {
    auto button = Make(R"(unpushtime="0.5")");
    PlayButton(*button, mListener, mSpace,
               {
                   // Pushing runs the object's click, whose sound comes on top of the button's own.
                   {"click", 5, 5, 0, true, {"clicked b"}, {"click", "click"}},
                   {"wait", 0, 0, 0.3f, true, {}, {}},
                   {"wait", 0, 0, 0.25f, false, {"event b"}, {}},
                   {"click", 5, 5, 0, true, {"clicked b"}, {"click", "click"}},
                   {"wait", 0, 0, 0.2f, true, {}, {}},
                   // Released by the player at once; the spring-back still ends half a second after the push.
                   {"click", 5, 5, 0, false, {}, {"click"}},
                   {"wait", 0, 0, 0.25f, false, {}, {}},
                   {"wait", 0, 0, 0.1f, false, {"event b"}, {}},
                   // The click of the object is judged once the button is pushed: on the small pushed light,
                   // which this point misses, so only the button's own sound plays.
                   {"click", 8, 8, 0, true, {}, {"click"}},
                   // Outside the small pushed light, though on the plate and where the released light was.
                   {"click", 8, 8, 0, true, {}, {}},
                   {"lock", 0, 0, 0, true, {}, {}},
                   {"click", 3, 3, 0, true, {}, {}},
                   // Unlocking leaves this kind pushed.
                   {"unlock", 0, 0, 0, true, {}, {}},
                   {"wait", 0, 0, 0.6f, false, {"event b"}, {}},
                   {"wait", 0, 0, 1.0f, false, {}, {}},
               });
}

TEST_F(LightButtonTest, SecondKindIsReleasedByUnlocking) {
    auto button = Make<TLCBResetOnUnlockObject>(R"(unpushtime="0.5")");
    PlayButton(*button, mListener, mSpace,
               {
                   {"click", 5, 5, 0, true, {"clicked b"}, {"click", "click"}},
                   {"lock", 0, 0, 0, true, {}, {}},
                   {"click", 3, 3, 0, true, {}, {}},
                   // Released by unlocking; the spring-back goes on and ends with its event.
                   {"unlock", 0, 0, 0, false, {}, {}},
                   {"wait", 0, 0, 0.6f, false, {"event b"}, {}},
                   {"wait", 0, 0, 1.0f, false, {}, {}},
                   {"click", 5, 5, 0, true, {"clicked b"}, {"click", "click"}},
                   {"wait", 0, 0, 0.6f, false, {"event b"}, {}},
               });
}

TEST_F(LightButtonTest, OnlyTheSecondKindIsReleasedByUnlocking) {
    auto plain = Make("");
    auto resetting = Make<TLCBResetOnUnlockObject>("");
    for (TLightCheckButtonObject* button : {plain.get(), static_cast<TLightCheckButtonObject*>(resetting.get())}) {
        button->OnMouseDown(Ptr(At(5, 5)));
        button->Lock();
        EXPECT_FALSE(button->OnMouseDown(Ptr(At(3, 3))));
        EXPECT_TRUE(button->mPushed);
        button->Unlock();
        EXPECT_FALSE(button->IsLocked());
    }
    EXPECT_TRUE(plain->mPushed);
    EXPECT_FALSE(resetting->mPushed);
    EXPECT_EQ(plain->GetTypeId(), 27);
    EXPECT_EQ(resetting->GetTypeId(), 28);
}

// The pushed state and the spring-back are no part of the saved state: a pushed button's record is the
// object's, and it reads back into a released button that stays released.
TEST_F(LightButtonTest, SavedStateIsTheObjectRecordAlone) {
    auto button = Make(R"(unpushtime="0.5")");
    button->OnMouseDown(Ptr(At(5, 5)));
    ASSERT_TRUE(button->mPushed);
    TBaseBuffer saved, plain;
    button->SaveState(saved);
    button->TObject::SaveState(plain);
    EXPECT_EQ(saved.GetBytes(), plain.GetBytes());
    auto restored = Make(R"(unpushtime="0.5")");
    ASSERT_TRUE(RestoreObjectState(*restored, saved));
    EXPECT_FALSE(restored->mPushed);
    mListener.Take();
    Advance(*restored, 1.0f, 0.01f);
    EXPECT_EQ(ButtonReports(mListener), Strings{});
}

// Rooms draw only the plate; the button's own view adds the light of its state.
TEST_F(LightButtonTest, DrawAllShowsTheLightOfItsState) {
    auto button = Make("");
    BeginCanvas();
    button->Draw(1.0f);
    ExpectPixels({{3, 3, kBluePixel}, {8, 8, kBluePixel}});
    BeginCanvas();
    button->DrawAll();
    ExpectPixels({{3, 3, kRedPixel}, {9, 9, kRedPixel}, {10, 10, kBluePixel}});
    button->OnMouseDown(Ptr(At(5, 5)));
    BeginCanvas();
    button->DrawAll();
    ExpectPixels({{3, 3, kGreenPixel}, {5, 5, kGreenPixel}, {8, 8, kBluePixel}, {20, 20, kBlack}});
    // Hidden, the object's own image is gone but the light of its state is still drawn.
    button->mVisible = false;
    BeginCanvas();
    button->DrawAll();
    ExpectPixels({{3, 3, kGreenPixel}, {5, 5, kGreenPixel}, {8, 8, kBlack}});
}

} // namespace
