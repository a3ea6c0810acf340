#pragma once
// The shipped enemy prefabs on ground built in code, with every game type registered, the
// project's physics layers, the effects catalogue and a stand-in heroine: a tagged capsule moved
// by hand, so each test puts her exactly where its case needs her.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/main/GameSetup.h"

namespace game::test {

inline constexpr float kFrame = 1.0f / 60.0f;

class ShippedEnemies : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        TavoGlobalVariables::ResetToInitialValues();
        sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Warning) problems.emplace_back(line);
        });
        library = world.AddSystem<engine::ContentLibrary>(std::string(TAVO_SOURCE_DIR) + "/content");
        world.SetSceneSource(library);
        world.GetTime().SetFixedDeltaTime(library->Project().FixedTimestep());
        physics = world.AddSystem<engine::PhysicsSystem>(world);
        physics->LoadSettings(library->Project().Section("physics"));
        world.AddSystem<engine::AnimationSystem>(world);
        engine::Object* required = world.CreateObject("RequiredLevelObjects");
        library->InstantiatePrefab(world, "CommonEffects", required);
        engine::Object* container = world.CreateObject("PlayerContainer");
        heroine = world.CreateObject("Player", container);
        heroine->SetTag("Player");
        heroine->SetLayer(8);
        heroine->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* capsule = heroine->AddComponent<engine::CapsuleCollider>();
        capsule->center = {0.0f, 1.0f, 0.0f};
        PutHeroine({0.0f, 0.0f, -40.0f});
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink_);
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    }

    engine::Object* Spawn(const std::string& prefab, const glm::vec3& at, float yaw = 0.0f) {
        engine::Object* o = library->InstantiatePrefab(world, prefab, at,
                                                       engine::AngleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
        EXPECT_NE(o, nullptr) << prefab;
        return o;
    }
    // A box on the Ground layer, as the stages build floors and walls.
    engine::Object* Block(const std::string& name, const glm::vec3& centre, const glm::vec3& size) {
        engine::Object* b = world.CreateObject(name);
        b->SetLayer(12);
        b->GetTransform().SetPosition(centre);
        b->AddComponent<engine::BoxCollider>()->size = size;
        return b;
    }
    void PutHeroine(const glm::vec3& feet) { heroine->GetTransform().SetPosition(feet); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    static std::string State(engine::Object* o) {
        return std::string(o->GetComponent<engine::Animator>()->CurrentStateName());
    }
    // Runs until the body's animator shows `state`, for at most `seconds`; whether it did.
    bool RunUntilState(engine::Object* o, const std::string& state, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            world.Step(kFrame);
            if (State(o) == state) return true;
        }
        return false;
    }

    engine::World world;
    engine::ContentLibrary* library = nullptr;
    engine::PhysicsSystem* physics = nullptr;
    engine::Object* heroine = nullptr;
    std::vector<std::string> problems;

  private:
    int sink_ = 0;
};

}  // namespace game::test
