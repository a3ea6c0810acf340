#pragma once
// A pooled projectile: flies straight along its forward (or homes in on its target) at `speed`,
// and bursts on contact or when `duration` runs out, playing a named effect and switching itself
// off until its cannon fires it again. A projectile thrown with an impulse and gravity (speed 0)
// only keeps the clock and the contacts.
//
// It bursts once: contacts reported after it switched itself off in the same step are ignored.
// Knockback volumes never burst it (they deflect it, TavoEnemyKnockback); with impactOnPlayer off
// it passes through the heroine.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class TavoProjectile : public engine::Component {
    ENGINE_COMPONENT(TavoProjectile, engine::Component)
  public:
    /// Units per second along its forward; 0 leaves the flight to physics.
    float speed = 1.0f;
    /// Seconds of flight before it bursts by itself; 0 flies until it hits something.
    float duration = 4.0f;
    /// Home in on the target.
    bool seekPlayer = false;
    /// Homing turn rate, degrees per second: low rates can be outrun.
    float turnSpeed = 1.0f;
    /// Home in at its own height (aim at the target's x and z only).
    bool lockToY = false;
    /// Burst on the heroine (else pass through her).
    bool impactOnPlayer = true;
    std::string impactEffect;
    std::string durationExceededEffect;
    /// What it homes in on; the heroine when empty.
    engine::Ref<engine::Object> targetTransform;
    /// Bursts on contact at all.
    bool explosive = true;

    bool Burst() const { return burst; }

    void OnCreate() override;
    void OnEnable() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<TavoProjectile>& t);

  private:
    void End(const std::string& effect, const char* missingMessage);

    engine::Ref<engine::Rigidbody> thisRigidbody;
    double durationTimer = 0.0;
    bool burst = false;
};

}  // namespace game
