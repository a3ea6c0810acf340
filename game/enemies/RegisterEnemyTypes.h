#pragma once

namespace game {

// Registers every enemy component type, so scene files can name them.
void RegisterEnemyTypes();

}  // namespace game
