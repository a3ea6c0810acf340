#pragma once
// Platforms set their local pose; when the object has a kinematic body the move goes through the
// body in the physics step (so what stands on it is carried), otherwise through the transform.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void MoveLocalRotation(engine::Transform& transform, engine::Rigidbody* body, const glm::quat& local);
void MoveLocalPosition(engine::Transform& transform, engine::Rigidbody* body, const glm::vec3& local);
void MoveWorldPosition(engine::Transform& transform, engine::Rigidbody* body, const glm::vec3& world);

}  // namespace game
