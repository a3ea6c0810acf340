#pragma once
// The bee: wanders its patrol box and, when the heroine comes near (a TavoPlayerIsClose child
// sends "PlayerIsClose"), dives at her. Animator states "idle", "dive_start", "dive_loop",
// "death", "knockback" and the trigger "diving"; the dive-end animation calls StateDiveEnd.
//
// The dive always goes down (at least 1 below the bee), and dives come at least
// diveDelayDuration apart, counted from the end of the wind-up.
#include "engine/core/Object.h"
#include "game/enemies/TavoFlyingPatrol.h"

namespace game {

class TavoBeeBehaviour : public TavoFlyingPatrol {
    ENGINE_COMPONENT(TavoBeeBehaviour, TavoFlyingPatrol)
  public:
    /// Speed of the dive, units per second.
    float diveSpeed = 2.0f;
    /// Seconds between dives.
    float diveDelayDuration = 3.0f;

    void PlayerIsClose();
    /// Called by the dive-end animation: the bee stops.
    void StateDiveEnd();

    bool DivePending() const { return playerIsInDiveRange; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

    static void Describe(engine::TypeBuilder<TavoBeeBehaviour>& t);

  private:
    engine::Ref<engine::Object> playerTransform;
    double diveStartTime = -1.0e9;
    bool playerIsInDiveRange = false;
    // "diving" is fired and the wind-up has not begun: the heroine's position stays the destination.
    bool awaitingDiveStart = false;
};

}  // namespace game
