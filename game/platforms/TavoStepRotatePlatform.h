#pragma once
// A platform that turns in steps about one of its own axes and rests between them: a quarter turn
// every few seconds, a rotating bridge that lines up with one path after another. With the
// defaults: a 90 degree turn in 0.5 s, then 3 s still, repeating every 14 s. Physics clock.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/math/Curve.h"
#include "engine/physics/Rigidbody.h"
#include "game/platforms/PlatformAxes.h"

namespace game {

class TavoStepRotatePlatform : public engine::Component {
    ENGINE_COMPONENT(TavoStepRotatePlatform, engine::Component)
  public:
    /// Steps per full turn (each 360 / increments whole degrees); 0 or less stays still.
    int32_t rotationIncrements = 4;
    /// Turn the other way.
    bool reverseDirection = false;
    /// The own axis turned about.
    rotationAxisEnum rotationAxis = rotationAxisEnum::X;
    /// Seconds each step takes.
    float rotationDuration = 0.5f;
    /// Seconds of rest after each step.
    float waitTime = 3.0f;
    /// Seconds added to the clock (phase).
    float timingOffset = 0.0f;

    void OnFirstFrame() override;
    void OnPhysicsStep() override;

    /// Degrees turned at physics time t (after the first frame).
    float AngleAt(double t) const;

    static void Describe(engine::TypeBuilder<TavoStepRotatePlatform>& t);

  private:
    engine::Ref<engine::Rigidbody> body_;
    float rotationDirection = 1.0f;
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Curve motionCurve;
};

}  // namespace game
