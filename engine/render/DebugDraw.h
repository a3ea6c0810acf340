#pragma once
// Lines drawn over the scene for debugging (collider outlines, rays). Lines last one frame unless
// given a duration in real seconds. Owned by the render system; without one (headless) there is
// nothing to draw with and DebugDraw::Of returns null.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

#include "engine/render/Bounds.h"

namespace engine {

class World;

class DebugDraw {
  public:
    struct Line {
        glm::vec3 a{0.0f};
        glm::vec3 b{0.0f};
        glm::vec4 color{1.0f};
        double expires = 0.0;  // real time; 0: this frame only
        uint64_t frame = 0;
    };

    static DebugDraw* Of(World& world);

    /// While off, every call is ignored (a key switches collider outlines on and off).
    bool enabled = true;
    /// Lines beyond this many in one frame are dropped, so a runaway caller cannot eat memory.
    size_t maxLines = 200000;

    void DrawLine(const glm::vec3& a, const glm::vec3& b, const glm::vec4& color = glm::vec4(1.0f),
                  float seconds = 0.0f);
    void DrawRay(const glm::vec3& origin, const glm::vec3& direction,
                 const glm::vec4& color = glm::vec4(1.0f), float seconds = 0.0f);
    // An oriented box: centre, full size, rotation.
    void DrawBox(const glm::vec3& center, const glm::vec3& size, const glm::quat& rotation,
                 const glm::vec4& color = glm::vec4(1.0f), float seconds = 0.0f);
    void DrawBounds(const Bounds& bounds, const glm::vec4& color = glm::vec4(1.0f), float seconds = 0.0f);
    // Three great circles.
    void DrawSphere(const glm::vec3& center, float radius, const glm::vec4& color = glm::vec4(1.0f),
                    float seconds = 0.0f);
    // A capsule between two sphere centres.
    void DrawCapsule(const glm::vec3& a, const glm::vec3& b, float radius,
                     const glm::vec4& color = glm::vec4(1.0f), float seconds = 0.0f);

    const std::vector<Line>& Lines() const { return lines_; }
    // Called by the render system at the start of a frame: drops lines whose time is over.
    void BeginFrame(uint64_t frame, double realTime);
    void Clear() { lines_.clear(); }

  private:
    void Circle(const glm::vec3& center, const glm::vec3& axisA, const glm::vec3& axisB, float radius,
                const glm::vec4& color, float seconds, float fromAngle = 0.0f, float toAngle = 360.0f);

    std::vector<Line> lines_;
    uint64_t frame_ = 0;
    double realTime_ = 0.0;
};

}  // namespace engine
