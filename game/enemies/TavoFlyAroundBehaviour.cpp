/*
 * Picks flight or standstill each physics step by comparing the animator's state name with the
 * configured names, and leaves the steering itself to TavoFlyingPatrol.
 */
#include "game/enemies/TavoFlyAroundBehaviour.h"

namespace game {

void TavoFlyAroundBehaviour::Describe(engine::TypeBuilder<TavoFlyAroundBehaviour>& t) {
    t.Field("idleState", &TavoFlyAroundBehaviour::idleState);
    t.Field("moveState", &TavoFlyAroundBehaviour::moveState);
    t.Field("hurtState", &TavoFlyAroundBehaviour::hurtState);
    t.Field("deathState", &TavoFlyAroundBehaviour::deathState);
    t.Field("stayLevel", &TavoFlyAroundBehaviour::stayLevel);
}

void TavoFlyAroundBehaviour::OnPhysicsStep() {
    // Copied every step, before the steering reads it, so a change to stayLevel takes effect at
    // the next step.
    flyLevel = stayLevel;
    const std::string_view state = State();
    if (state == moveState)
        DoMove();
    else if (state == idleState || state == hurtState || state == deathState)
        DoStop();
}

void TavoFlyAroundBehaviour::DoMove() {
    SetNextPatrolTarget();
    TurnTowardTarget(turnSpeed);
    MoveForward(moveSpeed);
}

void TavoFlyAroundBehaviour::DoStop() {
    Stop();
}

}  // namespace game
