// The control hints follow the device in use within the frame it changes, and the stick options
// reach the input relay once per change.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/input/ControlsDetector.h"
#include "game/input/RegisterGameInputTypes.h"
#include "game/input/TavoAnchorJoystick.h"

namespace game::testing {
namespace {

// Counts the stick messages the relay would receive.
class RelayProbe : public engine::Component {
    ENGINE_COMPONENT(RelayProbe, engine::Component)
  public:
    // The counters rise whatever value is sent, so a repeated message with an unchanged value is
    // noticed too.
    int anchor = 0, visible = 0, snap = 0;
    bool lastVisible = false;
    void SendAnchorJoystick(bool) { ++anchor; }
    // The comma joins two statements: count the message, then keep its value.
    void SendVisibleJoystick(bool on) { ++visible, lastVisible = on; }
    void SendStaticJoystick(bool) { ++snap; }
    // Messages are registered under text names, so the probe can stand in for the real relay as
    // long as these strings match the ones the sender uses.
    static void Describe(engine::TypeBuilder<RelayProbe>& t) {
        t.Message("SendAnchorJoystick", &RelayProbe::SendAnchorJoystick);
        t.Message("SendVisibleJoystick", &RelayProbe::SendVisibleJoystick);
        t.Message("SendStaticJoystick", &RelayProbe::SendStaticJoystick);
    }
};

// Changes the active device during the frame's updates, as the input handler does.
class DeviceSwitcher : public engine::Component {
    ENGINE_COMPONENT(DeviceSwitcher, engine::Component)
  public:
    // A negative value means that no switch is pending.
    int switchTo = -1;
    void OnUpdate() override {
        // The request is cleared as it is applied, so the device is written in one frame and not
        // again until a test sets a new value.
        if (switchTo >= 0) TavoGlobalVariables::controllerClass = switchTo, switchTo = -1;
    }
    static void Describe(engine::TypeBuilder<DeviceSwitcher>&) {}
};

class ControlsOverlays : public ::testing::Test {
  protected:
    // The global variables are static and outlive a test, so they are reset before and after each
    // one. The two probe types exist only here and must be registered separately from the game's.
    void SetUp() override {
        TavoGlobalVariables::ResetToInitialValues();
        RegisterGameInputTypes();
        engine::TypeRegistry::Ensure<RelayProbe>();
        engine::TypeRegistry::Ensure<DeviceSwitcher>();
    }
    void TearDown() override { TavoGlobalVariables::ResetToInitialValues(); }
    engine::World world;
};

// The detector is given no references, so the children's names decide which overlay is which.
// After a reset the touch overlay is the one in use.
TEST_F(ControlsOverlays, TheOverlayOfTheDeviceInUseShowsInTheFrameItChanges) {
    engine::Object* hints = world.CreateObject("Hints");
    engine::Object* touch = world.CreateObject("TouchControls", hints);
    engine::Object* pad = world.CreateObject("GamePadControls", hints);
    engine::Object* remote = world.CreateObject("SiriRemoteControls", hints);
    engine::Object* keys = world.CreateObject("KeyboardControls", hints);
    engine::Object* fallback = world.CreateObject("Default", touch);
    world.CreateObject("Android", touch);
    auto* switcher = world.CreateObject("Input")->AddComponent<DeviceSwitcher>();
    hints->AddComponent<ControlsDetector>();
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(fallback->ActiveSelf()) << "the Android variant stays";
    EXPECT_TRUE(touch->ActiveSelf());
    EXPECT_FALSE(pad->ActiveSelf());
    EXPECT_FALSE(keys->ActiveSelf());

    switcher->switchTo = 3;
    // A single step covers both the switch during updates and the change of overlay, so a detector
    // reacting one frame late would fail.
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(touch->ActiveSelf());
    EXPECT_TRUE(pad->ActiveSelf());

    // A remote off Apple TV changes nothing.
    switcher->switchTo = 4;
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(pad->ActiveSelf());
    EXPECT_FALSE(remote->ActiveSelf());

    switcher->switchTo = 1;
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(keys->ActiveSelf());
    EXPECT_FALSE(pad->ActiveSelf());
}

// The probe sits on an object named like the scene's relay, and the options component gets no
// pointer to it.
TEST_F(ControlsOverlays, EachStickOptionIsSentOnceAtTheStartAndOncePerChange) {
    auto* relay = world.CreateObject("PadlinkInputRelay")->AddComponent<RelayProbe>();
    world.CreateObject("Options")->AddComponent<TavoAnchorJoystick>();
    world.Step(1.0f / 60.0f);
    // The second frame changes no option, so the counts must still be 1 after it.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(relay->anchor, 1);
    EXPECT_EQ(relay->visible, 1);
    EXPECT_EQ(relay->snap, 1);
    TavoGlobalVariables::visibleJoystick = true;
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    // Only the changed option is sent again: visible goes from 1 to 2 over two frames, while
    // anchor and snap stay at 1.
    EXPECT_EQ(relay->visible, 2);
    EXPECT_TRUE(relay->lastVisible);
    EXPECT_EQ(relay->anchor, 1);
    EXPECT_EQ(relay->snap, 1);
}

}  // namespace
}  // namespace game::testing
