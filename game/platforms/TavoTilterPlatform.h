#pragma once
// A platform that tips under the heroine's weight and rights itself: each "OnActivate" with its id
// (a level volume sends one every physics step while she stands on it) pushes it to lean toward
// where she stands, and every physics step it springs back toward its parent's orientation. Moves
// its kinematic body when it has one. Without a parent it rights itself toward level.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class TavoTilterPlatform : public engine::Component {
    ENGINE_COMPONENT(TavoTilterPlatform, engine::Component)
  public:
    /// Lean forward and back (about its X axis).
    bool tiltX = true;
    /// Lean left and right (about its Z axis).
    bool tiltZ = true;
    /// Degrees per second added per unit of her distance from the centre, per push.
    float tiltAccelerationFactor = 1.0f;
    /// The lean speed is multiplied by this every step: 1 keeps it, lower values calm the rocking.
    float dampening = 1.0f;
    /// How fast it rights itself, as a share of the way per second.
    float recenterFactor = 0.2f;
    /// The id this platform answers.
    int32_t triggerID = 0;

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnActivate(int32_t id);

    static void Describe(engine::TypeBuilder<TavoTilterPlatform>& t);

  private:
    engine::Ref<engine::Rigidbody> body_;
    float rotVeloX = 0.0f;
    float rotAccelX = 0.0f;
    float rotVeloZ = 0.0f;
    float rotAccelZ = 0.0f;
};

}  // namespace game
