#pragma once
// Keeps an object facing a target after everything else has moved this frame: eyes that follow the
// heroine, a cannon that tracks her. `adjustRotation` corrects for models that do not face +Z.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class TavoLookAt : public engine::Component {
    ENGINE_COMPONENT(TavoLookAt, engine::Component)
  public:
    /// What turns.
    engine::Ref<engine::Object> objectToRotate;
    /// What it faces.
    engine::Ref<engine::Object> targetTransform;
    /// Whose up is kept up; the world's when unset.
    engine::Ref<engine::Object> upVector;
    /// Degrees turned about its own axes after facing the target.
    glm::vec3 adjustRotation{0.0f};

    void OnLateUpdate() override;

    static void Describe(engine::TypeBuilder<TavoLookAt>& t) {
        t.Field("objectToRotate", &TavoLookAt::objectToRotate);
        t.Field("targetTransform", &TavoLookAt::targetTransform);
        t.Field("upVector", &TavoLookAt::upVector);
        t.Field("adjustRotation", &TavoLookAt::adjustRotation);
    }
};

}  // namespace game
