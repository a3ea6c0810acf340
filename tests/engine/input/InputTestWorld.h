/*
 * Pushes hand-made SDL events into SDL's queue and steps an engine world, so tests can exercise
 * input without a device. A pushed event waits until a frame runs, so a test pushes first, then
 * calls Step, then asks input for the result. The queue belongs to the process and not to a world,
 * so the event helpers can be static. VirtualController works one level lower: it sets the state
 * of a virtual joystick, and SDL makes the events from it.
 */
#pragma once
// A world with an input system, and helpers that feed it SDL events the way a real device would.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine::testing {

class InputTestWorld {
  public:
    explicit InputTestWorld(InputSettings settings = {}, PreferencesStore* prefs = nullptr) {
        input = world.AddSystem<InputSystem>(world, std::move(settings), prefs);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
    }

    // Sets the scancode and leaves the keycode and modifiers zero, so the event names the key by
    // its physical position alone.
    static void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // SDL's controller events carry the instance id, not the device index;
    // VirtualController::InstanceId gives the right kind.
    static void PadButton(SDL_JoystickID which, SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = which;
        e.cbutton.button = static_cast<Uint8>(button);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // x, y in normalised window coordinates (y down).
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static void MouseButton(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // The event's own button mask stays zero, so a drag has to be begun by an earlier MouseButton
    // call.
    static void MouseMove(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    World world;
    InputSystem* input = nullptr;
};

// A controller made by SDL itself, as if one were plugged in; unplugged when this goes.
class VirtualController {
  public:
    explicit VirtualController(SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMECONTROLLER, int axes = 6,
                               int buttons = 15, int hats = 0) {
        index_ = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
        // EXPECT rather than ASSERT, because ASSERT's return statement does not compile in a
        // constructor.
        EXPECT_GE(index_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index_);
        EXPECT_NE(joystick_, nullptr) << SDL_GetError();
    }
    ~VirtualController() {
        if (joystick_) SDL_JoystickClose(joystick_);
        SDL_JoystickDetachVirtual(index_);
    }
    SDL_JoystickID InstanceId() const { return SDL_JoystickInstanceID(joystick_); }
    void Button(int button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0); }
    void Axis(int axis, float value) {
        // Takes -1 to 1: 0.5 gives 16383.5, cut to 16383, and -1 gives -32767. A value such as 2
        // would not fit a Sint16.
        SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value * 32767.0f));
    }

  private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace engine::testing
