#pragma once

namespace game {

/// Registers the coin sequences, gift boxes and coin splashes.
void RegisterCollectibleSetPieceTypes();

}  // namespace game
