#pragma once
// Shows the on-screen controls while the player plays by touch and hides them while another device
// is in use: they stay hidden until the next touch, appear with it, and go away when a key, a
// controller or a remote gives input. Put it on the object that holds the on-screen controls, or
// name them in `controls`.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class InputSystem;

class TouchManager : public Component {
    ENGINE_COMPONENT(TouchManager, Component)
  public:
    std::vector<Ref<Object>> controls;  ///< objects shown and hidden; empty: every child of this object
    bool startHidden = true;            ///< hidden until the first touch
    bool autoHide = true;               ///< follow the device in use each frame

    void ShowControls();
    void HideControls();
    // Hides them now and shows them again at the next touch, even with autoHide off.
    void HideControlsUntilTouch();
    bool ControlsShown() const { return shown_; }

    void OnCreate() override;
    void OnFirstFrame() override;

    // Called by the input system at the start of each frame, before the controls read the
    // pointers, so the touch that reveals them also works them.
    void FrameStart(const InputSystem& input);

    static void Describe(TypeBuilder<TouchManager>& t);

  private:
    void Apply(bool shown);

    bool shown_ = true;
    bool armed_ = false;
    bool touched_ = false;  // a touch has shown the controls
};

}  // namespace engine
