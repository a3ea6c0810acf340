#pragma once
// The game's action set: Menu, Jump, the four directions and the two-axis Move built from them,
// the page buttons, Submit, Cancel and the two options.
//
// The input library evaluates its own action set once per frame (default bindings, or the
// player's saved ones), and that set already holds exactly the game's actions, names and default
// bindings in the game's order. So this is a view onto it rather than a second set: members read
// the library's state of the current frame, and reading never changes it.
//
//   TavoDorlaboxPadlinkBindings bindings = TavoDorlaboxPadlinkBindings::CreateWithDefaultBindings(world);
//   if (bindings.Jump.WasPressed()) ...
//   glm::vec2 stick = bindings.Move.Value();
//
// Without an input system (a world built for a test of something else) every action reads idle.
#include <glm/glm.hpp>

#include <array>
#include <string_view>

namespace engine {
class ActionSet;
class World;
}  // namespace engine

namespace game {

class TavoDorlaboxPadlinkBindings {
  public:
    // One action of the set, by its place in the library's list.
    class Action {
      public:
        Action() = default;
        Action(const engine::ActionSet* set, int index) : set_(set), index_(index) {}
        bool IsHeld() const;      // held this frame
        bool WasPressed() const;  // went down this frame
        float Value() const;      // 0..1
        bool IsBound() const { return set_ && index_ >= 0; }

      private:
        const engine::ActionSet* set_ = nullptr;
        int index_ = -1;
    };

    // Left/Right as negative/positive X, Down/Up as negative/positive Y, at most length 1.
    class TwoAxisAction {
      public:
        TwoAxisAction() = default;
        explicit TwoAxisAction(const engine::ActionSet* set) : set_(set) {}
        glm::vec2 Value() const;

      private:
        const engine::ActionSet* set_ = nullptr;
    };

    /// The action names, in the order the set holds them.
    static constexpr std::array<std::string_view, 12> kActionNames = {
        "Menu",     "Jump",     "Move Left", "Move Right", "Move Up", "Move Down",
        "NextPage", "PrevPage", "Submit",    "Cancel",     "Option1", "Option2"};

    Action Menu;
    Action Jump;
    Action Left;
    Action Right;
    Action Up;
    Action Down;
    TwoAxisAction Move;
    Action NextPage;
    Action PrevPage;
    Action Submit;
    Action Cancel;
    Action Option1;
    Action Option2;

    // The set of the world's input system. An action the library lacks is logged once and reads
    // idle, so a broken binding table shows up in the log instead of as a dead button.
    static TavoDorlaboxPadlinkBindings CreateWithDefaultBindings(engine::World& world);
    static TavoDorlaboxPadlinkBindings CreateWithDefaultBindings(const engine::ActionSet& set);
};

}  // namespace game
