/*
 * Applies one action to a component the caller looked up, keeping no state between calls.
 */
#include "game/triggers/ComponentSwitch.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

void SwitchComponent(engine::Component* target, activationTypeEnum action, const engine::Object& owner,
                     std::string_view what) {
    // Tested ahead of the null check: a missing target is worth a warning only when something was
    // asked of it.
    if (action == activationTypeEnum::none) return;
    if (!target) {
        engine::LogWarning("{} does not have a target {} to enable or disable", owner.Name(), what);
        return;
    }
    target->SetEnabled(action == activationTypeEnum::enable);
}

}  // namespace game
