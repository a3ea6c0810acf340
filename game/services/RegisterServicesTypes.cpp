/*
 * Enters the services layer's component types in the engine's type registry, one Ensure call per
 * type, so that content can refer to them. The list is kept by hand: a new component needs both
 * its include and its line here.
 */
#include "game/services/RegisterServicesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/services/AchievementToast.h"
#include "game/services/GamesServicesOverlay.h"
#include "game/services/GdprConsentPopupWindow.h"
#include "game/services/GdprCoroutineRunner.h"
#include "game/services/LocalizationSettings.h"
#include "game/services/OrbelAnalytics.h"
#include "game/services/OrbelGamesideRelay.h"
#include "game/services/OrbelNewsManager.h"
#include "game/services/OrbelServicesideRelay.h"
#include "game/services/OrbelServicesideStandIn.h"
#include "game/services/OrbelSocial.h"
#include "game/services/RatePromptModal.h"
#include "game/services/ReviewGamePopup.h"
#include "game/services/TavoTotalAchievementsAndLeaderboards.h"
#include "game/services/TavoTriggerAchievement.h"

namespace game {

// Ensure takes the type as a template argument, which is why this file includes the components'
// headers instead of naming them as text.
void RegisterServicesTypes() {
    engine::TypeRegistry::Ensure<OrbelServicesideRelay>();
    engine::TypeRegistry::Ensure<OrbelGamesideRelay>();
    engine::TypeRegistry::Ensure<OrbelServicesideStandIn>();
    engine::TypeRegistry::Ensure<OrbelSocial>();
    engine::TypeRegistry::Ensure<OrbelNewsManager>();
    engine::TypeRegistry::Ensure<OrbelAnalytics>();
    engine::TypeRegistry::Ensure<GdprCoroutineRunner>();
    engine::TypeRegistry::Ensure<LocalizationSettings>();
    engine::TypeRegistry::Ensure<GdprConsentPopupWindow>();
    // A separate type from GdprCoroutineRunner above, so it needs its own line; its declaration
    // arrives with one of the other headers.
    engine::TypeRegistry::Ensure<GdprPopupCoroutineRunner>();
    engine::TypeRegistry::Ensure<ReviewGamePopup>();
    engine::TypeRegistry::Ensure<GamesServicesOverlay>();
    engine::TypeRegistry::Ensure<AchievementToast>();
    engine::TypeRegistry::Ensure<RatePromptModal>();
    engine::TypeRegistry::Ensure<TavoTotalAchievementsAndLeaderboards>();
    engine::TypeRegistry::Ensure<TavoTriggerAchievement>();
}

}  // namespace game
