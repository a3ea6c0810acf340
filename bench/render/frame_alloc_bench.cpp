// Heap allocations in steady drawn frames: a lit, shadowed stage with still and moving props,
// particles and a 3D label, and over it a canvas with text and images, drawn into a window of the
// offscreen video driver. This binary's own code, the engine and the C++ library are counted (by
// the shared counting allocator); the GL driver's C allocations are not.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/support/CountingAllocator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// Turns its object every frame, so its shadow is drawn over the still casters' map each frame.
class Turner : public Component {
    ENGINE_COMPONENT(Turner, Component)
  public:
    // The angle is per update and not scaled by frame time, so the turn depends only on how many
    // frames have run.
    void OnUpdate() override { GetTransform().Rotate({0.0f, 2.0f, 0.0f}); }
};

// Each prop gets its own inline material, so its colour is set without touching the others. The
// renderer is returned so that the caller can add components to its object.
MeshRenderer* Prop(World& world, const char* mesh, glm::vec3 position, glm::vec3 scale, glm::vec4 color) {
    Object* o = world.CreateObject("Prop");
    o->GetTransform().SetPosition(position);
    o->GetTransform().SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = MeshRef::Named(std::string("primitive:") + mesh);
    Material m;
    m.color = color;
    r->material = MaterialRef::Inline(m);
    return r;
}

// Anchoring at the parent's zero corner with a centred pivot makes anchoredPosition the
// rectangle's centre, measured from that corner. The Coins rectangle, centre (200, 660) and size
// (300, 80), covers x from 50 to 350 and y from 620 to 700.
RectTransform* UiRect(World& world, Object& parent, const char* name, glm::vec2 center, glm::vec2 size) {
    Object* o = world.CreateObject(name, &parent);
    auto* rect = o->AddComponent<RectTransform>();
    rect->SetAnchorPoint(glm::vec2(0.0f));
    rect->pivot = glm::vec2(0.5f);
    rect->anchoredPosition = center;
    rect->sizeDelta = size;
    return rect;
}

void BuildWorld(World& world) {
    Object* camera = world.CreateObject("Main Camera");
    camera->GetTransform().SetPosition({0, 7, -14});
    camera->GetTransform().LookAt({0, 1, 6});
    camera->AddComponent<Camera>();
    Object* sun = world.CreateObject("Sun");
    sun->GetTransform().SetEulerAngles({50, -35, 0});
    sun->AddComponent<Light>();
    Prop(world, "plane", {0, 0, 10}, {6, 1, 6}, {0.4f, 0.7f, 0.3f, 1});
    const char* kinds[] = {"sphere", "capsule", "box", "cylinder"};
    // Six columns by four rows, with x from -7.5 to 7.5 and z from 0 to 9.
    for (int i = 0; i < 24; ++i) {
        auto* r = Prop(world, kinds[i % 4],
                       {static_cast<float>(i % 6) * 3.0f - 7.5f, 0.8f, static_cast<float>(i / 6) * 3.0f},
                       glm::vec3(1.2f), {0.3f + 0.02f * static_cast<float>(i), 0.4f, 0.8f, 1});
        // Props 0, 5, 10, 15 and 20 turn and the other 19 stay still. As 5 and the four kinds
        // share no factor, the turning ones include every kind.
        if (i % 5 == 0) r->GetObject().AddComponent<Turner>();
    }
    Object* fountain = world.CreateObject("Fountain");
    fountain->GetTransform().SetPosition({0, 0.5f, 5});
    fountain->GetTransform().SetEulerAngles({-90, 0, 0});
    auto* ps = fountain->AddComponent<ParticleSystem>();
    // At 60 a second and a lifetime of one second, the fountain levels off near 60 live particles,
    // with births matching deaths. Warm-up has to run past that point, or the growing particle
    // list could still allocate.
    ps->emissionRate = 60;
    ps->startLifetime = 1.0f;
    world.CreateObject("Label")->AddComponent<TextMesh>()->text = "Stage 1-1";

    Object* hud = world.CreateObject("HUDCanvas");
    hud->AddComponent<Canvas>();
    hud->AddComponent<RectTransform>();
    auto* coins = UiRect(world, *hud, "Coins", {200, 660}, {300, 80})->GetObject().AddComponent<Text>();
    coins->text = "x 42";
    coins->fontSize = 48;
    auto* icon = UiRect(world, *hud, "CoinIcon", {60, 660}, {64, 64})->GetObject().AddComponent<Image>();
    icon->sprite = "ui/button.png";
    UiRect(world, *hud, "Panel", {1100, 80}, {300, 100})->GetObject().AddComponent<Image>()->color = {0, 0, 0,
                                                                                                      0.5f};
}

void BM_DrawnFrameAllocations(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    RegisterRenderTypes();
    RegisterUiTypes();
    WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    std::string why;
    auto window = Window::Create(options, &why);
    // Without a GL context there is nothing to draw into, so the benchmark is reported as skipped
    // with the reason, before any world is built.
    if (!window) {
        state.SkipWithError(("no GL context: " + why).c_str());
        return;
    }
    auto world = std::make_unique<World>();
    auto* ui = world->AddSystem<UiSystem>(*world,
                                          UiSettings{std::string(TAVO_SOURCE_DIR) + "/content", {1280, 720}});
    auto* render = world->AddSystem<RenderSystem>(*world, *window);
    render->SetOffscreenSize(1280, 720);
    // The lambda keeps a plain pointer to the UI system, so it must not be called once the world
    // that holds that system is gone.
    render->AddOverlay([ui](int width, int height) { ui->Draw(width, height); });
    BuildWorld(*world);
    const float frame = 1.0f / 60.0f;
    // 300 frames are five simulated seconds, well past the particles' one-second lifetime.
    for (int i = 0; i < 300; ++i) world->Step(frame);  // warm up: every list reaches its size

    size_t frames = 0;
    size_t before = bench::AllocationCount();
    for (auto _ : state) {
        world->Step(frame);
        window->SwapBuffers();
        ++frames;
    }
    // The total is taken before the counters are filled in, because adding entries to that map
    // allocates too.
    size_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1));
    // The UI and render pointers come from the world, so both are last used before the reset
    // below.
    state.counters["drawCalls"] = render->Stats().drawCalls;
    if (allocations != 0)
        std::fprintf(stderr, "drawn frames allocated %zu times in %zu frames\n", allocations, frames);
    // Graphics are released while the window, and with it the GL context, still exists. The world
    // goes next because its render system was built on a reference to that window.
    ui->ReleaseGraphics();
    world.reset();
}
// The library may call the function several times while it searches for an iteration count, and
// each call builds and warms up a new stage.
BENCHMARK(BM_DrawnFrameAllocations)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
