/*
 * Advances named clips, samples their curves into property bindings and sends the events passed on
 * the way. Prepare turns the public clip list into states_, and the calls that change playback run
 * it before they look a name up. Update does the frame's work in a fixed order: rebind if the
 * states were rebuilt, stage curve values, apply them, then send events. states_ and
 * curveBindings_ share their indices, so rebuilding the first makes the second stale until Rebind.
 */
#include "engine/anim/LegacyAnimation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipTime.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

LegacyAnimation::LegacyAnimation() = default;
LegacyAnimation::~LegacyAnimation() = default;

void LegacyAnimation::Describe(TypeBuilder<LegacyAnimation>& t) {
    t.Field("clips", &LegacyAnimation::clips);
    t.Field("clip", &LegacyAnimation::clip);
    t.Field("playAutomatically", &LegacyAnimation::playAutomatically);
    t.Field("wrapMode", &LegacyAnimation::wrapMode);
    t.Field("updateMode", &LegacyAnimation::updateMode);
    t.Field("speed", &LegacyAnimation::speed);
}

void LegacyAnimation::OnEnable() {
    // A clip still marked as playing from before the component was disabled goes on from its
    // position, because Play leaves a playing state alone.
    if (playAutomatically && clip) Play();
}

// The clip list is a public field: pick up changes made since the last call.
void LegacyAnimation::Prepare() {
    if (preparedCount_ == clips.size() && preparedDefault_ == clip.get()) return;
    // The old states are kept until the new list is built, so a clip that stays in the list keeps
    // its position and play state.
    std::vector<ClipState> previous = std::move(states_);
    states_.clear();
    auto add = [&](const AnimationClipHandle& c) {
        if (!c) return;
        for (const ClipState& s : states_)
            if (s.clip == c) return;
        ClipState state{c};
        for (const ClipState& p : previous)
            if (p.clip == c) state = p;
        states_.push_back(state);
    };
    for (const auto& c : clips) add(c);
    // The default clip goes last and is skipped if the list already holds it, so it can be left
    // out of `clips`.
    add(clip);
    preparedCount_ = clips.size();
    preparedDefault_ = clip.get();
    // Indices may have shifted, so curveBindings_ no longer matches states_. Update rebinds before
    // it samples again.
    bound_ = false;
}

// The first match in list order wins when two clips share a name. The index holds until Prepare
// next rebuilds the states.
int LegacyAnimation::Find(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].clip->name == name) return static_cast<int>(i);
    }
    return -1;
}

// A mode set on the component overrides the clip: with Loop here, a clip marked Once loops too.
AnimationWrapMode LegacyAnimation::ModeOf(const AnimationClip& c) const {
    switch (wrapMode) {
        case LegacyWrapMode::Once:
            return AnimationWrapMode::Once;
        case LegacyWrapMode::Loop:
            return AnimationWrapMode::Loop;
        case LegacyWrapMode::PingPong:
            return AnimationWrapMode::PingPong;
        case LegacyWrapMode::ClampForever:
            return AnimationWrapMode::ClampForever;
        case LegacyWrapMode::Default:
            break;
    }
    return c.wrapMode;
}

bool LegacyAnimation::Play() {
    if (!clip) {
        LogWarning("[Anim] {}: LegacyAnimation has no default clip to play", GetObject().Name());
        return false;
    }
    return Play(clip->name);
}

bool LegacyAnimation::Play(std::string_view name) {
    Prepare();
    int index = Find(name);
    if (index < 0) {
        LogWarning("[Anim] {}: LegacyAnimation has no clip \"{}\"", GetObject().Name(), name);
        return false;
    }
    // The others go back to 0, so they start from the beginning when played again.
    for (size_t i = 0; i < states_.size(); ++i) {
        if (static_cast<int>(i) == index) continue;
        states_[i].playing = false;
        states_[i].position = 0.0;
    }
    ClipState& state = states_[static_cast<size_t>(index)];
    // The position is not reset here, so SetTime to 0.5 followed by Play starts half a second in.
    if (!state.playing) {
        state.playing = true;
        state.started = false;
    }
    return true;
}

void LegacyAnimation::Stop() {
    Prepare();
    for (ClipState& s : states_) {
        s.playing = false;
        s.position = 0.0;
    }
}

void LegacyAnimation::Stop(std::string_view name) {
    Prepare();
    int index = Find(name);
    if (index < 0) return;
    states_[static_cast<size_t>(index)].playing = false;
    states_[static_cast<size_t>(index)].position = 0.0;
}

// Rewinding leaves `playing` as it is: a playing clip carries on from 0, a stopped one stays
// stopped.
void LegacyAnimation::Rewind() {
    Prepare();
    for (ClipState& s : states_) {
        s.position = 0.0;
        s.started = false;
    }
}

void LegacyAnimation::Rewind(std::string_view name) {
    Prepare();
    int index = Find(name);
    if (index < 0) return;
    states_[static_cast<size_t>(index)].position = 0.0;
    states_[static_cast<size_t>(index)].started = false;
}

bool LegacyAnimation::IsPlaying() const {
    for (const ClipState& s : states_)
        if (s.playing) return true;
    return false;
}

// Being const, this looks at the states as last prepared; a clip added to the list since then
// reads as not playing.
bool LegacyAnimation::IsPlaying(std::string_view name) const {
    int index = Find(name);
    return index >= 0 && states_[static_cast<size_t>(index)].playing;
}

float LegacyAnimation::Time(std::string_view name) const {
    int index = Find(name);
    return index >= 0 ? static_cast<float>(states_[static_cast<size_t>(index)].position) : 0.0f;
}

void LegacyAnimation::SetTime(std::string_view name, float seconds) {
    Prepare();
    int index = Find(name);
    if (index >= 0) states_[static_cast<size_t>(index)].position = seconds;
}

void LegacyAnimation::Rebind() {
    Prepare();
    bindings_.Reset(&GetObject());
    curveBindings_.assign(states_.size(), {});
    for (size_t i = 0; i < states_.size(); ++i) {
        // Failed binds are stored as -1 rather than skipped, so entry k still belongs to curve k
        // of the clip.
        for (const ClipCurve& curve : states_[i].clip->curves)
            curveBindings_[i].push_back(bindings_.Bind(curve.path, curve.property));
    }
    bound_ = true;
}

void LegacyAnimation::Update(float dt) {
    // An event handler or an activation callback can lead back here; the nested call does nothing,
    // which keeps events_ and the bindings intact for the outer one.
    if (updating_) return;
    Prepare();
    if (!bound_) Rebind();
    updating_ = true;
    events_.clear();
    for (size_t i = 0; i < states_.size(); ++i) {
        ClipState& state = states_[i];
        if (!state.playing) continue;
        const AnimationClip& c = *state.clip;
        AnimationWrapMode mode = ModeOf(c);
        double before = state.position;
        // The position is not wrapped: looping a 1 s clip from 0.9 with a step of 0.2 gives 1.1,
        // and the helpers below get the mode to interpret it.
        state.position += static_cast<double>(dt) * speed;
        detail::CollectEvents(c, mode, before, state.position, !state.started, events_);
        state.started = true;
        float t = detail::SampleTime(c, mode, state.position);
        for (size_t k = 0; k < c.curves.size(); ++k) {
            int b = curveBindings_[i][k];
            if (b >= 0) bindings_.Stage(b, c.curves[k].curve.Evaluate(t));
        }
        // Played backwards, the end is at 0. A 0.2 s clip at speed 1 with steps of 0.016 ends on
        // its 13th update, at 0.208.
        bool ended = speed >= 0.0f ? state.position >= c.length : state.position <= 0.0;
        // The pose for this step is already staged, so resetting the position does not take the
        // end pose away.
        if (mode == AnimationWrapMode::Once && ended) {
            state.playing = false;
            state.position = 0.0;
        }
    }
    // Applied before the events go out, so handlers see the pose of this frame.
    bindings_.Apply();
    // Handlers may change the clip list; the clips stay alive while their events are sent.
    keepAlive_.clear();
    if (!events_.empty()) {
        for (const ClipState& s : states_) keepAlive_.push_back(s.clip);
    }
    Object& object = GetObject();
    for (const AnimationEvent* e : events_) {
        // Checked before each event, since the handler of the previous one may have destroyed or
        // deactivated the object; the remaining events are then dropped.
        if (IsDestroyed() || object.IsDestroyed() || !object.ActiveInHierarchy()) break;
        object.SendMessage(e->function, e->Argument(), Receiver::Required);
    }
    events_.clear();
    keepAlive_.clear();
    updating_ = false;
}

}  // namespace engine
