/*
 * Runs the settings panel on both the title screen and the pause menu. Values travel from the
 * preferences store through LoadSettings into TavoGlobalVariables and on to the sliders and
 * toggles; the setters change only the globals, and SaveSettings writes those back. Closing has
 * two stages: OnClose saves and starts the hiding, and EndClose switches the container off and
 * gives the selection back. The openLocalization flag tells EndClose that the language panel is
 * taking over, so the title must not return yet.
 */
#include "game/frontend/TavoSettingsMenu.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Message.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefsArrayCodec.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/frontend/PanelInput.h"
#include "game/frontend/TavoTitleScreen.h"
#include "game/input/TavoInputHandler.h"
#include "game/levelplay/TavoTransitionManager.h"
#include "game/services/OrbelGamesideRelay.h"

namespace game {

namespace {

// LoadSettings and SaveSettings share these keys. Changing one makes the value players have
// already stored under it unreachable.
constexpr const char* kMusicKey = "musicVolume";
constexpr const char* kSoundKey = "soundVolume";
constexpr const char* kAnchorKey = "anchorJoystick";
constexpr const char* kVisibleKey = "visibleJoystick";
constexpr const char* kStaticKey = "staticJoystick";

// A stored volume from an older or damaged store: clamped to 0..1, and a NaN keeps the default.
void ReadVolume(const char* key, float& into) {
    if (!PlayerPrefs().HasKey(key)) return;
    const float stored = PlayerPrefs().GetFloat(key, into);
    // A stored 1.7 becomes 1.0 and -0.2 becomes 0.0. NaN needs its own test because its
    // comparisons are all false, so clamp would let it through.
    if (!std::isnan(stored)) into = std::clamp(stored, 0.0f, 1.0f);
}

// A missing key leaves the flag at its current value.
void ReadFlag(const char* key, bool& into) {
    if (PlayerPrefs().HasKey(key)) into = PrefsArrayCodec::GetBool(key);
}

void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// EndClose is registered because OnClose calls it directly only when there is no animator;
// otherwise it has to arrive as a message once the panel is hidden.
void TavoSettingsMenu::Describe(engine::TypeBuilder<TavoSettingsMenu>& t) {
    using T = TavoSettingsMenu;
    t.Field("musicSlider", &T::musicSlider);
    t.Field("soundSlider", &T::soundSlider);
    t.Field("helperToggle", &T::helperToggle);
    t.Field("visibleJoystickToggle", &T::visibleJoystickToggle);
    t.Field("staticJoystickToggle", &T::staticJoystickToggle);
    t.Field("defaultSelectedButton", &T::defaultSelectedButton);
    t.Field("container", &T::container);
    t.Field("languageButton", &T::languageButton);
    t.Field("languageText", &T::languageText);
    t.Field("achievementsButton", &T::achievementsButton);
    t.Field("toggleButton", &T::toggleButton);
    t.Field("orbelnewsIDText", &T::orbelnewsIDText);
    t.Message("OnOpen", &T::OnOpen);
    t.Message("OnClose", &T::OnClose);
    t.Message("EndClose", &T::EndClose);
    t.Message("OnUnpauseGame", &T::OnUnpauseGame);
    t.Message("SetButtons", &T::SetButtons);
    t.Message("LoadSettings", &T::LoadSettings);
    t.Message("SaveSettings", &T::SaveSettings);
    t.Message("SetMusicVolume", &T::SetMusicVolume);
    t.Message("SetSoundVolume", &T::SetSoundVolume);
    t.Message("SetAnchorJoystick", &T::SetAnchorJoystick);
    t.Message("SetVisibleJoystick", &T::SetVisibleJoystick);
    t.Message("SetStaticJoystick", &T::SetStaticJoystick);
    t.Message("ShowAchievements", &T::ShowAchievements);
    t.Message("OnSelectLanguage", &T::OnSelectLanguage);
    t.Message("OnCloseLanguage", &T::OnCloseLanguage);
}

// The pause panel is searched for among inactive objects as well. If there is none, the reference
// stays empty and the opened and closed messages are skipped.
void TavoSettingsMenu::OnCreate() {
    animator = GetComponent<engine::Animator>();
    pausePanel = GetWorld().FindIncludingInactive("PausePanel");
    if (engine::Object* relay = GetWorld().Find("PadlinkInputRelay"))
        inputHandler = relay->GetComponent<TavoInputHandler>();
    isFocus = false;
}

// Having no active scene counts as not being on the title.
bool TavoSettingsMenu::OnTitle() const {
    const engine::Scene* scene = GetWorld().ActiveScene();
    return scene && scene->Name() == "TitleScreen";
}

// Loads the stored values, then adapts the panel to where it lives: language selection is offered
// only on the title screen, where the title's canvas, controller and animator are also looked up.
void TavoSettingsMenu::OnFirstFrame() {
    LoadSettings();
    if (OnTitle()) {
        SetActive(languageButton, true);
        transitionManager = TavoTransitionManager::Find(GetWorld());
        titleScreenCanvas = GetWorld().FindIncludingInactive("TitleCanvas");
        if (engine::Object* title = titleScreenCanvas.Get()) {
            titleScreenController = title->GetComponent<TavoTitleScreen>();
            titleScreenAnimator = title->GetComponent<engine::Animator>();
        }
        // The language canvas comes from the title's controller, so this has to follow that
        // lookup, and the canvas's animator has to follow this. Any missing link leaves the later
        // references as they were.
        if (TavoTitleScreen* title = titleScreenController.Get())
            localizationCanvas = title->localizationCanvas;
        if (engine::Object* canvas = localizationCanvas.Get())
            localizationCanvasAnimator = canvas->GetComponent<engine::Animator>();
        if (engine::Text* text = languageText.Get())
            text->SetText(TavoGlobalVariables::LocalizeString("language"));
    } else {
        SetActive(languageButton, false);
        // Up and down the column skip the hidden language button.
        if (engine::Toggle* last = staticJoystickToggle.Get()) last->selectOnDown = achievementsButton;
        if (engine::Slider* first = musicSlider.Get()) first->selectOnUp = achievementsButton;
    }
    // Without a relay the ID stays empty, and the label is blanked rather than left with its scene
    // text.
    std::string newsId;
    if (OrbelGamesideRelay* relay = OrbelGamesideRelay::Instance()) newsId = relay->GsRelayGetOrbelNewsID();
    if (engine::Text* text = orbelnewsIDText.Get()) text->SetText(newsId);
    openLocalization = false;
}

// Reads into the globals first and then sets the controls from them, so a control shows the
// clamped value and not the raw stored one. Since OnOpen calls this too, a stored value replaces
// an unsaved change each time the panel opens.
void TavoSettingsMenu::LoadSettings() {
    ReadVolume(kMusicKey, TavoGlobalVariables::musicVolume);
    ReadVolume(kSoundKey, TavoGlobalVariables::soundVolume);
    ReadFlag(kAnchorKey, TavoGlobalVariables::anchorJoystick);
    ReadFlag(kVisibleKey, TavoGlobalVariables::visibleJoystick);
    ReadFlag(kStaticKey, TavoGlobalVariables::staticJoystick);
    // Showing the stored values must not echo back through the controls' change calls.
    if (engine::Slider* slider = musicSlider.Get()) slider->SetValue(TavoGlobalVariables::musicVolume, false);
    if (engine::Slider* slider = soundSlider.Get()) slider->SetValue(TavoGlobalVariables::soundVolume, false);
    if (engine::Toggle* toggle = helperToggle.Get())
        toggle->SetIsOn(TavoGlobalVariables::anchorJoystick, false);
    if (engine::Toggle* toggle = visibleJoystickToggle.Get())
        toggle->SetIsOn(TavoGlobalVariables::visibleJoystick, false);
    if (engine::Toggle* toggle = staticJoystickToggle.Get())
        toggle->SetIsOn(TavoGlobalVariables::staticJoystick, false);
}

// Saves the globals, not the state of the controls, so it works even when a slider or toggle is
// missing. The flush comes last to cover all five values.
void TavoSettingsMenu::SaveSettings() {
    PlayerPrefs().SetFloat(kMusicKey, TavoGlobalVariables::musicVolume);
    PlayerPrefs().SetFloat(kSoundKey, TavoGlobalVariables::soundVolume);
    PrefsArrayCodec::SetBool(kAnchorKey, TavoGlobalVariables::anchorJoystick);
    PrefsArrayCodec::SetBool(kVisibleKey, TavoGlobalVariables::visibleJoystick);
    PrefsArrayCodec::SetBool(kStaticKey, TavoGlobalVariables::staticJoystick);
    FlushPlayerPrefs();
}

// Takes effect in the globals at once but reaches the store only through SaveSettings. NaN is
// ignored and keeps the previous volume; anything else is clamped, so 1.2 becomes 1.0.
void TavoSettingsMenu::SetMusicVolume(float volume) {
    if (!std::isnan(volume)) TavoGlobalVariables::musicVolume = std::clamp(volume, 0.0f, 1.0f);
}
void TavoSettingsMenu::SetSoundVolume(float volume) {
    if (!std::isnan(volume)) TavoGlobalVariables::soundVolume = std::clamp(volume, 0.0f, 1.0f);
}
void TavoSettingsMenu::SetAnchorJoystick(bool on) {
    TavoGlobalVariables::anchorJoystick = on;
}
void TavoSettingsMenu::SetVisibleJoystick(bool on) {
    TavoGlobalVariables::visibleJoystick = on;
}
void TavoSettingsMenu::SetStaticJoystick(bool on) {
    TavoGlobalVariables::staticJoystick = on;
}

// Covers the sliders and toggles only; the language and achievements buttons are not switched
// here.
void TavoSettingsMenu::SetButtons(bool on) {
    if (engine::Slider* slider = musicSlider.Get()) slider->interactable = on;
    if (engine::Slider* slider = soundSlider.Get()) slider->interactable = on;
    if (engine::Toggle* toggle = helperToggle.Get()) toggle->interactable = on;
    if (engine::Toggle* toggle = visibleJoystickToggle.Get()) toggle->interactable = on;
    if (engine::Toggle* toggle = staticJoystickToggle.Get()) toggle->interactable = on;
}

void TavoSettingsMenu::Select(engine::Object* object) {
    if (auto* events = engine::EventSystem::Current(GetWorld())) events->SetSelected(object);
}

// Tells the pause menu first, then shows and enables the controls, moves the selection and
// refreshes the values. Focus is granted last, and from then on OnUpdate listens for cancel.
void TavoSettingsMenu::OnOpen() {
    if (pausePanel)
        engine::SendMessage(pausePanel.Get(), "OnMessageSettingsOpened", {}, engine::Receiver::Required);
    openLocalization = false;
    SetActive(container, true);
    SetButtons(true);
    if (engine::Animator* a = animator.Get()) {
        a->SetBool("isVisible", true);
        a->Play("UI_Selected_Level_Panel_Enter");
    }
    // Has to run before Select, which would otherwise replace the button to return to with the
    // panel's own default.
    if (auto* events = engine::EventSystem::Current(GetWorld())) returnToButton = events->Selected();
    Select(defaultSelectedButton.Get());
    LoadSettings();
    isFocus = true;
}

// Saves before anything is hidden, then drops focus so that OnUpdate cannot close the panel a
// second time.
void TavoSettingsMenu::OnClose() {
    SaveSettings();
    SetButtons(false);
    if (engine::Animator* a = animator.Get()) a->SetBool("isVisible", false);
    isFocus = false;
    // The pause menu must hear of it, or its Menu and Cancel keys would stay blocked for good.
    if (pausePanel)
        engine::SendMessage(pausePanel.Get(), "OnMessageSettingsClosed", {}, engine::Receiver::Required);
    // With no animator there is no hiding animation to wait for, so the second stage runs
    // immediately.
    if (!animator) EndClose();
}

// Used when the game resumes with the panel still up: the settings are saved as in OnClose, but
// EndClose follows at once instead of waiting for an animation.
void TavoSettingsMenu::OnUnpauseGame() {
    SaveSettings();
    SetButtons(false);
    if (auto* events = engine::EventSystem::Current(GetWorld())) events->ClearSelection();
    isFocus = false;
    EndClose();
}

void TavoSettingsMenu::EndClose() {
    SetActive(container, false);
    // On the title, a real close brings the title back and switches off this object's parent. When
    // the language panel is opening, both are skipped, because OnCloseLanguage reopens this panel.
    if (OnTitle() && !openLocalization) {
        if (engine::Animator* title = titleScreenAnimator.Get()) title->Play("Show");
        if (engine::Object* parent = GetObject().Parent()) parent->SetActive(false);
    }
    // The remembered button is used once and then cleared, so a repeated EndClose does not move
    // the selection again. While the language panel takes over, the selection is left alone.
    if (!openLocalization) {
        if (returnToButton) Select(returnToButton.Get());
        returnToButton = nullptr;
    }
}

// Cancel is checked only while the panel has focus, which OnOpen grants and which OnClose,
// OnUnpauseGame and OnSelectLanguage take away.
void TavoSettingsMenu::OnUpdate() {
    if (!isFocus) return;
    TavoInputHandler* input = inputHandler.Get();
    if (input && FocusedPanelCancelled(GetWorld(), *input, defaultSelectedButton.Get())) OnClose();
}

void TavoSettingsMenu::ShowAchievements() {
    if (OrbelGamesideRelay* relay = OrbelGamesideRelay::Instance()) relay->GsRelayShowAchievements();
}

void TavoSettingsMenu::OnSelectLanguage() {
    SetActive(localizationCanvas, true);
    if (engine::Animator* a = localizationCanvasAnimator.Get()) a->Play("LocalizePanel-Open");
    isFocus = false;
    // Must be set before OnClose, which may run EndClose within the same call; with the flag still
    // false, EndClose would show the title again and hide the parent.
    openLocalization = true;
    OnClose();
    // Without an opening animation the language panel takes the player at once.
    if (!localizationCanvasAnimator && localizationCanvas)
        engine::SendMessage(localizationCanvas.Get(), "OnOpenEnd", {}, engine::Receiver::Optional);
}

// OnOpen clears openLocalization, so the next close is a full one that returns to the title. It
// also reloads the settings and takes focus before the language canvas is hidden.
void TavoSettingsMenu::OnCloseLanguage() {
    OnOpen();
    SetActive(localizationCanvas, false);
    Select(defaultSelectedButton.Get());
}

}  // namespace game
