// The shared main() of every test executable: the headless environment, and a fresh per-user
// data folder for every test.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "app/app_config.h"
#include "app/clock.h"
#include "app/display_modes.h"
#include "app/file_object.h"
#include "app/log_sdl.h"
#include "app/missing_names.h"
#include "app/renderer.h"
#include "app/sanitizer_exit_code.h"
#include "app/user_info.h"
#include "app/xml_reader.h"
#include "graphics/render_copy.h"
#include "harness/harness.h"
#include "harness/x_server.h"
#include "rooms/room_services.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "shell/startup_seams.h"
#include "windows/ui_info_holder.h"

namespace {

class FreshUserFolder : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& /*info*/) override {
        std::string pattern = (std::filesystem::temp_directory_path() / "verdanel-xdg-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        mFolder = pattern;
        setenv("XDG_DATA_HOME", mFolder.c_str(), 1);
    }

    void OnTestEnd(const testing::TestInfo& /*info*/) override {
        // Every test starts with a new log and configuration in its own folder. Shutdown's release,
        // without its settings save, takes every process-wide object: first through the seams the test
        // installed (the game's state among them), then through the engine's own, for a test whose
        // stand-ins only recorded the calls.
        ReleaseProcessState();
        SetSeams(nullptr);
        ReleaseProcessState();
        // What only tests change: the harness's hooks and the display values, after the textures of the
        // released windows and fonts are gone, then the renderer.
        SetUserInfoRecords(nullptr);
        TUIInfoHolder::ReleaseGlobal();
        ClearMissingNames();
        ForgetFarDrawReport();
        ReleaseXmlRoot();
        SetWriteFault(TWriteFault::None);
        SetLanguageName("");
        DestroyRenderer();
        ResetDisplay();
        GetLoopState() = TLoopState();
        SetTickSource(nullptr);
        SetDataRoot("");
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
        harness::RemoveTempFolders();
    }

    std::string mFolder;
};

// With VERDANEL_TEST_RENDERER=opengl the tests draw through SDL's OpenGL renderer, as players' cards do:
// on a plain X server of the dummy desktop's size with GLX, over whatever OpenGL the machine has (a
// software rasterizer here, which the renderer choice is told to keep). False when no server starts.
bool UseOpenGlIfAsked(harness::TChild& server) {
    const char* asked = std::getenv("VERDANEL_TEST_RENDERER");
    if (asked == nullptr || std::string(asked) != "opengl") {
        return true;
    }
    const std::string output = (std::filesystem::temp_directory_path() / "verdanel-test-xvfb.txt").string();
    const int display = harness::StartXServer(server, 1024, 768, output);
    if (display < 0) {
        std::fprintf(stderr, "VERDANEL_TEST_RENDERER=opengl: Xvfb did not start (see %s)\n", output.c_str());
        return false;
    }
    setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_RENDER_DRIVER", "opengl", 1);
    AllowSoftwareRasterizer(true);
    harness::KeepOpenGlLibrariesLoaded();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    harness::TChild server;
    if (!UseOpenGlIfAsked(server)) {
        return 1;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    EchoLogToSdl();
    // As the game does at start-up: every test may load objects that name the rooms' strategies.
    RegisterRoomServices();
    testing::InitGoogleTest(&argc, argv);
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new FreshUserFolder());
    return RUN_ALL_TESTS();
}
