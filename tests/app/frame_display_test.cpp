/*
 * Tests the display-mode set and the two functions that pick sizes from it. The set is filled from
 * a list of sizes and read back as sizes. ScanDisplayModes and ChooseDisplaySize each take fresh
 * TDisplayValues carrying the 1366 x 768 design size and the desktop size seen before start. Each
 * writes the chosen real, windowed and portrait values back into them, and ChooseDisplaySize also
 * returns the window size to open.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <string>
#include <vector>

#include "app/display_modes.h"

namespace {

struct Size {
    int width;
    int height;
};

bool operator==(const Size& a, const Size& b) {
    return a.width == b.width && a.height == b.height;
}

std::ostream& operator<<(std::ostream& out, const Size& size) {
    return out << size.width << "x" << size.height;
}

// Every size is added in the one pixel format the set keeps, so these modes differ only in size.
TDisplayModeSet MakeModes(const std::vector<Size>& sizes) {
    TDisplayModeSet modes;
    for (const Size& size : sizes) {
        modes.Add(static_cast<unsigned>(size.width), static_cast<unsigned>(size.height), SDL_PIXELFORMAT_RGB888);
    }
    return modes;
}

std::vector<Size> SizesOf(const TDisplayModeSet& modes) {
    std::vector<Size> sizes;
    for (const TDisplayMode& mode : modes.GetModes()) {
        sizes.push_back({static_cast<int>(mode.width), static_cast<int>(mode.height)});
    }
    return sizes;
}

TDisplayValues StartValues(Size desktop) {
    TDisplayValues display;
    display.mDesignWidth = 1366;
    display.mDesignHeight = 768;
    display.mWidthBeforeStart = desktop.width;
    display.mHeightBeforeStart = desktop.height;
    return display;
}

TEST(FrameDisplay, ModeSetOrdersByAreaAndKeepsEachSizeOnce) {
    struct Added {
        Size size;
        uint32_t format;
    };
    struct Case {
        const char* name;
        std::vector<Added> added;
        std::vector<Size> expected;
    };
    const uint32_t rgb = SDL_PIXELFORMAT_RGB888;
    const Case cases[] = {
        {"ascending area",
         {{{1920, 1080}, rgb}, {{800, 600}, rgb}, {{1366, 768}, rgb}},
         {{800, 600}, {1366, 768}, {1920, 1080}}},
        {"a size listed again (another refresh rate)", {{{1024, 768}, rgb}, {{1024, 768}, rgb}}, {{1024, 768}}},
        {"other pixel formats skipped", {{{1024, 768}, SDL_PIXELFORMAT_ARGB2101010}, {{800, 600}, rgb}}, {{800, 600}}},
        {"one mode per area: the first listed",
         {{{1280, 720}, rgb}, {{960, 960}, rgb}, {{1152, 800}, rgb}, {{800, 600}, rgb}},
         {{800, 600}, {1280, 720}}},
        {"an empty size is an area of 0 like any other", {{{0, 768}, rgb}, {{1024, 0}, rgb}}, {{0, 768}}},
    };
    // The set orders by area and keeps one mode per area, the first added. For example, 1280 x
    // 720, 960 x 960 and 1152 x 800 all cover 921600 pixels, so only 1280 x 720 stays. Likewise 0
    // x 768 and 1024 x 0 both have area 0, so only the first is kept.
    for (const Case& c : cases) {
        TDisplayModeSet modes;
        for (const Added& added : c.added) {
            modes.Add(static_cast<unsigned>(added.size.width), static_cast<unsigned>(added.size.height), added.format);
        }
        EXPECT_EQ(SizesOf(modes), c.expected) << c.name;
    }
}

// One desktop and mode list through the scan and the display update, windowed and full screen.
TEST(FrameDisplay, ChoosesRealAndWindowedSizes) {
    struct Case {
        const char* name;
        Size desktop;
        std::vector<Size> modes;
        Size scanReal;
        bool portrait;
        Size windowed;
        Size realWindowed;
        Size realFullscreen;
    };
    // Where no listed mode fits, the windowed size falls back to 800 x 600, as in the 2560 x 1440
    // and no-modes cases. On the 1366 x 768 desktop, 1024 x 576 is chosen because the mode equal
    // to the desktop is passed over.
    const Case cases[] = {
        {"1920 x 1080 with its own mode",
         {1920, 1080},
         {{800, 600}, {1024, 768}, {1280, 720}, {1366, 768}, {1920, 1080}},
         {1366, 768},
         false,
         {1280, 720},
         {1920, 1080},
         {1920, 1080}},
        {"first mode near the design aspect",
         {1920, 1080},
         {{800, 600}, {1024, 768}, {1280, 720}, {1366, 768}},
         {1366, 768},
         false,
         {1280, 720},
         {1920, 1080},
         {1920, 1080}},
        {"only 4:3 modes: the smallest that fits",
         {1920, 1080},
         {{1600, 1200}, {1024, 768}, {800, 600}},
         {1366, 768},
         false,
         {800, 600},
         {1920, 1080},
         {1920, 1080}},
        {"nothing fits the design size",
         {2560, 1440},
         {{1920, 1080}, {2560, 1440}},
         {1366, 768},
         false,
         {800, 600},
         {2560, 1440},
         {2560, 1440}},
        {"a mode as large as the desktop is not windowed",
         {1366, 768},
         {{1366, 768}, {1024, 576}},
         {1366, 768},
         false,
         {1024, 576},
         {1024, 600},
         {1366, 768}},
        {"1024 x 768 landscape desktop: the scan starts from 1280 x 768",
         {1024, 768},
         {{1024, 768}},
         {1280, 768},
         false,
         {800, 600},
         {1024, 600},
         {1024, 768}},
        {"desktop smaller than the fallbacks, which stay as they are",
         {640, 480},
         {{640, 480}},
         {1280, 768},
         false,
         {800, 600},
         {1024, 600},
         {640, 480}},
        {"no modes listed", {1280, 1024}, {}, {1280, 768}, false, {800, 600}, {1280, 1024}, {1280, 1024}},
        {"portrait desktop: no mode fits the design height",
         {768, 1366},
         {{768, 1366}, {600, 800}},
         {768, 1280},
         true,
         {800, 600},
         {768, 1366},
         {768, 1366}},
        {"small portrait desktop",
         {600, 1024},
         {{600, 1024}, {480, 640}},
         {768, 1280},
         true,
         {480, 640},
         {600, 1024},
         {600, 1024}},
    };
    // In these cases the scan's real size is the design 1366 x 768 when the desktop holds it in
    // both directions, and 1280 x 768 otherwise. On both portrait desktops it is 768 x 1280,
    // whatever modes are listed.
    for (const Case& c : cases) {
        const TDisplayModeSet modes = MakeModes(c.modes);
        TDisplayValues scanned = StartValues(c.desktop);
        ScanDisplayModes(scanned, modes);
        EXPECT_EQ((Size{scanned.mRealResolutionWidth, scanned.mRealResolutionHeight}), c.scanReal) << c.name;
        EXPECT_EQ(scanned.mPortrait, c.portrait) << c.name;
        EXPECT_EQ((Size{scanned.mWindowedResolutionWidth, scanned.mWindowedResolutionHeight}), c.windowed) << c.name;

        // Each pass starts from fresh values, so the windowed result cannot leak into the
        // full-screen one. In full screen the real size and the window both equal the desktop.
        // Windowed, the real size is the desktop except 1024 x 600 on the three desktops no larger
        // than 1366 x 768, and the window takes the scan's windowed size.
        for (bool fullscreen : {false, true}) {
            TDisplayValues display = StartValues(c.desktop);
            const TWindowSize window = ChooseDisplaySize(display, modes, fullscreen);
            const Size real{display.mRealResolutionWidth, display.mRealResolutionHeight};
            EXPECT_EQ(real, fullscreen ? c.realFullscreen : c.realWindowed) << c.name << " full screen " << fullscreen;
            EXPECT_EQ((Size{window.width, window.height}), fullscreen ? c.realFullscreen : c.windowed)
                << c.name << " full screen " << fullscreen;
        }
    }
}

} // namespace
