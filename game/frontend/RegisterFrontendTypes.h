#pragma once
// The title, save-slot and level-select components, so content files can name them.
namespace game {
void RegisterFrontendTypes();
}
