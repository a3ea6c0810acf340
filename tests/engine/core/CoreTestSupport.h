#pragma once
// Shared pieces of the core tests: a probe component that records every callback into one event
// list, a fixture that builds a world and clears the list, and helpers to step frames.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine::test {

// One frame that runs exactly one physics step at the default fixed step.
inline constexpr float kStep = 0.02f;

inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

inline void Record(std::string event) {
    Events().push_back(std::move(event));
}

// The events since the last call, space separated, and the list emptied.
inline std::string TakeEvents() {
    std::string joined;
    for (const auto& e : Events()) joined += (joined.empty() ? "" : " ") + e;
    Events().clear();
    return joined;
}

// Records "label:callback" for every lifecycle callback and runs the optional hook after it.
// Hooks can be given before the component exists (see AddProbe), so they see OnCreate too.
class Probe : public Component {
    ENGINE_COMPONENT(Probe, Component)
  public:
    using Hook = std::function<void(Probe&)>;
    std::string label = "probe";
    Hook onCreate, onEnable, onDisable, onFirstFrame, onPhysicsStep, onUpdate, onLateUpdate, onDestroy;
    int updates = 0;

    Probe() {
        if (PendingSetup()) {
            Hook setup = std::move(PendingSetup());
            PendingSetup() = nullptr;
            setup(*this);
        }
    }
    static Hook& PendingSetup() {
        static Hook hook;
        return hook;
    }

    void OnCreate() override { Note("create", onCreate); }
    void OnEnable() override { Note("enable", onEnable); }
    void OnDisable() override { Note("disable", onDisable); }
    void OnFirstFrame() override { Note("first", onFirstFrame); }
    void OnPhysicsStep() override { Note("physics", onPhysicsStep); }
    void OnUpdate() override {
        ++updates;
        Note("update", onUpdate);
    }
    void OnLateUpdate() override { Note("late", onLateUpdate); }
    void OnDestroy() override { Note("destroy", onDestroy); }

    static void Describe(TypeBuilder<Probe>& t) { t.Field("label", &Probe::label); }

  private:
    void Note(const char* what, const Hook& hook) {
        Record(label + ":" + what);
        if (hook) hook(*this);
    }
};

// A probe type that runs before everything else.
class EarlyProbe : public Probe {
    ENGINE_COMPONENT(EarlyProbe, Probe)
  public:
    static void Describe(TypeBuilder<EarlyProbe>& t) { t.ExecutionOrder(-100); }
};

// Adds a probe whose label and hooks are in place before its OnCreate runs.
template <typename P = Probe>
P* AddProbe(Object* object, std::string label, Probe::Hook setup = {}) {
    Probe::PendingSetup() = [label = std::move(label), setup = std::move(setup)](Probe& p) {
        p.label = label;
        if (setup) setup(p);
    };
    return object->AddComponent<P>();
}

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Events().clear();
        world.AddEndOfFrameHook([] { Record("|"); });
    }
    void TearDown() override { Events().clear(); }

    void Frames(int count, float dt = kStep) {
        for (int i = 0; i < count; ++i) world.Step(dt);
    }

    World world;
};

}  // namespace engine::test
