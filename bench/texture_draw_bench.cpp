// 1,000 textured images per frame drawn through TTexture::Draw, against the same draws made directly with
// SDL on the same renderer; prints both and their ratio.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "app/renderer.h"
#include "graphics/render_state.h"
#include "graphics/texture.h"

namespace {

constexpr int kImagesPerFrame = 1000;
constexpr int kImageSize = 32;

// The window, renderer and one 32 x 32 texture shared by both benchmarks.
struct Scene {
    SDL_Window* window = nullptr;
    TTextureHandle texture;

    // Stops at the first failure and returns false; main then still calls Close, which checks the
    // window for null before destroying it.
    bool Open() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            return false;
        }
        window = SDL_CreateWindow("bench", 0, 0, 1366, 768, SDL_WINDOW_HIDDEN);
        if (window == nullptr || CreateRenderer(window)->GetRenderer() == nullptr) {
            return false;
        }
        texture = CreateBlankTexture(kImageSize, kImageSize, TTexture::kAccessStreaming);
        uint32_t* pixels = nullptr;
        int pitch = 0;
        if (!texture || !texture->Lock(pixels, pitch)) {
            return false;
        }
        // The top byte is 0x80 for half alpha, bits 16 to 23 take x * 8 and the low byte takes y *
        // 8, so x = 31 gives 248 and never spills into the next byte.
        for (int y = 0; y < kImageSize; ++y) {
            for (int x = 0; x < kImageSize; ++x) {
                pixels[y * pitch + x] = 0x80000000u | static_cast<uint32_t>(x * 8 << 16 | y * 8);
            }
        }
        texture->Unlock();
        return true;
    }

    void Close() {
        texture.Reset();
        DestroyRenderer();
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }
};

Scene gScene;

// Keeps each 32-pixel image inside the 1366-wide window: i = 100 gives 3700 % 1334 = 1032.
float PositionX(int i) {
    return static_cast<float>((i * 37) % (1366 - kImageSize));
}
// The same for the 768-pixel height: i = 100 gives 5300 % 736 = 148.
float PositionY(int i) {
    return static_cast<float>((i * 53) % (768 - kImageSize));
}

void EngineDraws(benchmark::State& state) {
    TRenderState render;
    const TFloatPoint origin;
    render.Init(&origin, 0.9f, 1.0f, 0);
    for (auto _ : state) {
        SDL_RenderClear(GetSDLRenderer());
        for (int i = 0; i < kImagesPerFrame; ++i) {
            render.SetTranslation(PositionX(i), PositionY(i));
            gScene.texture->Draw(render);
        }
        // Flushing makes SDL run its batched commands inside the timed iteration, so the drawing
        // is counted rather than left queued; nothing is presented.
        SDL_RenderFlush(GetSDLRenderer());
    }
}
BENCHMARK(EngineDraws)->Unit(benchmark::kMicrosecond);

void RawSdlDraws(benchmark::State& state) {
    SDL_Renderer* renderer = GetSDLRenderer();
    SDL_Texture* texture = gScene.texture->GetSDLTexture();
    // The modes are set once, outside the loop, so only the copies are timed. The alpha of 229 is
    // 0.9 × 255 rounded down.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 229);
    const SDL_Rect source{0, 0, kImageSize, kImageSize};
    // With an angle of 0 and no flip, the centre does not move anything.
    const SDL_FPoint centre{0, 0};
    for (auto _ : state) {
        SDL_RenderClear(renderer);
        for (int i = 0; i < kImagesPerFrame; ++i) {
            const SDL_FRect dst{PositionX(i), PositionY(i), kImageSize, kImageSize};
            SDL_RenderCopyExF(renderer, texture, &source, &dst, 0.0, &centre, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(renderer);
    }
}
BENCHMARK(RawSdlDraws)->Unit(benchmark::kMicrosecond);

// Prints as usual and keeps each benchmark's time per frame for the closing ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Only iteration runs are kept, not aggregate rows. A benchmark seen again overwrites its
    // time, which is in microseconds as registered.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                mTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
    }

    void PrintRatio() const {
        auto engine = mTimes.find("EngineDraws"), raw = mTimes.find("RawSdlDraws");
        // This returns without printing when either benchmark did not run (for example when a
        // filter left it out), or when the raw time would make the division meaningless.
        if (engine == mTimes.end() || raw == mTimes.end() || raw->second <= 0) {
            return;
        }
        std::printf("engine %.1f us per frame, raw SDL %.1f us per frame, ratio %.3f\n", engine->second, raw->second,
                    engine->second / raw->second);
    }

private:
    std::map<std::string, double> mTimes;
};

} // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps any value already set by the caller. Otherwise a dummy display and
    // the software renderer let the benchmark run with no screen.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (!gScene.Open()) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        gScene.Close();
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    gScene.Close();
    benchmark::Shutdown();
    return 0;
}
