#pragma once
// A named action ("Jump", "Submit") with its bindings and this frame's state. The state is worked
// out once per frame by the input system; reading it never changes it, so any number of readers
// in one frame see the same press.
#include <string>
#include <vector>

#include "engine/input/Binding.h"

namespace engine {

class InputAction {
  public:
    InputAction(std::string name, std::vector<Binding> defaults)
        : name_(std::move(name)), bindings_(defaults), defaults_(std::move(defaults)) {}

    const std::string& Name() const { return name_; }
    const std::vector<Binding>& Bindings() const { return bindings_; }
    const std::vector<Binding>& DefaultBindings() const { return defaults_; }
    bool HasDefaultBindings() const { return bindings_ == defaults_; }

    // Strongest of the bound inputs this frame, 0..1 (sticks and triggers are analog).
    float Value() const { return value_; }
    bool IsHeld() const { return held_; }
    // True in exactly the one frame in which the action went from not held to held.
    bool WasPressed() const { return pressed_; }
    bool WasReleased() const { return released_; }

  private:
    friend class ActionSet;
    std::string name_;
    std::vector<Binding> bindings_;
    std::vector<Binding> defaults_;
    float value_ = 0.0f;
    bool held_ = false;
    bool pressed_ = false;
    bool released_ = false;
};

}  // namespace engine
