// Pictures opaque inside a rectangle and clear outside it are drawn by copying the rectangle alone,
// pictures with a clear middle by blending the bands around it, panels opaque but for their edges by
// copying the middle and blending the bands, pictures clear outside a box by
// blending the box, and scaled pictures over a target's edge from their kept scaled copy: the pixels
// must be those of the blended draw, and pictures of any other shape keep the blended draw.

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/display_modes.h"
#include "app/frame_clear.h"
#include "app/view_transform.h"
#include "graphics/render_state.h"
#include "graphics/texture.h"
#include "graphics/texture_cache.h"
#include "graphics/texture_opaque.h"
#include "graphics_fixture.h"

namespace {

// Clear pixels carry a colour of their own, which shows wherever one is copied instead of blended.
constexpr uint32_t kClearMagenta = 0x00FF00FFu;
constexpr uint32_t kSoft = 0x80FF00FFu;

uint32_t Opaque(int x, int y) {
    return 0xFF000000u | static_cast<uint32_t>(x * 16) << 16 | static_cast<uint32_t>(y * 16) << 8 | 0x40u;
}

// A 16 x 12 panel: opaque but for a soft edge of 2 of every alpha (and clear corners) around its 12 x 8
// middle.
uint32_t SoftEdgedPanel(int x, int y) {
    const bool edge = x < 2 || x >= 14 || y < 2 || y >= 10;
    const bool corner = (x < 2 || x >= 14) && (y < 2 || y >= 10);
    return corner ? kClearMagenta
           : edge ? (static_cast<uint32_t>(30 + x * 13 + y * 5) << 24) | (Opaque(x, y) & 0x00FFFFFFu)
                  : Opaque(x, y);
}

// A 16 x 16 frame: a band of 2 of every alpha around a clear 12 x 12 middle.
uint32_t ClearMiddledFrame(int x, int y) {
    const bool band = x < 2 || x >= 14 || y < 2 || y >= 14;
    return band ? (static_cast<uint32_t>(40 + x * 12 + y) << 24) | (Opaque(x, y) & 0x00FFFFFFu) : kClearMagenta;
}

// The largest block SDL is asked for while one lives; SDL's own allocator does the work meanwhile.
class LargestSdlBlock {
public:
    LargestSdlBlock() {
        SDL_GetMemoryFunctions(&sMalloc, &sCalloc, &sRealloc, &sFree);
        sLargest = 0;
        SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, sFree);
    }
    LargestSdlBlock(const LargestSdlBlock&) = delete;
    LargestSdlBlock& operator=(const LargestSdlBlock&) = delete;
    ~LargestSdlBlock() { SDL_SetMemoryFunctions(sMalloc, sCalloc, sRealloc, sFree); }
    size_t Bytes() const { return sLargest; }

private:
    static void* Malloc(size_t size) {
        sLargest = std::max(sLargest, size);
        return sMalloc(size);
    }
    static void* Calloc(size_t count, size_t size) {
        sLargest = std::max(sLargest, count * size);
        return sCalloc(count, size);
    }
    static void* Realloc(void* block, size_t size) {
        sLargest = std::max(sLargest, size);
        return sRealloc(block, size);
    }

    static inline SDL_malloc_func sMalloc = nullptr;
    static inline SDL_calloc_func sCalloc = nullptr;
    static inline SDL_realloc_func sRealloc = nullptr;
    static inline SDL_free_func sFree = nullptr;
    static inline size_t sLargest = 0;
};

class TextureCoreTest : public GraphicsTest {
protected:
    // The window's output, 64 x 64, showing a design 4/3 its size with bars of 8 above and below.
    static TViewTransform Letterboxed() {
        TViewTransform view;
        view.scale = 0.75f;
        view.offsetY = 8;
        view.width = 64;
        view.height = 48;
        return view;
    }

    void TearDown() override {
        SetDrawShortcuts(true);
        GraphicsTest::TearDown();
    }

    // The canvas after one draw of the picture over a pattern, and the output pixels the draw blended. With
    // a view, the window's output instead, the draw in the view's design units.
    std::vector<uint32_t> DrawOnce(TTexture& picture, float x, float y, float alpha, float scale, double& blended,
                                   const TViewTransform* view = nullptr, const SDL_Rect* clip = nullptr) {
        BeginCanvas({30, 60, 90, 255});
        SDL_Renderer* renderer = GetSDLRenderer();
        int width = kCanvasSize, height = kCanvasSize;
        if (view != nullptr) {
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_RenderClear(renderer);
            SDL_GetRendererOutputSize(renderer, &width, &height);
        }
        SDL_SetRenderDrawColor(renderer, 200, 180, 20, 255);
        const SDL_Rect stripe{0, 10, width, 5};
        SDL_RenderFillRect(renderer, &stripe);
        GetDrawCounts() = TDrawCounts();
        const TViewTransform previous = GetDisplay().mView;
        if (view != nullptr) {
            GetDisplay().mView = *view;
            ApplyViewTransform(renderer, *view);
        }
        // In the view's units, as the game sets its clips.
        SDL_RenderSetClipRect(renderer, clip);
        TRenderState state = InitialState(x, y, alpha, scale, 0);
        picture.Draw(state);
        SDL_RenderSetClipRect(renderer, nullptr);
        ApplyViewTransform(renderer, TViewTransform());
        GetDisplay().mView = previous;
        blended = GetDrawCounts().blendedPixels;
        std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4), 0);
        return pixels;
    }

    // A picture the loader found a box in (an opaque core, an opaque middle), drawn at a place.
    struct TShortcutCase {
        const char* what;
        const char* name;
        SDL_Rect box; // empty: none found
        float x;
        float y;
        float alpha;
        float scale;
        bool taken; // the shortcut takes the draw
    };

    // Each picture's box as found, its draw with the shortcuts the same pixels as without, and whether the
    // shortcut took it, told by the pixels each way blended.
    void ExpectShortcutTable(const std::vector<TShortcutCase>& cases, bool (*find)(SDL_Texture*, SDL_Rect&),
                             const std::function<bool(double, double)>& took) {
        for (const TShortcutCase& c : cases) {
            SCOPED_TRACE(c.what);
            SDL_Rect box{};
            const bool known = find(GetTexture(c.name)->GetSDLTexture(), box);
            EXPECT_EQ(known, !SDL_RectEmpty(&c.box));
            if (known) {
                EXPECT_TRUE(SDL_RectEquals(&box, &c.box)) << box.x << ", " << box.y << ", " << box.w << ", " << box.h;
            }
            double plainBlended = 0;
            double blended = 0;
            EXPECT_EQ(DrawBothWays(c.name, c.x, c.y, c.alpha, c.scale, plainBlended, blended), 0u);
            EXPECT_GT(plainBlended, 0.0);
            EXPECT_EQ(took(plainBlended, blended), c.taken) << blended << " against " << plainBlended;
        }
    }

    // The picture drawn once without the drawing shortcuts and once with them: the pixels that differ,
    // and the pixels each draw blended.
    size_t DrawBothWays(TTexture& picture, float x, float y, float alpha, float scale, double& plainBlended,
                        double& blended) {
        SetDrawShortcuts(false);
        const std::vector<uint32_t> plain = DrawOnce(picture, x, y, alpha, scale, plainBlended);
        SetDrawShortcuts(true);
        const std::vector<uint32_t> drawn = DrawOnce(picture, x, y, alpha, scale, blended);
        size_t differing = 0;
        for (size_t i = 0; i < plain.size(); ++i) {
            differing += plain[i] != drawn[i] ? 1 : 0;
        }
        return differing;
    }

    size_t DrawBothWays(const std::string& name, float x, float y, float alpha, float scale, double& plainBlended,
                        double& blended) {
        return DrawBothWays(*GetTexture(name), x, y, alpha, scale, plainBlended, blended);
    }

    // The picture, at linear sampling, drawn once without the drawing shortcuts and twice with them (the
    // second from a kept copy where one is made): the pixels of the two that differ from the plain draw's.
    // Gives the second's pixels and the plain draw's blended pixels.
    size_t DrawPlainThenTwice(TTexture& picture, float x, float y, float scale, const TViewTransform* view,
                              const SDL_Rect* clip, std::vector<uint32_t>& again, double& plainBlended) {
        SDL_SetTextureScaleMode(picture.GetSDLTexture(), SDL_ScaleModeLinear);
        SetDrawShortcuts(false);
        const std::vector<uint32_t> plain = DrawOnce(picture, x, y, 1.0f, scale, plainBlended, view, clip);
        SetDrawShortcuts(true);
        double blended = 0;
        const std::vector<uint32_t> first = DrawOnce(picture, x, y, 1.0f, scale, blended, view, clip);
        again = DrawOnce(picture, x, y, 1.0f, scale, blended, view, clip);
        size_t differing = 0;
        for (size_t i = 0; i < plain.size(); ++i) {
            differing += (plain[i] != first[i] ? 1 : 0) + (plain[i] != again[i] ? 1 : 0);
        }
        return differing;
    }
};

TEST_F(TextureCoreTest, AnOpaqueRectangleInAClearPictureIsCopiedAloneToTheBlendedPixels) {
    // A tile: a clear margin of 2 around an opaque 12 x 12.
    WriteImage("tile.png", 16, 16,
               [](int x, int y) { return x >= 2 && x < 14 && y >= 2 && y < 14 ? Opaque(x, y) : kClearMagenta; });
    // The same with one half-clear pixel in its margin.
    WriteImage("soft.png", 16, 16, [](int x, int y) {
        return x == 0 && y == 0 ? kSoft : x >= 2 && x < 14 && y >= 2 && y < 14 ? Opaque(x, y) : kClearMagenta;
    });
    // Opaque up to the picture's left edge.
    WriteImage("half.png", 16, 16, [](int x, int y) { return x < 8 ? Opaque(x, y) : kClearMagenta; });
    // Two opaque blocks: their bounding rectangle holds clear pixels.
    WriteImage("two.png", 16, 16, [](int x, int y) { return (x < 4 || x >= 12) ? Opaque(x, y) : kClearMagenta; });

    const std::vector<TShortcutCase> cases = {
        {"a tile at whole pixels", "tile", {2, 2, 12, 12}, 5, 7, 1.0f, 1.0f, true},
        {"a tile partly off the canvas", "tile", {2, 2, 12, 12}, 24, -3, 1.0f, 1.0f, true},
        {"a tile at half alpha", "tile", {2, 2, 12, 12}, 5, 7, 0.5f, 1.0f, false},
        {"a tile scaled", "tile", {2, 2, 12, 12}, 5, 7, 1.0f, 1.5f, false},
        {"a tile between pixels", "tile", {2, 2, 12, 12}, 5.5f, 7, 1.0f, 1.0f, false},
        {"a tile with a soft pixel", "soft", {0, 0, 0, 0}, 5, 7, 1.0f, 1.0f, false},
        {"opaque up to an edge", "half", {0, 0, 8, 16}, 5, 7, 1.0f, 1.0f, true},
        {"two opaque blocks", "two", {0, 0, 0, 0}, 5, 7, 1.0f, 1.0f, false},
    };
    // Copied, nothing is blended.
    ExpectShortcutTable(cases, &GetOpaqueCore, [](double plain, double blended) { return blended == 0.0; });
}

TEST_F(TextureCoreTest, APictureWithAClearMiddleIsDrawnAroundItToTheBlendedPixels) {
    WriteImage("frame.png", 16, 16, ClearMiddledFrame);
    // The same with one pixel in its middle not clear.
    WriteImage("dotted.png", 16, 16, [](int x, int y) { return x == 8 && y == 9 ? kSoft : ClearMiddledFrame(x, y); });
    // Its clear part too small to be worth the bands.
    WriteImage("thick.png", 16, 16,
               [](int x, int y) { return x < 5 || x >= 11 || y < 5 || y >= 11 ? kSoft : kClearMagenta; });

    const std::vector<TShortcutCase> cases = {
        {"a frame at whole pixels", "frame", {2, 2, 12, 12}, 5, 7, 1.0f, 1.0f, true},
        {"a frame at half alpha", "frame", {2, 2, 12, 12}, 5, 7, 0.5f, 1.0f, true},
        {"a frame partly off the canvas", "frame", {2, 2, 12, 12}, 24, -3, 1.0f, 1.0f, true},
        {"a frame scaled", "frame", {2, 2, 12, 12}, 5, 7, 1.0f, 1.5f, false},
        {"a frame between pixels", "frame", {2, 2, 12, 12}, 5.5f, 7, 1.0f, 1.0f, false},
        {"a middle cut by one pixel", "dotted", {0, 0, 0, 0}, 5, 7, 1.0f, 1.0f, false},
        {"a small middle", "thick", {0, 0, 0, 0}, 5, 7, 1.0f, 1.0f, false},
    };
    // The bands blend the picture less its middle.
    ExpectShortcutTable(cases, &GetClearHole, [](double plain, double blended) { return blended < plain; });
}

TEST_F(TextureCoreTest, APanelOpaqueButForItsEdgesIsCopiedInTheMiddleToTheBlendedPixels) {
    WriteImage("panel.png", 16, 12, SoftEdgedPanel);
    // A soft edge of 1 around a 16 x 16 panel and one soft pixel in its middle, off the centre: the middle
    // stops short of it.
    WriteImage("dented.png", 16, 16, [](int x, int y) {
        return x == 0 || x == 15 || y == 0 || y == 15 || (x == 12 && y == 2) ? kSoft : Opaque(x, y);
    });
    // A soft pixel at the centre: no opaque middle.
    WriteImage("pierced.png", 16, 12, [](int x, int y) { return x == 8 && y == 6 ? kSoft : SoftEdgedPanel(x, y); });
    // Soft bands too wide for the middle to be half the panel.
    WriteImage("hazy.png", 16, 12,
               [](int x, int y) { return x < 5 || x >= 11 || y < 3 || y >= 9 ? kSoft : Opaque(x, y); });

    const std::vector<TShortcutCase> cases = {
        {"a panel at whole pixels", "panel", {2, 2, 12, 8}, 5, 7, 1.0f, 1.0f, true},
        {"a panel partly off the canvas", "panel", {2, 2, 12, 8}, 24, -3, 1.0f, 1.0f, true},
        {"a panel fading", "panel", {2, 2, 12, 8}, 5, 7, 0.5f, 1.0f, false},
        {"a panel scaled", "panel", {2, 2, 12, 8}, 5, 7, 1.0f, 1.5f, false},
        {"a panel between pixels", "panel", {2, 2, 12, 8}, 5.5f, 7, 1.0f, 1.0f, false},
        {"a middle dented by one pixel", "dented", {1, 3, 14, 12}, 5, 7, 1.0f, 1.0f, true},
        {"a soft centre", "pierced", {0, 0, 0, 0}, 5, 7, 1.0f, 1.0f, false},
        {"a small middle", "hazy", {0, 0, 0, 0}, 5, 7, 1.0f, 1.0f, false},
    };
    // Copied, the middle is not blended: the bands alone are.
    ExpectShortcutTable(cases, &GetOpaqueMiddle, [](double plain, double blended) { return blended < plain; });
}

// The board's layers draw again, clipped to each small place that moved, whatever lies there: a panel or
// a frame drawn as pieces sends only the pieces inside the clip (setting up a blit costs more than a
// small place's pixels), for the plain draw's pixels under the same clip.
TEST_F(TextureCoreTest, UnderAClipAPanelOrAFrameSendsOnlyItsPiecesInsideTheClip) {
    // Drawn at 5, 7: the panel covers 5 to 21 by 7 to 19, its copied middle 7 to 19 by 9 to 17; the frame
    // covers 5 to 21 by 7 to 23 and is drawn as its four bands around the clear 7 to 19 by 9 to 21.
    WriteImage("panel.png", 16, 12, SoftEdgedPanel);
    WriteImage("frame.png", 16, 16, ClearMiddledFrame);
    struct Case {
        const char* what;
        const char* name;
        SDL_Rect clip;
        long pieces;
    };
    const Case cases[] = {
        {"a panel, clipped around it", "panel", {0, 0, 40, 40}, 5},
        {"a panel, clipped inside its middle", "panel", {9, 11, 4, 4}, 1},
        {"a panel, clipped to its top band", "panel", {9, 7, 4, 2}, 1},
        {"a panel, clipped across its left band and middle", "panel", {4, 11, 6, 2}, 2},
        {"a panel, clipped over its corner", "panel", {3, 5, 5, 5}, 3},
        {"a panel, clipped beside it", "panel", {30, 30, 5, 5}, 0},
        {"a panel, clipped just past its right edge", "panel", {21, 7, 5, 12}, 0},
        {"a frame, clipped around it", "frame", {0, 0, 40, 40}, 4},
        {"a frame, clipped inside its clear middle", "frame", {9, 11, 4, 4}, 0},
        {"a frame, clipped across its right band", "frame", {15, 12, 10, 3}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto handle = GetTexture(c.name);
        TTexture& picture = *handle;
        double blended = 0;
        SetDrawShortcuts(false);
        const std::vector<uint32_t> plain = DrawOnce(picture, 5, 7, 1.0f, 1.0f, blended, nullptr, &c.clip);
        SetDrawShortcuts(true);
        const std::vector<uint32_t> drawn = DrawOnce(picture, 5, 7, 1.0f, 1.0f, blended, nullptr, &c.clip);
        EXPECT_EQ(GetDrawCounts().calls, c.pieces);
        EXPECT_TRUE(drawn == plain);
    }
}

TEST_F(TextureCoreTest, ATintedPanelKeepsTheBlendedDraw) {
    WriteImage("panel.png", 16, 12, [](int x, int y) { return x < 2 ? kSoft : Opaque(x, y); });
    const auto handle = GetTexture("panel");
    TTexture& panel = *handle;
    SDL_Rect middle{};
    ASSERT_TRUE(GetOpaqueMiddle(panel.GetSDLTexture(), middle));
    SetDrawShortcuts(false);
    BeginCanvas({30, 60, 90, 255});
    TRenderState state = InitialState(5, 7, 1.0f, 1.0f, 0);
    state.color = {0.5f, 1.0f, 0.25f, 1.0f};
    GetDrawCounts() = TDrawCounts();
    panel.Draw(state);
    const double plainBlended = GetDrawCounts().blendedPixels;
    std::vector<uint32_t> plain(kCanvasSize * kCanvasSize);
    ASSERT_EQ(SDL_RenderReadPixels(GetSDLRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, plain.data(), kCanvasSize * 4),
              0);
    SetDrawShortcuts(true);
    BeginCanvas({30, 60, 90, 255});
    GetDrawCounts() = TDrawCounts();
    panel.Draw(state);
    std::vector<uint32_t> drawn(kCanvasSize * kCanvasSize);
    ASSERT_EQ(SDL_RenderReadPixels(GetSDLRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, drawn.data(), kCanvasSize * 4),
              0);
    EXPECT_EQ(drawn, plain);
    EXPECT_EQ(GetDrawCounts().blendedPixels, plainBlended);
}

TEST_F(TextureCoreTest, APictureClearOutsideABoxIsDrawnAsTheBoxToTheBlendedPixels) {
    // A cloud: soft pixels of every alpha in a 6 x 4 box of a 16 x 12 strip, clear around it.
    const auto cloud = [](int x, int y) {
        const bool inside = x >= 5 && x < 11 && y >= 3 && y < 7;
        return inside ? (static_cast<uint32_t>(30 + x * 20 + y * 3) << 24) | (Opaque(x, y) & 0x00FFFFFFu)
                      : kClearMagenta;
    };
    WriteImage("cloud.png", 16, 12, cloud);
    // Visible pixels in two opposite corners as well: the box is the whole picture.
    WriteImage("spread.png", 16, 12,
               [cloud](int x, int y) { return (x == 0 && y == 0) || (x == 15 && y == 11) ? kSoft : cloud(x, y); });

    const std::vector<TShortcutCase> cases = {
        {"a cloud at whole pixels", "cloud", {5, 3, 6, 4}, 5, 7, 1.0f, 1.0f, true},
        {"a cloud between pixels", "cloud", {5, 3, 6, 4}, 5.7f, 7.25f, 1.0f, 1.0f, true},
        {"a cloud left of the canvas, its box on it", "cloud", {5, 3, 6, 4}, -3.5f, -1.6f, 1.0f, 1.0f, true},
        {"a cloud far left, its box across the edge", "cloud", {5, 3, 6, 4}, -7.3f, 2.0f, 1.0f, 1.0f, true},
        {"a cloud at half alpha", "cloud", {5, 3, 6, 4}, 5.5f, 7, 0.5f, 1.0f, true},
        {"a cloud scaled", "cloud", {5, 3, 6, 4}, 5, 7, 1.0f, 1.5f, false},
        {"visible pixels in the corners", "spread", {0, 0, 0, 0}, 5, 7, 1.0f, 1.0f, false},
    };
    // Drawn as its box alone, it blends fewer pixels.
    ExpectShortcutTable(cases, &GetVisibleBox, [](double plain, double blended) { return blended < plain; });
}

// SDL scales a picture drawn over an edge of its target into a surface of the draw's size before it
// blends it; that scaled picture is kept and blended unscaled (only its box when it is clear outside
// one): the pixels must be those of the scaled draw wherever it lands, and follow the picture when its
// pixels change.
TEST_F(TextureCoreTest, AScaledDrawOverTheTargetsEdgeShowsTheScaledDrawsPixels) {
    WriteImage("strip.png", 20, 12, [](int x, int y) {
        return static_cast<uint32_t>((x * 12 + y * 9) % 256) << 24 | (Opaque(x, y) & 0x00FFFFFFu);
    });
    WriteImage("other.png", 20, 12, [](int x, int y) { return Opaque(19 - x, y) ^ 0x30FFFFFFu; });
    // Soft pixels of every alpha in an 8 x 6 box, clear around it.
    WriteImage("puff.png", 20, 12, [](int x, int y) {
        const bool inside = x >= 6 && x < 14 && y >= 3 && y < 9;
        return inside ? (static_cast<uint32_t>(20 + x * 12 + y * 7) << 24) | (Opaque(x, y) & 0x00FFFFFFu)
                      : kClearMagenta;
    });
    struct Case {
        const char* what;
        const char* name;
        float x;
        float y;
        float alpha;
        float scale;
        bool boxAlone;
    };
    const Case cases[] = {
        {"shrunk over the left edge", "strip", -3.4f, 5, 1.0f, 0.75f, false},
        {"enlarged over the right edge", "strip", 20.7f, 3.2f, 1.0f, 1.6f, false},
        {"shrunk over the top edge at half alpha", "strip", 6.5f, -4.25f, 0.5f, 0.75f, false},
        {"wider than the target", "strip", -5, 2, 1.0f, 2.5f, false},
        {"inside the target", "strip", 4.3f, 6.6f, 1.0f, 0.75f, false},
        {"over the left edge again, another size", "strip", -2.6f, 5, 1.0f, 0.6f, false},
        {"a puff shrunk over the left edge", "puff", -3.4f, 5, 1.0f, 0.75f, true},
        {"a puff enlarged over the right edge at half alpha", "puff", 18.7f, 3.2f, 0.5f, 1.6f, true},
        {"a puff shrunk over the top edge, its box across it", "puff", 6.5f, -4.25f, 1.0f, 0.75f, true},
        {"a puff inside the target", "puff", 4.3f, 6.6f, 1.0f, 0.75f, false},
    };
    TTextureHandle picture = CreateBlankTexture(20, 12, TTexture::kAccessTarget);
    ASSERT_TRUE(picture);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        picture->Blit(0, 0, 0, 0, 20, 12, GetTexture(c.name));
        double plainBlended = 0;
        double blended = 0;
        EXPECT_EQ(DrawBothWays(*picture, c.x, c.y, c.alpha, c.scale, plainBlended, blended), 0u);
        if (c.boxAlone) {
            EXPECT_LT(blended, plainBlended);
        } else {
            EXPECT_EQ(blended, plainBlended);
        }
    }
    // The kept scaled picture was made from the old pixels.
    double plainBlended = 0;
    double blended = 0;
    picture->Blit(0, 0, 0, 0, 20, 12, GetTexture("strip"));
    DrawBothWays(*picture, -2.6f, 5, 1.0f, 0.6f, plainBlended, blended);
    picture->Blit(0, 0, 0, 0, 20, 12, GetTexture("other"));
    EXPECT_EQ(DrawBothWays(*picture, -2.6f, 5, 1.0f, 0.6f, plainBlended, blended), 0u);
}

// With linear sampling SDL stretches a draw inside its target whole every time (into a surface of the
// draw's size first when it blends, modulates or converts). A draw that repeats the texture's last one,
// with the same pixels, whole inside the target and inside the clip, if any, is blended from the kept
// scaled picture instead, and no longer asks for a surface of its size. Its pixels must be those of SDL's
// own draw, and renewed pixels show at once; a draw the clip cuts (SDL scales the cut source), a nearest
// one (which SDL blends while it scales) and a picture of 16 bits a pixel (which SDL converts before it
// scales) keep SDL's own scaling.
TEST_F(TextureCoreTest, AScaledDrawInsideTheTargetShowsTheScaledDrawsPixels) {
    constexpr int kPictureW = 600;
    constexpr int kPictureH = 400;
    constexpr int kTargetW = 700;
    constexpr int kTargetH = 500;
    WriteImage("soft.png", kPictureW, kPictureH, [](int x, int y) {
        return static_cast<uint32_t>((x * 3 + y * 5) % 256) << 24 | static_cast<uint32_t>(x % 256) << 16 |
               static_cast<uint32_t>(y % 256) << 8 | 0x40u;
    });
    WriteImage("solid.png", kPictureW, kPictureH,
               [](int x, int y) { return 0xFF000000u | static_cast<uint32_t>((x + y) % 256) << 8 | 0x30u; });
    // A dialog's panel: opaque but for a soft edge 20 wide; its kept copy has an opaque middle.
    WriteImage("panel.png", kPictureW, kPictureH, [](int x, int y) {
        const bool edge = x < 20 || x >= kPictureW - 20 || y < 20 || y >= kPictureH - 20;
        const uint32_t alpha = edge ? static_cast<uint32_t>(40 + (x * 7 + y * 3) % 200) : 0xFFu;
        return alpha << 24 | static_cast<uint32_t>(x % 256) << 16 | static_cast<uint32_t>((x + y) % 256) << 8 | 0x50u;
    });
    struct Case {
        const char* what;
        const char* name;
        float x;
        float y;
        float alpha;
        float scale;
        TColor color;
        const SDL_Rect* clip;
        SDL_ScaleMode mode;
        int blend;
        // The picture's pixels are renewed before each draw.
        bool renewed;
        // From its second draw on, the draw comes from the kept copy and asks for no surface of its size,
        // where SDL's own draw asks for one; otherwise it asks for one exactly when SDL's own draw does.
        bool kept;
    };
    const TColor white{1.0f, 1.0f, 1.0f, 1.0f};
    const TColor tint{0.9f, 0.4f, 0.7f, 1.0f};
    const SDL_Rect cutting{40, 30, 300, 200};
    const SDL_Rect around{0, 0, kTargetW, kTargetH};
    // The draws at 12.5, 7.25 shrunk to 0.75 land on 450 x 300 pixels from 12, 7.
    const SDL_Rect edges{12, 7, 450, 300};
    const SDL_Rect pixelShortRight{12, 7, 449, 300};
    const SDL_Rect pixelShortBottom{12, 7, 450, 299};
    const SDL_Rect pixelLateLeft{13, 7, 449, 300};
    const SDL_Rect pixelLateTop{12, 8, 450, 299};
    // A room file's clip may reach the end of int's range.
    const SDL_Rect endless{0, 0, INT_MAX, kTargetH};
    constexpr SDL_ScaleMode kLinear = SDL_ScaleModeLinear;
    constexpr SDL_ScaleMode kNearest = SDL_ScaleModeNearest;
    constexpr int kBlend = TRenderState::kBlendAlpha;
    constexpr int kCopy = 0;
    const Case cases[] = {
        {"shrunk", "soft", 12, 7, 1.0f, 0.75f, white, nullptr, kLinear, kBlend, false, true},
        {"shrunk at half alpha", "soft", 30, 40, 0.5f, 0.75f, white, nullptr, kLinear, kBlend, false, true},
        {"shrunk and tinted", "soft", 3, 90, 0.8f, 0.75f, tint, nullptr, kLinear, kBlend, false, true},
        {"enlarged", "soft", 10, 20, 1.0f, 1.1f, white, nullptr, kLinear, kBlend, false, true},
        {"added", "soft", 10, 20, 0.7f, 0.9f, white, nullptr, kLinear, TRenderState::kBlendAdd, false, true},
        {"an opaque picture shrunk at half alpha", "solid", 50, 60, 0.5f, 0.8f, white, nullptr, kLinear, kBlend, false,
         true},
        {"an opaque picture shrunk", "solid", 50, 60, 1.0f, 0.8f, white, nullptr, kLinear, kBlend, false, true},
        {"a panel shrunk", "panel", 50, 60, 1.0f, 0.75f, white, nullptr, kLinear, kBlend, false, true},
        {"a panel shrunk and tinted", "panel", 50, 60, 1.0f, 0.75f, tint, nullptr, kLinear, kBlend, false, true},
        {"a panel shrunk at half alpha", "panel", 50, 60, 0.5f, 0.75f, white, nullptr, kLinear, kBlend, false, true},
        {"a panel enlarged between pixels", "panel", 12.5f, 7.25f, 1.0f, 1.1f, white, nullptr, kLinear, kBlend, false,
         true},
        {"at a place between pixels", "soft", 12.5f, 7.25f, 1.0f, 0.75f, white, nullptr, kLinear, kBlend, false, true},
        {"small", "soft", 12.5f, 7.25f, 1.0f, 0.1f, white, nullptr, kLinear, kBlend, false, true},
        {"an opaque picture copied shrunk", "solid", 50, 60, 1.0f, 0.8f, white, nullptr, kLinear, kCopy, false, true},
        {"a soft picture copied enlarged", "soft", 10, 20, 1.0f, 1.1f, white, nullptr, kLinear, kCopy, false, true},
        {"a picture of the target's format copied shrunk", "composed", 50, 60, 1.0f, 0.8f, white, nullptr, kLinear,
         kCopy, false, true},
        {"cut by the clip", "soft", 12.5f, 7.25f, 1.0f, 0.75f, white, &cutting, kLinear, kBlend, false, false},
        {"clipped around it", "soft", 12.5f, 7.25f, 1.0f, 0.75f, white, &around, kLinear, kBlend, false, true},
        {"clipped at its edges", "soft", 12.5f, 7.25f, 1.0f, 0.75f, white, &edges, kLinear, kBlend, false, true},
        {"clipped at its edges, copied", "solid", 12.5f, 7.25f, 1.0f, 0.75f, white, &edges, kLinear, kCopy, false,
         true},
        {"clipped a pixel short of its right edge", "soft", 12.5f, 7.25f, 1.0f, 0.75f, white, &pixelShortRight, kLinear,
         kBlend, false, false},
        {"clipped a pixel short of its bottom edge", "soft", 12.5f, 7.25f, 1.0f, 0.75f, white, &pixelShortBottom,
         kLinear, kBlend, false, false},
        {"clipped a pixel after its left edge", "soft", 12.5f, 7.25f, 1.0f, 0.75f, white, &pixelLateLeft, kLinear,
         kBlend, false, false},
        {"clipped a pixel below its top", "soft", 12.5f, 7.25f, 1.0f, 0.75f, white, &pixelLateTop, kLinear, kBlend,
         false, false},
        {"clipped to the end of int's range, left to SDL", "soft", 12.5f, 7.25f, 1.0f, 0.75f, white, &endless, kLinear,
         kBlend, false, false},
        {"its pixels renewed before each draw", "soft", 12, 7, 1.0f, 0.75f, white, nullptr, kLinear, kBlend, true,
         false},
        {"a picture of the target's format renewed before each draw", "composed", 50, 60, 1.0f, 0.8f, white, nullptr,
         kLinear, kCopy, true, false},
        {"nearest, shrunk", "soft", 12, 7, 1.0f, 0.75f, white, nullptr, kNearest, kBlend, false, false},
        {"nearest, shrunk at half alpha", "soft", 30, 40, 0.5f, 0.75f, white, nullptr, kNearest, kBlend, false, false},
        {"16 bits a pixel, copied shrunk", "rgb565", 50, 60, 1.0f, 0.8f, white, nullptr, kLinear, kCopy, false, false},
        {"16 bits a pixel, tinted at half alpha", "rgb565", 50, 60, 0.5f, 0.8f, tint, nullptr, kLinear, kBlend, false,
         false},
    };
    TTextureHandle target = CreateBlankTexture(kTargetW, kTargetH, TTexture::kAccessTarget);
    ASSERT_TRUE(target);
    SDL_Renderer* renderer = GetSDLRenderer();
    const auto drawOnce = [&](const Case& c, TTexture& picture, bool shortcuts, size_t& largest) {
        SetDrawShortcuts(shortcuts);
        SDL_SetRenderTarget(renderer, target->GetSDLTexture());
        SDL_RenderSetClipRect(renderer, nullptr);
        for (int band = 0; band < kTargetH; band += 10) {
            SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(band % 256), 90, static_cast<Uint8>(255 - band % 256),
                                   255);
            const SDL_Rect row{0, band, kTargetW, 10};
            SDL_RenderFillRect(renderer, &row);
        }
        SDL_RenderSetClipRect(renderer, c.clip);
        TRenderState state = InitialState(c.x, c.y, c.alpha, c.scale, 0);
        state.color = c.color;
        state.blend = c.blend;
        if (c.renewed) {
            picture.NoteContentChanged();
        }
        {
            const LargestSdlBlock block;
            picture.Draw(state);
            // The software renderer draws when the frame or the target's pixels are asked for.
            SDL_RenderFlush(renderer);
            largest = block.Bytes();
        }
        SDL_RenderSetClipRect(renderer, nullptr);
        std::vector<uint32_t> pixels(static_cast<size_t>(kTargetW) * kTargetH);
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kTargetW * 4), 0);
        SDL_SetRenderTarget(renderer, nullptr);
        return pixels;
    };
    // Pictures composed in a target: one of the target's format, which SDL stretches straight onto the
    // target when it copies it, and one of 16 bits a pixel.
    const auto composed = [&](Uint32 format) {
        TTextureHandle picture = CreateBlankTexture(kPictureW, kPictureH, TTexture::kAccessTarget, format);
        if (picture) {
            picture->Blit(0, 0, 0, 0, kPictureW, kPictureH, GetTexture("solid"));
        }
        return picture;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = c.name;
        TTextureHandle picture = name == "composed" ? composed(SDL_PIXELFORMAT_ARGB8888)
                                 : name == "rgb565" ? composed(SDL_PIXELFORMAT_RGB565)
                                                    : GetTexture(c.name);
        ASSERT_TRUE(picture);
        SDL_SetTextureScaleMode(picture->GetSDLTexture(), c.mode);
        size_t plainLargest = 0, firstLargest = 0, againLargest = 0, staleLargest = 0;
        const std::vector<uint32_t> plain = drawOnce(c, *picture, false, plainLargest);
        const std::vector<uint32_t> first = drawOnce(c, *picture, true, firstLargest);
        const std::vector<uint32_t> again = drawOnce(c, *picture, true, againLargest);
        size_t differing = 0;
        for (size_t i = 0; i < plain.size(); ++i) {
            differing += (plain[i] != first[i] ? 1 : 0) + (plain[i] != again[i] ? 1 : 0);
        }
        EXPECT_EQ(differing, 0u);
        // Pixels changed behind the texture's back show only where the draw is made from a kept copy.
        const std::vector<uint32_t> gray(static_cast<size_t>(kPictureW) * kPictureH, 0xFF808080u);
        SDL_UpdateTexture(picture->GetSDLTexture(), nullptr, gray.data(), kPictureW * 4);
        EXPECT_EQ(drawOnce(c, *picture, true, staleLargest) == again, c.kept);
        picture->NoteContentChanged();
        const size_t drawBytes =
            static_cast<size_t>(kPictureW * c.scale) * static_cast<size_t>(kPictureH * c.scale) * 4u;
        if (c.kept && plainLargest >= drawBytes) {
            EXPECT_LT(staleLargest, drawBytes);
        } else if (!c.kept) {
            EXPECT_EQ(staleLargest >= drawBytes, plainLargest >= drawBytes)
                << staleLargest << " against " << plainLargest;
        }
    }
}

// At a scaled output SDL keeps the clip in output pixels, each of its numbers times the scale rounded
// down, and cuts a draw only where that clip does. A repeated scaled draw comes from the kept scaled copy
// exactly when it lies inside that clip, whatever the clip's design numbers say (a clip reaching past 2^30
// pixels aside, which is left to SDL), and shows SDL's own pixels either way. The draws land on 30 x 22 output pixels
// from the view's 2, 1 (0, 1 from 0.1).
TEST_F(TextureCoreTest, AtAScaledOutputTheClipInOutputPixelsDecidesTheKeptCopy) {
    WriteImage("field.png", 40, 30, [](int x, int y) {
        return static_cast<uint32_t>(40 + (x * 37 + y * 23) % 216) << 24 | static_cast<uint32_t>(x * 6) << 16 |
               static_cast<uint32_t>(y * 8) << 8 | 0x50u;
    });
    const TViewTransform letterboxed = Letterboxed();
    struct Case {
        const char* what;
        float x;
        SDL_Rect clip;
        bool kept;
    };
    const Case cases[] = {
        {"inside a wide clip", 2.8f, {0, 0, 60, 45}, true},
        {"inside a clip that ends where it ends (0 to 32)", 2.8f, {1, 0, 43, 45}, true},
        {"cut by a clip around its design rectangle (1 to 31)", 2.8f, {2, 0, 41, 45}, false},
        {"inside a clip that cuts its design rectangle (0 to 30)", 0.1f, {1, 0, 40, 45}, true},
        {"cut at its top (from 2)", 2.8f, {0, 3, 60, 40}, false},
        {"cut at its bottom (to 22)", 2.8f, {0, 0, 60, 30}, false},
        {"inside a clip reaching past 2^30 pixels, left to SDL", 2.8f, {0, 0, 60, INT_MAX}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded afresh each time: the last case grayed its pixels.
        TTextureHandle picture = GetTexture("field");
        ASSERT_TRUE(picture);
        std::vector<uint32_t> again;
        double blended = 0;
        EXPECT_EQ(DrawPlainThenTwice(*picture, c.x, 2.25f, 1.0f, &letterboxed, &c.clip, again, blended), 0u);
        // Pixels changed behind the texture's back show only where the draw comes from a kept copy.
        const std::vector<uint32_t> gray(40u * 30u, 0xFF808080u);
        SDL_UpdateTexture(picture->GetSDLTexture(), nullptr, gray.data(), 40 * 4);
        EXPECT_EQ(DrawOnce(*picture, c.x, 2.25f, 1.0f, 1.0f, blended, &letterboxed, &c.clip) == again, c.kept);
    }
}

// A room file's clip may reach past the end of int's range, where SDL's own sums wrap and it draws
// nothing (a clip's end plus the corner of a viewport beside a bar, or a clip's start plus its length):
// the drawing shortcuts leave such a draw to SDL, its pixels are SDL's, and its blended pixels are still
// counted within the clip.
TEST_F(TextureCoreTest, AClipReachingPastIntsEndLeavesTheDrawToSDL) {
    WriteImage("soft.png", 20, 16, [](int x, int y) {
        return static_cast<uint32_t>(60 + (x * 7 + y * 3) % 190) << 24 | static_cast<uint32_t>(x * 12) << 16 | 0x30u;
    });
    // The window's output at scale 1 with a bar of 4 at the left.
    TViewTransform pillared;
    pillared.scale = 1.0f;
    pillared.offsetX = 4;
    pillared.width = 56;
    pillared.height = 64;
    struct Case {
        const char* what;
        const TViewTransform* view;
        SDL_Rect clip;
        // The blended pixels counted for the draw's 15 x 12 place on the canvas; below 0, not checked.
        double counted;
    };
    const Case cases[] = {
        {"from 1 across", nullptr, {1, 0, INT_MAX, kCanvasSize}, 15.0 * 12.0},
        {"from 1 down", nullptr, {0, 1, kCanvasSize, INT_MAX}, 15.0 * 12.0},
        {"far right", nullptr, {INT_MAX - 5, 0, 10, kCanvasSize}, 0.0},
        {"to int's end beside a bar", &pillared, {0, 0, INT_MAX, 60}, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTextureHandle picture = GetTexture("soft");
        ASSERT_TRUE(picture);
        std::vector<uint32_t> again;
        double blended = 0;
        EXPECT_EQ(DrawPlainThenTwice(*picture, 5.5f, 4.25f, 0.75f, c.view, &c.clip, again, blended), 0u);
        if (c.counted >= 0.0) {
            EXPECT_EQ(blended, c.counted);
        }
    }
}

// A scaled draw far larger than its part on the target (a particle many times the output's size over
// its edge) scales that part alone: the pixels must be those SDL gives the whole draw there, nearest or
// linear, whatever part of the draw lands on the target, and no surface of the whole draw's size is
// made for it.
TEST_F(TextureCoreTest, APartOfAFarLargerScaledDrawShowsTheWholeDrawsPixels) {
    const auto soft = [](int x, int y) {
        const uint32_t alpha = static_cast<uint32_t>(40 + (x * 37 + y * 23) % 216);
        return alpha << 24 | static_cast<uint32_t>((x * 53 + y * 11) % 256) << 16 |
               static_cast<uint32_t>((x * 7 + y * 41) % 256) << 8 | static_cast<uint32_t>((x * y) % 256);
    };
    WriteImage("strip.png", 20, 12, soft);
    WriteImage("field.png", 150, 90, soft);
    const TViewTransform letterboxed = Letterboxed();
    struct Case {
        const char* what;
        const char* name;
        float x;
        float y;
        float alpha;
        float scale;
        const TViewTransform* view;
        // SDL leaves out a draw beside its target before it scales anything.
        bool reaches;
    };
    const Case cases[] = {
        {"enlarged four times over the top left corner", "strip", -30.5f, -20.25f, 1.0f, 4.0f, nullptr, true},
        {"enlarged over the right edge at half alpha", "strip", 20.5f, -10, 0.5f, 6.3f, nullptr, true},
        {"enlarged over the bottom edge only", "strip", -20.7f, 27.4f, 1.0f, 3.15f, nullptr, true},
        {"shrunk over the bottom right corner", "field", -40.3f, -30.6f, 1.0f, 0.85f, nullptr, true},
        {"one column of it on the target", "field", 31.2f, -100, 1.0f, 1.3f, nullptr, true},
        {"covering the whole target", "field", -100.5f, -50.25f, 0.75f, 2.7f, nullptr, true},
        {"wholly right of the target", "field", 40, 5, 1.0f, 1.3f, nullptr, false},
        {"wholly above the target", "strip", -10, -60, 1.0f, 4.5f, nullptr, false},
        {"over the top bar of a scaled output", "field", -100.4f, -60.3f, 1.0f, 2.0f, &letterboxed, true},
        {"over the bottom bar of a scaled output", "strip", -15.2f, 60.5f, 0.6f, 5.6f, &letterboxed, true},
    };
    for (const Case& c : cases) {
        TTextureHandle picture = GetTexture(c.name);
        ASSERT_TRUE(picture);
        const float outputScale = c.scale * (c.view != nullptr ? c.view->scale : 1.0f);
        const size_t wholeBytes = static_cast<size_t>(static_cast<float>(picture->GetWidth()) * outputScale) *
                                  static_cast<size_t>(static_cast<float>(picture->GetHeight()) * outputScale) * 4u;
        for (SDL_ScaleMode mode : {SDL_ScaleModeNearest, SDL_ScaleModeLinear}) {
            SCOPED_TRACE(testing::Message() << c.what << (mode == SDL_ScaleModeLinear ? ", linear" : ", nearest"));
            SDL_SetTextureScaleMode(picture->GetSDLTexture(), mode);
            double blended = 0;
            SetDrawShortcuts(false);
            std::vector<uint32_t> plain;
            size_t plainBytes = 0;
            {
                const LargestSdlBlock largest;
                plain = DrawOnce(*picture, c.x, c.y, c.alpha, c.scale, blended, c.view);
                plainBytes = largest.Bytes();
            }
            SetDrawShortcuts(true);
            std::vector<uint32_t> drawn;
            size_t drawnBytes = 0;
            {
                const LargestSdlBlock largest;
                drawn = DrawOnce(*picture, c.x, c.y, c.alpha, c.scale, blended, c.view);
                drawnBytes = largest.Bytes();
            }
            size_t differing = 0;
            for (size_t i = 0; i < plain.size(); ++i) {
                differing += plain[i] != drawn[i] ? 1 : 0;
            }
            EXPECT_EQ(differing, 0u);
            // SDL scales the whole draw into a surface of its own; the part needs a small share of that.
            EXPECT_EQ(plainBytes >= wholeBytes, c.reaches) << plainBytes << " against " << wholeBytes;
            EXPECT_LT(drawnBytes, wholeBytes / 4) << "the whole draw is " << wholeBytes << " bytes";
        }
        SDL_SetTextureScaleMode(picture->GetSDLTexture(), SDL_ScaleModeNearest);
    }
}

// A place or a size beyond int's range (a broken room file's x="8e9") is checked before it becomes whole
// pixels: such a draw reaches no pixel of the target, with or without the kept scaled picture.
TEST_F(TextureCoreTest, AScaledDrawBeyondIntsRangeLeavesTheTargetAsItWas) {
    WriteImage("strip.png", 20, 12, [](int x, int y) { return Opaque(x, y); });
    TTextureHandle picture = CreateBlankTexture(20, 12, TTexture::kAccessTarget);
    ASSERT_TRUE(picture);
    picture->Blit(0, 0, 0, 0, 20, 12, GetTexture("strip"));
    double blended = 0;
    const std::vector<uint32_t> untouched = DrawOnce(*picture, 0, 0, 0.0f, 1.0f, blended);
    struct Case {
        float x;
        float y;
        float scale;
    };
    const Case cases[] = {
        {8e9f, 5, 0.5f}, {-3e9f, -5, 1.5f}, {4, 3e9f, 0.75f}, {-5, 2, 2e8f}, {-5, 2, -2e8f}, {-4e9f, -4e9f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " at scale " << c.scale);
        for (bool shortcuts : {false, true}) {
            SetDrawShortcuts(shortcuts);
            EXPECT_EQ(DrawOnce(*picture, c.x, c.y, 1.0f, c.scale, blended), untouched) << "shortcuts " << shortcuts;
        }
    }
}

} // namespace
