#pragma once
// Stops the stage countdown while its id is active (a cut-scene-like stretch) and starts it again
// on "OnDeactivate".
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoPauseTimeTrigger : public engine::Component {
    ENGINE_COMPONENT(TavoPauseTimeTrigger, engine::Component)
  public:
    int32_t triggerID = 0;

    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);

    static void Describe(engine::TypeBuilder<TavoPauseTimeTrigger>& t);
};

}  // namespace game
