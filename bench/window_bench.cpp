// What a player without a graphics card pays: the real game in a real X window, presenting included.
// Each size gets an X server of its own (Xvfb, no GPU) and a new process of this program that starts the
// game there as the player's start does (SDL's X11 driver, the renderer the game chooses itself, the
// shipped data, a fresh per-user folder) and measures it on the real clock with the game's own pacing:
// the time from exec to the first present (with the processor time and peak memory spent until then),
// processor time per frame and frames a second in the main
// menu, on the map, on the game screen during the play script and with a dialog over the board, the
// slowest frames of the play script, idle processor use in the menu and on the game screen, and the
// process's peak resident memory.
//
//   build-release/bin/window_bench          1366 x 768, then 1024 x 768 (the picture scaled)
//   window_bench --smoke                    one short pass at 1366 x 768, to prove it runs; fails when the
//                                           dialog over the board costs over 1.25 frames of the play script
//                                           (the game thread's processor time, software renderer only)
//   window_bench --start-up                 the start-up alone at both sizes, five new processes each
//   window_bench --opengl [--smoke|...]     the same through SDL's OpenGL renderer, kept even over a
//                                           software rasterizer (llvmpipe's figures, not a card's)
//   window_bench --inside W H [--smoke|--start-up]   the measuring side, started by the above in its X server
//   window_bench --inside W H --instructions  the short pass on a stepped clock, for an instruction counter
//                                           (bench/phase_instructions.sh)

#include <SDL.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/renderer.h"
#include "app/string_utils.h"
#include "app/user_info.h"
#include "bench_report.h"
#include "data/user_records.h"
#include "game/growth/play_script.h"
#include "game_seams.h"
#include "harness/child_process.h"
#include "harness/harness.h"
#include "harness/x_server.h"
#include "map/main_menu.h"
#include "map/map_window.h"
#include "screens/screen_openers.h"
#include "shell/main_loop.h"
#include "shell/startup_seams.h"
#include "windows/window_manager.h"

namespace {

using bench::MillisecondsSince;
using bench::Percentile;
using bench::TSteady;

constexpr const char* kExecTimeVariable = "VERDANEL_BENCH_EXEC_NS";
// Set to "opengl" for the measuring side: the renderer choice keeps OpenGL over a software rasterizer.
constexpr const char* kRendererVariable = "VERDANEL_TEST_RENDERER";
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
// A dialog over the board costs about what a frame of the play script does (both draw the board; the
// dialog's panel and page are put down as one copy once the page stands still). Far above, something the
// dialog draws has got dearer: drawn a piece at a time every frame, the sanitized tree's dialog costs 1.4 to
// 1.7 frames. Both figures are the game thread's processor time (the dialog's of its cheapest round), so a
// busy machine weighs on them alike. The limit holds for SDL's software renderer, where the game thread draws every
// pixel; through OpenGL over a software rasterizer most of a frame is the rasterizer's own threads, shared between the
// cores as the machine allows, and the ratio is printed only.
constexpr double kDialogOverPlayLimit = 1.25;
// The dialog is measured this many times, each round for the phase's duration; the cheapest round counts.
constexpr int kDialogRounds = 3;

// The game's pacing waits in SDL_Delay; the time it waited is taken off a frame's wall time, so a frame
// costs what its events, update, draw and present cost. Only the game loop's own waits: the audio thread
// sleeps in SDL_Delay too, and its 100 ms would be taken off whichever frame it ended in.
thread_local double gDelayedMs = 0;

double TakeDelayedMilliseconds() {
    const double delayed = gDelayedMs;
    gDelayedMs = 0;
    return delayed;
}

uint64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
}

} // namespace

extern "C" void SDL_Delay(Uint32 ms) {
    using TDelay = void (*)(Uint32);
    static const auto real = reinterpret_cast<TDelay>(dlsym(RTLD_NEXT, "SDL_Delay"));
    const TSteady::time_point start = TSteady::now();
    if (real != nullptr) {
        real(ms);
    }
    gDelayedMs += MillisecondsSince(start);
}

namespace {

// A phase's frames on the real clock: processor time of the whole process and of the game's own thread,
// wall time, and each frame's own cost (the pacing's wait left out).
struct TPhaseResult {
    double cpuSeconds = 0;
    double threadCpuSeconds = 0;
    double wallSeconds = 0;
    std::vector<double> frameMs;
    rusage usage{}; // the phase's own share: user and system time, faults, context switches
};

// Processor seconds of the calling thread: the game's loop, its drawing on the software renderer included.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// What the kernel counted between two readings of the process's usage.
rusage UsageSince(const rusage& start) {
    rusage now{};
    getrusage(RUSAGE_SELF, &now);
    rusage spent{};
    timersub(&now.ru_utime, &start.ru_utime, &spent.ru_utime);
    timersub(&now.ru_stime, &start.ru_stime, &spent.ru_stime);
    spent.ru_minflt = now.ru_minflt - start.ru_minflt;
    spent.ru_majflt = now.ru_majflt - start.ru_majflt;
    spent.ru_nvcsw = now.ru_nvcsw - start.ru_nvcsw;
    spent.ru_nivcsw = now.ru_nivcsw - start.ru_nivcsw;
    return spent;
}

TPhaseResult RunFor(harness::RunningGame& game, double seconds, int maxFrames,
                    const std::function<void()>& beforeFrame = {}) {
    TPhaseResult result;
    rusage usageAtStart{};
    getrusage(RUSAGE_SELF, &usageAtStart);
    const double cpuAtStart = bench::ProcessCpuSeconds();
    const double threadCpuAtStart = ThreadCpuSeconds();
    const TSteady::time_point start = TSteady::now();
    while (MillisecondsSince(start) < seconds * 1000.0 && static_cast<int>(result.frameMs.size()) < maxFrames) {
        if (beforeFrame) {
            beforeFrame();
        }
        TakeDelayedMilliseconds();
        const TSteady::time_point frameStart = TSteady::now();
        game.Step();
        result.frameMs.push_back(MillisecondsSince(frameStart) - TakeDelayedMilliseconds());
    }
    result.wallSeconds = MillisecondsSince(start) / 1000.0;
    result.cpuSeconds = bench::ProcessCpuSeconds() - cpuAtStart;
    result.threadCpuSeconds = ThreadCpuSeconds() - threadCpuAtStart;
    result.usage = UsageSince(usageAtStart);
    return result;
}

std::string TopScreenNote() {
    const TMyWindowManager* manager = TMyWindowManager::FindInstance();
    if (manager == nullptr || manager->GetScreens().empty()) {
        return "no screen shown";
    }
    std::string note = "screen id " + std::to_string(manager->GetScreens().back()->mId);
    for (const TMyWindow* popup : manager->GetPopups()) {
        note += ", popup id " + std::to_string(popup->mId);
    }
    return note;
}

double CpuMsPerFrame(const TPhaseResult& result) {
    return 1000.0 * result.cpuSeconds / static_cast<double>(std::max<size_t>(1, result.frameMs.size()));
}

double ThreadCpuMsPerFrame(const TPhaseResult& result) {
    return 1000.0 * result.threadCpuSeconds / static_cast<double>(std::max<size_t>(1, result.frameMs.size()));
}

// Whether the game draws with SDL's software renderer, the one the dialog's limit was measured on.
bool DrawsInSoftware() {
    SDL_RendererInfo renderer{};
    return SDL_GetRendererInfo(GetSDLRenderer(), &renderer) == 0 && renderer.name != nullptr &&
           std::strcmp(renderer.name, "software") == 0;
}

// The kernel's side of a phase, a frame at a time: a cost that instruction counters in user space miss
// (page faults from buffers mapped and unmapped each frame, time in system calls) shows here.
void PrintUsage(const TPhaseResult& result) {
    const double frames = static_cast<double>(std::max<size_t>(1, result.frameMs.size()));
    const rusage& usage = result.usage;
    std::printf("  %-28s user %5.2f ms   sys %5.2f ms   %7.1f minor faults   %4.2f major   %5.2f / %5.2f switches "
                "(voluntary / not) a frame\n",
                "its kernel side", 1000.0 * Seconds(usage.ru_utime) / frames, 1000.0 * Seconds(usage.ru_stime) / frames,
                static_cast<double>(usage.ru_minflt) / frames, static_cast<double>(usage.ru_majflt) / frames,
                static_cast<double>(usage.ru_nvcsw) / frames, static_cast<double>(usage.ru_nivcsw) / frames);
}

void PrintFrames(const char* phase, const TPhaseResult& result) {
    const double frames = static_cast<double>(std::max<size_t>(1, result.frameMs.size()));
    std::printf("%-30s %6.2f ms processor a frame (%.2f ms the game thread)   %5.1f frames/s   %5.1f%% of a core   "
                "(%s)\n",
                phase, CpuMsPerFrame(result), ThreadCpuMsPerFrame(result), frames / std::max(result.wallSeconds, 1e-9),
                100.0 * result.cpuSeconds / std::max(result.wallSeconds, 1e-9), TopScreenNote().c_str());
    PrintUsage(result);
}

void PrintSlowest(const char* phase, const TPhaseResult& result) {
    const long over =
        std::count_if(result.frameMs.begin(), result.frameMs.end(), [](double ms) { return ms > kFrameBudgetMs; });
    std::printf("%-30s median %5.2f ms   p99 %5.2f ms   slowest %6.2f ms   %ld of %zu frames over 16.7 ms\n", phase,
                Percentile(result.frameMs, 0.5), Percentile(result.frameMs, 0.99), Percentile(result.frameMs, 1.0),
                over, result.frameMs.size());
}

void PrintIdle(const char* phase, const TPhaseResult& result) {
    std::printf("%-30s %5.1f%% of a core   (%.1f s, %zu frames, %s)\n", phase,
                100.0 * result.cpuSeconds / std::max(result.wallSeconds, 1e-9), result.wallSeconds,
                result.frameMs.size(), TopScreenNote().c_str());
    PrintUsage(result);
}

constexpr int kAnyFrames = 1 << 30;

bool IsTopScreen(int id) {
    const TMyWindowManager* manager = TMyWindowManager::FindInstance();
    return manager != nullptr && !manager->GetScreens().empty() && manager->GetScreens().back()->mId == id;
}

// Frames until the screen is on top (its fade in begun), then the settling time, so a phase measures the
// screen at rest.
void SettleOn(harness::RunningGame& game, int id, double settleSeconds) {
    const TSteady::time_point start = TSteady::now();
    while (!IsTopScreen(id) && MillisecondsSince(start) < 10000.0) {
        game.Step();
    }
    RunFor(game, settleSeconds, kAnyFrames);
}

// Seconds of each phase: a short pass proves the run works, the full one gives the figures. The short
// pass plays past the script's first strokes and keeps the dialog up for two seconds, so the two phases it
// compares are the board at play and enough frames to weigh.
struct TDurations {
    double settle = 1.0;
    // The dialog is measured once it has flown in and its page stands still, in either run.
    double dialogSettle = 1.0;
    double screen = 5.0;
    double idle = 20.0;
    double dialog = 5.0;
    int scriptFrames = playscript::TPlayScript::kCycleFrames;
};

// From the level's start, as the full run measures it, to 300 frames into the strokes.
constexpr int kSmokeScriptFrames = playscript::TPlayScript::kFirstStrokeFrame + 300;
constexpr int kCountedFrames = 60;

// What a run measures: everything, a short pass of everything, the start-up alone, or the same frames
// every time for counting instructions.
enum class TMode { kFull, kSmoke, kStartUp, kInstructions };

// The first step presents the first frame; its line gives the time since exec, the processor time and the
// peak memory spent until then.
void MeasureFirstPresent(harness::RunningGame& game) {
    const char* execNs = std::getenv(kExecTimeVariable);
    game.Step();
    const double firstPresentMs =
        execNs != nullptr ? static_cast<double>(MonotonicNanoseconds() - std::strtoull(execNs, nullptr, 10)) / 1e6
                          : -1.0;
    // On a loaded machine the wall time mostly waits for the processor; what start-up itself costs is this.
    const double firstPresentCpuMs = 1000.0 * bench::ProcessCpuSeconds();
    const double firstPresentPeakMb = bench::HighWaterMegabytes();
    SDL_RendererInfo renderer{};
    SDL_GetRendererInfo(GetSDLRenderer(), &renderer);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(GetSDLRenderer(), &width, &height);
    std::printf("window: %d x %d, renderer %s, framebuffer acceleration %s\n", width, height, renderer.name,
                SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION) != nullptr
                    ? SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION)
                    : "unset");
    std::printf("%-30s %8.1f ms   (%.0f ms processor, peak %.1f MB so far)\n", "exec to first present", firstPresentMs,
                firstPresentCpuMs, firstPresentPeakMb);
}

// Frames on the stepped clock, 1/60 s each, with nothing but the game in them.
void StepFrames(harness::RunningGame& game, harness::SteppedClock& clock, int frames,
                const std::function<void()>& beforeFrame = {}) {
    for (int frame = 0; frame < frames; ++frame) {
        if (beforeFrame) {
            beforeFrame();
        }
        clock.Advance(frame % 3 == 2 ? 16 : 17);
        game.Step();
    }
}

// The dialog's frames alone, in a function of their own for an instruction counter to watch (noipa: not
// inlined, and not folded with a phase of the same body, which would count both):
//   valgrind --tool=callgrind --toggle-collect='*CountedDialogFrames*' window_bench --inside W H --instructions
__attribute__((noipa)) void CountedDialogFrames(harness::RunningGame& game, harness::SteppedClock& clock) {
    StepFrames(game, clock, kCountedFrames);
}

// The play script's frames alone, the same way:
//   valgrind --tool=callgrind --toggle-collect='*CountedScriptFrames*' window_bench --inside W H --instructions
__attribute__((noipa)) void CountedScriptFrames(harness::RunningGame& game, harness::SteppedClock& clock,
                                                playscript::TPlayScript& script) {
    StepFrames(game, clock, kSmokeScriptFrames, [&script] { script.BeforeFrame(); });
}

// The board left alone after the play script, the same way.
constexpr int kIdleFrames = 60;
__attribute__((noipa)) void CountedIdleFrames(harness::RunningGame& game, harness::SteppedClock& clock) {
    StepFrames(game, clock, kIdleFrames);
}

// The phases of the short pass on the stepped clock and unpaced: each run draws the same frames, so the
// instructions of the play script, the game screen idle and the dialog over the board compare builds
// whatever else the machine runs.
int CountInstructions(harness::RunningGame& game, harness::SteppedClock& clock) {
    playscript::EnsurePlayer();
    ShowMainMenuScreen();
    StepFrames(game, clock, 60);
    ShowMapScreen();
    StepFrames(game, clock, 60);
    playscript::TPlayScript script;
    if (!script.Open(playscript::FindLargestLevel())) {
        std::printf("the largest level did not open\n");
        return 1;
    }
    CountedScriptFrames(game, clock, script);
    std::printf("play script: %d frames counted\n", kSmokeScriptFrames);
    for (const int popup : {kResultsWindowId, kLevelIntroId}) {
        TMyWindowManager::Get()->CloseById(popup);
    }
    CountedIdleFrames(game, clock);
    std::printf("game screen idle: %d frames counted\n", kIdleFrames);
    OpenHelpWindow(nullptr);
    StepFrames(game, clock, 60);
    CountedDialogFrames(game, clock);
    std::printf("dialog over the board: %d frames counted (%s)\n", kCountedFrames, TopScreenNote().c_str());
    return 0;
}

// The measuring side, inside its X server: the game started as the player starts it.
int MeasureInside(TMode mode) {
    const TDurations durations =
        mode == TMode::kSmoke ? TDurations{0.1, 1.0, 0.3, 0.3, 1.0, kSmokeScriptFrames} : TDurations{};
    SetSeams(std::make_unique<TGameSeams>());
    std::unique_ptr<harness::SteppedClock> clock;
    if (mode == TMode::kInstructions) {
        clock = std::make_unique<harness::SteppedClock>();
    }
    harness::RunningGame game(harness::RunningGame::kKeepSplash);
    if (game.GetStartResult() != 0) {
        std::printf("the game did not start\n");
        return 1;
    }
    if (clock) {
        const int result = CountInstructions(game, *clock);
        game.Shutdown();
        SetSeams(nullptr);
        return result;
    }
    MeasureFirstPresent(game);
    if (mode == TMode::kStartUp) {
        game.Shutdown();
        std::printf("%-30s %8.1f MB   (VmHWM, start-up and shutdown)\n", "peak resident memory",
                    bench::HighWaterMegabytes());
        SetSeams(nullptr);
        return 0;
    }
    SetFramePacing(true);

    playscript::EnsurePlayer();
    const auto screen = [&](const char* phase, void (*open)(), int id) {
        open();
        SettleOn(game, id, durations.settle);
        PrintFrames(phase, RunFor(game, durations.screen, kAnyFrames));
    };
    screen("main menu", &ShowMainMenuScreen, TMainMenu::kWindowId);
    PrintIdle("main menu idle", RunFor(game, durations.idle, kAnyFrames));
    screen("map", &ShowMapScreen, TMapWindow::kWindowId);

    playscript::TPlayScript script;
    if (!script.Open(playscript::FindLargestLevel())) {
        std::printf("the largest level did not open\n");
        return 1;
    }
    const TPhaseResult play = RunFor(game, 1e9, durations.scriptFrames, [&script] { script.BeforeFrame(); });
    PrintFrames("game screen, play script", play);
    PrintSlowest("  its frames", play);

    // The board left alone: nothing over it but the controls.
    TMyWindowManager* manager = TMyWindowManager::Get();
    for (const int popup : {kResultsWindowId, kLevelIntroId}) {
        manager->CloseById(popup);
    }
    SettleOn(game, kGameScreenId, durations.settle);
    PrintIdle("game screen idle", RunFor(game, durations.idle, kAnyFrames));

    OpenHelpWindow(nullptr);
    RunFor(game, durations.dialogSettle, kAnyFrames);
    // The dialog's short phase weighs most on the ratio: of a few rounds, the one whose frames cost the game
    // thread least, as a neighbour's burst only ever adds to a round.
    TPhaseResult dialog;
    for (int round = 0; round < kDialogRounds; ++round) {
        TPhaseResult next = RunFor(game, durations.dialog, kAnyFrames);
        if (round == 0 || ThreadCpuMsPerFrame(next) < ThreadCpuMsPerFrame(dialog)) {
            dialog = std::move(next);
        }
    }
    PrintFrames("dialog over the board", dialog);
    const double overPlay = ThreadCpuMsPerFrame(dialog) / std::max(ThreadCpuMsPerFrame(play), 1e-9);
    const bool limited = DrawsInSoftware();
    if (limited) {
        std::printf("%-30s %6.2f   (the game thread's processor a frame, this run; the smoke run fails above %.2f)\n",
                    "dialog over the board / play script", overPlay, kDialogOverPlayLimit);
    } else {
        std::printf("%-30s %6.2f   (the game thread's processor a frame, this run; printed only: the limit is "
                    "the software renderer's)\n",
                    "dialog over the board / play script", overPlay);
    }

    game.Shutdown();
    std::printf("%-30s %8.1f MB   (VmHWM, the whole process)\n", "peak resident memory", bench::HighWaterMegabytes());
    SetSeams(nullptr);
    if (mode == TMode::kSmoke && limited && overPlay > kDialogOverPlayLimit) {
        std::printf("the dialog over the board costs %.2f times a frame of the play script, over %.2f\n", overPlay,
                    kDialogOverPlayLimit);
        return 1;
    }
    return 0;
}

// Runs the measuring side in a new X server of that size; its lines go to this process's output.
bool MeasureAt(const char* self, int width, int height, TMode mode, bool openGl) {
    const bool smoke = mode == TMode::kSmoke;
    if (mode != TMode::kStartUp) {
        std::printf("\n== %d x %d\n", width, height);
    }
    std::fflush(stdout);
    harness::TChild server;
    const std::string serverLog = std::filesystem::temp_directory_path() / "verdanel-bench-xvfb.txt";
    const int display = harness::StartXServer(server, width, height, serverLog);
    if (display < 0) {
        std::printf("Xvfb did not start (see %s)\n", serverLog.c_str());
        return false;
    }
    std::vector<std::string> argv{self, "--inside", std::to_string(width), std::to_string(height)};
    if (mode != TMode::kFull) {
        argv.emplace_back(smoke ? "--smoke" : "--start-up");
    }
    // The player's environment: an X display and no renderer asked for (OpenGL when asked); no sound card.
    unsetenv("SDL_RENDER_DRIVER");
    std::vector<std::string> entries{"DISPLAY=:" + std::to_string(display), "SDL_VIDEODRIVER=x11",
                                     "SDL_AUDIODRIVER=dummy", "ALSOFT_DRIVERS=null",
                                     std::string(kExecTimeVariable) + "=" + std::to_string(MonotonicNanoseconds())};
    if (openGl) {
        entries.emplace_back("SDL_RENDER_DRIVER=opengl");
        entries.emplace_back(std::string(kRendererVariable) + "=opengl");
    }
    const pid_t game = harness::Spawn(argv, entries, "");
    const int status = game < 0 ? -1 : harness::WaitForExit(game, std::chrono::minutes(smoke ? 2 : 15));
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const std::string why =
            status == -1 ? "it did not start or end within the limit" : harness::DescribeStatus(status);
        std::printf("the measuring process failed: %s\n", why.c_str());
        return false;
    }
    return true;
}

// A fresh per-user folder, never the player's own; removed at the end.
std::string PrepareUserFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "verdanel-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr || setenv("XDG_DATA_HOME", pattern.c_str(), 1) != 0) {
        return {};
    }
    return pattern;
}

bool HasArgument(int argc, char** argv, const char* wanted) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], wanted) == 0) {
            return true;
        }
    }
    return false;
}

TMode ModeOf(int argc, char** argv) {
    if (HasArgument(argc, argv, "--start-up")) {
        return TMode::kStartUp;
    }
    if (HasArgument(argc, argv, "--instructions")) {
        return TMode::kInstructions;
    }
    const bool smoke = HasArgument(argc, argv, "--smoke") || HasArgument(argc, argv, "--benchmark_min_time=0");
    return smoke ? TMode::kSmoke : TMode::kFull;
}

} // namespace

int main(int argc, char** argv) {
    const TMode mode = ModeOf(argc, argv);
    // Line by line, so a run ended by a sanitizer's report keeps what it printed.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc > 1 && std::strcmp(argv[1], "--inside") == 0) {
        const char* renderer = std::getenv(kRendererVariable);
        const bool openGl = renderer != nullptr && std::strcmp(renderer, "opengl") == 0;
        AllowSoftwareRasterizer(openGl);
        if (openGl) {
            harness::KeepOpenGlLibrariesLoaded();
        }
        const std::string folder = PrepareUserFolder();
        const int result = folder.empty() ? 1 : MeasureInside(mode);
        TUserInfo::Release();
        RemoveUserRecords();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        return result;
    }
    std::error_code error;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
    const char* program = error ? argv[0] : self.c_str();
    std::printf("Verdanel real-window benchmark\n");
    std::printf("cpu: %s, %u cores, %d usable by this process, load %s\n", bench::CpuModel().c_str(),
                std::thread::hardware_concurrency(), bench::UsableCores(), bench::LoadAverage().c_str());
    std::printf("build: %s, commit %s%s\n", bench::BuildType().c_str(), bench::Commit().c_str(),
                mode == TMode::kSmoke     ? ", smoke run"
                : mode == TMode::kStartUp ? ", start-up alone"
                                          : "");
    const bool openGl = HasArgument(argc, argv, "--opengl");
    if (openGl) {
        std::printf("renderer: OpenGL asked for, kept over a software rasterizer\n");
    }
    std::fflush(stdout);
    if (mode == TMode::kSmoke) {
        return MeasureAt(program, 1366, 768, mode, openGl) ? 0 : 1;
    }
    // Start-up alone: five new processes at each size, each in an X server of its own.
    const int runs = mode == TMode::kStartUp ? 5 : 1;
    bool measured = true;
    for (const auto& [width, height] : {std::pair{1366, 768}, std::pair{1024, 768}}) {
        if (mode == TMode::kStartUp) {
            std::printf("\n== %d x %d, %d new processes\n", width, height, runs);
        }
        for (int run = 0; run < runs; ++run) {
            measured = MeasureAt(program, width, height, mode, openGl) && measured;
        }
    }
    return measured ? 0 : 1;
}
