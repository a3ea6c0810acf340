#pragma once
// The one rule the behaviour and collider activators share: enable switches the component on,
// disable switches it off, none leaves it; a missing component is reported with the activator's
// object name and what it should have switched.
#include <string_view>

#include "engine/core/Component.h"
#include "game/triggers/TriggerActuatorEnums.h"

namespace game {

/// `what` names the missing target in the report: "behaviour", "collider".
void SwitchComponent(engine::Component* target, activationTypeEnum action, const engine::Object& owner,
                     std::string_view what);

}  // namespace game
