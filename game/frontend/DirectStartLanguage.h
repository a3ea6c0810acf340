#pragma once
// A scene started directly (the executable's --scene) skips the boot, which is where the language
// is loaded; without it every label would show its text key. This loads the language the boot
// would: its loader's tables and fonts, the stored language or else the system's, and stores
// nothing, so the next start through the boot behaves as if this one never happened.
#include <string>

namespace engine {
class World;
}

namespace game {

// Reads the loader's tables and fonts from the scene `bootScene` of the world's content folder.
// False, with a warning, when that scene or its loader cannot be read (the texts stay keys).
bool LoadLanguageForDirectStart(engine::World& world, const std::string& bootScene);

}  // namespace game
