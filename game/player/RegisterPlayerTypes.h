#pragma once

namespace game {

/// Registers every component type of the heroine's folder, so content files can name them.
void RegisterPlayerTypes();

}  // namespace game
