#pragma once
// Shakes the camera on its trigger message (or every frame, `constant`): a boulder landing, a
// rumbling machine. With `attenuate` the shake is full inside `startAttenuation` of the camera rig
// and fades (linearly in squared distance) to nothing at `endAttenuation`.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoCameraShakeTrigger : public engine::Component {
    ENGINE_COMPONENT(TavoCameraShakeTrigger, engine::Component)
  public:
    int32_t triggerID = 0;
    bool attenuate = false;
    /// Full-strength radius (units); squared at creation.
    float startAttenuation = 1.0f;
    /// Radius where the shake has faded out (units); squared at creation.
    float endAttenuation = 3.0f;
    /// Shake amplitude: x horizontal, y vertical.
    glm::vec2 maxAmplitude{1.0f, 1.0f};
    /// The camera rig "Player_Camera", found at creation.
    engine::Ref<engine::Object> cameraTransform;
    /// Shake every frame.
    bool constant = false;

    void OnCreate() override;
    void OnUpdate() override;
    void OnActivate(int32_t id);
    /// The shake a rig at this squared distance gets.
    glm::vec2 AmplitudeAt(float squaredDistance) const;

    static void Describe(engine::TypeBuilder<TavoCameraShakeTrigger>& t);

  private:
    glm::vec2 amplitude{0.0f};
};

}  // namespace game
