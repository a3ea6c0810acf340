/*
 * Turns button presses, animation events and UI messages into the paused state of a stage, shared
 * with other code through the global isPaused flag. OnUpdate reads the input and calls OnOpen or
 * OnClose; the animations, or direct calls where there is no animator, lead on to OnOpenEnd and
 * OnCloseComplete. While the menu is open OnLateUpdate holds the time scale at zero, and
 * timeWasRunning_ remembers whether closing may start it again. Restart and Exit share one
 * confirmation panel, and isExitStage decides what its Yes does.
 */
#include "game/levelplay/TavoPauseMenu.h"

#include "engine/anim/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Message.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/input/TavoInputHandler.h"
#include "game/levelplay/TavoInGameUIManager.h"
#include "game/levelplay/TavoTransitionManager.h"

namespace game {

namespace {

constexpr float kPauseGuardSeconds = 1.0f;
constexpr float kMessageGuardSeconds = 1.2f;
constexpr const char* kSettingsPanel = "Settings_Panel";

// References the scene does not fill are skipped, so a stage without touch buttons or a message
// panel needs no checks at the call sites.
void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (object) object->SetActive(active);
}

engine::Object* FindAnywhere(engine::World& world, std::string_view name) {
    return world.FindIncludingInactive(name);
}

}  // namespace

// Messages arrive by these strings, so a renamed string cuts off the animation event or button
// that sends it. The touch controls, input handler and settings panel are not registered, because
// they are looked up by name at run time.
void TavoPauseMenu::Describe(engine::TypeBuilder<TavoPauseMenu>& t) {
    using T = TavoPauseMenu;
    t.Field("container", &T::container);
    t.Field("animator", &T::animator);
    t.Field("messagePanel", &T::messagePanel);
    t.Field("messageText", &T::messageText);
    t.Field("messageAnimator", &T::messageAnimator);
    t.Field("defaultSelectedButton", &T::defaultSelectedButton);
    t.Field("localizedLabels", &T::localizedLabels);
    t.Message("OnOpen", &T::OnOpen);
    t.Message("OnOpenEnd", &T::OnOpenEnd);
    t.Message("OnResumeButton", &T::OnResumeButton);
    t.Message("OnClose", &T::OnClose);
    t.Message("OnCloseComplete", &T::OnCloseComplete);
    t.Message("OnRestart", &T::OnRestart);
    t.Message("OnExit", &T::OnExit);
    t.Message("OnMessageYesButton", &T::OnMessageYesButton);
    t.Message("OnMessageNoButton", &T::OnMessageNoButton);
    t.Message("OnMessageSettingsOpened", &T::OnMessageSettingsOpened);
    t.Message("OnMessageSettingsClosed", &T::OnMessageSettingsClosed);
    t.Message("SetTouchControls", &T::SetTouchControls);
    t.Message("OnSettingsButton", &T::OnSettingsButton);
    t.Message("OnApplicationFocus", &T::OnApplicationFocus);
}

void TavoPauseMenu::OnCreate() {
    engine::World& world = GetWorld();
    SceneTransition = TavoTransitionManager::Find(world);
    if (engine::Object* hud = world.Find("HUDCanvas"))
        inGameUIManager = hud->GetComponent<TavoInGameUIManager>();
    // The panel may be switched off at this point, so the search includes inactive objects. If it
    // is not in the scene, the first frame tries to add it from the prefab.
    settingsMenu = FindAnywhere(world, kSettingsPanel);
    // Each label's present text serves as the key and is then overwritten by its translation, so
    // this may run only once per label.
    for (const auto& label : localizedLabels)
        if (engine::Text* text = label.Get()) text->SetText(TavoGlobalVariables::LocalizeString(text->text));
}

void TavoPauseMenu::OnFirstFrame() {
    engine::World& world = GetWorld();
    if (engine::Object* relay = world.Find("PadlinkInputRelay"))
        inputHandler = relay->GetComponent<TavoInputHandler>();
    touchStickControl = FindAnywhere(world, "TouchStickControl");
    touchButtonJump = FindAnywhere(world, "TouchButtonJump");
    touchButtonPause = FindAnywhere(world, "TouchButtonPause");
    if (!settingsMenu) settingsMenu = AddSettingsPanel();
    // No settings panel in this build of the stage: no button that leads nowhere.
    if (!settingsMenu) {
        if (engine::Object* button = FindAnywhere(world, "SettingsButton")) button->SetActive(false);
    }
    if (!animator) animator = GetComponent<engine::Animator>();
    if (!messageAnimator && messagePanel) messageAnimator = messagePanel->GetComponent<engine::Animator>();
    // The menu starts closed, however the scene was saved.
    SetActive(container, false);
}

engine::Object* TavoPauseMenu::AddSettingsPanel() {
    // The settings panel belongs to the front end, above level play: the menu brings the shared
    // panel in by name, beside itself, when the game that runs it knows the panel's type.
    auto* content = engine::ContentLibrary::Of(GetWorld());
    // Everything is checked before anything is created. A null result makes OnFirstFrame hide the
    // settings button.
    if (!content || !content->HasPrefab(kSettingsPanel) ||
        !engine::TypeRegistry::Get().Find("TavoSettingsMenu"))
        return nullptr;
    return content->InstantiatePrefab(GetWorld(), kSettingsPanel, GetObject().Parent());
}

// A stage without a transition manager counts as not leaving, so the menu still works there.
bool TavoPauseMenu::TransitionLeaving() const {
    const TavoTransitionManager* transition = SceneTransition.Get();
    return transition && transition->IsLeaving();
}

void TavoPauseMenu::OnUpdate() {
    // The guards use unscaled time and count down before the early returns below. Only one runs at
    // a time: an open message holds the menu's guard still, and open settings hold it too.
    const float dt = GetWorld().GetTime().UnscaledDeltaTime();
    if (messageIsOpen)
        messageSafetyTimer -= dt;
    else if (!settingsIsOpen)
        pauseSafetyTimer -= dt;
    TavoInputHandler* input = inputHandler.Get();
    if (!input || TransitionLeaving()) return;
    if (!TavoGlobalVariables::isPaused) {
        // Returning here keeps the press that opens the menu from also reaching the close test
        // below in the same frame.
        if (input->MyGetMenuButtonDown()) OnOpen();
        return;
    }
    // This test has to stay ahead of the message's. OnMessageNoButton clears messageIsOpen at
    // once, so in the other order a single Cancel could answer No and close the menu in one frame.
    if (pauseSafetyTimer <= 0.0f && !messageIsOpen && !settingsIsOpen && !closing_ &&
        (input->MyGetMenuButtonDown() || input->MyGetCancelButtonDown())) {
        OnClose();
    }
    if (messageIsOpen && messageSafetyTimer <= 0.0f) {
        if (input->MyGetSubmitButtonDown()) OnMessageYesButton();
        if (messageIsOpen && input->MyGetCancelButtonDown()) OnMessageNoButton();
    }
}

void TavoPauseMenu::OnLateUpdate() {
    // A stage paused during its reveal stays frozen: the reveal's end would otherwise start the
    // clock under the open menu. Late, so it runs after the animation events of this frame.
    if (!TavoGlobalVariables::isPaused || closing_) return;
    // This also freezes the stage during the opening animation, before OnOpenEnd. If the menu
    // opened at scale 0 and the reveal then sets 1, the flag becomes true and the scale returns to
    // 0, so closing the menu later sets 1 again.
    engine::Time& time = GetWorld().GetTime();
    if (time.TimeScale() != 0.0f) {
        timeWasRunning_ = true;
        time.SetTimeScale(0.0f);
    }
}

void TavoPauseMenu::OnOpen() {
    pauseSafetyTimer = kPauseGuardSeconds;
    const TavoInGameUIManager* hud = inGameUIManager.Get();
    // A HUD can forbid pausing; with no HUD found, pausing is allowed.
    if (hud && !hud->canPause) return;
    if (TavoGlobalVariables::isPaused || closing_ || TransitionLeaving()) return;
    closing_ = false;
    // Must be read before isPaused is set, since from then on the late update forces the scale to
    // zero and the stage's own state could no longer be seen.
    timeWasRunning_ = GetWorld().GetTime().TimeScale() > 0.0f;
    SetTouchControls(false);
    TavoGlobalVariables::isPaused = true;
    SetActive(container, true);
    if (engine::Animator* a = animator.Get())
        a->SetBool("open", true);
    else
        OnOpenEnd();
}

void TavoPauseMenu::OnOpenEnd() {
    // An end event that arrives after the pause has been lifted must not freeze a running stage.
    if (!TavoGlobalVariables::isPaused) return;
    GetWorld().GetTime().SetTimeScale(0.0f);
    SelectDefault();
}

void TavoPauseMenu::OnResumeButton() {
    TavoGlobalVariables::isPaused = false;
}

// isPaused stays true while the closing animation plays, so the stage remains paused until
// OnCloseComplete. Meanwhile closing_ blocks a second close from input and any reopening.
void TavoPauseMenu::OnClose() {
    closing_ = true;
    if (engine::Animator* a = animator.Get())
        a->SetBool("open", false);
    else
        OnCloseComplete();
}

void TavoPauseMenu::OnCloseComplete() {
    // Both flags must be cleared before the reopening below, because OnOpen refuses while either
    // is set. The clock is also restored first, so that OnOpen reads the stage's real state into
    // timeWasRunning_.
    TavoGlobalVariables::isPaused = false;
    closing_ = false;
    // A menu opened while the reveal still covered the stage leaves the clock to the reveal.
    if (timeWasRunning_) GetWorld().GetTime().SetTimeScale(1.0f);
    SetActive(container, false);
    SetTouchControls(true);
    // The player switched away while the menu was closing: it opens again at once, and the late
    // update stops the clock before the stage takes a step.
    if (reopenAfterClose_) {
        // Cleared before the call, so one loss of focus reopens the menu only once.
        reopenAfterClose_ = false;
        OnOpen();
    }
}

void TavoPauseMenu::OnRestart() {
    OpenMessagePanel(false, "RestartCheckMessage");
}
void TavoPauseMenu::OnExit() {
    OpenMessagePanel(true, "ExitCheckMessage");
}

// textInput is a text key, not the text shown. The flag set here is all that separates Restart
// from Exit once Yes is pressed.
void TavoPauseMenu::OpenMessagePanel(bool exitStage, std::string textInput) {
    messageIsOpen = true;
    isExitStage = exitStage;
    messageSafetyTimer = kMessageGuardSeconds;
    if (engine::Text* text = messageText.Get()) text->SetText(TavoGlobalVariables::LocalizeString(textInput));
    SetActive(messagePanel, true);
    if (engine::Animator* a = messageAnimator.Get()) a->SetBool("open", true);
    // With the selection cleared, no menu button behind the message stays selected while OnUpdate
    // reads Submit as the answer.
    if (auto* events = engine::EventSystem::Current(GetWorld())) events->ClearSelection();
}

void TavoPauseMenu::OnMessageYesButton() {
    // Once the transition is leaving, a second Yes can neither repeat the reset nor start another
    // transition.
    if (!messageIsOpen || TransitionLeaving()) return;
    TavoTransitionManager* transition = SceneTransition.Get();
    if (isExitStage) {
        // Nothing is saved: the slot keeps the continue record of the last checkpoint.
        if (transition) transition->StartTransition("LevelSelect");
        return;
    }
    // A restart gives up the checkpoint: the spawn point reads a zero position as no checkpoint
    // and starts at the stage's pad. All of this is reset before the reload is requested.
    TavoGlobalVariables::lastCheckpoint = glm::vec3(0.0f);
    TavoGlobalVariables::lastCheckpointAngle = 0.0f;
    // Codes of 3 and above survive the restart and lower ones are lost: 1, 3, 2 becomes 0, 3, 0.
    for (int& star : TavoGlobalVariables::stars)
        if (star < 3) star = 0;
    const std::string& level = TavoGlobalVariables::currentLevelName;
    TavoSaveSlotData::SetStars(level + "stars", TavoGlobalVariables::stars);
    TavoGlobalVariables::completionTime = 0.0f;
    TavoGlobalVariables::coins = 0;
    // Takes the power-up back from the save slot, dropping whatever changed during this attempt.
    TavoGlobalVariables::currentPowerUp = TavoSaveSlotData::GetInt("currentPowerUp");
    TavoSaveSlotData::SetString("continueLevel", "NONE");
    if (transition) transition->StartTransition("reload");
}

void TavoPauseMenu::OnMessageNoButton() {
    // With an animator the panel is only told to close and is not switched off here. messageIsOpen
    // still falls at once, so the menu takes input again during that animation.
    if (engine::Animator* a = messageAnimator.Get())
        a->SetBool("open", false);
    else
        SetActive(messagePanel, false);
    SelectDefault();
    messageIsOpen = false;
}

void TavoPauseMenu::OnMessageSettingsOpened() {
    pauseSafetyTimer = kPauseGuardSeconds;
    settingsIsOpen = true;
}

void TavoPauseMenu::OnMessageSettingsClosed() {
    SelectDefault();
    settingsIsOpen = false;
    // The guard starts afresh, so the press that closed the settings does not close the menu as
    // well.
    pauseSafetyTimer = kPauseGuardSeconds;
}

void TavoPauseMenu::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) return;
    // A closing menu cannot open, and the stage would run on while the player is away.
    if (closing_) {
        reopenAfterClose_ = true;
        return;
    }
    // Already paused: nothing to do, and the close guard keeps its time.
    if (!TavoGlobalVariables::isPaused) OnOpen();
}

void TavoPauseMenu::OnSettingsButton() {
    if (messageIsOpen || settingsIsOpen || TransitionLeaving()) return;
    // settingsIsOpen is not set here but by OnMessageSettingsOpened, so a panel that never reports
    // itself open does not lock the menu.
    engine::SendMessage(settingsMenu.Get(), "OnOpen", {}, engine::Receiver::Required);
}

void TavoPauseMenu::SetTouchControls(bool on) {
    SetActive(touchStickControl, on);
    SetActive(touchButtonJump, on);
    SetActive(touchButtonPause, on);
}

void TavoPauseMenu::SelectDefault() {
    if (auto* events = engine::EventSystem::Current(GetWorld()))
        events->SetSelected(defaultSelectedButton.Get());
}

}  // namespace game
