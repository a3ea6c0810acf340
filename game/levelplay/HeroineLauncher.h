#pragma once
// How level play sets the heroine moving without knowing her motor: the player code sits above
// level play and installs the launcher once at start-up; level play only calls it.
//
//   SetHeroineLauncher([](engine::Object& heroine, const glm::vec3& v) { ...motor->SetVelocity(v); });
//   LaunchHeroine(*player, {0, 25, 0});   // the spawn point's pop-up
#include <glm/vec3.hpp>

#include <functional>

namespace engine {
class Object;
}

namespace game {

using HeroineLauncher = std::function<void(engine::Object& heroine, const glm::vec3& velocity)>;

// Replaces the launcher; an empty one removes it.
void SetHeroineLauncher(HeroineLauncher launcher);
// Launches her airborne with this velocity; without a launcher installed it is logged once and
// she only appears where she was placed.
void LaunchHeroine(engine::Object& heroine, const glm::vec3& velocity);

}  // namespace game
