// Which renderer the game draws with: an OpenGL renderer over a software rasterizer counts as none, and
// whenever SDL's software renderer draws, frames are presented through the window surface without OpenGL.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/renderer.h"
#include "harness/harness.h"
#include "harness/x_server.h"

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

struct TDeviceCase {
    std::vector<std::string> paths;
    bool graphicsDevice;
};

// Device files as machines list them.
const TDeviceCase kDevices[] = {
    {{"/dev/dri/card0", "/dev/dri/renderD128", "/dev/dri/by-path"}, true},
    {{"/dev/null", "/dev/dri/renderD129"}, true},
    {{"/dev/nvidiactl", "/dev/nvidia0", "/dev/nvidia-modeset"}, true},
    {{"/dev/nvidia1"}, true},
    // A display without a GPU (simpledrm, a server's management chip) has a card node and no render node.
    {{"/dev/dri/card0", "/dev/dri/by-path"}, false},
    {{"/dev/nvidiactl", "/dev/nvidia-uvm", "/dev/nvidia-modeset"}, false},
    {{"/dev/null", "/dev/tty0", "/dev/fb0", "/dev/shm"}, false},
    {{"/dev/renderD128", "/tmp/dev/dri/renderD128"}, false},
    {{}, false},
};

TEST(RendererChoice, OnlyARenderNodeOrAnNvidiaDeviceCountsAsAGraphicsDevice) {
    for (const TDeviceCase& c : kDevices) {
        std::string names;
        for (const std::string& path : c.paths) {
            names += path + " ";
        }
        SCOPED_TRACE(names);
        EXPECT_EQ(HasGraphicsDevice(c.paths), c.graphicsDevice);
    }
}

std::vector<std::string> NoDevices() {
    return {"/dev/null", "/dev/dri/card0"};
}

std::vector<std::string> ARenderNode() {
    return {"/dev/null", "/dev/dri/card0", "/dev/dri/renderD128"};
}

std::string LastRendererLine() {
    std::string last;
    for (const std::string& line : harness::LogLines()) {
        if (line.rfind("renderer ", 0) == 0 || line.rfind("accelerated renderer", 0) == 0) {
            last = line;
        }
    }
    return last;
}

struct TChoiceCase {
    const char* asked; // SDL_RENDER_DRIVER, null when unset
    TGraphicsDeviceLister devices;
    const char* logged;
};

// With no renderer asked for, a machine without a graphics device goes straight to the software renderer;
// one with a device still tries the accelerated renderer first (the dummy video driver has none to give).
const TChoiceCase kChoices[] = {
    {nullptr, &NoDevices, "renderer software: no graphics device"},
    {"", &NoDevices, "renderer software: no graphics device"},
    {nullptr, &ARenderNode, "renderer software: no accelerated renderer"},
    {"software", &ARenderNode, "renderer software: the software renderer was asked for"},
    {"opengl", &NoDevices, "renderer software: no accelerated renderer"},
};

TEST(RendererChoice, AMachineWithoutAGraphicsDeviceNeverTriesOpenGl) {
    for (const TChoiceCase& c : kChoices) {
        SCOPED_TRACE(c.asked != nullptr ? c.asked : "(unset)");
        harness::ScopedEnv driver("SDL_RENDER_DRIVER", c.asked);
        SetGraphicsDeviceLister(c.devices);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
        {
            harness::HeadlessRenderer window(64, 48);
            EXPECT_TRUE(window.IsReady());
            EXPECT_EQ(LastRendererLine().rfind(c.logged, 0), 0u) << LastRendererLine();
            EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0");
        }
        SetGraphicsDeviceLister(nullptr);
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

// On a plain X server with GLX, SDL's OpenGL renderer draws through Mesa's software rasterizer: the choice
// gives it up for the software renderer, unless the tests asked to keep it (to draw as players' cards do).
TEST(RendererChoice, OpenGlOverASoftwareRasterizerIsKeptOnlyWhenTheTestsAsk) {
    const std::string work = harness::MakeTempFolder();
    harness::TChild server;
    const int number = harness::StartXServer(server, 320, 240, work + "/xvfb.txt");
    ASSERT_GE(number, 0) << "Xvfb did not start: " << harness::ReadFile(work + "/xvfb.txt");
    harness::ScopedEnv display("DISPLAY", (":" + std::to_string(number)).c_str());
    harness::ScopedEnv video("SDL_VIDEODRIVER", "x11");
    harness::ScopedEnv driver("SDL_RENDER_DRIVER", "opengl");
    struct TKeepCase {
        bool allowed;
        const char* name;
        const char* logged;
    };
    const TKeepCase cases[] = {
        {false, "software", "renderer software: OpenGL draws with the software rasterizer llvmpipe"},
        {true, "opengl", "renderer opengl: llvmpipe"},
    };
    for (const TKeepCase& c : cases) {
        SCOPED_TRACE(c.name);
        AllowSoftwareRasterizer(c.allowed);
        {
            harness::HeadlessRenderer window(64, 48);
            ASSERT_TRUE(window.IsReady());
            SDL_RendererInfo info{};
            ASSERT_EQ(SDL_GetRendererInfo(GetSDLRenderer(), &info), 0);
            EXPECT_STREQ(info.name, c.name);
            EXPECT_EQ(GetRenderer()->IsSoftware(), !c.allowed);
            EXPECT_EQ(LastRendererLine().rfind(c.logged, 0), 0u) << LastRendererLine();
        }
        AllowSoftwareRasterizer(false);
    }
}

} // namespace
