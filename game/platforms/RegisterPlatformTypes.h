#pragma once
namespace game {
// Registers every moving-platform component type, so content files can name them.
void RegisterPlatformTypes();
}  // namespace game
