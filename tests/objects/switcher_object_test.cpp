// Switchers: which image is shown after starts, fades and delays, where the switcher stands, and the images
// its owner loads and draws.

#include "app/whole_numbers.h"
#include "object_test_support.h"
#include "objects/switcher_object.h"

namespace {

using objtest::At;
using objtest::Load;
using objtest::ObjectTest;

using Indices = std::vector<std::pair<int, int>>;

// Each test builds switchers from attribute strings and reads their index, position and drawn
// pixels straight from the object's fields after starts, updates and draws.
class SwitcherTest : public ObjectTest {
protected:
    // The images are 4 by 4 solid colours: red and green under textures/, and blue only under
    // scenes/, so the last drawing check can find blue.png only through the folder it passes.
    void SetUp() override {
        ObjectTest::SetUp();
        WriteSolidImage("textures/red.png", 4, 4, kRed);
        WriteSolidImage("textures/green.png", 4, 4, kGreen);
        WriteSolidImage("scenes/blue.png", 4, 4, kBlue);
    }

    // Every switcher gets id "s", which names it in the log lines the tests look for, and a 10 by
    // 10 size; the test's attributes follow the trailing space.
    static std::unique_ptr<TSwitcherObject> Make(const std::string& attributes) {
        return Load<TSwitcherObject>(R"(id="s" w="10" h="10" cob="1" )" + attributes);
    }

    // (current, next) after each start.
    static Indices Starts(TSwitcherObject& switcher, int count) {
        Indices seen;
        for (int i = 0; i < count; ++i) {
            switcher.StartSwitch();
            seen.emplace_back(switcher.mCurrentIndex, switcher.mNextIndex);
        }
        return seen;
    }
};

// Looped is the default, so the first case wraps from 2 to 0 just as "looped" does. "once" stops
// on the last image. startcadr="2" begins on the last image, so the first start wraps to 0. An
// empty list never leaves image 0.
TEST_F(SwitcherTest, StartsStepThroughTheImages) {
    struct Case {
        const char* attributes;
        Indices seen;
    };
    const std::vector<Case> cases = {
        {R"(names="a;b;c")", {{1, 1}, {2, 2}, {0, 0}, {1, 1}}},
        {R"(names="a;b;c" animtype="looped")", {{1, 1}, {2, 2}, {0, 0}, {1, 1}}},
        {R"(names="a;b;c" animtype="once")", {{1, 1}, {2, 2}, {2, 2}, {2, 2}}},
        {R"(names="a;b;c" startcadr="2")", {{0, 0}, {1, 1}}},
        // With a fade the shown image follows when the fade ends.
        {R"(names="a;b;c" speed="1")", {{0, 1}, {0, 2}}},
        {R"(names="")", {{0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto switcher = Make(c.attributes);
        // The length of the expected list sets how many starts are made.
        EXPECT_EQ(Starts(*switcher, static_cast<int>(c.seen.size())), c.seen);
    }
}

// An index above the list is held at the last image (5 becomes 1) and one below at the first (-2
// becomes 0); only the one above is checked in the log.
TEST_F(SwitcherTest, StartImageIsHeldInsideTheList) {
    auto switcher = Make(R"(names="a;b" startcadr="5")");
    EXPECT_EQ(switcher->mCurrentIndex, 1);
    EXPECT_EQ(Make(R"(names="a;b" startcadr="-2")")->mCurrentIndex, 0);
    EXPECT_TRUE(harness::LogContains("switcher s: start image 5 outside its 2 images"));
}

TEST_F(SwitcherTest, ActivationsClicksShowsAndDelays) {
    // Two activations leave a "once" switcher on image 1, so only the first one stepped it, and it
    // ends inactive.
    auto once = Make(R"(names="a;b;c" animtype="once")");
    once->ActivateDefault();
    once->ActivateDefault();
    EXPECT_EQ(once->mCurrentIndex, 1);
    EXPECT_FALSE(once->IsActive());

    auto deaf = Make(R"(names="a;b")");
    // (5, 5) lies inside the 10 by 10 switcher, so the click is refused only because onclick is
    // off.
    deaf->OnMouseDown(Ptr(At(5, 5)));
    EXPECT_EQ(deaf->mCurrentIndex, 0);
    auto clicked = Make(R"(names="a;b" onclick="1")");
    clicked->OnMouseDown(Ptr(At(5, 5)));
    EXPECT_EQ(clicked->mCurrentIndex, 1);

    auto shown = Make(R"(names="a;b" activate="1")");
    shown->OnSpaceShow();
    EXPECT_EQ(shown->mCurrentIndex, 1);

    struct Case {
        const char* attributes;
        std::vector<int> shownAt;
    };
    // The image shown at 1, 3, 5 and 7 s after the first start.
    const Case delays[] = {
        {R"(names="a;b;c" delay="2")", {1, 2, 0, 1}},
        {R"(names="a;b;c" delay="2" runtype="once")", {1, 1, 1, 1}},
    };
    // One hundred updates of 0.01 s make one second. Sampling at odd seconds keeps each sample a
    // full second from a 2 s switch, so rounding in the summed steps cannot move a switch past a
    // sample. With runtype "once" only the step made by the activation happens.
    for (const Case& c : delays) {
        SCOPED_TRACE(c.attributes);
        auto switcher = Make(c.attributes);
        switcher->ActivateDefault();
        std::vector<int> shownAt;
        for (int second = 0; second < 8; ++second) {
            if (second % 2 == 1) {
                shownAt.push_back(switcher->mCurrentIndex);
            }
            for (int i = 0; i < 100; ++i) {
                switcher->Update(0.01f);
            }
        }
        EXPECT_EQ(shownAt, c.shownAt);
    }
}

// The activation steps to image 1 and starts the 0.5 s click delay. A mouse down returns false
// until 0.6 s have passed, and then it steps to image 2.
TEST_F(SwitcherTest, ClickDelayRunsDown) {
    auto switcher = Make(R"(names="a;b;c" onclick="1" delayclick="0.5")");
    switcher->ActivateDefault();
    EXPECT_FALSE(switcher->OnMouseDown(Ptr(At(5, 5))));
    switcher->Update(0.3f);
    EXPECT_FALSE(switcher->OnMouseDown(Ptr(At(5, 5))));
    switcher->Update(0.3f);
    EXPECT_TRUE(switcher->OnMouseDown(Ptr(At(5, 5))));
    EXPECT_EQ(switcher->mCurrentIndex, 2);
}

// The child moves by as much as the switcher does. At image 0 the switcher goes from 0 to 10 in x,
// so the child goes from 15 to 25. At image 1 both move a further 20 in x and 20 in y: (45, 65).
TEST_F(SwitcherTest, PositionsMoveTheSwitcherAndItsChildren) {
    auto placed = Make(R"(names="a;b;c" poss="10,20; 30,40; x")");
    auto* child = Load(R"(x="15" y="25")").release();
    placed->AddChild(child);
    placed->Update(0.01f);
    EXPECT_EQ(placed->mX, 10.0f);
    EXPECT_EQ(child->mX, 25.0f);
    placed->StartSwitch();
    for (int i = 0; i < 5; ++i) {
        placed->Update(0.01f);
    }
    EXPECT_EQ(placed->mY, 40.0f);
    EXPECT_EQ(child->mX, 45.0f);
    EXPECT_EQ(child->mY, 65.0f);
    // The third position does not read as two numbers: the switcher stays where it was.
    placed->StartSwitch();
    placed->Update(0.01f);
    EXPECT_EQ(placed->mX, 30.0f);
    EXPECT_TRUE(harness::LogContains("switcher s: position x is not two numbers"));

    // Without poss, ten starts leave the switcher at its own x of 7. Its child stays at its loaded
    // place too, although that child uses drawtype 1 in a space with a draw offset.
    objtest::TRecordingSpace space;
    space.mDrawOffsetX = 100;
    auto unplaced = Make(R"(names="a;b" x="7")");
    unplaced->mSpace = &space;
    auto* anchored = Load(R"(x="50" y="60" drawtype="1" w="10" h="10")").release();
    anchored->mSpace = &space;
    unplaced->AddChild(anchored);
    for (int i = 0; i < 10; ++i) {
        unplaced->StartSwitch();
        unplaced->Update(0.01f);
    }
    EXPECT_EQ(unplaced->mX, 7.0f);
    EXPECT_EQ(anchored->mX, 50.0f);
    EXPECT_EQ(anchored->mY, 60.0f);
}

TEST_F(SwitcherTest, PositionsReadAsTwoNumbersAndAComma) {
    using Position = std::optional<std::pair<int, int>>;
    // A space after the comma is accepted, but one before it is not. Numbers past the second are
    // ignored, and so "1,2,3" reads as (1, 2). A lone number fails, and signs are read. 9999999999
    // is held at kFarBeyondAnyUse.
    auto switcher = Make(R"(names="a" poss="10,20; 5, 6; 1,2,3; 10abc,20; 5 ,6; 7; -3,+4; 9999999999,0")");
    const std::vector<Position> expected = {
        std::pair(10, 20), std::pair(5, 6), std::pair(1, 2),  std::nullopt,
        std::nullopt,      std::nullopt,    std::pair(-3, 4), std::pair(kFarBeyondAnyUse, 0),
    };
    EXPECT_EQ(switcher->mPositions, expected);
    EXPECT_TRUE(harness::LogContains("switcher s: position 10abc,20 is not two numbers"));
    EXPECT_TRUE(harness::LogContains("switcher s: poss 9999999999 held at 536870912"));
}

TEST_F(SwitcherTest, OwnerLoadsAndDrawsTheImages) {
    auto switcher = Make(R"(names="red.png;green.png" poss="2,2;2,2" speed="1")");
    switcher->AddChild(new TObject());
    // Loading the images releases everything the switcher held first, its children too.
    switcher->LoadImages("");
    ASSERT_EQ(switcher->mImages.size(), 2u);
    EXPECT_TRUE(switcher->GetChildren().empty());
    auto* child = new TObject();
    switcher->AddChild(child);
    BeginCanvas();
    switcher->DrawImages();
    // (3, 3) lies inside the 4 by 4 image placed at (2, 2), and (7, 7) lies outside it; the
    // switcher takes the image's size.
    ExpectPixels({{3, 3, kRedPixel}, {7, 7, kBlack}});
    EXPECT_EQ(switcher->mW, 4.0f);
    EXPECT_EQ(switcher->mH, 4.0f);

    // Drawing takes the draw position for the position: a centred switcher moves to its top-left corner.
    auto centred = Make(R"(names="red.png" poss="2,2" x="20" y="30" drawtype="1")");
    centred->LoadImages("");
    centred->DrawImages();
    EXPECT_EQ(centred->mX, 15.0f);
    EXPECT_EQ(centred->mY, 25.0f);

    switcher->StartSwitch();
    // Fifty updates are half of the 1 s fade. The expected colour matches red drawn at half alpha
    // over black (128, 0, 0) with green at half alpha over that (64, 128, 0).
    for (int i = 0; i < 50; ++i) {
        switcher->Update(0.01f);
    }
    BeginCanvas();
    switcher->DrawImages();
    ExpectPixels({{3, 3, {64, 128, 0, 255}}});
    // These 60 further updates bring the time to 1.1 s, past the end of the fade.
    for (int i = 0; i < 60; ++i) {
        switcher->Update(0.01f);
    }
    // Past the fade the image shown is drawn alone, with the alpha the last fading draw gave it.
    BeginCanvas();
    switcher->DrawImages();
    ExpectPixels({{3, 3, {0, 128, 0, 255}}});

    // Unloading drops the images and keeps the children.
    switcher->UnloadResources();
    EXPECT_TRUE(switcher->mImages.empty());
    ASSERT_EQ(switcher->GetChildren().size(), 1u);
    EXPECT_EQ(switcher->GetChildren()[0].get(), child);
    BeginCanvas();
    // With no images left, drawing leaves the canvas black.
    switcher->DrawImages();
    ExpectPixels({{3, 3, kBlack}});

    auto inFolder = Make(R"(names="blue.png" poss="2,2")");
    inFolder->LoadImages("scenes/");
    BeginCanvas();
    inFolder->DrawImages();
    ExpectPixels({{3, 3, kBluePixel}});
}

TEST_F(SwitcherTest, ResetMakesItANewSwitcher) {
    auto switcher = Make(R"(names="a;b;c" animtype="once" runtype="stop" startcadr="1" onclick="1" speed="1"
        delay="2" activate="1")");
    switcher->ActivateDefault();
    // This confirms that speed="1" had started a fade, so the reset has one to clear.
    ASSERT_TRUE(switcher->mFading);
    switcher->ResetState();
    EXPECT_EQ(switcher->mCurrentIndex, 0);
    EXPECT_EQ(switcher->mNextIndex, 0);
    EXPECT_EQ(switcher->mImageCount, 0);
    EXPECT_TRUE(switcher->mLooped);
    EXPECT_TRUE(switcher->mRun);
    EXPECT_EQ(switcher->mFadeSeconds, 0.0f);
    EXPECT_EQ(switcher->mDelaySeconds, 0.0f);
    EXPECT_FALSE(switcher->mFading);
    EXPECT_FALSE(switcher->mStarted);
    EXPECT_FALSE(switcher->mAcceptsClicks);
    EXPECT_FALSE(switcher->mActivateOnShow);
    EXPECT_FALSE(switcher->mDelayTimer.running);
    // With no images counted a start leaves it on the first one.
    switcher->ActivateDefault();
    EXPECT_EQ(switcher->mNextIndex, 0);
    EXPECT_FALSE(switcher->mFading);
}

} // namespace
