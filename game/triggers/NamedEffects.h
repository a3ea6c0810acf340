#pragma once
// How trigger actuators play a named effect of the level's catalogue without knowing the effects
// pool, which belongs to level play, a folder above this one: the game installs the player once at
// start-up, and the actuators only call PlayNamedEffect.
//
//   SetNamedEffectPlayer([](engine::World& w, std::string_view name, const glm::vec3& p,
//                           const glm::quat& r) { ...pool->PlayEffectAtLocation(name, p, r); });
//   PlayNamedEffect(world, "PoofSmallEffect", position, engine::kIdentity);
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string_view>

namespace engine {
class World;
}

namespace game {

using NamedEffectPlayer = std::function<void(engine::World& world, std::string_view effectName,
                                             const glm::vec3& position, const glm::quat& rotation)>;

// Replaces the player; an empty one removes it.
void SetNamedEffectPlayer(NamedEffectPlayer player);
// Plays the effect; an empty name plays nothing. Without a player installed it is logged once and
// nothing plays.
void PlayNamedEffect(engine::World& world, std::string_view effectName, const glm::vec3& position,
                     const glm::quat& rotation);

}  // namespace game
