/*
 * Shows one chosen stage and starts it. OnOpen turns the short name into levelName, which then
 * serves both as the prefix of the stage's save keys and as the scene name that OnPlay loads, so
 * the two must stay in step. The star values read there are cleaned, shown, stored again and later
 * copied into the globals by OnPlay. SetButtons gates Play and Close, while the open flag decides
 * whether the cancel button closes the panel.
 */
#include "game/frontend/TavoSelectedLevelPanel.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/frontend/PageSelectKeys.h"
#include "game/input/TavoInputHandler.h"
#include "game/levelplay/TavoTransitionManager.h"

namespace game {
namespace {
// Below this a star was only picked up, not secured by finishing the stage.
constexpr int kEarned = 3;

// A reference that is already set wins, so the name lookup is only a fallback. Inactive objects
// are searched too, and a name that is not found leaves the reference empty, which the callers
// test before use.
template <typename T>
void FindByName(engine::World& world, engine::Ref<T>& ref, const char* name) {
    if (ref) return;
    if (engine::Object* o = world.FindIncludingInactive(name)) ref = o->GetComponent<T>();
}
}  // namespace

// The strings are separate from the C++ identifiers, so renaming a member does not rename its
// field or message. OnOpen takes two arguments and is not registered as a message here.
void TavoSelectedLevelPanel::Describe(engine::TypeBuilder<TavoSelectedLevelPanel>& t) {
    t.Field("levelName", &TavoSelectedLevelPanel::levelName);
    t.Field("levelNameText", &TavoSelectedLevelPanel::levelNameText);
    t.Field("levelDescriptionText", &TavoSelectedLevelPanel::levelDescriptionText);
    t.Field("bestTimeText", &TavoSelectedLevelPanel::bestTimeText);
    t.Field("bestTimeString", &TavoSelectedLevelPanel::bestTimeString);
    t.Field("bestTime", &TavoSelectedLevelPanel::bestTime);
    t.Field("starsOn", &TavoSelectedLevelPanel::starsOn);
    t.Field("starsOff", &TavoSelectedLevelPanel::starsOff);
    t.Field("playButton", &TavoSelectedLevelPanel::playButton);
    t.Field("closeButton", &TavoSelectedLevelPanel::closeButton);
    t.Field("worldSelectPanel", &TavoSelectedLevelPanel::worldSelectPanel);
    t.Field("animator", &TavoSelectedLevelPanel::animator);
    t.Message("OnClose", &TavoSelectedLevelPanel::OnClose);
    t.Message("OnPlay", &TavoSelectedLevelPanel::OnPlay);
    t.Message("SetButtons", &TavoSelectedLevelPanel::SetButtons);
}

void TavoSelectedLevelPanel::OnCreate() {
    engine::World& world = GetWorld();
    FindByName(world, playButton, "Play_Button");
    FindByName(world, closeButton, "Close_Button");
    if (!worldSelectPanel) worldSelectPanel = world.FindIncludingInactive("World_Select_Panel");
    if (engine::Object* relay = world.Find("PadlinkInputRelay"))
        inputHandler = relay->GetComponent<TavoInputHandler>();
    transitionManager = TavoTransitionManager::Find(world);
}

// Starts with no stars and dead buttons until OnOpen runs. The input relay is looked up a second
// time in case it did not exist yet when OnCreate ran.
void TavoSelectedLevelPanel::OnFirstFrame() {
    stars = {0, 0, 0};
    SetButtons(false);
    if (!inputHandler)
        if (engine::Object* relay = GetWorld().Find("PadlinkInputRelay"))
            inputHandler = relay->GetComponent<TavoInputHandler>();
}

// OnClose clears open, so a further cancel press does nothing until the panel is opened again.
void TavoSelectedLevelPanel::OnUpdate() {
    if (open && inputHandler && inputHandler->MyGetCancelButtonDown()) OnClose();
}

// A shortName of "1-2" gives levelName "level1-2" and a title of the localized word for "Stage"
// followed by " 1-2".
void TavoSelectedLevelPanel::OnOpen(const std::string& shortName, const std::string& description) {
    levelName = "level" + shortName;
    if (engine::Text* name = levelNameText.Get())
        name->SetText(TavoGlobalVariables::LocalizeString("Stage") + " " + shortName);
    if (engine::Text* text = levelDescriptionText.Get()) text->SetText(description);
    stars = page_select::ReadStars(levelName);
    for (size_t i = 0; i < stars.size(); ++i) {
        // Values below kEarned drop to 0 and higher ones are kept: stored {3, 1, 0} becomes {3, 0,
        // 0}, lighting the first star and showing the "off" object for the other two. Either list
        // may hold fewer than three objects.
        if (stars[i] < kEarned) stars[i] = 0;
        if (i < starsOn.size())
            if (engine::Object* on = starsOn[i].Get()) on->SetActive(stars[i] != 0);
        if (i < starsOff.size())
            if (engine::Object* off = starsOff[i].Get()) off->SetActive(stars[i] == 0);
    }
    // Writes the cleaned values back, so merely opening the panel is enough to drop unsecured
    // stars from the save data.
    page_select::WriteStars(levelName, stars);
    bestTime = TavoSaveSlotData::GetFloat(levelName + page_select::kBestTime);
    // A time at or above kNoBestTime counts as none and shows "--"; otherwise two decimals are
    // shown, so 83.456 reads "83.46".
    bestTimeString = bestTime >= page_select::kNoBestTime ? "--" : fmt::format("{:.2f}", bestTime);
    if (engine::Text* best = bestTimeText.Get()) best->SetText(bestTimeString);
    if (engine::Animator* a = animator.Get()) a->SetBool("isVisible", true);
    // The current selection must be remembered before SetButtons(true) moves it to Play, or
    // OnClose would have the wrong button to go back to.
    engine::EventSystem* events = engine::EventSystem::Current(GetWorld());
    returnToButton = events ? events->Selected() : nullptr;
    open = true;
    SetButtons(true);
}

void TavoSelectedLevelPanel::OnClose() {
    SetButtons(false);
    if (engine::Animator* a = animator.Get()) a->SetBool("isVisible", false);
    open = false;
    if (engine::EventSystem* events = engine::EventSystem::Current(GetWorld()))
        events->SetSelected(returnToButton.Get());
}

// Resets the state of the run before the scene change, so the stage begins with no checkpoint,
// time or coins, but with its secured stars and the power-up held in the save slot.
void TavoSelectedLevelPanel::OnPlay() {
    engine::World& world = GetWorld();
    // The name comes from a label in the scene: only a stage the game has is started.
    if (!world.HasScene(levelName)) {
        // Returns before any global is touched, so a bad name leaves the run state and the
        // continue record as they were.
        engine::LogError("[LevelSelect] no stage named {} to play", levelName);
        return;
    }
    TavoGlobalVariables::lastCheckpoint = glm::vec3(0.0f);
    TavoGlobalVariables::lastCheckpointAngle = 0.0f;
    // The global star array needs room for at least three entries, the size of stars.
    for (size_t i = 0; i < stars.size(); ++i) TavoGlobalVariables::stars[i] = stars[i];
    TavoGlobalVariables::completionTime = 0.0f;
    TavoGlobalVariables::coins = 0;
    TavoGlobalVariables::currentPowerUp = TavoSaveSlotData::GetInt("currentPowerUp");
    TavoSaveSlotData::SetString("continueLevel", "NONE");
    // Without a transition manager the scene is loaded directly, so Play still works.
    if (TavoTransitionManager* transition = transitionManager.Get())
        transition->StartTransition(levelName);
    else
        world.LoadScene(levelName);
}

// Enabling also puts the selection on Play; disabling leaves the selection alone, and OnClose then
// restores it.
void TavoSelectedLevelPanel::SetButtons(bool enabled) {
    if (engine::Button* play = playButton.Get()) play->interactable = enabled;
    if (engine::Button* close = closeButton.Get()) close->interactable = enabled;
    if (enabled)
        if (engine::EventSystem* events = engine::EventSystem::Current(GetWorld()))
            if (engine::Button* play = playButton.Get()) events->SetSelected(&play->GetObject());
}

}  // namespace game
