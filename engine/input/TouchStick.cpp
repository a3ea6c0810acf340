/*
 * Turns one finger into a stick vector. ProcessPointers looks for a finger to grab while fingerId_
 * is 0 and afterwards tracks that id, passing its position to Follow, which places ring and knob
 * and computes the value. Distances are worked out in pixels to keep the ring round, and the
 * results are stored normalised.
 */
#include "engine/input/TouchStick.h"

#include <algorithm>

#include "engine/input/DeadZone.h"

namespace engine {

void TouchStick::Describe(TypeBuilder<TouchStick>& t) {
    t.Field("dragAlong", &TouchStick::dragAlong);
    t.Field("snapToFirstTouch", &TouchStick::snapToFirstTouch);
    t.Field("visible", &TouchStick::visible);
    t.Field("restPosition", &TouchStick::restPosition);
    t.Field("zoneMin", &TouchStick::zoneMin);
    t.Field("zoneMax", &TouchStick::zoneMax);
    t.Field("radius", &TouchStick::radius);
    t.Field("knobSize", &TouchStick::knobSize);
    t.Field("deadZone", &TouchStick::deadZone);
    t.Field("grabRadius", &TouchStick::grabRadius);
    t.Field("ringIdleSprite", &TouchStick::ringIdleSprite);
    t.Field("ringBusySprite", &TouchStick::ringBusySprite);
    t.Field("knobIdleSprite", &TouchStick::knobIdleSprite);
    t.Field("knobBusySprite", &TouchStick::knobBusySprite);
}

// The ring and knob centres can stay stale, since their accessors return restPosition while no
// finger is held.
void TouchStick::Release() {
    fingerId_ = 0;
    value_ = glm::vec2(0.0f);
}

void TouchStick::ProcessPointers(std::span<Pointer> pointers, glm::vec2 screenPixels) {
    // At least one pixel per side, because positions are divided by this size here and in Follow.
    screenPixels = glm::max(screenPixels, glm::vec2(1.0f));
    float radiusPixels = std::max(1.0f, radius * std::min(screenPixels.x, screenPixels.y));
    if (fingerId_ != 0) {
        auto it = std::find_if(pointers.begin(), pointers.end(),
                               [&](const Pointer& p) { return p.id == fingerId_; });
        if (it == pointers.end() || !it->down) {
            Release();
            if (it != pointers.end()) it->claimed = true;
            return;
        }
        it->claimed = true;
        Follow(detail::ToControlPixels(it->position, screenPixels), screenPixels);
        return;
    }
    glm::vec2 restPixels = restPosition * screenPixels;
    for (Pointer& p : pointers) {
        // Unlike the button, the stick also needs the finger to be still down, so a tap that
        // begins and ends in one frame does not grab it.
        if (!p.isTouch || !p.began || !p.down || p.claimed) continue;
        glm::vec2 at = detail::ToControlPixels(p.position, screenPixels);
        glm::vec2 normalised = at / screenPixels;
        bool grab = false;
        if (snapToFirstTouch) {
            grab = normalised.x >= zoneMin.x && normalised.x <= zoneMax.x && normalised.y >= zoneMin.y &&
                   normalised.y <= zoneMax.y;
            // The ring centre is the landing point itself, so the offset starts at zero.
            if (grab) ringCenter_ = normalised;
        } else {
            // With radius 0.12 and grabRadius 1.4 on a 1080-pixel shorter side, the ring is 129.6
            // pixels and the reach about 181.
            grab = glm::length(at - restPixels) <= radiusPixels * grabRadius;
            if (grab) ringCenter_ = restPosition;
        }
        if (!grab) continue;
        p.claimed = true;
        fingerId_ = p.id;
        Follow(at, screenPixels);
        return;
    }
}

void TouchStick::Follow(glm::vec2 fingerPixels, glm::vec2 screenPixels) {
    float radiusPixels = std::max(1.0f, radius * std::min(screenPixels.x, screenPixels.y));
    glm::vec2 ring = ringCenter_ * screenPixels;
    glm::vec2 offset = fingerPixels - ring;
    float distance = glm::length(offset);
    if (distance > radiusPixels) {
        // Shortens the offset to the radius, keeping its direction. With radius 100 and a finger
        // 300 to the right, edge is (100, 0); dragAlong then moves the ring 200 right, which puts
        // the knob under the finger.
        glm::vec2 edge = offset * (radiusPixels / distance);
        if (dragAlong) ring = fingerPixels - edge;  // the ring trails the finger at arm's length
        offset = edge;
    }
    ringCenter_ = ring / screenPixels;
    knobCenter_ = (ring + offset) / screenPixels;
    // The offset is at most one radius long by now, so the dead zone receives a vector of length 0
    // to 1.
    value_ = ApplyRadialDeadZone(offset / radiusPixels, deadZone, 1.0f);
}

}  // namespace engine
