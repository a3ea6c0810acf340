/*
 * Each update works out the rotation that looks at a point above the target, then either takes it
 * at once or turns toward it by a limited step. OnCreate stores the start angles that the lock
 * flags need, so it has to run before the first limited turn. While the target is empty it is
 * looked up again each update, so a heroine who appears later is still found.
 */
#include "game/enemies/TavoCannonTrackTarget.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "game/enemies/TargetLock.h"

namespace game {
namespace {
constexpr float kSnapTurnSpeed = 9999.0f;
}  // namespace

void TavoCannonTrackTarget::Describe(engine::TypeBuilder<TavoCannonTrackTarget>& t) {
    t.Field("targetTransform", &TavoCannonTrackTarget::targetTransform);
    t.Field("turnSpeed", &TavoCannonTrackTarget::turnSpeed);
    t.Field("targetYOffset", &TavoCannonTrackTarget::targetYOffset);
    t.Field("lockX", &TavoCannonTrackTarget::lockX);
    t.Field("lockY", &TavoCannonTrackTarget::lockY);
    t.Field("lockZ", &TavoCannonTrackTarget::lockZ);
    t.Field("invertTracking", &TavoCannonTrackTarget::invertTracking);
}

void TavoCannonTrackTarget::OnCreate() {
    initialEulerAngles = GetTransform().EulerAngles();
    targetRotation = GetTransform().Rotation();
    if (!targetTransform) targetTransform = GetWorld().Find("PlayerContainer/Player");
}

void TavoCannonTrackTarget::OnUpdate() {
    if (!targetTransform) targetTransform = GetWorld().Find("PlayerContainer/Player");
    const engine::Object* target = targetTransform.Get();
    if (!target) return;
    engine::Transform& t = GetTransform();
    const glm::vec3 look =
        target->GetTransform().Position() + glm::vec3(0.0f, targetYOffset, 0.0f) - t.Position();
    // Closer than 0.0001 units (squared, 1e-8) the offset gives no usable direction.
    if (glm::dot(look, look) < 1e-8f) return;
    glm::quat aim = engine::LookRotation(look);
    if (invertTracking) {
        glm::vec3 e = engine::EulerFromQuat(aim);
        // Only the yaw turns half round, and the pitch still follows the target's height: yaw 30
        // becomes -150.
        e.y -= 180.0f;
        aim = engine::QuatFromEuler(e);
    }
    // A snap returns before the lock flags are applied, so they count only for limited turns.
    if (turnSpeed >= kSnapTurnSpeed) {
        t.SetRotation(aim);
        return;
    }
    targetRotation = TargetLock{lockX, lockY, lockZ}.Apply(aim, initialEulerAngles);
    // The most it turns in one update, in degrees: turnSpeed 5 with a fixed step of 0.02 seconds
    // gives 0.1.
    const float step = turnSpeed * GetWorld().GetTime().FixedDeltaTime();
    t.SetRotation(engine::RotateTowards(t.Rotation(), targetRotation, step));
}

}  // namespace game
