#pragma once
// The enemy core, on an enemy's touch volume: a trigger collider tagged "EnemyTrigger", the volume
// the heroine's world interaction reacts to. It keeps the hit points and answers the heroine's
// "GotBopped" (a normal landing on it) and "GotStomped" (a ground pound on it), explosions
// (tag "Explosion") and kill volumes (tags "EnemyDeathTrigger", "DeathTrigger"). A kill marks the
// enemy (hit points -100, so a second kill request does nothing), releases the reward and the
// death message, plays the death effect and switches the body off at the end of the frame.
//
// The body is usually the parent object (animateParent), which carries the model, the animator,
// the behaviour and TavoEnemyAnimationEventRelay; with no parent the enemy's own object is the
// body. The optional hurt volume (hurtTrigger, a child tagged "HurtTrigger") is what hurts the
// heroine: the world interaction switches it on when she touches the enemy without bopping or
// stomping it, and the enemy switches it off again when she leaves.
//
// Killed enemies are switched off, never destroyed; switching one on again revives it with full
// hit points and a clean slate for its reward.
//
// In content (the touch volume of a walker):
//   {"name": "Walker_Touch", "tag": "EnemyTrigger",
//    "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]},
//                   {"type": "TavoEnemy", "isBoppable": true, "isStompable": true,
//                    "killReward": 12, "hurtTrigger": 13}]}
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

namespace game {

class TavoCommonEffectsManager;

class TavoEnemy : public engine::Component {
    ENGINE_COMPONENT(TavoEnemy, engine::Component)
  public:
    /// The animated body is the parent object; false: this object. Without a parent this object
    /// stands in either way.
    bool animateParent = true;

    /// A normal landing on it counts as a bop (the heroine bounces at bopBounce).
    bool isBoppable = false;
    /// A bop costs it a hit point.
    bool hurtByBopping = false;
    /// A ground pound on it counts as a stomp.
    bool isStompable = false;
    /// A stomp kills at once; false: it only makes the enemy intangible for a second.
    bool killedByStomping = true;
    /// An explosion kills at once.
    bool killedByExplosion = true;
    /// Nothing kills it (a boss's part, a scenery enemy).
    bool canNotDie = false;
    /// Upward speed the heroine gets from a bop, units per second; higher throws her higher.
    float bopBounce = 30.0f;
    /// The hurt volume, a child tagged "HurtTrigger"; off until she touches the enemy.
    engine::Ref<engine::Object> hurtTrigger;
    /// Hit points at each enabling. The heroine ignores an enemy whose hitPoints is 0 or less.
    int32_t hitPoints = 1;
    /// Death fires the animator trigger "death"; the animation's event "Kill" finishes the kill.
    bool deathIsAnimated = false;
    /// Named effect played where it dies.
    std::string deathEffect = "EnemyDeathEffect";
    /// Released at the kill (a multi-coin): moved to the enemy, switched on and detached.
    engine::Ref<engine::Object> killReward;
    /// A kill by bop or stomp gives no reward and no death message.
    bool doNotRewardBopping = false;

    /// On a bop: onBopMessage with bopTargetID to triggerOnBop (no receiver required).
    engine::Ref<engine::Object> triggerOnBop;
    std::string onBopMessage;
    int32_t bopTargetID = 0;
    /// At creation, copy the three bop settings over the stomp settings.
    bool alsoSendOnStomp = false;
    /// On a stomp: onStompMessage with stompTargetID to triggerOnStomp.
    engine::Ref<engine::Object> triggerOnStomp;
    std::string onStompMessage;
    int32_t stompTargetID = 0;
    /// On a rewarded kill: onDeathMessage with targetID to triggerOnDeath.
    engine::Ref<engine::Object> triggerOnDeath;
    std::string onDeathMessage;
    int32_t targetID = 0;

    // Operations, also reachable by name.
    /// The heroine landed on it in a normal jump.
    void GotBopped();
    /// One hit point less; death at 0, else the animator's "hurt".
    void Hurt();
    /// The heroine hit it in a ground pound.
    void GotStomped();
    /// Touch volume back on, hurt volume off (the end of a survived stomp).
    void EnableCollider();
    /// Touch volume off, "EnemyWasKilled" up the hierarchy, then the kill (or its animation).
    void Death();
    /// A bomb blast touched it.
    void HitByExplosion();
    /// Marks it killed, rewards, plays the death effect and switches the body off at the end of
    /// the frame. Started as a routine of whichever component asks (the relay owns it when the
    /// death animation asks).
    engine::Routine Kill();
    /// Adds to the kill combo and releases killReward worth the combo.
    void Reward();
    void SendDeathMessage();
    void SendBopMessage();
    void SendStompMessage();

    /// Remaining hit points; -100 once killed.
    int32_t CurrentHitPoints() const { return currentHitPoints; }
    /// The object switched off at the kill: the parent with animateParent, else this one.
    engine::Object* Body() const;
    bool WasKilledByBopping() const { return wasKilledByBopping; }
    bool WasKilledByStomping() const { return wasKilledByStomping; }

    static constexpr int32_t kKilledMark = -100;

    void OnCreate() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<TavoEnemy>& t);

  private:
    void SetTouchVolume(bool on);
    void DeactivateHurtTrigger();
    bool IsKilled() const { return currentHitPoints < kKilledMark + 1; }

    engine::Ref<engine::Animator> animator;
    engine::Ref<TavoCommonEffectsManager> commonEffects;
    engine::Ref<engine::Collider> thisCollider;
    int32_t currentHitPoints = 1;
    bool wasKilledByBopping = false;
    bool wasKilledByStomping = false;
};

}  // namespace game
