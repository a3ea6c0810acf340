#pragma once
// Where text sits in its box: the one anchor of 3D text and of interface labels. Content names it
// "middleCenter"; interface screens written as "MiddleCenter" read the same.
#include <utility>

#include "engine/core/FieldTraits.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::pair<const char*, TextAnchor> values[] = {
        {"upperLeft", TextAnchor::UpperLeft},       {"upperCenter", TextAnchor::UpperCenter},
        {"upperRight", TextAnchor::UpperRight},     {"middleLeft", TextAnchor::MiddleLeft},
        {"middleCenter", TextAnchor::MiddleCenter}, {"middleRight", TextAnchor::MiddleRight},
        {"lowerLeft", TextAnchor::LowerLeft},       {"lowerCenter", TextAnchor::LowerCenter},
        {"lowerRight", TextAnchor::LowerRight},     {"UpperLeft", TextAnchor::UpperLeft},
        {"UpperCenter", TextAnchor::UpperCenter},   {"UpperRight", TextAnchor::UpperRight},
        {"MiddleLeft", TextAnchor::MiddleLeft},     {"MiddleCenter", TextAnchor::MiddleCenter},
        {"MiddleRight", TextAnchor::MiddleRight},   {"LowerLeft", TextAnchor::LowerLeft},
        {"LowerCenter", TextAnchor::LowerCenter},   {"LowerRight", TextAnchor::LowerRight}};
};

}  // namespace engine
