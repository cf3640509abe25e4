// The operating-system cursor made from a picture of the data: shown as soon as it is made, kept by
// whoever made it, and replaced by SDL's own when its keeper lets it go. SDL's dummy driver makes no
// cursors, so this runs on a plain X server.

#include <gtest/gtest.h>

#include <SDL.h>
#include <string>

#include "app/app_config.h"
#include "harness/harness.h"
#include "harness/x_server.h"
#include "windows/color_cursor.h"

namespace {

TEST(SystemCursor, ShownFromItsPictureUntilItsKeeperLetsItGo) {
    const std::string work = harness::MakeTempFolder();
    harness::TChild server;
    const int number = harness::StartXServer(server, 320, 240, work + "/xvfb.txt");
    ASSERT_GE(number, 0) << "Xvfb did not start: " << harness::ReadFile(work + "/xvfb.txt");
    const std::string displayName = ":" + std::to_string(number);
    harness::ScopedEnv display("DISPLAY", displayName.c_str());
    harness::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    ASSERT_TRUE(harness::WriteSolidPng(work + "/assets/c/arrow.png", 8, 8, 0xFFFF0000));
    harness::ScopedDataRoot root(work);
    ASSERT_TRUE(SetWorkingFolderToExe());
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        TSdlCursor arrow = SetColorCursor("c/arrow", 2, 3);
        ASSERT_TRUE(arrow) << SDL_GetError();
        EXPECT_EQ(SDL_GetCursor(), arrow.get());
        // No picture, no cursor: the one shown stays.
        EXPECT_FALSE(SetColorCursor("c/none", 0, 0));
        EXPECT_EQ(SDL_GetCursor(), arrow.get());
        // A name with a dot is taken as it is.
        TSdlCursor named = SetColorCursor("c/arrow.png", 0, 0);
        ASSERT_TRUE(named);
        EXPECT_EQ(SDL_GetCursor(), named.get());
        named.reset();
        EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor());
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
