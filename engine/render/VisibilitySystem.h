#pragma once
// Updates the visibility groups of one world from the main camera, once a frame after the physics
// steps (so the camera rig's move of this frame counts) and before the frame updates. It needs no
// GL: install it in windowed and headless runs alike. The render system tells it the screen's
// aspect ratio; headless runs use 16:9.
#include <vector>

#include "engine/core/System.h"

namespace engine {

class World;
class VisibilityGroup;

class VisibilitySystem : public System {
  public:
    explicit VisibilitySystem(World& world) : world_(world) {}
    ~VisibilitySystem() override;

    int Priority() const override { return 900; }
    void BeforeUpdate() override { UpdateGroups(); }

    void SetAspect(float aspect) { aspect_ = aspect > 0.0f ? aspect : aspect_; }
    float Aspect() const { return aspect_; }
    void UpdateGroups();

    void Register(VisibilityGroup& group);
    void Unregister(VisibilityGroup& group);

  private:
    World& world_;
    float aspect_ = 16.0f / 9.0f;
    std::vector<VisibilityGroup*> groups_;
};

}  // namespace engine
