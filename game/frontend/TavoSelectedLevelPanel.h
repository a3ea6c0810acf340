#pragma once
// The selected-stage panel of the page-based level select ("Selected_Level_Panel"): the stage's
// name, description, stars and best time, with Play and Close. It clears stars that were only
// picked up in an unfinished attempt, and Play starts the stage afresh (no continue record).
#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class TavoInputHandler;
class TavoTransitionManager;

class TavoSelectedLevelPanel : public engine::Component {
    ENGINE_COMPONENT(TavoSelectedLevelPanel, engine::Component)
  public:
    std::string levelName = "none";
    engine::Ref<engine::Text> levelNameText;
    engine::Ref<engine::Text> levelDescriptionText;
    engine::Ref<engine::Text> bestTimeText;
    std::string bestTimeString = "none";
    float bestTime = 0.0f;
    std::vector<engine::Ref<engine::Object>> starsOn;
    std::vector<engine::Ref<engine::Object>> starsOff;
    /// Found by name when empty: "Play_Button", "Close_Button", "World_Select_Panel".
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Object> worldSelectPanel;
    /// Bool "isVisible".
    engine::Ref<engine::Animator> animator;

    void OnOpen(const std::string& shortName, const std::string& description);
    void OnClose();
    void OnPlay();
    void SetButtons(bool enabled);

    const std::array<int, 3>& Stars() const { return stars; }
    bool IsOpen() const { return open; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder<TavoSelectedLevelPanel>& t);

  private:
    std::array<int, 3> stars{};
    bool open = false;
    engine::Ref<engine::Object> returnToButton;
    engine::Ref<TavoInputHandler> inputHandler;
    engine::Ref<TavoTransitionManager> transitionManager;
};

}  // namespace game
