#include "game/triggers/TavoBehaviourActivatorTrigger.h"

#include "game/triggers/ComponentSwitch.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoBehaviourActivatorTrigger::OnFirstFrame() {
    SwitchComponent(targetBehaviour.Get(), targetStarts, GetObject(), "behaviour");
}

void TavoBehaviourActivatorTrigger::OnActivate(int32_t id) {
    if (id == triggerID) SwitchComponent(targetBehaviour.Get(), onActivate, GetObject(), "behaviour");
}

void TavoBehaviourActivatorTrigger::OnDeactivate(int32_t id) {
    if (id == triggerID) SwitchComponent(targetBehaviour.Get(), onDeactivate, GetObject(), "behaviour");
}

void TavoBehaviourActivatorTrigger::Describe(engine::TypeBuilder<TavoBehaviourActivatorTrigger>& t) {
    t.Field("targetBehaviour", &TavoBehaviourActivatorTrigger::targetBehaviour);
    t.Field("triggerID", &TavoBehaviourActivatorTrigger::triggerID);
    t.Field("onActivate", &TavoBehaviourActivatorTrigger::onActivate);
    t.Field("onDeactivate", &TavoBehaviourActivatorTrigger::onDeactivate);
    t.Field("targetStarts", &TavoBehaviourActivatorTrigger::targetStarts);
    t.Message(kOnActivate, &TavoBehaviourActivatorTrigger::OnActivate);
    t.Message(kOnDeactivate, &TavoBehaviourActivatorTrigger::OnDeactivate);
}

}  // namespace game
