/*
 * Builds, in code, a world in which a pickup can be touched and its effect observed. The
 * constructor lists the effect templates in the manager's `effectsNew` before any step is taken,
 * so tests can add pickups, move the heroine and then advance time in fixed steps. What played is
 * read back through the manager's dictionary and instance numbers. The global variables outlive a
 * stage, so they are reset both when it is built and when it is destroyed.
 */
#pragma once
// A level's pickup machinery built in code: physics, the common effects with coin, 1-up and star
// effects carrying their rewards (the pool builds itself on the first frame), and a heroine: a
// capsule tagged "Player" with a second "Player" volume below it, as the real one has.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "game/collectibles/Tavo1up.h"
#include "game/collectibles/TavoCoin.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/levelplay/TavoCommonEffectsManager.h"

namespace game::test {

struct PickupStage {
    static constexpr float kStep = 0.02f;

    // Creates the objects that the plain pointers below refer to; those pointers own nothing and
    // must not be used after the stage is gone.
    engine::World world;
    TavoCommonEffectsManager* effects = nullptr;
    engine::Object* player = nullptr;
    engine::CharacterCapsule* capsule = nullptr;
    engine::Object* playerVolume = nullptr;

    explicit PickupStage(bool withOneUpEffect = true) {
        TavoGlobalVariables::ResetToInitialValues();
        world.AddSystem<engine::PhysicsSystem>(world);
        engine::Object* required = world.CreateObject("RequiredLevelObjects");
        engine::Object* common = world.CreateObject("CommonEffects", required);
        engine::Object* templates = world.CreateObject("EffectTemplates");
        // Switched off before any template goes under it, so the templates are not live objects in
        // the scene.
        templates->SetActive(false);
        effects = common->AddComponent<TavoCommonEffectsManager>();
        // The number is the coin value the effect carries; the star's 0 means that it gets no coin
        // component.
        AddEffect(templates, "Coin_PickUp_Effect", 1);
        AddEffect(templates, "Coin_Medium_PickUp_Effect", 5);
        AddEffect(templates, "Coin_Large_PickUp_Effect", 10);
        AddEffect(templates, "Star_PickUp_Effect", 0);
        // Built by hand because its reward is a `Tavo1up` and not the coin that `AddEffect`
        // attaches.
        if (withOneUpEffect) {
            EffectsList entry;
            entry.object = world.CreateObject("1Up_PickUp_Effect", templates);
            entry.object->AddComponent<Tavo1up>();
            entry.maxInstances = 3;
            effects->effectsNew.push_back(entry);
        }

        engine::Object* container = world.CreateObject("PlayerContainer");
        player = world.CreateObject("Player", container);
        player->SetTag("Player");
        // Twenty units from the origin, so a pickup placed near the origin stays untouched until a
        // test moves her.
        player->GetTransform().SetPosition(glm::vec3(-20.0f, 0.0f, 0.0f));
        capsule = player->AddComponent<engine::CharacterCapsule>();
        capsule->center = glm::vec3(0.0f, 1.0f, 0.0f);
        // Carries the same tag as its parent, so a single pickup can meet two "Player" colliders.
        playerVolume = world.CreateObject("Volume", player);
        playerVolume->SetTag("Player");
        auto* sphere = playerVolume->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 0.6f;
        sphere->center = glm::vec3(0.0f, 1.0f, 0.0f);
    }

    ~PickupStage() { TavoGlobalVariables::ResetToInitialValues(); }

    void AddEffect(engine::Object* templates, const char* name, int coins) {
        EffectsList entry;
        entry.object = world.CreateObject(name, templates);
        if (coins > 0) entry.object->AddComponent<TavoCoin>()->coinValue = coins;
        entry.maxInstances = 3;
        effects->effectsNew.push_back(entry);
    }

    // A trigger sphere standing at `where`, for a pickup component.
    engine::Object* AddPickup(const char* name, glm::vec3 where, float radius = 0.5f) {
        engine::Object* pickup = world.CreateObject(name);
        pickup->GetTransform().SetPosition(where);
        auto* sphere = pickup->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = radius;
        return pickup;
    }

    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) world.Step(kStep);
    }
    void Run(double seconds) {
        // The small slack absorbs rounding in the summed steps: `Run(0.1)` takes five steps even
        // if the clock then reads a hair under 0.1. Other lengths round up, so `Run(0.05)` takes
        // three. Game time must be advancing, or the loop does not end.
        const double end = Now() + seconds - 1e-6;
        while (Now() < end) world.Step(kStep);
    }
    double Now() const { return world.GetTime().GameTime(); }
    void MoveHeroineTo(glm::vec3 feet) { capsule->Teleport(feet); }

    // The dictionary gives the effect's index into `currentEffectInstance`. A name it does not
    // hold counts as 0, so 0 alone does not prove that the effect exists.
    int Plays(std::string_view name) const {
        auto it = effects->effectsDictionary.find(name);
        return it == effects->effectsDictionary.end()
                   ? 0
                   : effects->currentEffectInstance[static_cast<size_t>(it->second)];
    }
    void Play(const char* name) {
        effects->PlayEffectAtLocation(name, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    }
};

}  // namespace game::test
