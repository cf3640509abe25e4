/*
 * Test helpers around the game: a clock whose tick source returns a value the test sets, guards
 * that change the data root, an environment variable or an SDL video window and undo it in their
 * destructors, temporary folders recorded and removed together, file and image writers, log
 * reading, and a wrapper that starts the real game in-process and steps its loop. The clock, the
 * renderer and the started game are process-wide, so these objects act on shared state rather than
 * on state of their own.
 */
#include "harness/harness.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/app_config.h"
#include "app/clock.h"
#include "app/display_modes.h"
#include "app/log.h"
#include "app/renderer.h"
#include "map/logos_window.h"
#include "map/main_menu.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "windows/window_manager.h"

namespace harness {
namespace {
// The one time value behind every SteppedClock: a second clock overwrites the first one's time,
// and whichever is destroyed first calls SetTickSource(nullptr) for both.
uint32_t gNow = 0;
uint32_t SteppedTicks() {
    return gNow;
}
} // namespace

namespace {
// A function-local static, so the list exists on the first MakeTempFolder call, whatever the order
// of static initialisation; folders pile up until RemoveTempFolders clears them.
std::vector<std::string>& TempFoldersOfTest() {
    static std::vector<std::string> folders;
    return folders;
}
} // namespace

void RemoveTempFolders() {
    // The error_code overload keeps a missing or undeletable folder from throwing; the list is
    // cleared either way.
    std::error_code ignored;
    for (const std::string& folder : TempFoldersOfTest()) {
        std::filesystem::remove_all(folder, ignored);
    }
    TempFoldersOfTest().clear();
}

// The time is set before the source is installed, so the first tick read already gives startMs.
SteppedClock::SteppedClock(uint32_t startMs) {
    gNow = startMs;
    SetTickSource(&SteppedTicks);
}

SteppedClock::~SteppedClock() {
    SetTickSource(nullptr);
}

// Unsigned, so it wraps: 4294967000 advanced by 1000 reads 704.
void SteppedClock::Advance(uint32_t ms) {
    gNow += ms;
}

void SteppedClock::Reset(uint32_t ms) {
    gNow = ms;
}

uint32_t SteppedClock::Now() const {
    return gNow;
}

ScopedDataRoot::ScopedDataRoot(const std::string& folder) {
    char cwd[4096];
    // When getcwd fails (a path longer than the 4096-byte buffer), the saved folder stays empty
    // and the destructor skips its chdir.
    if (getcwd(cwd, sizeof(cwd)) != nullptr) {
        mPreviousWorkingFolder = cwd;
    }
    SetDataRoot(folder);
}

ScopedDataRoot::~ScopedDataRoot() {
    SetDataRoot("");
    // A destructor cannot report failure, so a failed return to the saved folder aborts the
    // process.
    if (!mPreviousWorkingFolder.empty() && chdir(mPreviousWorkingFolder.c_str()) != 0) {
        std::abort();
    }
}

std::string TestDataHome() {
    const char* home = std::getenv("XDG_DATA_HOME");
    // An unset XDG_DATA_HOME gives "".
    return home != nullptr ? home : "";
}

std::string UserFolder() {
    return TAppConfig::Get()->GetUserFolder();
}

std::string MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "verdanel-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX of the writable buffer in place, so pattern then holds
    // the created folder's name; failure aborts.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    TempFoldersOfTest().push_back(pattern);
    return pattern;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // A path that cannot be opened yields no bytes, so the result is "".
    out << in.rdbuf();
    return out.str();
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    // This overload throws on failure; a failed open or write of the file returns false instead.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

bool PathExists(const std::string& path) {
    return std::filesystem::exists(path);
}

std::string FileShorterThanItsSize() {
    for (const char* path :
         {"/sys/devices/system/cpu/online", "/sys/kernel/profiling", "/sys/kernel/mm/transparent_hugepage/enabled"}) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            continue;
        }
        const auto claimed = std::filesystem::file_size(path, error);
        if (!error && ReadFile(path).size() < claimed) {
            return path;
        }
    }
    return "";
}

bool WriteImageFile(const std::string& path, int w, int h, const std::function<uint32_t(int, int)>& argb) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return false;
    }
    for (int y = 0; y < h; ++y) {
        // Rows are addressed by pitch, which may exceed w * 4, so each row starts at its own
        // offset.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x) {
            row[x] = argb(x, y);
        }
    }
    // Case-sensitive, and the path must be longer than the suffix: "shot.JPG" and ".jpg" are both
    // saved as PNG.
    const bool jpg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
    const int saved = jpg ? IMG_SaveJPG(surface, path.c_str(), 100) : IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return saved == 0;
}

std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    // A missing log gives no lines.
    std::istringstream in(ReadFile(UserFolder() + "/log.txt"));
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool LogContains(const std::string& text) {
    for (const std::string& line : LogLines()) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

::testing::AssertionResult HasLinesInOrder(const std::vector<std::string>& lines,
                                           const std::vector<std::string>& wanted) {
    // One cursor moves forward only, and a match is consumed: lines {a, b, a} satisfy wanted {a,
    // a}, but wanted {b, b} fails at the second b.
    size_t at = 0;
    for (const std::string& want : wanted) {
        while (at < lines.size() && lines[at] != want) {
            ++at;
        }
        if (at == lines.size()) {
            return ::testing::AssertionFailure() << "missing or out of order: \"" << want << "\"";
        }
        ++at;
    }
    return ::testing::AssertionSuccess();
}

std::vector<std::string> StartUpProgressLines(bool splash) {
    // "load settings complete" is listed twice, so HasLinesInOrder needs two such lines in the
    // log.
    std::vector<std::string> lines = {
        "int start",
        "load ui/interface.xml complete",
        "load settings complete",
        "load stages complete",
        "load fonts complete",
        "load sounds complete",
        "load settings complete",
        "load userinfo complete",
        "InitGameToSettings complete",
        "load rewards complete",
        "load tilesets complete",
        "LayoutsInit complete",
        "int complete",
        splash ? "run logos window" : "run mainmenu window",
    };
    return lines;
}

std::string FixtureFolder() {
    return SourceFolder() + "/tests/data";
}

RunningGame::RunningGame(TSplash splash) {
    // Pacing is off before StartUp runs and restored in the destructor.
    SetFramePacing(false);
    mStartResult = StartUp();
    mRunning = mStartResult == 0;
    TMyWindowManager* manager = TMyWindowManager::Get();
    // The splash is replaced only when start-up succeeded and its newest screen is a TLogosWindow.
    if (mRunning && splash == kSkipSplash && manager != nullptr && !manager->GetScreens().empty() &&
        dynamic_cast<TLogosWindow*>(manager->GetScreens().back()) != nullptr) {
        // What start-up shows first without splash images.
        manager->ShowScreen(std::make_unique<TMainMenu>(), true, 0);
    }
}

RunningGame::~RunningGame() {
    Shutdown();
    SetFramePacing(true);
}

void RunningGame::Step(int frames) {
    // Stops early once the game is shut down, so frames after Shutdown are skipped.
    for (int frame = 0; frame < frames && mRunning; ++frame) {
        RunLoopStep();
    }
}

void RunningGame::StepWithoutDrawing(int frames) {
    SetFrameDrawing(false);
    Step(frames);
    SetFrameDrawing(true);
}

void RunningGame::Shutdown() {
    // The flag makes ::Shutdown run at most once, whether the test calls Shutdown or the
    // destructor does.
    if (mRunning) {
        mRunning = false;
        ::Shutdown();
    }
}

void KeepOpenGlLibrariesLoaded() {
    for (const char* library : {"libGL.so.1", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        // RTLD_NODELETE keeps each library mapped after its last dlclose; a library that cannot be
        // loaded is ignored.
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
    }
}

void UseDesignSizedWindow() {
    TAppConfig::Get()->SetDisplayMode(1366, 768, false);
    // The renderer learns the new size from the window events.
    SDL_PumpEvents();
    RefreshRenderScale();
}

HeadlessRenderer::HeadlessRenderer(int width, int height) {
    // The window is attempted even when the subsystem fails; mInited decides whether the
    // destructor quits it.
    mInited = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    mWindow = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    CreateRenderer(mWindow);
}

HeadlessRenderer::~HeadlessRenderer() {
    // The renderer goes before the window it was made for.
    DestroyRenderer();
    if (mWindow != nullptr) {
        SDL_DestroyWindow(mWindow);
    }
    if (mInited) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool HeadlessRenderer::IsReady() const {
    return GetSDLRenderer() != nullptr;
}

bool WriteSolidPng(const std::string& path, int width, int height, uint32_t argb) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return false;
    }
    // The surface is ARGB8888, so the colour value is written unchanged into every pixel.
    SDL_FillRect(surface, nullptr, argb);
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace harness

namespace harness {

ScopedEnv::ScopedEnv(const char* name, const char* value) : mName(name) {
    // The previous value is copied before setenv or unsetenv can change the string getenv
    // returned.
    if (const char* previous = std::getenv(name)) {
        mPrevious = previous;
        mHadValue = true;
    }
    if (value != nullptr) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

ScopedEnv::~ScopedEnv() {
    if (mHadValue) {
        setenv(mName.c_str(), mPrevious.c_str(), 1);
    } else {
        unsetenv(mName.c_str());
    }
}

} // namespace harness
