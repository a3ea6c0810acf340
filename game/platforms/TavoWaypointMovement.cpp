/*
 * Moves an object from waypoint to waypoint in a small state machine. OnFirstFrame checks the
 * path, places the object and picks the first target; after that either OnPhysicsStep or OnUpdate
 * drives Step, as useFixedUpdate chooses. Step travels, notices arrival and turns, and Advance
 * picks the next target. The position and rotation helpers hide whether a body or the transform is
 * being moved.
 */
#include "game/platforms/TavoWaypointMovement.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "engine/math/VectorUtil.h"
#include "game/triggers/TriggerIds.h"

namespace game {

namespace {
// Compared with a squared distance, so arrival means within about 0.003 units.
constexpr float kArrivedSqr = 0.00001f;
constexpr float kTurnDoneDegrees = 0.1f;
}  // namespace

void TavoWaypointMovement::OnFirstFrame() {
    // On a bad path ready_ stays false, which keeps Step idle and its indexing and the modulo in
    // Advance away from an empty list.
    if (!PathIsUsable()) return;
    const int32_t n = static_cast<int32_t>(waypoints.size());
    startingWaypoint = std::clamp(startingWaypoint, 0, n - 1);
    const engine::Transform& start = waypoints[static_cast<size_t>(startingWaypoint)]->GetTransform();
    if (startOnStartingWaypoint) MoveTo(start.Position(), true);
    if (allignToWaypoint) TurnTo(start.Rotation(), true);
    targetWaypoint = startingWaypoint;
    Advance();
    // Must be set before the pre-steps, since Step returns at once without it.
    ready_ = true;
    // Pre-steps of `speed` units each, as if one second passed per step.
    for (int32_t i = 0; i < addOffset; ++i) Step(1.0f, true);
    addOffset = 0;
    // Taken only now: until its first physics step the body still reports where the scene put it,
    // while the placing and pre-steps above went through the transform.
    body_ = GetComponent<engine::Rigidbody>();
}

bool TavoWaypointMovement::PathIsUsable() {
    if (waypoints.empty()) {
        engine::LogWarning("[Platforms] {}: TavoWaypointMovement has no waypoints; it stays where it is",
                           GetObject().Name());
        return false;
    }
    for (size_t i = 0; i < waypoints.size(); ++i) {
        if (!waypoints[i]) {
            engine::LogWarning(
                "[Platforms] {}: TavoWaypointMovement waypoint {} is not set; it stays where it is",
                GetObject().Name(), i);
            return false;
        }
    }
    return true;
}

void TavoWaypointMovement::OnPhysicsStep() {
    if (useFixedUpdate) Step(GetWorld().GetTime().FixedDeltaTime(), false);
}

void TavoWaypointMovement::OnUpdate() {
    if (!useFixedUpdate) Step(GetWorld().GetTime().DeltaTime(), false);
}

void TavoWaypointMovement::OnActivate(int32_t id) {
    // Only the flag changes: target and any unfinished turn are kept, so a stopped mover resumes
    // where it left off.
    if (id == triggerID) isEnabled = true;
}

void TavoWaypointMovement::OnDeactivate(int32_t id) {
    if (id == triggerID) isEnabled = false;
}

void TavoWaypointMovement::Step(float dt, bool teleport) {
    if (!ready_ || !isEnabled) return;
    // A waypoint destroyed during play ends the trip rather than steering at nothing.
    engine::Object* target = waypoints[static_cast<size_t>(targetWaypoint)].Get();
    if (!target) return;
    const float step = speed * dt;
    const float turnStep = turnSpeed * dt;
    const engine::Transform& goal = target->GetTransform();

    // Ignores `teleport` and sets the transform directly, so a body is not moved across the gap.
    // With four waypoints, the step after finishing at 3 lands on 0 and heads for 1.
    if (jumpToStart && targetWaypoint == 0) {
        MoveTo(goal.Position(), true);
        if (allignToWaypoint) TurnTo(goal.Rotation(), true);
        Advance();
    } else if (!(turning && waitWhileTurning)) {
        const glm::vec3 next = engine::MoveTowards(Position(), goal.Position(), step);
        MoveTo(next, teleport);
        // Tests the point just requested, not one read back from the body. MoveTowards stops at
        // the goal, so the rest of a long step is dropped: 3 units toward a goal 2 away ends on
        // it.
        if (engine::SqrMagnitude(next - goal.Position()) < kArrivedSqr) {
            if (allignToWaypoint) {
                turning = true;
                // A copy, so without waiting the turn still aims at the waypoint just reached
                // while Advance moves the target on.
                rotateTo = goal.Rotation();
                if (!waitWhileTurning) Advance();
            } else {
                Advance();
            }
        }
    }

    if (turning) {
        // A speed of 0 would give a zero turn step and never finish, hence the snap. At 400
        // degrees per second and a 0.02 s step, each step turns 8 degrees, so 90 degrees takes 12
        // steps.
        glm::quat turned =
            turnSpeed == 0.0f ? rotateTo : engine::RotateTowards(Rotation(), rotateTo, turnStep);
        if (engine::Angle(turned, rotateTo) < kTurnDoneDegrees) {
            turned = rotateTo;
            turning = false;
            // The advance held back on arrival happens here, so each arrival advances once in
            // either mode.
            if (waitWhileTurning) Advance();
        }
        TurnTo(turned, teleport);
    }
}

void TavoWaypointMovement::Advance() {
    // Wraps to close the loop: of four waypoints, 3 is followed by 0; a single waypoint follows
    // itself.
    targetWaypoint = (targetWaypoint + 1) % static_cast<int32_t>(waypoints.size());
}

glm::vec3 TavoWaypointMovement::Position() const {
    const engine::Rigidbody* body = body_.Get();
    return body ? body->Position() : GetTransform().Position();
}

glm::quat TavoWaypointMovement::Rotation() const {
    const engine::Rigidbody* body = body_.Get();
    return body ? body->Rotation() : GetTransform().Rotation();
}

// Without `teleport` a body is asked to move there through physics; a teleport writes the
// transform even when there is a body.
void TavoWaypointMovement::MoveTo(const glm::vec3& position, bool teleport) {
    engine::Rigidbody* body = body_.Get();
    if (body && !teleport) {
        body->MovePosition(position);
    } else {
        GetTransform().SetPosition(position);
    }
}

void TavoWaypointMovement::TurnTo(const glm::quat& rotation, bool teleport) {
    engine::Rigidbody* body = body_.Get();
    if (body && !teleport) {
        body->MoveRotation(rotation);
    } else {
        GetTransform().SetRotation(rotation);
    }
}

void TavoWaypointMovement::Describe(engine::TypeBuilder<TavoWaypointMovement>& t) {
    t.Field("isEnabled", &TavoWaypointMovement::isEnabled);
    t.Field("triggerID", &TavoWaypointMovement::triggerID);
    t.Field("speed", &TavoWaypointMovement::speed);
    t.Field("allignToWaypoint", &TavoWaypointMovement::allignToWaypoint);
    t.Field("turnSpeed", &TavoWaypointMovement::turnSpeed);
    t.Field("waitWhileTurning", &TavoWaypointMovement::waitWhileTurning);
    t.Field("waypoints", &TavoWaypointMovement::waypoints);
    t.Field("startingWaypoint", &TavoWaypointMovement::startingWaypoint);
    t.Field("startOnStartingWaypoint", &TavoWaypointMovement::startOnStartingWaypoint);
    t.Field("addOffset", &TavoWaypointMovement::addOffset);
    t.Field("useFixedUpdate", &TavoWaypointMovement::useFixedUpdate);
    t.Field("jumpToStart", &TavoWaypointMovement::jumpToStart);
    t.Message(kOnActivate, &TavoWaypointMovement::OnActivate);
    t.Message(kOnDeactivate, &TavoWaypointMovement::OnDeactivate);
}

}  // namespace game
