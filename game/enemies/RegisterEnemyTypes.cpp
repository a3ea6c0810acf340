/*
 * Hands the game's enemy components to the engine's type registry in one pass, one Ensure call per
 * class, from the walkers and flyers to the projectiles and the boss's parts. It keeps no state of
 * its own. Each class is named as a template argument, which is why the component headers are
 * included here. Field and message names are not bound in this list; a component such as the basic
 * walker or the bee does that in its own static Describe.
 */
#include "game/enemies/RegisterEnemyTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/enemies/TavoBasicEnemyBehaviour.h"
#include "game/enemies/TavoBeeBehaviour.h"
#include "game/enemies/TavoBeeStomp.h"
#include "game/enemies/TavoBlockerBehaviour.h"
#include "game/enemies/TavoBomb.h"
#include "game/enemies/TavoBossActions.h"
#include "game/enemies/TavoBossHurtMessageRelay.h"
#include "game/enemies/TavoBossIntroSkip.h"
#include "game/enemies/TavoBossMasterBehaviour.h"
#include "game/enemies/TavoBossSequencer.h"
#include "game/enemies/TavoBossVOHandler.h"
#include "game/enemies/TavoBullyBehaviour.h"
#include "game/enemies/TavoCannonShooter.h"
#include "game/enemies/TavoCannonTrackTarget.h"
#include "game/enemies/TavoChaseBehaviour.h"
#include "game/enemies/TavoEnemy.h"
#include "game/enemies/TavoEnemyAnimationEventRelay.h"
#include "game/enemies/TavoEnemyKnockback.h"
#include "game/enemies/TavoEnemyTurn.h"
#include "game/enemies/TavoFlyAroundBehaviour.h"
#include "game/enemies/TavoProjectile.h"
#include "game/enemies/TavoShockwave.h"
#include "game/enemies/TavoThrowerBehaviour.h"

namespace game {

// A new enemy component needs both its include and its own line here. Call this before loading
// anything that names these types.
void RegisterEnemyTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Ensure<TavoEnemy>();
    TypeRegistry::Ensure<TavoEnemyAnimationEventRelay>();
    TypeRegistry::Ensure<TavoEnemyKnockback>();
    TypeRegistry::Ensure<TavoEnemyTurn>();
    TypeRegistry::Ensure<TavoBasicEnemyBehaviour>();
    TypeRegistry::Ensure<TavoBullyBehaviour>();
    TypeRegistry::Ensure<TavoChaseBehaviour>();
    TypeRegistry::Ensure<TavoBlockerBehaviour>();
    TypeRegistry::Ensure<TavoFlyAroundBehaviour>();
    TypeRegistry::Ensure<TavoBeeBehaviour>();
    TypeRegistry::Ensure<TavoBeeStomp>();
    TypeRegistry::Ensure<TavoCannonShooter>();
    TypeRegistry::Ensure<TavoCannonTrackTarget>();
    TypeRegistry::Ensure<TavoProjectile>();
    TypeRegistry::Ensure<TavoThrowerBehaviour>();
    TypeRegistry::Ensure<TavoBomb>();
    TypeRegistry::Ensure<TavoShockwave>();
    TypeRegistry::Ensure<TavoBossMasterBehaviour>();
    TypeRegistry::Ensure<TavoBossSequencer>();
    // Each boss action is a component class of its own and needs its own line, although the
    // actions have no separate headers above.
    TypeRegistry::Ensure<TavoBossActionBite>();
    TypeRegistry::Ensure<TavoBossActionIdle>();
    TypeRegistry::Ensure<TavoBossActionLeanIn>();
    TypeRegistry::Ensure<TavoBossActionRoar>();
    TypeRegistry::Ensure<TavoBossActionSlam>();
    TypeRegistry::Ensure<TavoBossActionSpitDown>();
    TypeRegistry::Ensure<TavoBossActionSpitUp>();
    TypeRegistry::Ensure<TavoBossHurtMessageRelay>();
    TypeRegistry::Ensure<TavoBossIntroSkip>();
    TypeRegistry::Ensure<TavoBossVOHandler>();
}

}  // namespace game
