/*
 * Maps the two trigger messages to play, stop or pause on a legacy animation. The one piece of
 * state is `pausedSpeed_`, which holds the speed to restore while paused and is negative
 * otherwise.
 */
#include "game/triggers/TavoAnimationTrigger.h"

#include "game/triggers/TriggerIds.h"

namespace game {

void TavoAnimationTrigger::OnActivate(int32_t id) {
    if (id == triggerID) Apply(onActivateAction);
}

void TavoAnimationTrigger::OnDeactivate(int32_t id) {
    if (id == triggerID) Apply(onDeactivateAction);
}

void TavoAnimationTrigger::Apply(animActionEnum action) {
    engine::LegacyAnimation* animation = targetAnimation.Get();
    // An action of none leaves before the pause is lifted, so a paused clip stays paused.
    if (!animation || action == animActionEnum::none) return;
    // A pause holds the clip at speed 0 so that it keeps its place; anything else lifts it.
    const bool wasPaused = pausedSpeed_ >= 0.0f;
    if (wasPaused && action != animActionEnum::pause) {
        // Restored ahead of the switch, so play moves again at the old speed and stop does not
        // leave the animation at speed 0.
        animation->speed = pausedSpeed_;
        pausedSpeed_ = -1.0f;
    }
    switch (action) {
        case animActionEnum::play:
            animation->Play();
            break;
        case animActionEnum::stop:
            // Back to the first pose, then still.
            animation->Rewind();
            // A step of zero time applies the rewound pose without advancing. It has to come
            // before Stop, after which the animation no longer counts as playing.
            if (animation->IsPlaying()) animation->Update(0.0f);
            animation->Stop();
            break;
        case animActionEnum::pause:
            // A second pause must not save the held speed. At speed 1.5 the first pause stores 1.5
            // and sets 0; storing again would keep 0, and the next play would stand still.
            if (!wasPaused && animation->IsPlaying()) {
                pausedSpeed_ = animation->speed;
                animation->speed = 0.0f;
            }
            break;
        case animActionEnum::none:
            break;
    }
}

void TavoAnimationTrigger::Describe(engine::TypeBuilder<TavoAnimationTrigger>& t) {
    t.Field("targetAnimation", &TavoAnimationTrigger::targetAnimation);
    t.Field("triggerID", &TavoAnimationTrigger::triggerID);
    t.Field("onActivateAction", &TavoAnimationTrigger::onActivateAction);
    t.Field("onDeactivateAction", &TavoAnimationTrigger::onDeactivateAction);
    t.Message(kOnActivate, &TavoAnimationTrigger::OnActivate);
    t.Message(kOnDeactivate, &TavoAnimationTrigger::OnDeactivate);
}

}  // namespace game
