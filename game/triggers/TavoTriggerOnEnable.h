#pragma once
// Sends when its component is enabled, including when the scene starts with it enabled: wires
// "this object appeared" (a room switched on, a spawned enemy) to other level objects.
#include <string>

#include "game/triggers/TavoGenericTrigger.h"
#include "game/triggers/TriggerIds.h"

namespace game {

class TavoTriggerOnEnable : public TavoGenericTrigger {
    ENGINE_COMPONENT(TavoTriggerOnEnable, TavoGenericTrigger)
  public:
    /// Sent to the targets on enable; empty sends nothing.
    std::string onEnableMessage = kOnActivate;
    /// Send on the first enable only, for the life of the scene.
    bool singleActivation = true;

    void OnEnable() override;

    static void Describe(engine::TypeBuilder<TavoTriggerOnEnable>& t);

  private:
    bool hasActivated = false;
};

}  // namespace game
