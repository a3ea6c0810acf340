/*
 * Collects debug shapes as a flat list of coloured line segments. Every shape is broken down into
 * DrawLine calls, so the enabled switch and the line limit are applied in that one place.
 * BeginFrame supplies the frame number and clock that new lines are stamped with, and removes the
 * lines that have run out.
 */
#include "engine/render/DebugDraw.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

DebugDraw* DebugDraw::Of(World& world) {
    RenderSystem* system = world.GetSystem<RenderSystem>();
    return system ? &system->Debug() : nullptr;
}

void DebugDraw::BeginFrame(uint64_t frame, double realTime) {
    frame_ = frame;
    realTime_ = realTime;
    // An expiry of 0.0 marks a line that lives by frame number instead of by time. One drawn after
    // BeginFrame(10) is stamped 11, so it survives BeginFrame(11) and goes at BeginFrame(12).
    std::erase_if(lines_,
                  [&](const Line& l) { return l.expires == 0.0 ? l.frame < frame : l.expires <= realTime; });
}

void DebugDraw::DrawLine(const glm::vec3& a, const glm::vec3& b, const glm::vec4& color, float seconds) {
    // Timed lines that are still alive count towards the limit too.
    if (!enabled || lines_.size() >= maxLines) return;
    // Durations run from the time given to the last BeginFrame, not from the moment of the call.
    lines_.push_back({a, b, color, seconds > 0.0f ? realTime_ + seconds : 0.0, frame_ + 1});
}

void DebugDraw::DrawRay(const glm::vec3& origin, const glm::vec3& direction, const glm::vec4& color,
                        float seconds) {
    DrawLine(origin, origin + direction, color, seconds);
}

void DebugDraw::DrawBox(const glm::vec3& center, const glm::vec3& size, const glm::quat& rotation,
                        const glm::vec4& color, float seconds) {
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index choose the side on x, y and z: corner 5 is (+, -, +).
        glm::vec3 local((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        corners[i] = center + rotation * (local * size);
    }
    for (int i = 0; i < 8; ++i) {
        for (int bit : {1, 2, 4}) {
            // Corners joined by an edge differ in one bit. Going only from a clear bit to a set
            // one draws each of the 12 edges once.
            if (!(i & bit)) DrawLine(corners[i], corners[i | bit], color, seconds);
        }
    }
}

void DebugDraw::DrawBounds(const Bounds& bounds, const glm::vec4& color, float seconds) {
    DrawBox(bounds.Center(), bounds.Size(), glm::quat(1, 0, 0, 0), color, seconds);
}

void DebugDraw::Circle(const glm::vec3& center, const glm::vec3& axisA, const glm::vec3& axisB, float radius,
                       const glm::vec4& color, float seconds, float fromAngle, float toAngle) {
    constexpr int kSegments = 24;
    glm::vec3 previous;
    for (int i = 0; i <= kSegments; ++i) {
        // A full circle steps by 15 degrees and a half circle by 7.5; the inclusive loop end makes
        // the last point close the arc.
        float angle = glm::radians(fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / kSegments);
        glm::vec3 p = center + (axisA * std::cos(angle) + axisB * std::sin(angle)) * radius;
        if (i > 0) DrawLine(previous, p, color, seconds);
        previous = p;
    }
}

void DebugDraw::DrawSphere(const glm::vec3& center, float radius, const glm::vec4& color, float seconds) {
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    Circle(center, x, y, radius, color, seconds);
    Circle(center, y, z, radius, color, seconds);
    Circle(center, z, x, radius, color, seconds);
}

void DebugDraw::DrawCapsule(const glm::vec3& a, const glm::vec3& b, float radius, const glm::vec4& color,
                            float seconds) {
    glm::vec3 axis = b - a;
    float length = glm::length(axis);
    // Coinciding centres have no direction, so y is used and the capsule comes out as a sphere.
    glm::vec3 up = length > 1e-6f ? axis / length : glm::vec3(0, 1, 0);
    // The helper axis must not be nearly parallel to up, or the cross product would be too short
    // to normalize.
    glm::vec3 side = std::abs(up.y) < 0.9f ? glm::normalize(glm::cross(up, glm::vec3(0, 1, 0)))
                                           : glm::normalize(glm::cross(up, glm::vec3(1, 0, 0)));
    glm::vec3 other = glm::cross(up, side);
    Circle(a, side, other, radius, color, seconds);
    Circle(b, side, other, radius, color, seconds);
    for (const glm::vec3& d : {side, other}) {
        DrawLine(a + d * radius, b + d * radius, color, seconds);
        DrawLine(a - d * radius, b - d * radius, color, seconds);
        // From d over up to -d: the half circle bulges away from the other end, and -up does the
        // same at a.
        Circle(b, d, up, radius, color, seconds, 0.0f, 180.0f);
        Circle(a, d, -up, radius, color, seconds, 0.0f, 180.0f);
    }
}

}  // namespace engine
