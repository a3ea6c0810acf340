/*
 * Hit-tests new touches against a circle and then follows the winning finger by id alone.
 * fingerId_ carries the hold between frames, with 0 meaning no finger.
 */
#include "engine/input/TouchButton.h"

#include <algorithm>

namespace engine {

void TouchButton::Describe(TypeBuilder<TouchButton>& t) {
    t.Field("action", &TouchButton::action);
    t.Field("center", &TouchButton::center);
    t.Field("radius", &TouchButton::radius);
    t.Field("visible", &TouchButton::visible);
    t.Field("idleSprite", &TouchButton::idleSprite);
    t.Field("pressedSprite", &TouchButton::pressedSprite);
}

void TouchButton::ProcessPointers(std::span<Pointer> pointers, glm::vec2 screenPixels) {
    screenPixels = glm::max(screenPixels, glm::vec2(1.0f));
    // While held, distance is not checked, so sliding off keeps the action. A finger that is up or
    // gone from the list ends the hold.
    if (fingerId_ != 0) {
        auto it = std::find_if(pointers.begin(), pointers.end(),
                               [&](const Pointer& p) { return p.id == fingerId_; });
        if (it != pointers.end()) it->claimed = true;
        if (it == pointers.end() || !it->down) fingerId_ = 0;
        return;
    }
    // Measured in pixels so the circle stays round: 0.09 on a 1920 by 1080 window gives 97.2
    // pixels.
    float radiusPixels = radius * std::min(screenPixels.x, screenPixels.y);
    for (Pointer& p : pointers) {
        // A tap shorter than a frame (began and ended together) still holds for this one frame.
        if (!p.isTouch || !p.began || p.claimed) continue;
        glm::vec2 at = detail::ToControlPixels(p.position, screenPixels);
        if (glm::length(at - center * screenPixels) > radiusPixels) continue;
        p.claimed = true;
        fingerId_ = p.id;
        return;
    }
}

}  // namespace engine
