/*
 * AngleAt turns the clock into a phase on a curve from -1 to 1 and scales it to degrees;
 * OnPhysicsStep applies that to the rest rotation, not the current one, so the swing does not
 * drift. Both rely on the curve and rest rotation that OnFirstFrame sets.
 */
#include "game/platforms/TavoSwingMotion.h"

#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "game/platforms/KinematicMove.h"

namespace game {

void TavoSwingMotion::OnFirstFrame() {
    body_ = GetComponent<engine::Rigidbody>();
    swingCurve = engine::Curve::EaseInOut(-1.0f, -1.0f, 1.0f, 1.0f);
    // Ping-pong runs the curve back from each end, so the phase may keep growing with the clock.
    swingCurve.preWrap = engine::WrapMode::PingPong;
    swingCurve.postWrap = engine::WrapMode::PingPong;
    initialRotation = GetTransform().LocalRotation();
}

float TavoSwingMotion::AngleAt(double t) const {
    // A swing of no duration stands still at its centre rather than dividing by zero.
    const float phase = swingDuration > 0.0f ? (static_cast<float>(t) + timingOffset) / swingDuration : 0.0f;
    // With the defaults the swing is at 0 degrees at 0 s, +90 at 2 s, 0 again at 4 s and -90 at 6
    // s.
    return swingCurve.Evaluate(phase) * swingAngle + angleOffset;
}

void TavoSwingMotion::OnPhysicsStep() {
    const float angle = AngleAt(GetWorld().GetTime().PhysicsTime());
    MoveLocalRotation(GetTransform(), body_.Get(),
                      initialRotation * engine::AngleAxis(angle, AxisVector(swingAxis)));
}

void TavoSwingMotion::Describe(engine::TypeBuilder<TavoSwingMotion>& t) {
    t.Field("swingAngle", &TavoSwingMotion::swingAngle);
    t.Field("swingDuration", &TavoSwingMotion::swingDuration);
    t.Field("timingOffset", &TavoSwingMotion::timingOffset);
    t.Field("angleOffset", &TavoSwingMotion::angleOffset);
    t.Field("swingAxis", &TavoSwingMotion::swingAxis);
}

}  // namespace game
