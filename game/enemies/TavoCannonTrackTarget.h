#pragma once
// Turns a cannon (or anything) every frame to face its target, the heroine by default, aiming
// targetYOffset above the target's origin. A target on top of the cannon, or none, keeps the
// rotation it has.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoCannonTrackTarget : public engine::Component {
    ENGINE_COMPONENT(TavoCannonTrackTarget, engine::Component)
  public:
    /// What it faces; the heroine when empty.
    engine::Ref<engine::Object> targetTransform;
    /// Degrees per second (scaled by the fixed step); 9999 or more snaps.
    float turnSpeed = 5.0f;
    float targetYOffset = 1.0f;
    bool lockX = false;
    bool lockY = false;
    bool lockZ = false;
    /// Face away from the target.
    bool invertTracking = false;

    void OnCreate() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder<TavoCannonTrackTarget>& t);

  private:
    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 initialEulerAngles{0.0f};
};

}  // namespace game
