#pragma once
// A small world for the enemies' tests, built in code: physics, animators, the effects catalogue
// with the death effect, a stand-in heroine ("PlayerContainer/Player", a tagged capsule moved by
// hand) and enemies made the way the prefabs make them: a body with a kinematic rigid body and
// the touch volume below it.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/enemies/TavoEnemy.h"
#include "game/levelplay/TavoCommonEffectsManager.h"

namespace game::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// Notes every trigger message it gets, by name.
class MessageLog : public engine::Component {
    ENGINE_COMPONENT(MessageLog, engine::Component)
  public:
    std::vector<std::string> got;
    void OnActivate(int32_t id) { got.push_back("OnActivate " + std::to_string(id)); }
    static void Describe(engine::TypeBuilder<MessageLog>& t) {
        t.Message("OnActivate", &MessageLog::OnActivate);
    }
};

// Stands in for the body's audio source, which the walker's clips play their footsteps through.
class Voice : public engine::Component {
    ENGINE_COMPONENT(Voice, engine::Component)
  public:
    int played = 0;
    void PlayOneShot(std::string_view) { ++played; }
    static void Describe(engine::TypeBuilder<Voice>& t) { t.Message("PlayOneShot", &Voice::PlayOneShot); }
};

struct EnemyParts {
    engine::Object* body = nullptr;
    engine::Object* touch = nullptr;
    engine::Object* hurt = nullptr;
    TavoEnemy* enemy = nullptr;
};

class EnemyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TavoGlobalVariables::ResetToInitialValues();
        world.GetTime().SetFixedDeltaTime(0.02f);
        physics = world.AddSystem<engine::PhysicsSystem>(world);
        world.AddSystem<engine::AnimationSystem>(world);
        engine::Object* required = world.CreateObject("RequiredLevelObjects");
        engine::Object* effects = world.CreateObject("CommonEffects", required);
        effectsManager = effects->AddComponent<TavoCommonEffectsManager>();
        engine::Object* templates = world.CreateObject("Templates");
        engine::Object* death = world.CreateObject("EnemyDeathEffect", templates);
        death->SetActive(false);
        effectsManager->effectsNew.push_back({death, 2});
        engine::Object* container = world.CreateObject("PlayerContainer");
        heroine = world.CreateObject("Player", container);
        heroine->SetTag("Player");
        heroine->AddComponent<engine::Rigidbody>()->isKinematic = true;
        heroine->AddComponent<engine::CapsuleCollider>();
        PutHeroine({0.0f, 0.0f, -20.0f});
    }

    // An enemy facing +Z with its feet at `position`; a walker's animator when asked. It is built
    // switched off, as a level loads, so its creation sees the fields a test sets: Go starts it.
    EnemyParts Enemy(const glm::vec3& position, bool withAnimator = false,
                     const std::string& name = "Enemy") {
        EnemyParts e;
        e.body = world.CreateObject(name);
        e.body->SetActive(false);
        e.body->GetTransform().SetPosition(position);
        auto* body = e.body->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        if (withAnimator) {
            auto* animator = e.body->AddComponent<engine::Animator>();
            animator->SetController(engine::AnimatorController::Load("Walker"));
            e.body->AddComponent<Voice>();
        }
        e.touch = world.CreateObject("Touch", e.body);
        e.touch->SetTag("EnemyTrigger");
        auto* box = e.touch->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->center = {0.0f, 0.5f, 0.0f};
        e.hurt = world.CreateObject("Hurt", e.body);
        e.enemy = e.touch->AddComponent<TavoEnemy>();
        e.enemy->hurtTrigger = e.hurt;
        e.enemy->isBoppable = true;
        e.enemy->isStompable = true;
        return e;
    }
    void Go(const EnemyParts& e) { e.body->SetActive(true); }
    // A switched-off reward below the enemy's body, as the prefabs carry it.
    engine::Object* Reward(EnemyParts& e) {
        engine::Object* reward = world.CreateObject("Reward", e.body);
        reward->SetActive(false);
        e.enemy->killReward = reward;
        return reward;
    }
    engine::Object* Ground(const glm::vec3& centre, const glm::vec3& size,
                           const std::string& name = "Ground") {
        engine::Object* g = world.CreateObject(name);
        g->GetTransform().SetPosition(centre);
        g->AddComponent<engine::BoxCollider>()->size = size;
        return g;
    }
    void PutHeroine(const glm::vec3& p) { heroine->GetTransform().SetPosition(p); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    int DeathEffectsPlayed() const {
        return effectsManager->currentEffectInstance.empty() ? 0 : effectsManager->currentEffectInstance[0];
    }

    engine::World world;
    engine::PhysicsSystem* physics = nullptr;
    TavoCommonEffectsManager* effectsManager = nullptr;
    engine::Object* heroine = nullptr;
};

}  // namespace game::test
