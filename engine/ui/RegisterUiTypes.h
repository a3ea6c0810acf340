#pragma once
// Registers every component type of the user interface, so content files can name them.
namespace engine {
void RegisterUiTypes();
}
