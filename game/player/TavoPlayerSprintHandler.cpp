/*
 * Runs a small state machine in the physics step: horizontal speed and ground contact fill a
 * run-up counter, a full counter starts the sprint, and the resulting flag is copied to the motor
 * and the animation handler once the step has decided. An active invincibility object bypasses the
 * run-up and forces the flag on. The achievement clock is fed from both branches, so it measures a
 * sprint whichever way it began.
 */
#include "game/player/TavoPlayerSprintHandler.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/levelplay/TavoCommonEffectsManager.h"
#include "game/player/CharacterMotor.h"
#include "game/player/TavoAnimationHandler.h"
#include "game/services/OrbelGamesideRelay.h"

namespace game {
namespace {

// Seconds of one sprint that earn the achievement.
constexpr float kSprinterSeconds = 20.0f;

}  // namespace

void TavoPlayerSprintHandler::Describe(engine::TypeBuilder<TavoPlayerSprintHandler>& t) {
    t.Field("timeToSprint", &TavoPlayerSprintHandler::timeToSprint);
    t.Field("sustainedVelocityToSprint", &TavoPlayerSprintHandler::sustainedVelocityToSprint);
}

void TavoPlayerSprintHandler::OnCreate() {
    thePlayerMotor = GetComponent<CharacterMotor>();
    thePlayerController = GetComponent<engine::CharacterCapsule>();
    animationHandler = GetComponent<TavoAnimationHandler>();
    invincibility = GetWorld().FindIncludingInactive("PlayerContainer/Player/PowerUp_Invincibility");
    commonEffects = TavoCommonEffectsManager::Find(GetWorld());
}

void TavoPlayerSprintHandler::OnFirstFrame() {
    // A second try, for an effects manager that could not be found at creation.
    if (!commonEffects) commonEffects = TavoCommonEffectsManager::Find(GetWorld());
}

void TavoPlayerSprintHandler::OnPhysicsStep() {
    engine::CharacterCapsule* capsule = thePlayerController.Get();
    if (!capsule) return;
    const float dt = GetWorld().GetTime().FixedDeltaTime();
    const glm::vec3 velocity = capsule->Velocity();
    // Vertical speed is left out, so falling fast does not count as running: a velocity of (6,
    // -20, 8) gives 10.
    currentVelocity = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    const bool grounded = capsule->IsGrounded();
    const bool fast = currentVelocity >= sustainedVelocityToSprint;
    const engine::Object* invincible = invincibility.Get();
    const TavoAnimationHandler* handler = animationHandler.Get();

    if (invincible && invincible->ActiveInHierarchy()) {
        sprinting = true;
        CountSprintForAchievement(dt);
    } else {
        if (!sprinting) {
            sprintingTime = 0.0f;
            if (grounded && fast) {
                sprintCounter += dt;
                if (sprintCounter >= timeToSprint) StartSprint();
            } else if (!grounded) {
                sprintCounter = 0.0f;  // the run-up must be unbroken ground
            }
        }
        // Ending takes slow ground or a slide, so being slow in the air keeps the sprint. The test
        // stands after the start test, which lets a slide cancel a sprint begun in this same step.
        if ((grounded && !fast) || (handler && handler->sliding)) {
            sprinting = false;
            sprintCounter = 0.0f;
        } else if (sprinting) {
            CountSprintForAchievement(dt);
        }
    }

    // Written on every step that gets here, so both receivers also see the flag go back to false.
    if (CharacterMotor* motor = thePlayerMotor.Get()) motor->sprinting = sprinting;
    if (TavoAnimationHandler* h = animationHandler.Get()) h->sprinting = sprinting;
}

void TavoPlayerSprintHandler::StartSprint() {
    sprinting = true;
    if (TavoCommonEffectsManager* effects = commonEffects.Get()) {
        const engine::Transform& t = GetTransform();
        effects->PlayEffectAtLocation("Start_Sprint_Effect", t.Position(), t.Rotation());
    }
}

void TavoPlayerSprintHandler::CountSprintForAchievement(float dt) {
    if (sprinterAchievementAwarded) return;
    sprintingTime += dt;
    if (sprintingTime < kSprinterSeconds) return;
    if (OrbelGamesideRelay* relay = OrbelGamesideRelay::Instance())
        relay->GsRelayUnlockAchievement("sprinter");
    sprinterAchievementAwarded = true;
}

}  // namespace game
