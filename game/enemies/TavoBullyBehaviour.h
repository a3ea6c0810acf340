#pragma once
// The bully, on the enemy's body (a dynamic rigid body, its own gravity): a heavy pusher that,
// while the heroine is near, turns toward her on the spot and runs at her once she is within
// minimumTurnAngle ahead; a run stops when she gets more than sustainRunAngle off or a ledge is
// 1.5 ahead. It is itself shoved back when bopped (30 units per second), stomped (50) or hit by a
// knockback volume (25), losing a fifth of that speed every physics step: about 3, 5 and 2.5
// units in all. It can be shoved off a ledge, teetering first.
//
// Its TavoEnemy sends "GotBopped" and "GotStomped" (with an id, ignored) to this body as its bop
// and stomp messages. Proximity: "PlayerIsClose" / "PlayerIsNotClose" from a TavoPlayerIsClose
// child. Animator: bool "running", int "turn" (the bearing to her in whole degrees while turning
// on the spot, else 0), bool "grounded"; triggers "bopped", "stomped", "knockback", "teeter",
// "longFall"; states "run", "stomped", "knockback". Its turn animation calls TurnTowardPlayer.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class TavoCommonEffectsManager;

class TavoBullyBehaviour : public engine::Component {
    ENGINE_COMPONENT(TavoBullyBehaviour, engine::Component)
  public:
    /// Height of the ledge probe's start above the feet.
    float groundedCheckOffset = 0.2f;
    /// Ground for the ledge probe.
    int32_t layerMask = engine::kAllLayers;
    /// Downward force every physics step (the body's own gravity is off): heavier falls faster.
    float gravity = 100.0f;
    /// Above this bearing (degrees) it turns on the spot instead of running.
    float minimumTurnAngle = 20.0f;
    /// Above this bearing a run stops.
    float sustainRunAngle = 90.0f;
    /// Steering while running, degrees per second.
    float runningTurnRate = 200.0f;

    void PlayerIsClose();
    void PlayerIsNotClose();
    /// The bop message of its TavoEnemy: shoved back at 30.
    void GotBopped(int32_t ignored);
    /// The stomp message of its TavoEnemy: shoved back at 50.
    void GotStomped(int32_t ignored);
    /// A shove away from the heroine, only while it stood on the ground last step.
    void Knockback(std::string_view triggerName, float amount);
    /// Ground under the point `offset` ahead (negative: behind), within `length` of the probe start.
    bool DropCheck(float offset, float length);
    void ApplyGravity();
    void ApplyKnockbackEffect();
    void PlayEffect(std::string_view effectName);
    void PlayStepEffect(float offset);
    void PlaySkidEffect();
    /// Turns toward the heroine by at most `degrees` (the turn animation's steps).
    void TurnTowardPlayer(float degrees);

    float KnockbackVelocity() const { return knockbackVelocity; }
    float PlayerRelativeAngle() const { return playerRelativeAngle; }
    bool WasGrounded() const { return wasGrounded; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

    static void Describe(engine::TypeBuilder<TavoBullyBehaviour>& t);

  private:
    void TrackHeroine();
    void NoteGround(const engine::Collision& collision);
    std::string_view State();

    engine::Ref<TavoCommonEffectsManager> CommonEffects;
    engine::Ref<engine::Object> playerTransform;
    engine::Ref<engine::Rigidbody> thisRigidbody;
    engine::Ref<engine::Animator> thisAnimator;
    engine::Ref<engine::Object> skidEffect;
    glm::vec3 moveVector{0.0f};
    float knockbackVelocity = 0.0f;
    bool isGrounded = true;
    bool wasGrounded = true;
    float playerRelativeAngle = 0.0f;
    glm::quat playerRelativeRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool playerIsClose = false;
};

}  // namespace game
