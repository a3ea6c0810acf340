#pragma once
// Where the level's zones find the heroine: "PlayerContainer/Player" (inactive included, since a
// teleporter brings her in switched off), and the input handler on "PadlinkInputRelay".
#include "engine/core/World.h"

namespace game {

class TavoInputHandler;

/// The heroine's object, or null.
engine::Object* FindHeroine(engine::World& world);
/// The heroine's component T, or null.
template <typename T>
T* FindHeroineComponent(engine::World& world) {
    engine::Object* heroine = FindHeroine(world);
    return heroine ? heroine->GetComponent<T>() : nullptr;
}
/// The scene's input handler, or null.
TavoInputHandler* FindInputHandler(engine::World& world);

}  // namespace game
