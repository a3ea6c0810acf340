// The relay's device reports to the services layer, the touch controls it hides, and the
// touch-stick options it applies.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "tests/game/input/InputTestStage.h"

namespace game::testing {
namespace {

std::optional<InputDeviceInfo> Recorded(const InputTestStage& t) {
    return t.serviceRelay->CurrentDevice();
}

// A finger on the stick's zone, in window coordinates (y down).
constexpr float kStickX = 0.2f;
constexpr float kStickY = 0.6f;

TEST(TavoPadlinkRelay, AKeyAfterTouchIsReportedAndHidesTheTouchControlsUntilTheNextTouch) {
    InputTestStage t({.padlink = true, .services = true, .consumer = true});
    // Only the relay hides the controls here; the manager would otherwise do it on its own.
    t.touchManager->autoHide = false;
    t.Step();
    // The first scene records whatever the library holds on the relay's first frame.
    EXPECT_EQ(Recorded(t), (InputDeviceInfo{0, "None"}));

    InputTestStage::Finger(SDL_FINGERDOWN, kStickX, kStickY);
    t.Step();
    EXPECT_TRUE(t.stickObject->ActiveSelf());
    InputTestStage::Finger(SDL_FINGERMOTION, kStickX + 0.1f, kStickY);
    t.Step(2);
    EXPECT_GT(t.relay->move.x, 0.5f);
    EXPECT_TRUE(t.relay->validated);
    EXPECT_EQ(Recorded(t), (InputDeviceInfo{0, "Touch"}));
    InputTestStage::Finger(SDL_FINGERUP, kStickX + 0.1f, kStickY);
    t.Step();

    InputTestStage::Key(SDL_SCANCODE_SPACE, true);
    t.Step();
    EXPECT_EQ(Recorded(t), (InputDeviceInfo{1, "Keyboard"}));
    EXPECT_EQ(TavoGlobalVariables::controllerClass, 1);
    EXPECT_EQ(TavoGlobalVariables::controllerName, "Keyboard");
    EXPECT_FALSE(t.stickObject->ActiveSelf());

    InputTestStage::Key(SDL_SCANCODE_SPACE, false);
    t.Step(5);
    EXPECT_FALSE(t.stickObject->ActiveSelf());

    InputTestStage::Finger(SDL_FINGERDOWN, kStickX, kStickY);
    t.Step();
    EXPECT_TRUE(t.stickObject->ActiveSelf());
    EXPECT_EQ(TavoGlobalVariables::controllerClass, 0);
    EXPECT_EQ(TavoGlobalVariables::controllerName, "Touch");
}

TEST(TavoPadlinkRelay, NoDeviceChangeIsReportedBeforeTheFirstInputOfTheScene) {
    InputTestStage t({.padlink = true, .services = true});
    // A previous scene recorded a controller.
    t.serviceRelay->SvRelaySetControllerDevice({3, "Pad Pro"});
    t.Step();
    EXPECT_EQ(t.relay->activeInputDevice, (InputDeviceInfo{3, "Pad Pro"}));

    // A key that no action uses makes the keyboard the library's device, but is no input to the game.
    InputTestStage::Key(SDL_SCANCODE_Q, true);
    t.Step(3);
    ASSERT_EQ(t.input->ActiveDevice().deviceClass, engine::DeviceClass::Keyboard);
    EXPECT_FALSE(t.relay->validated);
    EXPECT_EQ(Recorded(t), (InputDeviceInfo{3, "Pad Pro"}));
    EXPECT_EQ(TavoGlobalVariables::controllerClass, 3);

    // The first real input counts from the next frame on.
    InputTestStage::Key(SDL_SCANCODE_Q, false);
    InputTestStage::Key(SDL_SCANCODE_RETURN, true);
    t.Step(2);
    EXPECT_TRUE(t.relay->validated);
    EXPECT_EQ(Recorded(t), (InputDeviceInfo{1, "Keyboard"}));
    EXPECT_EQ(TavoGlobalVariables::controllerClass, 1);
}

TEST(TavoPadlinkRelay, WithoutTheServicesObjectOrPadlinkItStillRelaysInput) {
    InputTestStage t;
    t.Script("keyboard", {0.0f, 0.0f}, {"Move Left", "Jump"});
    t.Step(3);
    EXPECT_TRUE(t.relay->validated);
    EXPECT_EQ(t.handler->MyGetAxis("Horizontal"), -1.0f);
    EXPECT_TRUE(t.handler->MyGetButton("Jump"));
    EXPECT_FALSE(t.relay->touchManager);
    for (const char* message : {"SendAnchorJoystick", "SendStaticJoystick", "SendVisibleJoystick"})
        EXPECT_TRUE(t.relayObject->SendMessage(message, true, engine::Receiver::Required)) << message;
}

TEST(TavoPadlinkRelay, StickOptionsReachTheHiddenStick) {
    const std::string ring = "ui/stick_ring.png";
    const std::string knob = "ui/stick_knob.png";
    using Check = std::function<void(const engine::TouchStick&)>;
    struct Case {
        const char* message;
        bool argument;
        Check check;
    };
    const Case cases[] = {
        {"SendAnchorJoystick", true, [](const engine::TouchStick& s) { EXPECT_FALSE(s.dragAlong); }},
        {"SendAnchorJoystick", false, [](const engine::TouchStick& s) { EXPECT_TRUE(s.dragAlong); }},
        {"SendStaticJoystick", true, [](const engine::TouchStick& s) { EXPECT_FALSE(s.snapToFirstTouch); }},
        {"SendStaticJoystick", false, [](const engine::TouchStick& s) { EXPECT_TRUE(s.snapToFirstTouch); }},
        {"SendVisibleJoystick", true,
         [&](const engine::TouchStick& s) {
             EXPECT_EQ(s.ringIdleSprite, ring);
             EXPECT_EQ(s.ringBusySprite, ring);
             EXPECT_EQ(s.knobIdleSprite, knob);
             EXPECT_EQ(s.knobBusySprite, knob);
         }},
        {"SendVisibleJoystick", false,
         [](const engine::TouchStick& s) {
             EXPECT_EQ(s.ringIdleSprite + s.ringBusySprite + s.knobIdleSprite + s.knobBusySprite, "");
             EXPECT_TRUE(s.visible);  // it still works, only unseen
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.message << "(" << c.argument << ")");
        InputTestStage t({.padlink = true});
        t.relay->ringSprite = ring;
        t.relay->knobSprite = knob;
        // Start from the opposite of what the message should leave.
        t.stick->dragAlong = c.argument;
        t.stick->snapToFirstTouch = c.argument;
        t.stick->ringIdleSprite = t.stick->ringBusySprite = c.argument ? "" : "old.png";
        t.stick->knobIdleSprite = t.stick->knobBusySprite = c.argument ? "" : "old.png";
        t.Step();
        ASSERT_FALSE(t.stickObject->ActiveInHierarchy());  // hidden until the first touch
        EXPECT_TRUE(t.relayObject->SendMessage(c.message, c.argument, engine::Receiver::Required));
        c.check(*t.stick);
    }
}

}  // namespace
}  // namespace game::testing
