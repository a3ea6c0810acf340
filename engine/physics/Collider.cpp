/*
 * Holds what colliders share: an id, the state that ties them to the physics core, and lookups for
 * body and bounds. Those two lookups read that state first, and fall back to the object's parents
 * and transform while it has nothing built.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/PhysicsCore.h"

namespace engine {

namespace {
uint32_t NextColliderId() {
    static uint32_t next = 0;
    return ++next;
}
}  // namespace

Collider::Collider() : state_(std::make_unique<detail::ColliderState>()) {
    state_->id = NextColliderId();
}

Collider::~Collider() {
    // Normally gone by OnDestroy; a collider freed without it (a world torn down oddly) must not
    // stay in Bullet.
    if (state_->core) {
        // RemoveCollider comes first and only for a registered collider; ForgetCollider runs
        // whenever a core is set.
        if (state_->registered) state_->core->RemoveCollider(*this);
        state_->core->ForgetCollider(*this);
    }
}

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("center", &Collider::center);
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (state_->registered && state_->built) return state_->body;
    return GetObject().GetComponentInParent<Rigidbody>();
}

bool Collider::IsInWorld() const {
    return state_->registered && !IsDestroyed();
}

Aabb Collider::Bounds() const {
    if (state_->shape) {
        btVector3 min, max;
        state_->shape->getAabb(detail::PhysicsCore::PoseFromTransform(*this), min, max);
        return {detail::ToGlm(min), detail::ToGlm(max)};
    }
    // Not built yet: the corners of the local box through the object's matrix.
    Aabb local = LocalBounds();
    glm::mat4 m = GetTransform().LocalToWorld();
    // Starts inverted, so the first corner replaces both ends.
    Aabb out{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the ends: i = 5 takes max x, min y, max z.
        glm::vec3 corner((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                         (i & 4) ? local.max.z : local.min.z);
        // The offset goes in before the matrix, so it scales and turns with the object.
        glm::vec3 world = glm::vec3(m * glm::vec4(center + corner, 1.0f));
        out.min = glm::min(out.min, world);
        out.max = glm::max(out.max, world);
    }
    return out;
}

}  // namespace engine
