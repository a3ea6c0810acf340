// Drawing the game's real stages (the test stages and the dressed first stage) at 1280x720, uncapped, into
// the window of the offscreen video driver: frames per second, draw calls, shadow casters, and the main
// thread's time in the frame (the game's code and the renderer's submission) apart from the time the GPU
// needs to finish. On CI the GPU is Mesa's software renderer; LP_NUM_THREADS sets its thread count.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "game/main/GameSetup.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

void BM_Stage(benchmark::State& state, const std::string& scene) {
    static bool registered = false;
    if (!registered) game::RegisterGameTypes();
    registered = true;
    CommandLine options;
    options.scene = scene;
    options.prefs = ":memory:";
    options.seed = 1;
    options.width = 1280;
    options.height = 720;
    // Another content folder, to time an older renderer and this one on the same scenes.
    if (const char* content = std::getenv("TAVO_BENCH_CONTENT")) options.content = content;
    Application app(options);
    if (!app.Init()) {
        state.SkipWithError("the application did not start (no GL context?)");
        return;
    }
    game::InstallGame(app);
    World& world = app.GetWorld();
    auto* render = world.GetSystem<RenderSystem>();
    if (!render || !world.LoadSceneNow(scene)) {
        state.SkipWithError(("cannot load " + scene).c_str());
        return;
    }
    // The window's own size, whatever the display: the offscreen driver may not resize it.
    render->SetOffscreenSize(1280, 720);
    render->SetRenderScale(static_cast<float>(state.range(0)) / 100.0f);
    for (int i = 0; i < 30; ++i) {
        world.Step(1.0f / 60.0f);
        glFinish();
    }
    double stepSeconds = 0.0;
    double renderSeconds = 0.0;
    for (auto _ : state) {
        auto start = Clock::now();
        world.Step(1.0f / 60.0f);
        auto stepped = Clock::now();
        render->GetWindow().SwapBuffers();
        glFinish();
        stepSeconds += std::chrono::duration<double>(stepped - start).count();
        renderSeconds += render->Stats().submitMilliseconds / 1000.0;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = render->Stats().drawCalls;
    state.counters["shadowCasters"] = render->Stats().shadowCasters;
    // Main thread: the whole step, and the renderer's share of it (culling, sorting, GL calls,
    // and any wait the driver imposes on them).
    state.counters["mainMs"] = stepSeconds * 1000.0 / frames;
    state.counters["submitMs"] = renderSeconds * 1000.0 / frames;
}

// The argument is the 3D view's render scale in percent.
BENCHMARK_CAPTURE(BM_Stage, TestStage, std::string("TestStage"))
    ->ArgName("scale")
    ->Arg(100)
    ->Arg(75)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Stage, level1_1, std::string("level1-1"))
    ->ArgName("scale")
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Stage, TriggerStage, std::string("TriggerStage"))
    ->ArgName("scale")
    ->Arg(100)
    ->Arg(75)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

}  // namespace
