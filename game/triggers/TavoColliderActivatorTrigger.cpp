/*
 * Registers the collider reference, the one field this class adds; Target() hands it to the base
 * class.
 */
#include "game/triggers/TavoColliderActivatorTrigger.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void TavoColliderActivatorTrigger::Describe(engine::TypeBuilder<TavoColliderActivatorTrigger>& t) {
    t.Field("targetCollider", &TavoColliderActivatorTrigger::targetCollider);
}

}  // namespace game
