#pragma once
// A box collider: `size` edge lengths around `center`, turned and scaled with its object.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider, Collider)
  public:
    glm::vec3 size{1.0f};  ///< edge lengths in local units

    static void Describe(TypeBuilder<BoxCollider>& t) { t.Field("size", &BoxCollider::size); }

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    ShapeKey Key() const override { return {{size.x, size.y, size.z, 0.0f}, 0}; }
    Aabb LocalBounds() const override { return {-size * 0.5f, size * 0.5f}; }
};

}  // namespace engine
