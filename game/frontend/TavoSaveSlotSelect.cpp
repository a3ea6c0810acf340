/*
 * Shows each save slot's progress, starts or resumes a game from one, and erases one after
 * confirmation. The panel reads and erases slots through preference keys with an explicit slot
 * prefix, while TavoSaveSlotData works on the global saveSlot, which has to be set first. Input
 * waits for the show animation to give focus, a busy flag blocks actions during a hide or scene
 * change, and an open dialogue takes input away from the slots. An erase reloads the title scene
 * instead of refreshing the panel.
 */
#include "game/frontend/TavoSaveSlotSelect.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefsArrayCodec.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/frontend/TavoTitleScreen.h"
#include "game/frontend/catalogue/LevelAssetData.h"
#include "game/input/TavoInputHandler.h"
#include "game/levelplay/TavoTransitionManager.h"

namespace game {

namespace {

constexpr int kRemoteClass = 4;
constexpr const char* kPreviousSlotKey = "previousSelectedSlot";

// Key parts are joined without a separator: slot 1, stage "level1-1" and "stars" give
// "slot1level1-1stars".
std::string Prefix(int slot) {
    return "slot" + std::to_string(slot);
}

// The slot chosen or marked last, if the stored value names a slot.
std::optional<int> PreviousSlot() {
    if (!PlayerPrefs().HasKey(kPreviousSlotKey)) return std::nullopt;
    const int slot = PlayerPrefs().GetInt(kPreviousSlotKey, -1);
    // A stored number out of range counts as no slot. Callers still compare the result with the
    // scene's list, which may be shorter than kSlotCount.
    if (slot < 0 || slot >= TavoSaveSlotSelect::kSlotCount) return std::nullopt;
    return slot;
}

}  // namespace

void TavoSaveSlotSelect::Describe(engine::TypeBuilder<TavoSaveSlotSelect>& t) {
    using S = TavoSaveSlotSelect;
    t.Field("titleCanvas", &S::titleCanvas);
    t.Field("saveSlots", &S::saveSlots);
    t.Field("resetConfirmationDialogue", &S::resetConfirmationDialogue);
    t.Field("resetConfirmationDefault", &S::resetConfirmationDefault);
    t.Field("isFocus", &S::isFocus);
    t.Field("clickSound", &S::clickSound);
    t.Field("deleteConfirmSound", &S::deleteConfirmSound);
    t.Message("ClickSlot", &S::ClickSlot);
    t.Message("BackPressed", &S::BackPressed);
    t.Message("OnShowSaveSlotEnd", &S::OnShowSaveSlotEnd);
    t.Message("OnHideSaveSlotEnd", &S::OnHideSaveSlotEnd);
    t.Message("OpenResetDialogue", &S::OpenResetDialogue);
    t.Message("CloseResetDialogue", &S::CloseResetDialogue);
    t.Message("AcceptReset", &S::AcceptReset);
}

void TavoSaveSlotSelect::OnCreate() {
    engine::World& world = GetWorld();
    transitionManager = TavoTransitionManager::Find(world);
    if (engine::Object* relay = world.Find("PadlinkInputRelay"))
        inputHandler = relay->GetComponent<TavoInputHandler>();
    if (titleCanvas) {
        titleScreenHandler = titleCanvas->GetComponent<TavoTitleScreen>();
        titleScreenAnimator = titleCanvas->GetComponent<engine::Animator>();
    }
    saveSlotAnimator = GetObject().GetComponent<engine::Animator>();
    if (engine::Object* audio = GetObject().FindChild("AudioSource"))
        audioSource = audio->GetComponent<engine::AudioSource>();
    resetOpen = false;
    animationTimer = 0.0f;
    currentScale = 1.0f;
    ShowSlots();
    // Without a usable stored slot, saveSlot keeps the value it had.
    if (auto previous = PreviousSlot()) TavoSaveSlotData::saveSlot = *previous;
}

// Works with explicit prefixes, so all slots can be shown without changing saveSlot.
void TavoSaveSlotSelect::ShowSlots() {
    for (int n = 0; n < kSlotCount; ++n) {
        const std::string prefix = Prefix(n);
        bool played = false;
        if (!PlayerPrefs().HasKey(prefix + "hasPlayed"))
            PrefsArrayCodec::SetBool(prefix + "hasPlayed", false);
        else
            played = PrefsArrayCodec::GetBool(prefix + "hasPlayed");
        // Comes after the hasPlayed key is set up, so a slot without widgets in the scene still
        // gets its key.
        if (n >= static_cast<int>(saveSlots.size())) continue;
        SaveSlot& slot = saveSlots[static_cast<size_t>(n)];
        if (played) {
            const std::string stars = CountStars(n);
            if (slot.stars) slot.stars->SetText(stars);
            if (slot.lives) slot.lives->SetText(std::to_string(PlayerPrefs().GetInt(prefix + "lives", 0)));
            if (slot.coins) slot.coins->SetText(std::to_string(PlayerPrefs().GetInt(prefix + "coins", 0)));
            // The count is text and must match exactly: "122" leaves the mark off.
            if (slot.allStars) slot.allStars->SetActive(stars == "123");
        }
        if (slot.mainPanel) slot.mainPanel->SetActive(played);
        if (slot.newGamePanel) slot.newGamePanel->SetActive(!played);
    }
}

void TavoSaveSlotSelect::OnFirstFrame() {
    if (resetConfirmationDialogue) resetConfirmationDialogue->SetActive(false);
    isFocus = false;
    selectedSlot = TavoSaveSlotData::saveSlot;
}

void TavoSaveSlotSelect::OnUpdate() {
    if (!isFocus || !inputHandler) return;
    TavoInputHandler& input = *inputHandler;
    if (resetOpen) {
        // The dialogue's buttons take Submit through the event system; Cancel closes it.
        if (input.MyGetCancelButtonDown()) CloseResetDialogue();
        // Leaves before the slot controls below, so one Cancel closes the dialogue without also
        // leaving the panel.
        return;
    }
    const bool erasePressed = TavoGlobalVariables::controllerClass == kRemoteClass
                                  ? input.MyGetOption1ButtonDown()
                                  : input.MyGetOption2ButtonDown();
    // Needs a slot button to be selected; otherwise the press is ignored and the checks below
    // still run.
    if (erasePressed && UpdateSelectedSlot()) {
        PlayerPrefs().SetInt(kPreviousSlotKey, selectedSlot);
        OpenResetDialogue(selectedSlot);
        return;
    }
    if (input.MyGetCancelButtonDown()) {
        BackPressed();
        return;
    }
    auto* events = engine::EventSystem::Current(GetWorld());
    // When the selection was lost, left or right brings it back on the first slot, not on the one
    // used last.
    if (events && !events->Selected() && (input.MyGetLeftButtonDown() || input.MyGetRightButtonDown()) &&
        !saveSlots.empty() && saveSlots[0].selectedButton)
        events->SetSelected(saveSlots[0].selectedButton.Get());
}

void TavoSaveSlotSelect::ClickSlot(int32_t slot) {
    // The busy flag stops a double click from starting two transitions, and clicks before the show
    // animation ends are dropped.
    if (!ValidSlot(slot) || busy_ || !isFocus || resetOpen) return;
    // Checked before anything is written, so a start that cannot happen leaves the slot and the
    // preferences unchanged.
    if (!transitionManager) {
        engine::LogError("[SaveSlots] no scene transition; slot {} cannot start", slot);
        return;
    }
    PlaySound(clickSound);
    selectedSlot = slot;
    // Has to come before the slot reads and writes below, which go to the slot named here.
    TavoSaveSlotData::saveSlot = slot;
    PlayerPrefs().SetInt(kPreviousSlotKey, slot);
    busy_ = true;
    if (TavoSaveSlotData::GetBool("hasPlayed")) {
        // Loaded before the level select opens, because its sync would write globals left by
        // another slot into any key this slot lacks.
        LoadDataFromFile();
        transitionManager->StartTransition("LevelSelect");
        return;
    }
    TavoGlobalVariables::GameOver();
    TavoSaveSlotData::SetBool("hasPlayed", true);
    // The level select turns "nil" into "level1-1".
    TavoSaveSlotData::SetString("levelToSelect", "nil");
    TavoGlobalVariables::showTutorial = true;
    // The first stage's record is written here as open, already seen and without stars, so it does
    // not depend on another stage being finished.
    TavoSaveSlotData::SetBool("level1-1isNew", false);
    TavoSaveSlotData::SetBool("level1-1isLocked", false);
    TavoSaveSlotData::SetStars("level1-1stars", StarArray{});
    transitionManager->StartTransition("levelStory_Intro");
}

void TavoSaveSlotSelect::BackPressed() {
    if (busy_) return;
    // Stays set until the next show animation ends, so nothing reacts while the panel hides.
    busy_ = true;
    isFocus = false;
    if (saveSlotAnimator) {
        // The end of the show animation switched the animator off, so it has to be on again before
        // it can play.
        saveSlotAnimator->SetEnabled(true);
        saveSlotAnimator->Play("Hide");
    }
    if (titleCanvas) titleCanvas->SetActive(true);
    if (titleScreenAnimator) titleScreenAnimator->Play("Show");
}

void TavoSaveSlotSelect::OnShowSaveSlotEnd() {
    // A player without a stored slot starts on slot 0. If the scene has no button for the slot,
    // the selection is left alone.
    const int slot = PreviousSlot().value_or(0);
    auto* events = engine::EventSystem::Current(GetWorld());
    if (events && slot < static_cast<int>(saveSlots.size()) &&
        saveSlots[static_cast<size_t>(slot)].selectedButton)
        events->SetSelected(saveSlots[static_cast<size_t>(slot)].selectedButton.Get());
    // The animator rests while the panel is up; BackPressed wakes it for the hide.
    if (saveSlotAnimator) saveSlotAnimator->SetEnabled(false);
    busy_ = false;
    isFocus = true;
}

void TavoSaveSlotSelect::OnHideSaveSlotEnd() {
    GetObject().SetActive(false);
}

// Takes the slot from the selected control's name: "SelectSaveSlot1" gives 1. Any other name, or
// no event system, returns false and leaves selectedSlot as it was.
bool TavoSaveSlotSelect::UpdateSelectedSlot() {
    auto* events = engine::EventSystem::Current(GetWorld());
    const std::string_view name = events ? events->SelectedName() : std::string_view();
    for (int n = 0; n < kSlotCount; ++n) {
        if (name == "SelectSaveSlot" + std::to_string(n)) {
            selectedSlot = n;
            return true;
        }
    }
    return false;
}

void TavoSaveSlotSelect::OpenResetDialogue(int32_t slot) {
    // Without a dialogue object there is no way to confirm, so the request is dropped before
    // anything changes.
    if (!ValidSlot(slot) || busy_ || resetOpen || !resetConfirmationDialogue) return;
    PlaySound(deleteConfirmSound);
    // AcceptReset erases the slot named by saveSlot, so it must be set before the player can
    // confirm.
    TavoSaveSlotData::saveSlot = slot;
    PlayerPrefs().SetInt(kPreviousSlotKey, slot);
    resetConfirmationDialogue->SetActive(true);
    if (auto* animator = resetConfirmationDialogue->GetComponent<engine::Animator>())
        animator->SetBool("open", true);
    auto* events = engine::EventSystem::Current(GetWorld());
    // Read before the selection moves into the dialogue, so that closing can return it to the slot
    // button.
    saveSlotResetHolder = events ? events->Selected() : nullptr;
    if (events && resetConfirmationDefault) events->SetSelected(resetConfirmationDefault.Get());
    // This flag steers the input in OnUpdate, the next one lets the dialogue's accept and close
    // calls through; the two are set and cleared as a pair.
    resetOpen = true;
    resetConfirmationDialogueOpen = true;
}

void TavoSaveSlotSelect::CloseResetDialogue() {
    if (!resetConfirmationDialogueOpen || busy_) return;
    resetConfirmationDialogueOpen = false;
    if (resetConfirmationDialogue) {
        if (auto* animator = resetConfirmationDialogue->GetComponent<engine::Animator>())
            animator->SetBool("open", false);
        // The dialogue's own controls must not keep the selection once it is closed.
        resetConfirmationDialogue->SetActive(false);
    }
    if (auto* events = engine::EventSystem::Current(GetWorld()))
        events->SetSelected(saveSlotResetHolder.Get());
    resetOpen = false;
}

void TavoSaveSlotSelect::AcceptReset() {
    if (!resetConfirmationDialogueOpen || busy_) return;
    busy_ = true;
    // Erased before the title reloads, so the new panel finds no hasPlayed key and shows the slot
    // as a new game.
    ResetData(TavoSaveSlotData::saveSlot);
    if (transitionManager) transitionManager->StartTransition("TitleScreen");
}

std::string TavoSaveSlotSelect::CountStars(int slot) {
    int count = 0;
    for (const std::string& stage : LevelAssetData::StarStageNames()) {
        const std::string key = Prefix(slot) + stage + "stars";
        // A stage without a star record adds nothing.
        if (!PlayerPrefs().HasKey(key)) continue;
        // Values below kStarCounted are skipped: a record with two of its values at or above it
        // adds 2.
        for (int star : PrefsArrayCodec::GetIntArray(key)) count += star >= kStarCounted ? 1 : 0;
    }
    return std::to_string(count);
}

// The caller must have set saveSlot. A slot with 3 lives and no coins key gives 3 lives and 0
// coins.
void TavoSaveSlotSelect::LoadDataFromFile() {
    // A slot without a value starts from a new game's, never from the slot played before it.
    TavoGlobalVariables::lives = TavoSaveSlotData::HasKey("lives") ? TavoSaveSlotData::GetInt("lives") : 5;
    TavoGlobalVariables::coins = TavoSaveSlotData::HasKey("coins") ? TavoSaveSlotData::GetInt("coins") : 0;
    TavoGlobalVariables::currentPowerUp =
        TavoSaveSlotData::HasKey("currentPowerUp") ? TavoSaveSlotData::GetInt("currentPowerUp") : 0;
    TavoGlobalVariables::levelToSelect =
        TavoSaveSlotData::HasKey("levelToSelect") ? TavoSaveSlotData::GetString("levelToSelect") : "nil";
}

void TavoSaveSlotSelect::ResetData(int slot) {
    if (!ValidSlot(slot)) return;
    const std::string prefix = Prefix(slot);
    // Keys are deleted, not set to defaults, because readers use HasKey to tell a fresh slot. A
    // new per-slot key must be added to these lists, or its value survives an erase.
    for (const char* key : {"hasPlayed", "continueLevel", "continueStars", "continueTimer", "continuePowerUp",
                            "continueLastCheckpoint", "continueCompletionTime", "continueCoins", "coins",
                            "lives", "currentPowerUp", "specialLevelUnlocked", "levelToSelect"})
        PlayerPrefs().DeleteKey(prefix + key);
    for (const std::string& stage : LevelAssetData::StarStageNames()) {
        for (const char* key : {"stars", "isLocked", "bestTime", "isCompleted", "isStarLocked", "isNew"})
            PlayerPrefs().DeleteKey(prefix + stage + key);
    }
}

// The loop stops one short of the end so that the next entry exists. "-4" gives "-B", while the
// last suffix "-S" and unknown ones give "done".
std::string TavoSaveSlotSelect::IncrementLevel(std::string_view suffix) {
    static constexpr std::string_view kOrder[] = {"-1", "-2", "-3", "-4", "-B", "-S"};
    for (size_t i = 0; i + 1 < std::size(kOrder); ++i) {
        if (suffix == kOrder[i]) return std::string(kOrder[i + 1]);
    }
    return "done";
}

std::string TavoSaveSlotSelect::IncrementSpecialLevel(std::string_view suffix) {
    // With eleven stages "-10" gives "-11", and "-11" matches nothing and ends as "done".
    for (int i = 1; i < LevelAssetData::kSpecialStages; ++i) {
        if (suffix == fmt::format("-{}", i)) return fmt::format("-{}", i + 1);
    }
    return "done";
}

void TavoSaveSlotSelect::PlaySound(const engine::AudioClipHandle& clip) {
    if (!audioSource || !clip) return;
    // All the panel's sounds share one source, so a new sound cuts off the one still playing.
    audioSource->clip = clip;
    audioSource->Stop();
    audioSource->Play();
}

}  // namespace game
