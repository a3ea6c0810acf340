/*
 * Shows a button once some world has all its stars, and keeps one flag per world in the save slot
 * so that the effect and the achievement belong to the first time only. The first frame hides both
 * objects and reads the flags; the first update compares them with the star counts and writes them
 * back.
 */
#include "game/frontend/TavoSpecialWorldButton.h"

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/frontend/PageSelectKeys.h"
#include "game/services/OrbelGamesideRelay.h"

namespace game {

void TavoSpecialWorldButton::Describe(engine::TypeBuilder<TavoSpecialWorldButton>& t) {
    t.Field("unlockEffect", &TavoSpecialWorldButton::unlockEffect);
    t.Field("button", &TavoSpecialWorldButton::button);
}

void TavoSpecialWorldButton::OnFirstFrame() {
    if (engine::Object* effect = unlockEffect.Get()) effect->SetActive(false);
    if (engine::Object* b = button.Get()) b->SetActive(false);
    if (TavoSaveSlotData::HasKey(page_select::kSpecialLevelUnlocked)) {
        specialLevelsUnlocked =
            page_select::ReadFlags(page_select::kSpecialLevelUnlocked, page_select::kSpecialFlags);
    } else {
        // The slot has no entry yet: start with all flags off and store them, so the key exists
        // from now on.
        specialLevelsUnlocked.assign(page_select::kSpecialFlags, false);
        TavoSaveSlotData::SetBoolArray(page_select::kSpecialLevelUnlocked, specialLevelsUnlocked);
    }
}

void TavoSpecialWorldButton::OnUpdate() {
    // On the first update, after every chip has counted its stars on its first frame.
    if (checkDone) return;
    checkDone = true;
    for (int w = page_select::kFirstWorld; w <= page_select::kLastWorld; ++w) {
        const size_t i = static_cast<size_t>(w);
        // A flag that is already set skips this block, so a world unlocked earlier still shows the
        // button below but brings no effect or report.
        if (!specialLevelsUnlocked[i] &&
            TavoGlobalVariables::starsPerWorld[i] >= page_select::kStarsPerWorld) {
            if (engine::Object* effect = unlockEffect.Get()) effect->SetActive(true);
            specialLevelsUnlocked[i] = true;
            if (OrbelGamesideRelay* relay = OrbelGamesideRelay::Instance())
                relay->GsRelayUnlockAchievement(fmt::format("allStarsWorld{}", w));
        }
        if (specialLevelsUnlocked[i])
            if (engine::Object* b = button.Get()) b->SetActive(true);
    }
    TavoSaveSlotData::SetBoolArray(page_select::kSpecialLevelUnlocked, specialLevelsUnlocked);
}

}  // namespace game
