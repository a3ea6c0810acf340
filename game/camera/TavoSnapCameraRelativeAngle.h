#pragma once
// A marker that turns to the camera's yaw rounded to the nearest 45 degrees, easing there: gives
// stage pieces that move "away from the camera" (a pushed crate, a conveyor arrow) a steady
// direction while the camera swings. It starts as a child of the camera and detaches on its first
// frame.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoSnapCameraRelativeAngle : public engine::Component {
    ENGINE_COMPONENT(TavoSnapCameraRelativeAngle, engine::Component)
  public:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

    /// The camera's yaw rounded to the nearest multiple of 45 (halves to the even neighbour).
    static float SnappedAngle(float cameraYaw);
    float TargetAngle() const { return targetAngle; }

    static void Describe(engine::TypeBuilder<TavoSnapCameraRelativeAngle>&) {}

  private:
    engine::Ref<engine::Object> cameraTransform;
    float targetAngle = 0.0f;
    float rotationSpeed = 5.0f;
};

}  // namespace game
