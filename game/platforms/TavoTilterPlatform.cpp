/*
 * Turns pushes into a damped lean. OnActivate only adds to two acceleration sums. OnPhysicsStep
 * folds them into the lean speeds, eases the rotation toward rest, applies the lean and clears the
 * sums, so pushes arriving between two steps add up and count once.
 */
#include "game/platforms/TavoTilterPlatform.h"

#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoTilterPlatform::OnCreate() {
    body_ = GetComponent<engine::Rigidbody>();
}

void TavoTilterPlatform::OnActivate(int32_t id) {
    if (id != triggerID) return;
    engine::Object* heroine = GetWorld().Find("PlayerContainer/Player");
    if (!heroine) return;
    const glm::vec3 p = GetTransform().InverseTransformPoint(heroine->GetTransform().Position());
    // The signs differ because a positive turn about Z raises the +x side, while one about X
    // lowers the +z side.
    if (tiltZ) rotAccelZ -= p.x * tiltAccelerationFactor;
    if (tiltX) rotAccelX += p.z * tiltAccelerationFactor;
}

void TavoTilterPlatform::OnPhysicsStep() {
    const float dt = GetWorld().GetTime().FixedDeltaTime();
    // Pushes are not scaled by dt: at dampening 0.9 a steady push of 2 gives 1.8, then 3.42,
    // levelling off at 18.
    if (tiltX) rotVeloX = (rotVeloX + rotAccelX) * dampening;
    if (tiltZ) rotVeloZ = (rotVeloZ + rotAccelZ) * dampening;

    engine::Rigidbody* body = body_.Get();
    const engine::Transform* parent = GetTransform().Parent();
    const glm::quat rest = parent ? parent->Rotation() : engine::kIdentity;
    glm::quat rotation = body ? body->Rotation() : GetTransform().Rotation();
    // Its heading follows the parent's; normalised, or the quaternion would no longer be a turn.
    rotation.y = rest.y;
    rotation = glm::normalize(rotation);
    rotation = engine::Lerp(rotation, rest, recenterFactor * dt);
    rotation = rotation * engine::QuatFromEuler({rotVeloX * dt, 0.0f, rotVeloZ * dt});

    if (body) {
        body->MoveRotation(rotation);
    } else {
        GetTransform().SetRotation(rotation);
    }
    // Left standing, one push would speed up the lean on every later step.
    rotAccelX = 0.0f;
    rotAccelZ = 0.0f;
}

void TavoTilterPlatform::Describe(engine::TypeBuilder<TavoTilterPlatform>& t) {
    t.Field("tiltX", &TavoTilterPlatform::tiltX);
    t.Field("tiltZ", &TavoTilterPlatform::tiltZ);
    t.Field("tiltAccelerationFactor", &TavoTilterPlatform::tiltAccelerationFactor);
    t.Field("dampening", &TavoTilterPlatform::dampening);
    t.Field("recenterFactor", &TavoTilterPlatform::recenterFactor);
    t.Field("triggerID", &TavoTilterPlatform::triggerID);
    t.Message(kOnActivate, &TavoTilterPlatform::OnActivate);
}

}  // namespace game
