#pragma once
// The settings panel, on "Settings_Panel": music and sound volumes, the three touch-stick options,
// the achievements list, the device's news id and, on the title only, the language button. It
// serves the title (under "SettingsCanvas") and the pause menu of a stage, which it tells when it
// opens and closes. Settings reach the store only when the panel closes.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Animator;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class TavoInputHandler;
class TavoTitleScreen;
class TavoTransitionManager;

class TavoSettingsMenu : public engine::Component {
    ENGINE_COMPONENT(TavoSettingsMenu, engine::Component)
  public:
    engine::Ref<TavoInputHandler> inputHandler;
    engine::Ref<TavoTransitionManager> transitionManager;
    /// Bool "isVisible", state "UI_Selected_Level_Panel_Enter"; this object's own.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> soundSlider;
    engine::Ref<engine::Toggle> helperToggle;
    engine::Ref<engine::Toggle> visibleJoystickToggle;
    engine::Ref<engine::Toggle> staticJoystickToggle;
    engine::Ref<engine::Object> defaultSelectedButton;
    engine::Ref<engine::Object> container;
    engine::Ref<engine::Object> languageButton;
    engine::Ref<engine::Text> languageText;
    engine::Ref<engine::Object> achievementsButton;
    engine::Ref<engine::Object> toggleButton;
    engine::Ref<engine::Object> titleScreenCanvas;
    engine::Ref<TavoTitleScreen> titleScreenController;
    engine::Ref<engine::Animator> titleScreenAnimator;
    engine::Ref<engine::Object> localizationCanvas;
    engine::Ref<engine::Animator> localizationCanvasAnimator;
    bool isFocus = false;
    bool openLocalization = false;
    /// "PausePanel" on a stage; empty on the title.
    engine::Ref<engine::Object> pausePanel;
    engine::Ref<engine::Text> orbelnewsIDText;
    engine::Ref<engine::Object> returnToButton;

    void OnOpen();
    void OnClose();
    void EndClose();
    void OnUnpauseGame();
    void SetButtons(bool on);
    void LoadSettings();
    void SaveSettings();
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);
    void SetAnchorJoystick(bool on);
    void SetVisibleJoystick(bool on);
    void SetStaticJoystick(bool on);
    void ShowAchievements();
    void OnSelectLanguage();
    void OnCloseLanguage();
    // The language panel has taken the player: Cancel must not close this panel under it.
    void ClearFocus() { isFocus = false; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    static void Describe(engine::TypeBuilder<TavoSettingsMenu>& t);

  private:
    bool OnTitle() const;
    void Select(engine::Object* object);
};

}  // namespace game
