#include "engine/render/Renderer.h"

namespace engine {
namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}
}  // namespace

const std::vector<Renderer*>& Renderer::AllEnabled() {
    return Registry();
}

void Renderer::OnEnable() {
    if (registryIndex_ >= 0) return;
    registryIndex_ = static_cast<int>(Registry().size());
    Registry().push_back(this);
}

void Renderer::OnDisable() {
    visible_ = false;
    if (registryIndex_ < 0) return;
    auto& all = Registry();
    Renderer* last = all.back();
    all[static_cast<size_t>(registryIndex_)] = last;
    last->registryIndex_ = registryIndex_;
    all.pop_back();
    registryIndex_ = -1;
}

}  // namespace engine
