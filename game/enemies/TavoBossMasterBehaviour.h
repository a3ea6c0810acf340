#pragma once
// The boss's brain, on the boss object beside its sequencers and moves. It keeps the hit points
// (one per phase: one sequencer per phase in `sequences`, the last entry the first phase), takes
// the hits that TavoBossHurtMessageRelay forwards from the touch volumes, drifts the boss after the
// heroine, and at the last hit hands over to the stage's "BossDeathSequence": "OnActivate" 100 half
// a second after the hit, then "OnDeactivate" 100 and "OnActivate" 200 eight seconds later.
//
// The boss's animator (bossAnimator) calls the master's operations as animation events:
// SetPlayerFollowTrue/False, ZeroBossPosition, SetInvulnerableTrue/False, SetHurtTriggersTrue and
// ActionDone (the end of a move the animation itself times). It must provide the bools "bossBite",
// "bossLeanIn", "bossIsClose", "bossRollRight", the ints "bossSpitDown", "bossSpitUp" and the
// triggers "bossRoar", "bossSlam", "bossHurt", "bossHurtRocket", "bossHurtRocketExit",
// "bossSkipIntro".
//
// Once dead it takes no further hit, so a stomp landing during the hurt animation of the last hit
// neither schedules a second death nor delays the hand-over.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

namespace game {

class TavoBossSequencer;

class TavoBossMasterBehaviour : public engine::Component {
    ENGINE_COMPONENT(TavoBossMasterBehaviour, engine::Component)
  public:
    /// Seconds between the last hit and the death (the hurt animation plays first).
    static constexpr float kDeathDelay = 0.5f;
    /// Seconds the death sequence (id 100) runs before the stage's ending (id 200).
    static constexpr float kDeathSequenceLength = 8.0f;
    /// Seconds the hurt volumes stay off after a hit, so the heroine can bounce clear.
    static constexpr float kHurtTriggersOff = 2.0f;
    /// "No stun pending" mark of rocketHitRecoveryTimer.
    static constexpr double kNoStun = 9999999.0;

    /// The animated body: the model, hidden at the death.
    engine::Ref<engine::Object> bossGameObject;
    engine::Ref<engine::Animator> bossAnimator;
    /// The head, for the "is close" test of the hurt animation.
    engine::Ref<engine::Object> bossHeadTransform;
    /// Shown at the death (the collapsing body, smoke).
    engine::Ref<engine::Object> bossDeath;
    /// Restarted (off, on) at each hit.
    engine::Ref<engine::Object> bossHurtEffect;
    /// A bop counts as a hit, not only a stomp.
    bool hurtByBopping = true;
    /// Hits are ignored; set by a hit, cleared by the hurt animation's SetInvulnerableFalse.
    bool invulnerable = false;
    /// The volumes that hurt the heroine; off for 2 s after each hit.
    std::vector<engine::Ref<engine::Collider>> hurtTriggersArray;
    /// Seconds an explosion stuns the boss; longer gives the heroine more time to reach its head.
    float rocketHitRecoveryTime = 3.0f;
    /// The drift target follows the heroine.
    bool playerFollow = false;
    /// One per phase; entry h-1 plays while h hit points are left.
    std::vector<engine::Ref<TavoBossSequencer>> sequences;
    /// No sequencing at all: the animator runs the fight by itself.
    bool bypassSequences = false;

    int32_t HitPoints() const { return hitPoints; }
    bool IsDead() const { return hitPoints <= 0; }
    bool FightStarted() const { return fightStarted_; }
    const glm::vec3& PlayerFollowPosition() const { return playerFollowPosition; }

    // Messages and animation events.
    void SequenceStart();
    void ActionDone();
    void IntroDone();
    void GotBopped();
    void GotStomped();
    void GotHurt();
    void HitByExplosion();
    void Death();
    void DeathEnd();
    void SetPlayerFollowTrue() { playerFollow = true; }
    void SetPlayerFollowFalse() { playerFollow = false; }
    void ZeroBossPosition();
    void SetInvulnerableTrue() { invulnerable = true; }
    void SetInvulnerableFalse() { invulnerable = false; }
    void SetHurtTriggers(bool on);
    void SetHurtTriggersTrue() { SetHurtTriggers(true); }
    /// Head below y 8 and in front of z 7: the hurt animation plays its close variant.
    bool CheckDistance() const;

    static void Describe(engine::TypeBuilder<TavoBossMasterBehaviour>& t);
    void OnFirstFrame() override;
    void OnUpdate() override;

  private:
    TavoBossSequencer* CurrentSequence() const;
    void SendToDeathSequence(const char* message, int32_t id);

    engine::Ref<engine::Object> playerTransform;
    int32_t hitPoints = 3;
    double rocketHitRecoveryTimer = kNoStun;
    glm::vec3 playerFollowPosition{0.0f};
    bool fightStarted_ = false;
};

}  // namespace game
