#pragma once
// One stage panel of the level-select carousel. The carousel keeps four and re-targets them as
// they slide; each SetupLevelPanel works everything out afresh from the save slot. A panel shows
// its stage in one of four states: locked (by stars, naming what is missing, or by an earlier
// stage), waiting to be unlocked (a padlock the player opens with Submit), open (best time and
// stars), or a story entry.
//
// Unlocking: Submit while the carousel rests on this panel plays the padlock's "Pressed"
// animation and clears the stage's "isNew" mark at once; the animation's closing event starts
// UnlockLevelEnd, which reveals the open panel and hands navigation back to the carousel. A
// padlock whose animation has no such event starts the unlock at once, so the screen can never
// wait forever.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "game/frontend/catalogue/LevelAssetData.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class LevelSelectUIController;
class TavoInputHandler;

class LevelPanelUIController : public engine::Component {
    ENGINE_COMPONENT(LevelPanelUIController, engine::Component)
  public:
    LevelAssetDataHandle m_LevelData;
    engine::Ref<LevelSelectUIController> m_LevelSelectController;
    /// Tint of the picture while the stage is locked or waits to be unlocked.
    glm::vec4 m_LockedColour{0.35f, 0.35f, 0.45f, 1.0f};
    engine::Ref<TavoInputHandler> m_InputHandler;
    int32_t m_CurrentWorld = 0;
    int32_t m_CurrentLevel = 0;
    engine::Ref<engine::Image> m_LevelBackgroundImage;
    engine::Ref<engine::Image> m_3DImage;
    engine::Ref<engine::Object> m_UnlockedConnector;
    engine::Ref<engine::Object> m_LockedConnector;
    engine::Ref<engine::Object> m_UnlockPanel;
    engine::Ref<engine::Object> m_ProgressionLockedButton;
    engine::Ref<engine::Object> m_StarLockedButton;
    engine::Ref<engine::Object> m_LockedPanel;
    engine::Ref<engine::Object> m_StarLockedPanel;
    engine::Ref<engine::Object> m_LevelLockedPanel;
    engine::Ref<engine::Text> m_RequiredStarsText;
    engine::Ref<engine::Object> m_UnlockedPanel;
    std::vector<engine::Ref<engine::Object>> m_UnlockedStarsImages;
    engine::Ref<engine::Text> m_BestTimeText;
    engine::Ref<engine::Text> m_UnlockedDescriptionText;
    engine::Ref<engine::Object> m_StoryPanel;
    /// The frame that marks the panel in the centre, so a d-pad player always sees the focus.
    engine::Ref<engine::Object> m_FocusFrame;
    std::string m_LevelName;
    float m_BestTime = 10000.0f;
    std::vector<int32_t> m_StarStates;
    bool m_StarLocked = false;
    bool m_LevelLocked = false;
    bool m_IsCurrentLocked = false;
    bool m_ReadyToUnlock = false;

    void InitializeLevelPanel(LevelAssetDataHandle catalogue);
    void SetupLevelPanel(int world, int level);
    void ShowLockedPanel();
    void ShowUnlockedPanel();
    void ShowUnlockPanel();
    void ShowStoryPanel();
    void UnlockLevel();
    engine::Routine UnlockLevelEnd();
    void DeactivateUnlockPanel();
    void ShowLeaderboard();

    // This panel is in the carousel's centre slot and the carousel rests on its stage.
    bool IsFocused() const;

    void OnCreate() override;
    void OnUpdate() override;
    static void Describe(engine::TypeBuilder<LevelPanelUIController>& t);

  private:
    const LevelData* Entry() const;
    void SetPicture(const glm::vec4& colour);
    bool unlockPending_ = false;
};

}  // namespace game
