#pragma once
// The screen of the page-based level select (one per scene): lives, coins, the carried power-up,
// the star total of every chip, the Continue button when the slot holds a continue record, and
// the stage to select on arrival. A scene named "SpecialWorld" lists the special world; it reports
// that world's achievement and leaderboard, the other scene the main one.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace game {

class TavoTransitionManager;

class TavoLevelSelectScreen : public engine::Component {
    ENGINE_COMPONENT(TavoLevelSelectScreen, engine::Component)
  public:
    static constexpr const char* kSpecialWorldScene = "SpecialWorld";

    engine::Ref<engine::Text> starsTotalText;
    engine::Ref<engine::Text> livesText;
    engine::Ref<engine::Text> coinsText;
    /// Model n - 1 shows power-up n.
    std::vector<engine::Ref<engine::Object>> powerUpModels;
    engine::Ref<engine::Object> continueButton;
    /// Selected on arrival; when empty, the chip of the stage to select (else the first chip).
    engine::Ref<engine::Object> initialSelection;

    void Continue();

    const std::string& ContinueLevel() const { return continueLevel; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder<TavoLevelSelectScreen>& t);

  private:
    engine::Routine Arrive();
    void FindInitialSelection();
    void ReportTotals();
    bool InSpecialWorld() const;

    engine::Ref<TavoTransitionManager> m_SceneTransition;
    std::string continueLevel = "NONE";
    bool starsDisplayed = false;
    engine::Ref<engine::Object> currentSelectedButton;
};

}  // namespace game
