/*
 * Gives a light's direction and picks the strongest light of a world, weighing intensity by the
 * sum of the colour channels.
 */
#include "engine/render/Light.h"

#include "engine/core/World.h"
#include "engine/render/VisibilitySystem.h"

namespace engine {
glm::vec3 Light::Direction() const {
    return GetTransform().Forward();
}

Light* Light::Main(const World& world) {
    auto* visibility = world.GetSystem<VisibilitySystem>();
    if (!visibility) return nullptr;
    Light* best = nullptr;
    // Starts below zero so that a light of power 0 can still win.
    float bestPower = -1.0f;
    visibility->Lights().ForEach([&](Light& l) {
        float power = l.intensity * (l.color.r + l.color.g + l.color.b);
        if (power > bestPower) {
            best = &l;
            bestPower = power;
        }
    });
    return best;
}

}  // namespace engine
