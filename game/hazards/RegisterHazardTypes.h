#pragma once
namespace game {
// Registers every hazard component type, so content files can name them.
void RegisterHazardTypes();
}  // namespace game
