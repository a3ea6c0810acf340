#pragma once
// What the executable adds to the engine: the game's component types, and its answers to the
// reports (the global state and the heroine for the dump and the trace).
namespace engine {
class Application;
}

namespace game {

// Registers every engine and game component type, so content files can name them.
void RegisterGameTypes();
// Hooks the game into a set-up application.
void InstallGame(engine::Application& app);

}  // namespace game
