/*
 * Turns a camera's settings and world pose into matrices, and converts points between world and
 * viewport with them. Both conversions take the aspect ratio from the caller, so it has to match
 * the one used for drawing. The main camera is picked in one pass over those the VisibilitySystem
 * holds.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/VisibilitySystem.h"

namespace engine {
float Camera::Aspect(int targetWidth, int targetHeight) const {
    // A 1920 x 1080 target with a viewport half as wide gives 960 / 1080, about 0.89; the lower
    // limits keep the division away from zero.
    float w = static_cast<float>(std::max(targetWidth, 1)) * std::max(viewport.z, 1e-4f);
    float h = static_cast<float>(std::max(targetHeight, 1)) * std::max(viewport.w, 1e-4f);
    return w / h;
}

glm::mat4 Camera::ViewFromWorld(const glm::mat4& world) {
    glm::vec3 x = glm::normalize(glm::vec3(world[0]));
    glm::vec3 y = glm::normalize(glm::vec3(world[1]));
    glm::vec3 z = glm::normalize(glm::vec3(world[2]));
    glm::mat4 rigid(glm::vec4(x, 0), glm::vec4(y, 0), glm::vec4(z, 0), world[3]);
    return glm::inverse(rigid);
}

glm::mat4 Camera::ViewMatrix() const {
    return ViewFromWorld(GetTransform().LocalToWorld());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    float nearPlane = std::max(nearClip, 1e-4f);
    // The far plane stays beyond the near one, since equal planes would divide by zero in the
    // projection.
    float farPlane = std::max(farClip, nearPlane + 1e-3f);
    if (orthographic) {
        float h = orthographicSize;
        float w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
    }
    float fov = glm::radians(std::clamp(fieldOfView, 1e-2f, 179.0f));
    return glm::perspectiveLH_NO(fov, aspect, nearPlane, farPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world, float aspect) const {
    glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix(aspect) * view;
    // In perspective, w is zero for a point in the camera's own plane; the viewport centre stands
    // in for the impossible division.
    if (std::abs(clip.w) < 1e-12f) return {0.5f, 0.5f, view.z};
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Ray Camera::ViewportPointToRay(const glm::vec2& p, float aspect) const {
    glm::mat4 inverse = glm::inverse(ProjectionMatrix(aspect) * ViewMatrix());
    glm::vec2 ndc = p * 2.0f - 1.0f;
    // The same viewport point is unprojected at both ends of the depth range, so the ray starts on
    // the near plane, not at the camera.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    return {a, glm::normalize(b - a)};
}

Camera* Camera::Main(const World& world) {
    auto* visibility = world.GetSystem<VisibilitySystem>();
    if (!visibility) return nullptr;
    Camera* flagged = nullptr;
    Camera* named = nullptr;
    Camera* lowest = nullptr;
    visibility->Cameras().ForEach([&](Camera& c) {
        if (!flagged && c.main) flagged = &c;
        if (!named && c.GetObject().Name() == "Main Camera") named = &c;
        // The strict comparison lets the first camera visited win a tie in depth.
        if (!lowest || c.depth < lowest->depth) lowest = &c;
    });
    return flagged ? flagged : named ? named : lowest;
}

}  // namespace engine
