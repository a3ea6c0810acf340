#include "game/enemies/RegisterEnemyTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/enemies/TavoEnemy.h"
#include "game/enemies/TavoEnemyAnimationEventRelay.h"

namespace game {

void RegisterEnemyTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Ensure<TavoEnemy>();
    TypeRegistry::Ensure<TavoEnemyAnimationEventRelay>();
}

}  // namespace game
