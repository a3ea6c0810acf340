#pragma once
// Bounding spheres tested against the main camera's view every frame, with a callback when one
// comes into view or leaves it: what lets far-off effects and scenery skip their work.
//
//   VisibilityGroup group(world);
//   int ring = group.Add({position, radius});
//   group.onBecameInvisible = [](int index) { ... };
//   if (group.IsVisible(ring)) ...
//
// The VisibilitySystem updates every group of its world (no GL needed, so headless runs cull the
// same way). A group whose world has no VisibilitySystem reports every sphere as visible.
#include <functional>
#include <vector>

#include "engine/render/Bounds.h"

namespace engine {

class World;
class Frustum;

class VisibilityGroup {
  public:
    explicit VisibilityGroup(World& world);
    ~VisibilityGroup();
    VisibilityGroup(const VisibilityGroup&) = delete;
    VisibilityGroup& operator=(const VisibilityGroup&) = delete;

    // Spheres start visible until the next update says otherwise. Indices stay valid until Remove.
    int Add(const Sphere& sphere);
    void Set(int index, const Sphere& sphere);
    void Remove(int index);
    bool IsVisible(int index) const;
    int Count() const { return static_cast<int>(spheres_.size()); }

    std::function<void(int index)> onBecameVisible;
    std::function<void(int index)> onBecameInvisible;

    // Tests every sphere and calls back for those that changed (called by the VisibilitySystem).
    void Update(const Frustum& view);
    // Without any camera nothing is on screen.
    void UpdateNoCamera();
    World& GetWorld() const { return *world_; }

  private:
    struct Entry {
        Sphere sphere;
        bool used = false;
        bool visible = true;
    };
    void Report(int index, bool visible);

    World* world_;
    std::vector<Entry> spheres_;
    std::vector<int> free_;
};

}  // namespace engine
