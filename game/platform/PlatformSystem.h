#pragma once
// Installs a platform bundle for the life of a world and updates it at the start of every frame,
// so the platform's answers reach the game on the main thread between frames.
#include <memory>

#include "engine/core/System.h"
#include "game/platform/PlatformServices.h"

namespace game::platform {

class PlatformSystem : public engine::System {
  public:
    explicit PlatformSystem(std::unique_ptr<PlatformServices> platform) : platform_(std::move(platform)) {
        SetPlatform(platform_.get());
    }
    ~PlatformSystem() override {
        if (&Platform() == platform_.get()) SetPlatform(nullptr);
    }
    PlatformSystem(const PlatformSystem&) = delete;
    PlatformSystem& operator=(const PlatformSystem&) = delete;

    PlatformServices& Services() { return *platform_; }
    void PollEvents() override { platform_->Update(); }

  private:
    std::unique_ptr<PlatformServices> platform_;
};

}  // namespace game::platform
