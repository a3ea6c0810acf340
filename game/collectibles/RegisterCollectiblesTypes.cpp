/*
 * Makes sure the type registry knows the pickup components, with one Ensure call for each of the
 * eight types. A further pickup type in this group needs its header included here and a call of
 * its own in the function below.
 */
#include "game/collectibles/RegisterCollectiblesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/collectibles/Tavo1up.h"
#include "game/collectibles/TavoCoin.h"
#include "game/collectibles/TavoKickRock.h"
#include "game/collectibles/TavoMagnetizedPickUp.h"
#include "game/collectibles/TavoMultiCoin.h"
#include "game/collectibles/TavoPickUp.h"
#include "game/collectibles/TavoPowerUpPickUp.h"
#include "game/collectibles/TavoStarPickUp.h"

namespace game {

void RegisterCollectiblesTypes() {
    engine::TypeRegistry::Ensure<TavoPickUp>();
    engine::TypeRegistry::Ensure<TavoCoin>();
    engine::TypeRegistry::Ensure<Tavo1up>();
    engine::TypeRegistry::Ensure<TavoMultiCoin>();
    engine::TypeRegistry::Ensure<TavoStarPickUp>();
    engine::TypeRegistry::Ensure<TavoPowerUpPickUp>();
    engine::TypeRegistry::Ensure<TavoMagnetizedPickUp>();
    engine::TypeRegistry::Ensure<TavoKickRock>();
}

}  // namespace game
