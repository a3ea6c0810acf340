// The game's action set (names, order and default bindings) and the input prefabs.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/input/DefaultActions.h"
#include "game/input/RegisterGameInputTypes.h"
#include "game/services/RegisterServicesTypes.h"
#include "tests/game/input/InputTestStage.h"

namespace game::testing {
namespace {

using engine::Binding;
using engine::Control;

// Checks the default action set, the binding members that read it, and the two input prefabs. This
// helper turns bindings into text in their given order, so a mismatch in content or order shows up
// as readable strings. The member test then drives a staged world with scripted devices, one frame
// at a time, and looks at the relay's bindings. The prefab test loads the real content files
// instead, validates them, and runs one frame before it checks links that are made at run time.
std::vector<std::string> Texts(const std::vector<Binding>& bindings) {
    std::vector<std::string> out;
    for (const Binding& b : bindings) out.push_back(b.ToString());
    return out;
}

// Some inputs serve several actions on purpose of the table: Space is in Jump and Submit, Escape
// in Menu and Cancel, and Action1 in Jump and Submit.
TEST(TavoDorlaboxPadlinkBindings, ActionsAndDefaultBindingsAreTheGamesInTheirOrder) {
    auto K = [](SDL_Scancode code) { return Binding::Key(code); };
    auto P = [](Control control) { return Binding::Pad(control); };
    struct Expected {
        const char* name;
        std::vector<Binding> bindings;
    };
    // Shift and Control are either key of the pair; a remote's back key is the controller's Back.
    const std::vector<Expected> expected = {
        {"Menu", {P(Control::Start), K(SDL_SCANCODE_ESCAPE)}},
        {"Jump",
         {K(SDL_SCANCODE_SPACE), K(SDL_SCANCODE_LSHIFT), K(SDL_SCANCODE_RSHIFT), K(SDL_SCANCODE_LCTRL),
          K(SDL_SCANCODE_RCTRL), K(SDL_SCANCODE_KP_0), P(Control::Action1), P(Control::Action2),
          P(Control::Action3), P(Control::Action4)}},
        {"Move Left",
         {K(SDL_SCANCODE_LEFT), K(SDL_SCANCODE_A), K(SDL_SCANCODE_KP_4), P(Control::LeftStickLeft),
          P(Control::DPadLeft)}},
        {"Move Right",
         {K(SDL_SCANCODE_RIGHT), K(SDL_SCANCODE_D), K(SDL_SCANCODE_KP_6), P(Control::LeftStickRight),
          P(Control::DPadRight)}},
        {"Move Up",
         {K(SDL_SCANCODE_UP), K(SDL_SCANCODE_W), K(SDL_SCANCODE_KP_8), P(Control::LeftStickUp),
          P(Control::DPadUp)}},
        {"Move Down",
         {K(SDL_SCANCODE_DOWN), K(SDL_SCANCODE_S), K(SDL_SCANCODE_KP_5), P(Control::LeftStickDown),
          P(Control::DPadDown)}},
        {"NextPage", {P(Control::RightBumper), P(Control::RightTrigger)}},
        {"PrevPage", {P(Control::LeftBumper), P(Control::LeftTrigger)}},
        {"Submit", {P(Control::Action1), K(SDL_SCANCODE_RETURN), K(SDL_SCANCODE_SPACE)}},
        {"Cancel", {P(Control::Action2), K(SDL_SCANCODE_ESCAPE), P(Control::Back)}},
        {"Option1", {P(Control::Action4), K(SDL_SCANCODE_Y), K(SDL_SCANCODE_TAB)}},
        {"Option2", {P(Control::Action3), K(SDL_SCANCODE_X)}},
    };
    const engine::ActionSet set = engine::actions::MakeDefaultActionSet();
    // This must be fatal, because the loop indexes the expected table by the set's count.
    ASSERT_EQ(set.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < set.Count(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(set.At(i).Name(), expected[i].name);
        // One index addresses the set, the name table and the expected list, so inserting or
        // moving an action means changing them together.
        EXPECT_EQ(TavoDorlaboxPadlinkBindings::kActionNames[i], expected[i].name);
        EXPECT_EQ(Texts(set.At(i).DefaultBindings()), Texts(expected[i].bindings));
    }
}

// Scripts press actions by name, while the checks read them through pointers to members, so a
// member bound to the wrong action fails here.
TEST(TavoDorlaboxPadlinkBindings, MembersReadTheirActionsAndMoveIsBuiltFromTheDirections) {
    InputTestStage t;
    const TavoDorlaboxPadlinkBindings& b = t.relay->dorlaInputBindings;
    using Member = TavoDorlaboxPadlinkBindings::Action TavoDorlaboxPadlinkBindings::*;
    const std::pair<const char*, Member> members[] = {
        {"Menu", &TavoDorlaboxPadlinkBindings::Menu},
        {"Jump", &TavoDorlaboxPadlinkBindings::Jump},
        {"Move Left", &TavoDorlaboxPadlinkBindings::Left},
        {"Move Right", &TavoDorlaboxPadlinkBindings::Right},
        {"Move Up", &TavoDorlaboxPadlinkBindings::Up},
        {"Move Down", &TavoDorlaboxPadlinkBindings::Down},
        {"NextPage", &TavoDorlaboxPadlinkBindings::NextPage},
        {"PrevPage", &TavoDorlaboxPadlinkBindings::PrevPage},
        {"Submit", &TavoDorlaboxPadlinkBindings::Submit},
        {"Cancel", &TavoDorlaboxPadlinkBindings::Cancel},
        {"Option1", &TavoDorlaboxPadlinkBindings::Option1},
        {"Option2", &TavoDorlaboxPadlinkBindings::Option2},
    };
    // Pressing one action must leave the other eleven untouched, so a crossed or doubled link
    // shows up as well as a missing one.
    for (const auto& [action, member] : members) {
        SCOPED_TRACE(action);
        t.Script("keyboard", {0.0f, 0.0f}, {action});
        t.Step();
        for (const auto& [other, otherMember] : members) {
            // Both names are pointers into the same array, so comparing the pointers is enough to
            // tell whether this is the pressed action.
            EXPECT_EQ((b.*otherMember).IsHeld(), other == action) << other;
            // WasPressed is checked straight after the single frame in which the press arrives,
            // since it reports the press and not the hold.
            EXPECT_EQ((b.*otherMember).WasPressed(), other == action) << other;
        }
        // A script holds its actions until the next call, so an empty one releases this action
        // before the next is pressed.
        t.Script("keyboard", {0.0f, 0.0f});
        t.Step();
    }
    // The scripted stick stays at zero, so Move can only come from the two held directions. Left
    // and down give (-1, -1), scaled to length 1: 1 / sqrt(2) is about 0.7071 on each axis.
    t.Script("keyboard", {0.0f, 0.0f}, {"Move Left", "Move Down"});
    t.Step();
    EXPECT_NEAR(b.Move.Value().x, -0.7071f, 1e-3f);
    EXPECT_NEAR(b.Move.Value().y, -0.7071f, 1e-3f);
}

TEST(InputPrefabs, ValidateAndWireTheHandlerToItsRelay) {
    // Registration comes before validation and instantiation, since the prefabs contain components
    // of these game types.
    RegisterGameInputTypes();
    RegisterServicesTypes();
    const std::string root = std::string(TAVO_SOURCE_DIR) + "/content";
    for (const char* file : {"prefabs/PadlinkInputRelay.json", "prefabs/Padlink.json"}) {
        // A valid file gives an empty error list. The check is not fatal, so problems in one
        // prefab don't hide those in the other.
        auto errors = engine::ContentLibrary::ValidateFile(root, root + "/" + file);
        EXPECT_TRUE(errors.empty()) << file << ": " << ::testing::PrintToString(errors);
    }

    engine::World world;
    // SDL input is switched off, so real devices play no part in this test.
    world.AddSystem<engine::InputSystem>(world, engine::InputSettings{.useSdl = false});
    engine::ContentLibrary library(root);
    engine::Object* padlink = library.InstantiatePrefab(world, "Padlink");
    engine::Object* object = library.InstantiatePrefab(world, "PadlinkInputRelay");
    // Fatal, because both objects are dereferenced below.
    ASSERT_TRUE(padlink && object);
    auto* handler = object->GetComponent<TavoInputHandler>();
    auto* relay = object->GetComponent<TavoPadlinkRelay>();
    ASSERT_TRUE(handler && relay);
    // Handler and relay sit on the same object and must refer to each other; checking both
    // directions catches a link missing on either side.
    EXPECT_EQ(handler->padlinkRelay.Get(), relay);
    EXPECT_EQ(relay->inputHandler.Get(), handler);
    EXPECT_TRUE(relay->dorlaInputBindings.Jump.IsBound());
    world.Step(1.0f / 60.0f);
    // The touch manager is expected only after a frame has run, unlike the handler and relay links
    // above.
    EXPECT_NE(relay->touchManager.Get(), nullptr);
    EXPECT_FALSE(padlink->FindChild("TouchStickControl")->ActiveSelf());  // hidden until the first touch
    // The scene's stick options decide what is drawn; the images come from the relay.
    relay->SendVisibleJoystick(true);
    // FindChild also returns inactive children, as the check on the hidden stick above relies on.
    const auto* stick = padlink->FindChild("TouchStickControl")->GetComponent<engine::TouchStick>();
    EXPECT_EQ(stick->ringIdleSprite, "ui/stick_ring.png");
    EXPECT_EQ(stick->knobBusySprite, "ui/stick_knob.png");
}

}  // namespace
}  // namespace game::testing
