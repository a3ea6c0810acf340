#pragma once
// The base of everything drawn: meshes, particles, 3D text. Showing and hiding a renderer is
// enabling and disabling the component (a blinking character, a pickup that flashes before it vanishes).
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/render/Bounds.h"

namespace engine {

class Renderer : public Component {
    ENGINE_COMPONENT(Renderer, Component)
  public:
    enum class Kind { Mesh, Particles, Text };
    explicit Renderer(Kind kind) : kind_(kind) {}

    Kind GetKind() const { return kind_; }
    // Drawn by some camera in the last frame the render system drew. Always false without one
    // (headless runs).
    bool IsVisible() const { return visible_; }
    // For what acts only while its renderer is on screen (an effect that animates only when seen):
    // IsVisible(), except that without a render system (headless runs, tests) every enabled
    // renderer counts, so the game plays as it would for a player.
    bool CountsAsVisible() const;
    // Inside the main camera's view as of this frame's update, whether or not anything is drawn:
    // the same answer with and without a window (enemies that charge only when seen, rocks that
    // break only on screen). Without a VisibilitySystem in the world it is always true.
    bool IsSeenByMainCamera() const;
    // The box around what this renderer draws, in world space; computed from the CPU-side data,
    // so it works headless too.
    virtual engine::Bounds Bounds() const = 0;

    // A hidden renderer is not on screen.
    void OnDisable() override;

  private:
    friend class RenderSystem;
    Kind kind_;
    bool visible_ = false;
    // Set by the render system for renderers below an Interpolated object, for one frame.
    glm::mat4 drawCorrection_{1.0f};
    uint64_t correctionFrame_ = 0;
    // The render system's record of how long the transform has stood still (shadow caching).
    uint32_t shadowSeenChanges_ = 0;
    uint16_t stillFrames_ = 0;
};

}  // namespace engine
