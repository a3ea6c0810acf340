/*
 * Feeds two component lists from the world's enable and disable notices, then steps their members
 * with the delta that fits their update mode.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/World.h"

namespace engine {

AnimationSystem::AnimationSystem(World& world) {
    world.WatchComponents<Animator>(*this);
    world.WatchComponents<LegacyAnimation>(*this);
}

void AnimationSystem::ComponentEnabled(Component& component) {
    // legacy_ is asked only when animators_ returns false.
    animators_.Add(component) || legacy_.Add(component);
}

void AnimationSystem::ComponentDisabled(Component& component) {
    animators_.Remove(component) || legacy_.Remove(component);
}

void AnimationSystem::Animate(float scaledDt, float unscaledDt) {
    // Events may enable, disable or destroy animators as they run; the lists allow for that.
    animators_.ForEach([&](Animator& a) {
        // Tested right before the call, since an earlier Update in this pass may have switched
        // this one off.
        if (a.IsActiveAndEnabled())
            a.Update(a.updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt : scaledDt);
    });
    legacy_.ForEach([&](LegacyAnimation& a) {
        if (a.IsActiveAndEnabled())
            a.Update(a.updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt : scaledDt);
    });
}

}  // namespace engine
