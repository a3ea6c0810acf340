#pragma once
// Sprinting: on the "Player" object, beside the motor. Running on the ground at
// `sustainedVelocityToSprint` or faster for `timeToSprint` seconds turns the sprint on (the motor
// then adds top speed and jump height, and the animator shows the sprint); slowing down on the
// ground or sliding turns it off, but a jump does not. Leaving the ground before the sprint starts
// loses the run-up. While the invincibility power-up ("PlayerContainer/Player/
// PowerUp_Invincibility") is active she always sprints. Twenty seconds of one unbroken sprint
// report the achievement "sprinter", once in the component's life.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CharacterCapsule.h"

namespace game {

class CharacterMotor;
class TavoAnimationHandler;
class TavoCommonEffectsManager;

class TavoPlayerSprintHandler : public engine::Component {
    ENGINE_COMPONENT(TavoPlayerSprintHandler, engine::Component)
  public:
    /// Seconds of fast grounded running needed. Longer makes the sprint a reward for clean runs.
    float timeToSprint = 3.0f;
    /// Horizontal speed that counts as fast, units per second; keep it just under the motor's top
    /// speed, or the sprint never starts.
    float sustainedVelocityToSprint = 8.5f;
    /// Seconds of fast running so far.
    float sprintCounter = 0.0f;
    /// Sprint on.
    bool sprinting = false;
    /// Seconds of the current sprint (for the achievement).
    float sprintingTime = 0.0f;
    /// The achievement has been reported by this component.
    bool sprinterAchievementAwarded = false;
    /// Last horizontal speed of the capsule.
    float currentVelocity = 0.0f;
    /// "PlayerContainer/Player/PowerUp_Invincibility", found at creation.
    engine::Ref<engine::Object> invincibility;

    /// Her motor, capsule and animation handler (same object) and the effects manager.
    engine::Ref<CharacterMotor> thePlayerMotor;
    engine::Ref<engine::CharacterCapsule> thePlayerController;
    engine::Ref<TavoAnimationHandler> animationHandler;
    engine::Ref<TavoCommonEffectsManager> commonEffects;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

    static void Describe(engine::TypeBuilder<TavoPlayerSprintHandler>& t);

  private:
    void StartSprint();
    void CountSprintForAchievement(float dt);
};

}  // namespace game
