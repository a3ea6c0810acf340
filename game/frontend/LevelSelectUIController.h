#pragma once
// The level select: the stage catalogue as a carousel of four stage panels (centre, its two
// neighbours, one spare), a row of six world pips and a row of up to twelve stage pips, and the
// Play / Continue / Watch buttons. It sits on "LevelSelectController"; the panels and pips find it
// there.
//
// Two positions matter: the selection, which input moves at once, and the current position, the
// stage in the centre. Whenever they differ and nothing is sliding, one slide of one stage toward
// the selection runs, so a jump of k stages plays k ever slower slides, the last one eased.
//
// It also carries the catalogue's rules: the star count and the new-stage pass run when the
// screen opens, and the lock tests (star locks, progression locks) are asked of it by the panels
// and pips. A position outside the catalogue counts as locked.
//
// Leaving is always a scene transition. Once the transition has accepted a scene, every control
// and operation here is ignored, and what a start writes into the slot is written only once the
// transition has accepted it, so a second press can never rewrite the first one's choice.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Curve.h"
#include "game/frontend/catalogue/LevelAssetData.h"

namespace engine {
class AudioSource;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class LevelPanelUIController;
class LevelPIPController;
class TavoInputHandler;
class TavoTransitionManager;
class WorldPIPController;

class LevelSelectUIController : public engine::Component {
    ENGINE_COMPONENT(LevelSelectUIController, engine::Component)
  public:
    /// Test setting: nothing is locked. Off in play.
    bool m_UnlockAll = false;
    /// The stage panel template (carries LevelPanelUIController).
    engine::Ref<engine::Object> m_LevelPanelPrefab;
    LevelAssetDataHandle m_LevelData;
    engine::Ref<TavoInputHandler> m_InputHandler;
    bool m_IsCarouselAnimating = false;
    /// Easing of a single-stage slide on 0..1.
    engine::Curve m_CarouselAnimationCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
    /// Seconds of a single-stage slide; longer feels heavier, shorter makes long jumps a blur.
    float m_CarouselAnimationDuration = 0.35f;
    glm::vec3 m_CurrentLevelPosition{0, -50, 0};
    glm::vec3 m_PreviousLevelPosition{-900, -50, 0};
    glm::vec3 m_PreviousOffPosition{-1800, -50, 0};
    glm::vec3 m_NextLevelPosition{900, -50, 0};
    glm::vec3 m_NextOffPosition{1800, -50, 0};
    glm::vec3 m_OffPosition{0, 1500, 0};
    engine::Ref<engine::Text> m_WorldTitleText;
    engine::Ref<engine::Text> m_LevelTitleText;
    engine::Ref<engine::Object> m_WorldPIPPrefab;
    engine::Ref<engine::Object> m_WorldPIPPanel;
    std::vector<engine::Ref<WorldPIPController>> m_WorldPIPControllers;
    engine::Ref<engine::Object> m_LevelPIPPrefab;
    engine::Ref<engine::Object> m_LevelPIPsPanel;
    int32_t m_NumberOfPIPs = LevelAssetData::kMaxEntries;
    std::vector<engine::Ref<LevelPIPController>> m_LevelPIPsSelected;
    engine::Ref<engine::Object> m_SpecialLevelDivider;
    engine::Ref<engine::Text> m_LivesText;
    engine::Ref<engine::Text> m_CoinsText;
    engine::Ref<engine::Text> m_StarsText;
    engine::Ref<engine::Object> m_PlayButton;
    engine::Ref<engine::Object> m_ContinueButton;
    engine::Ref<engine::Object> m_WatchButton;
    glm::vec2 m_PlayShowPosition{0.0f};
    /// How far the buttons drop when hidden, in canvas units.
    float m_PlayHideOffset = 500.0f;
    bool m_IsShown = true;
    /// Seconds of the background cross-fade.
    float m_BackgroundSwitchDuration = 0.5f;
    /// Seconds the carousel must rest in a new world before its background fades in, so paging
    /// through worlds does not strobe.
    float m_BackgroundSwitchDelay = 0.3f;
    bool m_BackgroundIsChanging = false;
    int32_t m_CurrentBGWorld = 0;
    int32_t m_CurrentBGLevel = 0;
    engine::Ref<engine::Image> m_CurrentBackground;
    engine::Ref<engine::Image> m_NextBackground;
    engine::Ref<engine::Object> m_PreviousLevelPanel;
    engine::Ref<engine::Object> m_CurrentLevelPanel;
    engine::Ref<engine::Object> m_NextLevelPanel;
    engine::Ref<engine::Object> m_OffLevelPanel;
    /// A stage-unlock animation is playing: navigation waits.
    bool m_ShowingUnlockAnimation = false;
    std::string m_ContinueLevelName = "NONE";
    int32_t m_SelectedWorld = 0;
    int32_t m_SelectedLevel = 0;
    int32_t m_CurrentWorld = 0;
    int32_t m_CurrentLevel = 0;
    float m_LevelChangeTimer = 0.0f;
    std::vector<int32_t> m_Stars;
    engine::Ref<TavoTransitionManager> m_SceneTransition;
    /// Played for each slide and for a button press.
    engine::AudioClipHandle m_SlideSound;
    engine::AudioClipHandle m_ClickSound;
    engine::Ref<engine::AudioSource> m_AudioSource;

    // ---- the rules of the catalogue ----
    void EvaluateStars();
    void EvaluateLevelStatus();
    bool IsLocked(glm::vec2 position) const;
    bool IsStarLocked(int world, int level) const;
    bool IsProgressionLocked(int world, int level) const;

    // ---- navigation and actions ----
    void NextLevel();
    void PreviousLevel();
    void NextWorld();
    void PreviousWorld();
    void SetSelectedWorld(int32_t world);
    void SetSelectedLevel(int32_t level);
    void PlayLevel();
    void Back();

    std::string GetCurrentSelectedLevelName() const;
    bool IsCurrentSelected(int world, int level) const;
    glm::vec2 GetNextLevelID(glm::vec2 position) const;
    glm::vec2 GetPreviousLevelID(glm::vec2 position) const;
    int CalculateDistanceToSelectedLevel() const;
    void UpdateWorldText();
    void UpdateLevelText();
    void UpdatePlayButton();
    void SetupWorldPIPs();
    void UpdateSelectedWorldPips();
    void SetupLevelPIPs();
    void UpdateSelectedLevelPips();

    // Whether the scene is on its way out: everything here is ignored from then on.
    bool IsLeaving() const;
    // The panel in the centre slot, or null.
    LevelPanelUIController* CurrentPanel() const;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    static void Describe(engine::TypeBuilder<LevelSelectUIController>& t);

  private:
    bool Ready() const { return m_LevelData != nullptr; }
    int LinearIndex(int world, int level) const;
    void RefreshAfterWorldChange();
    void RefreshAfterLevelChange();
    void PlaceLevelPanel(engine::Object* panel, const glm::vec3& position);
    void SetupPanel(engine::Object* panel, glm::vec2 position);
    void PlayClip(const engine::AudioClipHandle& clip);
    engine::RectTransform* ButtonsParent() const;
    engine::Routine CarouselNextAnimation();
    engine::Routine CarouselPreviousAnimation();
    engine::Routine ChangeBackgroundAnimation();
    engine::Routine ShowPlayButton();
    engine::Routine HidePlayButton();
    // Starts a transition to `scene`; true once the transition has taken it.
    bool StartTransition(const std::string& scene);

    bool leaving_ = false;
};

}  // namespace game
