/*
 * Each physics step reads the yaw of the object that was the parent on the first frame, rounds it
 * and eases this object's yaw towards the result, leaving the other two angles as read; with no
 * such parent, nothing turns.
 */
#include "game/camera/TavoSnapCameraRelativeAngle.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"

namespace game {

float TavoSnapCameraRelativeAngle::SnappedAngle(float cameraYaw) {
    // A yaw of 70 gives 1.56, rounds to 2 and yields 90; 22.5 lies halfway and goes to 0.
    return engine::RoundHalfToEven(cameraYaw / 45.0f) * 45.0f;
}

void TavoSnapCameraRelativeAngle::OnFirstFrame() {
    if (engine::Object* parent = GetObject().Parent()) {
        // Stored before detaching, which cuts the link this lookup relies on.
        cameraTransform = parent;
        GetObject().SetParent(nullptr, true);
    }
}

void TavoSnapCameraRelativeAngle::OnPhysicsStep() {
    engine::Object* camera = cameraTransform.Get();
    if (!camera) return;
    targetAngle = SnappedAngle(camera->GetTransform().EulerAngles().y);
    engine::Transform& t = GetTransform();
    glm::vec3 e = t.EulerAngles();
    const float dt = GetWorld().GetTime().DeltaTime();
    e.y = engine::LerpAngle(e.y, targetAngle, dt * rotationSpeed);
    if (std::abs(engine::DeltaAngle(e.y, targetAngle)) < 0.01f) e.y = targetAngle;
    t.SetEulerAngles(e);
}

}  // namespace game
