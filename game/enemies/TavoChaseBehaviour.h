#pragma once
// The chaser, on the enemy's body: idle until the heroine comes near, then a start of surprise
// ("spotPlayer", a fast turn) and a run after her (or away, with invertTracking). Running, it
// commits to a heading, turns to it at turnSpeed and only then picks the next, so it can be
// dodged; with wallCheck a wall ahead bounces the heading off it. Its run animation moves it.
//
// Proximity: "PlayerIsClose" / "PlayerIsNotClose" from a TavoPlayerIsClose child; her leaving
// stops the run and arms the surprise again. Animator: trigger "spotPlayer", bool "running";
// states "idle", "surprise", "running", "stunned".
//
// The lock flags keep parts of the start orientation in each new heading, as tuned in content:
// lockX keeps the start yaw, lockY the start pitch, lockZ both (the last set wins).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsQuery.h"

namespace game {

class TavoChaseBehaviour : public engine::Component {
    ENGINE_COMPONENT(TavoChaseBehaviour, engine::Component)
  public:
    engine::Ref<engine::Animator> animator;
    /// Turning rate while running, degrees per second: lower is easier to dodge.
    float turnSpeed = 5.0f;
    /// Aim point above the heroine's origin.
    float targetYOffset = 1.0f;
    bool lockX = false;
    bool lockY = false;
    bool lockZ = false;
    /// Run away from her instead of toward her.
    bool invertTracking = false;
    /// The surprise is armed (re-armed when she leaves).
    bool playSurprise = true;
    /// Shown while running / while stunned.
    engine::Ref<engine::Object> runningEffect;
    engine::Ref<engine::Object> stunnedEffect;
    int32_t wallCheckLayerMask = engine::kAllLayers;
    /// Bounce the heading off walls ahead.
    bool wallCheck = false;
    float wallCheckDistance = 2.0f;
    /// Size of a random heading offset (degrees).
    float turnOffsetAmount = 45.0f;
    /// Add random offsets to the heading.
    bool randomIntervalTurning = false;
    /// Seconds between new offsets.
    glm::vec2 turnIntervalTimeRange{0.0f, 0.0f};

    void PlayerIsClose();
    void PlayerIsNotClose();
    /// The heading toward (or away from) the heroine.
    glm::quat SetChaseRotation();
    /// The random offset to the heading (degrees).
    float RandomTurn();
    /// The heading after bouncing off whatever lies ahead, or SetChaseRotation when nothing does.
    glm::quat WallCheck();
    void TurnTowardTarget(float speed);

    const glm::quat& TargetRotation() const { return targetRotation; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

    static void Describe(engine::TypeBuilder<TavoChaseBehaviour>& t);

  private:
    std::string_view State();

    engine::Ref<engine::Object> targetTransform;
    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 initialEulerAngles{0.0f};
    float turnOffset = 0.0f;
    double randomTurnTimer = 0.0;
};

}  // namespace game
