#pragma once
// Small geometry shared by the enemies: headings on the ground plane and yaw-only turns.
#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace game::enemy_math {

/// `v` flattened onto the ground plane and normalised; zero when it has no horizontal part.
glm::vec3 Horizontal(const glm::vec3& v);
/// Sets the yaw (degrees) and keeps pitch and roll.
void SetYaw(engine::Transform& t, float yawDegrees);
/// Turns `t` to look along `direction` (world up kept up). A zero or vertical direction leaves the
/// heading as it was rather than guessing one.
void FaceAlong(engine::Transform& t, const glm::vec3& direction);
/// Signed bearing (degrees, -180..180) of a world point as seen from `t`: 0 ahead, + to the right.
float BearingTo(const engine::Transform& t, const glm::vec3& worldPoint);

}  // namespace game::enemy_math
