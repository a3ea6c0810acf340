/*
 * Hands five animation and ability component types to the type registry in one call, which has to
 * run before content naming them is loaded.
 */
#include "game/player/RegisterPlayerAbilityTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/TavoAnimationEvents.h"
#include "game/player/TavoAnimationHandler.h"
#include "game/player/TavoDoubleJump.h"
#include "game/player/TavoGroundPound.h"
#include "game/player/TavoPlayerSprintHandler.h"

namespace game {

void RegisterPlayerAbilityTypes() {
    // A component added to this group needs its header above and a line here.
    engine::TypeRegistry::Ensure<TavoAnimationHandler>();
    engine::TypeRegistry::Ensure<TavoAnimationEvents>();
    engine::TypeRegistry::Ensure<TavoDoubleJump>();
    engine::TypeRegistry::Ensure<TavoGroundPound>();
    engine::TypeRegistry::Ensure<TavoPlayerSprintHandler>();
}

}  // namespace game
