/*
 * Pays out amountAwarded as at most one coin effect per frame, and switches the object off on the
 * first due update that finds nothing left.
 */
#include "game/collectibles/TavoMultiCoin.h"

#include "engine/core/World.h"
#include "game/levelplay/TavoCommonEffectsManager.h"

namespace game {

void TavoMultiCoin::Describe(engine::TypeBuilder<TavoMultiCoin>& t) {
    t.Field("amountAwarded", &TavoMultiCoin::amountAwarded);
    t.Field("myTimer", &TavoMultiCoin::myTimer);
}

void TavoMultiCoin::OnCreate() {
    commonEffects_ = TavoCommonEffectsManager::Find(GetWorld());
}

void TavoMultiCoin::OnUpdate() {
    const double now = GetWorld().GetTime().GameTime();
    if (now <= myTimer) return;
    const char* effect = nullptr;
    // An amount of 17 goes out as 10, 5, 1 and 1; the fifth pass finds no effect to play and ends
    // the burst.
    if (amountAwarded >= 10) {
        effect = "Coin_Large_PickUp_Effect";
        amountAwarded -= 10;
    } else if (amountAwarded >= 5) {
        effect = "Coin_Medium_PickUp_Effect";
        amountAwarded -= 5;
    } else if (amountAwarded >= 1) {
        effect = "Coin_PickUp_Effect";
        amountAwarded -= 1;
    }
    // Counted from now and not from the old myTimer, so a slow frame delays the later coins
    // instead of bunching them up.
    myTimer = static_cast<float>(now) + kInterval;
    if (!effect) {
        GetObject().SetActive(false);
        return;
    }
    if (!commonEffects_) commonEffects_ = TavoCommonEffectsManager::Find(GetWorld());
    if (auto* effects = commonEffects_.Get()) {
        const engine::Transform& t = GetTransform();
        effects->PlayEffectAtLocation(effect, t.Position(), t.Rotation());
    }
}

}  // namespace game
