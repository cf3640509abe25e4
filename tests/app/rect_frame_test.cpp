// The one-pixel outline of the developer views and the profile list: each edge is drawn only while its
// start lies on the output, so a frame reaching past the left or top edge keeps only some of its edges.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/renderer.h"
#include "harness/harness.h"

namespace {

constexpr int kWidth = 10;
constexpr int kHeight = 8;

// The output as rows of '#' (the frame's colour) and '.' (anything else).
std::vector<std::string> ReadOutput() {
    std::vector<uint32_t> pixels(kWidth * kHeight);
    const SDL_Rect area{0, 0, kWidth, kHeight};
    EXPECT_EQ(SDL_RenderReadPixels(GetSDLRenderer(), &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4), 0);
    std::vector<std::string> rows(kHeight, std::string(kWidth, '.'));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if ((pixels[static_cast<size_t>(y * kWidth + x)] & 0xFFFFFF) == 0xFF0000) {
                rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
            }
        }
    }
    return rows;
}

TEST(RectFrame, EdgesStartingOffTheOutputAreLeftOut) {
    struct Case {
        const char* name;
        int x, y, w, h;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"whole",
         2,
         3,
         5,
         4,
         {"..........", "..........", "..........", "..#####...", "..#...#...", "..#...#...", "..#####...",
          ".........."}},
        {"x = -1: only the right edge",
         -1,
         2,
         5,
         4,
         {"..........", "..........", "...#......", "...#......", "...#......", "...#......", "..........",
          ".........."}},
        {"y = -1: only the bottom edge",
         2,
         -1,
         5,
         4,
         {"..........", "..........", "..#####...", "..........", "..........", "..........", "..........",
          ".........."}},
        {"both -1: nothing",
         -1,
         -1,
         5,
         4,
         {"..........", "..........", "..........", "..........", "..........", "..........", "..........",
          ".........."}},
        {"right edge left of the output too: nothing",
         -6,
         2,
         5,
         4,
         {"..........", "..........", "..........", "..........", "..........", "..........", "..........",
          ".........."}},
    };
    harness::HeadlessRenderer window(kWidth, kHeight);
    ASSERT_TRUE(window.IsReady());
    SDL_Renderer* renderer = GetSDLRenderer();
    for (const Case& c : cases) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        DrawRectFrame(c.x, c.y, c.w, c.h, TColor{1, 0, 0, 1});
        EXPECT_EQ(ReadOutput(), c.expected) << c.name;
        // The fills keep the renderer's own draw colour.
        Uint8 r = 1, g = 1, b = 1, a = 1;
        SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
        EXPECT_EQ(r + g + b, 0) << c.name;
        EXPECT_EQ(a, 255) << c.name;
    }
}

// A renderer SDL cannot make leaves a record without one. Drawing on that record still goes to SDL,
// which refuses a renderer that does not exist: nothing is drawn and nothing breaks.
TEST(RectFrame, ARecordWithoutAnSdlRendererDrawsNothing) {
    TRenderer* record = CreateRenderer(nullptr);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetRenderer(), nullptr);
    EXPECT_FALSE(record->HasVSync());
    EXPECT_TRUE(harness::LogContains("renderer failed: "));
    SDL_ClearError();
    DrawRectFrame(0, 0, 4, 4, TColor{1, 0, 0, 1});
    EXPECT_STRNE(SDL_GetError(), "");
    DestroyRenderer();
}

} // namespace
