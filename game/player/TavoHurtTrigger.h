#pragma once
// How a hurting collider (tag "HurtTrigger" or "Explosion") pushes the heroine when it hits her:
// from its centre outward, or along its own forward (a blade, a pusher). A hurting collider without
// this component pushes with the defaults, from its centre.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoHurtTrigger : public engine::Component {
    ENGINE_COMPONENT(TavoHurtTrigger, engine::Component)
  public:
    /// x: horizontal push, y: upward push, units per second before the world interaction's
    /// knockbackFactor (0.5). Larger throws her further from the hazard.
    glm::vec2 knockBack{20.0f, 6.0f};
    /// Push away from the collider's centre; false: along its forward, whichever way points away
    /// from her.
    bool knockBackFromCentre = true;

    static void Describe(engine::TypeBuilder<TavoHurtTrigger>& t) {
        t.Field("knockBack", &TavoHurtTrigger::knockBack);
        t.Field("knockBackFromCentre", &TavoHurtTrigger::knockBackFromCentre);
    }
};

}  // namespace game
