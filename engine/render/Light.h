#pragma once
// The sun: one directional light shining along its object's +Z, with a shadow map that follows
// the main camera. With several enabled lights the brightest one is used.
//   {"type": "Light", "color": "#fff4e0", "intensity": 1, "shadows": true, "shadowStrength": 0.6,
//    "shadowDistance": 40, "shadowResolution": 1024}
#include <glm/glm.hpp>

#include <vector>

#include "engine/core/TypeRegistry.h"

namespace engine {

class Light : public Component {
    ENGINE_COMPONENT(Light, Component)
  public:
    glm::vec4 color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;           ///< multiplies the colour
    bool shadows = true;              ///< cast shadows from renderers that cast them
    float shadowStrength = 0.6f;      ///< 0 no darkening .. 1 shadowed areas get ambient light only
    float shadowDistance = 40.0f;     ///< world units covered around the camera's view; larger blurs shadows
    int32_t shadowResolution = 1024;  ///< shadow map texels per side; 2048 is sharper and costs fill rate
    float shadowBias = 0.0015f;       ///< depth offset against acne, in shadow-map depth units

    glm::vec3 Direction() const;

    // The light the renderer uses in `world`: the brightest enabled one, or null.
    static Light* Main(const World& world);

    static void Describe(TypeBuilder<Light>& t) {
        t.Field("color", &Light::color);
        t.Field("intensity", &Light::intensity);
        t.Field("shadows", &Light::shadows);
        t.Field("shadowStrength", &Light::shadowStrength);
        t.Field("shadowDistance", &Light::shadowDistance);
        t.Field("shadowResolution", &Light::shadowResolution);
        t.Field("shadowBias", &Light::shadowBias);
    }
};

}  // namespace engine
