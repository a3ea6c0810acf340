#pragma once
// What one world has to show, and what its main camera sees. It keeps the world's enabled
// renderers, cameras, lights and interpolated objects (told by the world as they are enabled,
// disabled and destroyed), updates the visibility groups from the main camera once a frame after
// the physics steps (so the camera rig's move of this frame counts) and before the frame updates,
// and answers whether a box is in the main camera's view. It needs no GL: install it in windowed
// and headless runs alike, so that game code sees the same answers in both. The render system
// tells it the screen's aspect ratio; headless runs use 16:9.
#include <vector>

#include "engine/core/ComponentList.h"
#include "engine/core/System.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/DropShadow.h"
#include "engine/render/Interpolated.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

namespace engine {

class World;
class VisibilityGroup;

class VisibilitySystem : public System {
  public:
    explicit VisibilitySystem(World& world);
    ~VisibilitySystem() override;

    int Priority() const override { return 900; }
    void BeforeUpdate() override { UpdateGroups(); }
    void ComponentEnabled(Component& component) override;
    void ComponentDisabled(Component& component) override;
    void ComponentDestroyed(Component& component) override;

    void SetAspect(float aspect) { aspect_ = aspect > 0.0f ? aspect : aspect_; }
    float Aspect() const { return aspect_; }
    // Takes the main camera's view for this frame and updates every group from it.
    void UpdateGroups();

    // Whether `bounds` is inside the main camera's view as of this frame's update, on a layer that
    // camera draws. False while there is no camera.
    bool SeenByMainCamera(const Bounds& bounds, int layer = 0) const;

    void Register(VisibilityGroup& group);
    void Unregister(VisibilityGroup& group);

    // The world's enabled components of each kind, in creation order.
    const ComponentList<Renderer>& Renderers() const { return renderers_; }
    const ComponentList<Camera>& Cameras() const { return cameras_; }
    const ComponentList<Light>& Lights() const { return lights_; }
    const ComponentList<Interpolated>& InterpolatedObjects() const { return interpolated_; }
    const ComponentList<DropShadow>& DropShadows() const { return dropShadows_; }

  private:
    World& world_;
    float aspect_ = 16.0f / 9.0f;
    std::vector<VisibilityGroup*> groups_;
    ComponentList<Renderer> renderers_;
    ComponentList<Camera> cameras_;
    ComponentList<Light> lights_;
    ComponentList<Interpolated> interpolated_;
    ComponentList<DropShadow> dropShadows_;
    bool hasView_ = false;
    int32_t viewMask_ = 0;
    Frustum view_;
};

}  // namespace engine
