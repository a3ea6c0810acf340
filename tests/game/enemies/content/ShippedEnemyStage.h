#pragma once
// The shipped enemy prefabs on ground built in code, on a headless stage with every system and no
// scene (so the game's types, the project's physics layers and the warnings logged come with it),
// the effects catalogue and a stand-in heroine: a tagged capsule moved by hand, so each test puts
// her exactly where its case needs her.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/TavoGlobalVariables.h"
#include "tests/support/HeadlessStage.h"

namespace game::test {

class ShippedEnemies : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(stage.Ready()) << stage.Error();
        ASSERT_NE(physics, nullptr);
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
        EXPECT_TRUE(stage.Problems().empty()) << ::testing::PrintToString(stage.Problems());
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
    void Frames(int count) { stage.Frames(count); }
    void Seconds(float s) { stage.Run(s); }
    static std::string State(engine::Object* o) {
        return std::string(o->GetComponent<engine::Animator>()->CurrentStateName());
    }
    // Runs until the body's animator shows `state`, for at most `seconds`; whether it did.
    bool RunUntilState(engine::Object* o, const std::string& state, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / stage.FrameTime()); ++i) {
            stage.Frame();
            if (State(o) == state) return true;
        }
        return false;
    }

    tavo::test::HeadlessStage stage{{.loadScene = false}};
    engine::World& world = stage.World();
    engine::ContentLibrary* library = &stage.App().Content();
    engine::PhysicsSystem* physics = world.GetSystem<engine::PhysicsSystem>();
    engine::Object* heroine = nullptr;
};

}  // namespace game::test
