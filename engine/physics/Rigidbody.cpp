/*
 * Turns calls on the component into changes of the state it shares with PhysicsCore. A dynamic
 * body owns a btRigidBody, and forces and velocities go straight to it; a kinematic body has none,
 * so those calls do nothing and its velocities are read from stored values. Moves are just noted
 * here and applied by the core at the next step. Force, velocity and sleep calls first flush the
 * core, so that a pending build is done before it is used.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/PhysicsCore.h"

namespace engine {

using detail::ToBt;
using detail::ToGlm;

Rigidbody::Rigidbody() : state_(std::make_unique<detail::BodyState>()) {}

// The core keeps a plain pointer to a registered body in its list, so the body has to leave before
// it is freed.
Rigidbody::~Rigidbody() {
    if (state_->core && state_->registered) state_->core->RemoveBody(*this);
}

PhysicsSystem* Rigidbody::System() const {
    return state_->registered && state_->core ? &state_->core->owner : nullptr;
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    state_->hasTargetPosition = true;
    state_->targetPosition = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    state_->hasTargetRotation = true;
    state_->targetRotation = glm::normalize(rotation);
}

// A pending target wins over the simulated pose, and before the body is built the transform
// answers.
glm::vec3 Rigidbody::Position() const {
    if (state_->hasTargetPosition) return state_->targetPosition;
    return state_->built ? state_->position : GetTransform().Position();
}

glm::quat Rigidbody::Rotation() const {
    if (state_->hasTargetRotation) return state_->targetRotation;
    return state_->built ? state_->rotation : GetTransform().Rotation();
}

// Returns null for a kinematic or unregistered body, which is how the callers below become no-ops.
// The flush matters for a body just added, whose btRigidBody does not exist until then.
static btRigidBody* DynamicBody(detail::BodyState& st) {
    if (st.core && st.registered) st.core->Flush();
    return st.rigid.get();
}

glm::vec3 Rigidbody::Velocity() const {
    if (state_->rigid) return ToGlm(state_->rigid->getLinearVelocity());
    return state_->linearVelocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (btRigidBody* body = DynamicBody(*state_)) {
        // Frozen axes stay frozen whatever is asked.
        body->setLinearVelocity(ToBt(velocity) * body->getLinearFactor());
        body->activate(true);
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    if (state_->rigid) return ToGlm(state_->rigid->getAngularVelocity());
    return state_->angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    if (btRigidBody* body = DynamicBody(*state_)) {
        body->setAngularVelocity(ToBt(velocity) * body->getAngularFactor());
        body->activate(true);
    }
}

// Adds the spin's share to the linear velocity: turning at (0, 1, 0) rad/s, a point 2 m along x
// from the origin gains (0, 0, -2) m/s.
glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    glm::vec3 origin =
        state_->rigid ? ToGlm(state_->rigid->getWorldTransform().getOrigin()) : state_->position;
    return Velocity() + glm::cross(AngularVelocity(), worldPoint - origin);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* body = DynamicBody(*state_);
    if (!body) return;
    // Bullet divides by the mass, so the modes that ignore it multiply by it first: mass 4 with
    // acceleration 3 gives 12 N. The floor matches the one in BuildBody.
    float m = std::max(mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            body->applyCentralForce(ToBt(force * m));
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            body->applyCentralImpulse(ToBt(force * m));
            break;
    }
    body->activate(true);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    btRigidBody* body = DynamicBody(*state_);
    if (!body) return;
    // Lever arm from the centre of mass, which is the body's origin.
    btVector3 arm = ToBt(worldPoint) - body->getWorldTransform().getOrigin();
    float m = std::max(mass, 1e-4f);
    btVector3 f =
        ToBt(mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? force * m : force);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        body->applyForce(f, arm);
    } else {
        body->applyImpulse(f, arm);
    }
    body->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* body = DynamicBody(*state_);
    if (!body) return;
    btVector3 t = ToBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Scaled by the inertia, so the angular change is what was asked whatever the shape.
        btVector3 inv = body->getInvInertiaDiagLocal();
        btMatrix3x3 basis = body->getWorldTransform().getBasis();
        // A vector times the basis is turned from world into body axes, where the inertia is
        // diagonal. An axis with inverse inertia 0 yields 0 instead of a division by zero.
        btVector3 local = t * basis;
        btVector3 scaled(inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
                         inv.z() > 0 ? local.z() / inv.z() : 0);
        t = basis * scaled;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        body->applyTorque(t);
    } else {
        body->applyTorqueImpulse(t);
    }
    body->activate(true);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = DynamicBody(*state_)) body->activate(true);
}

void Rigidbody::Sleep() {
    if (btRigidBody* body = DynamicBody(*state_)) {
        // Cleared first, or the old motion would resume when the body wakes.
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setActivationState(ISLAND_SLEEPING);
    }
}

bool Rigidbody::IsSleeping() const {
    return state_->rigid && !state_->rigid->isActive();
}

}  // namespace engine
