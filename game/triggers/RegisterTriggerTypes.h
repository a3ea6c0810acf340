#pragma once

namespace game {

// Registers every trigger component type, so scene files can name them.
void RegisterTriggerTypes();

}  // namespace game
