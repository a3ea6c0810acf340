#pragma once
// Switches its object off (or destroys it) a while after each time it is switched on: the
// knockback burst of a stomp, short-lived effects.
#include "engine/core/Component.h"

namespace game {

class TavoDestroyDelay : public engine::Component {
    ENGINE_COMPONENT(TavoDestroyDelay, engine::Component)
  public:
    float waitTime = 5;             ///< seconds of game time after each enabling
    bool onlyDisableObject = true;  ///< switch the object off; false destroys it

    void OnEnable() override;
    void DoDisable();

    static void Describe(engine::TypeBuilder<TavoDestroyDelay>& t) {
        t.Field("waitTime", &TavoDestroyDelay::waitTime);
        t.Field("onlyDisableObject", &TavoDestroyDelay::onlyDisableObject);
        t.Message("DoDisable", &TavoDestroyDelay::DoDisable);
    }
};

}  // namespace game
