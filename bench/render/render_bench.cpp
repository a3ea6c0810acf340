// Drawing speed: frames per second of a 20,000-triangle stage-like scene (lit meshes with a shadow
// map, fog, a particle fountain, a text label) at 1280x720 into an offscreen target, with a finish
// each frame so the figure is the GPU's (on CI, Mesa's software renderer; LP_NUM_THREADS sets its
// thread count).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Window.h"

namespace {

using namespace engine;

// The mesh is found by a prefixed name, such as primitive:torus. BuildStage needs the returned
// renderer to read the mesh's triangle count.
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

// Returns the triangle count of the meshes placed. shadowResolution 0 switches shadows off.
size_t BuildStage(World& world, int shadowResolution) {
    Object* camera = world.CreateObject("Main Camera");
    camera->GetTransform().SetPosition({0, 7, -14});
    camera->GetTransform().LookAt({0, 1, 6});
    camera->AddComponent<Camera>()->farClip = 200;
    Object* sun = world.CreateObject("Sun");
    sun->GetTransform().SetEulerAngles({50, -35, 0});
    auto* light = sun->AddComponent<Light>();
    // The resolution doubles as the switch: 2048 draws shadows with a map of that size, while 0
    // turns them off and leaves the size unused.
    light->shadows = shadowResolution > 0;
    light->shadowResolution = shadowResolution;

    size_t triangles = 0;
    // Counts only the meshes passed to it, so particles and the label are not part of the total.
    auto count = [&](MeshRenderer* r) { triangles += r->mesh->Data().TriangleCount(); };
    count(Prop(world, "plane", {0, 0, 10}, {6, 1, 6}, {0.4f, 0.7f, 0.3f, 1}));
    const char* kinds[] = {"sphere", "capsule", "box", "cylinder", "star", "torus", "cone", "ramp"};
    // The loop ends on the triangle total, not on a number of props, so the total is at least
    // 20,000 and passes it by less than the last mesh's count. Rows of eight, 3 units apart, are
    // added for as long as that takes: prop 9 stands at x = -7.5, z = 3. Changing a primitive's
    // detail therefore changes how many props are drawn.
    for (int i = 0; triangles < 20000; ++i) {
        float x = static_cast<float>(i % 8) * 3.0f - 10.5f;
        float z = static_cast<float>(i / 8) * 3.0f;
        glm::vec4 color(0.3f + 0.1f * static_cast<float>(i % 7), 0.4f,
                        0.9f - 0.1f * static_cast<float>(i % 5), 1);
        count(Prop(world, kinds[i % 8], {x, 0.8f, z}, glm::vec3(1.2f), color));
    }

    Object* fountain = world.CreateObject("Fountain");
    fountain->GetTransform().SetPosition({0, 0.5f, 5});
    fountain->GetTransform().SetEulerAngles({-90, 0, 0});
    auto* ps = fountain->AddComponent<ParticleSystem>();
    // 120 a second living 1.5 seconds levels off near 180 particles.
    ps->emissionRate = 120;
    ps->startLifetime = 1.5f;
    ps->startSpeed = MinMax(6, 8);
    ps->startSize = 0.3f;
    ps->gravityModifier = 1;
    ps->shapeAngle = 12;
    Object* label = world.CreateObject("Label");
    label->GetTransform().SetPosition({0, 5, 5});
    label->AddComponent<TextMesh>()->text = "Stage 1-1";
    return triangles;
}

void BM_RenderStage720p(benchmark::State& state) {
    RegisterRenderTypes();
    WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    // The window can be tiny because the scene is drawn into the 1280x720 offscreen target set
    // below. With vsync off, no frame waits for a display.
    options.width = 64;
    options.height = 64;
    std::string why;
    auto window = Window::Create(options, &why);
    if (!window) {
        state.SkipWithError(("no GL context: " + why).c_str());
        return;
    }
    auto world = std::make_unique<World>();
    auto* render = world->AddSystem<RenderSystem>(*world, *window);
    render->SetOffscreenSize(1280, 720);
    RenderSettings settings;
    settings.fogEnabled = true;
    settings.fogStart = 20;
    settings.fogEnd = 90;
    render->SetSettings(settings);
    size_t triangles = BuildStage(*world, static_cast<int>(state.range(0)));
    for (int i = 0; i < 5; ++i) world->Step(1.0f / 60.0f);  // uploads, glyphs, particles under way
    // Waits for the warm-up's GPU work, which would otherwise be charged to the first timed frame.
    glFinish();
    for (auto _ : state) {
        world->Step(1.0f / 60.0f);
        // GL calls may return before the drawing is done. Without this wait the loop would time
        // the queueing of commands and not the rendering.
        glFinish();
    }
    // The rate uses wall time because of UseRealTime below; CPU time would leave out the spells
    // this thread spends waiting in glFinish.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["sceneTriangles"] = static_cast<double>(triangles);
    state.counters["drawCalls"] = render->Stats().drawCalls;
    // Destroyed while the window is still alive, as the render system refers to it. render must
    // not be used after this.
    world.reset();
}
// The argument is the shadow map's resolution; 0 draws without shadows.
BENCHMARK(BM_RenderStage720p)
    ->ArgName("shadowMap")
    ->Arg(2048)
    ->Arg(1024)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace
