#pragma once
// A cannon: fires volleys of pooled projectiles from its exit point. Timed volleys run while the
// heroine is inside its trigger volume (the first comes initialVolleyDelay after she enters, with a
// wind-up anticTime before each); "OnActivate" with its triggerID fires a volley at once (the
// thrower and the boss fire through this). A "Knockback" animator state cancels a volley.
//
// The pool's copies are made once at creation and used in turn; a shot restarts its copy (off,
// then on), so the projectile's set-up runs again. Empty pool entries are skipped.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Curve.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class TavoCannonShooter : public engine::Component {
    ENGINE_COMPONENT(TavoCannonShooter, engine::Component)
  public:
    /// The heroine is in range: timed volleys on.
    bool isActive = false;
    /// The pool: templates, copied at creation when spawnProjectilesOnAwake.
    std::vector<engine::Ref<engine::Object>> projectilesArray;
    bool spawnProjectilesOnAwake = true;
    engine::Ref<engine::Animator> theAnimator;
    engine::Ref<engine::Object> muzzleFlash;
    engine::Ref<engine::Object> projectileExitPoint;
    /// Shots take the exit point's rotation (else none).
    bool alignToExitPoint = true;
    engine::Ref<engine::Object> anticEffect;
    /// Seconds of wind-up before a timed volley.
    float anticTime = 1.0f;
    /// Also drive the animator's "antic".
    bool anticAnimation = false;
    /// Seconds from one volley to the next.
    float volleyDelay = 3.0f;
    /// Seconds the volley clock is shifted by (to stagger cannons).
    float volleyOffset = 0.0f;
    int32_t volleyAmount = 1;
    /// Seconds between the shots of a volley.
    float shotDelay = 0.5f;
    /// Seconds from the heroine entering range to the first volley.
    float initialVolleyDelay = 5.0f;
    int32_t triggerID = 0;
    /// Copied into every pooled projectile when non-zero / set.
    float projectileSpeedOverride = 0.0f;
    float projectileDurationOverride = 0.0f;
    float projectileTurnSpeedOverride = 0.0f;
    engine::Ref<engine::Object> projectileTargetOverride;
    /// Impulse given to each shot along the exit point's forward.
    float impartVelocity = 0.0f;
    /// Take the impulse from velocityByDistanceCurve at the horizontal distance to the target.
    bool setVelocityByDistance = false;
    engine::Curve velocityByDistanceCurve;

    void OnActivate(int32_t id);
    void FireVolley();
    void FireProjectile();

    int PoolSize() const { return static_cast<int>(projectilesArray.size()); }
    engine::Object* PoolEntry(int i) const { return projectilesArray[static_cast<size_t>(i)].Get(); }
    double VolleyTimer() const { return volleyTimer; }

    void OnCreate() override;
    void OnEnable() override;
    void OnPhysicsStep() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<TavoCannonShooter>& t);

  private:
    float DistanceToTarget() const;

    std::vector<engine::Ref<engine::Rigidbody>> projectileRigidbodies;
    int currentProjectileIndex = 0;
    bool firingSequenceActivated = false;
    bool anticActivated = false;
    double volleyTimer = 0.0;
    double shotTimer = 0.0;
    int shotCounter = 0;
};

}  // namespace game
