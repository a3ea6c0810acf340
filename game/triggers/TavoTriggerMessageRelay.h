#pragma once
// Fans one id out to a new list of targets and ids, and can rename the message on the way (an
// "OnActivate" in can go out as "OnDeactivate").
#include <cstdint>
#include <string>

#include "game/triggers/TavoGenericTrigger.h"
#include "game/triggers/TriggerIds.h"

namespace game {

class TavoTriggerMessageRelay : public TavoGenericTrigger {
    ENGINE_COMPONENT(TavoTriggerMessageRelay, TavoGenericTrigger)
  public:
    /// The id this relay answers.
    int32_t triggerID = 0;
    /// Sent to the targets on a matching "OnActivate"; empty sends nothing.
    std::string onActivateMessage = kOnActivate;
    /// Sent to the targets on a matching "OnDeactivate"; empty sends nothing.
    std::string onDeactivateMessage = kOnDeactivate;

    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);

    static void Describe(engine::TypeBuilder<TavoTriggerMessageRelay>& t);
};

}  // namespace game
