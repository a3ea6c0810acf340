/*
 * Each frame reads the two stick axes, snaps and scales them in SnapStick, rotates the result onto
 * the heroine's ground plane and writes it to the motor with the held state of the jump button.
 * The same direction then drives her turn. OnCreate gathers the motor, the input source and the
 * controls object; OnUpdate needs the first two and can do without the third.
 */
#include "game/player/TavoPlatformInputController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/QuatUtil.h"
#include "engine/math/VectorUtil.h"

namespace game {

engine::Component* FindPlayerInputSource(engine::World& world) {
    engine::Object* relay = world.Find("PadlinkInputRelay");
    if (!relay) return nullptr;
    for (const auto& component : relay->Components()) {
        if (!component->IsDestroyed() && dynamic_cast<PlayerInputSource*>(component.get()))
            return component.get();
    }
    return nullptr;
}

void TavoPlatformInputController::Describe(engine::TypeBuilder<TavoPlatformInputController>& t) {
    t.Field("autoRotate", &TavoPlatformInputController::autoRotate);
    t.Field("maxRotationSpeed", &TavoPlatformInputController::maxRotationSpeed);
}

void TavoPlatformInputController::OnCreate() {
    motor = GetComponent<CharacterMotor>();
    if (!inputHandler) inputHandler = FindPlayerInputSource(GetWorld());
    relativeControlsTransform = GetWorld().Find("Relative_Controls");
    if (!relativeControlsTransform)
        engine::LogWarning("[Player] no Relative_Controls in the scene: the stick maps onto world X and Z");
}

glm::vec3 TavoPlatformInputController::SnapStick(float h, float v) {
    glm::vec3 direction(h, v, 0.0f);
    float length = engine::Magnitude(direction);
    // Written as a negated test so that a NaN length also counts as no input, and the division
    // below never sees 0.
    if (!(length > 0.0f)) return glm::vec3(0.0f);
    direction /= length;
    length = std::min(1.0f, length);
    // Halves go to even, so exactly 30° off an axis (a component of ±0.5) still reads as the axis.
    direction.x = engine::RoundHalfToEven(direction.x);
    direction.y = engine::RoundHalfToEven(direction.y);
    // A diagonal rounds to (1, 1), so it has to be normalised again. A stick at (0.6, 0.3) has
    // length 0.67 and direction (0.89, 0.45), which snaps to (1, 0) and comes out as (0.45, 0).
    return engine::SafeNormalize(direction) * (length * length);
}

glm::vec3 TavoPlatformInputController::ProjectOntoPlane(const glm::vec3& v, const glm::vec3& normal) {
    return engine::ProjectOnPlane(v, normal);
}

glm::vec3 TavoPlatformInputController::ConstantSlerp(const glm::vec3& from, const glm::vec3& to, float i) {
    return engine::Slerp(from, to, std::min(1.0f, i));
}

void TavoPlatformInputController::OnUpdate() {
    CharacterMotor* theMotor = motor.Get();
    auto* input = dynamic_cast<PlayerInputSource*>(inputHandler.Get());
    if (!theMotor || !input) return;

    engine::Transform& self = GetTransform();
    glm::vec3 direction = SnapStick(input->MyGetAxis("Horizontal"), input->MyGetAxis("Vertical"));

    glm::quat controls = engine::kIdentity;
    if (engine::Object* relative = relativeControlsTransform.Get())
        controls = relative->GetTransform().Rotation();
    direction = controls * direction;
    // The stick's plane faces away from "Relative_Controls"; tip it onto her ground plane, so that
    // pushing up moves her the way the controls face.
    direction = engine::FromToRotation(-engine::Forward(controls), self.Up()) * direction;

    theMotor->inputMoveDirection = direction;
    theMotor->SetInputJump(input->MyGetButton("Jump"));

    // The direction's length is the stick's squared, so this limit, 0.01 in length, means a stick
    // below 0.1 reaches the motor without turning her.
    if (autoRotate && engine::SqrMagnitude(direction) > 0.0001f) {
        float dt = GetWorld().GetTime().DeltaTime();
        // At 60 frames per second 360 gives a share of 6, cut to 1; a value of 6 would give 0.1
        // per frame.
        glm::vec3 newForward = ConstantSlerp(self.Forward(), direction, maxRotationSpeed * dt);
        // The blend can lean out of her ground plane; flattening it keeps her upright.
        newForward = ProjectOntoPlane(newForward, self.Up());
        self.SetRotation(engine::LookRotation(newForward, self.Up()));
    }
}

}  // namespace game
