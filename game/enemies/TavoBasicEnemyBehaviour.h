#pragma once
// The basic walker (and its skull variant), on the enemy's body next to TavoEnemyTurn. Its walk
// animation moves it (root motion); this component reads the animator's state and steers:
//
// - "walk": turns away (a random angle in turnAngleRange) from a wall within wallCheckDistance or
//   a drop deeper than maxDropHeight just ahead, optionally turns at random intervals and hops;
//   a new turn waits until the current one has ended, so a wall still in view does not restart it.
// - "PlayerIsClose" (from a TavoPlayerIsClose child) in "walk" or "idle": the heroine outside the
//   front arc makes it turn toward her; inside it, a rushPlayer enemy fires "spotPlayer" (the
//   charge; enemyRenderer, when set, must be on screen) and sends its rush message.
// - "run": steers toward her while she is ahead, falls over ("knockDown") at a wall, skids to a
//   stop ("skidStop") at a ledge.
// - DoSkullStomp (the skull's message) fires "stomp"; its animation's StompLand plays the landing.
//
// Animator: float "walkSpeed"; triggers "turn", "spotPlayer", "knockDown", "skidStop", "stomp",
// "jump"; states "walk", "idle", "run".
#include <glm/glm.hpp>

#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/triggers/TriggerIds.h"

namespace game {

class TavoCommonEffectsManager;
class TavoEnemyTurn;

class TavoBasicEnemyBehaviour : public engine::Component {
    ENGINE_COMPONENT(TavoBasicEnemyBehaviour, engine::Component)
  public:
    /// If set, a charge starts only while this renderer is on screen.
    engine::Ref<engine::Renderer> enemyRenderer;
    /// Copied into the animator's "walkSpeed": the walk's pace.
    float walkSpeedFactor = 1.0f;
    /// A drop deeper than this ahead counts as a ledge (units).
    float maxDropHeight = 2.0f;
    /// Never see ledges (an enemy meant to walk off).
    bool forceDropCheckFalse = false;
    /// Length of the wall probes, and how far ahead the ledge probes look (x 1.2).
    float wallCheckDistance = 2.0f;
    /// Height of the probes above the feet.
    float wallCheckVerticalOffset = 1.0f;
    /// Sideways distance of the left and right probes: about half the enemy's width.
    float checkRadius = 0.8f;
    /// What walls and ground are.
    int32_t layerMask = engine::kAllLayers;
    /// A turn away is a random angle in this range (degrees).
    glm::vec2 turnAngleRange{100.0f, 260.0f};
    /// Also turn at random times.
    bool randomIntervalTurning = false;
    /// Range of the random turn interval (seconds).
    glm::vec2 turningInterval{3.0f, 10.0f};
    /// Upward impulse of a hop; 0 never hops.
    float jumpStrength = 0.0f;
    /// Seconds between hops.
    float jumpInterval = 2.0f;
    /// Charge at the heroine when she is in front.
    bool rushPlayer = false;
    /// Full width of the front arc (degrees).
    float chaseArc = 80.0f;
    /// Steering gain while charging: bearing x this = degrees per second.
    float maxChaseTurningSpeed = 1.5f;
    /// Added to maxDropHeight while charging (a charge may jump down a little more).
    float rushingDropHeightMod = 0.0f;
    /// On a charge: rushMessage with rushTargetID to rushMessageTarget.
    engine::Ref<engine::Object> rushMessageTarget;
    std::string rushMessage = kOnActivate;
    int32_t rushTargetID = 0;

    void Initialize();
    /// A wall within `distance` ahead, by the left or right probe.
    bool WallCheck(float distance);
    /// A drop deeper than `height` at `distance` ahead, under the left or right probe.
    bool DropCheck(float distance, float height);
    void PlayerIsClose();
    bool PlayerWithinFrontArc(float arc);
    void DoRushPlayer();
    void RushingPlayer();
    void DoSkullStomp(int32_t ignored);
    void StompLand();
    void DoJump();

    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder<TavoBasicEnemyBehaviour>& t);

  private:
    std::string_view State();
    bool InWalkOrIdle();
    void StartTurn(float angle);
    float RandomTurnAngle();
    bool ProbeHits(const glm::vec3& origin, const glm::vec3& direction, float length);

    engine::Ref<TavoEnemyTurn> enemyTurnScript;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Rigidbody> thisRigidbody;
    engine::Ref<engine::Object> thePlayer;
    engine::Ref<TavoCommonEffectsManager> commonEffects;
    double turnWaitTimer = 0.0;
    double jumpTimer = 0.0;
};

}  // namespace game
