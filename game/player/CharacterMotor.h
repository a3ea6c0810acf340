#pragma once
// The heroine's physics, on the "Player" object next to her CharacterCapsule.
//
// Every physics step it turns the wanted move direction and the jump button into a velocity,
// applies gravity, the jump, sliding on ground too steep to stand on and the carry of moving
// ground, moves the capsule, and records as her velocity where the capsule really went. The
// platform input controller writes `inputMoveDirection` and the jump button every frame; abilities,
// pads and level triggers change her through the public fields, SetVelocity and SetControllable.
//
// Messages sent to its own object (no receiver needed): "OnJump" at take-off, "OnLand" on landing,
// "OnFall" on losing the ground without a jump.
//
// The jump button is level-triggered: while it is held and she may move, a press time is kept, and
// she takes off whenever she is on the ground within 0.2 s of it. So a press just before landing
// jumps on landing, holding it while control comes back jumps at once, and holding it through a
// landing after less than 0.2 s in the air jumps again. A press is also latched the moment the button
// goes down (SetInputJump) until a physics step takes it, so a tap shorter than one step still
// jumps. While time stands still (pause, a scene's frozen start) the button belongs to the menus: a
// press made or held then counts only once it has been let go.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CharacterCapsule.h"
#include "game/player/CharacterMotorTuning.h"

namespace game {

class CharacterMotor : public engine::Component {
    ENGINE_COMPONENT(CharacterMotor, engine::Component)
  public:
    /// Player input is accepted; off while a scripted moment moves her.
    bool canControl = true;
    /// Update in the physics step (true) or in the frame update (false).
    bool useFixedUpdate = true;
    /// Wanted move direction in world space, length 0 to 1.
    glm::vec3 inputMoveDirection{0.0f};
    /// The jump button is held. Write it through SetInputJump so that presses between physics steps
    /// are not lost and presses made while time stands still are held back.
    bool inputJump = false;
    /// Sprint active: more top speed, heavier acceleration, a longer held jump.
    bool sprinting = false;

    CharacterMotorMovement movement;
    CharacterMotorJumping jumping;
    CharacterMotorMovingPlatform movingPlatform;
    CharacterMotorSliding sliding;

    /// Standing on ground. Starts true, so that she settles onto the ground under the spawn point.
    bool grounded = true;
    /// Normal of the flattest ground touched during the last move; (0, 0, 0) when none.
    glm::vec3 groundNormal{0.0f};
    /// groundNormal of the previous step.
    glm::vec3 lastGroundNormal{0.0f};

    /// Own transform and capsule, fetched at creation.
    engine::Transform* tr = nullptr;
    engine::Ref<engine::CharacterCapsule> controller;

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnUpdate() override;
    void OnCapsuleHit(const engine::CapsuleHit& hit) override;

    /// Sets the held state of the jump button; a change from up to down latches a press until a
    /// physics step takes it. Held while the time scale is 0, it reads as up until released.
    void SetInputJump(bool held);
    /// A press latched and not yet taken by a physics step.
    bool JumpPressPending() const { return jumpPressLatched_; }

    /// (sprinting ? sprintAccelerationFactor : 1) × the ground or air acceleration.
    float GetMaxAcceleration(bool onGround) const;
    /// Take-off speed that reaches `height` under the motor's gravity: √(2 × height × gravity).
    float CalculateJumpVerticalSpeed(float targetJumpHeight) const;
    bool IsJumping() const { return jumping.jumping; }
    /// Grounded on ground too steep, with sliding on.
    bool IsSliding() const;
    /// The last move touched something above.
    bool IsTouchingCeiling() const {
        return engine::HasFlag(movement.collisionFlags, engine::CollisionFlags::Above);
    }
    bool IsGrounded() const { return grounded; }
    /// The ground touched is steeper than the capsule's slope limit. No ground known, no slope.
    bool TooSteep() const;
    glm::vec3 GetDirection() const { return inputMoveDirection; }
    void SetControllable(bool controllable) { canControl = controllable; }
    /// Top speed for a direction in her local space: an ellipse through the forward, sideways and
    /// backwards tops, plus the sprint bonus. 0 for no direction.
    float MaxSpeedInDirection(const glm::vec3& desiredMovementDirection) const;
    /// Launches her: airborne, with exactly this velocity, and an upward-speed cap high enough to
    /// keep it. Sends no message.
    void SetVelocity(const glm::vec3& velocity);

    /// Started on landing: velocity on moving ground is relative to it, so the ground's velocity is
    /// taken off once it is known (two physics steps after touching new ground).
    engine::Routine SubtractNewPlatformVelocity();

    static void Describe(engine::TypeBuilder<CharacterMotor>& t);

  private:
    void UpdateFunction(float dt);
    glm::vec3 ApplyInputVelocityChange(glm::vec3 velocity, float dt);
    glm::vec3 ApplyGravityAndJumping(glm::vec3 velocity, float dt, bool pressed);
    glm::vec3 GetDesiredHorizontalVelocity() const;
    glm::vec3 AdjustGroundVelocityToNormal(const glm::vec3& hVelocity, const glm::vec3& normal) const;
    bool MoveWithPlatform() const;
    bool TransfersPlatformVelocity() const;
    bool IsGroundedTest() const { return groundNormal.y > 0.01f; }
    // The ground normal, or straight up before any ground has been touched.
    glm::vec3 GroundNormalOrUp() const;
    // Takes the latched press.
    bool TakeJumpPress();

    bool jumpPressLatched_ = false;
    bool jumpHeldWhileFrozen_ = false;  // ignored until released
};

}  // namespace game
