#pragma once
// A world with physics in a few lines: ground, boxes, ramps, capsules, and stepping.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Walks a capsule the way the character motor does: wanted velocity plus gravity, pushed down
// while grounded so it follows steps and slopes, and optionally carried by the body under it.
class Walker : public Component {
    ENGINE_COMPONENT(Walker, Component)
  public:
    glm::vec3 velocity{0.0f};
    float gravity = 10.0f;
    float maxFall = 60.0f;
    float verticalSpeed = 0.0f;
    bool carry = false;
    CharacterCapsule* capsule = nullptr;
    Collider* ground = nullptr;
    std::vector<CapsuleHit> hits;  // of the last move
    CollisionFlags flags = CollisionFlags::None;

    void OnPhysicsStep() override {
        float dt = GetWorld().GetTime().DeltaTime();
        hits.clear();
        bool grounded = capsule->IsGrounded();
        glm::vec3 motion = velocity * dt;
        if (carry && grounded && ground) {
            if (Rigidbody* rb = ground->AttachedRigidbody()) motion += rb->GetPointVelocity(Feet()) * dt;
        }
        verticalSpeed = grounded ? 0.0f : std::max(verticalSpeed - gravity * dt, -maxFall);
        motion.y += verticalSpeed * dt;
        if (grounded) {
            motion.y -= std::max(capsule->stepOffset, glm::length(glm::vec2(motion.x, motion.z)));
        }
        flags = capsule->Move(motion);
    }
    void OnCapsuleHit(const CapsuleHit& hit) override {
        hits.push_back(hit);
        if (hit.normal.y > 0.01f && hit.moveDirection.y < 0.0f) ground = hit.collider;
    }
    glm::vec3 Feet() const {
        return capsule->WorldCenter() - glm::vec3(0.0f, capsule->WorldHeight() * 0.5f, 0.0f);
    }
};

// Counts trigger and collision callbacks as text, "enter:Box", in the order they came.
class Recorder : public Component {
    ENGINE_COMPONENT(Recorder, Component)
  public:
    std::vector<std::string> events;
    std::vector<Collision> collisions;
    void OnTriggerEnter(Collider& other) override { events.push_back("enter:" + other.GetObject().Name()); }
    void OnTriggerStay(Collider& other) override { events.push_back("stay:" + other.GetObject().Name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit:" + other.GetObject().Name()); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("hit:" + c.object->Name());
        collisions.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override { events.push_back("touch:" + c.object->Name()); }
    void OnCollisionExit(const Collision& c) override {
        events.push_back("leave:" + c.object->Name());
        collisions.push_back(c);
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
};

class PhysicsTest : public ::testing::Test {
  public:
    World world;
    PhysicsSystem* physics = world.AddSystem<PhysicsSystem>(world);
    float dt = 0.02f;

    void SetStep(float seconds) {
        dt = seconds;
        world.GetTime().SetFixedDeltaTime(seconds);
    }
    // One frame of exactly one physics step each.
    void StepPhysics(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.Step(dt);
    }

    Object* Box(const glm::vec3& center, const glm::vec3& size, const std::string& name = "Box") {
        Object* o = world.CreateObject(name);
        o->GetTransform().SetPosition(center);
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    // A wide floor whose top is at height `top`.
    Object* Ground(float top = 0.0f, float size = 60.0f) {
        return Box({0.0f, top - 0.5f, 0.0f}, {size, 1.0f, size}, "Ground");
    }
    // A ramp rising toward +X at `degrees`, its foot at x = `foot` on the ground at height 0.
    Object* Slope(float degrees, float foot = 1.0f, float length = 20.0f) {
        float a = glm::radians(degrees);
        Object* o = world.CreateObject("Slope");
        // A slab 1 thick whose top face passes through (foot, 0) at angle `a`.
        glm::vec3 along(std::cos(a), std::sin(a), 0.0f);
        glm::vec3 up(-std::sin(a), std::cos(a), 0.0f);
        glm::vec3 center = glm::vec3(foot, 0.0f, 0.0f) + along * (length * 0.5f) - up * 0.5f;
        o->GetTransform().SetPosition(center);
        o->GetTransform().SetRotation(glm::angleAxis(a, glm::vec3(0.0f, 0.0f, 1.0f)));
        o->AddComponent<BoxCollider>()->size = {length, 1.0f, 8.0f};
        return o;
    }
    // A capsule (height 2, radius 0.5) standing with its feet at `feet`, walked by a Walker.
    CharacterCapsule* Capsule(const glm::vec3& feet, const std::string& name = "Player") {
        Object* o = world.CreateObject(name);
        o->SetTag("Player");
        o->GetTransform().SetPosition(feet);
        auto* capsule = o->AddComponent<CharacterCapsule>();
        capsule->center = {0.0f, 1.0f, 0.0f};
        auto* walker = o->AddComponent<Walker>();
        walker->capsule = capsule;
        return capsule;
    }
    static Walker& WalkerOf(CharacterCapsule* c) { return *c->GetObject().GetComponent<Walker>(); }
    static glm::vec3 Feet(CharacterCapsule* c) { return c->GetObject().GetTransform().Position(); }
};

}  // namespace physics_test
