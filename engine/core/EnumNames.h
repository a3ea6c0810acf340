#pragma once
// Enums are named in content: specialise EnumNames<E> with
//   static constexpr std::pair<const char*, E> values[] = {{"Name", E::Name}, ...};
#include <utility>

namespace engine {

template <typename E>
struct EnumNames;

}  // namespace engine
