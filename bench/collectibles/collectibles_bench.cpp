// A busy stage's pickups: two hundred of the shipped coins, stars and boxes spinning on a wide floor
// while the heroine's magnet volume sweeps through them and pulls them in. One iteration is one frame
// of game logic, physics and animation (no rendering); a second benchmark pays a coin effect, the
// pool's play and the award, per iteration.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/levelplay/TavoCommonEffectsManager.h"
#include "game/main/GameSetup.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct PickupStage {
    std::unique_ptr<engine::World> world;
    engine::Object* heroine = nullptr;
};

PickupStage BusyStage(int pickups) {
    game::RegisterGameTypes();
    PickupStage stage;
    stage.world = std::make_unique<engine::World>();
    engine::World& world = *stage.world;
    auto* library = world.AddSystem<engine::ContentLibrary>(std::string(TAVO_SOURCE_DIR) + "/content");
    world.SetSceneSource(library);
    world.GetTime().SetFixedDeltaTime(library->Project().FixedTimestep());
    world.AddSystem<engine::PhysicsSystem>(world)->LoadSettings(library->Project().Section("physics"));
    world.AddSystem<engine::AnimationSystem>(world);
    library->InstantiatePrefab(world, "CommonEffects", world.CreateObject("RequiredLevelObjects"));
    engine::Object* floor = world.CreateObject("Floor");
    floor->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<engine::BoxCollider>()->size = {120.0f, 1.0f, 120.0f};
    // A stand-in heroine far from the pickups, with a magnet volume like the real one's.
    stage.heroine = world.CreateObject("Player", world.CreateObject("PlayerContainer"));
    stage.heroine->SetTag("Untagged");  // pulls, never collects: the stage stays busy
    stage.heroine->GetTransform().SetPosition({0.0f, 0.0f, -40.0f});
    stage.heroine->AddComponent<engine::Rigidbody>()->isKinematic = true;
    engine::Object* magnet = world.CreateObject("PowerUp_Magnet", stage.heroine);
    magnet->SetTag("MagnetTrigger");
    auto* field = magnet->AddComponent<engine::SphereCollider>();
    field->isTrigger = true;
    field->radius = 6.0f;
    const char* kinds[] = {"Coin",       "Coin", "Coin",         "Coin_Medium",
                           "Coin_Large", "Star", "PowerUpBox_1", "ExtraLife"};
    for (int i = 0; i < pickups; ++i) {
        const float x = -30.0f + 3.0f * static_cast<float>(i % 20);
        const float z = -15.0f + 3.0f * static_cast<float>(i / 20);
        library->InstantiatePrefab(world, kinds[i % 8], glm::vec3(x, 0.0f, z),
                                   glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    for (int i = 0; i < 120; ++i) world.Step(kFrame);  // past first frames and pool building
    return stage;
}

// Arguments: pickups, and whether the magnet sweeps through them. The sweep is the worst case: the
// stand-in never collects, so the pulled pickups pile up on her and their triggers all overlap one
// another (the physics' trigger pairs are most of that frame).
void BM_TwoHundredPickupsFrame(benchmark::State& state) {
    PickupStage stage = BusyStage(static_cast<int>(state.range(0)));
    const bool sweep = state.range(1) != 0;
    double t = 0.0;
    for (auto _ : state) {
        t += kFrame;
        if (sweep)
            stage.heroine->GetTransform().SetPosition(
                {30.0f * static_cast<float>(std::sin(t * 0.5)), 0.0f, 0.0f});
        stage.world->Step(kFrame);
    }
    state.SetLabel(std::to_string(state.range(0)) +
                   (sweep ? " pickups, magnet sweeping" : " pickups at rest"));
}
BENCHMARK(BM_TwoHundredPickupsFrame)->Args({200, 0})->Args({200, 1})->Unit(benchmark::kMicrosecond);

void BM_CoinEffectAward(benchmark::State& state) {
    PickupStage stage = BusyStage(0);
    auto* effects = game::TavoCommonEffectsManager::Find(*stage.world);
    const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
    for (auto _ : state) {
        effects->PlayEffectAtLocation("Coin_PickUp_Effect", glm::vec3(0.0f), none);
        game::TavoGlobalVariables::lives = 5;
    }
}
BENCHMARK(BM_CoinEffectAward)->Unit(benchmark::kMicrosecond);

}  // namespace
