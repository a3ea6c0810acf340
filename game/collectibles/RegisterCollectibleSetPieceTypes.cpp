/*
 * Makes sure the type registry knows the three set-piece components, with one Ensure call for each
 * type.
 */
#include "game/collectibles/RegisterCollectibleSetPieceTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/collectibles/TavoCoinSequence.h"
#include "game/collectibles/TavoCoinSplash.h"
#include "game/collectibles/TavoGiftBox.h"

namespace game {

void RegisterCollectibleSetPieceTypes() {
    engine::TypeRegistry::Ensure<TavoCoinSequence>();
    engine::TypeRegistry::Ensure<TavoGiftBox>();
    engine::TypeRegistry::Ensure<TavoCoinSplash>();
}

}  // namespace game
