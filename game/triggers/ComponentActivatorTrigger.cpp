/*
 * Three events, the first frame and the two trigger messages, each pick one configured action and
 * pass it to Switch, which alone touches the target. The target comes from the subclass through
 * Target() and is asked for anew at every switch, so it may change or vanish between messages.
 */
#include "game/triggers/ComponentActivatorTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void ComponentActivatorTrigger::OnFirstFrame() {
    // Unless it is none, this overrides whatever a message did to the target before the first
    // frame.
    Switch(targetStarts);
}

void ComponentActivatorTrigger::OnActivate(int32_t id) {
    if (id == triggerID) Switch(onActivate);
}

void ComponentActivatorTrigger::OnDeactivate(int32_t id) {
    if (id == triggerID) Switch(onDeactivate);
}

void ComponentActivatorTrigger::Switch(activationTypeEnum action) {
    // Comes before the target lookup, so an activator with nothing to do is not reported for
    // lacking a target.
    if (action == activationTypeEnum::none) return;
    engine::Component* target = Target();
    if (!target) {
        engine::LogWarning("{} does not have a target {} to enable or disable", GetObject().Name(),
                           targetKind_);
        return;
    }
    target->SetEnabled(action == activationTypeEnum::enable);
}

void ComponentActivatorTrigger::Describe(engine::TypeBuilder<ComponentActivatorTrigger>& t) {
    t.Field("triggerID", &ComponentActivatorTrigger::triggerID);
    t.Field("onActivate", &ComponentActivatorTrigger::onActivate);
    t.Field("onDeactivate", &ComponentActivatorTrigger::onDeactivate);
    t.Field("targetStarts", &ComponentActivatorTrigger::targetStarts);
    t.Message(kOnActivate, &ComponentActivatorTrigger::OnActivate);
    t.Message(kOnDeactivate, &ComponentActivatorTrigger::OnDeactivate);
}

}  // namespace game
