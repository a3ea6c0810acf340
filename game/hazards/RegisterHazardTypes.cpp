/*
 * Adds the four hazard components to the engine's type registry, one Ensure call per type, so a
 * new hazard needs its own include and line here.
 */
#include "game/hazards/RegisterHazardTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/hazards/TavoBeatBlocks.h"
#include "game/hazards/TavoBlowtorch.h"
#include "game/hazards/TavoRectractableSpikes.h"
#include "game/hazards/TavoRisingFloodBehaviour.h"

namespace game {

void RegisterHazardTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Ensure<TavoRectractableSpikes>();
    TypeRegistry::Ensure<TavoRisingFloodBehaviour>();
    TypeRegistry::Ensure<TavoBlowtorch>();
    TypeRegistry::Ensure<TavoBeatBlocks>();
}

}  // namespace game
