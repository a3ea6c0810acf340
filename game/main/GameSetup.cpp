#include "game/main/GameSetup.h"

#include "engine/app/Application.h"

#ifdef TAVO_HAS_GAME_CORE
#include "game/core/PlayerPrefs.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#endif
#ifdef TAVO_HAS_GAME_SERVICES
#include "game/services/ServicesTypes.h"
#endif

namespace game {

void RegisterGameTypes() {
    engine::Application::RegisterEngineTypes();
#ifdef TAVO_HAS_GAME_SERVICES
    RegisterServicesTypes();
#endif
}

void InstallGame(engine::Application& app) {
#ifdef TAVO_HAS_GAME_CORE
    SetPlayerPrefs(&app.Prefs());
    if (app.Options().slot) TavoSaveSlotData::saveSlot = *app.Options().slot;
    app.SetDumpSection("global", [] { return TavoGlobalVariables::ToJson(); });
#else
    (void)app;
#endif
}

}  // namespace game
