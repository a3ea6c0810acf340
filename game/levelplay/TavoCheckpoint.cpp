/*
 * Reacts to two kinds of touch, told apart by tag: the player triggers the effect, the save and
 * the switch-off, while the spawn point triggers only the switch-off. Saving goes through
 * TavoGlobalVariables first and then into the save slot.
 */
#include "game/levelplay/TavoCheckpoint.h"

#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "engine/physics/Collider.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/levelplay/TavoCommonEffectsManager.h"

namespace game {

void TavoCheckpoint::Describe(engine::TypeBuilder<TavoCheckpoint>& t) {
    t.Message("SetCheckpoint", &TavoCheckpoint::SetCheckpoint);
}

void TavoCheckpoint::OnCreate() {
    commonEffects = TavoCommonEffectsManager::Find(GetWorld());
}

void TavoCheckpoint::OnTriggerEnter(engine::Collider& other) {
    engine::Object& touched = other.GetObject();
    if (touched.CompareTag("Player")) {
        const engine::Transform& here = GetTransform();
        // A missing effects manager costs only the visual; the checkpoint still saves.
        if (TavoCommonEffectsManager* effects = commonEffects.Get())
            effects->PlayEffectAtLocation("Checkpoint_Effect", here.Position(), here.Rotation());
        SetCheckpoint();
        GetObject().SetActive(false);
    } else if (touched.CompareTag("PlayerSpawnPoint")) {
        GetObject().SetActive(false);
    }
}

void TavoCheckpoint::SetCheckpoint() {
    TavoGlobalVariables::lastCheckpoint = GetTransform().Position();
    // Only the turn about the vertical axis is kept; any tilt of the flag is dropped.
    TavoGlobalVariables::lastCheckpointAngle = GetTransform().EulerAngles().y;
    // Must come before SetStars, or the stars would be stored as found instead of secured.
    TavoGlobalVariables::StarConverter(TavoGlobalVariables::stars, kStarFound, kStarSecured);
    TavoSaveSlotData::SetStars(TavoGlobalVariables::currentLevelName + "stars", TavoGlobalVariables::stars);
    TavoSaveSlotData::SetInt("coins", TavoGlobalVariables::coins);
    TavoGlobalVariables::SetContinueData();
    // Comes last so that the flush follows every write above.
    FlushPlayerPrefs();
}

}  // namespace game
