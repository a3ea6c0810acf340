#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/World.h"

namespace engine {
namespace {

template <typename T>
struct TrackedItem {
    uint64_t serial;
    T* item;
};

// Never destroyed, so components that die late at exit can still take themselves off.
template <typename T>
std::vector<TrackedItem<T>>& Tracked() {
    static auto* list = new std::vector<TrackedItem<T>>();
    return *list;
}

template <typename T>
void Track(T* item, bool enabled, uint64_t serial) {
    auto& list = Tracked<T>();
    auto at = std::lower_bound(list.begin(), list.end(), serial,
                               [](const TrackedItem<T>& a, uint64_t s) { return a.serial < s; });
    bool present = at != list.end() && at->item == item;
    if (enabled && !present) list.insert(at, TrackedItem<T>{serial, item});
    if (!enabled && present) list.erase(at);
}

}  // namespace

namespace detail {
void TrackAnimator(Animator* animator, bool enabled) {
    Track(animator, enabled, animator->serial_);
}
void TrackLegacy(LegacyAnimation* animation, bool enabled) {
    Track(animation, enabled, animation->serial_);
}
}  // namespace detail

void AnimationSystem::Animate(float scaledDt, float unscaledDt) {
    // Work from a snapshot: events may enable, disable or destroy animators as they run.
    animators_.clear();
    for (const auto& t : Tracked<Animator>())
        if (&t.item->GetWorld() == &world_) animators_.push_back(t.item);
    legacy_.clear();
    for (const auto& t : Tracked<LegacyAnimation>())
        if (&t.item->GetWorld() == &world_) legacy_.push_back(t.item);
    for (const Ref<Animator>& ref : animators_) {
        Animator* a = ref.Get();
        if (!a || a->IsDestroyed() || !a->IsActiveAndEnabled()) continue;
        a->Update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt : scaledDt);
    }
    for (const Ref<LegacyAnimation>& ref : legacy_) {
        LegacyAnimation* a = ref.Get();
        if (!a || a->IsDestroyed() || !a->IsActiveAndEnabled()) continue;
        a->Update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt : scaledDt);
    }
}

}  // namespace engine
