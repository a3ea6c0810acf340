#pragma once
// The controls of a game controller, named the same whatever the brand: the four face buttons are
// Action1..Action4 (bottom, right, left, top), Start is the menu/options button, Back the
// view/select button (and a TV remote's back key). Stick directions are separate controls so that
// each can be bound to its own action.
#include <array>
#include <optional>
#include <string_view>

namespace engine {

enum class Control : int {
    Action1,
    Action2,
    Action3,
    Action4,
    Start,
    Back,
    LeftBumper,
    RightBumper,
    LeftTrigger,
    RightTrigger,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    LeftStickUp,
    LeftStickDown,
    LeftStickLeft,
    LeftStickRight,
    RightStickUp,
    RightStickDown,
    RightStickLeft,
    RightStickRight,
    LeftStickButton,
    RightStickButton,
    Count
};

inline constexpr int kControlCount = static_cast<int>(Control::Count);

std::string_view ControlName(Control control);
std::optional<Control> ControlFromName(std::string_view name);

// The state of one pad-like device for one frame: every control's value in 0..1 (sticks and
// triggers after their dead zones), and which controls went down during the frame, so a press
// that is released before the frame ends still counts as held for that frame.
struct PadState {
    std::array<float, kControlCount> value{};
    std::array<bool, kControlCount> tapped{};

    float Get(Control c) const {
        int i = static_cast<int>(c);
        return tapped[i] && value[i] < 1.0f ? 1.0f : value[i];
    }
    void Set(Control c, float v) { value[static_cast<int>(c)] = v; }
    void Tap(Control c) { tapped[static_cast<int>(c)] = true; }
    // Writes a stick's vector (y up) into its four direction controls.
    void SetStick(bool left, float x, float y);
    void ClearTaps() { tapped.fill(false); }
    void Clear() {
        value.fill(0.0f);
        tapped.fill(false);
    }
};

}  // namespace engine
