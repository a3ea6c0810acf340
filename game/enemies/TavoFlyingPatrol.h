#pragma once
// The wandering shared by the flying enemies: random destinations inside a patrol box round their
// start, a turn toward the destination and a flight along the body's forward. The body is a rigid
// body without gravity whose velocity is set directly every physics step.
//
// The box size, its offset and the arrival radius are authored as the designer thinks of them
// (full size, offset from the start, radius) and turned into half-extents, the absolute centre
// and a squared radius once, at creation; re-enabling a pooled flyer does not convert them again.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class TavoFlyingPatrol : public engine::Component {
    ENGINE_COMPONENT(TavoFlyingPatrol, engine::Component)
  public:
    /// Full size of the patrol box, world units; halved at creation.
    glm::vec3 patrolRange{0.0f};
    /// Box centre relative to the start position; the absolute centre after creation.
    glm::vec3 patrolOffset{0.0f};
    /// Arrival distance, world units; squared at creation.
    float targetRadius = 1.5f;
    /// A new destination at least this often, seconds: a flyer stuck behind a wall moves on.
    float maxTimeBetweenRelocations = 5.0f;
    /// Cruising speed, units per second.
    float moveSpeed = 1.0f;
    /// Turning rate factor: the share of the remaining turn taken per second.
    float turnSpeed = 1.0f;

    /// A new destination anywhere in the box.
    void RandomizeTargetPosition();
    /// A new destination when the current one is reached or has been chased too long.
    void SetNextPatrolTarget();
    /// Eases the body's rotation toward the destination; a destination on top of the flyer gives no
    /// direction, and the heading is kept rather than snapping to a default.
    void TurnTowardTarget(float speed);
    /// Flies along the body's forward.
    void MoveForward(float speed);
    void Stop();

    const glm::vec3& TargetPosition() const { return targetPosition; }
    void SetTargetPosition(const glm::vec3& p) { targetPosition = p; }
    const glm::vec3& PatrolCentre() const { return patrolOffset; }
    const glm::vec3& PatrolHalfExtents() const { return patrolRange; }

    void OnCreate() override;

    static void Describe(engine::TypeBuilder<TavoFlyingPatrol>& t);

  protected:
    /// Fly level: the turn keeps only the yaw and the flight climbs or sinks toward the destination.
    bool flyLevel = false;
    std::string_view State();
    engine::Ref<engine::Rigidbody> thisRigidbody;
    engine::Ref<engine::Animator> thisAnimator;

  private:
    glm::vec3 targetPosition{0.0f};
    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    double lastRelocationTime = 0.0;
};

}  // namespace game
