#pragma once
// The axis choices of the turning and sliding platforms, one enumeration each as the level data
// names them, and the unit vector each stands for.
#include <cstdint>
#include <glm/glm.hpp>
#include <utility>

#include "engine/core/FieldTraits.h"

namespace game {

enum class rotationAxisEnum : int32_t { X = 0, Y = 1, Z = 2 };
enum class swingAxisEnum : int32_t { X = 0, Y = 1, Z = 2 };
enum class axisEnum : int32_t { X = 0, Y = 1, Z = 2 };

/// The unit vector along axis 0 (X), 1 (Y) or 2 (Z).
template <typename Axis>
glm::vec3 AxisVector(Axis axis) {
    glm::vec3 v(0.0f);
    v[static_cast<int>(axis)] = 1.0f;
    return v;
}

}  // namespace game

#define TAVO_XYZ_ENUM_NAMES(E)                                                                         \
    template <>                                                                                        \
    struct engine::EnumNames<E> {                                                                      \
        static constexpr std::pair<const char*, E> values[] = {{"X", E::X}, {"Y", E::Y}, {"Z", E::Z}}; \
    };
TAVO_XYZ_ENUM_NAMES(game::rotationAxisEnum)
TAVO_XYZ_ENUM_NAMES(game::swingAxisEnum)
TAVO_XYZ_ENUM_NAMES(game::axisEnum)
#undef TAVO_XYZ_ENUM_NAMES
