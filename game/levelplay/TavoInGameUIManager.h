#pragma once
// On "HUDCanvas" in every playable stage: draws the heads-up display (coins, countdown, lives, the
// three stars), runs the countdown, and carries out the heroine's death: the wait, taking a life,
// the game-over reset, saving, and the scene to go to next. The world interaction reports the
// death ("PlayerDead") and the goal ("TriggerSummary") by message.
//
// Its animator (on "HUDCanvas", unscaled time, since deaths are handled with time stopped) has the
// triggers "CoinPickup", "TimePickup", "LifePickup", "LoseLife", "Death", "TimesUp", "GameOver",
// the float "TimeCurrent" and the bool "TimePaused"; the death and game-over animations call
// LoseLife and StartTransition back as animation events.
//
// Once a death is pending, or the goal reached, neither a second death nor the goal counts: a
// heroine who dies twice in one fall loses one life, and one who dies at the goal keeps hers.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/StarCodes.h"

namespace game {

class TavoInputHandler;
class TavoLevelConfig;
class TavoTransitionManager;

class TavoInGameUIManager : public engine::Component {
    ENGINE_COMPONENT(TavoInGameUIManager, engine::Component)
  public:
    /// Seconds between the death and its handling, counted from this value down to 1.
    static constexpr float kDeathWait = 2.5f;

    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Text> livesText;
    /// Lives shown on the death screen.
    engine::Ref<engine::Text> deathScreenLives;
    /// One per star of the stage; each has the int parameter "starValue" (star codes 0-4).
    std::vector<engine::Ref<engine::Animator>> starAnimators;
    /// The stage summary, inactive until the goal.
    engine::Ref<engine::Object> summaryScreen;
    /// Labels whose text is a key of the language table, replaced by its translation at creation
    /// (the death screen's captions).
    std::vector<engine::Ref<engine::Text>> localizedLabels;
    /// The pause menu may open.
    bool canPause = true;

    int32_t previousCoins = 0;
    /// The countdown in whole seconds as last shown.
    int32_t previousTimer = 0;
    int32_t previousLives = 0;
    StarArray previousStars{};
    /// Where the death or game-over animation leads: "reload" or "LevelSelect".
    std::string transitionToScene;
    /// Seconds left before the death is handled.
    float waitTimer = 0.0f;
    /// A death is waiting to be handled.
    bool playerHasDied = false;
    /// The lives have run out in this scene.
    bool gameOver = false;

    /// The scene's HUD, on "HUDCanvas"; nullptr when there is none.
    static TavoInGameUIManager* Find(engine::World& world);

    /// The heroine has just died: the death is handled 1.5 s later.
    void PlayerDead();
    /// The heroine reached the goal: no pausing from now on, and the summary comes up.
    void TriggerSummary();
    /// From the death animation: the death screen counts the life off.
    void LoseLife();
    /// From the end of the death or game-over animation: leaves for `transitionToScene`.
    void StartTransition();
    /// Writes the slot's lives, coins, power-up and this stage's stars.
    void UpdateData();
    /// "000" for 0 and below, "007", "042", then plain decimals from 100 on.
    static std::string PaddedNumber(int32_t i);

    /// What the HUD shows, for the headless dump: {"coins": "007", "timer": "300", "lives": "5",
    /// "deathScreenLives": "4"}, an empty object in a scene without a HUD.
    static nlohmann::json DumpLabels(engine::World& world);

    bool SummaryTriggered() const { return summaryTriggered_; }
    bool DeathHandled() const { return deathHandled_; }

    static void Describe(engine::TypeBuilder<TavoInGameUIManager>& t);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

  private:
    void RefreshTimer(bool firstShow);
    void HandleDeath();
    void Fire(std::string_view trigger);
    static void SetLabel(const engine::Ref<engine::Text>& label, std::string text);

    engine::Ref<TavoInputHandler> inputHandler;
    engine::Ref<engine::Animator> hudAnimator;
    engine::Ref<TavoTransitionManager> SceneTransition;
    engine::Ref<TavoLevelConfig> levelConfigScript;
    bool deathHandled_ = false;
    bool summaryTriggered_ = false;
};

}  // namespace game
