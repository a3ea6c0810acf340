/*
 * Adds coins to the global count and trades full hundreds for lives. Every enabling after the
 * first leads to the static AddCoins, which either plays the 1-up effect or adds the life itself,
 * never both, so a hundred is not paid out twice.
 */
#include "game/collectibles/TavoCoin.h"

#include "engine/core/World.h"
#include "game/collectibles/Tavo1up.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/levelplay/TavoCommonEffectsManager.h"

namespace game {

namespace {
constexpr const char* kOneUpEffect = "1Up_PickUp_Effect";
constexpr int kCoinsPerLife = 100;
}  // namespace

void TavoCoin::Describe(engine::TypeBuilder<TavoCoin>& t) {
    t.Field("coinValue", &TavoCoin::coinValue);
    t.Field("initialised", &TavoCoin::initialised);
}

void TavoCoin::OnEnable() {
    if (!initialised) {
        commonEffects_ = TavoCommonEffectsManager::Find(GetWorld());
        initialised = true;
        return;
    }
    // The first enabling may have found no manager, so the search is repeated while the reference
    // is empty.
    if (!commonEffects_) commonEffects_ = TavoCommonEffectsManager::Find(GetWorld());
    AddCoins(coinValue, commonEffects_.Get(), GetTransform().Position());
}

void TavoCoin::AddCoins(int amount, TavoCommonEffectsManager* effects, const glm::vec3& where) {
    TavoGlobalVariables::coins += amount;
    // A loop, because one amount can cross several hundreds: 95 coins plus 210 make 305, which
    // pays three lives and leaves 5.
    while (TavoGlobalVariables::coins >= kCoinsPerLife) {
        TavoGlobalVariables::coins -= kCoinsPerLife;
        // The 1-up effect's own Tavo1up adds the life as the pool switches it on.
        const bool hasOneUp =
            effects && effects->IsPoolBuilt() &&
            effects->effectsDictionary.find(kOneUpEffect) != effects->effectsDictionary.end();
        if (hasOneUp) {
            effects->PlayEffectAtLocation(kOneUpEffect, where, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        } else {
            Tavo1up::AddLife();
        }
    }
}

}  // namespace game
