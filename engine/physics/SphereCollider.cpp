/*
 * Builds the Bullet sphere for a collider: radius 0.5 under scale (1, -3, 2) becomes 1.5, with
 * 1e-4 as the floor.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/physics/detail/PhysicsCore.h"

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(scale);
    float r = std::max(std::abs(radius) * std::max({s.x, s.y, s.z}), 1e-4f);
    return std::make_unique<btSphereShape>(r);
}

}  // namespace engine
