/*
 * Drives the local scale of one object from a curve, with a progress value that OnActivate zeroes
 * and Step advances. Only one update callback steps a given run, as runInFixedUpdate selects the
 * clock. Apply writes the scale for the current progress, both at the start of a run and after
 * each step.
 */
#include "game/triggers/TavoObjectScalerTrigger.h"

#include "engine/core/World.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoObjectScalerTrigger::OnActivate(int32_t id) {
    // With restartOnAcivate on and canReactivate off, a message halfway through starts the run
    // over, but one after the end is refused.
    if (id != triggerID) return;
    // During a run `restartOnAcivate` decides, after it `canReactivate`.
    if (isActive ? !restartOnAcivate : hasActivated && !canReactivate) return;
    curveEvaluation = 0.0f;
    // Shows the curve's first value at once; time starts counting with the next step.
    Apply();
    isActive = true;
    hasActivated = true;
}

void TavoObjectScalerTrigger::OnDeactivate(int32_t id) {
    // The scale last applied stays, and hasActivated stays set, so going again needs
    // canReactivate.
    if (id == triggerID && !forceCompletion) isActive = false;
}

void TavoObjectScalerTrigger::OnPhysicsStep() {
    if (isActive && runInFixedUpdate) Step(GetWorld().GetTime().FixedDeltaTime());
}

void TavoObjectScalerTrigger::OnUpdate() {
    if (isActive && !runInFixedUpdate) Step(GetWorld().GetTime().DeltaTime());
}

void TavoObjectScalerTrigger::Step(float dt) {
    // With scaleTime 0.5 and dt 0.02, each step adds 0.04.
    curveEvaluation = scaleTime > 0.0f ? curveEvaluation + dt / scaleTime : 1.0f;
    if (curveEvaluation >= 1.0f) {
        if (!sendMessageOnEnd.empty()) StartTriggerSend(sendMessageOnEnd);
        curveEvaluation = resetAtEnd ? 0.0f : 1.0f;
        isActive = false;
    }
    Apply();
}

// Without an object nothing is scaled, yet Step still counts time and sends the end message. Axes
// not chosen keep their current scale, and the curve value is not clamped, so it may overshoot 1.
void TavoObjectScalerTrigger::Apply() {
    engine::Object* scaled = objectToScale.Get();
    if (!scaled) return;
    const float s = scaleCurve.Evaluate(curveEvaluation);
    glm::vec3 scale = scaled->GetTransform().LocalScale();
    if (applyToX) scale.x = s;
    if (applyToY) scale.y = s;
    if (applyToZ) scale.z = s;
    scaled->GetTransform().SetLocalScale(scale);
}

void TavoObjectScalerTrigger::Describe(engine::TypeBuilder<TavoObjectScalerTrigger>& t) {
    t.Field("sendMessageOnEnd", &TavoObjectScalerTrigger::sendMessageOnEnd);
    t.Field("triggerID", &TavoObjectScalerTrigger::triggerID);
    t.Field("objectToScale", &TavoObjectScalerTrigger::objectToScale);
    t.Field("runInFixedUpdate", &TavoObjectScalerTrigger::runInFixedUpdate);
    t.Field("scaleTime", &TavoObjectScalerTrigger::scaleTime);
    t.Field("scaleCurve", &TavoObjectScalerTrigger::scaleCurve);
    t.Field("applyToX", &TavoObjectScalerTrigger::applyToX);
    t.Field("applyToY", &TavoObjectScalerTrigger::applyToY);
    t.Field("applyToZ", &TavoObjectScalerTrigger::applyToZ);
    t.Field("canReactivate", &TavoObjectScalerTrigger::canReactivate);
    t.Field("resetAtEnd", &TavoObjectScalerTrigger::resetAtEnd);
    t.Field("forceCompletion", &TavoObjectScalerTrigger::forceCompletion);
    t.Field("restartOnAcivate", &TavoObjectScalerTrigger::restartOnAcivate);
    t.Message(kOnActivate, &TavoObjectScalerTrigger::OnActivate);
    t.Message(kOnDeactivate, &TavoObjectScalerTrigger::OnDeactivate);
}

}  // namespace game
