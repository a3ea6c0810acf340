/*
 * Moves its own object upward after the player's object. Activation messages with a matching id
 * only flip isActive; the movement happens in OnUpdate, which looks the player up again whenever
 * the reference is empty and skips the frame if there is still none.
 */
#include "game/hazards/TavoRisingFloodBehaviour.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoRisingFloodBehaviour::Describe(engine::TypeBuilder<TavoRisingFloodBehaviour>& t) {
    t.Field("isActive", &TavoRisingFloodBehaviour::isActive);
    t.Field("triggerID", &TavoRisingFloodBehaviour::triggerID);
    t.Field("risingSpeed", &TavoRisingFloodBehaviour::risingSpeed);
    t.Field("maxDistanceFromPlayer", &TavoRisingFloodBehaviour::maxDistanceFromPlayer);
    t.Message(kOnActivate, &TavoRisingFloodBehaviour::OnActivate);
    t.Message(kOnDeactivate, &TavoRisingFloodBehaviour::OnDeactivate);
}

void TavoRisingFloodBehaviour::OnCreate() {
    player = GetWorld().Find("PlayerContainer/Player");
}

void TavoRisingFloodBehaviour::OnUpdate() {
    if (!isActive) return;
    if (!player) player = GetWorld().Find("PlayerContainer/Player");
    const engine::Object* heroine = player.Get();
    if (!heroine) return;
    engine::Transform& t = GetTransform();
    glm::vec3 p = t.Position();
    // The gap is measured before this frame's rise. With a limit of 8, a gap of 5 rises at
    // risingSpeed, while a gap of 10 adds 2 at once and leaves exactly 8. A player below the
    // surface gives a negative gap, which also takes the normal speed.
    const float d = heroine->GetTransform().Position().y - p.y;
    p.y += d <= maxDistanceFromPlayer ? risingSpeed * GetWorld().GetTime().DeltaTime()
                                      : d - maxDistanceFromPlayer;
    t.SetPosition(p);
}

void TavoRisingFloodBehaviour::OnActivate(int32_t id) {
    if (id == triggerID) isActive = true;
}

void TavoRisingFloodBehaviour::OnDeactivate(int32_t id) {
    if (id == triggerID) isActive = false;
}

}  // namespace game
