// Character capsule moves on a 10,000-triangle level, many capsules at once, trigger traffic, and
// a busy stage's physics step.
#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/support/CountingAllocator.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

// The world's fixed step, the time passed to Step and the walkers' own dt all use this value. They
// must agree, or a walker would cover a distance that does not match the simulated time.
constexpr float kStep = 0.02f;

// A rolling grid of 72 × 72 vertices: 71 × 71 × 2 = 10,082 triangles over 142 × 142 units.
void BuildTerrain(World& world) {
    constexpr int n = 72;
    constexpr float spacing = 2.0f;
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            // Index 36 is the origin, so coordinates run from (0 - 36) * 2 = -72 to (71 - 36) * 2
            // = 70. The height stays within 0.6 of zero.
            float px = (x - n / 2) * spacing;
            float pz = (z - n / 2) * spacing;
            vertices.emplace_back(px, 0.6f * std::sin(px * 0.21f) * std::cos(pz * 0.17f), pz);
        }
    }
    for (int z = 0; z + 1 < n; ++z) {
        for (int x = 0; x + 1 < n; ++x) {
            // a and b are neighbours along x, c and d the same pair one row further in z: the
            // first cell gives 0, 1, 72, 73. Both triangles share the diagonal a-d and wind so
            // that their right-hand normals point up; swapping two indices would turn a face
            // downwards.
            uint32_t a = static_cast<uint32_t>(z * n + x);
            uint32_t b = a + 1;
            uint32_t c = a + n;
            uint32_t d = c + 1;
            indices.insert(indices.end(), {a, c, d, a, d, b});
        }
    }
    Object* level = world.CreateObject("Level");
    level->AddComponent<MeshCollider>()->SetTriangles(std::move(vertices), std::move(indices));
}

// Walks in a circle the way the character motor does (pushed down while grounded).
class CircleWalker : public Component {
    ENGINE_COMPONENT(CircleWalker, Component)
  public:
    float speed = 6.0f;
    float turn = 0.7f;  // rad/s
    float phase = 0.0f;
    float fall = 0.0f;
    // Not owned, and dereferenced on every physics step without a check, so it must be set before
    // an enabled walker is first stepped.
    CharacterCapsule* capsule = nullptr;
    void OnPhysicsStep() override { Walk(*capsule, kStep); }
    // Each step turns the heading by 0.7 * 0.02 = 0.014 rad and moves 6 * 0.02 = 0.12 units, so an
    // unobstructed path is a circle of radius 6 / 0.7, about 8.6 units. The grounded state is read
    // before Move, so it is the one the previous move left.
    void Walk(CharacterCapsule& c, float dt) {
        phase += turn * dt;
        glm::vec3 motion(std::cos(phase) * speed * dt, 0.0f, std::sin(phase) * speed * dt);
        if (c.IsGrounded()) {
            fall = 0.0f;
            // Pushing down by at least the horizontal distance keeps contact on descents of up to
            // 45 degrees, and stepOffset covers a drop of that height. Without the push the walker
            // would keep leaving the ground downhill and switch between walking and falling.
            motion.y -= std::max(c.stepOffset, glm::length(glm::vec2(motion.x, motion.z)));
        } else {
            // The speed is updated before it is applied: two airborne steps give -0.2 and -0.4, a
            // drop of 0.004 + 0.008 = 0.012 units. The limit of -20 is reached after 100 such
            // steps.
            fall = std::max(fall - 10.0f * dt, -20.0f);
            motion.y += fall * dt;
        }
        c.Move(motion);
    }
};

// Puts the capsule and its walker on one object, so a caller can reach the walker from the
// returned capsule. phase is the starting heading in radians.
CharacterCapsule* AddCapsule(World& world, const glm::vec3& at, float phase) {
    Object* o = world.CreateObject("Capsule");
    o->GetTransform().SetPosition(at);
    auto* capsule = o->AddComponent<CharacterCapsule>();
    capsule->center = {0.0f, 1.0f, 0.0f};
    auto* walker = o->AddComponent<CircleWalker>();
    walker->capsule = capsule;
    walker->phase = phase;
    return capsule;
}

void BM_CapsuleMoveOnMesh(benchmark::State& state) {
    World world;
    world.AddSystem<PhysicsSystem>(world);
    BuildTerrain(world);
    CharacterCapsule* capsule = AddCapsule(world, {0.0f, 1.0f, 0.0f}, 0.0f);
    auto* walker = capsule->GetObject().GetComponent<CircleWalker>();
    // Walk is called directly below and this world is not stepped, so the timing covers the move
    // alone, without a whole physics step around it.
    walker->SetEnabled(false);
    for (int i = 0; i < 20; ++i) walker->Walk(*capsule, kStep);
    for (auto _ : state) walker->Walk(*capsule, kStep);
    state.counters["moves/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Shows whether the last move ended on the ground, since falling costs something other than
    // walking.
    state.counters["grounded"] = capsule->IsGrounded() ? 1 : 0;
}
BENCHMARK(BM_CapsuleMoveOnMesh)->Unit(benchmark::kMicrosecond);

// One physics step (simulation and callbacks included) with N capsules walking on the mesh.
void BM_CapsulesOnMesh(benchmark::State& state) {
    World world;
    world.GetTime().SetFixedDeltaTime(kStep);
    world.AddSystem<PhysicsSystem>(world);
    BuildTerrain(world);
    int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        // Ten columns 12 units apart: capsule 99 stands at 9 * 12 - 54 = 54 on both axes. The
        // index as phase gives each one a different heading.
        AddCapsule(
            world,
            {static_cast<float>(i % 10) * 12.0f - 54.0f, 1.0f, static_cast<float>(i / 10) * 12.0f - 54.0f},
            static_cast<float>(i));
    }
    for (int i = 0; i < 20; ++i) world.Step(kStep);
    for (auto _ : state) world.Step(kStep);
    state.counters["moves/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CapsulesOnMesh)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// 200 trigger volumes with 100 capsules walking through them: the trigger pass each step.
void BM_TriggerTraffic(benchmark::State& state) {
    World world;
    world.GetTime().SetFixedDeltaTime(kStep);
    auto* physics = world.AddSystem<PhysicsSystem>(world);
    Object* ground = world.CreateObject("Ground");
    ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<BoxCollider>()->size = {200.0f, 1.0f, 200.0f};
    for (int i = 0; i < 200; ++i) {
        Object* o = world.CreateObject("Pickup");
        o->GetTransform().SetPosition(
            {static_cast<float>(i % 20) * 4.0f - 40.0f, 1.0f, static_cast<float>(i / 20) * 4.0f - 20.0f});
        auto* box = o->AddComponent<BoxCollider>();
        box->size = glm::vec3(2.5f);
        box->isTrigger = true;
    }
    for (int i = 0; i < 100; ++i) {
        // The spacing puts every capsule at the x and z of a pickup, so overlaps exist from the
        // start. Capsule 13 and pickup 26 both stand at x = -16, z = -16.
        AddCapsule(
            world,
            {static_cast<float>(i % 10) * 8.0f - 40.0f, 0.1f, static_cast<float>(i / 10) * 4.0f - 20.0f},
            static_cast<float>(i));
    }
    for (int i = 0; i < 50; ++i) world.Step(kStep);
    double pairs = 0;
    long before = static_cast<long>(bench::AllocationCount());
    for (auto _ : state) {
        world.Step(kStep);
        pairs += physics->TriggerPairCount();
    }
    state.counters["pairs/step"] = pairs / static_cast<double>(state.iterations());
    state.counters["allocs/step"] =
        static_cast<double>(static_cast<long>(bench::AllocationCount()) - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_TriggerTraffic)->Unit(benchmark::kMicrosecond);

// The physics share of a busy stage: 200 pickup triggers, 40 enemies on kinematic bodies with a
// touch volume each, 30 moving platforms, the heroine walking, one physics step.
class Shuttle : public Component {
    ENGINE_COMPONENT(Shuttle, Component)
  public:
    glm::vec3 start{0.0f};
    glm::vec3 span{0.0f};
    float rate = 1.0f;
    // The pose is computed from the physics time rather than added up, so it cannot drift: the
    // body swings span to either side of start. It needs a Rigidbody on the same object.
    void OnPhysicsStep() override {
        float t = static_cast<float>(GetWorld().GetTime().PhysicsTime());
        auto* rb = GetComponent<Rigidbody>();
        rb->MovePosition(start + span * std::sin(t * rate));
        rb->MoveRotation(glm::angleAxis(t * rate * 0.3f, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
};

void BM_BusyStageStep(benchmark::State& state) {
    World world;
    world.GetTime().SetFixedDeltaTime(kStep);
    world.AddSystem<PhysicsSystem>(world);
    BuildTerrain(world);
    for (int i = 0; i < 200; ++i) {
        Object* o = world.CreateObject("Coin");
        o->GetTransform().SetPosition(
            {static_cast<float>(i % 20) * 6.0f - 60.0f, 2.0f, static_cast<float>(i / 20) * 6.0f - 30.0f});
        auto* s = o->AddComponent<SphereCollider>();
        s->radius = 0.5f;
        s->isTrigger = true;
    }
    // start must equal the placed position, because Shuttle overwrites the position from it. The
    // touch volume is a child, so it travels with the body, and it is 1.2 times as large to reach
    // past the solid box.
    auto mover = [&](const char* name, glm::vec3 at, glm::vec3 size, glm::vec3 span, float rate, bool touch) {
        Object* o = world.CreateObject(name);
        o->GetTransform().SetPosition(at);
        o->AddComponent<BoxCollider>()->size = size;
        o->AddComponent<Rigidbody>()->isKinematic = true;
        auto* shuttle = o->AddComponent<Shuttle>();
        shuttle->start = at;
        shuttle->span = span;
        shuttle->rate = rate;
        if (touch) {
            Object* volume = world.CreateObject("EnemyTrigger", o);
            auto* box = volume->AddComponent<BoxCollider>();
            box->size = size * 1.2f;
            box->isTrigger = true;
        }
    };
    for (int i = 0; i < 40; ++i) {
        // Rates rise with the index, 0.80, 0.81 and so on, so the enemies fall out of phase
        // instead of moving as one block.
        mover("Enemy",
              {static_cast<float>(i % 8) * 14.0f - 56.0f, 1.5f, static_cast<float>(i / 8) * 14.0f - 28.0f},
              {1.0f, 1.0f, 1.0f}, {3.0f, 0.0f, 0.0f}, 0.8f + 0.01f * i, true);
    }
    for (int i = 0; i < 30; ++i) {
        mover("Platform",
              {static_cast<float>(i % 6) * 20.0f - 50.0f, 3.0f, static_cast<float>(i / 6) * 20.0f - 40.0f},
              {4.0f, 0.5f, 4.0f}, {0.0f, 2.0f, 4.0f}, 0.5f + 0.02f * i, false);
    }
    AddCapsule(world, {0.0f, 1.0f, 0.0f}, 0.0f);
    for (int i = 0; i < 50; ++i) world.Step(kStep);
    long before = static_cast<long>(bench::AllocationCount());
    for (auto _ : state) world.Step(kStep);
    state.counters["allocs/step"] =
        static_cast<double>(static_cast<long>(bench::AllocationCount()) - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_BusyStageStep)->Unit(benchmark::kMicrosecond);

}  // namespace
