#pragma once

namespace game {

/// Registers the timer zones (extra-time pickup, pause-time and timer triggers).
void RegisterTimerZoneTypes();

}  // namespace game
