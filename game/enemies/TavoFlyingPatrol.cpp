/*
 * Steers a flyer between random points in a box. OnCreate converts the authored values and draws
 * the first destination; after that a derived class calls SetNextPatrolTarget, TurnTowardTarget
 * and MoveForward in that order each physics step, or Stop. The flight takes its course from the
 * body's rotation, so the flyer curves round to a destination instead of heading straight at it.
 */
#include "game/enemies/TavoFlyingPatrol.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"

namespace game {
namespace {
// Shorter than this, the way to the destination has no direction worth turning to.
constexpr float kMinLookLength = 1e-4f;
}  // namespace

void TavoFlyingPatrol::Describe(engine::TypeBuilder<TavoFlyingPatrol>& t) {
    t.Field("patrolRange", &TavoFlyingPatrol::patrolRange);
    t.Field("patrolOffset", &TavoFlyingPatrol::patrolOffset);
    t.Field("targetRadius", &TavoFlyingPatrol::targetRadius);
    t.Field("maxTimeBetweenRelocations", &TavoFlyingPatrol::maxTimeBetweenRelocations);
    t.Field("moveSpeed", &TavoFlyingPatrol::moveSpeed);
    t.Field("turnSpeed", &TavoFlyingPatrol::turnSpeed);
}

void TavoFlyingPatrol::OnCreate() {
    thisRigidbody = GetObject().GetComponent<engine::Rigidbody>();
    thisAnimator = GetObject().GetComponent<engine::Animator>();
    // These conversions must come before the first draw, which reads them as half-extents and
    // centre: on one axis, size 10, start 3 and offset 2 give 5 and 5, so destinations run from 0
    // to 10.
    patrolRange *= 0.5f;
    patrolOffset = GetTransform().Position() + patrolOffset;
    targetRadius *= targetRadius;
    targetRotation = GetTransform().Rotation();
    RandomizeTargetPosition();
}

std::string_view TavoFlyingPatrol::State() {
    engine::Animator* a = thisAnimator.Get();
    return a ? a->CurrentStateName(0) : std::string_view();
}

void TavoFlyingPatrol::RandomizeTargetPosition() {
    lastRelocationTime = GetWorld().GetTime().PhysicsTime();
    engine::Random& random = GetWorld().GetRandom();
    for (int axis = 0; axis < 3; ++axis)
        targetPosition[axis] = patrolOffset[axis] + random.Range(-patrolRange[axis], patrolRange[axis]);
}

void TavoFlyingPatrol::SetNextPatrolTarget() {
    const glm::vec3 offset = targetPosition - GetTransform().Position();
    const double now = GetWorld().GetTime().PhysicsTime();
    // Both sides are squared, which saves a square root: the default radius 1.5 is stored as 2.25.
    if (glm::dot(offset, offset) <= targetRadius || now - lastRelocationTime >= maxTimeBetweenRelocations)
        RandomizeTargetPosition();
}

void TavoFlyingPatrol::TurnTowardTarget(float speed) {
    const glm::quat current = thisRigidbody ? thisRigidbody->Rotation() : GetTransform().Rotation();
    glm::vec3 look = targetPosition - GetTransform().Position();
    if (flyLevel) look.y = 0.0f;
    if (glm::length(look) < kMinLookLength) return;
    targetRotation = engine::LookRotation(look);
    const glm::quat next = engine::Slerp(current, targetRotation, GetWorld().GetTime().DeltaTime() * speed);
    if (thisRigidbody)
        thisRigidbody->MoveRotation(next);
    else
        GetTransform().SetRotation(next);
}

void TavoFlyingPatrol::MoveForward(float speed) {
    if (!thisRigidbody) return;
    const glm::quat rotation = thisRigidbody->Rotation();
    glm::vec3 velocity = rotation * glm::vec3(0.0f, 0.0f, 1.0f) * speed;
    if (flyLevel) {
        // The climb slows over the last unit of height, so the flyer settles at its level: 0.5
        // below the destination at speed 2, it rises at 1 unit per second.
        const float climb = std::clamp(targetPosition.y - GetTransform().Position().y, -1.0f, 1.0f);
        velocity += glm::vec3(0.0f, climb * speed, 0.0f);
    }
    thisRigidbody->SetVelocity(velocity);
}

void TavoFlyingPatrol::Stop() {
    if (thisRigidbody) thisRigidbody->SetVelocity(glm::vec3(0.0f));
}

}  // namespace game
