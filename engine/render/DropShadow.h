#pragma once
// A soft round shadow straight under its object, on whatever lit surface lies below: it tells the
// player where a jumping character or a floating object will come down, which the
// sun's slanting shadow does not. Projected in the surface shader (no ray cast, no extra draw);
// the nearest few to the camera are drawn.
//   {"type": "DropShadow", "radius": 0.5, "strength": 0.5, "fadeHeight": 6}
#include <glm/glm.hpp>

#include <cstdint>

#include "engine/core/TypeRegistry.h"

namespace engine {

class DropShadow : public Component {
    ENGINE_COMPONENT(DropShadow, Component)
  public:
    float radius = 0.5f;      ///< world units across the middle; the edge softens over the outer half
    float strength = 0.5f;    ///< 0 none .. 1 black, right under the object
    float fadeHeight = 6.0f;  ///< height above the surface where it has faded out; higher reads as far up

    // The most drawn in one frame; more are left out, the farthest from the camera first.
    static constexpr int kMaxDrawn = 4;

    static void Describe(TypeBuilder<DropShadow>& t) {
        t.Field("radius", &DropShadow::radius);
        t.Field("strength", &DropShadow::strength);
        t.Field("fadeHeight", &DropShadow::fadeHeight);
    }

  private:
    friend class RenderSystem;
    // Set by the render system below an Interpolated object, for one frame.
    glm::mat4 drawCorrection_{1.0f};
    uint64_t correctionFrame_ = 0;
};

}  // namespace engine
