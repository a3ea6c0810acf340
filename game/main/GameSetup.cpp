#include "game/main/GameSetup.h"

#include "engine/app/Application.h"

namespace game {

void RegisterGameTypes() {}

void InstallGame(engine::Application& app) {
    (void)app;
}

}  // namespace game
