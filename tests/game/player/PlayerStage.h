#pragma once
// A small stage built in code for the heroine's tests, on a headless stage with every system and no
// scene: flat ground, the heroine with her capsule, motor and input controller, a scripted pad on
// "PadlinkInputRelay", and helpers to add slopes, ceilings and moving ground.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Rigidbody.h"
#include "game/input/PlayerInputSource.h"
#include "game/player/CharacterMotor.h"
#include "game/player/TavoPlatformInputController.h"
#include "tests/support/HeadlessStage.h"
#include "tests/support/MessageProbe.h"

namespace game::test {

// The pad as the player holds it; tests change it between frames.
class ScriptedInput : public engine::Component, public PlayerInputSource {
    ENGINE_COMPONENT(ScriptedInput, engine::Component)
  public:
    glm::vec2 stick{0.0f};
    bool jump = false;

    float MyGetAxis(std::string_view axis) override {
        if (axis == "Horizontal") return stick.x;
        if (axis == "Vertical") return stick.y;
        return 0.0f;
    }
    bool MyGetButton(std::string_view button) override { return button == "Jump" && jump; }
};

// Moves a kinematic body along a path (position over physics time) and turns it by a yaw (degrees
// over physics time), in physics steps.
class PathMover : public engine::Component {
    ENGINE_COMPONENT(PathMover, engine::Component)
  public:
    std::function<glm::vec3(double)> path;
    std::function<float(double)> yaw;
    void OnPhysicsStep() override {
        double t = GetWorld().GetTime().GameTime();
        auto* body = GetComponent<engine::Rigidbody>();
        if (path) body->MovePosition(path(t));
        if (yaw) body->MoveRotation(engine::QuatFromEuler(glm::vec3(0.0f, yaw(t), 0.0f)));
    }
};

struct PlayerStage {
    tavo::test::HeadlessStage headless{{.loadScene = false}};
    engine::World& world = headless.World();
    engine::Object* ground = nullptr;
    engine::Object* container = nullptr;
    engine::Object* player = nullptr;
    engine::CharacterCapsule* capsule = nullptr;
    CharacterMotor* motor = nullptr;
    TavoPlatformInputController* controller = nullptr;
    ScriptedInput* pad = nullptr;
    tavo::test::MessageProbe* events = nullptr;  // the motor's "OnJump", "OnLand" and "OnFall"
    engine::Object* relativeControls = nullptr;

    // Ground top at y = 0, reaching 50 units from the origin; the heroine's feet at `spawn`.
    explicit PlayerStage(glm::vec3 spawn = glm::vec3(0.0f, 0.02f, 0.0f), bool withGround = true) {
        if (!headless.Ready()) throw std::runtime_error(headless.Error());
        if (withGround)
            ground = AddBox("Ground", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(100.0f, 1.0f, 100.0f));
        pad = world.CreateObject("PadlinkInputRelay")->AddComponent<ScriptedInput>();
        relativeControls = world.CreateObject("Relative_Controls");
        container = world.CreateObject("PlayerContainer");
        player = world.CreateObject("Player", container);
        player->SetTag("Player");
        player->GetTransform().SetPosition(spawn);
        capsule = player->AddComponent<engine::CharacterCapsule>();
        capsule->height = 2.0f;
        capsule->radius = 0.5f;
        capsule->center = glm::vec3(0.0f, 1.0f, 0.0f);
        events = player->AddComponent<tavo::test::MessageProbe>();
        motor = player->AddComponent<CharacterMotor>();
        controller = player->AddComponent<TavoPlatformInputController>();
    }

    engine::Object* AddBox(std::string name, glm::vec3 centre, glm::vec3 size,
                           glm::vec3 euler = glm::vec3(0.0f)) {
        engine::Object* box = world.CreateObject(std::move(name));
        box->GetTransform().SetPositionAndRotation(centre, engine::QuatFromEuler(euler));
        box->AddComponent<engine::BoxCollider>()->size = size;
        return box;
    }

    // A kinematic box moved along `path` (position over physics time).
    engine::Object* AddMovingBox(std::string name, glm::vec3 size, std::function<glm::vec3(double)> path) {
        engine::Object* box = AddBox(std::move(name), path(0.0), size);
        auto* body = box->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        box->AddComponent<PathMover>()->path = std::move(path);
        return box;
    }

    glm::vec3 Feet() const { return player->GetTransform().Position(); }
    double Now() const { return headless.Now(); }

    void Run(double seconds, float dt = 1.0f / 60.0f) { headless.RunGameTime(seconds, dt); }
    // Steps frames until `done` holds (true) or `seconds` ran out (false).
    bool RunUntil(const std::function<bool()>& done, double seconds, float dt = 1.0f / 60.0f) {
        return headless.RunGameTimeUntil(done, seconds, dt);
    }
    // Lets her settle on the ground.
    void Settle() {
        ASSERT_TRUE(RunUntil([this] { return motor->IsGrounded() && Now() > 0.2; }, 3.0));
    }

    float HorizontalSpeed() const {
        glm::vec3 v = motor->movement.velocity;
        return std::sqrt(v.x * v.x + v.z * v.z);
    }
};

}  // namespace game::test
