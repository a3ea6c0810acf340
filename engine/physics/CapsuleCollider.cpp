/*
 * Builds a Bullet capsule from the local fields and the object's scale, and gives the matching
 * unscaled box; both take their axis from AxisOf, so a direction out of range means Y in each.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/detail/PhysicsCore.h"

namespace engine {

namespace {
int AxisOf(int32_t direction) {
    return direction >= 0 && direction <= 2 ? direction : 1;
}
}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale) const {
    if (direction < 0 || direction > 2) {
        LogWarning("[Physics] capsule collider on \"{}\" has direction {}; using 1 (Y)", GetObject().Name(),
                   direction);
    }
    int axis = AxisOf(direction);
    glm::vec3 s = glm::abs(scale);
    // The larger of the two cross scales sets the radius. With radius 0.5, height 2 and scale (2,
    // 1, 3) along Y, r is 1.5 and h rises from 2 to 3, so cylinder is 0: a sphere.
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = std::max(std::abs(radius) * across, 1e-4f);
    float h = std::max(std::abs(height) * s[axis], 2.0f * r);
    float cylinder = h - 2.0f * r;
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

Aabb CapsuleCollider::LocalBounds() const {
    int axis = AxisOf(direction);
    glm::vec3 half(std::abs(radius));
    half[axis] = std::max(std::abs(height) * 0.5f, std::abs(radius));
    return {-half, half};
}

}  // namespace engine
