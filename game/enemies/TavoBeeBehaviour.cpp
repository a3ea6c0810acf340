/*
 * Runs the bee as a small state machine driven by its animator, on top of the patrol movement it
 * inherits. PlayerIsClose only records a request and a destination; the physics step turns that
 * into the "diving" trigger once the bee is idle, aims during the wind-up and then flies the dive.
 * The patrol and the dive share one target position, so awaitingDiveStart keeps the patrol from
 * replacing the heroine's position before the wind-up begins.
 */
#include "game/enemies/TavoBeeBehaviour.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/enemies/EnemyMessages.h"

namespace game {
namespace {
constexpr float kAimTurnSpeed = 5.0f;
// The dive's destination is at least this far below the bee.
constexpr float kMinDiveDrop = 1.0f;
}  // namespace

void TavoBeeBehaviour::Describe(engine::TypeBuilder<TavoBeeBehaviour>& t) {
    t.Field("diveSpeed", &TavoBeeBehaviour::diveSpeed);
    t.Field("diveDelayDuration", &TavoBeeBehaviour::diveDelayDuration);
    t.Message(enemy_messages::kPlayerIsClose, &TavoBeeBehaviour::PlayerIsClose);
    t.Message("StateDiveEnd", &TavoBeeBehaviour::StateDiveEnd);
}

void TavoBeeBehaviour::OnCreate() {
    TavoFlyingPatrol::OnCreate();
    playerTransform = GetWorld().Find("PlayerContainer/Player");
}

void TavoBeeBehaviour::OnFirstFrame() {
    if (!playerTransform) playerTransform = GetWorld().Find("PlayerContainer/Player");
}

void TavoBeeBehaviour::OnPhysicsStep() {
    const std::string_view state = State();
    if (state != "idle") awaitingDiveStart = false;
    if (state == "idle") {
        if (playerIsInDiveRange) {
            thisAnimator->SetTrigger("diving");
            playerIsInDiveRange = false;
            awaitingDiveStart = true;
        } else {
            // Until the wind-up begins the heroine stays the destination.
            if (!awaitingDiveStart) SetNextPatrolTarget();
            TurnTowardTarget(turnSpeed);
            MoveForward(moveSpeed);
        }
    } else if (state == "dive_start") {
        Stop();
        TurnTowardTarget(kAimTurnSpeed);
        // Rewritten on each wind-up step, so the value that remains is the time of the last one
        // and the delay counts from there.
        diveStartTime = GetWorld().GetTime().PhysicsTime();
    } else if (state == "dive_loop") {
        // No turning here: the bee holds the heading it reached in the wind-up, so she can dodge.
        MoveForward(diveSpeed);
    } else if (state == "death" || state == "knockback") {
        Stop();
    }
}

void TavoBeeBehaviour::PlayerIsClose() {
    engine::Object* player = playerTransform.Get();
    if (!player) return;
    const double now = GetWorld().GetTime().PhysicsTime();
    if (now < diveStartTime + diveDelayDuration) return;
    glm::vec3 destination = player->GetTransform().Position();
    // With the bee at height 5 and the heroine at 4.5, the target height is min(4.5, 5 - 1) = 4.
    destination.y = std::min(destination.y, GetTransform().Position().y - kMinDiveDrop);
    SetTargetPosition(destination);
    playerIsInDiveRange = true;
    // Starts the delay at the request already, so repeated messages do not move the target before
    // the wind-up sets the time again.
    diveStartTime = now;
}

void TavoBeeBehaviour::StateDiveEnd() {
    Stop();
}

}  // namespace game
