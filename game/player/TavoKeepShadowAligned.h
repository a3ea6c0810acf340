#pragma once
// A blob shadow or a ground marker that always faces straight down whatever its parent does:
// every frame its Euler angles become (90, its own yaw, 0).
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoKeepShadowAligned : public engine::Component {
    ENGINE_COMPONENT(TavoKeepShadowAligned, engine::Component)
  public:
    void OnUpdate() override {
        engine::Transform& t = GetTransform();
        t.SetEulerAngles(glm::vec3(90.0f, t.EulerAngles().y, 0.0f));
    }

    static void Describe(engine::TypeBuilder<TavoKeepShadowAligned>&) {}
};

}  // namespace game
