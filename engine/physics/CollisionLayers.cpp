/*
 * Stores which layers collide as 32 rows of 32 bits, writing both mirrored bits on every change so
 * that one row alone answers for its layer. Layers outside 0 to 31 read as colliding with nothing.
 */
#include "engine/physics/CollisionLayers.h"

namespace engine {

CollisionLayers::CollisionLayers() {
    CollideAll();
}

bool CollisionLayers::Collide(int a, int b) const {
    if (!Valid(a) || !Valid(b)) return false;
    return (matrix_[static_cast<size_t>(a)] >> b) & 1u;
}

// Set(8, 10, false) clears bit 10 of row 8 and bit 8 of row 10.
void CollisionLayers::Set(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b)) return;
    uint32_t& rowA = matrix_[static_cast<size_t>(a)];
    uint32_t& rowB = matrix_[static_cast<size_t>(b)];
    if (collide) {
        rowA |= 1u << b;
        rowB |= 1u << a;
    } else {
        rowA &= ~(1u << b);
        rowB &= ~(1u << a);
    }
}

void CollisionLayers::CollideAll() {
    matrix_.fill(0xffffffffu);
}

uint32_t CollisionLayers::MaskOf(int layer) const {
    return Valid(layer) ? matrix_[static_cast<size_t>(layer)] : 0u;
}

const std::string& CollisionLayers::Name(int layer) const {
    static const std::string none;
    return Valid(layer) ? names_[static_cast<size_t>(layer)] : none;
}

void CollisionLayers::SetName(int layer, std::string name) {
    if (Valid(layer)) names_[static_cast<size_t>(layer)] = std::move(name);
}

// An empty name is refused first because unnamed layers hold empty strings and would match. With
// duplicate names the lowest layer wins.
std::optional<int> CollisionLayers::Find(std::string_view name) const {
    if (name.empty()) return std::nullopt;
    for (int i = 0; i < kCount; ++i) {
        if (names_[static_cast<size_t>(i)] == name) return i;
    }
    return std::nullopt;
}

}  // namespace engine
