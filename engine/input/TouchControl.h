#pragma once
// The base of the on-screen controls (stick, buttons). While enabled and active, a control is
// registered with the input system, which hands it the frame's pointers at the start of every
// frame, before the actions are worked out, so a touch takes effect in the same frame.
#include <glm/glm.hpp>

#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Pointer.h"

namespace engine {

class TouchControl : public Component {
    ENGINE_COMPONENT(TouchControl, Component)
  public:
    // Takes the pointers it wants (marking them claimed) and updates itself. `screenPixels` is the
    // window size, for round shapes on non-square screens.
    virtual void ProcessPointers(std::span<Pointer> pointers, glm::vec2 screenPixels) = 0;
    // Lets go of any finger (the control was hidden or disabled).
    virtual void Release() = 0;

    // What the control feeds into this frame's input: a stick vector (length 0..1, y up) for the
    // touch screen's left stick, or the name of an action it holds.
    virtual glm::vec2 StickValue() const { return glm::vec2(0.0f); }
    virtual std::string_view HeldAction() const { return {}; }
};

namespace detail {
// Normalised window point (y down) to control space ((0, 0) bottom-left) in pixels.
inline glm::vec2 ToControlPixels(glm::vec2 windowNormalised, glm::vec2 screenPixels) {
    return {windowNormalised.x * screenPixels.x, (1.0f - windowNormalised.y) * screenPixels.y};
}
}  // namespace detail

}  // namespace engine
