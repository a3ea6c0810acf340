#pragma once
// What OnCollisionEnter / Stay / Exit receive: the other party and where the two touch.
// Contacts involve at least one Rigidbody; trigger volumes report through OnTrigger* instead.
#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Collider;
class Object;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};   // points toward the receiver
    float separation = 0.0f;  // negative while the two overlap
};

struct Collision {
    Collider* collider = nullptr;        // the other collider
    Object* object = nullptr;            // the other collider's object
    Rigidbody* rigidbody = nullptr;      // the other collider's body, if any
    Collider* thisCollider = nullptr;    // the receiver's own collider in this contact
    std::vector<ContactPoint> contacts;  // empty on exit
    // The other's velocity minus the receiver's, both taken before the step that made the contact
    // (so an impact reads at full speed even though the solver has already stopped it).
    glm::vec3 relativeVelocity{0.0f};
    float impulse = 0.0f;  // total impulse the solver applied this step, in N·s
};

}  // namespace engine
