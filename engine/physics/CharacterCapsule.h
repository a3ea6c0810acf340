#pragma once
// The kinematic character capsule: an upright capsule that moves only when told to, colliding and
// sliding on Bullet sweeps.
//
// Move(motion) runs three passes: up (the upward part of the motion, or the step offset when
// walking on the ground), sideways (collide and slide, creases followed in corners), and down
// (the downward part plus whatever the up pass lifted, never more). A step-up that lands on
// ground too steep to stand on, or higher than the step offset, is taken back and the move redone
// flat. While grounded, walls steeper than the slope limit count as vertical, and so do edges
// higher than the step offset, so sliding along them never climbs. Sweeps mean nothing is
// tunnelled through, whatever the speed. Small overlaps (a platform rising into the capsule) are
// recovered from at the start of each move, at most half a radius per move.
//
// During a move the capsule keeps `skinWidth` between itself and what it touches: the capsule
// rests that far above the ground. Every collider touched is reported once per move through
// OnCapsuleHit on the enabled components of the capsule's object, after the capsule has been
// placed: those its sweeps hit, and those it ends up resting against in the direction it moved
// (a second floor tile, the other wall of a corner). A collider touched both below and elsewhere
// is reported with its ground contact.
//
// It is also a collider: triggers, queries and dynamic bodies see it (with its object's layer and
// tag; isTrigger does not apply); colliders on its object's descendants ride with it and never
// block it. Static and kinematic colliders block it, and so do dynamic ones (it does not push
// them; they are pushed out of it by the simulation, and report that contact to both sides).
// Writing the transform (or Teleport) moves it without a sweep. A disabled or inactive capsule
// does not move and reports nothing.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class Object;
class Rigidbody;

enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
// True when `flags` holds any bit of `bits`.
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags bits) {
    return (flags & bits) != CollisionFlags::None;
}

// One collider touched during a move.
struct CapsuleHit {
    Collider* collider = nullptr;
    Object* object = nullptr;             // the collider's object
    Rigidbody* rigidbody = nullptr;       // the collider's body, if any
    CharacterCapsule* capsule = nullptr;  // the capsule that moved
    glm::vec3 point{0.0f};                // on the collider's surface
    glm::vec3 normal{0.0f};               // contact normal, facing the capsule
    glm::vec3 moveDirection{0.0f};        // direction of the pass that touched it
    float moveLength = 0.0f;              // how far that pass went before touching
};

class CharacterCapsule : public Collider {
    ENGINE_COMPONENT(CharacterCapsule, Collider)
  public:
    CharacterCapsule();

    float height = 2.0f;  ///< end to end, caps included, local units; at least 2 × radius
    float radius = 0.5f;  ///< local units
    float stepOffset =
        0.3f;  ///< tallest step walked onto without jumping; higher lets the character climb ledges
    float slopeLimit = 45.0f;        ///< degrees; steeper ground cannot be walked up
    float skinWidth = 0.08f;         ///< gap kept to everything; smaller jitters more, larger floats more
    float minMoveDistance = 0.001f;  ///< moves shorter than this do nothing (and keep the last contact)

    // Moves by `motion` (world units) with collision; returns what was touched.
    CollisionFlags Move(const glm::vec3& motion);
    // Places the capsule without a sweep (same as writing the transform).
    void Teleport(const glm::vec3& position);

    // From the last move.
    bool IsGrounded() const { return grounded_; }
    CollisionFlags Flags() const { return flags_; }
    // Actual displacement of the last move divided by the step (or frame) time.
    glm::vec3 Velocity() const { return velocity_; }

    // The capsule in the world: centre, radius and total height with the object's scale.
    glm::vec3 WorldCenter() const;
    float WorldRadius() const;
    float WorldHeight() const;

    static void Describe(TypeBuilder<CharacterCapsule>& t) {
        t.Field("height", &CharacterCapsule::height);
        t.Field("radius", &CharacterCapsule::radius);
        t.Field("stepOffset", &CharacterCapsule::stepOffset);
        t.Field("slopeLimit", &CharacterCapsule::slopeLimit);
        t.Field("skinWidth", &CharacterCapsule::skinWidth);
        t.Field("minMoveDistance", &CharacterCapsule::minMoveDistance);
    }

    // A move's raw contact, before the one-per-collider reduction (for the physics module).
    struct Touch {
        Collider* collider = nullptr;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};
        glm::vec3 moveDirection{0.0f};
        float moveLength = 0.0f;
    };

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    ShapeKey Key() const override { return {{radius, height, 0.0f, 0.0f}, 0}; }
    Aabb LocalBounds() const override;
    bool TurnsWithObject() const override { return false; }

  private:
    void Deliver(std::vector<Touch>& touches);

    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    glm::vec3 velocity_{0.0f};
    std::vector<Touch> touches_;
    std::vector<Touch> delivering_;
    std::vector<Touch> spareTouches_;  // the lifted pass's contacts while the flat pass is tried
    std::vector<Ref<Component>> receivers_;
};

}  // namespace engine
