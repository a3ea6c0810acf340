/*
 * Slides and turns one object between two poses that are read once, on the first frame. An
 * accepted activation zeroes the progress and takes a step, then one of the two update callbacks,
 * chosen by runInFixedUpdate, keeps calling Step while isActive holds. Step turns elapsed time
 * into progress, progress into a curve value, and that value into a blended local pose.
 */
#include "game/triggers/TavoObjectMoverTrigger.h"

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/QuatUtil.h"
#include "engine/math/VectorUtil.h"
#include "game/triggers/TriggerIds.h"

namespace game {

// Unless both references are set, initialized stays false and Step leaves the object alone.
void TavoObjectMoverTrigger::OnFirstFrame() {
    engine::Object* moved = objectToMove.Get();
    engine::Object* marker = moveTarget.Get();
    if (!moved || !marker) return;
    startPosition = moved->GetTransform().LocalPosition();
    startRotation = moved->GetTransform().LocalRotation();
    endPosition = marker->GetTransform().LocalPosition();
    endRotation = marker->GetTransform().LocalRotation();
    marker->SetActive(false);
    initialized = true;
}

void TavoObjectMoverTrigger::OnActivate(int32_t id) {
    // A message during a run is ignored even with canReactivate, so a move cannot be restarted
    // halfway.
    if (id != triggerID || isActive || (hasActivated && !canReactivate)) return;
    movementEvaluation = 0.0f;
    isActive = true;
    hasActivated = true;
    // The first step at once, so the object is on its way in the frame of the message (a time of
    // 0 or less ends right here).
    const engine::Time& time = GetWorld().GetTime();
    Step(runInFixedUpdate ? time.FixedDeltaTime() : time.DeltaTime());
}

void TavoObjectMoverTrigger::OnDeactivate(int32_t id) {
    // Progress is not resumed later: an accepted activation begins again at 0, from the start
    // pose.
    if (id == triggerID) isActive = false;
}

void TavoObjectMoverTrigger::OnPhysicsStep() {
    if (isActive && runInFixedUpdate) Step(GetWorld().GetTime().FixedDeltaTime());
}

void TavoObjectMoverTrigger::OnUpdate() {
    if (isActive && !runInFixedUpdate) Step(GetWorld().GetTime().DeltaTime());
}

void TavoObjectMoverTrigger::Step(float dt) {
    engine::Object* moved = objectToMove.Get();
    // A run begun before the first frame waits here at progress 0 until the poses are read.
    if (!initialized || !moved) return;
    // With movementTime 2 and dt 0.02, each step adds 0.01.
    movementEvaluation = movementTime > 0.0f ? movementEvaluation + dt / movementTime : 1.0f;
    if (movementEvaluation >= 1.0f) {
        if (!sendMessageOnEnd.empty()) StartTriggerSend(sendMessageOnEnd);
        // Progress set to 0 here makes the lines below place the object at the curve's start, not
        // its end.
        movementEvaluation = resetAtEnd ? 0.0f : 1.0f;
        isActive = false;
    }
    const float f = engine::Clamp01(movementCurve.Evaluate(movementEvaluation));
    // The short way round: the marker's rotation may be stored as either sign of its quaternion.
    moved->GetTransform().SetLocalPositionAndRotation(engine::Lerp(startPosition, endPosition, f),
                                                      engine::Lerp(startRotation, endRotation, f));
}

void TavoObjectMoverTrigger::Describe(engine::TypeBuilder<TavoObjectMoverTrigger>& t) {
    t.Field("sendMessageOnEnd", &TavoObjectMoverTrigger::sendMessageOnEnd);
    t.Field("triggerID", &TavoObjectMoverTrigger::triggerID);
    t.Field("objectToMove", &TavoObjectMoverTrigger::objectToMove);
    t.Field("moveTarget", &TavoObjectMoverTrigger::moveTarget);
    t.Field("runInFixedUpdate", &TavoObjectMoverTrigger::runInFixedUpdate);
    t.Field("movementTime", &TavoObjectMoverTrigger::movementTime);
    t.Field("movementCurve", &TavoObjectMoverTrigger::movementCurve);
    t.Field("canReactivate", &TavoObjectMoverTrigger::canReactivate);
    t.Field("resetAtEnd", &TavoObjectMoverTrigger::resetAtEnd);
    t.Message(kOnActivate, &TavoObjectMoverTrigger::OnActivate);
    t.Message(kOnDeactivate, &TavoObjectMoverTrigger::OnDeactivate);
}

}  // namespace game
