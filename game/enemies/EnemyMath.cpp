/*
 * Answers heading questions on the x-z plane and turns transforms, treating near-zero horizontal
 * lengths as having no direction.
 */
#include "game/enemies/EnemyMath.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/math/QuatUtil.h"

namespace game::enemy_math {
namespace {
constexpr float kTinyLength = 1e-4f;
}

glm::vec3 Horizontal(const glm::vec3& v) {
    const glm::vec3 flat(v.x, 0.0f, v.z);
    const float length = glm::length(flat);
    // Dividing by a zero length would give NaN.
    return length > kTinyLength ? flat / length : glm::vec3(0.0f);
}

void SetYaw(engine::Transform& t, float yawDegrees) {
    glm::vec3 euler = t.EulerAngles();
    euler.y = yawDegrees;
    t.SetEulerAngles(euler);
}

void FaceAlong(engine::Transform& t, const glm::vec3& direction) {
    if (glm::length(glm::vec2(direction.x, direction.z)) <= kTinyLength) return;
    // The full direction is used, so a sloping one also pitches the body.
    t.SetRotation(engine::LookRotation(glm::normalize(direction)));
}

float BearingTo(const engine::Transform& t, const glm::vec3& worldPoint) {
    const glm::vec3 local = t.InverseTransformPoint(worldPoint);
    // x comes first so that 0 lies along local +z: local (1, 0, 1) gives 45.
    return std::atan2(local.x, local.z) * engine::kRad2Deg;
}

}  // namespace game::enemy_math
