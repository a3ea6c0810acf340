/*
 * Keeps a single switched-off copy of a template ready and shows or hides it on trigger messages.
 * Both handlers get the copy through EnsureCopy, which makes it on first need, so they work before
 * the first frame too. Position, visibility and effect are then handled in an order that differs
 * between appearing and going.
 */
#include "game/triggers/TavoSpawnObjectTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "game/triggers/NamedEffects.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoSpawnObjectTrigger::OnFirstFrame() {
    // An unset template is not reported at load, only when a message needs it.
    if (objectToSpawn) EnsureCopy();
}

void TavoSpawnObjectTrigger::OnActivate(int32_t id) {
    if (id != triggerID || (hasActivated && !allowRespawn)) return;
    engine::Object* copy = EnsureCopy();
    if (!copy) return;
    // Moved while still off on a first spawn, so it does not appear at the old place, and the
    // effect plays at the new one.
    if (useCurrentSpawnLocation) MoveToLocation(*copy);
    copy->SetActive(true);
    PlayEffect(*copy);
    // Set only after a copy was shown, so a failed attempt does not use up the single spawn.
    hasActivated = true;
}

void TavoSpawnObjectTrigger::OnDeactivate(int32_t id) {
    if (id != triggerID) return;
    engine::Object* copy = EnsureCopy();
    if (!copy) return;
    // The puff marks something going; a copy that never came shows none.
    if (copy->ActiveSelf()) PlayEffect(*copy);
    // After the effect, which belongs where the copy was seen.
    if (useCurrentSpawnLocation) MoveToLocation(*copy);
    copy->SetActive(false);
}

// Returns the existing copy or makes one, switched off; null when there is no template or the copy
// could not be made.
engine::Object* TavoSpawnObjectTrigger::EnsureCopy() {
    if (engine::Object* copy = copy_.Get()) return copy;
    engine::Object* original = objectToSpawn.Get();
    if (!original) {
        engine::LogWarning("[Triggers] {}: TavoSpawnObjectTrigger has no object to spawn; ignored",
                           GetObject().Name());
        return nullptr;
    }
    const engine::Transform& at = Location().GetTransform();
    engine::Object* copy = GetWorld().Instantiate(*original, at.Position(), at.Rotation());
    if (!copy) return nullptr;
    copy->SetActive(false);
    copy_ = copy;
    return copy;
}

engine::Object& TavoSpawnObjectTrigger::Location() const {
    engine::Object* location = spawnLocation.Get();
    return location ? *location : GetObject();
}

void TavoSpawnObjectTrigger::MoveToLocation(engine::Object& copy) const {
    const engine::Transform& at = Location().GetTransform();
    copy.GetTransform().SetPositionAndRotation(at.Position(), at.Rotation());
}

void TavoSpawnObjectTrigger::PlayEffect(const engine::Object& at) {
    PlayNamedEffect(GetWorld(), spawnEffect, at.GetTransform().Position(), engine::kIdentity);
}

void TavoSpawnObjectTrigger::Describe(engine::TypeBuilder<TavoSpawnObjectTrigger>& t) {
    t.Field("objectToSpawn", &TavoSpawnObjectTrigger::objectToSpawn);
    t.Field("spawnLocation", &TavoSpawnObjectTrigger::spawnLocation);
    t.Field("spawnEffect", &TavoSpawnObjectTrigger::spawnEffect);
    t.Field("allowRespawn", &TavoSpawnObjectTrigger::allowRespawn);
    t.Field("useCurrentSpawnLocation", &TavoSpawnObjectTrigger::useCurrentSpawnLocation);
    t.Field("triggerID", &TavoSpawnObjectTrigger::triggerID);
    t.Message(kOnActivate, &TavoSpawnObjectTrigger::OnActivate);
    t.Message(kOnDeactivate, &TavoSpawnObjectTrigger::OnDeactivate);
}

}  // namespace game
