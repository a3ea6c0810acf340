#pragma once
// A sphere collider; non-uniform scale takes the largest axis, so the sphere stays round.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider, Collider)
  public:
    float radius = 0.5f;  ///< local units

    static void Describe(TypeBuilder<SphereCollider>& t) { t.Field("radius", &SphereCollider::radius); }

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    ShapeKey Key() const override { return {{radius, 0.0f, 0.0f, 0.0f}, 0}; }
    Aabb LocalBounds() const override { return {glm::vec3(-radius), glm::vec3(radius)}; }
};

}  // namespace engine
