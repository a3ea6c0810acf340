#pragma once
// Turns the stick and the jump button into the heroine's wanted motion, every frame.
//
// On the "Player" object beside CharacterMotor. The stick is snapped to eight directions (a
// cardinal one within 30° of an axis, a diagonal in the 30° between) with a quadratic response
// (half deflection, a quarter of the speed), mapped through the orientation of the scene object
// "Relative_Controls" (stick right is its local X, stick up the way it faces, flattened onto the
// heroine's ground plane) and written into the motor, and she turns to face where she is going.
//
// Input comes from the PlayerInputSource component found on "PadlinkInputRelay" at creation (the
// scene's input handler, or a scripted source in tests). Without one the controller leaves the
// motor alone; without "Relative_Controls" the stick maps straight onto the world's X and Z.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "game/input/PlayerInputSource.h"
#include "game/player/CharacterMotor.h"

namespace game {

class TavoPlatformInputController : public engine::Component {
    ENGINE_COMPONENT(TavoPlatformInputController, engine::Component)
  public:
    /// Turn the heroine toward her move direction.
    bool autoRotate = true;
    /// Turning factor per second: the share of the turn done each frame is this × the frame time
    /// (at most all of it). 360 faces the move direction at once at any normal frame rate; small
    /// values give a smooth exponential turn.
    float maxRotationSpeed = 360.0f;

    /// The input handler: a component that is a PlayerInputSource, found on "PadlinkInputRelay" at
    /// creation unless already set.
    engine::Ref<engine::Component> inputHandler;
    /// The motor on the same object, fetched at creation.
    engine::Ref<CharacterMotor> motor;
    /// The scene object "Relative_Controls", whose orientation decides what each stick direction means.
    engine::Ref<engine::Object> relativeControlsTransform;

    void OnCreate() override;
    void OnUpdate() override;

    /// The stick (h, v) snapped to eight directions and scaled by the quadratic response: a vector
    /// in the stick's plane (x right, y up, z 0) of length min(1, |stick|)².
    static glm::vec3 SnapStick(float h, float v);
    /// v without its part along normal.
    static glm::vec3 ProjectOntoPlane(const glm::vec3& v, const glm::vec3& normal);
    /// Spherical interpolation from `from` to `to` by min(1, i).
    static glm::vec3 ConstantSlerp(const glm::vec3& from, const glm::vec3& to, float i);

    static void Describe(engine::TypeBuilder<TavoPlatformInputController>& t);
};

/// The first component on "PadlinkInputRelay" that is a PlayerInputSource, or none.
engine::Component* FindPlayerInputSource(engine::World& world);

}  // namespace game
