/*
 * Runs the title as an exchange of focus: key presses count only while isFocus is set.
 * OnShowTitleEnd sets it; OnStartPressed and SelectSettings clear it, play "Hide", slide the logo
 * off and wake the other panel. The two slide routines stop each other by name so that they do not
 * both place the logo. OnCreate has to run before either, since it records the resting position
 * from which the slides are measured.
 */
#include "game/frontend/TavoTitleScreen.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Message.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/frontend/TavoSaveSlotSelect.h"
#include "game/input/TavoInputHandler.h"
#include "game/levelplay/TavoTransitionManager.h"
#include "game/services/OrbelGamesideRelay.h"
#include "game/services/ScreenBuilder.h"

namespace game {

namespace {

// Length of one slide in either direction, in seconds.
constexpr float kSlideSeconds = 0.4f;
// Pause before the logo slides in; sliding out has none.
constexpr float kShowPauseSeconds = 0.3f;
// The controllerClass value for which OnUpdate ignores Cancel and Option2.
constexpr int kRemoteClass = 4;

// Accepts an empty handle, so objects the scene leaves unset are skipped.
void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void TavoTitleScreen::Describe(engine::TypeBuilder<TavoTitleScreen>& t) {
    using T = TavoTitleScreen;
    t.Field("saveSlotCanvas", &T::saveSlotCanvas);
    t.Field("settingsCanvas", &T::settingsCanvas);
    t.Field("localizationCanvas", &T::localizationCanvas);
    t.Field("dorlaboxTitle", &T::dorlaboxTitle);
    t.Field("title3D", &T::title3D);
    t.Field("titleChineseSimplified", &T::titleChineseSimplified);
    t.Field("titleChineseTraditional", &T::titleChineseTraditional);
    t.Field("titleCurve", &T::titleCurve);
    t.Field("endPositionDelta", &T::endPositionDelta);
    t.Field("startButtonGO", &T::startButtonGO);
    t.Field("moreGamesGO", &T::moreGamesGO);
    t.Field("exitButton", &T::exitButton);
    t.Field("isFocus", &T::isFocus);
    t.Message("OnStartPressed", &T::OnStartPressed);
    t.Message("SelectSettings", &T::SelectSettings);
    t.Message("ShowMoreGames", &T::ShowMoreGames);
    t.Message("ShowAchievements", &T::ShowAchievements);
    t.Message("ShowLeaderboards", &T::ShowLeaderboards);
    t.Message("ExitGame", &T::ExitGame);
    t.Message("OnShowTitleEnd", &T::OnShowTitleEnd);
    t.Message("OnHideTitleEnd", &T::OnHideTitleEnd);
    t.Message("HideMoreGamesButton", &T::HideMoreGamesButton);
    t.Message("OnPlay", &T::OnPlay);
}

void TavoTitleScreen::OnCreate() {
    if (saveSlotCanvas) {
        saveSlotAnimator = saveSlotCanvas->GetComponent<engine::Animator>();
        saveSlotHandler = saveSlotCanvas->GetComponent<TavoSaveSlotSelect>();
    }
    titleScreenAnimator = GetObject().GetComponent<engine::Animator>();
    if (dorlaboxTitle) {
        // A UI logo is placed by its anchored position, any other by its local position. PlaceLogo
        // makes the same choice, so the two must stay in step.
        if (auto* rect = dorlaboxTitle->GetComponent<engine::RectTransform>())
            titleStartPosition = glm::vec3(rect->anchoredPosition, 0.0f);
        else
            titleStartPosition = dorlaboxTitle->GetTransform().LocalPosition();
    }
    // All three logos go off here, so that the language check below leaves just one of them on.
    for (auto* object : {&saveSlotCanvas, &settingsCanvas, &localizationCanvas, &exitButton, &title3D,
                         &titleChineseSimplified, &titleChineseTraditional})
        SetActive(*object, false);
    // Any index other than 4 or 5, the default 0 included, gets title3D.
    const int language = PlayerPrefs().GetInt("languageIndex", 0);
    if (language == 5)
        SetActive(titleChineseTraditional, true);
    else if (language == 4)
        SetActive(titleChineseSimplified, true);
    else
        SetActive(title3D, true);
}

void TavoTitleScreen::OnFirstFrame() {
    if (engine::Object* relay = GetWorld().Find("PadlinkInputRelay"))
        inputHandler = relay->GetComponent<TavoInputHandler>();
    transitionManager = TavoTransitionManager::Find(GetWorld());
    // Hidden until the "Show" animation ends, when OnShowTitleEnd turns it on and selects it.
    SetActive(startButtonGO, false);
    if (titleScreenAnimator) titleScreenAnimator->Play("Show");
    StartRoutine(ShowTitleBlocks(), "ShowTitleBlocks");
    // Without the services object the device is taken for a phone: nothing about it says TV.
    OrbelGamesideRelay* relay = OrbelGamesideRelay::Instance();
    m_IsTV = relay && relay->GsRelayIsTV();
    if (m_IsTV) {
        HideMoreGamesButton(true);
        return;
    }
    if (engine::Object* touch = moreGamesGO ? moreGamesGO->FindChild("TouchControls") : nullptr) {
        if (auto* button = touch->GetComponent<engine::Button>())
            button->AddClickListener([this] { ShowMoreGames(); });
    }
}

void TavoTitleScreen::OnUpdate() {
    auto* events = engine::EventSystem::Current(GetWorld());
    currentSelected = events ? events->Selected() : nullptr;
    if (!isFocus || !inputHandler) return;
    // The games service's screens and the prompts take the presses while they are up (Cancel there
    // closes them; here it would quit the game).
    if (screens::AnyServicesScreenOpen(GetWorld())) return;
    TavoInputHandler& input = *inputHandler;
    if (input.MyGetSubmitButtonDown() || input.MyGetMenuButtonDown()) {
        // Escape is Menu and Cancel at once: the press opens the slots and ends here.
        OnStartPressed();
        return;
    }
    // For the remote class these two keys do nothing here, while the settings and page keys below
    // still work.
    if (TavoGlobalVariables::controllerClass != kRemoteClass) {
        if (input.MyGetCancelButtonDown()) {
            engine::LogInfo("[Title] quitting at the player's request");
            GetWorld().Quit();
            return;
        }
        if (input.MyGetOption2ButtonDown()) ShowMoreGames();
    }
    if (input.MyGetOption1ButtonDown()) SelectSettings();
    // The games service's own screens: the achievements (RB) and the leaderboards (LB).
    if (input.MyGetNextPageButtonDown()) ShowAchievements();
    if (input.MyGetPrevPageButtonDown()) ShowLeaderboards();
}

void TavoTitleScreen::OnStartPressed() {
    // A message can call this without passing through OnUpdate, so the focus is checked again; a
    // second call during the slide does nothing.
    if (!isFocus) return;
    if (titleScreenAnimator) titleScreenAnimator->Play("Hide");
    isFocus = false;
    StartRoutine(HideTitleBlocks(), "HideTitleBlocks");
    if (!saveSlotCanvas) return;
    saveSlotCanvas->SetActive(true);
    if (saveSlotAnimator) {
        // Enabled before playing, in case the animator was left off; its canvas is already active
        // by now.
        saveSlotAnimator->SetEnabled(true);
        saveSlotAnimator->Play("Show");
    }
}

// The same hand-over as OnStartPressed, except that the panel opens itself on a message, so this
// code does not depend on its type.
void TavoTitleScreen::SelectSettings() {
    if (!isFocus) return;
    if (titleScreenAnimator) titleScreenAnimator->Play("Hide");
    isFocus = false;
    StartRoutine(HideTitleBlocks(), "HideTitleBlocks");
    if (!settingsCanvas) return;
    settingsCanvas->SetActive(true);
    // The panel comes back through the title's "Show" when it closes (TavoSettingsMenu::EndClose).
    engine::SendMessage(settingsCanvas->FindChild("Settings_Panel"), "OnOpen", {},
                        engine::Receiver::Required);
}

void TavoTitleScreen::ShowMoreGames() {
    if (OrbelGamesideRelay* relay = OrbelGamesideRelay::Instance()) relay->GsRelayShowMoreGames();
}

void TavoTitleScreen::ShowAchievements() {
    if (OrbelGamesideRelay* relay = OrbelGamesideRelay::Instance()) relay->GsRelayShowAchievements();
}

void TavoTitleScreen::ShowLeaderboards() {
    if (OrbelGamesideRelay* relay = OrbelGamesideRelay::Instance()) relay->GsRelayShowLeaderboards();
}

void TavoTitleScreen::ExitGame() {
    // The stored handle is filled on the first frame; a call that finds it empty looks the manager
    // up again.
    if (auto* transition =
            transitionManager ? transitionManager.Get() : TavoTransitionManager::Find(GetWorld()))
        transition->StartTransition("QuitScene");
}

// The one place in this class's code that gives the title its focus, so a panel that returns
// without this event leaves the keys dead.
void TavoTitleScreen::OnShowTitleEnd() {
    isFocus = true;
    SetActive(startButtonGO, true);
    // The button is switched on before it is selected, so the selection does not land on a hidden
    // object.
    if (auto* events = engine::EventSystem::Current(GetWorld()); events && startButtonGO)
        events->SetSelected(startButtonGO.Get());
}

void TavoTitleScreen::OnHideTitleEnd() {
    SetActive(startButtonGO, false);
}

void TavoTitleScreen::HideMoreGamesButton(bool shouldHide) {
    SetActive(moreGamesGO, !shouldHide);
}

// With a played slot this goes through OnStartPressed, and so does nothing while the title lacks
// focus. The first-game path does not check the focus.
void TavoTitleScreen::OnPlay() {
    for (int slot = 0; slot < 3; ++slot) {
        // Looks at "slot0hasPlayed" to "slot2hasPlayed"; the presence of one key is enough,
        // whatever its value.
        if (PlayerPrefs().HasKey("slot" + std::to_string(slot) + "hasPlayed")) {
            // There is no separate slot scene: the slot panel of this scene is where slots are chosen.
            OnStartPressed();
            return;
        }
    }
    TavoGlobalVariables::GameOver();
    TavoSaveSlotData::SetBool("hasPlayed", false);
    // TavoTutorialSceneLoader reads this flag and clears it when it is enabled.
    TavoGlobalVariables::showTutorial = true;
    if (auto* transition = TavoTransitionManager::Find(GetWorld()))
        transition->StartTransition("levelStory_Intro");
}

float TavoTitleScreen::Curve01(float t) const {
    // The last step of a slide can overshoot its time, which gives a t above 1, or below 0 when
    // showing; the clamp holds the curve to its ends.
    return titleCurve.Evaluate(std::clamp(t, 0.0f, 1.0f));
}

void TavoTitleScreen::PlaceLogo(float offset) {
    if (!dorlaboxTitle) return;
    // The offset is added to the stored start, not to the current position, so repeated calls do
    // not add up: a start at y 100 with offset 600 gives y 700 each time.
    const glm::vec3 position = titleStartPosition + glm::vec3(0.0f, offset, 0.0f);
    if (auto* rect = dorlaboxTitle->GetComponent<engine::RectTransform>())
        rect->anchoredPosition = glm::vec2(position);
    else
        dorlaboxTitle->GetTransform().SetLocalPosition(position);
}

engine::Routine TavoTitleScreen::HideTitleBlocks() {
    // Ends a show that is still running, which would go on placing the logo against this routine.
    StopRoutine("ShowTitleBlocks");
    PlaceLogo(0.0f);
    for (float timer = 0.0f; timer < kSlideSeconds;) {
        timer += GetWorld().GetTime().DeltaTime();
        // At 0.2 s the curve is read at 0.2 / 0.4 = 0.5; if it gives 0.5 there, a delta of 600
        // puts the logo 300 up.
        PlaceLogo(Curve01(timer / kSlideSeconds) * endPositionDelta);
        co_await engine::EndOfFrame();
    }
    // Sets the exact end, whatever the curve returns at 1.
    PlaceLogo(endPositionDelta);
}

engine::Routine TavoTitleScreen::ShowTitleBlocks() {
    StopRoutine("HideTitleBlocks");
    // Moved away before the pause, so the logo does not sit at rest and then jump.
    PlaceLogo(endPositionDelta);
    co_await engine::WaitSeconds(kShowPauseSeconds);
    for (float timer = 0.0f; timer < kSlideSeconds;) {
        timer += GetWorld().GetTime().DeltaTime();
        // The same curve read backwards: at 0.1 s it is evaluated at 1 - 0.25 = 0.75, and the
        // offset shrinks towards 0 as the timer nears 0.4.
        PlaceLogo(Curve01(1.0f - timer / kSlideSeconds) * endPositionDelta);
        co_await engine::EndOfFrame();
    }
    PlaceLogo(0.0f);
}

}  // namespace game
