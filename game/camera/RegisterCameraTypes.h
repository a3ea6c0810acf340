#pragma once
namespace game {
// Registers every camera component type, so content files can name them.
void RegisterCameraTypes();
}  // namespace game
