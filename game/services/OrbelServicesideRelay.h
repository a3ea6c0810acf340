#pragma once
// The service side of the relay pair on the persistent services object. For now it keeps the
// active input device record: the input relay is rebuilt with every scene, so the device the
// player last used is remembered here and handed to the game side, whose screens show the
// matching button prompts.
//
// Requests from the game side ("SvRelay..." messages) are answered by OrbelServicesideStandIn on
// the same object until this relay carries them out with the real services.
#include <optional>

#include "game/services/InputDeviceInfo.h"
#include "game/services/OrbelSingleton.h"

namespace game {

class OrbelServicesideRelay : public OrbelSingleton<OrbelServicesideRelay> {
    ENGINE_COMPONENT(OrbelServicesideRelay, OrbelSingleton<OrbelServicesideRelay>)
  public:
    /// Log every call. Off in shipped content: the lines name devices and requests.
    bool m_DebugMode = false;

    // Records the device and tells the game side its class ("GsRelaySetControllerClass") and name
    // ("GsRelaySetControllerName"), both required receivers on this object. Messages are delivered
    // inside the call, so the game side holds the new values when this returns. Every call sends
    // both: deciding whether the device actually changed is the caller's business.
    void SvRelaySetControllerDevice(const InputDeviceInfo& device);

    // The device last reported; none until the first report. Never cleared afterwards, so each
    // new scene's input relay can start from it.
    const std::optional<InputDeviceInfo>& CurrentDevice() const { return m_CurrentDevice; }

    static void Describe(engine::TypeBuilder<OrbelServicesideRelay>& t);

  protected:
    void OnSingletonCreate() override;

  private:
    std::optional<InputDeviceInfo> m_CurrentDevice;
};

}  // namespace game
