// What a story video costs the main thread per picture at 854 x 480: decoding a frame (every frame
// is decoded, shown or not), turning it into RGBA (only frames that are shown), and the player's
// whole frame at 60 frames a second over a 24 fps video, headless and drawn at 1280 x 720 (on the
// offscreen driver, which is Mesa's software GL here). The video is made here: soft gradients
// with shapes moving across them, about as hard to code as a rendered story scene.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/video/VideoDecoder.h"
#include "tests/engine/video/VideoTestWorld.h"

namespace {

using namespace engine;
using engine::testing::Rgb;

const std::vector<uint8_t>& StoryVideo() {
    static const std::vector<uint8_t> bytes = [] {
        engine::testing::TheoraSpec spec;
        spec.width = 854;
        spec.height = 480;
        spec.frames = 48;
        spec.pixel = [](int frame, int x, int y) {
            float t = frame / 24.0f;
            float dx = x - (200.0f + 300.0f * t), dy = y - (240.0f + 80.0f * std::sin(t * 3.0f));
            bool disc = dx * dx + dy * dy < 90.0f * 90.0f;
            bool bar = std::abs(x - (700.0f - 250.0f * t)) < 30.0f;
            if (disc) return Rgb{240, 200, 60};
            if (bar) return Rgb{40, 60, 160};
            return Rgb{static_cast<uint8_t>(60 + x / 6), static_cast<uint8_t>(90 + y / 4),
                       static_cast<uint8_t>(150 + (x + y) / 20)};
        };
        return engine::testing::WriteTheora(spec);
    }();
    return bytes;
}

std::unique_ptr<VideoDecoder> OpenStory(benchmark::State& state) {
    std::string error;
    auto video = VideoDecoder::Open(StoryVideo(), error);
    if (!video) state.SkipWithError(error.c_str());
    return video;
}

void BM_DecodeFrame(benchmark::State& state) {
    auto video = OpenStory(state);
    if (!video) return;
    std::string error;
    for (auto _ : state) {
        if (!video->DecodeNext(error)) {
            state.PauseTiming();
            video->Rewind(error);
            video->DecodeNext(error);
            state.ResumeTiming();
        }
    }
    state.counters["bytes/frame"] = static_cast<double>(StoryVideo().size()) / 48.0;
}
BENCHMARK(BM_DecodeFrame)->Unit(benchmark::kMillisecond);

void BM_ConvertFrame(benchmark::State& state) {
    auto video = OpenStory(state);
    if (!video) return;
    std::string error;
    video->DecodeNext(error);
    std::vector<uint8_t> rgba(854 * 480 * 4);
    YCbCrPicture picture = video->Picture();
    for (auto _ : state) {
        ConvertToRgba(picture, rgba.data());
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(BM_ConvertFrame)->Unit(benchmark::kMillisecond);

// A player on a headless world, asked for its picture every frame as the interface would.
void BM_PlayerAt60Fps(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    engine::testing::VideoTestWorld t;
    t.Write("video/story.ogv", StoryVideo());
    VideoPlayer* player = t.Player("video/story.ogv", true);
    for (auto _ : state) {
        t.world.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(player->CurrentFrame());
    }
}
BENCHMARK(BM_PlayerAt60Fps)->Unit(benchmark::kMillisecond);

// The interface drawn each frame into a hidden window's framebuffer, with the video over all of
// it: playing (a new picture converted and uploaded every 2.5 frames) or paused (drawn only).
void BM_DrawnFrame(benchmark::State& state) {
    const bool playing = state.range(0) != 0;
    Log::SetStderrEnabled(false);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return state.SkipWithError("no video driver");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_Window* window = SDL_CreateWindow("video", 0, 0, 1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        if (window) SDL_DestroyWindow(window);
        return state.SkipWithError("no GL 3.3 context");
    }
    {
        engine::testing::VideoTestWorld t;
        t.Write("video/story.ogv", StoryVideo());
        auto* ui = t.world.AddSystem<UiSystem>(t.world, UiSettings{t.root, {1280, 720}});
        Object* canvas = t.world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>()->referenceResolution = {1280, 720};
        canvas->AddComponent<RectTransform>();
        Object* screen = t.world.CreateObject("Screen", canvas);
        screen->SetActive(false);
        auto* rect = screen->AddComponent<RectTransform>();
        rect->anchorMin = glm::vec2(0.0f);
        rect->anchorMax = glm::vec2(1.0f);
        auto* player = screen->AddComponent<VideoPlayer>();
        player->clip = "video/story.ogv";
        player->isLooping = true;
        screen->SetActive(true);
        t.world.Step(1.0f / 60.0f);
        ui->Draw(1280, 720);
        if (!playing) player->Pause();
        for (auto _ : state) {
            t.world.Step(1.0f / 60.0f);
            ui->Draw(1280, 720);
            glFinish();
        }
        ui->ReleaseGraphics();
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_DrawnFrame)->ArgName("playing")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
