/*
 * Fills the level select from the save slot and reports progress to the online relay. Creation
 * zeroes the global totals, the chips add to them on their first frames, and the first update
 * shows and reports the sums, so that order matters. The arrival routine brings slot and globals
 * into line, fills the labels, and waits for the end of the frame before it selects a chip. Later
 * updates keep a control selected, and Continue resumes the stored stage.
 */
#include "game/frontend/TavoLevelSelectScreen.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/frontend/PageSelectKeys.h"
#include "game/frontend/TavoLevelChip.h"
#include "game/levelplay/TavoTransitionManager.h"
#include "game/services/OrbelGamesideRelay.h"

namespace game {
namespace {
// Every star of the special world's eleven stages.
constexpr int kSpecialWorldStars = 33;

// The slot's value when it has one, else the slot takes the game's.
void Sync(const char* key, int& value) {
    // Both sides agree afterwards. With 3 lives in the slot and 5 in the game, the game takes 3;
    // without the key, the slot is given 5.
    if (TavoSaveSlotData::HasKey(key))
        value = TavoSaveSlotData::GetInt(key);
    else
        TavoSaveSlotData::SetInt(key, value);
}
}  // namespace

void TavoLevelSelectScreen::Describe(engine::TypeBuilder<TavoLevelSelectScreen>& t) {
    t.Field("starsTotalText", &TavoLevelSelectScreen::starsTotalText);
    t.Field("livesText", &TavoLevelSelectScreen::livesText);
    t.Field("coinsText", &TavoLevelSelectScreen::coinsText);
    t.Field("powerUpModels", &TavoLevelSelectScreen::powerUpModels);
    t.Field("continueButton", &TavoLevelSelectScreen::continueButton);
    t.Field("initialSelection", &TavoLevelSelectScreen::initialSelection);
    t.Message("Continue", &TavoLevelSelectScreen::Continue);
}

void TavoLevelSelectScreen::OnCreate() {
    // The chips add theirs on their first frames.
    TavoGlobalVariables::starsTotal = 0;
    // The totals are globals and outlive the scene, so without the reset a second visit would add
    // to the sums of the first.
    TavoGlobalVariables::timesTotal = 0.0f;
    m_SceneTransition = TavoTransitionManager::Find(GetWorld());
}

void TavoLevelSelectScreen::OnFirstFrame() {
    StartRoutine(Arrive(), "Arrive");
}

engine::Routine TavoLevelSelectScreen::Arrive() {
    TavoGlobalVariables::isPaused = false;
    Sync("lives", TavoGlobalVariables::lives);
    Sync("coins", TavoGlobalVariables::coins);
    Sync("currentPowerUp", TavoGlobalVariables::currentPowerUp);
    if (TavoSaveSlotData::HasKey("levelToSelect"))
        TavoGlobalVariables::levelToSelect = TavoSaveSlotData::GetString("levelToSelect");
    else
        TavoSaveSlotData::SetString("levelToSelect", TavoGlobalVariables::levelToSelect);
    if (engine::Text* lives = livesText.Get()) lives->SetText(std::to_string(TavoGlobalVariables::lives));
    if (engine::Text* coins = coinsText.Get()) coins->SetText(std::to_string(TavoGlobalVariables::coins));
    // With no power-up carried the wanted index is -1, which matches no model, so all are hidden.
    for (size_t i = 0; i < powerUpModels.size(); ++i)
        if (engine::Object* model = powerUpModels[i].Get())
            model->SetActive(static_cast<int>(i) == TavoGlobalVariables::currentPowerUp - 1);
    // "NONE" marks a slot without a continue record and hides the button below.
    continueLevel =
        TavoSaveSlotData::HasKey("continueLevel") ? TavoSaveSlotData::GetString("continueLevel") : "NONE";
    if (engine::Object* button = continueButton.Get()) button->SetActive(continueLevel != "NONE");
    // A selection set in the scene wins. The search compares chips with levelToSelect, so it has
    // to follow the sync of that value above.
    if (!initialSelection) FindInitialSelection();
    co_await engine::EndOfFrame();
    if (engine::EventSystem* events = engine::EventSystem::Current(GetWorld()))
        events->SetSelected(initialSelection.Get());
    // Nothing records what was sent before: each arrival asks again for all worlds whose -B stage
    // is completed.
    if (OrbelGamesideRelay* relay = OrbelGamesideRelay::Instance())
        for (int w = page_select::kFirstWorld; w <= page_select::kLastWorld; ++w)
            if (TavoSaveSlotData::GetBool(fmt::format("level{}-BisCompleted", w)))
                relay->GsRelayUnlockAchievement(fmt::format("completeWorld{}", w));
}

// The chip may sit on a child of the tagged object, but the tagged object is what gets selected.
// The first one holding a chip is remembered in case no name matches.
void TavoLevelSelectScreen::FindInitialSelection() {
    // A new slot stores "nil" as its stage. The global is changed here, while the slot keeps
    // "nil".
    if (TavoGlobalVariables::levelToSelect == "nil") TavoGlobalVariables::levelToSelect = "level1-1";
    std::vector<engine::Object*> tagged;
    GetWorld().FindAllWithTag("LevelChip", tagged);
    engine::Object* first = nullptr;
    for (engine::Object* o : tagged) {
        const TavoLevelChip* chip = o->GetComponentInChildren<TavoLevelChip>(true);
        if (!chip) continue;
        if (!first) first = o;
        if (chip->LevelName() == TavoGlobalVariables::levelToSelect) {
            initialSelection = o;
            return;
        }
    }
    // A stage this screen does not list (one from the other world select): its first chip.
    initialSelection = first;
}

bool TavoLevelSelectScreen::InSpecialWorld() const {
    // An object without a scene counts as being in the main world select.
    const engine::Scene* scene = GetObject().GetScene();
    return scene && scene->Name() == kSpecialWorldScene;
}

void TavoLevelSelectScreen::OnUpdate() {
    // Runs once, on the first update, and relies on the chips having added their stars by then.
    if (!starsDisplayed) {
        starsDisplayed = true;
        if (engine::Text* total = starsTotalText.Get())
            total->SetText(std::to_string(TavoGlobalVariables::starsTotal));
        ReportTotals();
    }
    engine::EventSystem* events = engine::EventSystem::Current(GetWorld());
    if (!events) return;
    // Keys and pads need a selected control to move from, so when the selection is lost the last
    // remembered one is put back.
    if (!events->Selected())
        events->SetSelected(currentSelectedButton.Get());
    else
        currentSelectedButton = events->Selected();
}

void TavoLevelSelectScreen::ReportTotals() {
    OrbelGamesideRelay* relay = OrbelGamesideRelay::Instance();
    if (!relay) return;
    // Leaderboards take their times in seconds; each board is fed only by its own world's screen,
    // where timesTotal is that world's sum.
    if (InSpecialWorld()) {
        // Eleven stages with three stars make 33; at 32 nothing is sent.
        if (TavoGlobalVariables::starsTotal == kSpecialWorldStars)
            relay->GsRelayUnlockAchievement("allStarsSpecialWorld");
        // The time waits for the final stage, so the sum of an unfinished world is not ranked.
        if (TavoSaveSlotData::GetBool("levelS-11isCompleted"))
            relay->GsRelaySubmitScore("bestTime_SpecialWorld", TavoGlobalVariables::timesTotal);
        return;
    }
    // Needs the -B stage of world 5 and the -S stage of every world in the range; one missing flag
    // holds the time back.
    bool allDone = TavoSaveSlotData::GetBool("level5-BisCompleted");
    for (int w = page_select::kFirstWorld; w <= page_select::kLastWorld; ++w)
        allDone = allDone && TavoSaveSlotData::GetBool(fmt::format("level{}-SisCompleted", w));
    if (allDone) relay->GsRelaySubmitScore("bestTime_AllLevels", TavoGlobalVariables::timesTotal);
}

void TavoLevelSelectScreen::Continue() {
    if (!TavoGlobalVariables::HasContinueData()) return;
    const std::string scene = TavoSaveSlotData::GetString("continueLevel");
    // A stored name: only a stage the game has is loaded.
    if (!GetWorld().HasScene(scene)) {
        engine::LogError("[LevelSelect] the continue record names no stage ({})", scene);
        return;
    }
    // Restored only after the scene name has passed, so a refused record leaves the globals as
    // they were, and before the load, so the stage starts with the restored values.
    TavoGlobalVariables::GetContinueData();
    if (TavoTransitionManager* transition = m_SceneTransition.Get())
        transition->StartTransition(scene);
    else
        GetWorld().LoadScene(scene);
}

}  // namespace game
