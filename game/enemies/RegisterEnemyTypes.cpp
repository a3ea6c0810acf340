#include "game/enemies/RegisterEnemyTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/enemies/TavoBasicEnemyBehaviour.h"
#include "game/enemies/TavoBlockerBehaviour.h"
#include "game/enemies/TavoBullyBehaviour.h"
#include "game/enemies/TavoChaseBehaviour.h"
#include "game/enemies/TavoEnemy.h"
#include "game/enemies/TavoEnemyAnimationEventRelay.h"
#include "game/enemies/TavoEnemyKnockback.h"
#include "game/enemies/TavoEnemyTurn.h"

namespace game {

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
}

}  // namespace game
