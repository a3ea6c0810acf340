/*
 * Registers fourteen component types for level zones and helpers, one template call per type, with
 * nothing stored or returned here. The list is written out by hand, so a class that isn't named in
 * it isn't registered by this function.
 */
#include "game/player/RegisterPlayerZoneTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/TavoCharacterMotorSidePusher.h"
#include "game/player/TavoControlOverrideTrigger.h"
#include "game/player/TavoDoorway.h"
#include "game/player/TavoGravity.h"
#include "game/player/TavoJumpPad.h"
#include "game/player/TavoJumpThroughPlatform.h"
#include "game/player/TavoKeepShadowAligned.h"
#include "game/player/TavoKnockBack.h"
#include "game/player/TavoMatchTransform.h"
#include "game/player/TavoPlayerControlTrigger.h"
#include "game/player/TavoPlayerSettingsTrigger.h"
#include "game/player/TavoSlidingTrigger.h"
#include "game/player/TavoSpringPad.h"
#include "game/player/TavoTeleporterExit.h"

namespace game {

void RegisterPlayerZoneTypes() {
    // A new zone type needs both its include above and a line in this list; forgetting the line
    // still compiles, so nothing here warns about it.
    engine::TypeRegistry::Ensure<TavoControlOverrideTrigger>();
    engine::TypeRegistry::Ensure<TavoPlayerControlTrigger>();
    engine::TypeRegistry::Ensure<TavoPlayerSettingsTrigger>();
    engine::TypeRegistry::Ensure<TavoSlidingTrigger>();
    engine::TypeRegistry::Ensure<TavoJumpPad>();
    engine::TypeRegistry::Ensure<TavoSpringPad>();
    engine::TypeRegistry::Ensure<TavoJumpThroughPlatform>();
    engine::TypeRegistry::Ensure<TavoDoorway>();
    engine::TypeRegistry::Ensure<TavoTeleporterExit>();
    engine::TypeRegistry::Ensure<TavoCharacterMotorSidePusher>();
    engine::TypeRegistry::Ensure<TavoGravity>();
    engine::TypeRegistry::Ensure<TavoMatchTransform>();
    engine::TypeRegistry::Ensure<TavoKeepShadowAligned>();
    engine::TypeRegistry::Ensure<TavoKnockBack>();
}

}  // namespace game
