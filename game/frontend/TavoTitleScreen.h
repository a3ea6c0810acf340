#pragma once
// The title screen, on "TitleCanvas": the sliding logo (one of three by language), the start,
// more-games and settings entries, and the hand-over to the save-slot panel that shares the
// scene. While `isFocus` is off another panel has the player's input; focus comes back through
// the end event of the title's "Show" animation, which every returning panel plays.
//
// Keys: Submit or Menu starts (opens the slots), Option1 the settings, Cancel quits and Option2
// shows the maker's other games, except on a TV remote, where Back must never close the game by
// surprise. Escape is both Menu and Cancel: it opens the slots and does not also quit.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Curve.h"

namespace engine {
class Animator;
}

namespace game {

class TavoInputHandler;
class TavoSaveSlotSelect;
class TavoTransitionManager;

class TavoTitleScreen : public engine::Component {
    ENGINE_COMPONENT(TavoTitleScreen, engine::Component)
  public:
    engine::Ref<TavoTransitionManager> transitionManager;
    engine::Ref<engine::Object> saveSlotCanvas;
    engine::Ref<engine::Object> settingsCanvas;
    engine::Ref<engine::Object> localizationCanvas;
    /// The logo block that slides away while another panel is open.
    engine::Ref<engine::Object> dorlaboxTitle;
    engine::Ref<engine::Object> title3D;
    engine::Ref<engine::Object> titleChineseSimplified;
    engine::Ref<engine::Object> titleChineseTraditional;
    /// Shape of the logo slide on 0..1, 0 at 0 and 1 at 1.
    engine::Curve titleCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
    /// How far the logo moves up when slid away, in canvas units (world units for a 3D logo).
    float endPositionDelta = 600.0f;
    glm::vec3 titleStartPosition{0.0f};
    engine::Ref<engine::Object> startButtonGO;
    engine::Ref<engine::Object> moreGamesGO;
    engine::Ref<engine::Object> exitButton;
    engine::Ref<engine::Object> currentSelected;
    bool m_IsTV = false;
    engine::Ref<engine::Animator> saveSlotAnimator;
    engine::Ref<TavoSaveSlotSelect> saveSlotHandler;
    engine::Ref<engine::Animator> titleScreenAnimator;
    bool isFocus = false;
    engine::Ref<TavoInputHandler> inputHandler;

    void OnStartPressed();
    // Hands the player to the settings panel of "SettingsCanvas".
    void SelectSettings();
    void ShowMoreGames();
    // The achievements and leaderboards screens of the games service (buttons and the settings call these).
    void ShowAchievements();
    void ShowLeaderboards();
    void ExitGame();
    void OnShowTitleEnd();
    void OnHideTitleEnd();
    void HideMoreGamesButton(bool shouldHide);
    // A direct start without the slot panel: a played game opens the slot panel, a first game
    // starts in the current slot. No button of the shipped title calls it.
    void OnPlay();
    engine::Routine ShowTitleBlocks();
    engine::Routine HideTitleBlocks();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    static void Describe(engine::TypeBuilder<TavoTitleScreen>& t);

  private:
    void PlaceLogo(float offset);
    float Curve01(float t) const;
};

}  // namespace game
