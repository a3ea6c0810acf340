#pragma once
// The stomping bee: hovers until a trigger volume below it sends PlayerIsUnder, then drops
// straight down along its own down direction and slams into the ground. A drop that finds no
// ground within dropTime stops in mid-air without the pound. Animator: triggers "drop" and
// "endDrop", bool "ground"; the drop animation calls DoDrop.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class TavoBeeStomp : public engine::Component {
    ENGINE_COMPONENT(TavoBeeStomp, engine::Component)
  public:
    /// Speed along the bee's up direction while dropping (negative is down), units per second.
    float dropSpeed = -10.0f;
    /// Longest drop, seconds.
    float dropTime = 0.5f;
    int32_t groundCheckLayermask = engine::kAllLayers;
    engine::Ref<engine::Object> dropEffect;
    engine::Ref<engine::Object> poundEffect;

    void PlayerIsUnder(int32_t ignored);
    void DoDrop();

    bool Dropping() const { return dropping; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

    static void Describe(engine::TypeBuilder<TavoBeeStomp>& t);

  private:
    void EndDrop();
    void Restart(engine::Object* effect);

    engine::Ref<engine::Rigidbody> thisRigidbody;
    engine::Ref<engine::Animator> thisAnimator;
    double dropTimer = 0.0;
    bool dropping = false;
    bool grounded = false;
};

}  // namespace game
