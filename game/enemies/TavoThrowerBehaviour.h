#pragma once
// The thrower: perches on one of its waypoints (glued to it, so a moving perch carries it), throws
// at the heroine projectileVolleyAmount times, then hops to another perch along jumpArc. Each
// throw sends "OnActivate" 666 to its cannon, which makes the actual shot. A "Knockback" volume
// knocks it off its perch: its gravity component takes over and it hops again after 2 s.
//
// Animator: triggers "jump", "land", "throw"; state "death". Animation events: Jump (the hop
// leaves the perch), ShowProjectile, LaunchProjectile.
//
// Only one next step is ever pending: scheduling one cancels any other, so a knockback in the
// middle of a throw or a hop cannot leave two chains of actions running.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Curve.h"

namespace game {

class TavoThrowerBehaviour : public engine::Component {
    ENGINE_COMPONENT(TavoThrowerBehaviour, engine::Component)
  public:
    std::vector<engine::Ref<engine::Object>> waypoints;
    /// Next perch at random (never the one it is on).
    bool randomWaypointOrder = true;
    int32_t startWaypoint = 0;
    /// Height added during a hop, by the hop's fraction 0..1.
    engine::Curve jumpArc;
    /// Seconds of a hop.
    float jumpDuration = 2.0f;
    /// Random pause before a hop or a throw, seconds (min, max).
    glm::vec2 idleTime{0.0f, 0.0f};
    /// Turning slowness while aiming: the share of her bearing turned per second is 1 / turnDuration.
    float turnDuration = 1.0f;
    /// Fired with "OnActivate" 666 at each throw.
    engine::Ref<engine::Object> cannon;
    int32_t projectileVolleyAmount = 1;
    /// Seconds between throws.
    float projectileVolleyDelay = 0.5f;
    engine::Ref<engine::Object> projectileInHand;
    engine::Ref<engine::Object> throwSound;
    /// Switched on when knocked off a perch (a gravity component).
    engine::Ref<engine::Component> gravityScript;
    bool active = false;
    int32_t triggerID = 500;

    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);
    void StartJump();
    void Jump();
    void StartThrow();
    void ShowProjectile();
    void LaunchProjectile();
    void KnockbackRecovery();

    int CurrentWaypoint() const { return currentWaypoint; }
    bool Jumping() const { return jumping; }
    bool LockedToWaypoint() const { return lockedToWaypoint; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<TavoThrowerBehaviour>& t);

  private:
    void Schedule(const char* step, float delay);
    float RandomIdle();
    int NextWaypoint();
    engine::Object* Perch() const;
    void TurnTowardPlayer();
    void EndJump();

    engine::Ref<engine::Animator> thisAnimator;
    engine::Ref<engine::Object> playerTransform;
    int currentWaypoint = 0;
    bool lockedToWaypoint = false;
    glm::vec3 jumpStartPosition{0.0f};
    glm::vec3 jumpEndPosition{0.0f};
    double jumpStartTime = 0.0;
    bool jumping = false;
    int projectileVolleyCounter = 0;
    bool throwAntic = false;
};

}  // namespace game
