/*
 * Turns the first entry by a collector into one common effect and a delayed switch-off, with
 * collected_ blocking further entries until OnEnable clears it.
 */
#include "game/collectibles/TavoPickUp.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/levelplay/TavoCommonEffectsManager.h"

namespace game {

void TavoPickUp::Describe(engine::TypeBuilder<TavoPickUp>& t) {
    t.Field("PickUpEffect", &TavoPickUp::PickUpEffect);
}

bool TavoPickUp::IsCollector(const engine::Object& other) {
    return other.CompareTag("Player") || other.CompareTag("AltPickup");
}

void TavoPickUp::OnEnable() {
    collected_ = false;
}

void TavoPickUp::OnTriggerEnter(engine::Collider& other) {
    if (collected_ || !IsCollector(other.GetObject())) return;
    // Set at once because the object stays active until the end of the frame and can still receive
    // entries; it is set even when no effects manager is found.
    collected_ = true;
    if (auto* effects = TavoCommonEffectsManager::Find(GetWorld())) {
        const engine::Transform& t = GetTransform();
        effects->PlayEffectAtLocation(PickUpEffect, t.Position(), t.Rotation());
    }
    StartRoutine(DeactivateAtEndOfFrame(), "DeactivateAtEndOfFrame");
}

engine::Routine TavoPickUp::DeactivateAtEndOfFrame() {
    co_await engine::EndOfFrame();
    GetObject().SetActive(false);
}

}  // namespace game
