/*
 * Keeps one fired flag per entry of triggerTargets and stores the flags in the save slot beside
 * the name of the stage that wrote them. Setting or resetting an entry goes through SetState and,
 * if the index is valid, writes the whole list at once. Loading checks the stage name, takes over
 * the stored flags and sends the message of each fired entry whose target exists. Flags and
 * entries are matched by position, so their lengths must agree, which FitStates restores.
 */
#include "game/levelplay/TavoTriggerSaver.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"

namespace game {

namespace {
// These keys are the same for every stage, so a save here replaces the list another stage left in
// the slot.
constexpr std::string_view kLevelKey = "savedTriggerLevel";
constexpr std::string_view kStatesKey = "savedTriggerStates";
}  // namespace

void TavoTriggerSaver::Describe(engine::TypeBuilder<TavoTriggerSaver>& t) {
    t.Field("triggerTargets", &TavoTriggerSaver::triggerTargets);
    t.Message("LoadSavedTriggerData", &TavoTriggerSaver::LoadSavedTriggerData);
    t.Message("SaveTriggerData", &TavoTriggerSaver::SaveTriggerData);
    t.Message("SetSavedTriggerData", &TavoTriggerSaver::SetSavedTriggerData);
    t.Message("ResetSavedTriggerData", &TavoTriggerSaver::ResetSavedTriggerData);
}

void TavoTriggerSaver::OnCreate() {
    FitStates(triggerStates);
}

void TavoTriggerSaver::OnFirstFrame() {
    // States set while the stage loaded stay; only the length follows the scene's list.
    FitStates(triggerStates);
}

// Existing flags keep their positions: 3 flags for 5 entries gain two false ones, and 7 flags lose
// the last two.
void TavoTriggerSaver::FitStates(std::vector<bool>& states) const {
    if (states.size() != triggerTargets.size()) states.resize(triggerTargets.size(), false);
}

void TavoTriggerSaver::LoadSavedTriggerData() {
    if (!TavoSaveSlotData::HasKey(kLevelKey) ||
        TavoSaveSlotData::GetString(kLevelKey) != TavoGlobalVariables::currentLevelName)
        return;
    std::vector<bool> saved = TavoSaveSlotData::GetBoolArray(kStatesKey);
    if (saved.size() != triggerTargets.size()) {
        engine::LogWarning("[TriggerSaver] {} saved states for {} entries; using them for the {} here",
                           saved.size(), triggerTargets.size(), triggerTargets.size());
        FitStates(saved);
    }
    // Taken over before any message goes out, so an entry that a target marks in answer lands in
    // the loaded list, not in one about to be replaced. Both lists now have the same length, so
    // the index below fits either.
    triggerStates = std::move(saved);
    for (size_t i = 0; i < triggerStates.size(); ++i) {
        if (!triggerStates[i]) continue;
        const SavedTriggerTargets& entry = triggerTargets[i];
        if (engine::Object* target = entry.target.Get())
            target->SendMessage(entry.message, entry.id, engine::Receiver::Required);
    }
}

void TavoTriggerSaver::SaveTriggerData() {
    // States first: if the store refuses them, the stage name is not written either, so it never
    // names states another stage saved.
    if (!TavoSaveSlotData::SetBoolArray(kStatesKey, triggerStates)) {
        engine::LogWarning("[TriggerSaver] the trigger states were not saved");
        return;
    }
    TavoSaveSlotData::SetString(kLevelKey, TavoGlobalVariables::currentLevelName);
}

void TavoTriggerSaver::SetSavedTriggerData(int32_t index) {
    if (SetState(index, true)) SaveTriggerData();
}

void TavoTriggerSaver::ResetSavedTriggerData(int32_t index) {
    if (SetState(index, false)) SaveTriggerData();
}

bool TavoTriggerSaver::SetState(int32_t index, bool fired) {
    // Fitting first makes the range check below count the scene's entries, even if a message
    // arrives before OnCreate has sized the list.
    FitStates(triggerStates);
    if (index < 0 || index >= static_cast<int32_t>(triggerStates.size())) {
        engine::LogError("[TriggerSaver] there is no entry {} (the list has {})", index,
                         triggerStates.size());
        return false;
    }
    triggerStates[static_cast<size_t>(index)] = fired;
    return true;
}

}  // namespace game
