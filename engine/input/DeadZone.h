#pragma once
// Dead zones shape raw stick and trigger readings into values the game can trust: no drift at
// rest, and full deflection reachable before the physical edge.
#include <glm/glm.hpp>

namespace engine {

// A radial dead zone: lengths below `inner` read 0, above `outer` read 1, rescaled linearly in
// between; the direction is kept, so diagonals are as easy as the axes. Lengths in 0..1.
glm::vec2 ApplyRadialDeadZone(glm::vec2 raw, float inner, float outer);

// The same for one axis (a trigger, or one half of a stick).
float ApplyAxisDeadZone(float raw, float inner, float outer);

}  // namespace engine
