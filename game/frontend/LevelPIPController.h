#pragma once
// A stage pip in the level select's pip row: locked, new (pulsing), completed (all three stars
// earned) or open; clicking it selects its stage.
#include <string>

#include "engine/core/Handle.h"
#include "game/frontend/PIPController.h"

namespace game {

class LevelPIPController : public PIPController {
    ENGINE_COMPONENT(LevelPIPController, PIPController)
  public:
    LevelPIPController() : PIPController(1.25f, true) {}

    engine::Ref<engine::Object> m_PIPBackground;
    engine::Ref<engine::Object> m_PIPSelected;
    std::string m_LockedBackgroundSprite;
    std::string m_LockedSelectedSprite;
    std::string m_CompletedBackgroundSprite;
    std::string m_CompletedSelectedSprite;
    std::string m_IncompletedBackgroundSprite;
    std::string m_IncompletedSelectedSprite;
    int32_t m_World = 0;
    int32_t m_Level = 0;

    void SetupLevelPIP(int world, int level);
    void IsSelected(bool selected) override;
    void UpdatePIPState() override;
    void SelectLevel();

    static void Describe(engine::TypeBuilder<LevelPIPController>& t);
};

}  // namespace game
