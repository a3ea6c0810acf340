#pragma once
// Makes the level-play components known by name to content files.
namespace game {
void RegisterLevelplayTypes();
}
