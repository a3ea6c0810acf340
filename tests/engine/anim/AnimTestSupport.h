/*
 * Builds the fixtures the animation tests share. AnimWorld parses a controller, puts it on one
 * object beside a Probe, and steps the world; curves then write the Probe's fields and events
 * reach its handlers, which append to one ordered list. Tests read the fields and that list to see
 * what played.
 */
#pragma once
// A small world with an animated object, and a component that records what animation events call.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine::test {

class Probe : public Component {
    ENGINE_COMPONENT(Probe, Component)
  public:
    float alpha = 1.0f;
    glm::vec4 tint{1.0f};
    int32_t level = 0;
    std::vector<std::string> calls;

    void Hit() { calls.push_back("Hit"); }
    void Ping(int32_t v) { calls.push_back("Ping" + std::to_string(v)); }
    // Records tenths as a whole number, so 1.5 becomes "Scale15" and no float formatting enters
    // the comparison.
    void Scale(float v) { calls.push_back("Scale" + std::to_string(static_cast<int>(v * 10))); }
    void Say(std::string_view s) { calls.push_back("Say:" + std::string(s)); }
    // Matches the whole string, argument included: "Ping7" is counted, "Ping" would not match it.
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

    static void Describe(TypeBuilder<Probe>& t) {
        t.Field("alpha", &Probe::alpha);
        t.Field("tint", &Probe::tint);
        t.Field("level", &Probe::level);
        t.Message("Hit", &Probe::Hit);
        t.Message("Ping", &Probe::Ping);
        t.Message("Scale", &Probe::Scale);
        t.Message("Say", &Probe::Say);
    }
};

inline AnimatorControllerHandle ControllerFrom(const std::string& text) {
    std::vector<std::string> errors;
    auto controller = AnimatorController::FromJson(Json::parse(text), "Test", errors);
    // Marks the running test as failed but does not stop it; the caller still gets the handle,
    // which may be null.
    for (const auto& e : errors) ADD_FAILURE() << e;
    return controller;
}

inline AnimationClipHandle ClipFrom(const std::string& text) {
    std::vector<std::string> errors;
    auto clip = AnimationClip::FromJson(Json::parse(text), "", "test clip", errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    return clip;
}

struct AnimWorld {
    World world;
    Object* object = nullptr;
    Probe* probe = nullptr;
    Animator* animator = nullptr;

    explicit AnimWorld(const std::string& controller) {
        // Stepping the world advances animators through this system. Tests that call
        // Animator::Update themselves choose each step directly.
        world.AddSystem<AnimationSystem>(world);
        object = world.CreateObject("Hero");
        probe = object->AddComponent<Probe>();
        animator = object->AddComponent<Animator>();
        animator->SetController(ControllerFrom(controller));
    }
    // Runs n equal steps, so the time covered is n x dt before any time scale.
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

}  // namespace engine::test
