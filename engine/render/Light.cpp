#include "engine/render/Light.h"

#include "engine/core/World.h"

namespace engine {
namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> all;
    return all;
}
}  // namespace

void Light::OnEnable() {
    if (registryIndex_ >= 0) return;
    registryIndex_ = static_cast<int>(Registry().size());
    Registry().push_back(this);
}

void Light::OnDisable() {
    if (registryIndex_ < 0) return;
    auto& all = Registry();
    Light* last = all.back();
    all[static_cast<size_t>(registryIndex_)] = last;
    last->registryIndex_ = registryIndex_;
    all.pop_back();
    registryIndex_ = -1;
}

glm::vec3 Light::Direction() const {
    return GetTransform().Forward();
}

Light* Light::Main(const World& world) {
    Light* best = nullptr;
    float bestPower = -1.0f;
    for (Light* l : Registry()) {
        if (&l->GetWorld() != &world || l->IsDestroyed()) continue;
        float power = l->intensity * (l->color.r + l->color.g + l->color.b);
        if (power > bestPower) {
            best = l;
            bestPower = power;
        }
    }
    return best;
}

}  // namespace engine
