#include "game/levelplay/RegisterLevelplayTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/levelplay/TavoCommonEffectsManager.h"
#include "game/levelplay/TavoTransitionManager.h"

namespace game {

void RegisterLevelplayTypes() {
    engine::TypeRegistry::Ensure<TavoTransitionManager>();
    engine::TypeRegistry::Ensure<TavoCommonEffectsManager>();
}

}  // namespace game
