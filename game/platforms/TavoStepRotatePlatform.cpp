/*
 * OnFirstFrame builds a looping curve of degrees over seconds, with a turn and a flat rest for
 * each step, and AngleAt looks it up at the shifted clock. OnPhysicsStep applies that angle to the
 * rotation saved at the first frame, not to the current one, so errors do not add up.
 */
#include "game/platforms/TavoStepRotatePlatform.h"

#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "game/platforms/KinematicMove.h"
#include "game/platforms/TavoAnimationCurveUtility.h"

namespace game {

void TavoStepRotatePlatform::OnFirstFrame() {
    body_ = GetComponent<engine::Rigidbody>();
    motionCurve = engine::Curve();
    motionCurve.AddKey(0.0f, 0.0f);
    // No steps at all is a platform that stays put, not a division by zero.
    if (rotationIncrements > 0) {
        // Integers are divided here: 4 increments give 90 and 7 give 51.
        const float step = static_cast<float>(360 / rotationIncrements);  // whole degrees
        float t = 0.0f;
        // With the defaults the keys are 90 at 0.5 and 3.5 s, 180 at 4 and 7 s, and so on to 360
        // at 11 and 14 s, where the loop restarts at 0, the same pose.
        for (int32_t k = 1; k <= rotationIncrements; ++k) {
            const float angle = static_cast<float>(k) * step;
            motionCurve.AddKey(t + rotationDuration, angle);
            motionCurve.AddKey(t + rotationDuration + waitTime, angle);
            t += rotationDuration + waitTime;
        }
    }
    motionCurve = TavoAnimationCurveUtility::SetCurveLinear(motionCurve);
    motionCurve.preWrap = engine::WrapMode::Loop;
    motionCurve.postWrap = engine::WrapMode::Loop;
    startRotation = GetTransform().LocalRotation();
    if (reverseDirection) {
        rotationDirection = -1.0f;
        // Read backwards, the curve would open with its last rest, and the shift skips that. With
        // the defaults, time 0 reads -3, which loops to 11 s, so the turn from 360 down to 270
        // starts at once.
        timingOffset += waitTime;
    }
}

float TavoStepRotatePlatform::AngleAt(double t) const {
    return motionCurve.Evaluate((static_cast<float>(t) + timingOffset) * rotationDirection);
}

void TavoStepRotatePlatform::OnPhysicsStep() {
    const float angle = AngleAt(GetWorld().GetTime().PhysicsTime());
    MoveLocalRotation(GetTransform(), body_.Get(),
                      startRotation * engine::AngleAxis(angle, AxisVector(rotationAxis)));
}

void TavoStepRotatePlatform::Describe(engine::TypeBuilder<TavoStepRotatePlatform>& t) {
    t.Field("rotationIncrements", &TavoStepRotatePlatform::rotationIncrements);
    t.Field("reverseDirection", &TavoStepRotatePlatform::reverseDirection);
    t.Field("rotationAxis", &TavoStepRotatePlatform::rotationAxis);
    t.Field("rotationDuration", &TavoStepRotatePlatform::rotationDuration);
    t.Field("waitTime", &TavoStepRotatePlatform::waitTime);
    t.Field("timingOffset", &TavoStepRotatePlatform::timingOffset);
}

}  // namespace game
