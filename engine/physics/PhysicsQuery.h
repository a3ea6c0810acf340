#pragma once
// What ray casts, sphere casts and overlaps take and give back.
#include <glm/glm.hpp>

#include <cstdint>
#include <span>

namespace engine {

class Collider;
class Object;

// One bit per layer (bit n = layer n).
inline constexpr int kAllLayers = -1;
constexpr int LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0;
}

// Whether trigger volumes count as hits. Casts and overlaps see them unless told otherwise.
enum class QueryTriggers { Ignore, Collide };

// Colliders a query should pass through.
struct QueryIgnore {
    std::span<Collider* const> colliders{};
    // Everything on this object and its descendants (a character ignoring its own parts).
    const Object* hierarchy = nullptr;
};

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};   // where the ray (or the swept sphere) touched the collider
    glm::vec3 normal{0.0f};  // surface normal there, facing the caster
    float distance = 0.0f;   // along the direction, from the origin (the sphere's centre for casts)
    int triangleIndex = -1;  // for mesh colliders
};

}  // namespace engine
