/*
 * Records the world position and angles once at creation, then writes the locked ones back through
 * Apply. All three update callbacks lead there, but only the one matching `updateFunction` acts.
 */
#include "game/platforms/TavoLockTransform.h"

namespace game {

void TavoLockTransform::OnCreate() {
    if (!transformToLock) transformToLock = &GetObject();
    const engine::Transform& locked = transformToLock->GetTransform();
    position_ = locked.Position();
    angles_ = locked.EulerAngles();
}

void TavoLockTransform::OnUpdate() {
    if (updateFunction == updateFunctionEnum::Update) Apply();
}
void TavoLockTransform::OnPhysicsStep() {
    if (updateFunction == updateFunctionEnum::FixedUpdate) Apply();
}
void TavoLockTransform::OnLateUpdate() {
    if (updateFunction == updateFunctionEnum::LateUpdate) Apply();
}

void TavoLockTransform::Apply() {
    engine::Object* locked = transformToLock.Get();
    if (!locked) return;
    engine::Transform& transform = locked->GetTransform();
    // Starts from the current position so that free axes keep moving: with only y locked at 1, (5,
    // 3, 2) becomes (5, 1, 2).
    glm::vec3 p = transform.Position();
    if (lockPosition.x) p.x = position_.x;
    if (lockPosition.y) p.y = position_.y;
    if (lockPosition.z) p.z = position_.z;
    transform.SetPosition(p);
    // With no angle locked, the rotation is left untouched instead of being read as Euler angles
    // and written back.
    if (!lockRotation.x && !lockRotation.y && !lockRotation.z) return;
    glm::vec3 e = transform.EulerAngles();
    if (lockRotation.x) e.x = angles_.x;
    if (lockRotation.y) e.y = angles_.y;
    if (lockRotation.z) e.z = angles_.z;
    transform.SetEulerAngles(e);
}

void TavoLockTransform::Describe(engine::TypeBuilder<TavoLockTransform>& t) {
    t.Field("transformToLock", &TavoLockTransform::transformToLock);
    t.Field("lockPosition", &TavoLockTransform::lockPosition);
    t.Field("lockRotation", &TavoLockTransform::lockRotation);
    t.Field("updateFunction", &TavoLockTransform::updateFunction);
}

}  // namespace game
