/*
 * Builds the action set a player starts with: each action gets its name and a list of keys and
 * controls, and the four directions are then tied together as the move. The input system makes
 * this set first and lays the player's saved bindings over it.
 */
#include "engine/input/DefaultActions.h"

#include <SDL.h>

namespace engine::actions {

ActionSet MakeDefaultActionSet() {
    using B = Binding;
    ActionSet set;
    set.Add(std::string(kMenu), {B::Pad(Control::Start), B::Key(SDL_SCANCODE_ESCAPE)});
    // All four face buttons jump, so each of them also serves a menu action below: Action1
    // submits, Action2 cancels, Action3 and Action4 are the two options.
    set.Add(std::string(kJump),
            {B::Key(SDL_SCANCODE_SPACE), B::Key(SDL_SCANCODE_LSHIFT), B::Key(SDL_SCANCODE_RSHIFT),
             B::Key(SDL_SCANCODE_LCTRL), B::Key(SDL_SCANCODE_RCTRL), B::Key(SDL_SCANCODE_KP_0),
             B::Pad(Control::Action1), B::Pad(Control::Action2), B::Pad(Control::Action3),
             B::Pad(Control::Action4)});
    set.Add(std::string(kMoveLeft),
            {B::Key(SDL_SCANCODE_LEFT), B::Key(SDL_SCANCODE_A), B::Key(SDL_SCANCODE_KP_4),
             B::Pad(Control::LeftStickLeft), B::Pad(Control::DPadLeft)});
    set.Add(std::string(kMoveRight),
            {B::Key(SDL_SCANCODE_RIGHT), B::Key(SDL_SCANCODE_D), B::Key(SDL_SCANCODE_KP_6),
             B::Pad(Control::LeftStickRight), B::Pad(Control::DPadRight)});
    set.Add(std::string(kMoveUp), {B::Key(SDL_SCANCODE_UP), B::Key(SDL_SCANCODE_W), B::Key(SDL_SCANCODE_KP_8),
                                   B::Pad(Control::LeftStickUp), B::Pad(Control::DPadUp)});
    set.Add(std::string(kMoveDown),
            {B::Key(SDL_SCANCODE_DOWN), B::Key(SDL_SCANCODE_S), B::Key(SDL_SCANCODE_KP_5),
             B::Pad(Control::LeftStickDown), B::Pad(Control::DPadDown)});
    // Pages turn only from a controller by default; no key is bound to either direction.
    set.Add(std::string(kNextPage), {B::Pad(Control::RightBumper), B::Pad(Control::RightTrigger)});
    set.Add(std::string(kPrevPage), {B::Pad(Control::LeftBumper), B::Pad(Control::LeftTrigger)});
    set.Add(std::string(kSubmit),
            {B::Pad(Control::Action1), B::Key(SDL_SCANCODE_RETURN), B::Key(SDL_SCANCODE_SPACE)});
    // The back button of a controller or remote cancels, as players expect on a TV.
    set.Add(std::string(kCancel),
            {B::Pad(Control::Action2), B::Key(SDL_SCANCODE_ESCAPE), B::Pad(Control::Back)});
    // The keys named like the controller's Y and X buttons, plus Tab for the settings.
    set.Add(std::string(kOption1),
            {B::Pad(Control::Action4), B::Key(SDL_SCANCODE_Y), B::Key(SDL_SCANCODE_TAB)});
    set.Add(std::string(kOption2), {B::Pad(Control::Action3), B::Key(SDL_SCANCODE_X)});
    // The order here is left, right, down, up, while the actions above are added with up before
    // down.
    set.SetMoveActions(kMoveLeft, kMoveRight, kMoveDown, kMoveUp);
    return set;
}

}  // namespace engine::actions
