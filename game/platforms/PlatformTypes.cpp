/*
 * Registers TavoMovePlatform and TavoDestroyDelay with the engine's type registry, with one Ensure
 * call for each.
 */
#include "game/platforms/PlatformTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/platforms/TavoDestroyDelay.h"
#include "game/platforms/TavoMovePlatform.h"

namespace game {

void RegisterPlatformTypes() {
    engine::TypeRegistry::Ensure<TavoMovePlatform>();
    engine::TypeRegistry::Ensure<TavoDestroyDelay>();
}

}  // namespace game
