#pragma once
// A flyer that wanders its patrol box, on a dynamic rigid body without gravity. The animator's
// current state (layer 0) says what it does: in moveState it flies to its destinations, in the
// idle, hurt and death states it hangs still, in any other state it is left alone.
#include <string>

#include "game/enemies/TavoFlyingPatrol.h"

namespace game {

class TavoFlyAroundBehaviour : public TavoFlyingPatrol {
    ENGINE_COMPONENT(TavoFlyAroundBehaviour, TavoFlyingPatrol)
  public:
    std::string idleState = "idle";
    std::string moveState = "move";
    std::string hurtState = "hurt";
    std::string deathState = "death";
    /// Keep the body level (yaw only); height changes at most moveSpeed per second.
    bool stayLevel = true;

    void DoMove();
    void DoStop();

    void OnPhysicsStep() override;

    static void Describe(engine::TypeBuilder<TavoFlyAroundBehaviour>& t);
};

}  // namespace game
