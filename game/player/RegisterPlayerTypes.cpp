/*
 * Registers the motor and five components that work with the heroine; it calls neither the ability
 * nor the zone registration, so those two functions have to be run separately for their types to
 * be known.
 */
#include "game/player/RegisterPlayerTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/CharacterMotor.h"
#include "game/player/TavoConstrainToPlane.h"
#include "game/player/TavoHurtTrigger.h"
#include "game/player/TavoLandingSquash.h"
#include "game/player/TavoPlatformInputController.h"
#include "game/player/TavoWorldInteraction.h"

namespace game {

void RegisterPlayerTypes() {
    engine::TypeRegistry::Ensure<CharacterMotor>();
    engine::TypeRegistry::Ensure<TavoPlatformInputController>();
    engine::TypeRegistry::Ensure<TavoConstrainToPlane>();
    engine::TypeRegistry::Ensure<TavoWorldInteraction>();
    engine::TypeRegistry::Ensure<TavoHurtTrigger>();
    engine::TypeRegistry::Ensure<TavoLandingSquash>();
}

}  // namespace game
