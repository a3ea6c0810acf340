#pragma once
// Where the heroine appears out of a teleporter: the exit hides itself when the stage loads, and a
// level trigger switching it on brings her out (at once, or at its animation's `SpawnPlayer`
// event): switched on, placed above the exit facing its way, launched with `exitVelocity`, the
// countdown running again; then the exit hides itself again. An exit that loads switched off does
// the same the first time it is switched on.
#include <glm/glm.hpp>

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoTeleporterExit : public engine::Component {
    ENGINE_COMPONENT(TavoTeleporterExit, engine::Component)
  public:
    /// The exit's animation calls SpawnPlayer; otherwise she comes out at once.
    bool animated = true;
    /// Where she appears, from the exit's position.
    glm::vec3 exitOffset{0.0f, 1.67f, 0.0f};
    /// Her velocity as she comes out: a hop up by default.
    glm::vec3 exitVelocity{0.0f, 25.0f, 0.0f};
    /// Named effect played at the exit; empty for none.
    std::string exitEffect = "PlayerSpawnEffect";

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnable() override;
    void SpawnPlayer();

    static void Describe(engine::TypeBuilder<TavoTeleporterExit>& t);

  private:
    uint64_t createdFrame_ = 0;
    bool started_ = false;  // its first frame has decided whether it was a spawn
};

}  // namespace game
