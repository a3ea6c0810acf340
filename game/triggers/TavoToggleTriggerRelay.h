#pragma once
// A two-state switch: every matching "OnActivate" (every press) flips `state` and sends the
// message for the new state, so presses alternate "on" and "off" for the targets. Monitors
// (TavoToggleTriggerMonitor) read `state` to tell when a whole set of switches agrees.
#include <cstdint>
#include <string>

#include "game/triggers/TavoGenericTrigger.h"
#include "game/triggers/TriggerIds.h"

namespace game {

class TavoToggleTriggerRelay : public TavoGenericTrigger {
    ENGINE_COMPONENT(TavoToggleTriggerRelay, TavoGenericTrigger)
  public:
    /// The id this toggle answers; there is no "OnDeactivate": each press is an "OnActivate".
    int32_t triggerID = 0;
    /// Sent when the state becomes (or, on enable, is) true.
    std::string onTrueMessage = kOnActivate;
    /// Sent when the state becomes (or, on enable, is) false.
    std::string onFalseMessage = kOnDeactivate;
    /// The switch's position; set in the scene as its starting position.
    bool state = false;
    /// On enable, send the message for the current state, so the targets start in agreement.
    bool sendMessageOnEnable = false;
    /// Send that enable message on the first enable only.
    bool uniqueEnableMessage = false;

    void OnEnable() override;
    void OnActivate(int32_t id);

    static void Describe(engine::TypeBuilder<TavoToggleTriggerRelay>& t);

  private:
    void SendForState();

    bool okToSendEnableMessage = true;
};

}  // namespace game
