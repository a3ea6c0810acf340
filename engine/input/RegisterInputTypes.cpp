/*
 * Ensures the type registry holds the touch control base, the stick, the button and the manager,
 * base before derived.
 */
#include "engine/input/RegisterInputTypes.h"

#include "engine/input/TouchButton.h"
#include "engine/input/TouchManager.h"
#include "engine/input/TouchStick.h"

namespace engine {

void RegisterInputTypes() {
    TypeRegistry::Ensure<TouchControl>();
    TypeRegistry::Ensure<TouchStick>();
    TypeRegistry::Ensure<TouchButton>();
    TypeRegistry::Ensure<TouchManager>();
}

}  // namespace engine
