#pragma once
// A finger on the touch screen, or the mouse. Positions are normalised window coordinates:
// (0, 0) top-left, (1, 1) bottom-right, so they do not depend on the window's pixel size.
#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

inline constexpr int64_t kMousePointerId = -1;       // the mouse as a pointer of its own
inline constexpr int64_t kMouseTouchPointerId = -2;  // the mouse standing in for a finger

struct Pointer {
    int64_t id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 startPosition{0.0f};  // where it went down
    bool down = false;              // pressed (a finger is always down until its last frame)
    bool began = false;             // went down this frame
    bool ended = false;             // lifted this frame (a finger's last frame in the list)
    bool isTouch = false;
    bool claimed = false;  // taken by an on-screen control; the user interface ignores it
};

}  // namespace engine
