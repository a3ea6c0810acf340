/*
 * Settles on the first frame whether this star still counts, then pays by that decision when
 * touched. OnFirstFrame reads the shared star codes and leaves its answer in starIsOn and
 * pickUpEffect; OnTriggerEnter acts on those two and writes the found code back. The codes must
 * therefore be in place before the first frame, as they are not read again.
 */
#include "game/collectibles/TavoStarPickUp.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/collectibles/TavoPickUp.h"
#include "game/core/StarCodes.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/levelplay/TavoCommonEffectsManager.h"
#include "game/services/OrbelGamesideRelay.h"

namespace game {

void TavoStarPickUp::Describe(engine::TypeBuilder<TavoStarPickUp>& t) {
    t.Field("starId", &TavoStarPickUp::starId);
    t.Field("starOn", &TavoStarPickUp::starOn);
    t.Field("starOff", &TavoStarPickUp::starOff);
    t.Field("starIsOn", &TavoStarPickUp::starIsOn);
    t.Field("pickUpEffect", &TavoStarPickUp::pickUpEffect);
}

bool TavoStarPickUp::ValidStarId() const {
    return starId >= 0 && static_cast<size_t>(starId) < kStarsPerLevel;
}

void TavoStarPickUp::OnCreate() {
    commonEffects_ = TavoCommonEffectsManager::Find(GetWorld());
}

void TavoStarPickUp::OnEnable() {
    collected_ = false;
}

void TavoStarPickUp::OnFirstFrame() {
    if (!ValidStarId()) {
        engine::LogError("[Star] {}: starId {} is not one of the level's stars 0..2", GetObject().Path(),
                         starId);
    } else if (TavoGlobalVariables::stars[static_cast<size_t>(starId)] == kStarNotFound) {
        if (engine::Object* on = starOn.Get()) on->SetActive(true);
        if (engine::Object* off = starOff.Get()) off->SetActive(false);
        starIsOn = true;
        pickUpEffect = "Star_PickUp_Effect";
    }
    // Reached on every path, so a star with a bad id or one found earlier can still be touched for
    // its effect.
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(true);
}

void TavoStarPickUp::OnTriggerEnter(engine::Collider& other) {
    if (collected_ || !TavoPickUp::IsCollector(other.GetObject())) return;
    collected_ = true;
    // starIsOn is a described field and may already be true while the id is bad, so the id is
    // checked again before it indexes the array.
    if (starIsOn && ValidStarId()) TavoGlobalVariables::stars[static_cast<size_t>(starId)] = kStarFound;
    // Tried again here in case the manager could not be found in OnCreate.
    if (!commonEffects_) commonEffects_ = TavoCommonEffectsManager::Find(GetWorld());
    if (auto* effects = commonEffects_.Get()) {
        const engine::Transform& t = GetTransform();
        effects->PlayEffectAtLocation(pickUpEffect, t.Position(), t.Rotation());
    }
    if (auto* relay = OrbelGamesideRelay::Instance()) {
        relay->GsReportEvent(
            fmt::format("Found star {} on {}", starId, TavoGlobalVariables::currentLevelName));
    }
    GetObject().SetActive(false);
}

}  // namespace game
