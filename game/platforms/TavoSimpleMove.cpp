/*
 * Both loops call Step, but `runInFixedUpdate` lets just one of them act, so the object is not
 * moved twice over. Step advances the current position by the speed times that loop's own time
 * step.
 */
#include "game/platforms/TavoSimpleMove.h"

#include "engine/core/World.h"
#include "game/platforms/KinematicMove.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoSimpleMove::OnPhysicsStep() {
    if (isActive && runInFixedUpdate) Step(GetWorld().GetTime().FixedDeltaTime());
}

void TavoSimpleMove::OnUpdate() {
    if (isActive && !runInFixedUpdate) Step(GetWorld().GetTime().DeltaTime());
}

void TavoSimpleMove::Step(float dt) {
    engine::Rigidbody* body = body_.Get();
    const bool inStep = GetWorld().GetTime().InPhysicsStep();
    // In the physics step the body's position is the base, otherwise the transform's; a speed of 2
    // over 0.02 s adds 0.04 units.
    const glm::vec3 from = body && inStep ? body->Position() : GetTransform().Position();
    MoveWorldPosition(GetTransform(), body, from + moveSpeed * dt);
}

void TavoSimpleMove::Describe(engine::TypeBuilder<TavoSimpleMove>& t) {
    t.Field("isActive", &TavoSimpleMove::isActive);
    t.Field("triggerID", &TavoSimpleMove::triggerID);
    t.Field("runInFixedUpdate", &TavoSimpleMove::runInFixedUpdate);
    t.Field("moveSpeed", &TavoSimpleMove::moveSpeed);
    t.Message(kOnActivate, &TavoSimpleMove::OnActivate);
    t.Message(kOnDeactivate, &TavoSimpleMove::OnDeactivate);
}

}  // namespace game
