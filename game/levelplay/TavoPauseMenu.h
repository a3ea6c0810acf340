#pragma once
// The pause menu of a stage, on "PausePanel": opens on Menu (or when the window loses focus),
// freezes the stage, and offers Resume, Restart and Exit (both asking first) and the settings
// panel. Its guards count real time, since the stage's clock stands still while it is open.
//
// The open and close animations call OnOpenEnd and OnCloseComplete at their ends; without an
// animator those run at once. Once the scene transition is leaving, the menu takes no input, so a
// press during the cover cannot reopen or restart what is already on its way out.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class TavoInGameUIManager;
class TavoInputHandler;
class TavoTransitionManager;

class TavoPauseMenu : public engine::Component {
    ENGINE_COMPONENT(TavoPauseMenu, engine::Component)
  public:
    /// The menu's contents; inactive while closed.
    engine::Ref<engine::Object> container;
    /// Bool "open"; this object's own when left empty.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Object> messagePanel;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Animator> messageAnimator;
    /// Selected when the menu opens and after a message or the settings close.
    engine::Ref<engine::Object> defaultSelectedButton;
    bool messageIsOpen = false;
    bool settingsIsOpen = false;
    bool isExitStage = false;
    /// Real seconds during which Menu and Cancel do not close the menu again.
    float pauseSafetyTimer = 0.0f;
    /// Real seconds during which the confirmation takes no answer.
    float messageSafetyTimer = 0.0f;
    engine::Ref<engine::Object> touchStickControl;
    engine::Ref<engine::Object> touchButtonJump;
    engine::Ref<engine::Object> touchButtonPause;
    engine::Ref<TavoTransitionManager> SceneTransition;
    engine::Ref<TavoInGameUIManager> inGameUIManager;
    engine::Ref<engine::Object> settingsMenu;
    engine::Ref<TavoInputHandler> inputHandler;
    /// Labels whose text is a text key, translated when the menu is created.
    std::vector<engine::Ref<engine::Text>> localizedLabels;

    void OnOpen();
    void OnOpenEnd();
    void OnResumeButton();
    void OnClose();
    void OnCloseComplete();
    void OnRestart();
    void OnExit();
    void OpenMessagePanel(bool exitStage, std::string textInput);
    void OnMessageYesButton();
    void OnMessageNoButton();
    void OnMessageSettingsOpened();
    void OnMessageSettingsClosed();
    void SetTouchControls(bool on);
    // The settings button: opens the settings panel over the menu.
    void OnSettingsButton();
    // The player switched away (another app, a call, the window in the background): a running
    // stage opens the menu, so it waits for them; a menu that is closing opens again when closed.
    void OnApplicationFocus(bool hasFocus);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    static void Describe(engine::TypeBuilder<TavoPauseMenu>& t);

  private:
    void SelectDefault();
    bool TransitionLeaving() const;
    engine::Object* AddSettingsPanel();

    // Whether the stage was running when the menu opened, or its reveal tried to start it while
    // the menu was open: only then does closing the menu let time run.
    bool timeWasRunning_ = false;
    bool closing_ = false;
    // Focus was lost while the menu was closing: it opens again once the close has ended.
    bool reopenAfterClose_ = false;
};

}  // namespace game
