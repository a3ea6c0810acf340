#pragma once
// The choices level designers make on the actuators that answer trigger messages: what an
// activator does to its target, which message fires an effect, what an animation trigger does to
// its clip, and which kind of animator parameter a trigger sets.
#include <cstdint>
#include <utility>

#include "engine/core/FieldTraits.h"

namespace game {

/// What an object activator does to its target object.
enum class activationEnum : int32_t { none = 0, enable = 1, disable = 2 };
/// What a behaviour or collider activator does to its target component.
enum class activationTypeEnum : int32_t { none = 0, enable = 1, disable = 2 };
/// Which trigger message fires an effect.
enum class fireEnum : int32_t { OnActivate = 0, OnDeactivate = 1 };
/// What an animation trigger does to its legacy clip.
enum class animActionEnum : int32_t { play = 0, stop = 1, pause = 2, none = 3 };
/// Which kind of animator parameter a trigger sets ("bool" in content; bool is a C++ keyword).
enum class parameterTypeEnum : int32_t { bool_ = 0, trigger = 1, integer = 2, floatparam = 3 };

}  // namespace game

template <>
struct engine::EnumNames<game::activationEnum> {
    static constexpr std::pair<const char*, game::activationEnum> values[] = {
        {"none", game::activationEnum::none},
        {"enable", game::activationEnum::enable},
        {"disable", game::activationEnum::disable},
    };
};

template <>
struct engine::EnumNames<game::activationTypeEnum> {
    static constexpr std::pair<const char*, game::activationTypeEnum> values[] = {
        {"none", game::activationTypeEnum::none},
        {"enable", game::activationTypeEnum::enable},
        {"disable", game::activationTypeEnum::disable},
    };
};

template <>
struct engine::EnumNames<game::fireEnum> {
    static constexpr std::pair<const char*, game::fireEnum> values[] = {
        {"OnActivate", game::fireEnum::OnActivate},
        {"OnDeactivate", game::fireEnum::OnDeactivate},
    };
};

template <>
struct engine::EnumNames<game::animActionEnum> {
    static constexpr std::pair<const char*, game::animActionEnum> values[] = {
        {"play", game::animActionEnum::play},
        {"stop", game::animActionEnum::stop},
        {"pause", game::animActionEnum::pause},
        {"none", game::animActionEnum::none},
    };
};

template <>
struct engine::EnumNames<game::parameterTypeEnum> {
    static constexpr std::pair<const char*, game::parameterTypeEnum> values[] = {
        {"bool", game::parameterTypeEnum::bool_},
        {"trigger", game::parameterTypeEnum::trigger},
        {"integer", game::parameterTypeEnum::integer},
        {"floatparam", game::parameterTypeEnum::floatparam},
    };
};
