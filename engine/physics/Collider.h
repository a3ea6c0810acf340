#pragma once
// The base of every collision volume on a scene object (box, sphere, capsule, triangle mesh, and
// the character capsule).
//
// - A collider follows its object's transform, scale included. A collider with no Rigidbody on its
//   object or an ancestor is static: move it by its transform if you must (it then counts as moved,
//   see below), but give anything that moves often a kinematic Rigidbody so that what it touches
//   knows its velocity.
// - Writing a transform takes effect at the next physics step (queries and the character capsule
//   see the collider where it was at the last step until then, or until SyncTransforms).
// - It takes part while its component is enabled and its object active; switching it off ends its
//   contacts (exit callbacks follow at the next physics step).
// - A trigger (isTrigger) blocks nothing and reports OnTriggerEnter / Stay / Exit with every
//   collider, trigger or capsule it overlaps, to the enabled components of both objects (and of the
//   objects carrying their Rigidbodies). Two colliders that are both static and have never moved
//   never report anything to each other.
// - Solid contacts (OnCollisionEnter / Stay / Exit) come where a dynamic Rigidbody takes part;
//   kinematic and static colliders pass through each other without a word.
// - Layers: the object's layer, filtered by the physics system's collision matrix. The colliders
//   of one dynamic body meet others with the layer of the body's object.
#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Aabb.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
class PhysicsSystem;
class CharacterCapsule;

namespace detail {
struct ColliderState;
class PhysicsCore;
}  // namespace detail

class Collider : public Component {
    ENGINE_COMPONENT(Collider, Component)
  public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;  ///< reports overlaps and blocks nothing
    glm::vec3 center{0.0f};  ///< where the shape sits, in the object's local space

    // The Rigidbody this collider moves with (on its object or the nearest ancestor), or null.
    Rigidbody* AttachedRigidbody() const;
    // World-space box around the collider, from its current transform and fields.
    Aabb Bounds() const;
    // True while the physics system simulates and queries it.
    bool IsInWorld() const;

    static void Describe(TypeBuilder<Collider>& t);

    // Numbers describing the shape; the physics system rebuilds the shape when they change.
    struct ShapeKey {
        std::array<float, 4> values{};
        uint32_t version = 0;
        bool operator==(const ShapeKey&) const = default;
    };

  protected:
    // The shape around its own origin, with the object's world scale applied; null when there is
    // nothing to collide with (an empty mesh).
    virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const = 0;
    virtual ShapeKey Key() const = 0;
    // Box around the unscaled shape, relative to `center`.
    virtual Aabb LocalBounds() const = 0;
    // The character capsule stays upright whatever its object's rotation.
    virtual bool TurnsWithObject() const { return true; }

  private:
    friend class PhysicsSystem;
    friend class CharacterCapsule;
    friend class detail::PhysicsCore;

    std::unique_ptr<detail::ColliderState> state_;
};

}  // namespace engine
