#pragma once
// Registers every physics component type, so that content files can name them.
namespace engine {

void RegisterPhysicsTypes();

}  // namespace engine
