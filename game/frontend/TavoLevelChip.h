#pragma once
// One stage button of the page-based level select. It knows its stage (from its label: "1-1" is
// "level1-1"), the stage to finish first and the stars that open it, keeps its locked state in the
// save slot, counts its earned stars into the screen's and its world's totals on its first frame,
// and a second later opens itself when its rules allow. Pressed, it opens the selected-stage panel,
// or says in the message box why it is still shut.
#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class TavoMessageBox;
class TavoSelectedLevelPanel;

class TavoLevelChip : public engine::Component {
    ENGINE_COMPONENT(TavoLevelChip, engine::Component)
  public:
    /// The stage's short name ("1-1"); the scene is "level" + this.
    engine::Ref<engine::Text> levelNameText;
    /// A translation key; its translation after creation.
    std::string levelDescription = "add long level name here";
    bool isLocked = true;
    bool isStarLocked = false;
    /// Total stars on the screen that open a star lock.
    int starsRequired = 0;
    /// The stage to finish first, by scene name; "none" (or empty) for none.
    std::string prerequisiteLevel = "none";
    bool isCompleted = false;
    std::vector<engine::Ref<engine::Object>> starsOn;
    std::vector<engine::Ref<engine::Object>> starsOff;
    std::vector<engine::Ref<engine::Animator>> starAnimators;
    engine::Ref<engine::Text> starLockRequirementText;
    engine::Ref<engine::Object> starsGraphicContainer;
    engine::Ref<engine::Object> unlockEffect;
    engine::Ref<engine::Object> lockGraphic;
    engine::Ref<engine::Object> completeGraphic;
    engine::Ref<engine::Object> starLockGraphic;
    engine::Ref<engine::Animator> animator;

    void OnClick();
    void enableButton(bool enabled);
    void StarsUnlockAnimEnd();
    void CheckIsLocked();
    void DelayedInitialization();

    const std::string& LevelName() const { return levelName; }
    const std::array<int, 3>& Stars() const { return stars; }
    bool AnimationsInitialized() const { return animationsInitialized; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder<TavoLevelChip>& t);

  private:
    void LoadSavedState();
    void SaveFlag(const char* key, bool value);
    void SetAnimatorFlags();
    void UnlockCheck();

    std::string levelName;
    std::array<int, 3> stars{};
    bool animationsInitialized = false;
    engine::Ref<TavoSelectedLevelPanel> selectedLevelPanel;
    engine::Ref<TavoMessageBox> messageBoxPanel;
    engine::Ref<engine::Button> levelChipButton;
};

}  // namespace game
