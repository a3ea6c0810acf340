#pragma once
// Watches a set of toggles and sends when they all agree: all on opens the gate, all off closes
// it. It is usually among the toggles' own targets, so it looks again on every "OnActivate" it
// gets, whatever the id.
#include <string>
#include <vector>

#include "game/triggers/TavoGenericTrigger.h"
#include "game/triggers/TavoToggleTriggerRelay.h"
#include "game/triggers/TriggerIds.h"

namespace game {

class TavoToggleTriggerMonitor : public TavoGenericTrigger {
    ENGINE_COMPONENT(TavoToggleTriggerMonitor, TavoGenericTrigger)
  public:
    /// Sent when every toggle is on.
    std::string onAllTrueMessage = kOnActivate;
    /// Sent when every toggle is off (and they are not also all on, as an empty set is).
    std::string onAllFalseMessage = kOnDeactivate;
    /// Send the all-on message the first time only.
    bool uniqueAllTrueMessage = false;
    /// Send the all-off message the first time only.
    bool uniqueAllFalseMessage = false;
    /// The toggles watched; empty or destroyed entries are left out of the count.
    std::vector<engine::Ref<TavoToggleTriggerRelay>> toggles;

    void OnActivate(int32_t id);

    static void Describe(engine::TypeBuilder<TavoToggleTriggerMonitor>& t);

  private:
    bool canSendAllTrueMessage = true;
    bool canSendAllFalseMessage = true;
    bool allTrue = false;
    bool allFalse = false;
};

}  // namespace game
