/*
 * Runs the language panel: the end of the opening gives it focus, and a choice or Cancel takes it
 * away. Choosing stores the index and leaves through the boot scene, while cancelling plays the
 * closing animation, whose end hands control back to the settings. The focus flag gates the Cancel
 * check, and a latch allows one choice, so a second press cannot start another transition.
 */
#include "game/frontend/TavoLocalizationSelector.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/core/PlayerPrefs.h"
#include "game/frontend/Languages.h"
#include "game/frontend/PanelInput.h"
#include "game/frontend/TavoSettingsMenu.h"
#include "game/input/TavoInputHandler.h"
#include "game/levelplay/TavoTransitionManager.h"

namespace game {

void TavoLocalizationSelector::Describe(engine::TypeBuilder<TavoLocalizationSelector>& t) {
    using T = TavoLocalizationSelector;
    t.Field("defaultSelectedButton", &T::defaultSelectedButton);
    t.Message("SelectLanguage", &T::SelectLanguage);
    t.Message("OnOpenEnd", &T::OnOpenEnd);
    t.Message("OnClose", &T::OnClose);
    t.Message("OnCloseEnd", &T::OnCloseEnd);
}

void TavoLocalizationSelector::OnCreate() {
    engine::World& world = GetWorld();
    // The settings panel may be switched off when this is created, so the lookup covers inactive
    // objects.
    if (engine::Object* panel = world.FindIncludingInactive("SettingsCanvas/Settings_Panel"))
        tavoSettingsController = panel->GetComponent<TavoSettingsMenu>();
    transitionManager = TavoTransitionManager::Find(world);
    if (engine::Object* relay = world.Find("PadlinkInputRelay"))
        inputHandler = relay->GetComponent<TavoInputHandler>();
    animator = GetComponent<engine::Animator>();
    isFocus = false;
}

void TavoLocalizationSelector::SelectLanguage(int languageIndex) {
    if (chosen_) return;
    // Turned down before the latch is set, so a bad index does not use up the one choice.
    if (languageIndex < 0 || languageIndex >= languages::kCount) {
        engine::LogWarning("No language {}", languageIndex);
        return;
    }
    chosen_ = true;
    // Nothing takes the player's keys during the cover: a Cancel now would save the settings with
    // the music already fading.
    isFocus = false;
    if (TavoSettingsMenu* settings = tavoSettingsController.Get()) settings->ClearFocus();
    if (auto* events = engine::EventSystem::Current(GetWorld())) events->ClearSelection();
    // Written before the scene change because the boot scene reads this key to pick the table.
    PlayerPrefs().SetInt("languageIndex", languageIndex);
    if (TavoTransitionManager* transition = transitionManager.Get())
        transition->StartTransition("LocalizationLoader");
    else
        GetWorld().LoadScene("LocalizationLoader");
}

void TavoLocalizationSelector::OnOpenEnd() {
    isFocus = true;
    if (auto* events = engine::EventSystem::Current(GetWorld()))
        events->SetSelected(defaultSelectedButton.Get());
}

void TavoLocalizationSelector::OnClose() {
    // Focus goes first, so another Cancel during the animation cannot restart it.
    isFocus = false;
    // Without an animator no animation can report its end, so the closing step is called directly.
    if (engine::Animator* a = animator.Get())
        a->Play("LocalizePanel-Close");
    else
        OnCloseEnd();
}

void TavoLocalizationSelector::OnCloseEnd() {
    if (TavoSettingsMenu* settings = tavoSettingsController.Get()) settings->OnCloseLanguage();
    isFocus = false;
}

void TavoLocalizationSelector::OnUpdate() {
    if (!isFocus) return;
    TavoInputHandler* input = inputHandler.Get();
    if (input && FocusedPanelCancelled(GetWorld(), *input, defaultSelectedButton.Get())) OnClose();
}

}  // namespace game
