#pragma once
// A rigid body: what makes the colliders on its object and below it move as one.
//
// - Dynamic (the default): simulated, with mass, gravity, drag, forces and contacts. Its colliders
//   (boxes, spheres, capsules) form one compound; the centre of mass is the object's origin.
// - Kinematic (isKinematic): moved by MovePosition / MoveRotation in physics steps. The move
//   happens in the simulation of that step, and the velocity it implies is kept until the next
//   step, so that whatever stands on it can be carried (GetPointVelocity) and dynamic bodies it
//   pushes are pushed at the right speed.
// - Writing the object's transform teleports the body (no velocity implied).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class PhysicsSystem;

namespace detail {
struct BodyState;
class PhysicsCore;
}  // namespace detail

enum class ForceMode {
    Force,           // N, continuous: scaled by the step time and the mass
    Acceleration,    // m/s², continuous, mass ignored
    Impulse,         // N·s, at once, scaled by the mass
    VelocityChange,  // m/s, at once, mass ignored
};

// Axes along which a dynamic body may not move or about which it may not turn (world axes).
struct RigidbodyConstraints {
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    bool operator==(const RigidbodyConstraints&) const = default;
    static void DescribeFields(StructFields<RigidbodyConstraints>& f) {
        f.Field("freezePositionX", &RigidbodyConstraints::freezePositionX);
        f.Field("freezePositionY", &RigidbodyConstraints::freezePositionY);
        f.Field("freezePositionZ", &RigidbodyConstraints::freezePositionZ);
        f.Field("freezeRotationX", &RigidbodyConstraints::freezeRotationX);
        f.Field("freezeRotationY", &RigidbodyConstraints::freezeRotationY);
        f.Field("freezeRotationZ", &RigidbodyConstraints::freezeRotationZ);
    }
};

class Rigidbody : public Component {
    ENGINE_COMPONENT(Rigidbody, Component)
  public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;          ///< kg; heavier bodies shove lighter ones aside
    float drag = 0.0f;          ///< 1/s: speed falls by a factor e^-drag per second; damps drifting
    float angularDrag = 0.05f;  ///< 1/s, the same for spin
    bool useGravity = true;     ///< the world's gravity pulls it
    bool isKinematic = false;   ///< moved by code, not by forces
    RigidbodyConstraints constraints;

    // Moves during the next simulation (kinematic: the velocity follows from the move; dynamic: a
    // teleport that keeps the velocity). The last call of a step wins.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);
    // The body's pose: after a pending MovePosition, its target.
    glm::vec3 Position() const;
    glm::quat Rotation() const;

    // Linear velocity in m/s. Kinematic bodies report the velocity of their last move.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);  // dynamic only
    // Angular velocity in radians per second, about world axes.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);  // dynamic only
    // Velocity of a point fixed to the body (a point standing on a turning platform).
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    // Dynamic bodies only; continuous modes act on the next step.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void WakeUp();
    void Sleep();
    bool IsSleeping() const;

    static void Describe(TypeBuilder<Rigidbody>& t) {
        t.Field("mass", &Rigidbody::mass);
        t.Field("drag", &Rigidbody::drag);
        t.Field("angularDrag", &Rigidbody::angularDrag);
        t.Field("useGravity", &Rigidbody::useGravity);
        t.Field("isKinematic", &Rigidbody::isKinematic);
        t.Field("constraints", &Rigidbody::constraints);
    }

  private:
    friend class PhysicsSystem;
    friend class detail::PhysicsCore;
    PhysicsSystem* System() const;

    std::unique_ptr<detail::BodyState> state_;
};

}  // namespace engine
