#pragma once
// Extra gravity for rigid bodies the heroine kicks or knocks about, so they fall as briskly as she
// does: every physics step, unless a short ray down from just above the object finds ground on
// `layerMask`, a downward force of `gravity` is added.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoGravity : public engine::Component {
    ENGINE_COMPONENT(TavoGravity, engine::Component)
  public:
    /// Downward force added while airborne.
    float gravity = 75.0f;
    /// Height above the object's position where the ground ray starts.
    float groundedCheckOffset = 0.2f;
    /// Length of the ground ray.
    float groundCheckDistance = 0.4f;
    /// Layers that count as ground; all by default.
    int32_t layerMask = -1;

    void OnPhysicsStep() override;

    static void Describe(engine::TypeBuilder<TavoGravity>& t) {
        t.Field("gravity", &TavoGravity::gravity);
        t.Field("groundedCheckOffset", &TavoGravity::groundedCheckOffset);
        t.Field("groundCheckDistance", &TavoGravity::groundCheckDistance);
        t.Field("layerMask", &TavoGravity::layerMask);
    }
};

}  // namespace game
