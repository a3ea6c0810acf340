/*
 * Hands the component classes of the front end to the engine's type registry, one Ensure call for
 * each class listed.
 */
#include "game/frontend/RegisterFrontendTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/frontend/LevelPIPController.h"
#include "game/frontend/LevelPanelUIController.h"
#include "game/frontend/LevelSelectUIController.h"
#include "game/frontend/QuitController.h"
#include "game/frontend/ResetSaveDataController.h"
#include "game/frontend/TavoDeleteData.h"
#include "game/frontend/TavoLevelSelectDorlaPowerUpHandler.h"
#include "game/frontend/TavoLocalizationLoader.h"
#include "game/frontend/TavoLocalizationSelector.h"
#include "game/frontend/TavoLocalizedString.h"
#include "game/frontend/TavoSaveSlotSelect.h"
#include "game/frontend/TavoSetFrameRate.h"
#include "game/frontend/TavoSettingsMenu.h"
#include "game/frontend/TavoSimpleLevelLoader.h"
#include "game/frontend/TavoStoryScreenHandler.h"
#include "game/frontend/TavoTimedSceneLoader.h"
#include "game/frontend/TavoTitleScreen.h"
#include "game/frontend/TavoTutorialSceneLoader.h"
#include "game/frontend/TitleSceneLoader.h"
#include "game/frontend/WorldPIPController.h"

namespace game {

// Ensure takes the class as a template argument, so a new component needs its header included
// above as well as its own line here. The page-based level select keeps a separate list in
// RegisterPageSelectTypes, and a caller that wants both sets must call both functions.
void RegisterFrontendTypes() {
    engine::TypeRegistry::Ensure<TavoTitleScreen>();
    engine::TypeRegistry::Ensure<TavoSaveSlotSelect>();
    // Describes no fields, so its two references come from the lookups in its OnCreate and not
    // from content.
    engine::TypeRegistry::Ensure<ResetSaveDataController>();
    engine::TypeRegistry::Ensure<TavoDeleteData>();
    engine::TypeRegistry::Ensure<QuitController>();
    engine::TypeRegistry::Ensure<TavoTimedSceneLoader>();
    engine::TypeRegistry::Ensure<LevelSelectUIController>();
    engine::TypeRegistry::Ensure<LevelPanelUIController>();
    // The two pip classes are listed but their base PIPController is not: it has pure virtual
    // methods and cannot be created by itself.
    engine::TypeRegistry::Ensure<LevelPIPController>();
    engine::TypeRegistry::Ensure<WorldPIPController>();
    engine::TypeRegistry::Ensure<TavoLevelSelectDorlaPowerUpHandler>();
    engine::TypeRegistry::Ensure<TavoLocalizationLoader>();
    engine::TypeRegistry::Ensure<TavoLocalizedString>();
    engine::TypeRegistry::Ensure<TitleSceneLoader>();
    engine::TypeRegistry::Ensure<TavoSetFrameRate>();
    engine::TypeRegistry::Ensure<TavoSimpleLevelLoader>();
    engine::TypeRegistry::Ensure<TavoSettingsMenu>();
    engine::TypeRegistry::Ensure<TavoLocalizationSelector>();
    engine::TypeRegistry::Ensure<TavoStoryScreenHandler>();
    engine::TypeRegistry::Ensure<TavoTutorialSceneLoader>();
}

}  // namespace game
