#pragma once
// One way to trigger an action: a keyboard key (by its physical position, so WASD stays under the
// left hand on any layout) or a controller control. Written in text as "Key:Space", "Key:Left
// Shift", "Pad:Action1", which is also how they are kept in the preferences.
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Control.h"

namespace engine {

struct Binding {
    enum class Kind : unsigned char { Key, Pad };

    Kind kind = Kind::Key;
    int code = 0;  // an SDL_Scancode for keys, a Control for pads

    static Binding Key(int scancode) { return {Kind::Key, scancode}; }
    static Binding Pad(Control control) { return {Kind::Pad, static_cast<int>(control)}; }

    std::string ToString() const;
    // Nullopt for text that names no key or control.
    static std::optional<Binding> Parse(std::string_view text);

    bool operator==(const Binding&) const = default;
};

}  // namespace engine
