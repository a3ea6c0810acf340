/*
 * Registers the general level-play components in one call; the timer zones have their own
 * function, RegisterTimerZoneTypes. Content that names one of these types depends on this having
 * run first.
 */
#include "game/levelplay/RegisterLevelplayTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/levelplay/TavoCheckpoint.h"
#include "game/levelplay/TavoCommonEffectsManager.h"
#include "game/levelplay/TavoInGameUIManager.h"
#include "game/levelplay/TavoLevelConfig.h"
#include "game/levelplay/TavoMessageBox.h"
#include "game/levelplay/TavoMusicTrigger.h"
#include "game/levelplay/TavoPauseMenu.h"
#include "game/levelplay/TavoPlayerSpawnPoint.h"
#include "game/levelplay/TavoSummaryScreen.h"
#include "game/levelplay/TavoTransitionManager.h"
#include "game/levelplay/TavoTriggerSaver.h"

namespace game {

// A new level-play component needs both its header included above and an Ensure line here, since
// the template is instantiated with the component's own class and a forward declaration would not
// give it the type's members.
void RegisterLevelplayTypes() {
    engine::TypeRegistry::Ensure<TavoTransitionManager>();
    engine::TypeRegistry::Ensure<TavoCommonEffectsManager>();
    engine::TypeRegistry::Ensure<TavoLevelConfig>();
    engine::TypeRegistry::Ensure<TavoMusicTrigger>();
    engine::TypeRegistry::Ensure<TavoInGameUIManager>();
    engine::TypeRegistry::Ensure<TavoCheckpoint>();
    engine::TypeRegistry::Ensure<TavoPlayerSpawnPoint>();
    engine::TypeRegistry::Ensure<TavoTriggerSaver>();
    engine::TypeRegistry::Ensure<TavoSummaryScreen>();
    engine::TypeRegistry::Ensure<TavoPauseMenu>();
    engine::TypeRegistry::Ensure<TavoMessageBox>();
}

}  // namespace game
