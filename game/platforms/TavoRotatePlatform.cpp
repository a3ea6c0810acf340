/*
 * Adds a small turn each physics step to the rotation of the body OnCreate found, or of the
 * transform when there is none.
 */
#include "game/platforms/TavoRotatePlatform.h"

#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"

namespace game {

void TavoRotatePlatform::OnCreate() {
    body_ = GetComponent<engine::Rigidbody>();
}

void TavoRotatePlatform::OnPhysicsStep() {
    const glm::quat turn = engine::QuatFromEuler(rotationSpeed * GetWorld().GetTime().FixedDeltaTime());
    engine::Rigidbody* body = body_.Get();
    const glm::quat now = body ? body->Rotation() : GetTransform().Rotation();
    // Multiplying on the left turns about the world's axes, on the right about its own;
    // normalising stops rounding errors from building up.
    const glm::quat next = glm::normalize(rotateInWorldSpace ? turn * now : now * turn);
    if (body) {
        body->MoveRotation(next);
    } else {
        GetTransform().SetRotation(next);
    }
}

}  // namespace game
