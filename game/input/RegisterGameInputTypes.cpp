/*
 * Registers the engine's input types first and then the game's five input components, one Ensure
 * call per type, so a new component in this module needs its own include and line here.
 */
#include "game/input/RegisterGameInputTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/RegisterInputTypes.h"
#include "game/input/ControlsDetector.h"
#include "game/input/TavoAnchorJoystick.h"
#include "game/input/TavoInputHandler.h"
#include "game/input/TavoPadlinkRelay.h"
#include "game/input/TavoTutorialSequenceHandler.h"

namespace game {

void RegisterGameInputTypes() {
    engine::RegisterInputTypes();
    engine::TypeRegistry::Ensure<TavoInputHandler>();
    engine::TypeRegistry::Ensure<TavoPadlinkRelay>();
    engine::TypeRegistry::Ensure<ControlsDetector>();
    engine::TypeRegistry::Ensure<TavoAnchorJoystick>();
    engine::TypeRegistry::Ensure<TavoTutorialSequenceHandler>();
}

}  // namespace game
