#pragma once
// The on-screen stick: a ring and a knob. The finger that grabs it drags the knob; the knob's
// offset from the ring's centre, over the ring's radius, is the stick's value, which the input
// system feeds to the move action as the left stick of the touch screen.
//
// Two switches shape it:
// - snapToFirstTouch: the ring jumps to wherever a finger lands inside the zone; off (static),
//   the ring stays at its rest position and the finger must land on it.
// - dragAlong: when the finger goes past the ring's edge the ring follows it; off (anchored),
//   the ring stays and the knob stops at the edge.
// Positions are normalised screen coordinates, (0, 0) bottom-left and (1, 1) top-right, like the
// anchors of the user interface; sizes are fractions of the screen's shorter side, so the stick is
// round and thumb-sized on any screen.
#include <string>

#include "engine/input/TouchControl.h"

namespace engine {

class TouchStick : public TouchControl {
    ENGINE_COMPONENT(TouchStick, TouchControl)
  public:
    bool dragAlong = false;        ///< the ring follows a finger past its edge (else the knob stops there)
    bool snapToFirstTouch = true;  ///< the ring jumps to where the finger lands (else it stays put)
    bool visible = true;           ///< drawn at all (it works either way)
    glm::vec2 restPosition{0.17f, 0.3f};  ///< ring centre while idle
    glm::vec2 zoneMin{0.0f, 0.0f};        ///< where a finger may grab a snapping stick
    glm::vec2 zoneMax{0.5f, 0.75f};
    /// Ring radius as a fraction of the screen's shorter side. Larger gives finer control but
    /// covers more of the stage.
    float radius = 0.12f;
    /// Knob diameter relative to the ring's.
    float knobSize = 0.5f;
    /// Radial dead zone as a fraction of the radius: a resting thumb does not drift.
    float deadZone = 0.1f;
    /// How far from a static ring's centre a finger still grabs it, in radii. Above 1 forgives
    /// a thumb that lands just outside the ring.
    float grabRadius = 1.4f;
    std::string ringIdleSprite;  ///< content paths of the images; empty draws nothing
    std::string ringBusySprite;
    std::string knobIdleSprite;
    std::string knobBusySprite;

    // The stick's value, length 0..1, y up.
    glm::vec2 Value() const { return value_; }
    bool IsBusy() const { return fingerId_ != 0; }
    // Where the ring and the knob are now, in normalised screen coordinates.
    glm::vec2 RingCenter() const { return IsBusy() ? ringCenter_ : restPosition; }
    glm::vec2 KnobCenter() const { return IsBusy() ? knobCenter_ : restPosition; }
    glm::vec2 StickValue() const override { return value_; }

    void ProcessPointers(std::span<Pointer> pointers, glm::vec2 screenPixels) override;
    void Release() override;

    static void Describe(TypeBuilder<TouchStick>& t);

  private:
    void Follow(glm::vec2 fingerPixels, glm::vec2 screenPixels);

    int64_t fingerId_ = 0;
    glm::vec2 ringCenter_{0.0f};
    glm::vec2 knobCenter_{0.0f};
    glm::vec2 value_{0.0f};
};

}  // namespace engine
