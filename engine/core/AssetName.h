#pragma once
// Content names assets (clips, controllers, sounds) by plain relative paths; stored or typed text
// never becomes an arbitrary file name.
#include <string_view>

namespace engine {

// True for "sounds/jump.wav"-like names: parts of letters, digits, '_', '-', '.' and spaces, joined
// by '/', none empty, "." or "..", and no leading '/'.
bool IsSafeAssetName(std::string_view name);

}  // namespace engine
