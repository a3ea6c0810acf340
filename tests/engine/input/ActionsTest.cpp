/*
 * Feeds SDL events and virtual controllers into the input system and checks the actions, move
 * vector, active device and saved bindings that come out. The tests queue input first and then
 * call Step, since nothing they send shows in the input state before that. A press or a release is
 * reported for one step, while held lasts until the input is let go. The binding tests hand one
 * memory-only preferences store to the input worlds they build, so that saved bindings are read
 * back when a world is set up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/DefaultActions.h"
#include "engine/prefs/PreferencesStore.h"
#include "tests/engine/input/InputTestWorld.h"

namespace engine {
namespace {

using testing::InputTestWorld;
using testing::VirtualController;

// The names come in the order in which the action set lists them, not in the order of pressing, so
// expected lists such as Menu, Cancel have to follow that order.
std::vector<std::string> HeldActions(const InputSystem& input) {
    std::vector<std::string> held;
    for (const auto& a : input.Actions().All()) {
        if (a.IsHeld()) held.push_back(a.Name());
    }
    return held;
}

TEST(InputActions, PressedIsTrueInExactlyOneFrameHoweverOftenItIsRead) {
    InputTestWorld t;
    t.Step();
    InputTestWorld::Key(SDL_SCANCODE_SPACE, true);
    t.Step();
    // Reading must not use up the press: several callers may ask in the same frame and have to get
    // the same answer.
    for (int read = 0; read < 3; ++read) {
        EXPECT_TRUE(t.input->WasPressed("Jump"));
        EXPECT_TRUE(t.input->IsHeld("Jump"));
    }
    // No event is queued for this step, so the press is over while the key still counts as down.
    t.Step();
    EXPECT_FALSE(t.input->WasPressed("Jump"));
    EXPECT_TRUE(t.input->IsHeld("Jump"));
    InputTestWorld::Key(SDL_SCANCODE_SPACE, false);
    t.Step();
    EXPECT_FALSE(t.input->IsHeld("Jump"));
    EXPECT_TRUE(t.input->WasReleased("Jump"));
    t.Step();
    EXPECT_FALSE(t.input->WasReleased("Jump"));
}

TEST(InputActions, TapShorterThanAFrameIsHeldForThatFrame) {
    InputTestWorld t;
    InputTestWorld::Key(SDL_SCANCODE_RETURN, true);
    // Both events go into the same step, at whose end the key is already up. Looking only at that
    // final state would lose the tap.
    InputTestWorld::Key(SDL_SCANCODE_RETURN, false);
    t.Step();
    EXPECT_TRUE(t.input->WasPressed("Submit"));
    t.Step();
    EXPECT_FALSE(t.input->IsHeld("Submit"));
    // The release is put off to the step after the press, so code that waits for either one gets
    // to see both.
    EXPECT_TRUE(t.input->WasReleased("Submit"));
}

TEST(InputActions, DefaultKeysReachTheirActions) {
    struct Case {
        SDL_Scancode key;
        std::vector<std::string> held;
    };
    // The expected lists are complete, so a key that also set off some other action would fail its
    // row. Q is bound to nothing and gives the empty list.
    const std::vector<Case> cases = {
        {SDL_SCANCODE_ESCAPE, {"Menu", "Cancel"}}, {SDL_SCANCODE_SPACE, {"Jump", "Submit"}},
        {SDL_SCANCODE_RSHIFT, {"Jump"}},           {SDL_SCANCODE_KP_0, {"Jump"}},
        {SDL_SCANCODE_RETURN, {"Submit"}},         {SDL_SCANCODE_W, {"Move Up"}},
        {SDL_SCANCODE_KP_5, {"Move Down"}},        {SDL_SCANCODE_LEFT, {"Move Left"}},
        {SDL_SCANCODE_KP_6, {"Move Right"}},       {SDL_SCANCODE_Q, {}},
    };
    InputTestWorld t;
    for (const auto& c : cases) {
        InputTestWorld::Key(c.key, true);
        t.Step();
        EXPECT_EQ(HeldActions(*t.input), c.held) << SDL_GetScancodeName(c.key);
        // One world serves all the cases, so each key is let go and stepped before the next one is
        // pressed; otherwise its actions would show up in the following row.
        InputTestWorld::Key(c.key, false);
        t.Step();
    }
}

TEST(InputActions, MoveIsComposedOfTheFourDirectionsAndClampedToUnitLength) {
    InputTestWorld t;
    InputTestWorld::Key(SDL_SCANCODE_D, true);
    t.Step();
    EXPECT_EQ(t.input->Move(), glm::vec2(1.0f, 0.0f));
    InputTestWorld::Key(SDL_SCANCODE_W, true);
    t.Step();
    // Right and up together make (1, 1) with a length of about 1.414. Cutting that to length 1
    // gives 0.7071 on both axes, so diagonal movement is no faster than straight movement.
    EXPECT_NEAR(t.input->Move().x, 0.7071f, 1e-3f);
    EXPECT_NEAR(t.input->Move().y, 0.7071f, 1e-3f);
    InputTestWorld::Key(SDL_SCANCODE_A, true);  // left and right cancel out
    t.Step();
    EXPECT_NEAR(t.input->Move().x, 0.0f, 1e-6f);
    EXPECT_NEAR(t.input->Move().y, 1.0f, 1e-6f);
}

TEST(InputDevices, KeyPressAfterControllerInputMakesTheKeyboardActive) {
    InputTestWorld t;
    VirtualController pad;
    t.Step();
    // A connected pad does not become the active device by being there; that takes input from it.
    EXPECT_EQ(t.input->ActiveDevice().deviceClass, DeviceClass::None);

    // This event reaches the input system through the queue and names the pad by its SDL instance
    // id, which ties the press to a device.
    InputTestWorld::PadButton(pad.InstanceId(), SDL_CONTROLLER_BUTTON_A, true);
    t.Step();
    EXPECT_EQ(t.input->ActiveDevice().deviceClass, DeviceClass::Controller);
    EXPECT_TRUE(t.input->WasPressed("Submit"));

    InputTestWorld::Key(SDL_SCANCODE_S, true);
    t.Step();
    EXPECT_EQ(t.input->ActiveDevice().deviceClass, DeviceClass::Keyboard);
    EXPECT_EQ(t.input->ActiveDevice().name, "Keyboard");
    EXPECT_TRUE(t.input->LastInputThisFrame().has_value());

    t.Step();  // no new input: the keyboard stays active, nothing new this frame
    EXPECT_EQ(t.input->ActiveDevice().deviceClass, DeviceClass::Keyboard);
    EXPECT_FALSE(t.input->AnyInputThisFrame());
}

TEST(InputDevices, VirtualControllerDrivesActionsThroughItsMapping) {
    InputTestWorld t;
    VirtualController pad;
    // This step takes in the pad's arrival, so it comes before the device list is read and before
    // any button is used.
    t.Step();
    auto devices = t.input->ConnectedDevices();
    ASSERT_TRUE(std::any_of(devices.begin(), devices.end(),
                            [](const DeviceInfo& d) { return d.deviceClass == DeviceClass::Controller; }));

    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    t.Step();
    EXPECT_TRUE(t.input->WasPressed("Jump"));
    EXPECT_TRUE(t.input->WasPressed("Submit"));
    EXPECT_EQ(t.input->ActiveDevice().deviceClass, DeviceClass::Controller);
    EXPECT_EQ(t.input->ActiveDevice().name, "Virtual Controller");
    // The release waits in the queue and is taken in by the next step together with the Back
    // press. This is why Cancel alone is held there.
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);

    pad.Button(SDL_CONTROLLER_BUTTON_BACK, true);
    t.Step();
    EXPECT_EQ(HeldActions(*t.input), (std::vector<std::string>{"Cancel"}));
    pad.Button(SDL_CONTROLLER_BUTTON_BACK, false);

    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    t.Step();
    // A trigger is an axis, yet a full pull counts as a press of the action bound to it.
    EXPECT_TRUE(t.input->WasPressed("NextPage"));
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);

    // Stick up is negative y in SDL; the move's y points up.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);
    t.Step();
    EXPECT_NEAR(t.input->Move().y, 1.0f, 1e-3f);
    EXPECT_TRUE(t.input->IsHeld("Move Up"));

    // Inside the dead zone the stick reads as rest.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -0.1f);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f);
    t.Step();
    // The comparison is exact: within the dead zone the move has to be zero and not merely small,
    // or a worn stick would cause drift.
    EXPECT_EQ(t.input->Move(), glm::vec2(0.0f));

    // A half push moves slowly but does not yet count as a held direction.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.5f);
    t.Step();
    // The bounds show that a half push gives a value well above rest but below the raw 0.5.
    EXPECT_GT(t.input->Move().x, 0.2f);
    EXPECT_LT(t.input->Move().x, 0.5f);
    EXPECT_FALSE(t.input->IsHeld("Move Right"));
}

TEST(InputDevices, UnpluggedControllerLeavesNoHeldInputAndDisappears) {
    InputTestWorld t;
    // Held by a pointer so that the test can unplug the pad halfway through by destroying it.
    auto pad = std::make_unique<VirtualController>();
    t.Step();
    pad->Button(SDL_CONTROLLER_BUTTON_A, true);
    t.Step();
    ASSERT_TRUE(t.input->IsHeld("Jump"));
    pad.reset();
    // The test never lets the button go, so the end of Jump has to come from the pad's removal.
    // Without that the action would stay held for good.
    t.Step();
    EXPECT_FALSE(t.input->IsHeld("Jump"));
    for (const auto& d : t.input->ConnectedDevices())
        EXPECT_NE(d.deviceClass, DeviceClass::Controller) << d.name;
}

TEST(InputDevices, FlightStickHasItsOwnClassAndAGenericLayout) {
    InputTestWorld t;
    VirtualController stick(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 2, 4, 1);
    t.Step();
    // The number is a plain joystick button index here, not one of SDL's named controller buttons
    // as in the tests above.
    stick.Button(0, true);
    t.Step();
    EXPECT_EQ(t.input->ActiveDevice().deviceClass, DeviceClass::FlightStick);
    EXPECT_TRUE(t.input->WasPressed("Jump"));
    stick.Axis(0, -1.0f);
    t.Step();
    EXPECT_NEAR(t.input->Move().x, -1.0f, 1e-3f);
}

TEST(InputDevices, RemoteKeysAndAKeyboardFlaggedAsRemote) {
    InputTestWorld t;
    InputTestWorld::Key(SDL_SCANCODE_AC_BACK, true);
    t.Step();
    EXPECT_EQ(t.input->ActiveDevice().deviceClass, DeviceClass::Remote);
    EXPECT_TRUE(t.input->WasPressed("Cancel"));
    // The remote's back key does less than Escape, which sets off both Menu and Cancel.
    EXPECT_FALSE(t.input->IsHeld("Menu"));
    InputTestWorld::Key(SDL_SCANCODE_AC_BACK, false);

    // From here on ordinary key events count as coming from a remote, so Return and Down make
    // Remote the active class where they would otherwise make it Keyboard.
    t.input->SetKeyboardIsRemote(true);
    InputTestWorld::Key(SDL_SCANCODE_RETURN, true);
    InputTestWorld::Key(SDL_SCANCODE_DOWN, true);
    t.Step();
    EXPECT_EQ(t.input->ActiveDevice().deviceClass, DeviceClass::Remote);
    EXPECT_TRUE(t.input->WasPressed("Submit"));
    EXPECT_TRUE(t.input->WasPressed("Move Down"));
    InputTestWorld::Key(SDL_SCANCODE_Q, true);  // a remote has no such key
    t.Step();
    // Return and Down are still held from the step before, but that is not new input. The ignored
    // Q must not count as input either.
    EXPECT_FALSE(t.input->AnyInputThisFrame());
}

TEST(InputDevices, EveryEventReachesTheListenersInOrder) {
    InputTestWorld t;
    std::vector<Uint32> seen;
    int id = t.input->AddEventListener([&](const SDL_Event& e) {
        // Keeps to the two event types the test sends, because SDL can put events of its own into
        // the queue.
        if (e.type == SDL_QUIT || e.type == SDL_KEYDOWN) seen.push_back(e.type);
    });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL copies the event into its queue, so the same variable can be pushed again further down.
    SDL_PushEvent(&quit);
    InputTestWorld::Key(SDL_SCANCODE_A, true);
    t.Step();
    EXPECT_EQ(seen, (std::vector<Uint32>{SDL_QUIT, SDL_KEYDOWN}));
    // Once removed, the listener must not be called again; its lambda refers to locals of this
    // test.
    t.input->RemoveEventListener(id);
    SDL_PushEvent(&quit);
    t.Step();
    EXPECT_EQ(seen.size(), 2u);
}

TEST(InputBindings, RebindingIsKeptInThePreferencesAndResetRemovesIt) {
    // Declared outside both blocks because it has to outlive the two worlds: what the first one
    // saves is what the second one reads.
    PreferencesStore prefs(std::string(PreferencesStore::kMemoryOnly));
    {
        InputTestWorld t({}, &prefs);
        ASSERT_TRUE(t.input->Rebind("Jump", Binding::Key(SDL_SCANCODE_J)));
        // An unknown action name is refused with false, and no new action is made for it.
        EXPECT_FALSE(t.input->Rebind("Jmup", Binding::Key(SDL_SCANCODE_J)));
        InputTestWorld::Key(SDL_SCANCODE_SPACE, true);
        t.Step();
        EXPECT_FALSE(t.input->IsHeld("Jump"));   // the old key no longer jumps...
        EXPECT_TRUE(t.input->IsHeld("Submit"));  // ...but still does its other job
        // The key is let go and stepped before this world ends, as SDL's event queue is shared by
        // the whole process and the next world reads from it too.
        InputTestWorld::Key(SDL_SCANCODE_SPACE, false);
        t.Step();
        EXPECT_TRUE(prefs.HasKey("input.bindings"));
    }
    {
        InputTestWorld t({}, &prefs);  // a later run reads them back
        InputTestWorld::Key(SDL_SCANCODE_J, true);
        t.Step();
        EXPECT_TRUE(t.input->IsHeld("Jump"));
        InputTestWorld::Key(SDL_SCANCODE_J, false);
        // Controller bindings were not touched by a key rebind.
        const auto& bindings = t.input->Action("Jump")->Bindings();
        EXPECT_NE(std::find(bindings.begin(), bindings.end(), Binding::Pad(Control::Action1)),
                  bindings.end());
        // Takes effect at once in the running world and removes the saved entry as well, so a
        // later start would not bring the J key back.
        t.input->ResetBindings();
        EXPECT_FALSE(prefs.HasKey("input.bindings"));
        InputTestWorld::Key(SDL_SCANCODE_SPACE, true);
        t.Step();
        EXPECT_TRUE(t.input->IsHeld("Jump"));
        InputTestWorld::Key(SDL_SCANCODE_SPACE, false);
        t.Step();
    }
}

TEST(InputBindings, DamagedSavedBindingsFallBackToDefaultsWithAWarning) {
    struct Case {
        const char* saved;
        const char* warning;
    };
    // The rows fail at different depths: text that does not parse, a key name nobody knows, an
    // action nobody knows, and a value that is a string where a list belongs.
    const Case cases[] = {
        {"not json", "not JSON"},
        {R"({"Jump": ["Key:NoSuchKey"]})", "unreadable binding"},
        {R"({"Fly": ["Key:F"]})", "unknown action"},
        {R"({"Jump": "Key:J"})", "not a list"},
    };
    for (const auto& c : cases) {
        PreferencesStore prefs(std::string(PreferencesStore::kMemoryOnly));
        prefs.SetString("input.bindings", c.saved);
        // The capture has to be in place before the world is built, since the saved text is read
        // and warned about during that construction.
        LogCapture log;
        InputTestWorld t({}, &prefs);
        EXPECT_TRUE(log.Contains(c.warning)) << c.saved;
        // Damaged text must leave the whole set at its defaults, not just get a warning into the
        // log.
        EXPECT_TRUE(t.input->Actions().IsDefault()) << c.saved;
    }
}

TEST(InputBindings, TextFormRoundTripsAndRejectsNonsense) {
    // Covers plain and keypad keys as well as a trigger and a stick direction, so both the Key and
    // the Pad form go through text and back.
    for (const Binding& b : {Binding::Key(SDL_SCANCODE_LSHIFT), Binding::Key(SDL_SCANCODE_KP_0),
                             Binding::Pad(Control::RightTrigger), Binding::Pad(Control::LeftStickDown)}) {
        auto parsed = Binding::Parse(b.ToString());
        ASSERT_TRUE(parsed.has_value()) << b.ToString();
        EXPECT_EQ(*parsed, b) << b.ToString();
    }
    // The rejected forms are an empty text, a kind with nothing after it, a control that does not
    // exist, a name without a kind, a number beyond SDL's scancodes and an unknown kind.
    for (const char* bad : {"", "Key:", "Pad:Action9", "Space", "Key:#99999", "Mouse:Left"})
        EXPECT_FALSE(Binding::Parse(bad).has_value()) << bad;
}

}  // namespace
}  // namespace engine
