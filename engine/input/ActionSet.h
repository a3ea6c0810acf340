#pragma once
// The actions the game reads, their bindings, and the two-axis move built from four of them.
// The input system owns one set (the defaults of DefaultActions.h) and evaluates it once per frame
// from the devices' states.
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <bitset>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace engine {

// Keys down now, and keys that went down during the frame (a tap shorter than a frame still
// counts as held for that frame). Indexed by SDL_Scancode.
struct KeyboardState {
    static constexpr int kKeyCount = 512;
    std::bitset<kKeyCount> down;
    std::bitset<kKeyCount> tapped;

    bool Held(int scancode) const {
        return scancode > 0 && scancode < kKeyCount && (down[scancode] || tapped[scancode]);
    }
};

// Everything one evaluation reads.
struct ActionInputs {
    const KeyboardState* keyboard = nullptr;
    std::span<const PadState* const> pads;
    // Per action index: nonzero when something holds the action by name (a script line, an
    // on-screen button). Shorter than the action list is fine.
    std::span<const unsigned char> forcedHeld;
};

class ActionSet {
  public:
    /// Analog value from which an action counts as held (0..1). Lower makes a light stick push
    /// navigate menus; higher needs a firmer push.
    float pressThreshold = 0.5f;

    InputAction& Add(std::string name, std::vector<Binding> defaults);
    int Count() const { return static_cast<int>(actions_.size()); }
    // -1 when there is no such action.
    int IndexOf(std::string_view name) const;
    const InputAction* Find(std::string_view name) const;
    const InputAction& At(int index) const { return actions_[index]; }
    const std::vector<InputAction>& All() const { return actions_; }

    // The two-axis move: x from left/right, y from down/up, each the difference of the two
    // actions' values, the whole clamped to length 1.
    void SetMoveActions(std::string_view left, std::string_view right, std::string_view down,
                        std::string_view up);
    glm::vec2 Move() const { return move_; }

    // Player rebinding. Rebind replaces the action's bindings of the same kind (keys or pad
    // controls) with `binding`; the others stay. Each returns false for an unknown action.
    bool Rebind(std::string_view action, const Binding& binding);
    bool AddBinding(std::string_view action, const Binding& binding);
    bool RemoveBinding(std::string_view action, const Binding& binding);
    bool SetBindings(std::string_view action, std::vector<Binding> bindings);
    void ResetBindings();
    bool IsDefault() const;

    // Bindings that differ from the defaults, as {"Jump": ["Key:Space", "Pad:Action1"], ...}.
    nlohmann::json SaveBindings() const;
    // Applies saved bindings over the defaults. A bad entry (unknown action, unreadable binding)
    // leaves that action at its defaults and is described in the returned list.
    std::vector<std::string> LoadBindings(const nlohmann::json& saved);

    void Evaluate(const ActionInputs& inputs);

  private:
    InputAction* FindMutable(std::string_view name);

    std::vector<InputAction> actions_;
    int moveLeft_ = -1, moveRight_ = -1, moveDown_ = -1, moveUp_ = -1;
    glm::vec2 move_{0.0f};
};

}  // namespace engine
