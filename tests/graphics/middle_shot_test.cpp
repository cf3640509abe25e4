// A shot of a panel's opaque middle with content drawn over it: taken only when the content stayed inside
// the middle, put down only where it was taken, and then the same pixels as the panel and content drawn.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "app/frame_clear.h"
#include "app/middle_shot.h"
#include "app/renderer.h"
#include "graphics/render_state.h"
#include "graphics/texture.h"
#include "graphics/texture_cache.h"
#include "graphics_fixture.h"

namespace {

uint32_t PanelPixel(int x, int y) {
    return 0xFF000000u | static_cast<uint32_t>(x * 9) << 16 | static_cast<uint32_t>(y * 9) << 8 | 0x40u;
}

class MiddleShotTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // A 24 x 20 panel, opaque but for a soft edge of 3 (its middle 3, 3 to 21, 17), and a soft mark.
        WriteImage("panel.png", 24, 20, [](int x, int y) {
            const bool edge = x < 3 || x >= 21 || y < 3 || y >= 17;
            return edge ? (static_cast<uint32_t>(40 + x * 7 + y * 3) << 24) | (PanelPixel(x, y) & 0x00FFFFFFu)
                        : PanelPixel(x, y);
        });
        WriteImage("mark.png", 4, 3,
                   [](int x, int y) { return static_cast<uint32_t>(0x50 + x * 0x20 + y * 0x10) << 24 | 0x00F0A010u; });
        // Held as the window holds its background: the shot stands for this panel's texture only.
        mPanel = GetTexture("panel");
        mMark = GetTexture("mark");
    }

    void TearDown() override {
        SetDrawShortcuts(true);
        mPanel.Reset();
        mMark.Reset();
        GraphicsTest::TearDown();
    }

    TTextureHandle mPanel;
    TTextureHandle mMark;

    struct TDraw {
        float panelX;
        float panelY;
        float panelAlpha;
        float markX;
        float markY;
    };

    // One frame: the board's stand-in (a fill), the panel under the shot's scope, then the mark unless
    // the shot stood for the middle. Reports whether it did, and the canvas.
    std::vector<uint32_t> DrawFrame(TMiddleShot& shot, const TDraw& draw, const TRgba& board, bool& shown,
                                    bool take = false, bool* taken = nullptr) {
        BeginCanvas(board);
        {
            TMiddleShotScope scope(shot);
            TRenderState state = InitialState(draw.panelX, draw.panelY, draw.panelAlpha, 1.0f, 0);
            mPanel->Draw(state);
            shown = scope.WasShotShown();
        }
        if (!shown) {
            TDrawBoundsWatch watch;
            TRenderState state = InitialState(draw.markX, draw.markY, 1.0f, 1.0f, 0);
            mMark->Draw(state);
            if (take) {
                *taken = shot.Take(watch);
            }
        }
        std::vector<uint32_t> pixels(static_cast<size_t>(kCanvasSize * kCanvasSize));
        EXPECT_EQ(
            SDL_RenderReadPixels(GetSDLRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kCanvasSize * 4),
            0);
        return pixels;
    }
};

TEST_F(MiddleShotTest, TheShotStandsForTheMiddleOnlyWhereItHoldsEverythingDrawn) {
    struct Case {
        const char* what;
        TDraw taking;
        TDraw again;
        bool taken;
        bool shown;
    };
    const Case cases[] = {
        {"the mark inside the middle, the frame again", {10, 12, 1, 16, 20}, {10, 12, 1, 16, 20}, true, true},
        {"the mark on the middle's last pixels", {10, 12, 1, 27, 26}, {10, 12, 1, 27, 26}, true, true},
        {"the mark reaching over the soft edge", {10, 12, 1, 29, 20}, {10, 12, 1, 29, 20}, false, false},
        {"the mark beside the panel", {10, 12, 1, 50, 50}, {10, 12, 1, 50, 50}, false, false},
        {"the mark between pixels", {10, 12, 1, 16.5f, 20}, {10, 12, 1, 16.5f, 20}, true, true},
        {"the panel moved by a pixel", {10, 12, 1, 16, 20}, {11, 12, 1, 17, 20}, true, false},
        {"the panel fading", {10, 12, 1, 16, 20}, {10, 12, 0.5f, 16, 20}, true, false},
        {"the panel fading at the take", {10, 12, 0.5f, 16, 20}, {10, 12, 1, 16, 20}, false, false},
        {"the panel between pixels at the take", {10.5f, 12, 1, 16, 20}, {10, 12, 1, 16, 20}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TMiddleShot shot;
        bool shown = false;
        bool taken = false;
        DrawFrame(shot, c.taking, {30, 60, 90, 255}, shown, true, &taken);
        EXPECT_FALSE(shown);
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(shot.IsTaken(), c.taken);
        // The board under the panel has changed since: the middle hides it.
        const std::vector<uint32_t> drawn = DrawFrame(shot, c.again, {200, 20, 120, 255}, shown);
        EXPECT_EQ(shown, c.shown);
        SetDrawShortcuts(false);
        TMiddleShot none;
        bool plainShown = true;
        const std::vector<uint32_t> plain = DrawFrame(none, c.again, {200, 20, 120, 255}, plainShown);
        SetDrawShortcuts(true);
        EXPECT_FALSE(plainShown);
        long differing = 0;
        for (size_t i = 0; i < plain.size(); ++i) {
            differing += plain[i] != drawn[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(MiddleShotTest, NoShotOutsideAScopeUnderAClipOrAfterTheRendererGoes) {
    TMiddleShot shot;
    bool shown = false;
    bool taken = false;
    // A panel drawn outside a scope notes no middle to take.
    BeginCanvas({30, 60, 90, 255});
    TRenderState state = InitialState(10, 12, 1.0f, 1.0f, 0);
    mPanel->Draw(state);
    {
        TDrawBoundsWatch watch;
        EXPECT_FALSE(shot.Take(watch));
    }
    // Under a clip the output there is not all the panel's.
    const SDL_Rect clip{0, 0, 20, 64};
    SDL_RenderSetClipRect(GetSDLRenderer(), &clip);
    DrawFrame(shot, {10, 12, 1, 16, 20}, {30, 60, 90, 255}, shown, true, &taken);
    SDL_RenderSetClipRect(GetSDLRenderer(), nullptr);
    EXPECT_FALSE(taken);
    // Taken, then the renderer goes: the shot lets go of its texture with it.
    DrawFrame(shot, {10, 12, 1, 16, 20}, {30, 60, 90, 255}, shown, true, &taken);
    ASSERT_TRUE(taken);
    ForgetMiddleShots();
    EXPECT_FALSE(shot.IsTaken());
    DrawFrame(shot, {10, 12, 1, 16, 20}, {30, 60, 90, 255}, shown);
    EXPECT_FALSE(shown);
}

TEST_F(MiddleShotTest, TheWatchHoldsEveryDrawInOutputPixelsAndKnowsWhenOneHadNoRectangle) {
    TDrawBoundsWatch watch;
    SDL_Rect bounds{};
    ASSERT_TRUE(watch.GetBounds(bounds));
    EXPECT_TRUE(SDL_RectEmpty(&bounds)) << "nothing drawn yet";
    const TFloatRect first{4.5f, 2, 3, 1};
    const TFloatRect second{-2, 10, 1, 0.25f};
    TDrawBoundsWatch::NoteDraw(&first);
    TDrawBoundsWatch::NoteDraw(&second);
    ASSERT_TRUE(watch.GetBounds(bounds));
    EXPECT_EQ(bounds.x, -2);
    EXPECT_EQ(bounds.y, 2);
    EXPECT_EQ(bounds.w, 10) << "to the first's right edge, 7.5 rounded out";
    EXPECT_EQ(bounds.h, 9);
    // At a render scale the rectangles are taken to output pixels.
    SDL_RenderSetScale(GetSDLRenderer(), 0.5f, 0.5f);
    TDrawBoundsWatch scaled;
    TDrawBoundsWatch::NoteDraw(&first);
    SDL_RenderSetScale(GetSDLRenderer(), 1.0f, 1.0f);
    ASSERT_TRUE(scaled.GetBounds(bounds));
    EXPECT_EQ(bounds.x, 2);
    EXPECT_EQ(bounds.w, 2);
    TDrawBoundsWatch::NoteDraw(nullptr);
    EXPECT_FALSE(watch.GetBounds(bounds)) << "a draw of unknown extent";
}

} // namespace
