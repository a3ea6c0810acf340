#pragma once
// Registers every component type of the input library, so content files can name them.
namespace engine {
void RegisterInputTypes();
}
