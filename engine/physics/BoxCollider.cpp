#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/detail/PhysicsCore.h"

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale) const {
    glm::vec3 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(detail::ToBt(half));
    // Bullet rounds a box's edges by its margin; keep that small on thin boxes.
    float smallest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(0.04f, smallest * 0.2f));
    return box;
}

}  // namespace engine
