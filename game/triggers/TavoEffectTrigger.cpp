/*
 * Filters both trigger messages by id and by the one chosen in fireOn, then plays the named effect
 * through Fire. The rotation is prepared once on the first frame, while the position is read at
 * each firing, so the effect appears where the object is by then.
 */
#include "game/triggers/TavoEffectTrigger.h"

#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "game/triggers/NamedEffects.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoEffectTrigger::OnFirstFrame() {
    // Later changes to rotationOffset have no effect, because Fire uses this stored quaternion,
    // which is the identity until now.
    effectRotation = engine::QuatFromEuler(rotationOffset);
}

void TavoEffectTrigger::OnActivate(int32_t id) {
    if (id == triggerID && fireOn == fireEnum::OnActivate) Fire();
}

void TavoEffectTrigger::OnDeactivate(int32_t id) {
    if (id == triggerID && fireOn == fireEnum::OnDeactivate) Fire();
}

void TavoEffectTrigger::Fire() {
    PlayNamedEffect(GetWorld(), effectName, GetTransform().Position() + positionOffset, effectRotation);
}

void TavoEffectTrigger::Describe(engine::TypeBuilder<TavoEffectTrigger>& t) {
    t.Field("triggerID", &TavoEffectTrigger::triggerID);
    t.Field("effectName", &TavoEffectTrigger::effectName);
    t.Field("fireOn", &TavoEffectTrigger::fireOn);
    t.Field("positionOffset", &TavoEffectTrigger::positionOffset);
    t.Field("rotationOffset", &TavoEffectTrigger::rotationOffset);
    t.Message(kOnActivate, &TavoEffectTrigger::OnActivate);
    t.Message(kOnDeactivate, &TavoEffectTrigger::OnDeactivate);
}

}  // namespace game
