/*
 * Maps controls to their text names and back through one table, and splits a stick's vector into
 * the four direction controls of a pad state.
 */
#include "engine/input/Control.h"

#include <algorithm>

namespace engine {

namespace {
// Indexed by the Control value, so the order must be that of the enum.
constexpr std::array<std::string_view, kControlCount> kNames = {
    "Action1",        "Action2",         "Action3",         "Action4",         "Start",
    "Back",           "LeftBumper",      "RightBumper",     "LeftTrigger",     "RightTrigger",
    "DPadUp",         "DPadDown",        "DPadLeft",        "DPadRight",       "LeftStickUp",
    "LeftStickDown",  "LeftStickLeft",   "LeftStickRight",  "RightStickUp",    "RightStickDown",
    "RightStickLeft", "RightStickRight", "LeftStickButton", "RightStickButton"};
}  // namespace

std::string_view ControlName(Control control) {
    int i = static_cast<int>(control);
    return i >= 0 && i < kControlCount ? kNames[i] : std::string_view("?");
}

std::optional<Control> ControlFromName(std::string_view name) {
    for (int i = 0; i < kControlCount; ++i) {
        if (kNames[i] == name) return static_cast<Control>(i);
    }
    return std::nullopt;
}

// Each call writes all four directions, so old values do not linger: x = -0.5 sets Left to 0.5 and
// Right to 0.
void PadState::SetStick(bool left, float x, float y) {
    Set(left ? Control::LeftStickRight : Control::RightStickRight, std::max(0.0f, x));
    Set(left ? Control::LeftStickLeft : Control::RightStickLeft, std::max(0.0f, -x));
    Set(left ? Control::LeftStickUp : Control::RightStickUp, std::max(0.0f, y));
    Set(left ? Control::LeftStickDown : Control::RightStickDown, std::max(0.0f, -y));
}

}  // namespace engine
