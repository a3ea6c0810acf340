#pragma once

namespace game {

// Registers the pickups: coins, lives, stars, power-up boxes, magnetised pickups and kick rocks.
void RegisterCollectiblesTypes();

}  // namespace game
