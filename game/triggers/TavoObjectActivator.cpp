/*
 * Switches one target object on or off, with a separate action for the start, for activation and
 * for deactivation. All three go through Apply, which checks the target, plays the effect where
 * one is due and then sets the state.
 */
#include "game/triggers/TavoObjectActivator.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "game/triggers/NamedEffects.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoObjectActivator::OnFirstFrame() {
    // The starting state is set without the effect, so the level does not open with a puff.
    Apply(targetStarts, false);
}

void TavoObjectActivator::OnActivate(int32_t id) {
    if (id == triggerID) Apply(onActivate, true);
}

void TavoObjectActivator::OnDeactivate(int32_t id) {
    if (id == triggerID) Apply(onDeactivate, true);
}

void TavoObjectActivator::Apply(activationEnum action, bool withEffect) {
    // Tested before the target, so an action of none gives no warning even when no target is set.
    if (action == activationEnum::none) return;
    engine::Object* target = targetObject.Get();
    if (!target) {
        engine::LogWarning("{} does not have a target object to enable or disable", GetObject().Name());
        return;
    }
    const bool on = action == activationEnum::enable;
    // No puff for switching off what is already gone.
    if (withEffect && (on || target->ActiveInHierarchy())) PlayEffect(*target);
    // Comes last because the test above needs the state from before the switch: after switching
    // off, the target would count as gone and its effect would be skipped. Enabling plays the
    // effect even if the target is already on.
    target->SetActive(on);
}

void TavoObjectActivator::PlayEffect(engine::Object& at) {
    PlayNamedEffect(GetWorld(), activationEffect, at.GetTransform().Position(), engine::kIdentity);
}

void TavoObjectActivator::Describe(engine::TypeBuilder<TavoObjectActivator>& t) {
    t.Field("targetObject", &TavoObjectActivator::targetObject);
    t.Field("triggerID", &TavoObjectActivator::triggerID);
    t.Field("onActivate", &TavoObjectActivator::onActivate);
    t.Field("onDeactivate", &TavoObjectActivator::onDeactivate);
    t.Field("targetStarts", &TavoObjectActivator::targetStarts);
    t.Field("activationEffect", &TavoObjectActivator::activationEffect);
    t.Message(kOnActivate, &TavoObjectActivator::OnActivate);
    t.Message(kOnDeactivate, &TavoObjectActivator::OnDeactivate);
}

}  // namespace game
