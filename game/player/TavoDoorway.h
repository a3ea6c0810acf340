#pragma once
// A doorway: on "OnActivate" 256 (the doorway's own fixed number, sent by the door's volume) she
// loses control, and after `reappearDelay` seconds she stands at the exit marker, the exit's camera
// zone frames her there, and control comes back. Any other number is ignored.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoDoorway : public engine::Component {
    ENGINE_COMPONENT(TavoDoorway, engine::Component)
  public:
    /// Where she comes out, facing its way.
    engine::Ref<engine::Object> exitTransform;
    /// The camera zone at the exit, sent "OnActivate" 256 as she comes out.
    engine::Ref<engine::Object> exitCameraTrigger;
    /// Seconds of game time she is gone.
    float reappearDelay = 0.5f;

    void OnActivate(int32_t id);
    void Reappear();

    static void Describe(engine::TypeBuilder<TavoDoorway>& t);
};

}  // namespace game
