/*
 * Registers the three timer zone components, separately from RegisterLevelplayTypes, so content
 * that uses both groups needs both calls.
 */
#include "game/levelplay/RegisterTimerZoneTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/levelplay/TavoExtraTimePickUp.h"
#include "game/levelplay/TavoPauseTimeTrigger.h"
#include "game/levelplay/TavoTimerTrigger.h"

namespace game {

void RegisterTimerZoneTypes() {
    engine::TypeRegistry::Ensure<TavoExtraTimePickUp>();
    engine::TypeRegistry::Ensure<TavoPauseTimeTrigger>();
    engine::TypeRegistry::Ensure<TavoTimerTrigger>();
}

}  // namespace game
