#pragma once
// A world pip in the level select's top row: its colour tells the selected world, its sprite
// whether every star of the world is earned, and it pulses (in height only) while the world holds a
// new stage; clicking it selects the world.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "game/frontend/PIPController.h"

namespace engine {
class Image;
}

namespace game {

class WorldPIPController : public PIPController {
    ENGINE_COMPONENT(WorldPIPController, PIPController)
  public:
    WorldPIPController() : PIPController(1.3f, false) {}

    engine::Ref<engine::Image> m_PIPImage;
    glm::vec4 m_SelectedColor{1.0f, 0.85f, 0.3f, 1.0f};
    glm::vec4 m_UnselectedColor{1.0f, 1.0f, 1.0f, 0.6f};
    std::string m_IncompleteSprite;
    std::string m_CompleteSprite;
    int32_t m_World = 0;

    void SetupWorldPIP(int world);
    void IsSelected(bool selected) override;
    void UpdatePIPState() override;
    void SelectWorld();

    void OnCreate() override;
    static void Describe(engine::TypeBuilder<WorldPIPController>& t);
};

}  // namespace game
