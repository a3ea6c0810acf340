#include "game/services/OrbelServicesideRelay.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void OrbelServicesideRelay::Describe(engine::TypeBuilder<OrbelServicesideRelay>& t) {
    t.Field("m_DebugMode", &OrbelServicesideRelay::m_DebugMode);
}

void OrbelServicesideRelay::OnSingletonCreate() {
    m_CurrentDevice.reset();
}

void OrbelServicesideRelay::SvRelaySetControllerDevice(const InputDeviceInfo& device) {
    if (m_DebugMode) {
        engine::LogInfo("Orbel~ Sv Relay setting current class: {}  name: {}", device.deviceClass,
                        device.name);
    }
    m_CurrentDevice = device;
    engine::Object& self = GetObject();
    self.SendMessage("GsRelaySetControllerClass", static_cast<int32_t>(m_CurrentDevice->deviceClass),
                     engine::Receiver::Required);
    self.SendMessage("GsRelaySetControllerName", m_CurrentDevice->name, engine::Receiver::Required);
}

}  // namespace game
