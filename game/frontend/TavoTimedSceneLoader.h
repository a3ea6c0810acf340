#pragma once
// Moves on to the next scene after a while, or at once when the player presses Submit, Cancel or
// Menu: a short interlude (the opening story card) that never traps the player.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoTimedSceneLoader : public engine::Component {
    ENGINE_COMPONENT(TavoTimedSceneLoader, engine::Component)
  public:
    /// The scene to go to, through the scene transition.
    std::string sceneName = "LevelSelect";
    /// Seconds of game time (the scene runs once its reveal has played) before moving on.
    float delay = 4.0f;

    void LoadNext();
    void OnCreate() override { timer_ = 0.0f; }
    void OnUpdate() override;
    static void Describe(engine::TypeBuilder<TavoTimedSceneLoader>& t);

  private:
    float timer_ = 0.0f;
    bool done_ = false;
};

}  // namespace game
