#pragma once
// What the heroine's controls read each frame: the two stick axes and the jump button, asked for by
// the names the input handler answers. In a stage they come from the input handler on
// "PadlinkInputRelay"; tests and tools put their own source in its place.
#include <string_view>

namespace game {

class PlayerInputSource {
  public:
    virtual ~PlayerInputSource() = default;
    /// "Horizontal" or "Vertical" in -1..1 (move overrides included); any other name reads 0.
    virtual float MyGetAxis(std::string_view axis) = 0;
    /// Whether the button ("Jump") is held this frame.
    virtual bool MyGetButton(std::string_view button) = 0;
};

}  // namespace game
