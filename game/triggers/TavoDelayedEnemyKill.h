#pragma once
// Kills an enemy a moment after a trigger message: a crushing block or a falling rock that needs
// its hit to look like it landed first.
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class TavoDelayedEnemyKill : public engine::Component {
    ENGINE_COMPONENT(TavoDelayedEnemyKill, engine::Component)
  public:
    /// The enemy's object; it gets "Kill" (no receiver required).
    engine::Ref<engine::Object> targetToKill;
    /// Seconds of game time between the activation and the kill.
    float delay = 0.2f;
    /// The id this adapter answers. Each matching activation schedules one more kill.
    int32_t triggerID = 0;

    void OnActivate(int32_t id);
    void SendKillMessage();

    static void Describe(engine::TypeBuilder<TavoDelayedEnemyKill>& t);
};

}  // namespace game
