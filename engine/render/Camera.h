#pragma once
// A camera draws the layers in its culling mask into its viewport rectangle, looking along its
// object's +Z. Cameras draw in ascending depth; one that clears depth only draws over the ones
// before it (an effects camera over the main one).
//   {"type": "Camera", "fieldOfView": 60, "near": 0.3, "far": 1000, "orthographic": false,
//    "orthographicSize": 5, "viewport": [0, 0, 1, 1], "cullingMask": -1, "clearFlags": "sky",
//    "backgroundColor": "#304878", "depth": 0, "main": false}
#include <glm/glm.hpp>

#include <vector>

#include "engine/core/TypeRegistry.h"

namespace engine {

enum class ClearFlags { Sky, Color, Depth, Nothing };

template <>
struct EnumNames<ClearFlags> {
    static constexpr std::pair<const char*, ClearFlags> values[] = {{"sky", ClearFlags::Sky},
                                                                    {"color", ClearFlags::Color},
                                                                    {"depth", ClearFlags::Depth},
                                                                    {"nothing", ClearFlags::Nothing}};
};

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class Camera : public Component {
    ENGINE_COMPONENT(Camera, Component)
  public:
    bool orthographic = false;
    float fieldOfView = 60.0f;      ///< vertical, degrees; wider shows more but shrinks what is followed
    float orthographicSize = 5.0f;  ///< half the view height in world units, orthographic only
    float nearClip = 0.3f;          ///< world units; smaller keeps close props but costs depth precision
    float farClip = 1000.0f;        ///< world units
    glm::vec4 viewport{0.0f, 0.0f, 1.0f,
                       1.0f};  ///< x, y, width, height as fractions of the target, from bottom left
    int32_t cullingMask = -1;  ///< bit per layer drawn
    ClearFlags clearFlags = ClearFlags::Sky;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};  ///< for clearFlags "color"
    float depth = 0.0f;                                   ///< draw order; higher draws later, on top
    bool main = false;                                    ///< the main camera, whatever its name

    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1; }
    // The aspect ratio of this camera's viewport on a target of that size.
    float Aspect(int targetWidth, int targetHeight) const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // View from a world matrix other than the transform's (interpolated drawing); scale is ignored.
    static glm::mat4 ViewFromWorld(const glm::mat4& world);

    // Viewport coordinates: x, y 0..1 from bottom left, z the distance in front of the camera.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world, float aspect) const;
    Ray ViewportPointToRay(const glm::vec2& viewportPoint, float aspect) const;

    // The main camera: one flagged `main`, else the one on the object "Main Camera", else the
    // enabled camera with the lowest depth; null when none is enabled (or the world has no
    // VisibilitySystem, which keeps the world's cameras).
    static Camera* Main(const World& world);

    static void Describe(TypeBuilder<Camera>& t) {
        t.Field("orthographic", &Camera::orthographic);
        t.Field("fieldOfView", &Camera::fieldOfView);
        t.Field("orthographicSize", &Camera::orthographicSize);
        t.Field("near", &Camera::nearClip);
        t.Field("far", &Camera::farClip);
        t.Field("viewport", &Camera::viewport);
        t.Field("cullingMask", &Camera::cullingMask);
        t.Field("clearFlags", &Camera::clearFlags);
        t.Field("backgroundColor", &Camera::backgroundColor);
        t.Field("depth", &Camera::depth);
        t.Field("main", &Camera::main);
    }

  private:
    friend class RenderSystem;
    glm::mat4 drawCorrection_{1.0f};
    uint64_t correctionFrame_ = 0;
};

}  // namespace engine
