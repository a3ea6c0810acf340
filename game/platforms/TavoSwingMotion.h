#pragma once
// Swings its object like a pendulum about one of its own axes: from -`swingAngle` to +`swingAngle`
// around `angleOffset`, easing at each end, one sweep every 2 x `swingDuration` seconds. Physics
// clock; turns its kinematic body when it has one.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/math/Curve.h"
#include "engine/physics/Rigidbody.h"
#include "game/platforms/PlatformAxes.h"

namespace game {

class TavoSwingMotion : public engine::Component {
    ENGINE_COMPONENT(TavoSwingMotion, engine::Component)
  public:
    /// Degrees either side of the centre.
    float swingAngle = 90.0f;
    /// Half the seconds from one side to the other; 0 or less holds it at the centre.
    float swingDuration = 2.0f;
    /// Seconds added to the clock (phase).
    float timingOffset = 0.0f;
    /// Degrees the centre of the swing is turned from the rest pose.
    float angleOffset = 0.0f;
    /// The own axis swung about.
    swingAxisEnum swingAxis = swingAxisEnum::X;

    void OnFirstFrame() override;
    void OnPhysicsStep() override;

    /// Degrees from the rest pose at physics time t (after the first frame).
    float AngleAt(double t) const;

    static void Describe(engine::TypeBuilder<TavoSwingMotion>& t);

  private:
    engine::Ref<engine::Rigidbody> body_;
    glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Curve swingCurve;
};

}  // namespace game
