#pragma once
// Fixes the engine's target frame rate when created (the boot scene holds one).
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoSetFrameRate : public engine::Component {
    ENGINE_COMPONENT(TavoSetFrameRate, engine::Component)
  public:
    /// Frames per second the game aims for.
    int setFps = 60;

    void OnCreate() override;
    static void Describe(engine::TypeBuilder<TavoSetFrameRate>& t) {
        t.Field("setFps", &TavoSetFrameRate::setFps);
    }
};

}  // namespace game
