#pragma once
// Slides its object back and forth (or round and round) along one of its local axes by a curve
// over time: bobbing floats, pistons, sliding walls. The other two coordinates stay. Moves its
// kinematic body in the physics step when it has one and `useFixedUpdate` is set.
#include "engine/core/Component.h"
#include "engine/math/Curve.h"
#include "engine/physics/Rigidbody.h"
#include "game/platforms/PlatformAxes.h"

namespace game {

class TavoSingleAxisContinuousMotion : public engine::Component {
    ENGINE_COMPONENT(TavoSingleAxisContinuousMotion, engine::Component)
  public:
    /// Offset over normalised time (looping or ping-pong as the curve wraps).
    engine::Curve motionCurve;
    /// The local axis moved along.
    axisEnum motionAxis = axisEnum::X;
    /// Seconds per unit of curve time; 0 or less holds the curve at `timingOffset`.
    float motionDuration = 1.0f;
    /// Units per unit of curve value.
    float motionMultiplier = 1.0f;
    /// Added to the normalised time (phase).
    float timingOffset = 0.0f;
    /// Move in the physics step (physics clock) instead of every frame (game time).
    bool useFixedUpdate = false;

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder<TavoSingleAxisContinuousMotion>& t);

  private:
    void Apply(double time);

    engine::Ref<engine::Rigidbody> body_;
    float startPosition = 0.0f;
};

}  // namespace game
