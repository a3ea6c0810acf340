#pragma once
// Advances every enabled Animator and LegacyAnimation of a world once a frame, in the animate step
// (after frame updates and delayed calls, before late updates): animators first, then legacy
// animations, each in the order they were created. Normal ones take scaled time, UnscaledTime ones
// real time, so they run at time scale 0.
//
//   world.AddSystem<AnimationSystem>(world);
#include "engine/core/ComponentList.h"
#include "engine/core/System.h"

namespace engine {

class World;
class Animator;
class LegacyAnimation;

class AnimationSystem : public System {
  public:
    explicit AnimationSystem(World& world);
    void Animate(float scaledDt, float unscaledDt) override;
    void ComponentEnabled(Component& component) override;
    void ComponentDisabled(Component& component) override;

  private:
    ComponentList<Animator> animators_;
    ComponentList<LegacyAnimation> legacy_;
};

}  // namespace engine
