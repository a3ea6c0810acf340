#pragma once
// Interned names: message and method names become small integers once, so dispatching a
// message or a delayed call by name costs a hash look-up and no allocation.
#include <cstdint>
#include <string_view>

namespace engine {

using NameId = uint32_t;

// The empty name is always 0, so 0 can stand for "no name".
NameId InternName(std::string_view name);
std::string_view NameText(NameId id);

}  // namespace engine
