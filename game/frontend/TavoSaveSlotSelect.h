#pragma once
// The save-slot panel of the title scene, on "SaveSelectCanvas": three slots, each a summary of
// a game in progress (stars, lives, coins) or an empty new-game slot. Choosing a played slot
// loads its economy and opens the level select; choosing an empty one starts a new game there
// and plays the opening story. A slot can be erased after a confirmation; the dialogue's Yes and
// No buttons decide (Submit works the highlighted one, so a Submit on No never erases).
//
// Slot numbers from buttons or the stored "previousSelectedSlot" outside 0..2 are ignored. Once a
// click, an erase or Back is under way, further clicks wait until the panel is shown again.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "game/frontend/SaveSlot.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace game {

class TavoInputHandler;
class TavoTitleScreen;
class TavoTransitionManager;

class TavoSaveSlotSelect : public engine::Component {
    ENGINE_COMPONENT(TavoSaveSlotSelect, engine::Component)
  public:
    static constexpr int kSlotCount = 3;

    engine::Ref<engine::Object> titleCanvas;
    /// Index = slot number; a scene that lists fewer leaves the missing ones without a panel.
    std::vector<SaveSlot> saveSlots;
    engine::Ref<engine::Object> resetConfirmationDialogue;
    engine::Ref<engine::Object> resetConfirmationDefault;
    bool resetConfirmationDialogueOpen = false;
    engine::Ref<engine::Object> saveSlotResetHolder;
    engine::Ref<engine::Animator> saveSlotAnimator;
    engine::Ref<engine::Animator> titleScreenAnimator;
    engine::Ref<TavoTransitionManager> transitionManager;
    engine::Ref<TavoInputHandler> inputHandler;
    engine::Ref<TavoTitleScreen> titleScreenHandler;
    bool isFocus = false;
    int32_t selectedSlot = 0;
    bool resetOpen = false;
    float animationTimer = 0.0f;
    float currentScale = 1.0f;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipHandle clickSound;
    engine::AudioClipHandle deleteConfirmSound;

    void ClickSlot(int32_t slot);
    void BackPressed();
    void OnShowSaveSlotEnd();
    void OnHideSaveSlotEnd();
    bool UpdateSelectedSlot();
    void OpenResetDialogue(int32_t slot);
    void CloseResetDialogue();
    void AcceptReset();
    static std::string CountStars(int slot);
    static void LoadDataFromFile();
    static void ResetData(int slot);
    static std::string IncrementLevel(std::string_view suffix);
    static std::string IncrementSpecialLevel(std::string_view suffix);
    void PlaySound(const engine::AudioClipHandle& clip);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    static void Describe(engine::TypeBuilder<TavoSaveSlotSelect>& t);

  private:
    static bool ValidSlot(int slot) { return slot >= 0 && slot < kSlotCount; }
    void ShowSlots();
    bool busy_ = false;  // a click, an erase or Back is under way
};

}  // namespace game
