// Engine core costs: the frame loop over many components, one message dispatch, and heap
// allocations in steady frames (counted by bench/support/CountingAllocator).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/support/CountingAllocator.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace {

using namespace engine;

// ---- frame overhead ------------------------------------------------------------------------------

class Spinner : public Component {
    ENGINE_COMPONENT(Spinner, Component)
  public:
    float angle = 0.0f;
    float speed = 1.0f;
    void OnPhysicsStep() override { speed *= 0.999f; }
    void OnUpdate() override { angle += speed; }
};

void BM_FrameOverhead(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) world.CreateObject("Spinner")->AddComponent<Spinner>();
    world.Step(0.02f);                       // first frames out of the way
    for (auto _ : state) world.Step(0.02f);  // one physics step and one update each
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["components"] = static_cast<double>(count);
}
BENCHMARK(BM_FrameOverhead)->Arg(10000)->Unit(benchmark::kMicrosecond);

// ---- message dispatch ----------------------------------------------------------------------------

class Bystander : public Component {
    ENGINE_COMPONENT(Bystander, Component)
  public:
    void Other() {}
    static void Describe(TypeBuilder<Bystander>& t) { t.Message("Other", &Bystander::Other); }
};

class Target : public Component {
    ENGINE_COMPONENT(Target, Component)
  public:
    int32_t total = 0;
    void Hit(int32_t amount) { total += amount; }
    static void Describe(TypeBuilder<Target>& t) { t.Message("Hit", &Target::Hit); }
};

void BM_SendMessage(benchmark::State& state) {
    World world;
    Object* object = world.CreateObject("Enemy");
    object->AddComponent<Bystander>();
    auto* target = object->AddComponent<Target>();
    object->AddComponent<Bystander>();
    for (auto _ : state) benchmark::DoNotOptimize(object->SendMessage("Hit", int32_t{1}));
    benchmark::DoNotOptimize(target->total);
}
BENCHMARK(BM_SendMessage);

// ---- allocations in steady frames ----------------------------------------------------------------

// Everything a busy stage does to the core each frame: routines waiting seconds, frames, the end
// of the frame, physics steps and conditions; a short routine started every frame; delayed calls,
// repeating and once; messages to self, up and down; and pooled objects switched off and on.
class Busy : public Component {
    ENGINE_COMPONENT(Busy, Component)
  public:
    int counter = 0;
    Object* partner = nullptr;

    void OnEnable() override {
        StopAllRoutines();  // re-enabling does not stop the old ones by itself
        StartRoutine(Seconds(), "seconds");
        StartRoutine(Frames());
        StartRoutine(Ends());
        StartRoutine(Steps());
        StartRoutine(Until());
        InvokeRepeating("Tick", 0.05f, 0.05f);
    }
    void OnDisable() override { CancelInvoke(); }
    void OnUpdate() override {
        StartRoutine(Short());
        if (!IsInvoking("Once")) Invoke("Once", 0.0f);
        if (partner) partner->SendMessage("Hit", int32_t{1});
        GetObject().SendMessageUpwards("Hit", int32_t{2});
        GetObject().BroadcastMessage("Ping");
    }
    void Tick() { ++counter; }
    void Once() { ++counter; }
    void Hit(int32_t amount) { counter += amount; }
    void Ping() { ++counter; }

    Routine Seconds() {
        for (;;) {
            co_await WaitSeconds(0.1);
            ++counter;
        }
    }
    Routine Frames() {
        for (;;) {
            co_await NextFrame();
            ++counter;
        }
    }
    Routine Ends() {
        for (;;) {
            co_await EndOfFrame();
            ++counter;
        }
    }
    Routine Steps() {
        for (;;) {
            co_await NextPhysicsStep();
            co_await Nested();
        }
    }
    Routine Nested() {
        ++counter;
        co_await NextFrame();
    }
    Routine Until() {
        for (;;) co_await WaitUntil([this] { return (counter & 7) == 0; });
    }
    Routine Short() {
        co_await NextFrame();
        ++counter;
    }

    static void Describe(TypeBuilder<Busy>& t) {
        t.Message("Tick", &Busy::Tick);
        t.Message("Once", &Busy::Once);
        t.Message("Hit", &Busy::Hit);
        t.Message("Ping", &Busy::Ping);
    }
};

// Keeps half of a pool switched on, turning one object off and another on every frame, as effect
// and enemy pools do, and flips one component's enabled flag.
class Pooler : public Component {
    ENGINE_COMPONENT(Pooler, Component)
  public:
    std::vector<Object*> pool;
    size_t next = 0;
    void OnUpdate() override {
        const size_t n = pool.size();
        pool[next]->SetActive(false);
        pool[(next + n / 2) % n]->SetActive(true);
        pool[(next + n / 4) % n]->GetComponent<Busy>()->SetEnabled(next % 2 == 0);
        next = (next + 1) % n;
    }
};

// Pooled objects, each a Busy root with a Busy child, so messages go up and down a level.
void BuildBusyWorld(World& world, int count) {
    auto* pooler = world.CreateObject("Pooler")->AddComponent<Pooler>();
    Object* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        Object* root = world.CreateObject("Pooled");
        root->AddComponent<Busy>()->partner = previous;
        world.CreateObject("Part", root)->AddComponent<Busy>()->partner = root;
        pooler->pool.push_back(root);
        previous = root;
    }
}

void BM_SteadyFrameAllocations(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    World world;
    BuildBusyWorld(world, 64);
    const float frame = 1.0f / 60.0f;
    for (int i = 0; i < 600; ++i) world.Step(frame);  // warm up: every list reaches its size

    size_t frames = 0;
    size_t before = bench::AllocationCount();
    for (auto _ : state) {
        world.Step(frame);
        ++frames;
    }
    size_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1));
    state.counters["routines"] = static_cast<double>(world.Routines().RunningCount());
    if (allocations != 0) {
        std::fprintf(stderr, "steady frames allocated %zu times in %zu frames\n", allocations, frames);
    }
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace
