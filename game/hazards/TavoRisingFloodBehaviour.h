#pragma once
// Water (or lava) that rises after the heroine while active: risingSpeed units per second, but
// never more than maxDistanceFromPlayer below her, so climbing fast does not leave it behind.
// "OnActivate" / "OnDeactivate" start and stop it. Without a heroine it waits.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoRisingFloodBehaviour : public engine::Component {
    ENGINE_COMPONENT(TavoRisingFloodBehaviour, engine::Component)
  public:
    bool isActive = false;
    int32_t triggerID = 0;
    /// Units per second.
    float risingSpeed = 1.0f;
    /// The most it may lag below her, units.
    float maxDistanceFromPlayer = 8.0f;

    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);

    void OnCreate() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder<TavoRisingFloodBehaviour>& t);

  private:
    engine::Ref<engine::Object> player;
};

}  // namespace game
