#pragma once
// The active input device as the services layer remembers it across scenes: a copy of the class
// number and the name the input package reported, so the record never points at a device object
// that a disconnect or a scene change has thrown away.
#include <string>

namespace game {

struct InputDeviceInfo {
    /// 0 touch screen or no particular device, 1 keyboard, 2 mouse, 3 game controller, 4 TV remote,
    /// 5 flight stick. Screens compare it to pick their button prompts.
    int deviceClass = 0;
    std::string name;

    bool operator==(const InputDeviceInfo&) const = default;
};

}  // namespace game
