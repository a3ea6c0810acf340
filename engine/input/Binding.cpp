/*
 * Turns a binding into its text form and back. The prefix picks the kind; after it comes a control
 * name, an SDL key name or, for a key SDL has no name for, its scancode after a "#".
 */
#include "engine/input/Binding.h"

#include <SDL.h>

namespace engine {

std::string Binding::ToString() const {
    if (kind == Kind::Pad) return "Pad:" + std::string(ControlName(static_cast<Control>(code)));
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
    if (!name || !*name) return "Key:#" + std::to_string(code);
    return std::string("Key:") + name;
}

std::optional<Binding> Binding::Parse(std::string_view text) {
    if (text.starts_with("Pad:")) {
        auto control = ControlFromName(text.substr(4));
        if (!control) return std::nullopt;
        return Pad(*control);
    }
    if (text.starts_with("Key:")) {
        std::string name(text.substr(4));
        // A lone "#" is looked up as a key name; the number form needs at least one digit.
        if (name.size() > 1 && name[0] == '#') {
            int code = 0;
            for (size_t i = 1; i < name.size(); ++i) {
                if (name[i] < '0' || name[i] > '9') return std::nullopt;
                code = code * 10 + (name[i] - '0');
                // Tested after each digit, so a long run of digits is refused before the int can
                // overflow.
                if (code >= SDL_NUM_SCANCODES) return std::nullopt;
            }
            return code > 0 ? std::optional<Binding>(Key(code)) : std::nullopt;
        }
        SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
        if (code == SDL_SCANCODE_UNKNOWN) return std::nullopt;
        return Key(code);
    }
    return std::nullopt;
}

}  // namespace engine
