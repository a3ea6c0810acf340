/*
 * Activation sets `isActive`, and from then on either the physics step or the frame update, as
 * `runInFixedUpdate` selects, calls Step until it arrives and clears the flag.
 */
#include "game/platforms/TavoMoveToPosition.h"

#include "engine/core/World.h"
#include "engine/math/VectorUtil.h"
#include "game/platforms/KinematicMove.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoMoveToPosition::OnCreate() {
    if (engine::Object* moved = objectToMove.Get()) body_ = moved->GetComponent<engine::Rigidbody>();
    // With `useInitialTargetPosition` this is the only time the target is read.
    if (engine::Object* target = moveTarget.Get()) targetPosition = target->GetTransform().Position();
}

void TavoMoveToPosition::OnActivate(int32_t id) {
    if (id != triggerID) return;
    isActive = true;
    // Jumps within the message itself instead of waiting for the next update.
    if (speed == 0.0f) Step(0.0f);
}

void TavoMoveToPosition::OnDeactivate(int32_t id) {
    if (id == triggerID) isActive = false;
}

void TavoMoveToPosition::OnPhysicsStep() {
    if (isActive && runInFixedUpdate) Step(GetWorld().GetTime().FixedDeltaTime());
}

void TavoMoveToPosition::OnUpdate() {
    if (isActive && !runInFixedUpdate) Step(GetWorld().GetTime().DeltaTime());
}

void TavoMoveToPosition::Step(float dt) {
    engine::Object* moved = objectToMove.Get();
    if (!moved) return;
    // If the target object is gone, the last position read still serves as the goal.
    if (!useInitialTargetPosition) {
        if (engine::Object* target = moveTarget.Get()) targetPosition = target->GetTransform().Position();
    }
    engine::Transform& transform = moved->GetTransform();
    if (speed == 0.0f) {
        transform.SetPosition(targetPosition);
        isActive = false;
        return;
    }
    engine::Rigidbody* body = body_.Get();
    // Inside a physics step the body holds any move already asked of it this step.
    const bool inStep = GetWorld().GetTime().InPhysicsStep();
    const glm::vec3 from = body && inStep ? body->Position() : transform.Position();
    // At speed 3 and a step of 0.02 s it covers 0.06 units. With less than that left it lands
    // exactly on the target, which the equality test below relies on.
    const glm::vec3 next = engine::MoveTowards(from, targetPosition, speed * dt);
    MoveWorldPosition(transform, body, next);
    // Catching a moving target also ends the move; it is not followed further until activated
    // again.
    if (next == targetPosition) isActive = false;
}

void TavoMoveToPosition::Describe(engine::TypeBuilder<TavoMoveToPosition>& t) {
    t.Field("isActive", &TavoMoveToPosition::isActive);
    t.Field("triggerID", &TavoMoveToPosition::triggerID);
    t.Field("objectToMove", &TavoMoveToPosition::objectToMove);
    t.Field("moveTarget", &TavoMoveToPosition::moveTarget);
    t.Field("useInitialTargetPosition", &TavoMoveToPosition::useInitialTargetPosition);
    t.Field("runInFixedUpdate", &TavoMoveToPosition::runInFixedUpdate);
    t.Field("speed", &TavoMoveToPosition::speed);
    t.Message(kOnActivate, &TavoMoveToPosition::OnActivate);
    t.Message(kOnDeactivate, &TavoMoveToPosition::OnDeactivate);
}

}  // namespace game
