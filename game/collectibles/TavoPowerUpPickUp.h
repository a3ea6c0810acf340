#pragma once
// A power-up box's prize: the heroine's world interaction reads `powerUpId` when she touches the
// box (its collider is tagged "PowerUp", or "TimedPowerUp" for a timed one).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoPowerUpPickUp : public engine::Component {
    ENGINE_COMPONENT(TavoPowerUpPickUp, engine::Component)
  public:
    /// Power-up given: 1 the lowest, 2 the double jump and glide. For a timed box, the timed
    /// power-up's number (1 is fifteen seconds of invincibility).
    int32_t powerUpId = 1;

    static void Describe(engine::TypeBuilder<TavoPowerUpPickUp>& t) {
        t.Field("powerUpId", &TavoPowerUpPickUp::powerUpId);
    }
};

}  // namespace game
