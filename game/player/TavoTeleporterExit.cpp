#include "game/player/TavoTeleporterExit.h"

#include "engine/core/World.h"
#include "engine/physics/CharacterCapsule.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/levelplay/TavoCommonEffectsManager.h"
#include "game/player/CharacterMotor.h"
#include "game/player/HeroineLookup.h"

namespace game {

void TavoTeleporterExit::Describe(engine::TypeBuilder<TavoTeleporterExit>& t) {
    t.Field("animated", &TavoTeleporterExit::animated);
    t.Field("exitOffset", &TavoTeleporterExit::exitOffset);
    t.Field("exitVelocity", &TavoTeleporterExit::exitVelocity);
    t.Field("exitEffect", &TavoTeleporterExit::exitEffect);
    t.Message("SpawnPlayer", &TavoTeleporterExit::SpawnPlayer);
}

void TavoTeleporterExit::OnCreate() {
    createdFrame_ = GetWorld().GetTime().FrameCount();
}

void TavoTeleporterExit::OnFirstFrame() {
    // Made by the stage load, the first frame comes on a later frame: hide until a trigger calls.
    // Made on a frame of play, a trigger has just switched it on, and that is its spawn.
    started_ = true;
    if (GetWorld().GetTime().FrameCount() != createdFrame_) {
        GetObject().SetActive(false);
        return;
    }
    if (!animated) SpawnPlayer();
}

void TavoTeleporterExit::OnEnable() {
    if (!started_) return;  // the first frame decides
    if (!animated) SpawnPlayer();
}

void TavoTeleporterExit::SpawnPlayer() {
    engine::World& world = GetWorld();
    const engine::Transform& exit = GetTransform();
    if (engine::Object* heroine = FindHeroine(world)) {
        if (engine::Object* container = heroine->Parent(); container && !container->ActiveSelf())
            container->SetActive(true);
        heroine->SetActive(true);
        const glm::vec3 at = exit.Position() + exitOffset;
        if (auto* capsule = heroine->GetComponent<engine::CharacterCapsule>()) capsule->Teleport(at);
        heroine->GetTransform().SetPositionAndRotation(at, exit.Rotation());
        if (auto* motor = heroine->GetComponent<CharacterMotor>()) motor->SetVelocity(exitVelocity);
    }
    if (!exitEffect.empty()) {
        if (TavoCommonEffectsManager* effects = TavoCommonEffectsManager::Find(world))
            effects->PlayEffectAtLocation(exitEffect, exit.Position(), exit.Rotation());
    }
    TavoGlobalVariables::pauseTimers = false;
    GetObject().SetActive(false);
}

}  // namespace game
