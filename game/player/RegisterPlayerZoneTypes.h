#pragma once

namespace game {

/// Registers the level zones and small helpers that act on the heroine (pads, springs, doorways,
/// settings and control zones), so content files can name them.
void RegisterPlayerZoneTypes();

}  // namespace game
