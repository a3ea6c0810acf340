/*
 * Each move picks one of two routes: a kinematic body inside a physics step gets a move request in
 * world space, and anything else has its transform written directly. The local variants therefore
 * convert through the parent before they call the body, but hand the transform the local value as
 * it is.
 */
#include "game/platforms/KinematicMove.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

namespace {
// Body moves only mean something inside a physics step; elsewhere the transform is written.
bool UseBody(const engine::Transform& transform, const engine::Rigidbody* body) {
    // The body is tested first because callers may pass null.
    return body && body->isKinematic && transform.GetObject().GetWorld().GetTime().InPhysicsStep();
}
}  // namespace

void MoveLocalRotation(engine::Transform& transform, engine::Rigidbody* body, const glm::quat& local) {
    if (!UseBody(transform, body)) {
        transform.SetLocalRotation(local);
        return;
    }
    const engine::Transform* parent = transform.Parent();
    // Parent on the left: the local turn is applied first, then the parent's. Without a parent,
    // local and world are the same.
    body->MoveRotation(parent ? parent->Rotation() * local : local);
}

void MoveLocalPosition(engine::Transform& transform, engine::Rigidbody* body, const glm::vec3& local) {
    if (!UseBody(transform, body)) {
        transform.SetLocalPosition(local);
        return;
    }
    const engine::Transform* parent = transform.Parent();
    body->MovePosition(parent ? parent->TransformPoint(local) : local);
}

void MoveWorldPosition(engine::Transform& transform, engine::Rigidbody* body, const glm::vec3& world) {
    if (UseBody(transform, body)) {
        body->MovePosition(world);
    } else {
        transform.SetPosition(world);
    }
}

}  // namespace game
