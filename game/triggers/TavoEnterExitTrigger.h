#pragma once
// A trigger volume that sends when a collider with the right tag enters, stays in or leaves it:
// doors that open as the heroine walks up, cameras that turn in a corridor. With the defaults it
// sends one "OnActivate" on the first entry and one "OnDeactivate" on the first exit, for the life
// of the scene. Needs a trigger collider on its object.
#include <string>

#include "game/triggers/TavoGenericTrigger.h"
#include "game/triggers/TriggerIds.h"

namespace game {

class TavoEnterExitTrigger : public TavoGenericTrigger {
    ENGINE_COMPONENT(TavoEnterExitTrigger, TavoGenericTrigger)
  public:
    /// Sent when a counting collider enters; empty sends nothing.
    std::string onEnterMessage = kOnActivate;
    /// Send on the first entry only.
    bool singleEnter = true;
    /// Sent every physics step while a counting collider is inside (one send per collider and
    /// step); empty, the default, sends nothing.
    std::string onStayMessage;
    /// Sent when a counting collider leaves; empty sends nothing.
    std::string onExitMessage = kOnDeactivate;
    /// Send on the first exit only.
    bool singleExit = true;
    /// Tag of the colliders that count; "any" counts every collider.
    std::string triggeringObjectTag = "Player";

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<TavoEnterExitTrigger>& t);

  private:
    bool Counts(const engine::Collider& other) const;

    bool hasEntered = false;
    bool hasExited = false;
};

}  // namespace game
