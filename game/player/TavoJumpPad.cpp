/*
 * Remembers whether the player's collider is inside the pad and turns that into launches. Entering
 * launches at once for jumpPad and bouncePad, a jump press seen in OnUpdate does it for
 * jumpActivated, and springPad waits for a call or the message. These routes meet in ActivateJump,
 * which takes the speed from LaunchSpeed and hands it to the heroine's motor.
 */
#include "game/player/TavoJumpPad.h"

#include "engine/anim/LegacyAnimation.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collider.h"
#include "game/input/TavoInputHandler.h"
#include "game/levelplay/TavoCommonEffectsManager.h"
#include "game/player/CharacterMotor.h"
#include "game/player/HeroineLookup.h"

namespace game {

void TavoJumpPad::Describe(engine::TypeBuilder<TavoJumpPad>& t) {
    t.Field("jumpForce", &TavoJumpPad::jumpForce);
    t.Field("maxBounceForce", &TavoJumpPad::maxBounceForce);
    t.Field("padType", &TavoJumpPad::padType);
    t.Field("jumpAnimation", &TavoJumpPad::jumpAnimation);
    t.Field("jumpEffect", &TavoJumpPad::jumpEffect);
    t.Message("ActivateJump", &TavoJumpPad::ActivateJump);
}

void TavoJumpPad::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetObject().CompareTag("Player")) return;
    inTrigger = true;
    // inTrigger has to be set by now, because ActivateJump launches her only while it is.
    if (padType == padTypeEnum::jumpPad || padType == padTypeEnum::bouncePad) ActivateJump();
}

void TavoJumpPad::OnTriggerExit(engine::Collider& other) {
    if (other.GetObject().CompareTag("Player")) inTrigger = false;
}

void TavoJumpPad::OnUpdate() {
    if (padType != padTypeEnum::jumpActivated || !inTrigger) return;
    if (!input_) input_ = FindInputHandler(GetWorld());
    TavoInputHandler* input = input_.Get();
    if (input && input->MyGetButtonDown("Jump")) ActivateJump();
}

float TavoJumpPad::LaunchSpeed(float vy) const {
    if (padType != padTypeEnum::bouncePad) return jumpForce;
    // With jumpForce 50 and maxBounceForce 80, landing at vy -20 gives 70, while -40 would give 90
    // and is held at 80. A rising heroine gets plain jumpForce. A cap below jumpForce wins even at
    // vy 0.
    if (maxBounceForce >= jumpForce - vy) return vy < 0.0f ? jumpForce - vy : jumpForce;
    return maxBounceForce;
}

void TavoJumpPad::ActivateJump() {
    engine::World& world = GetWorld();
    if (inTrigger) {
        engine::Object* heroine = FindHeroine(world);
        auto* motor = heroine ? heroine->GetComponent<CharacterMotor>() : nullptr;
        auto* capsule = heroine ? heroine->GetComponent<engine::CharacterCapsule>() : nullptr;
        if (motor) {
            const float vy = capsule ? capsule->Velocity().y : 0.0f;
            // The velocity is replaced, not added to, so her fall doesn't eat into the launch.
            motor->SetVelocity(GetTransform().Up() * LaunchSpeed(vy));
        }
    }
    if (!jumpAnimation.empty()) {
        if (auto* animation = GetObject().GetComponentInChildren<engine::LegacyAnimation>()) {
            animation->Rewind(jumpAnimation);
            animation->Play(jumpAnimation);
        }
    }
    if (!jumpEffect.empty()) {
        if (TavoCommonEffectsManager* effects = TavoCommonEffectsManager::Find(world))
            effects->PlayEffectAtLocation(jumpEffect, GetTransform().Position(), GetTransform().Rotation());
    }
}

}  // namespace game
