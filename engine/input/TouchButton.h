#pragma once
// An on-screen button that holds an action ("Jump", "Menu") while a finger that landed on it stays
// down, wherever the finger slides: a thumb rolling off a jump button keeps the jump held.
// Placed like the stick: normalised screen coordinates, size a fraction of the shorter side.
#include <string>

#include "engine/input/TouchControl.h"

namespace engine {

class TouchButton : public TouchControl {
    ENGINE_COMPONENT(TouchButton, TouchControl)
  public:
    std::string action = "Jump";
    glm::vec2 center{0.86f, 0.25f};
    float radius = 0.09f;  ///< fraction of the screen's shorter side; the touch area and the image
    bool visible = true;
    std::string idleSprite;  ///< content paths; empty draws nothing
    std::string pressedSprite;

    bool IsHeld() const { return fingerId_ != 0; }

    void ProcessPointers(std::span<Pointer> pointers, glm::vec2 screenPixels) override;
    void Release() override { fingerId_ = 0; }
    std::string_view HeldAction() const override {
        return IsHeld() ? std::string_view(action) : std::string_view();
    }

    static void Describe(TypeBuilder<TouchButton>& t);

  private:
    int64_t fingerId_ = 0;
};

}  // namespace engine
