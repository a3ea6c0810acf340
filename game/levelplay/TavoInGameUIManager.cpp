/*
 * Compares the shared values in TavoGlobalVariables with those last shown on each update, redraws
 * what changed and then advances the clock. A death moves in stages: PlayerDead starts a wait,
 * OnUpdate runs it out, and HandleDeath takes the life, chooses the next scene and saves. The
 * flags playerHasDied, deathHandled_ and summaryTriggered_ keep a second death or the goal from
 * cutting into that sequence. Animator and labels are optional: a missing one is skipped without
 * stopping the game logic.
 */
#include "game/levelplay/TavoInGameUIManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/input/TavoInputHandler.h"
#include "game/levelplay/TavoLevelConfig.h"
#include "game/levelplay/TavoTransitionManager.h"
#include "game/services/OrbelGamesideRelay.h"

namespace game {

namespace {
// After the level configuration, which loads what the HUD shows.
constexpr int kAfterLevelConfig = -50;
constexpr std::string_view kReload = "reload";
constexpr std::string_view kLevelSelect = "LevelSelect";

// Gives nullptr both when no object has that name and when the object lacks the component.
template <typename T>
T* Lookup(engine::World& world, std::string_view name) {
    engine::Object* object = world.Find(name);
    return object ? object->GetComponent<T>() : nullptr;
}
}  // namespace

TavoInGameUIManager* TavoInGameUIManager::Find(engine::World& world) {
    return Lookup<TavoInGameUIManager>(world, "HUDCanvas");
}

void TavoInGameUIManager::Describe(engine::TypeBuilder<TavoInGameUIManager>& t) {
    t.Field("coinsText", &TavoInGameUIManager::coinsText);
    t.Field("timerText", &TavoInGameUIManager::timerText);
    t.Field("livesText", &TavoInGameUIManager::livesText);
    t.Field("deathScreenLives", &TavoInGameUIManager::deathScreenLives);
    t.Field("starAnimators", &TavoInGameUIManager::starAnimators);
    t.Field("summaryScreen", &TavoInGameUIManager::summaryScreen);
    t.Field("localizedLabels", &TavoInGameUIManager::localizedLabels);
    t.Field("canPause", &TavoInGameUIManager::canPause);
    t.Field("transitionToScene", &TavoInGameUIManager::transitionToScene);
    t.Message("PlayerDead", &TavoInGameUIManager::PlayerDead);
    t.Message("TriggerSummary", &TavoInGameUIManager::TriggerSummary);
    t.Message("LoseLife", &TavoInGameUIManager::LoseLife);
    t.Message("StartTransition", &TavoInGameUIManager::StartTransition);
    t.Message("UpdateData", &TavoInGameUIManager::UpdateData);
    t.ExecutionOrder(kAfterLevelConfig);
}

void TavoInGameUIManager::OnCreate() {
    engine::World& world = GetWorld();
    inputHandler = Lookup<TavoInputHandler>(world, "PadlinkInputRelay");
    hudAnimator = Lookup<engine::Animator>(world, "HUDCanvas");
    SceneTransition = TavoTransitionManager::Find(world);
    levelConfigScript = TavoLevelConfig::Find(world);
    // The label's own text serves as the key and is overwritten by the translation, so this must
    // run once per label; a second pass would look up the translated text.
    for (const auto& label : localizedLabels)
        if (engine::Text* text = label.Get()) text->SetText(TavoGlobalVariables::LocalizeString(text->text));
}

void TavoInGameUIManager::OnFirstFrame() {
    TavoGlobalVariables::isPaused = false;
    // Taking the loaded values as already shown keeps the first update from playing pickup
    // animations for them.
    previousLives = TavoGlobalVariables::lives;
    SetLabel(livesText, std::to_string(TavoGlobalVariables::lives));
    previousCoins = TavoGlobalVariables::coins;
    previousTimer = static_cast<int32_t>(std::trunc(TavoGlobalVariables::timer));
    RefreshTimer(true);
    // Starting from all-zero codes makes the first update send the loaded stars to their animators
    // whenever one of them is not zero.
    previousStars = {};
    SetLabel(coinsText, PaddedNumber(TavoGlobalVariables::coins));
    if (engine::Object* temp = GetWorld().Find("TempTimerDisplay")) temp->SetActive(false);
}

void TavoInGameUIManager::OnUpdate() {
    if (TavoGlobalVariables::coins != previousCoins) {
        Fire("CoinPickup");
        SetLabel(coinsText, PaddedNumber(TavoGlobalVariables::coins));
        previousCoins = TavoGlobalVariables::coins;
    }
    // Rounding up means 299.2 still reads 300 and the label changes once the timer reaches 299.0,
    // so text is rebuilt about once a second rather than every frame.
    if (static_cast<int32_t>(std::ceil(TavoGlobalVariables::timer)) != previousTimer) RefreshTimer(false);
    if (TavoGlobalVariables::lives != previousLives) {
        const int lives = TavoGlobalVariables::lives;
        // A drop waits for the reload: the death screen counts it off instead.
        if (lives > previousLives && !gameOver) {
            Fire("LifePickup");
            SetLabel(livesText, std::to_string(lives));
            if (OrbelGamesideRelay* relay = OrbelGamesideRelay::Instance()) {
                if (lives > 8) relay->GsRelayUnlockAchievement("9Lives");
                if (lives >= 100) relay->GsRelayUnlockAchievement("100Lives");
            }
        }
        // Also updated on a drop, so that the loss is consumed here and a later gain is measured
        // from the reduced count.
        previousLives = lives;
    }
    if (TavoGlobalVariables::stars != previousStars) {
        for (size_t i = 0; i < kStarsPerLevel; ++i) {
            // The list from content may be shorter than kStarsPerLevel or hold empty entries;
            // those stars are just not drawn.
            if (i < starAnimators.size())
                if (engine::Animator* star = starAnimators[i].Get())
                    star->SetInteger("starValue", TavoGlobalVariables::stars[i]);
        }
        previousStars = TavoGlobalVariables::stars;
    }

    engine::Time& time = GetWorld().GetTime();
    // Runs after the label check, so a step taken here shows on the next update. Nothing stops the
    // timer at zero; PaddedNumber keeps showing "000" below it.
    if (!TavoGlobalVariables::pauseTimers) {
        TavoGlobalVariables::timer -= time.DeltaTime();
        TavoGlobalVariables::completionTime += time.DeltaTime();
    }
    if (engine::Animator* hud = hudAnimator.Get()) {
        hud->SetFloat("TimeCurrent", TavoGlobalVariables::timer);
        hud->SetBool("TimePaused", TavoGlobalVariables::pauseTimers);
    }

    if (playerHasDied) {
        // The check comes before the subtraction. With steps of 0.5 s the wait reads 2.5, 2.0,
        // 1.5, 1.0 and 0.5, and the death is handled at the fifth check, since 1.0 is not yet
        // below the limit.
        if (waitTimer < 1.0f) {
            // Cleared so that HandleDeath runs once; deathHandled_, set at its start, takes over
            // blocking further deaths.
            playerHasDied = false;
            HandleDeath();
        }
        // Real time: a slow motion at the moment of death must not stretch the wait with it.
        waitTimer -= time.UnscaledDeltaTime();
    }
}

// Redraws the countdown and tells a bonus from normal ticking by its direction: at 41.3 the label
// reads 42, and 10 extra seconds give 51.3, shown as 52, which is higher and fires the trigger.
void TavoInGameUIManager::RefreshTimer(bool firstShow) {
    const int32_t shown = static_cast<int32_t>(std::ceil(TavoGlobalVariables::timer));
    // The first showing rounds 299.2 up to 300; that is no time bonus.
    if (!firstShow && shown > previousTimer) Fire("TimePickup");
    SetLabel(timerText, PaddedNumber(shown));
    previousTimer = shown;
}

void TavoInGameUIManager::PlayerDead() {
    if (playerHasDied || deathHandled_ || summaryTriggered_) {
        engine::LogInfo("[HUD] a death while {} is ignored",
                        summaryTriggered_ ? "at the goal" : "already dying");
        return;
    }
    canPause = false;
    // Shows the count before the loss. HandleDeath subtracts later and LoseLife rewrites the
    // label, so with 5 lives the screen goes from 5 to 4.
    SetLabel(deathScreenLives, std::to_string(TavoGlobalVariables::lives));
    waitTimer = kDeathWait;
    playerHasDied = true;
}

void TavoInGameUIManager::TriggerSummary() {
    if (summaryTriggered_ || playerHasDied || deathHandled_) return;
    summaryTriggered_ = true;
    canPause = false;
    if (engine::Object* summary = summaryScreen.Get()) {
        summary->SetActive(true);
        return;
    }
    // No summary screen in this stage yet: straight back to the level select.
    transitionToScene = kLevelSelect;
    StartTransition();
}

// Carries out a death once its wait is over. Zero lives is still a playable state: dying with 1
// left gives 0 and a reload, dying with 0 gives -1 and the game over.
void TavoInGameUIManager::HandleDeath() {
    deathHandled_ = true;
    if (TavoLevelConfig* config = levelConfigScript.Get()) config->PauseMusic();
    GetWorld().GetTime().SetTimeScale(0.0f);
    TavoGlobalVariables::lives -= 1;
    TavoGlobalVariables::currentPowerUp = 0;
    if (TavoGlobalVariables::lives < 0) {
        // Set before the game-over reset, so that if the life count rises from here on, OnUpdate
        // does not present it as a pickup.
        gameOver = true;
        TavoGlobalVariables::GameOver();
        Fire("GameOver");
        transitionToScene = kLevelSelect;
        // Codes below kStarEarned fall back to not found, while earned stars survive the game
        // over.
        for (auto& code : TavoGlobalVariables::stars)
            if (code < kStarEarned) code = kStarNotFound;
    } else {
        TavoGlobalVariables::StarConverter(TavoGlobalVariables::stars, kStarFound, kStarNotFound);
        // Uses the whole seconds last shown, so 0.4 s left counts as 1 and plays "Death". The
        // clock can keep running during the wait, so a death just before zero may still end as
        // "TimesUp".
        Fire(previousTimer > 0 ? "Death" : "TimesUp");
        transitionToScene = kReload;
    }
    // Comes last so that the slot receives the reduced lives and the converted stars, which the
    // next scene loads.
    UpdateData();
}

void TavoInGameUIManager::LoseLife() {
    // After a game over the death screen keeps the count it had when the heroine died.
    if (gameOver) return;
    SetLabel(deathScreenLives, std::to_string(TavoGlobalVariables::lives));
    Fire("LoseLife");
}

void TavoInGameUIManager::StartTransition() {
    if (transitionToScene.empty()) {
        engine::LogWarning("[HUD] StartTransition with nowhere to go");
        return;
    }
    if (TavoTransitionManager* transition = SceneTransition.Get())
        transition->StartTransition(transitionToScene);
    else
        engine::LogError("[HUD] no scene transition to leave for \"{}\"", transitionToScene);
}

// The star key is the level name followed by "stars", as TavoLevelConfig::LoadData builds it;
// change both together or saved stars are no longer found. The power-up is written as 0 whatever
// the current one is.
void TavoInGameUIManager::UpdateData() {
    TavoSaveSlotData::SetInt("coins", TavoGlobalVariables::coins);
    TavoSaveSlotData::SetInt("lives", TavoGlobalVariables::lives);
    TavoSaveSlotData::SetInt("currentPowerUp", 0);
    TavoSaveSlotData::SetStars(TavoGlobalVariables::currentLevelName + "stars", TavoGlobalVariables::stars);
}

std::string TavoInGameUIManager::PaddedNumber(int32_t i) {
    if (i >= 100) return std::to_string(i);
    if (i >= 10) return "0" + std::to_string(i);
    if (i >= 1) return "00" + std::to_string(i);
    return "000";
}

nlohmann::json TavoInGameUIManager::DumpLabels(engine::World& world) {
    nlohmann::json labels = nlohmann::json::object();
    TavoInGameUIManager* hud = Find(world);
    if (!hud) return labels;
    // A label that is not set leaves its key out instead of giving an empty string.
    auto add = [&labels](const char* key, const engine::Ref<engine::Text>& label) {
        if (const engine::Text* text = label.Get()) labels[key] = text->text;
    };
    add("coins", hud->coinsText);
    add("timer", hud->timerText);
    add("lives", hud->livesText);
    add("deathScreenLives", hud->deathScreenLives);
    return labels;
}

void TavoInGameUIManager::Fire(std::string_view trigger) {
    if (engine::Animator* hud = hudAnimator.Get()) hud->SetTrigger(trigger);
}

void TavoInGameUIManager::SetLabel(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.Get()) t->SetText(std::move(text));
}

}  // namespace game
