#pragma once
// A world pip in the level select's top row: its colour tells the selected world, its sprite
// whether every star of the world is earned, and it pulses while the world holds a new stage;
// clicking it selects the world.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Curve.h"
#include "game/frontend/catalogue/LevelAssetData.h"

namespace engine {
class Image;
}

namespace game {

class LevelSelectUIController;

class WorldPIPController : public engine::Component {
    ENGINE_COMPONENT(WorldPIPController, engine::Component)
  public:
    LevelAssetDataHandle m_LevelData;
    engine::Ref<LevelSelectUIController> m_LevelSelectController;
    engine::Ref<engine::Image> m_PIPImage;
    glm::vec4 m_SelectedColor{1.0f, 0.85f, 0.3f, 1.0f};
    glm::vec4 m_UnselectedColor{1.0f, 1.0f, 1.0f, 0.6f};
    std::string m_IncompleteSprite;
    std::string m_CompleteSprite;
    /// Seconds of one pulse while the world holds a new stage.
    float m_AnimationDuration = 1.0f;
    engine::Curve m_SizeCurve = engine::Curve{{0, 1, 0, 0}, {0.5f, 1.3f, 0, 0}, {1, 1, 0, 0}};
    float m_AnimationTime = 0.0f;
    float m_CurrentSize = 1.0f;
    int32_t m_World = 0;
    std::string m_LevelName;
    std::vector<int32_t> m_Stars;
    bool m_IsNew = false;

    void SetupWorldPIP(int world);
    void IsSelected(bool selected);
    void UpdatePIPState();
    void SelectWorld();

    void OnCreate() override;
    void OnUpdate() override;
    static void Describe(engine::TypeBuilder<WorldPIPController>& t);
};

}  // namespace game
