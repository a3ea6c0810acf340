#pragma once
// Advances every enabled Animator and LegacyAnimation of a world once a frame, in the animate step
// (after frame updates and delayed calls, before late updates): animators first, then legacy
// animations, each in the order they were created. Normal ones take scaled time, UnscaledTime ones
// real time, so they run at time scale 0.
//
//   world.AddSystem<AnimationSystem>(world);
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/System.h"

namespace engine {

class World;
class Animator;
class LegacyAnimation;

class AnimationSystem : public System {
  public:
    explicit AnimationSystem(World& world) : world_(world) {}
    void Animate(float scaledDt, float unscaledDt) override;

  private:
    World& world_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<LegacyAnimation>> legacy_;
};

namespace detail {
// Enabled animators and legacy animations of every world, kept in creation order.
void TrackAnimator(Animator* animator, bool enabled);
void TrackLegacy(LegacyAnimation* animation, bool enabled);
}  // namespace detail

}  // namespace engine
