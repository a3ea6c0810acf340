/*
 * Turns a matching trigger message into one unlock call on the relay; Describe exposes the two ids
 * to the scene data and binds the message to its handler.
 */
#include "game/services/TavoTriggerAchievement.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/services/OrbelGamesideRelay.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoTriggerAchievement::Describe(engine::TypeBuilder<TavoTriggerAchievement>& t) {
    t.Field("triggerID", &TavoTriggerAchievement::triggerID);
    t.Field("achievementID", &TavoTriggerAchievement::achievementID);
    t.Message(kOnActivate, &TavoTriggerAchievement::OnActivate);
}

void TavoTriggerAchievement::OnActivate(int32_t id) {
    if (id != triggerID) return;
    OrbelGamesideRelay* relay = OrbelGamesideRelay::Instance();
    // Checked before the empty id, so without a relay the warning below does not appear either.
    if (!relay) return;
    if (achievementID.empty()) {
        engine::LogWarning("ORBEL~ achievement trigger {} on {} has no achievement id; nothing unlocked",
                           triggerID, GetObject().Name());
        return;
    }
    relay->GsRelayUnlockAchievement(achievementID);
}

}  // namespace game
