/*
 * Tracks which bounding spheres the main camera can see and tells their owners when that changes.
 * A group registers itself with its world's system on construction; once a frame the system takes
 * the camera's frustum and passes it to the registered groups, which test their used slots and
 * call back on a change. The same stored view answers box queries until the next update.
 */
#include "engine/render/VisibilityGroup.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/VisibilitySystem.h"

namespace engine {

VisibilityGroup::VisibilityGroup(World& world) : world_(&world) {
    if (auto* system = world.GetSystem<VisibilitySystem>()) system->Register(*this);
}

VisibilityGroup::~VisibilityGroup() {
    // The world is asked for its system again here, so it must outlive the group.
    if (auto* system = world_->GetSystem<VisibilitySystem>()) system->Unregister(*this);
}

// Freed slots are used first, the latest freed before the others. After adding 0, 1 and 2 and
// removing 1, the next sphere gets 1 and Count() stays 3, as it counts slots, not live spheres.
int VisibilityGroup::Add(const Sphere& sphere) {
    int index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<int>(spheres_.size());
        spheres_.emplace_back();
    }
    spheres_[static_cast<size_t>(index)] = {sphere, true, true};
    return index;
}

void VisibilityGroup::Set(int index, const Sphere& sphere) {
    if (index < 0 || index >= Count() || !spheres_[static_cast<size_t>(index)].used) return;
    spheres_[static_cast<size_t>(index)].sphere = sphere;
}

void VisibilityGroup::Remove(int index) {
    if (index < 0 || index >= Count() || !spheres_[static_cast<size_t>(index)].used) return;
    // The slot stays in the vector, because erasing it would shift the indices other callers hold.
    spheres_[static_cast<size_t>(index)].used = false;
    free_.push_back(index);
}

bool VisibilityGroup::IsVisible(int index) const {
    if (index < 0 || index >= Count() || !spheres_[static_cast<size_t>(index)].used) return false;
    return spheres_[static_cast<size_t>(index)].visible;
}

void VisibilityGroup::Report(int index, bool visible) {
    Entry& e = spheres_[static_cast<size_t>(index)];
    if (e.visible == visible) return;
    // Stored before the callback runs, so IsVisible already gives the new answer inside it.
    e.visible = visible;
    // The callback may add or remove spheres; it gets the index, not a reference.
    if (visible && onBecameVisible) onBecameVisible(index);
    // Tests the parameter rather than the entry, whose reference may dangle once a callback has
    // grown the vector.
    if (!visible && onBecameInvisible) onBecameInvisible(index);
}

void VisibilityGroup::Update(const Frustum& view) {
    // Count() is read again on each pass, so a sphere that a callback appends is tested in this
    // same update.
    for (int i = 0; i < Count(); ++i) {
        if (!spheres_[static_cast<size_t>(i)].used) continue;
        Report(i, view.Intersects(spheres_[static_cast<size_t>(i)].sphere));
    }
}

void VisibilityGroup::UpdateNoCamera() {
    for (int i = 0; i < Count(); ++i) {
        if (spheres_[static_cast<size_t>(i)].used) Report(i, false);
    }
}

VisibilitySystem::VisibilitySystem(World& world) : world_(world) {
    world.WatchComponents<Renderer>(*this);
    world.WatchComponents<Camera>(*this);
    world.WatchComponents<Light>(*this);
    world.WatchComponents<Interpolated>(*this);
    world.WatchComponents<DropShadow>(*this);
}

VisibilitySystem::~VisibilitySystem() = default;

void VisibilitySystem::ComponentEnabled(Component& component) {
    // The chain stops at the first list whose Add returns true, so the later lists are not tried
    // for that component.
    renderers_.Add(component) || cameras_.Add(component) || lights_.Add(component) ||
        interpolated_.Add(component) || dropShadows_.Add(component);
}

void VisibilitySystem::ComponentDisabled(Component& component) {
    renderers_.Remove(component) || cameras_.Remove(component) || lights_.Remove(component) ||
        interpolated_.Remove(component) || dropShadows_.Remove(component);
}

void VisibilitySystem::ComponentDestroyed(Component& component) {
    ComponentDisabled(component);
}

bool VisibilitySystem::SeenByMainCamera(const Bounds& bounds, int layer) const {
    // The range check comes before the shift, which is undefined for a negative layer or one of 32
    // and up. For layer 5 the mask must have bit 5 set.
    if (!hasView_ || layer < 0 || layer >= 32 || !((viewMask_ >> layer) & 1)) return false;
    return view_.Intersects(bounds);
}

void VisibilitySystem::Register(VisibilityGroup& group) {
    if (std::find(groups_.begin(), groups_.end(), &group) == groups_.end()) groups_.push_back(&group);
}

void VisibilitySystem::Unregister(VisibilityGroup& group) {
    std::erase(groups_, &group);
}

void VisibilitySystem::UpdateGroups() {
    Camera* camera = Camera::Main(world_);
    hasView_ = camera != nullptr;
    if (!camera) {
        for (size_t i = 0; i < groups_.size(); ++i) groups_[i]->UpdateNoCamera();
        return;
    }
    // The viewport's share of the screen changes the shape of the picture: at 16:9, half the width
    // and full height give about 0.89. The lower limits avoid a zero aspect and a division by
    // zero.
    float aspect = aspect_ * std::max(camera->viewport.z, 1e-4f) / std::max(camera->viewport.w, 1e-4f);
    // View and mask are stored before the groups update, so a callback that asks SeenByMainCamera
    // gets this frame's answer.
    view_ = Frustum(camera->ProjectionMatrix(aspect) * camera->ViewMatrix());
    viewMask_ = camera->cullingMask;
    // By index: a callback may create or destroy groups.
    for (size_t i = 0; i < groups_.size(); ++i) groups_[i]->Update(view_);
}

}  // namespace engine
