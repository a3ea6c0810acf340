#pragma once
// Pushes an enemy away from the heroine when a knockback volume (tag "Knockback", the ground
// pound's blast) touches it: a push that starts at knockbackAmount units per second and loses
// (1 - knockbackAttenuation) of its speed every physics step, optionally stopping at ledges. A
// projectile (projectileDeflect) turns around instead, and with physicsDeflect is also flung back.
// A killed enemy ("EnemyWasKilled") is not pushed any more.
//
// It sits on the enemy's body; the knockback volume meets the enemy's trigger below it, whose
// contacts reach the body through its rigid body.
#include <glm/glm.hpp>

#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class TavoEnemyKnockback : public engine::Component {
    ENGINE_COMPONENT(TavoEnemyKnockback, engine::Component)
  public:
    /// Start speed of a push (units per second); scale of a physics deflection.
    float knockbackAmount = 1.0f;
    /// Factor on the push speed every physics step: lower stops sooner.
    float knockbackAttenuation = 0.5f;
    /// Turn to face the heroine when pushed.
    bool facePlayer = true;
    /// Optional: fires animationParameter when pushed.
    engine::Ref<engine::Animator> animator;
    std::string animationParameter;
    /// Behave as a projectile: turn around instead of sliding.
    bool projectileDeflect = false;
    /// On a deflection, also fling the rigid body back.
    bool physicsDeflect = false;
    /// Stop the rigid body when pushed.
    bool zeroRigidbodyVelocity = false;
    /// Stop a push at ledges.
    bool dropCheck = false;
    /// Length of the ledge probe below the point the push reaches.
    float dropCheckDistance = 0.1f;
    /// What counts as ground for the ledge probe.
    int32_t layerMask = engine::kAllLayers;
    /// Sound played on each push: copied on the first frame as a switched-off child.
    engine::Ref<engine::Object> knockbackSoundEffect;
    /// Where the sound sits, relative to the enemy.
    glm::vec3 knockbackEffectOffset{0.0f};

    void ApplyKnockback();
    void ApplyDeflect();
    void ApplyPhysicsDeflect(const glm::vec3& push);
    /// Whether there is ground under the point this step's push reaches.
    bool DropTest();
    void EnemyWasKilled();

    float KnockbackVelocity() const { return knockbackVelocity; }
    const glm::vec3& MoveVector() const { return moveVector; }

    void OnFirstFrame() override;
    void OnEnable() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<TavoEnemyKnockback>& t);

  private:
    glm::vec3 HeroinePosition() const;

    engine::Ref<engine::Object> playerTransform;
    engine::Ref<engine::Rigidbody> thisRigidbody;
    engine::Ref<engine::Object> soundCopy_;
    glm::vec3 moveVector{0.0f};
    float knockbackVelocity = 0.0f;
    bool enemyWasKilled = false;
};

}  // namespace game
