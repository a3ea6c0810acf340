#pragma once
namespace game {
// Registers the page-based level select's component types, so content files can name them.
void RegisterPageSelectTypes();
}  // namespace game
