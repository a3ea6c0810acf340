#pragma once
// The heroine's contact with the level, on "PlayerContainer/Player" beside her motor and capsule.
// By the tag of what enters her trigger volume (first match wins): "DeathTrigger" kills her;
// "EnemyTrigger" bops or stomps the enemy, or switches on its hurt volume; "HurtTrigger" and
// "Explosion" hurt her; "PowerUp" and "TimedPowerUp" boxes give her their power-up; "Goal" ends
// the stage; pads give the double jump back or lock a spring under a stomp; gift boxes open when
// she lands on them.
//
// It owns her power-up display (powerUpModels[n - 1] shows power-up n), her invincibility and
// its blinking (every renderer below the mesh root "Dorla"), the short slow motion after a hit or
// a pickup, the kill-combo reset, the fall timer the camera reads, and her death. Death and the
// goal are reported to the HUD on "HUDCanvas" by the messages "PlayerDead" and "TriggerSummary";
// the HUD counts the lives and decides what comes next.
//
// A hit while she holds a power-up costs the power-up and gives three seconds of invincibility;
// a hit without one is death. "DeathTrigger" and the stage countdown kill whatever she holds.
//
// The slow motion writes the time scale only while it runs and once as it ends, so a scene's
// frozen start and the pause menu keep theirs; death and the goal end it at once.
#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Curve.h"
#include "engine/physics/CharacterCapsule.h"

namespace engine {
class Collider;
class Renderer;
}  // namespace engine

namespace game {

class CharacterMotor;
class TavoAnimationHandler;
class TavoCommonEffectsManager;
class TavoDoubleJump;
class TavoGroundPound;
class TavoPlatformInputController;

class TavoWorldInteraction : public engine::Component {
    ENGINE_COMPONENT(TavoWorldInteraction, engine::Component)
  public:
    /// Seconds of invincibility after a hit that cost a power-up.
    static constexpr float kHurtInvincibility = 3.0f;
    /// Seconds of invincibility from timed power-up 1.
    static constexpr float kInvincibilityPowerUp = 15.0f;
    /// Timed power-up number of the invincibility.
    static constexpr int kInvincibilityId = 1;
    /// Trigger number sent to her own object on every landing.
    static constexpr int kLandTrigger = 444;

    // Found at creation.
    /// The HUD's object "HUDCanvas"; empty when the scene has none.
    engine::Ref<engine::Object> inGameUIScript;
    engine::Ref<TavoAnimationHandler> animationHandler;
    /// The heroine's mesh root "Dorla"; blinking hides every renderer below it.
    engine::Ref<engine::Object> dorlaMeshRenderer;
    engine::Ref<CharacterMotor> thePlayerMotor;
    engine::Ref<engine::CharacterCapsule> thePlayerController;
    engine::Ref<TavoPlatformInputController> platformInputController;
    engine::Ref<TavoCommonEffectsManager> commonEffects;
    engine::Ref<TavoDoubleJump> doubleJumpScript;
    engine::Ref<TavoGroundPound> groundPoundScript;
    engine::Ref<engine::Animator> animator;

    /// Effects played at her death, at a hit that costs a power-up, and at bops that hurt / do not
    /// hurt the enemy.
    std::string playerDeathEffect = "Player_Death_Effect";
    std::string playerHurtEffect = "Player_Hurt_Effect";
    std::string playerBopEffectiveEffect = "Bop_Effective_Effect";
    std::string playerBopInaffectiveEffect = "Bop_Ineffective_Effect";
    /// Effects played on her when a box gives her a new power-up, and when a hit takes hers away;
    /// empty plays nothing.
    std::string powerUpGainEffect = "PowerUp_Gain_Effect";
    std::string powerUpLossEffect = "PowerUp_Loss_Effect";
    /// Effect played when a power-up box changes nothing (a medium coin: five coins instead).
    std::string consolationPrize = "Coin_Medium_PickUp_Effect";

    /// Real time at which the slow motion ends; 0: none.
    float scaleTimeTimer = 0.0f;
    /// Real time at which it began.
    float scaleTimeTransitionStart = 0.0f;
    /// Time scale at its start.
    float scaleTimeAmount = 0.0f;
    /// Slow-motion progress (amount + elapsed share) to time scale. The default recovers linearly.
    engine::Curve scaleTimeTransitionCurve{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    /// Game time at which invincibility ends; 0: not invincible.
    float invincibilityTimer = 0.0f;
    /// Model of power-up n at index n - 1.
    std::vector<engine::Ref<engine::Object>> powerUpModels;
    /// Model of timed power-up n at index n (1: invincibility).
    std::vector<engine::Ref<engine::Object>> timedPowerUpModels;
    /// Scales every knockback.
    float knockbackFactor = 0.5f;
    /// Seconds she has been falling (read by the follow camera).
    float fallTime = 0.0f;
    /// Set at her death (read by the follow camera).
    bool playerHasDied = false;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCapsuleHit(const engine::CapsuleHit& hit) override;

    /// Reports the death, shakes the camera, plays the death effect, tells the HUD and switches
    /// her off.
    void Death();
    void HitEnemy(engine::Collider& enemyCollider);
    /// She comes down onto the body under the enemy's collider faster than it moves.
    bool BopCheck(engine::Collider& enemyCollider);
    void ApplyDamage(engine::Collider& hurter);
    /// Shows the model of the power-up she holds and hides the others.
    void UpdatePowerUps();
    void GetPowerUp(engine::Collider& box);
    void GetTimedPowerUp(engine::Collider& box);
    void ScaleTimeForSeconds(float timeScale, float seconds);
    void UpdateScaledTime();
    void OnJump();
    void Goal(engine::Collider& goal);
    void StompSpringPad(engine::Collider& pad);
    /// Opens the gift box when she is coming down on it from above `heightOffset` over it.
    engine::Routine CheckGiftBox(engine::Ref<engine::Object> box, float heightOffset);
    void OnLand();

    /// Invincible now (after a hit or from the invincibility power-up).
    bool IsInvincible() const { return invincibilityTimer != 0.0f; }
    /// In the ground pound's stomp states.
    bool IsStomping();
    /// The slow motion is running.
    bool IsSlowMotion() const { return scaleTimeTimer != 0.0f; }

    static void Describe(engine::TypeBuilder<TavoWorldInteraction>& t);

  private:
    void PlayEffect(const std::string& name, const glm::vec3& where);
    void SetTrigger(std::string_view name);
    void ShowHeroine(bool visible);
    void EndSlowMotion();
    void SendToHud(std::string_view message);
    engine::Routine StompRockBlock(engine::Ref<engine::Object> block);

    std::vector<engine::Ref<engine::Renderer>> dorlaRenderers_;
    bool heroineHidden_ = false;
};

}  // namespace game
