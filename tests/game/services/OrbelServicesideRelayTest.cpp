/*
 * Checks how a controller report travels from the service side to the game. The relay keeps the
 * reported device as its own record and sends the class and the name as two separate messages to
 * its object, where the game-side relay writes them to TavoGlobalVariables. The fixture tests
 * build both relays on one services object, and a probe component added there listens to the same
 * messages. The last test leaves the game side out to show what happens when nobody receives them.
 */
#include "game/services/OrbelServicesideRelay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "tests/game/services/ServicesFixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using testing::RelayPairTest;

// Listens on the services object for what the relay tells the game side.
class DeviceMessageProbe : public engine::Component {
    ENGINE_COMPONENT(DeviceMessageProbe, engine::Component)
  public:
    std::vector<std::string> received;
    // Both handlers write to one list with a prefix, so a test can check the order of the two
    // messages as well as their values.
    void OnClass(int32_t deviceClass) { received.push_back("class " + std::to_string(deviceClass)); }
    void OnName(std::string_view name) { received.push_back("name " + std::string(name)); }
    static void Describe(engine::TypeBuilder<DeviceMessageProbe>& t) {
        // The message names must match those the relay sends exactly, as they are what ties a
        // message to its handler.
        t.Message("GsRelaySetControllerClass", &DeviceMessageProbe::OnClass);
        t.Message("GsRelaySetControllerName", &DeviceMessageProbe::OnName);
    }
};

TEST_F(RelayPairTest, AReportedKeyboardIsRecordedAndKnownToTheGameOnReturn) {
    Build();
    EXPECT_FALSE(serviceRelay_->CurrentDevice().has_value());
    // The globals start with values other than the reported ones, so the checks below pass only if
    // both messages arrive and overwrite them.
    TavoGlobalVariables::controllerClass = 3;
    TavoGlobalVariables::controllerName = "Gamepad";

    serviceRelay_->SvRelaySetControllerDevice({1, "Keyboard"});

    ASSERT_TRUE(serviceRelay_->CurrentDevice().has_value());
    EXPECT_EQ(*serviceRelay_->CurrentDevice(), (InputDeviceInfo{1, "Keyboard"}));
    EXPECT_EQ(TavoGlobalVariables::controllerClass, 1);
    EXPECT_EQ(TavoGlobalVariables::controllerName, "Keyboard");

    // Touch play reports class 0; the record follows it.
    serviceRelay_->SvRelaySetControllerDevice({0, "Touchscreen"});
    EXPECT_EQ(serviceRelay_->CurrentDevice()->deviceClass, 0);
    EXPECT_EQ(TavoGlobalVariables::controllerClass, 0);
    EXPECT_EQ(TavoGlobalVariables::controllerName, "Touchscreen");
}

TEST_F(RelayPairTest, TheSameDeviceTwiceSendsBothMessagesTwice) {
    Build();
    auto* probe = services_->AddComponent<DeviceMessageProbe>();
    const InputDeviceInfo pad{3, "Xbox Wireless Controller"};
    serviceRelay_->SvRelaySetControllerDevice(pad);
    // The relay does not compare a report with its current device. The second identical report
    // sends class and name again, giving four entries.
    serviceRelay_->SvRelaySetControllerDevice(pad);
    EXPECT_THAT(probe->received, ElementsAre("class 3", "name Xbox Wireless Controller", "class 3",
                                             "name Xbox Wireless Controller"));
}

TEST_F(RelayPairTest, DebugModeLogsTheReportedDevice) {
    Build();
    engine::LogCapture log;
    serviceRelay_->SvRelaySetControllerDevice({4, "Remote"});
    EXPECT_TRUE(log.Lines().empty());
    // The flag is read at each report, so it takes effect on a relay that is already running. The
    // first report, made with the flag off, leaves the log empty.
    serviceRelay_->m_DebugMode = true;
    serviceRelay_->SvRelaySetControllerDevice({4, "Remote"});
    EXPECT_THAT(log.Lines(), ElementsAre("Orbel~ Sv Relay setting current class: 4  name: Remote"));
}

TEST(OrbelServicesideRelay, TheGameSideIsARequiredReceiver) {
    engine::World world;
    auto* relay = world.CreateObject("OrbelServices")->AddComponent<OrbelServicesideRelay>();
    engine::LogCapture log;
    // Each of the two messages is sent with a receiver required, so each logs its own line when
    // the object has no game side. The record does not depend on delivery.
    relay->SvRelaySetControllerDevice({1, "Keyboard"});
    EXPECT_EQ(log.Count("[Messages] \"GsRelaySetControllerClass\" sent to OrbelServices has no receiver"), 1);
    EXPECT_EQ(log.Count("[Messages] \"GsRelaySetControllerName\" sent to OrbelServices has no receiver"), 1);
    EXPECT_TRUE(relay->CurrentDevice().has_value()) << "the record is kept all the same";
}

}  // namespace
}  // namespace game
