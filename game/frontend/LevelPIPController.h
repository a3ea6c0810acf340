#pragma once
// A stage pip in the level select's pip row: locked, new (pulsing), completed (all three stars
// earned) or open; clicking it selects its stage.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Curve.h"
#include "game/frontend/catalogue/LevelAssetData.h"

namespace game {

class LevelSelectUIController;

class LevelPIPController : public engine::Component {
    ENGINE_COMPONENT(LevelPIPController, engine::Component)
  public:
    LevelAssetDataHandle m_LevelData;
    engine::Ref<LevelSelectUIController> m_LevelSelectController;
    engine::Ref<engine::Object> m_PIPBackground;
    engine::Ref<engine::Object> m_PIPSelected;
    std::string m_LockedBackgroundSprite;
    std::string m_LockedSelectedSprite;
    std::string m_CompletedBackgroundSprite;
    std::string m_CompletedSelectedSprite;
    std::string m_IncompletedBackgroundSprite;
    std::string m_IncompletedSelectedSprite;
    /// Seconds of one pulse of a new stage's pip.
    float m_AnimationDuration = 1.0f;
    /// Scale over one pulse, on 0..1.
    engine::Curve m_SizeCurve = engine::Curve{{0, 1, 0, 0}, {0.5f, 1.25f, 0, 0}, {1, 1, 0, 0}};
    float m_CurrentSize = 1.0f;
    float m_AnimationTime = 0.0f;
    int32_t m_World = 0;
    int32_t m_Level = 0;
    std::string m_LevelName;
    std::vector<int32_t> m_Stars;
    bool m_IsNew = false;

    void SetupLevelPIP(int world, int level);
    void IsSelected(bool selected);
    void UpdatePIPState();
    void SelectLevel();

    void OnCreate() override;
    void OnUpdate() override;
    static void Describe(engine::TypeBuilder<LevelPIPController>& t);
};

}  // namespace game
