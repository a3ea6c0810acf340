#pragma once

namespace game {

/// Registers the heroine's animation and ability components (animation handler, animation events,
/// double jump, ground pound, sprint handler), so content files can name them.
void RegisterPlayerAbilityTypes();

}  // namespace game
