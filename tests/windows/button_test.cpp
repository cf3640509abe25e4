// Buttons and check boxes: frames from descriptions, visual states, drawing with captions, clicks driven
// through the window manager, hit rectangles and slides.

#include "app/string_utils.h"
#include "controls_fixture.h"
#include "windows/button.h"
#include "windows/ui_button_box.h"

namespace {

using wintest::LeftDown;
using wintest::LeftUp;
using wintest::Move;
using wintest::RightDown;
using wintest::RightUp;
using wintest::Send;
using Lines = std::vector<std::string>;

// Each listener callback appends one line, so a test can compare the whole ordered sequence of
// events a button sent. allowClick answers the may-click question, and imposedState, when it is
// zero or more, overrides the state the button would compute.
class TButtonRecorder : public TMyButtonListener {
public:
    // The value written to mayClick decides the click. In the refused-click case there is no
    // "click" line after "mayclick", and the check box stays unchecked.
    void OnButtonMayClick(int, TMyWindow*, int, TMyButton*, bool& mayClick) override {
        lines.push_back("mayclick");
        mayClick = allowClick;
    }
    void OnButtonClick(int parentId, TMyWindow* parent, int buttonId, TMyButton*) override {
        // The line carries the parent id, the parent's name (or "-" when there is no parent) and
        // the button id. With the screen's id set to 77 and the button id set to 3, this gives
        // "click 77 screen 3".
        lines.push_back(FormatString("click %d %s %d", parentId, parent ? parent->mName.c_str() : "-", buttonId));
    }
    void OnDisabledButtonClick(int, TMyWindow*, int, TMyButton*) override { lines.push_back("disabledclick"); }
    void OnButtonDown(int, TMyWindow*, int, TMyButton*) override { lines.push_back("down"); }
    void OnButtonEnter(int, TMyWindow*, int, TMyButton*) override { lines.push_back("enter"); }
    void OnButtonLeave(int, TMyWindow*, int, TMyButton*) override { lines.push_back("leave"); }
    void OnButtonMoveFinished(TMyButton*) override { lines.push_back("movefinished"); }
    void OnButtonMoveStarted(TMyButton*) override { lines.push_back("movestarted"); }
    void OnButtonRawUp(TMyButton*) override { lines.push_back("rawup"); }
    void OnButtonRawDown(TMyButton*) override { lines.push_back("rawdown"); }
    void OnButtonRawMove(TMyButton*) override { lines.push_back("rawmove"); }
    // Returns true only for a non-negative imposedState. With the default of -1 the button keeps
    // its own state. In the "imposed by the listener" case, a checked button shows kDisabled.
    bool GetButtonState(TMyButton*, int& state) override {
        state = imposedState;
        return imposedState >= 0;
    }

    bool allowClick = true;
    int imposedState = -1;
    Lines lines;
};

// Writes into lines kept outside it, so what it heard outlives it.
class TOutsideRecorder final : public TMyButtonListener {
public:
    explicit TOutsideRecorder(Lines& lines) : mLines(lines) {}
    void OnButtonDown(int, TMyWindow*, int, TMyButton*) override { mLines.push_back("down"); }
    void OnButtonClick(int, TMyWindow*, int, TMyButton*) override { mLines.push_back("click"); }

private:
    // A reference, so the vector passed in must outlive this recorder.
    Lines& mLines;
};

class ButtonTest : public wintest::ControlsTest {
protected:
    // Loads a one-object description into the fixture's boxes and creates the button on mScreen
    // from it. Loops pass a new name for each case, so each case reads its own description.
    TMyButton* MakeButton(const std::string& attributes, const std::string& name = "button") {
        LoadBoxes("<object name='" + name + "' type='button' " + attributes + "/>");
        return TMyButton::Create(Box<TUIMyButton>(name), mScreen);
    }
};

TEST_F(ButtonTest, FramesComeFromTheDescriptionAndTheImage) {
    WriteSolidImage("b/tall.png", 10, 100, kRed);
    struct Case {
        const char* attributes;
        int w, h;
        std::vector<int> rowY; // normal, over, down, disabled
    };
    // With states='N' the frame height is the image height divided by N in integers, for example
    // 100 / 3 = 33, and state rows start at multiples of it. Fewer states than four reuse rows:
    // with two states, over, down and disabled all use row 50; with three, disabled shares down's
    // row 66. One or zero states keep the full height. Explicit w and h replace the found size,
    // and without an image the size is 0. The *rect attributes set each state's row to their
    // second number.
    const std::vector<Case> cases = {
        {"image='b/tall' states='2'", 10, 50, {0, 50, 50, 50}},
        {"image='b/tall' states='4'", 10, 25, {0, 25, 50, 75}},
        {"image='b/tall' states='3'", 10, 33, {0, 33, 66, 66}},
        {"image='b/tall' states='1'", 10, 100, {0, 0, 0, 0}},
        {"image='b/tall' states='0'", 10, 100, {0, 0, 0, 0}},
        {"image='b/tall' states='2' w='30' h='12'", 30, 12, {0, 12, 12, 12}},
        {"states='2'", 0, 0, {0, 0, 0, 0}},
        {"image='b/tall' normalrect='1.2.3.4' overrect='5.6.7.8' downrect='9.10.11.12' disabledrect='0.40.3.4'",
         10,
         25,
         {2, 6, 10, 40}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const std::string name = FormatString("b%d", index++);
        TMyButton* button = MakeButton(c.attributes, name);
        EXPECT_EQ(button->GetWidth(), c.w);
        EXPECT_EQ(button->GetHeight(), c.h);
        // The sizes found are written back into the description.
        EXPECT_EQ(Box<TUIMyButton>(name)->mW, c.w);
        EXPECT_EQ(Box<TUIMyButton>(name)->mH, c.h);
        // State indices run normal, over, down, disabled, matching the order of rowY.
        for (int state = 0; state < TMyButton::kStateCount; ++state) {
            EXPECT_EQ(button->mStateRects[state].y, c.rowY[static_cast<size_t>(state)]) << "state " << state;
        }
    }
}

TEST_F(ButtonTest, TheDescriptionSetsStateBehaviourAndPlace) {
    // halign and valign of 0 put the described point at the centre, so x 100 with w 40 gives a
    // left edge of 100 - 20 = 80, and y 40 with h 20 gives a top of 30. mHomeX and mHomeY keep the
    // described point, not the top-left.
    TMyButton* button = MakeButton("x='100' y='40' w='40' h='20' halign='0' valign='0' id='5' disabled='1' "
                                   "checkbox='1' visible='0' allowmousereaction='0' vw='60' minalpha='0.5' "
                                   "soundmousedown='click'");
    EXPECT_EQ(button->GetX(), 80);
    EXPECT_EQ(button->GetY(), 30);
    EXPECT_EQ(button->mHomeX, 100);
    EXPECT_EQ(button->mHomeY, 40);
    EXPECT_EQ(button->mId, 5);
    EXPECT_TRUE(button->mDisabled);
    EXPECT_TRUE(button->mCheckbox);
    EXPECT_FALSE(button->mShown);
    EXPECT_FALSE(button->mInteractive);
    EXPECT_EQ(button->mHitWidth, 60);
    EXPECT_FLOAT_EQ(button->mMinAlpha, 0.5f);
    EXPECT_EQ(button->mSoundDown, "click");
    EXPECT_EQ(button->GetCaption(), nullptr);
    EXPECT_EQ(button->GetType(), kWindowKindButton);
    // mHand is expected true although the description never sets it, which is what gives the hand
    // cursor on hover.
    EXPECT_TRUE(button->mHand);
}

TEST_F(ButtonTest, VisualStates) {
    TButtonRecorder recorder;
    struct Case {
        const char* what;
        bool checked, forced, pressed, hovered, disabled;
        int imposed;
        int state;
    };
    // The table fixes the precedence. A listener-imposed state wins over everything. Checked wins
    // even over disabled. Otherwise disabled beats pressed and hovered. A press shows kDown only
    // while the pointer is over the button and kOver once it leaves. Hover alone shows kOver.
    const std::vector<Case> cases = {
        {"normal", false, false, false, false, false, -1, TMyButton::kNormal},
        {"hovered", false, false, false, true, false, -1, TMyButton::kOver},
        {"pressed, pointer away", false, false, true, false, false, -1, TMyButton::kOver},
        {"pressed inside", false, false, true, true, false, -1, TMyButton::kDown},
        {"pressed inside but disabled", false, false, true, true, true, -1, TMyButton::kDisabled},
        {"disabled and hovered", false, false, false, true, true, -1, TMyButton::kDisabled},
        {"checked", true, false, false, false, true, -1, TMyButton::kDown},
        {"forced down", false, true, false, false, false, -1, TMyButton::kDown},
        {"imposed by the listener", true, false, false, false, false, TMyButton::kDisabled, TMyButton::kDisabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh button made without a description, so only the fields set below decide its
        // state.
        TMyButton button;
        button.mButtonListener = &recorder;
        recorder.imposedState = c.imposed;
        button.mChecked = c.checked;
        button.SetForcedDown(c.forced);
        button.mPressed = c.pressed;
        button.mMouseOver = c.hovered;
        button.mDisabled = c.disabled;
        EXPECT_EQ(button.GetVisualState(), c.state);
    }
}

// The strip is 16 pixels high, and with states='4' and h='4' the rows start at y 0, 4, 8 and 12
// for normal, over, down and disabled.
TEST_F(ButtonTest, EachStateDrawsItsRowOfTheStrip) {
    // Rows of 4 pixels: red, green, blue, white.
    WriteImage("b/strip.png", 4, 16, [](int, int y) {
        const uint32_t rows[] = {kRed, kGreen, kBlue, kWhite};
        return rows[y / 4];
    });
    // Only 8 pixels high, so the disabled row at y 12 falls outside the image and the red normal
    // row is drawn instead.
    WriteImage("b/short.png", 4, 8, [](int, int y) { return y < 4 ? kRed : kGreen; });
    struct Case {
        const char* what;
        const char* image;
        std::function<void(TMyButton*)> setup;
        TRgba colour;
    };
    const std::vector<Case> cases = {
        {"normal", "b/strip", [](TMyButton*) {}, kRedPixel},
        {"over", "b/strip", [](TMyButton* b) { b->mMouseOver = true; }, kGreenPixel},
        {"down", "b/strip", [](TMyButton* b) { b->mChecked = true; }, kBluePixel},
        {"disabled", "b/strip", [](TMyButton* b) { b->mDisabled = true; }, kWhitePixel},
        {"a row the strip lacks draws the normal frame", "b/short", [](TMyButton* b) { b->mDisabled = true; },
         kRedPixel},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = FormatString("b%d", index++);
        TMyButton* button = MakeButton(FormatString("x='2' y='3' states='4' h='4' image='%s'", c.image), name);
        c.setup(button);
        BeginCanvas();
        mScreen->Draw();
        // The 4 x 4 button at 2, 3 covers x 2..5 and y 3..6. The probes check both corners and the
        // black pixels just right of it (x 6), below it (y 7) and left of it (x 1).
        ExpectPixels({{2, 3, c.colour}, {5, 6, c.colour}, {6, 3, kBlack}, {2, 7, kBlack}, {1, 3, kBlack}});
        // Buttons from earlier cases stay on the screen, so each is hidden before the next case
        // draws.
        button->mShown = false;
    }
}

TEST_F(ButtonTest, TheCaptionMovesWhilePressedAndShowsOnHoverAsAHint) {
    // No image: the caption still draws. Caption 20 x 8: baseline (3 + 8) / 2 - 1 = 4, so rows y + 1..y + 4.
    TMyButton* plain =
        MakeButton("x='2' y='2' w='20' h='8' text='AB' font='tiny' flags='2' downtextoff='2' color='255.255.255.255'");
    BeginCanvas();
    mScreen->Draw();
    ExpectPixels({{2, 3, kWhitePixel}, {4, 6, kWhitePixel}, {2, 7, kBlack}, {5, 3, kBlack}});
    // downtextoff='2' shifts the caption by 2 in both x and y while pressed, so the ink moves from
    // 2,3..4,6 to 4,5..6,8.
    plain->mPressed = true;
    BeginCanvas();
    mScreen->Draw();
    ExpectPixels({{4, 5, kWhitePixel}, {6, 8, kWhitePixel}, {2, 3, kBlack}});
    plain->mShown = false;

    // With textashint the caption is drawn at hintx, hinty from the button's corner, here 2 + 10 =
    // 12 across and from 12 down, instead of inside the frame.
    TMyButton* hint = MakeButton(
        "x='2' y='2' w='20' h='8' text='AB' font='tiny' color='255.255.255.255' flags='2' textashint='1' hintx='10' "
        "hinty='10' downtextoff='2'",
        "hint");
    ASSERT_TRUE(hint->mTextAsHint);
    hint->mPressed = true;
    BeginCanvas();
    mScreen->Draw();
    // Pressed but not hovered, neither the hint nor a caption inside the frame is drawn.
    ExpectPixels({{12, 13, kBlack}, {2, 3, kBlack}});
    // The hint then draws unshifted at x 12..14 and y 13..16, although the button is still pressed
    // and has downtextoff='2'. A shifted hint would leave 12, 13 black.
    hint->mMouseOver = true;
    BeginCanvas();
    mScreen->Draw();
    ExpectPixels({{12, 13, kWhitePixel}, {14, 16, kWhitePixel}, {14, 15, kWhitePixel}, {11, 13, kBlack}});
}

TEST_F(ButtonTest, ClicksThroughTheWindowManager) {
    // The screen is each button's parent, so 77 and the screen's name "screen" appear in every
    // click line.
    mScreen->mId = 77;
    struct Case {
        const char* what;
        std::function<void(TMyButton*, TButtonRecorder&)> setup;
        std::vector<TInputEvent> inputs;
        Lines events;
        bool checked;
    };
    const std::function<void(TMyButton*, TButtonRecorder&)> none = [](TMyButton*, TButtonRecorder&) {};
    // Each case first moves over the button, which gives "enter" and then "rawmove" before any
    // press.
    const Lines hover = {"enter", "rawmove"};
    const auto with = [&](Lines more) {
        Lines all = hover;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // A press that leaves the button and comes back reports no may-click and no click on release.
    // A check box toggles mChecked on each accepted click. Disabling between press and release
    // turns the click into "disabledclick". A button disabled from the start still reports raw
    // events but no down and no click.
    const std::vector<Case> cases = {
        {"click",
         none,
         {Move(20, 15), LeftDown(20, 15), LeftUp(20, 15)},
         with({"rawdown", "down", "rawup", "mayclick", "click 77 screen 3"}),
         false},
        {"the right button clicks too",
         none,
         {Move(20, 15), RightDown(20, 15), RightUp(20, 15)},
         with({"rawdown", "down", "rawup", "mayclick", "click 77 screen 3"}),
         false},
        {"press, leave, return, release",
         none,
         {Move(20, 15), LeftDown(20, 15), Move(100, 100, 1), Move(20, 15, 1), LeftUp(20, 15)},
         with({"rawdown", "down", "leave", "enter", "rawmove", "rawup"}),
         false},
        {"check box clicked once",
         [](TMyButton* b, TButtonRecorder&) { b->mCheckbox = true; },
         {Move(20, 15), LeftDown(20, 15), LeftUp(20, 15)},
         with({"rawdown", "down", "rawup", "mayclick", "click 77 screen 3"}),
         true},
        {"check box clicked twice",
         [](TMyButton* b, TButtonRecorder&) { b->mCheckbox = true; },
         {Move(20, 15), LeftDown(20, 15), LeftUp(20, 15), LeftDown(20, 15), LeftUp(20, 15)},
         with({"rawdown", "down", "rawup", "mayclick", "click 77 screen 3", "rawdown", "down", "rawup", "mayclick",
               "click 77 screen 3"}),
         false},
        {"a refused click does not toggle",
         [](TMyButton* b, TButtonRecorder& r) {
             b->mCheckbox = true;
             r.allowClick = false;
         },
         {Move(20, 15), LeftDown(20, 15), LeftUp(20, 15)},
         with({"rawdown", "down", "rawup", "mayclick"}),
         false},
        {"disabled after the press",
         none,
         {Move(20, 15), LeftDown(20, 15), wintest::Input(-2, 0), LeftUp(20, 15)},
         with({"rawdown", "down", "rawup", "disabledclick"}),
         false},
        {"a disabled button ignores presses",
         [](TMyButton* b, TButtonRecorder&) { b->mDisabled = true; },
         {Move(20, 15), LeftDown(20, 15), LeftUp(20, 15)},
         {"enter", "rawmove", "rawdown", "rawup"},
         false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TButtonRecorder recorder;
        const std::string name = FormatString("b%d", index++);
        TMyButton* button = MakeButton("x='10' y='10' w='40' h='20' id='3'", name);
        button->mButtonListener = &recorder;
        c.setup(button, recorder);
        for (const TInputEvent& input : c.inputs) {
            if (input.kind == -2) {
                button->mDisabled = true; // a marker: disable between events
                continue;
            }
            // The event is delivered through the window manager, which routes it to the button
            // under the pointer.
            Send({input});
        }
        EXPECT_EQ(recorder.lines, c.events);
        EXPECT_EQ(button->mChecked, c.checked);
        // Moves the pointer away and detaches the recorder, since the recorder is destroyed at the
        // end of this iteration while the button stays on the screen.
        Send({Move(200, 150)});
        button->mButtonListener = nullptr;
        button->mShown = false;
    }
}

TEST_F(ButtonTest, AListenerDeletedBetweenPressAndReleaseIsNotCalled) {
    Lines heard;
    // Allocated with new so the test can delete it between the press and the release.
    auto* listener = new TOutsideRecorder(heard);
    TMyButton* button = MakeButton("x='10' y='10' w='40' h='20'");
    button->mButtonListener = listener;
    Send({Move(20, 15), LeftDown(20, 15)});
    EXPECT_EQ(heard, (Lines{"down"}));
    delete listener;
    // mButtonListener reads null once its listener has been deleted.
    EXPECT_EQ(button->mButtonListener.Get(), nullptr);
    // The release clicks as without a listener.
    Send({LeftUp(20, 15)});
    EXPECT_EQ(heard, (Lines{"down"}));
    // The release still clears mPressed, even though no listener heard it.
    EXPECT_FALSE(button->mPressed);
}

TEST_F(ButtonTest, HoveringShowsTheHandCursor) {
    MakeButton("x='10' y='10' w='40' h='20'");
    Send({Move(20, 15)});
    // The button asks for "handspot"; its hand flag then makes the manager show "hand".
    EXPECT_EQ(CursorName(), "hand");
    Send({Move(200, 150)});
    EXPECT_EQ(CursorName(), "default");
}

TEST_F(ButtonTest, HitRectanglesGrowWithTheHitBoxAndTheScale) {
    struct Case {
        const char* attributes;
        int x, y;
        bool hit;
    };
    // The button spans x 100..139 and y 50..69. A larger vw grows the hit box evenly on both
    // sides: 60 against 40 adds 10 each side, giving 90..149. vh='30' against 20 adds 5 each side,
    // giving 45..74. scale='2' doubles the size from the top-left corner, giving 100..179 and
    // 50..89.
    const std::vector<Case> cases = {
        {"", 100, 50, true},          {"", 140, 50, false},         {"vw='60'", 90, 50, true},
        {"vw='60'", 89, 50, false},   {"vw='60'", 149, 69, true},   {"vw='60'", 150, 50, false},
        {"vw='30'", 99, 50, false},   {"vh='30'", 100, 45, true},   {"vh='30'", 100, 44, false},
        {"vh='30'", 139, 74, true},   {"scale='2'", 179, 89, true}, {"scale='2'", 180, 50, false},
        {"scale='2'", 99, 50, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.attributes << " at " << c.x << "," << c.y);
        const std::string name = "hit" + std::to_string(index++);
        TMyButton* button = MakeButton(std::string("x='100' y='50' w='40' h='20' ") + c.attributes, name);
        // ContainsPoint takes screen coordinates.
        EXPECT_EQ(button->ContainsPoint(c.x, c.y), c.hit);
    }
}

TEST_F(ButtonTest, MinimumAlphaAcceptsOnlyOpaquePointsOfTheImage) {
    // Left half transparent, right half opaque.
    WriteImage("b/half.png", 10, 10, [](int x, int) { return x < 5 ? 0x00000000u : kRed; });
    struct Case {
        const char* attributes;
        int lx, ly;
        bool accepted;
    };
    // AcceptsPoint takes coordinates local to the button. Without minalpha every point is
    // accepted, even on transparent pixels and beyond the 10-pixel image (12, 5). With minalpha,
    // points beyond the image are refused unless an enlarged hit box covers them. vw='30' spans
    // local x -10..19.
    const std::vector<Case> cases = {
        {"image='b/half'", 2, 5, true},
        {"image='b/half'", 12, 5, true},
        {"image='b/half' minalpha='0.5'", 2, 5, false},
        {"image='b/half' minalpha='0.5'", 7, 5, true},
        // The enlarged hit box beyond the image takes the point; on the image the pixel decides.
        {"image='b/half' minalpha='0.5' vw='30'", -5, 5, true},
        {"image='b/half' minalpha='0.5' vw='30'", 12, 5, true},
        {"image='b/half' minalpha='0.5' vh='30'", 2, -3, true},
        {"image='b/half' minalpha='0.5' vw='30'", 2, 5, false},
        {"image='b/half' minalpha='0.5' vw='30'", 7, 5, true},
        {"image='b/half' minalpha='0.5'", 12, 5, false},
        // Drawn twice the size, the point is scaled back to the pixel drawn under it.
        {"image='b/half' minalpha='0.5' scale='2'", 15, 5, true},
        {"image='b/half' minalpha='0.5' scale='2'", 9, 19, false},
        {"image='b/half' minalpha='0.5' scale='2'", 10, 19, true},
        {"image='b/half' minalpha='0.5' scale='0.5'", 3, 2, true},
        {"image='b/half' minalpha='0.5' scale='0.5'", 2, 2, false},
        {"image='b/half' minalpha='0.5' scale='0'", 7, 5, false},
        // Without an image no point reaches the minimum alpha, in the frame or in an enlarged hit box.
        {"minalpha='0.5' w='10' h='10'", 7, 5, false},
        {"minalpha='0.5' w='10' h='10' vw='30'", -5, 5, false},
        {"minalpha='0.5' w='10' h='10' vh='30'", 2, -3, false},
        {"w='10' h='10' vw='30'", -5, 5, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.attributes << " at " << c.lx << "," << c.ly);
        // states='1' makes the whole 10 x 10 image a single frame.
        TMyButton* button = MakeButton(std::string("states='1' ") + c.attributes, "b" + std::to_string(index++));
        EXPECT_EQ(button->AcceptsPoint(c.lx, c.ly), c.accepted);
    }
}

TEST_F(ButtonTest, ASlideCarriesTheButtonAndComesHome) {
    wintest::TFrames frames;
    TButtonRecorder recorder;
    TMyButton* button = MakeButton("x='10' y='20' w='40' h='20'");
    button->mButtonListener = &recorder;
    button->StartMove(110, 70, 1.0f);
    // Two steps of 250 reach 60, 45, the midpoint between 10,20 and 110,70. So the slide is linear
    // and its length of 1.0 spans four such steps.
    frames.Step(250);
    frames.Step(250);
    EXPECT_EQ(button->GetX(), 60);
    EXPECT_EQ(button->GetY(), 45);
    for (int frame = 0; frame < 3; ++frame) {
        frames.Step(250);
    }
    EXPECT_EQ(button->GetX(), 110);
    EXPECT_EQ(button->GetY(), 70);
    // The home point is the described x, y of 10, 20. A length of 0.5 finishes within the three
    // steps that follow.
    button->StartMoveHome(0.5f);
    for (int frame = 0; frame < 3; ++frame) {
        frames.Step(250);
    }
    EXPECT_EQ(button->GetX(), 10);
    EXPECT_EQ(button->GetY(), 20);
    // Only the first slide is expected to report "movestarted", while both slides report
    // "movefinished".
    EXPECT_EQ(recorder.lines, (Lines{"movestarted", "movefinished", "movefinished"}));
}

} // namespace
