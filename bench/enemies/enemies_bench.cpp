// A busy stage's enemies: forty of the shipped walkers, skulls, bullies, chasers and blockers on a
// wide floor, the heroine standing among them so their proximity volumes, probes and charges are
// all at work. One iteration is one frame of game logic, physics and animation (no rendering).
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/QuatUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/main/GameSetup.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<engine::World> BusyStage(int enemies) {
    game::RegisterGameTypes();
    auto world = std::make_unique<engine::World>();
    auto* library = world->AddSystem<engine::ContentLibrary>(std::string(TAVO_SOURCE_DIR) + "/content");
    world->SetSceneSource(library);
    world->GetTime().SetFixedDeltaTime(library->Project().FixedTimestep());
    world->AddSystem<engine::PhysicsSystem>(*world)->LoadSettings(library->Project().Section("physics"));
    world->AddSystem<engine::AnimationSystem>(*world);
    library->InstantiatePrefab(*world, "CommonEffects", world->CreateObject("RequiredLevelObjects"));
    engine::Object* floor = world->CreateObject("Floor");
    floor->SetLayer(12);
    floor->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<engine::BoxCollider>()->size = {120.0f, 1.0f, 120.0f};
    engine::Object* heroine = world->CreateObject("Player", world->CreateObject("PlayerContainer"));
    heroine->SetTag("Player");
    heroine->AddComponent<engine::Rigidbody>()->isKinematic = true;
    heroine->AddComponent<engine::CapsuleCollider>()->center = {0.0f, 1.0f, 0.0f};
    const char* kinds[] = {"Walker", "Walker", "Skull", "Bully", "Chaser", "Blocker"};
    for (int i = 0; i < enemies; ++i) {
        // A ring of rings around her, 5 to 25 units out.
        const float angle = 2.4f * static_cast<float>(i);
        const float radius = 5.0f + 20.0f * static_cast<float>(i) / static_cast<float>(enemies);
        const glm::vec3 at{radius * std::sin(angle), 0.0f, radius * std::cos(angle)};
        library->InstantiatePrefab(*world, kinds[i % 6], at,
                                   engine::AngleAxis(engine::kRad2Deg * angle, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    for (int i = 0; i < 120; ++i) world->Step(kFrame);  // past first frames and pool building
    return world;
}

void BM_FortyEnemiesFrame(benchmark::State& state) {
    auto world = BusyStage(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        game::TavoGlobalVariables::lives = 5;
        world->Step(kFrame);
    }
    state.SetLabel(std::to_string(state.range(0)) + " enemies");
}
BENCHMARK(BM_FortyEnemiesFrame)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
