#pragma once
// The services layer's component types, for content files that name them.
namespace game {

// Registers every component type of the services layer. Safe to call more than once.
void RegisterServicesTypes();

}  // namespace game
