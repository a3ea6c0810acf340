#include "game/input/RegisterGameInputTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/RegisterInputTypes.h"
#include "game/input/TavoInputHandler.h"
#include "game/input/TavoPadlinkRelay.h"

namespace game {

void RegisterGameInputTypes() {
    engine::RegisterInputTypes();
    engine::TypeRegistry::Ensure<TavoInputHandler>();
    engine::TypeRegistry::Ensure<TavoPadlinkRelay>();
}

}  // namespace game
