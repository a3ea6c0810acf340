#pragma once
// A capsule collider lying along one local axis. Its fields may be rewritten every step (a
// shockwave does); the shape follows at the next physics step.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider, Collider)
  public:
    float radius = 0.5f;    ///< local units
    float height = 2.0f;    ///< end to end, caps included; at least 2 × radius
    int32_t direction = 1;  ///< local axis it lies along: 0 = X, 1 = Y, 2 = Z

    static void Describe(TypeBuilder<CapsuleCollider>& t) {
        t.Field("radius", &CapsuleCollider::radius);
        t.Field("height", &CapsuleCollider::height);
        t.Field("direction", &CapsuleCollider::direction);
    }

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    ShapeKey Key() const override { return {{radius, height, static_cast<float>(direction), 0.0f}, 0}; }
    Aabb LocalBounds() const override;
};

}  // namespace engine
