#pragma once
// Turns its object to the yaw a user-interface slider gives: the model viewer's turntable.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/QuatUtil.h"

namespace game {

class TavoDemoOrbitCamera : public engine::Component {
    ENGINE_COMPONENT(TavoDemoOrbitCamera, engine::Component)
  public:
    void SliderUpdate(float degrees) {
        GetTransform().SetRotation(engine::QuatFromEuler({0.0f, degrees, 0.0f}));
    }

    static void Describe(engine::TypeBuilder<TavoDemoOrbitCamera>& t) {
        t.Message("SliderUpdate", &TavoDemoOrbitCamera::SliderUpdate);
    }
};

}  // namespace game
