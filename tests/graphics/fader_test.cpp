// The screen-transition fader and the shadow overlay: their timings, notifications and drawing.

#include <string>
#include <vector>

#include "app/missing_names.h"
#include "graphics/fader.h"
#include "graphics_fixture.h"

namespace {

// Records the notifications with the update in which they came.
struct Recorder : TFaderListener, TShadowListener {
    int update = 0;
    std::vector<std::string> events;
    void Note(const char* what) { events.push_back(std::string(what) + "@" + std::to_string(update)); }
    void OnFaderStart(TFader*) override { Note("start"); }
    void OnFaderMiddle(TFader*) override { Note("middle"); }
    void OnFaderEnd(TFader*) override { Note("end"); }
    void OnShadowShown() override { Note("shown"); }
    void OnShadowHidden() override { Note("hidden"); }
};

class FaderTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // Each fader here loads this 8x8 opaque black picture from that path, which is why
        // Pixel(9, 9) falls outside the overlay and why the reload test can tell a 4x4 rewrite
        // apart.
        WriteSolidImage("textures/gui/sh1.png", 8, 8, 0xFF000000u);
    }
};

TEST_F(FaderTest, TransitionTimings) {
    struct Case {
        const char* what;
        float waitTime;
        bool hold;
        std::vector<std::string> events;
        float alphaAfter; // after the last update
    };
    const std::vector<Case> cases = {
        // Covers in 0.5 s, uncovers in 0.5 s, ends 0.2 s later: updates of 0.25 s.
        {"defaults", 0.2f, false, {"start@0", "middle@2", "end@5"}, 0},
        {"no wait", 0, false, {"start@0", "middle@2", "end@4"}, 0},
        {"longer wait", 0.6f, false, {"start@0", "middle@2", "end@7"}, 0},
        {"hold stays covered", 0.2f, true, {"start@0"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder recorder;
        TFaderShadow fader;
        fader.mListener = &recorder;
        fader.mWaitTime = c.waitTime;
        fader.mHold = c.hold;
        fader.Start();
        // The counter starts at 1 and is set before each Update, so a notification raised by
        // Start() is tagged 0 and each one raised by an update carries that update's number.
        for (recorder.update = 1; recorder.update <= 8; ++recorder.update) {
            // Traced for the defaults: two updates of 0.25 s cover (middle@2), two more uncover by
            // update 4, and the 0.2 s wait ends on update 5; with a 0.6 s wait three more updates
            // are needed, giving end@7.
            fader.Update(0.25f);
        }
        EXPECT_EQ(recorder.events, c.events);
        EXPECT_FLOAT_EQ(fader.mAlpha.current, c.alphaAfter);
        // A held fade never leaves the covering state, so its alpha stays at 1 and no middle or
        // end arrives.
        EXPECT_EQ(fader.mState, c.hold ? TFaderShadow::kCovering : TFaderShadow::kIdle);
    }
    // The list of missing names must stay empty across every case.
    EXPECT_TRUE(GetMissingNames().empty());
}

TEST_F(FaderTest, FromToWithHoldDarkensToALevel) {
    TFaderShadow fader;
    fader.mHold = true;
    fader.StartFromTo(0, 0.7f, 0.2f);
    fader.Update(0.1f);
    // 0.1 s of a 0.2 s fade from 0 to 0.7 gives half the span, 0.35; the two later updates pass
    // the end and the alpha stays at 0.7.
    EXPECT_FLOAT_EQ(fader.mAlpha.current, 0.35f);
    fader.Update(0.1f);
    fader.Update(0.1f);
    EXPECT_FLOAT_EQ(fader.mAlpha.current, 0.7f);

    // Drawn over white, the black overlay at 0.7 leaves 255 x 0.3 (alpha modulation 178).
    BeginCanvas({255, 255, 255, 255});
    fader.Draw();
    EXPECT_TRUE(NearColor(Pixel(3, 3), {77, 77, 77, 255}));
    EXPECT_TRUE(NearColor(Pixel(9, 9), {255, 255, 255, 255})) << "outside the overlay image";
}

// A negative duration is taken by its size, for a fade and for a shadow alike.
TEST_F(FaderTest, NegativeDurationsRunForTheirSize) {
    TFaderShadow fader;
    ASSERT_TRUE(fader.mImage.mTexture) << "the picture comes with the fader";
    fader.mHold = true;
    fader.StartFromTo(0, 0.7f, -0.2f);
    fader.Update(0.1f);
    // A duration of -0.2 behaves like 0.2: after 0.1 s the alpha is halfway, 0.35, just as in the
    // test above.
    EXPECT_FLOAT_EQ(fader.mAlpha.current, 0.35f);

    TShadow shadow;
    shadow.mTime = -1.0f;
    shadow.Show();
    shadow.Update(0.5f);
    // mTime of -1 is taken as 1 s, so 0.5 s of rising gives 0.5.
    EXPECT_FLOAT_EQ(shadow.mCurrentAlpha, 0.5f);
    shadow.Hide();
    shadow.Update(0.25f);
    // After Hide, 0.25 s lowers the alpha by 0.125, from 0.5 to 0.375.
    EXPECT_FLOAT_EQ(shadow.mCurrentAlpha, 0.375f);
}

TEST_F(FaderTest, ReloadTextureLoadsTheImageAgain) {
    TFaderShadow fader;
    ASSERT_TRUE(fader.mImage.mTexture);
    TTextureHandle old;
    // The weak copy does not keep the old texture alive, so a failed Lock after the reload shows
    // that texture was released.
    old.MakeWeakCopyOf(fader.mImage.mTexture);
    WriteSolidImage("textures/gui/sh1.png", 4, 4, 0xFF000000u);
    fader.ReloadTexture();
    EXPECT_FALSE(old.Lock());
    ASSERT_TRUE(fader.mImage.mTexture);
    // The new width comes from the 4x4 file written just before the reload.
    EXPECT_EQ(fader.mImage.mTexture->GetWidth(), 4);
}

TEST_F(FaderTest, ShadowRisesAndFalls) {
    struct Case {
        const char* what;
        bool hold;
        std::vector<float> alphas; // after each update of 0.25 s
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        // Rises to 0.6 in 1 s; the update that finds it there turns it; it falls in 1 s and is then done.
        {"falls back", false, {0.15f, 0.3f, 0.45f, 0.6f, 0.6f, 0.45f, 0.3f, 0.15f, 0, 0}, {"shown@5", "hidden@10"}},
        {"holds", true, {0.15f, 0.3f, 0.45f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f}, {"shown@5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder recorder;
        TShadow shadow;
        shadow.mListener = &recorder;
        shadow.mMaxAlpha = 0.6f;
        shadow.mHold = c.hold;
        shadow.Show();
        for (recorder.update = 1; recorder.update <= static_cast<int>(c.alphas.size()); ++recorder.update) {
            shadow.Update(0.25f);
            // With mMaxAlpha 0.6, each 0.25 s step adds 0.15; the fifth update finds 0.6, reports
            // shown@5 and turns, and the fall reaches 0 at update 9, with hidden reported on
            // update 10.
            EXPECT_NEAR(shadow.mCurrentAlpha, c.alphas[recorder.update - 1], 1e-5) << "update " << recorder.update;
        }
        EXPECT_EQ(recorder.events, c.events);
        // A held shadow never falls, so it never finishes.
        EXPECT_EQ(shadow.mFinished, !c.hold);
    }
}

TEST_F(FaderTest, HiddenShadowFinishes) {
    TShadow shadow;
    shadow.mHold = true;
    shadow.mMaxAlpha = 0.5f;
    BeginCanvas({255, 255, 255, 255});
    shadow.Draw();
    // Before Show and before any update, the shadow draws nothing over the white canvas.
    EXPECT_TRUE(NearColor(Pixel(1, 1), {255, 255, 255, 255})) << "nothing visible before the first update";
    shadow.Show();
    for (int i = 0; i < 6; ++i) {
        shadow.Update(0.25f);
    }
    // Six updates of 0.25 s pass the rise time, and the alpha is held at mMaxAlpha.
    EXPECT_FLOAT_EQ(shadow.mCurrentAlpha, 0.5f);
    shadow.Draw();
    // Black at alpha 0.5 over white leaves about half of 255.
    EXPECT_TRUE(NearColor(Pixel(1, 1), {128, 128, 128, 255}));
    shadow.Hide();
    for (int i = 0; i < 4; ++i) {
        shadow.Update(0.25f);
    }
    EXPECT_FLOAT_EQ(shadow.mCurrentAlpha, 0);
    EXPECT_FALSE(shadow.mFinished) << "the update after reaching 0 finishes it";
    shadow.Update(0.25f);
    EXPECT_TRUE(shadow.mFinished);
}

// The shipped overlay covers the whole design screen with opaque black.
TEST_F(FaderTest, ShippedOverlayCoversTheDesignScreen) {
    // The data root points at the executable's folder, so the fader loads the shipped picture
    // rather than the 8x8 one written in SetUp.
    harness::ScopedDataRoot shipped(GetExecutableFolder());
    ASSERT_TRUE(SetWorkingFolderToExe());
    TFaderShadow fader;
    fader.Start();
    ASSERT_TRUE(fader.mImage.mTexture);
    const TTexture& texture = *fader.mImage.mTexture;
    EXPECT_EQ(texture.GetWidth(), 1366);
    EXPECT_EQ(texture.GetHeight(), 768);
    // Opaque corners at (0, 0) and (1365, 767) stand for the whole 1366x768 picture.
    EXPECT_EQ(texture.GetAlphaAt(0, 0), 255);
    EXPECT_EQ(texture.GetAlphaAt(1365, 767), 255);
}

} // namespace
