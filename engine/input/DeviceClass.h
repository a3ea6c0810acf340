#pragma once
// What kind of device the player is using. The numbers are part of the engine's interface (saved
// by games, compared by screens that show button prompts), so they never change.
#include <string>
#include <string_view>

namespace engine {

enum class DeviceClass : int {
    None = 0,  // the touch screen, or no particular device yet
    Keyboard = 1,
    Mouse = 2,
    Controller = 3,
    Remote = 4,
    FlightStick = 5,
};

inline constexpr DeviceClass kTouchClass = DeviceClass::None;

// One input device as the rest of the game sees it.
struct DeviceInfo {
    int id = 0;  // stable while the device is connected; 0 is "no device"
    DeviceClass deviceClass = DeviceClass::None;
    std::string name = "None";

    bool operator==(const DeviceInfo&) const = default;
};

// Stable ids of the devices that always exist; controllers get kFirstControllerId + SDL instance id.
namespace device_ids {
inline constexpr int kNone = 0;
inline constexpr int kKeyboard = 1;
inline constexpr int kMouse = 2;
inline constexpr int kTouch = 3;
inline constexpr int kRemote = 4;
inline constexpr int kScript = 5;
inline constexpr int kFirstController = 100;
}  // namespace device_ids

}  // namespace engine
