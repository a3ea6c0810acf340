#pragma once
// Shows the control hints of the device in use: its child "TouchControls", "GamePadControls",
// "SiriRemoteControls" or "KeyboardControls", switched in the very frame the active device class
// changes. An overlay with both a "Default" and an "Android" variant shows the Android one. The
// remote's overlay is for Apple TV alone: elsewhere a remote changes nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class ControlsDetector : public engine::Component {
    ENGINE_COMPONENT(ControlsDetector, engine::Component)
  public:
    /// Device class numbers: 0 touch, 1 keyboard, 3 controller, 4 remote.
    int m_CurrentDeviceClass = 0;
    std::string m_CurrentDeviceName;
    engine::Ref<engine::Object> m_TouchControls;
    engine::Ref<engine::Object> m_GamePadControls;
    engine::Ref<engine::Object> m_SiriRemoteControls;
    engine::Ref<engine::Object> m_KeyboardControls;
    /// The platform is tvOS; never on the platforms this game ships on.
    static inline bool isTvOS = false;

    void SetUpControls();

    void OnCreate() override;
    void OnFirstFrame() override { SetUpControls(); }
    // Late, so a device change made in this frame's updates shows in this frame.
    void OnLateUpdate() override;
    static void Describe(engine::TypeBuilder<ControlsDetector>& t);
};

}  // namespace game
