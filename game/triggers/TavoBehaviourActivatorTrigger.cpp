/*
 * Registers the behaviour reference, the one field this class adds; Target() hands it to the base
 * class.
 */
#include "game/triggers/TavoBehaviourActivatorTrigger.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void TavoBehaviourActivatorTrigger::Describe(engine::TypeBuilder<TavoBehaviourActivatorTrigger>& t) {
    t.Field("targetBehaviour", &TavoBehaviourActivatorTrigger::targetBehaviour);
}

}  // namespace game
