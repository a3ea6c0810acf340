/*
 * The offset depends on the clock alone: Apply reads the curve, adds the result to the starting
 * coordinate and replaces that one local coordinate. OnFirstFrame records the start and finds the
 * body, so it has to come before Apply. `useFixedUpdate` picks which loop, and so which clock,
 * drives the motion.
 */
#include "game/platforms/TavoSingleAxisContinuousMotion.h"

#include "engine/core/World.h"
#include "game/platforms/KinematicMove.h"

namespace game {

void TavoSingleAxisContinuousMotion::OnFirstFrame() {
    body_ = GetComponent<engine::Rigidbody>();
    startPosition = GetTransform().LocalPosition()[static_cast<int>(motionAxis)];
}

void TavoSingleAxisContinuousMotion::OnPhysicsStep() {
    if (useFixedUpdate) Apply(GetWorld().GetTime().PhysicsTime());
}

void TavoSingleAxisContinuousMotion::OnUpdate() {
    if (!useFixedUpdate) Apply(GetWorld().GetTime().GameTime());
}

void TavoSingleAxisContinuousMotion::Apply(double time) {
    // With a duration of 2, a time of 3 s gives 1.5 of curve time before the phase is added.
    const float normalised = motionDuration > 0.0f ? static_cast<float>(time) / motionDuration : 0.0f;
    // Read again each time, so the other two coordinates keep whatever else has moved them.
    glm::vec3 local = GetTransform().LocalPosition();
    local[static_cast<int>(motionAxis)] =
        startPosition + motionCurve.Evaluate(normalised + timingOffset) * motionMultiplier;
    MoveLocalPosition(GetTransform(), body_.Get(), local);
}

void TavoSingleAxisContinuousMotion::Describe(engine::TypeBuilder<TavoSingleAxisContinuousMotion>& t) {
    t.Field("motionCurve", &TavoSingleAxisContinuousMotion::motionCurve);
    t.Field("motionAxis", &TavoSingleAxisContinuousMotion::motionAxis);
    t.Field("motionDuration", &TavoSingleAxisContinuousMotion::motionDuration);
    t.Field("motionMultiplier", &TavoSingleAxisContinuousMotion::motionMultiplier);
    t.Field("timingOffset", &TavoSingleAxisContinuousMotion::timingOffset);
    t.Field("useFixedUpdate", &TavoSingleAxisContinuousMotion::useFixedUpdate);
}

}  // namespace game
