#pragma once
// An overlay camera for effects that must match the main camera's lens: on its first frame it
// copies the field of view and the projection of "Main Camera", then removes itself.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace game {

class TavoEffectsCameraAutoSettings : public engine::Component {
    ENGINE_COMPONENT(TavoEffectsCameraAutoSettings, engine::Component)
  public:
    engine::Ref<engine::Camera> mainCamera;

    void OnFirstFrame() override;

    static void Describe(engine::TypeBuilder<TavoEffectsCameraAutoSettings>&) {}
};

}  // namespace game
