#include "game/triggers/TavoColliderActivatorTrigger.h"

#include "game/triggers/ComponentSwitch.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoColliderActivatorTrigger::OnFirstFrame() {
    SwitchComponent(targetCollider.Get(), targetStarts, GetObject(), "collider");
}

void TavoColliderActivatorTrigger::OnActivate(int32_t id) {
    if (id == triggerID) SwitchComponent(targetCollider.Get(), onActivate, GetObject(), "collider");
}

void TavoColliderActivatorTrigger::OnDeactivate(int32_t id) {
    if (id == triggerID) SwitchComponent(targetCollider.Get(), onDeactivate, GetObject(), "collider");
}

void TavoColliderActivatorTrigger::Describe(engine::TypeBuilder<TavoColliderActivatorTrigger>& t) {
    t.Field("targetCollider", &TavoColliderActivatorTrigger::targetCollider);
    t.Field("triggerID", &TavoColliderActivatorTrigger::triggerID);
    t.Field("onActivate", &TavoColliderActivatorTrigger::onActivate);
    t.Field("onDeactivate", &TavoColliderActivatorTrigger::onDeactivate);
    t.Field("targetStarts", &TavoColliderActivatorTrigger::targetStarts);
    t.Message(kOnActivate, &TavoColliderActivatorTrigger::OnActivate);
    t.Message(kOnDeactivate, &TavoColliderActivatorTrigger::OnDeactivate);
}

}  // namespace game
