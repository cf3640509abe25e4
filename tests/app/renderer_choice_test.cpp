// Which renderer the game draws with: an OpenGL renderer over a software rasterizer counts as none, and
// whenever SDL's software renderer draws, frames are presented through the window surface without OpenGL.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app/renderer.h"
#include "harness/harness.h"

namespace {

struct TRasterizerCase {
    const char* glRenderer;
    bool software;
};

// GL_RENDERER strings as drivers report them.
const TRasterizerCase kRasterizers[] = {
    {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
    {"LLVMPIPE", true},
    {"softpipe", true},
    {"Software Rasterizer (swrast)", true},
    {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
    {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
    {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
    {"virgl", false},
    {"", false},
    {nullptr, false},
};

TEST(RendererChoice, AnOpenGlRendererOverASoftwareRasterizerCountsAsNone) {
    for (const TRasterizerCase& c : kRasterizers) {
        SCOPED_TRACE(c.glRenderer != nullptr ? c.glRenderer : "(null)");
        EXPECT_EQ(IsSoftwareRasterizer(c.glRenderer), c.software);
    }
}

TEST(RendererChoice, TheSoftwareRendererPresentsWithoutOpenGlAndSaysWhy) {
    // The Part's hint value, as start-up sets it before any renderer exists.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    harness::HeadlessRenderer window(64, 48);
    ASSERT_TRUE(window.IsReady());
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(GetSDLRenderer(), &info), 0);
    EXPECT_STREQ(info.name, "software");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0");
    EXPECT_TRUE(harness::LogContains("renderer software: the software renderer was asked for"));
}

} // namespace
