/*
 * Plays a controller's layered states, picks transitions from parameter values and writes the
 * blended result to bound properties. Prepare builds the parameter and layer arrays from the
 * public controller field on first need, and BindCurves later sizes the pose arrays. Update then
 * advances the playheads, tries transitions, evaluates the pose, moves the object if asked to, and
 * sends events last. Parameters, layers, states, curves and bindings are found by index, so the
 * runtime arrays must match the controller in held_. The updating_ flag keeps a rebind or a nested
 * update from disturbing arrays in use.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipTime.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    // Gives a value outside the enum a printable name instead of running off the end of the
    // function.
    return "?";
}

// Only curves with an empty path count, as those act on the animator's own object. The result
// indexes a glm::vec3, so "localPosition.y" gives 1; -1 means the curve adds nothing to root
// motion.
int RootAxis(const ClipCurve& curve) {
    if (!curve.path.empty()) return -1;
    if (curve.property == "localPosition.x") return 0;
    if (curve.property == "localPosition.y") return 1;
    if (curve.property == "localPosition.z") return 2;
    return -1;
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller);
    t.Field("updateMode", &Animator::updateMode);
    t.Field("speed", &Animator::speed);
    t.Field("applyRootMotion", &Animator::applyRootMotion);
    t.Field("keepStateOnDisable", &Animator::keepStateOnDisable);
    // Buttons and level scripts fire triggers by message.
    t.Message("SetTrigger", &Animator::SetTrigger);
    t.Message("ResetTrigger", &Animator::ResetTrigger);
}

void Animator::OnEnable() {
    // wasDisabled_ is still false on the first enable, so a state chosen by Play beforehand
    // survives it. A reset restarts the playheads but leaves parameter values and layer weights as
    // they were.
    if (wasDisabled_ && !keepStateOnDisable && initialisedFor_) ResetLayers();
    wasDisabled_ = false;
}

void Animator::OnDisable() {
    wasDisabled_ = true;
}

// ---- set-up -------------------------------------------------------------------------------------

bool Animator::Prepare() {
    // Comparing addresses is enough to notice a swap made through the public field: held_ still
    // owns the previous controller, so a new one can't turn up at the same address.
    if (controller.get() != initialisedFor_ || (!controller && !layers_.empty())) Initialise();
    return initialisedFor_ != nullptr;
}

// Throws away what belonged to the old controller and builds arrays for the new one. held_ must be
// set first, because ResetLayers reads it.
void Animator::Initialise() {
    held_ = controller;
    initialisedFor_ = controller.get();
    parameters_.clear();
    layers_.clear();
    curveBindings_.clear();
    // Binding waits for the next Update, so parameters can be set and states chosen before that
    // work is done.
    bound_ = false;
    // With an empty handle the arrays stay empty and Prepare returns false.
    if (!held_) return;
    // Values are pushed in the controller's order, so one index serves both held_->parameters and
    // parameters_. Triggers start unset, whatever default they carry.
    for (const AnimatorParameter& p : held_->parameters)
        parameters_.push_back(p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue);
    layers_.resize(held_->layers.size());
    for (size_t i = 0; i < layers_.size(); ++i) layers_[i].weight = held_->layers[i].weight;
    ResetLayers();
}

void Animator::SetController(AnimatorControllerHandle newController) {
    controller = std::move(newController);
    // Builds the arrays at once. Passing the controller that is already running changes nothing,
    // as Prepare finds the same address.
    Prepare();
}

void Animator::ResetLayers() {
    if (!held_) return;
    for (size_t l = 0; l < layers_.size(); ++l) {
        LayerRuntime& layer = layers_[l];
        // A transition left running would replace the default state with its destination when it
        // completed, so it is dropped too.
        layer.transitioning = false;
        layer.fromSnapshot = false;
        layer.next = Playback{};
        StartPlayback(layer.current, static_cast<int>(l), held_->layers[l].defaultState, 0.0f);
    }
}

// Resolves clip curves to slot numbers ahead of time, so Sample can write straight into flat
// arrays. Needs held_ set and layers_ sized, which a successful Prepare ensures.
void Animator::BindCurves() {
    bindings_.Reset(&GetObject());
    curveBindings_.assign(held_->layers.size(), {});
    for (size_t l = 0; l < held_->layers.size(); ++l) {
        const AnimatorLayer& layer = held_->layers[l];
        curveBindings_[l].resize(layer.states.size());
        for (size_t s = 0; s < layer.states.size(); ++s) {
            const AnimationClipHandle& clip = layer.states[s].clip;
            // A state without a clip keeps an empty list, so the states after it keep their index.
            if (!clip) continue;
            for (const ClipCurve& curve : clip->curves)
                curveBindings_[l][s].push_back(bindings_.Bind(curve.path, curve.property));
        }
    }
    // Read after the last Bind, so the arrays cover the indices it handed out.
    size_t count = static_cast<size_t>(bindings_.Count());
    for (auto* values : {&poseA_, &poseB_, &pose_}) values->assign(count, 0.0f);
    for (auto* stamps : {&stampA_, &stampB_, &poseStamp_}) stamps->assign(count, 0);
    for (LayerRuntime& layer : layers_) {
        layer.result.assign(count, 0.0f);
        layer.resultStamp.assign(count, 0);
        layer.snapshot.assign(count, 0.0f);
        layer.snapshotHas.assign(count, 0);
    }
    // The stamp arrays were just zeroed, and 0 marks a slot as not written yet, so no old pose
    // counts as current.
    stamp_ = 0;
    bound_ = true;
}

void Animator::Rebind() {
    // During a step only the request is noted; Update or DispatchEvents carries it out after
    // clearing updating_. Several requests before that point merge into one.
    if (updating_) {
        rebindRequested_ = true;
        return;
    }
    if (!Prepare()) return;
    BindCurves();
    ResetLayers();
}

// ---- parameters ---------------------------------------------------------------------------------

void Animator::ReportOnce(std::string_view what, std::string_view name) {
    // The key joins problem and name, so one name can still be reported for a second problem. The
    // set is kept when the controller changes, so a repeat under a new controller stays silent.
    std::string key = std::string(what) + "|" + std::string(name);
    if (!reported_.insert(key).second) return;
    LogWarning("[Anim] {} on {}: {} \"{}\"", controller ? controller->name : "(no controller)",
               GetObject().Name(), what, name);
}

// Returns an index into parameters_, or -1 after reporting the reason. triggerToo lets a trigger
// pass where another type was asked for; GetBool uses it to look at a pending trigger without
// consuming it.
int Animator::Parameter(std::string_view name, AnimatorParameterType type, bool triggerToo) {
    if (!Prepare()) {
        ReportOnce("no controller for parameter", name);
        return -1;
    }
    int index = held_->FindParameter(name);
    if (index < 0) {
        ReportOnce("no parameter", name);
        return -1;
    }
    AnimatorParameterType actual = held_->parameters[static_cast<size_t>(index)].type;
    if (actual != type && !(triggerToo && actual == AnimatorParameterType::Trigger)) {
        ReportOnce(std::string("parameter is a ") + TypeName(actual) + ", not a " + TypeName(type) + ":",
                   name);
        return -1;
    }
    return index;
}

// The value stays set across updates until a taken transition that tests it, ResetTrigger or a
// controller change clears it. Setting it twice before then counts once.
void Animator::SetTrigger(std::string_view name) {
    int i = Parameter(name, AnimatorParameterType::Trigger, false);
    if (i >= 0) parameters_[static_cast<size_t>(i)] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    int i = Parameter(name, AnimatorParameterType::Trigger, false);
    if (i >= 0) parameters_[static_cast<size_t>(i)] = 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = Parameter(name, AnimatorParameterType::Bool, false);
    if (i >= 0) parameters_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) {
    int i = Parameter(name, AnimatorParameterType::Bool, true);
    return i >= 0 && parameters_[static_cast<size_t>(i)] != 0.0f;
}

void Animator::SetInteger(std::string_view name, int32_t value) {
    int i = Parameter(name, AnimatorParameterType::Int, false);
    // All parameter types share one float array, which holds whole numbers exactly up to 16777216
    // on either side of zero.
    if (i >= 0) parameters_[static_cast<size_t>(i)] = static_cast<float>(value);
}

int32_t Animator::GetInteger(std::string_view name) {
    int i = Parameter(name, AnimatorParameterType::Int, false);
    // The cast drops a fraction, so a default of 2.7 reads as 2.
    return i >= 0 ? static_cast<int32_t>(parameters_[static_cast<size_t>(i)]) : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    int i = Parameter(name, AnimatorParameterType::Float, false);
    if (i >= 0) parameters_[static_cast<size_t>(i)] = value;
}

float Animator::GetFloat(std::string_view name) {
    int i = Parameter(name, AnimatorParameterType::Float, false);
    return i >= 0 ? parameters_[static_cast<size_t>(i)] : 0.0f;
}

bool Animator::HasParameter(std::string_view name) {
    return Prepare() && held_->FindParameter(name) >= 0;
}

// ---- states -------------------------------------------------------------------------------------

void Animator::StartPlayback(Playback& playback, int layer, int state, float normalizedTime) {
    playback.state = state;
    double length = held_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)].Length();
    // normalizedTime is a share of the state's length: 0.25 in a 2 second state starts at 0.5
    // seconds. previous gets the same value, so the jump itself doesn't count as movement for exit
    // times or root motion.
    playback.position = playback.previous = static_cast<double>(normalizedTime) * length;
    playback.started = false;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!Prepare()) {
        ReportOnce("no controller to play state", stateName);
        return;
    }
    // A negative layer searches from the base layer upwards and stops at the first match. A layer
    // past the end skips the loop and is reported like an unknown state.
    int first = layer < 0 ? 0 : layer;
    int last = layer < 0 ? LayerCount() - 1 : layer;
    for (int l = first; l <= last && l < LayerCount(); ++l) {
        int state = held_->layers[static_cast<size_t>(l)].FindState(stateName);
        if (state < 0) continue;
        LayerRuntime& runtime = layers_[static_cast<size_t>(l)];
        // Otherwise the running transition would overwrite the jump with its own destination on
        // completing. The pose itself changes at the next Update.
        runtime.transitioning = false;
        runtime.fromSnapshot = false;
        StartPlayback(runtime.current, l, state, normalizedTime);
        return;
    }
    ReportOnce("no state", stateName);
}

std::string_view Animator::CurrentStateName(int layer) {
    if (!Prepare() || layer < 0 || layer >= LayerCount()) return {};
    const LayerRuntime& runtime = layers_[static_cast<size_t>(layer)];
    // This is a view of the name stored in the controller, so copy it if it must outlast a
    // controller change.
    return held_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(runtime.current.state)].name;
}

std::string_view Animator::NextStateName(int layer) {
    // IsInTransition also makes the Prepare and range checks that the indexing below relies on.
    if (!IsInTransition(layer)) return {};
    const LayerRuntime& runtime = layers_[static_cast<size_t>(layer)];
    return held_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(runtime.next.state)].name;
}

float Animator::NormalizedTime(int layer) {
    if (!Prepare() || layer < 0 || layer >= LayerCount()) return 0.0f;
    const Playback& p = layers_[static_cast<size_t>(layer)].current;
    double length = held_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(p.state)].Length();
    return static_cast<float>(p.position / length);
}

bool Animator::IsInTransition(int layer) {
    return Prepare() && layer >= 0 && layer < LayerCount() &&
           layers_[static_cast<size_t>(layer)].transitioning;
}

int Animator::LayerCount() {
    return Prepare() ? static_cast<int>(layers_.size()) : 0;
}

float Animator::GetLayerWeight(int layer) {
    if (layer < 0 || layer >= LayerCount()) return 0.0f;
    // The base layer has nothing beneath it to blend with, so EvaluatePose uses 1 for it whatever
    // weight the controller gave, and this reports the same.
    return layer == 0 ? 1.0f : layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // LayerCount runs Prepare, so the weights of a newly assigned controller are loaded before
    // this one is changed. Out of range values are clamped: 1.5 becomes 1.
    if (layer > 0 && layer < LayerCount())
        layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---- the step -----------------------------------------------------------------------------------

double Animator::Advance(Playback& playback, int layer, float dt) {
    const AnimatorState& state =
        held_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(playback.state)];
    // The factors multiply: speed 2, state speed 0.5 and a parameter value of 3 give a rate of 3,
    // so a dt of 0.1 moves the playhead 0.3 seconds. A negative speedParameter means no parameter
    // is involved.
    double rate = static_cast<double>(speed) * state.speed;
    if (state.speedParameter >= 0) rate *= parameters_[static_cast<size_t>(state.speedParameter)];
    playback.previous = playback.position;
    // Left unwrapped, so the exit test can tell one loop from the next.
    playback.position += static_cast<double>(dt) * rate;
    if (state.clip) {
        // The scratch list holds one playback's events and is appended to events_. Events
        // therefore go out layer by layer, those of the outgoing state before those of the
        // incoming one.
        eventScratch_.clear();
        detail::CollectEvents(*state.clip, state.WrapMode(), playback.previous, playback.position,
                              !playback.started, eventScratch_);
        for (const AnimationEvent* e : eventScratch_) events_.push_back({e});
    }
    playback.started = true;
    return playback.position - playback.previous;
}

// An empty list holds, which leaves the exit time, if the transition has one, as the only gate.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& c : transition.conditions) {
        float value = parameters_[static_cast<size_t>(c.parameter)];
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = value != 0.0f;
                break;
            case AnimatorConditionMode::IfNot:
                holds = value == 0.0f;
                break;
            case AnimatorConditionMode::Greater:
                holds = value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // The value is truncated and the threshold rounded, so a threshold stored as
                // 2.9999 becomes 3 and matches a value of 3.
                holds = static_cast<int32_t>(value) == static_cast<int32_t>(std::lround(c.threshold));
                break;
            case AnimatorConditionMode::NotEqual:
                holds = static_cast<int32_t>(value) != static_cast<int32_t>(std::lround(c.threshold));
                break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& transition, const Playback& source,
                               int layer) const {
    const AnimatorState& state =
        held_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(source.state)];
    double length = state.Length();
    double before = source.previous / length;
    double now = source.position / length;
    double exit = transition.exitTime;
    bool loops =
        state.WrapMode() == AnimationWrapMode::Loop || state.WrapMode() == AnimationWrapMode::PingPong;
    if (loops && exit < 1.0) {
        // A looping state offers its exit point once per loop, as the playhead crosses it.
        double k = std::floor(now - exit);
        // k is the latest loop whose exit point is at or before now. With exit 0.75, a step from
        // 1.70 to 1.80 gives k = 1 and a point at 1.75, inside the step. The next step, to 1.90,
        // finds 1.75 already behind it and fails.
        return k >= 0.0 && k + exit > before && k + exit <= now;
    }
    // Here the test stays true once the point is passed, so a condition that comes to hold later
    // can still use the transition.
    return now >= exit;
}

// Candidates are indices into the layer's transitions, and the first that passes wins, so their
// order is their priority. source is the playback whose exit time is measured.
bool Animator::TryTransitions(int layer, const std::vector<int>& candidates, const Playback& source,
                              bool anyState) {
    const AnimatorLayer& data = held_->layers[static_cast<size_t>(layer)];
    LayerRuntime& runtime = layers_[static_cast<size_t>(layer)];
    for (int index : candidates) {
        const AnimatorTransition& t = data.transitions[static_cast<size_t>(index)];
        if (anyState && !t.canTransitionToSelf) {
            // During a transition its destination counts as the state. Without this, an any-state
            // transition whose condition stays true would start again on the next update.
            int heading = runtime.transitioning ? runtime.next.state : runtime.current.state;
            if (t.to == heading) continue;
        }
        if (!ConditionsHold(t)) continue;
        if (t.hasExitTime && !ExitTimeReached(t, source, layer)) continue;
        // Triggers are cleared only once the whole transition is accepted, so a failed candidate
        // leaves them set. Layers share the values, so a trigger used by one layer is already gone
        // for the layers after it in the same update.
        for (const AnimatorCondition& c : t.conditions) {
            if (held_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
                parameters_[static_cast<size_t>(c.parameter)] = 0.0f;
        }
        BeginTransition(layer, index);
        return true;
    }
    return false;
}

// Starts a cut, a crossfade or a blend from a frozen pose. It has to run before EvaluatePose in a
// step, because it matches stamps against the last pose shown.
void Animator::BeginTransition(int layer, int index) {
    const AnimatorLayer& data = held_->layers[static_cast<size_t>(layer)];
    const AnimatorTransition& t = data.transitions[static_cast<size_t>(index)];
    LayerRuntime& runtime = layers_[static_cast<size_t>(layer)];
    // The state we leave: an interrupting transition from the destination side leaves from there.
    bool fromNext = runtime.transitioning && t.from != kAnyState && t.from == runtime.next.state &&
                    data.transitions[static_cast<size_t>(runtime.transition)].interruption ==
                        TransitionInterruption::NextState;
    const Playback& source = fromNext ? runtime.next : runtime.current;
    // A relative duration is a share of the length of the state being left: 0.25 out of a 2 second
    // state lasts 0.5 seconds.
    float duration =
        t.fixedDuration ? t.duration : t.duration * data.states[static_cast<size_t>(source.state)].Length();
    if (runtime.transitioning) {
        // Interrupted mid-blend: freeze the pose as it was shown and blend from that.
        for (size_t b = 0; b < runtime.result.size(); ++b) {
            runtime.snapshot[b] = runtime.result[b];
            // stamp_ still belongs to the previous evaluation here. Slots without a result in it
            // are marked absent, so the new blend starts them from their rest value, or from the
            // incoming value if they have none.
            runtime.snapshotHas[b] = runtime.resultStamp[b] == stamp_ && stamp_ != 0;
        }
        runtime.fromSnapshot = true;
        // The old destination becomes the current state, so CurrentStateName names the state
        // really being left.
        if (fromNext) runtime.current = runtime.next;
    } else {
        runtime.fromSnapshot = false;
    }
    // A duration of zero is a cut. The new state is posed in this same update, but its playhead
    // first moves, and its events are first collected, in the next one.
    if (duration <= 0.0f) {
        runtime.transitioning = false;
        runtime.fromSnapshot = false;
        StartPlayback(runtime.current, layer, t.to, t.offset);
        return;
    }
    runtime.transitioning = true;
    runtime.transition = index;
    // Starting from 0 gives the outgoing pose full weight in this update; next begins to move in
    // the following one.
    runtime.elapsed = 0.0f;
    runtime.duration = duration;
    StartPlayback(runtime.next, layer, t.to, t.offset);
}

void Animator::Update(float dt) {
    if (updating_) {
        LogError("[Anim] {}: Update called from inside its own update (an event handler?); ignored",
                 GetObject().Name());
        return;
    }
    if (!Prepare()) return;
    // Initialise clears bound_, so a controller swapped since the last step gets its curves bound
    // before Sample indexes them.
    if (!bound_) BindCurves();
    updating_ = true;
    events_.clear();
    for (size_t l = 0; l < layers_.size(); ++l) {
        LayerRuntime& runtime = layers_[l];
        int layer = static_cast<int>(l);
        Advance(runtime.current, layer, dt);
        if (runtime.transitioning) {
            Advance(runtime.next, layer, dt);
            // Uses the size of the animator's speed and ignores the state's, so a transition
            // completes even when playing backwards. With duration 0.25, speed 2 and dt 0.05,
            // elapsed grows by 0.1 and the third step completes it.
            runtime.elapsed += dt * std::abs(speed);
            if (runtime.elapsed >= runtime.duration) {
                // The copy carries the previous position along, so the exit test and root motion
                // below still cover this step's movement.
                runtime.current = runtime.next;
                runtime.transitioning = false;
                runtime.fromSnapshot = false;
            }
        }
        const AnimatorLayer& data = held_->layers[l];
        // Any-state transitions are tried even in mid-transition; the interruption setting governs
        // only the state lists below. Taking one ends the layer's turn.
        if (TryTransitions(layer, data.anyStateTransitions, runtime.current, true)) continue;
        if (!runtime.transitioning) {
            TryTransitions(layer, data.states[static_cast<size_t>(runtime.current.state)].transitions,
                           runtime.current, false);
            continue;
        }
        switch (data.transitions[static_cast<size_t>(runtime.transition)].interruption) {
            case TransitionInterruption::None:
                break;
            case TransitionInterruption::CurrentState:
                TryTransitions(layer, data.states[static_cast<size_t>(runtime.current.state)].transitions,
                               runtime.current, false);
                break;
            case TransitionInterruption::NextState:
                // The exit time is measured on the incoming playhead here, as the transitions
                // belong to the destination state.
                TryTransitions(layer, data.states[static_cast<size_t>(runtime.next.state)].transitions,
                               runtime.next, false);
                break;
        }
    }
    EvaluatePose();
    if (applyRootMotion) ApplyRootMotion(dt);
    updating_ = false;
    if (rebindRequested_) {
        rebindRequested_ = false;
        Rebind();
    }
    // Sent after the loops above have finished, so a handler may call Play or swap the controller
    // without changing arrays that are being walked.
    DispatchEvents();
}

// Evaluates the clip at the playhead and marks the slots it writes with stamp, which sets them
// apart from values left by earlier evaluations. A state without a clip writes nothing.
void Animator::Sample(const Playback& playback, int layer, std::vector<float>& values,
                      std::vector<uint32_t>& stamps, uint32_t stamp) {
    const AnimatorState& state =
        held_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(playback.state)];
    if (!state.clip) return;
    float t = detail::SampleTime(*state.clip, state.WrapMode(), playback.position);
    const auto& curves = state.clip->curves;
    const auto& bound = curveBindings_[static_cast<size_t>(layer)][static_cast<size_t>(playback.state)];
    for (size_t i = 0; i < curves.size(); ++i) {
        // BindCurves pushed these in curve order, so i fits both lists. A negative entry is a
        // curve that was not bound.
        int b = bound[i];
        if (b < 0) continue;
        values[static_cast<size_t>(b)] = curves[i].curve.Evaluate(t);
        stamps[static_cast<size_t>(b)] = stamp;
    }
}

void Animator::EvaluatePose() {
    // A new number makes the marks of earlier evaluations out of date at once, so the arrays need
    // no clearing.
    ++stamp_;
    if (stamp_ == 0) ++stamp_;  // 0 means "never"
    const uint32_t stamp = stamp_;
    const size_t count = pose_.size();
    for (size_t l = 0; l < layers_.size(); ++l) {
        LayerRuntime& runtime = layers_[l];
        const int layer = static_cast<int>(l);
        float weight = l == 0 ? 1.0f : runtime.weight;
        float blend = 1.0f;
        if (runtime.transitioning) {
            blend =
                runtime.duration > 0.0f ? std::clamp(runtime.elapsed / runtime.duration, 0.0f, 1.0f) : 1.0f;
            // With a snapshot the frozen pose stands in for the outgoing clip, so that clip isn't
            // sampled.
            if (!runtime.fromSnapshot) Sample(runtime.current, layer, poseA_, stampA_, stamp);
            Sample(runtime.next, layer, poseB_, stampB_, stamp);
        } else {
            Sample(runtime.current, layer, poseB_, stampB_, stamp);
        }
        for (size_t b = 0; b < count; ++b) {
            bool hasB = stampB_[b] == stamp;
            bool hasA = false;
            float a = 0.0f;
            if (runtime.transitioning) {
                if (runtime.fromSnapshot) {
                    hasA = runtime.snapshotHas[b] != 0;
                    a = runtime.snapshot[b];
                } else {
                    hasA = stampA_[b] == stamp;
                    a = poseA_[b];
                }
            }
            if (!hasA && !hasB) continue;
            const int bi = static_cast<int>(b);
            // A property only one side animates blends against its resting value.
            float rest = bindings_.HasRest(bi) ? bindings_.Rest(bi) : (hasA ? a : poseB_[b]);
            float from = hasA ? a : rest;
            float to = hasB ? poseB_[b] : rest;
            // With a rest of 2, an incoming value of 10 and a blend of 0.25, a slot the outgoing
            // side lacks becomes 2 + 8 x 0.25 = 4.
            float value = runtime.transitioning ? from + (to - from) * blend : to;
            // Stored before the layer weight is applied, as BeginTransition freezes this value if
            // the transition is interrupted.
            runtime.result[b] = value;
            runtime.resultStamp[b] = stamp;
            if (poseStamp_[b] != stamp) {
                // The first layer to write a slot finds no pose under it, so above the base it
                // blends up from rest: rest 2, value 6 and weight 0.25 give 3.
                float below = l == 0 ? value : rest;
                pose_[b] = below + (value - below) * weight;
                poseStamp_[b] = stamp;
            } else {
                // Further layers pull the value already there towards their own: 3 towards 7 at
                // weight 0.5 gives 5.
                pose_[b] += (value - pose_[b]) * weight;
            }
        }
    }
    for (size_t b = 0; b < count; ++b) {
        if (poseStamp_[b] != stamp) continue;
        // ApplyRootMotion adds the change of this property to the transform instead. Writing the
        // sampled value as well would pin the object to the clip's own coordinates.
        if (applyRootMotion && bindings_.IsRootPosition(static_cast<int>(b))) continue;
        bindings_.Stage(static_cast<int>(b), pose_[b]);
    }
    bindings_.Apply();
}

// Turns the base layer's movement between previous and position into a change of the object's
// position. The playheads must have been advanced in this update, or the same stretch would be
// added twice.
void Animator::ApplyRootMotion(float) {
    if (layers_.empty()) return;
    const LayerRuntime& runtime = layers_[0];
    glm::vec3 delta(0.0f);
    auto add = [&](const Playback& playback, float weight) {
        const AnimatorState& state = held_->layers[0].states[static_cast<size_t>(playback.state)];
        if (!state.clip || weight <= 0.0f) return;
        for (const ClipCurve& curve : state.clip->curves) {
            int axis = RootAxis(curve);
            if (axis < 0) continue;
            delta[axis] += weight * detail::CurveDelta(*state.clip, curve.curve, state.WrapMode(),
                                                       playback.previous, playback.position);
        }
    };
    if (runtime.transitioning) {
        float blend =
            runtime.duration > 0.0f ? std::clamp(runtime.elapsed / runtime.duration, 0.0f, 1.0f) : 1.0f;
        // A frozen pose has no movement of its own, so only the incoming clip contributes. In a
        // plain crossfade at blend 0.25, changes of 2 and 4 on one axis add up to 0.75 x 2 + 0.25
        // x 4 = 2.5.
        if (!runtime.fromSnapshot) add(runtime.current, 1.0f - blend);
        add(runtime.next, blend);
    } else {
        add(runtime.current, 1.0f);
    }
    // Leaves the transform unwritten when nothing moved.
    if (delta == glm::vec3(0.0f)) return;
    Transform& t = GetObject().GetTransform();
    // The clip moves along the object's own facing, so a walk cycle walks where the object looks.
    t.SetLocalPosition(t.LocalPosition() + t.LocalRotation() * delta);
}

void Animator::DispatchEvents() {
    if (events_.empty()) return;
    // Handlers may swap the controller; its clips (and the events' texts) stay alive meanwhile.
    AnimatorControllerHandle keep = held_;
    Object& object = GetObject();
    updating_ = true;  // a handler's Rebind waits until the list is done
    // The list can't change under the loop: a handler that calls Update on this animator is
    // refused while updating_ is set.
    for (size_t i = 0; i < events_.size(); ++i) {
        // Once an event switched the object off, the rest of the list has no one to call.
        if (IsDestroyed() || object.IsDestroyed() || !object.ActiveInHierarchy()) break;
        const AnimationEvent& e = *events_[i].event;
        object.SendMessage(e.function, e.Argument(), Receiver::Required);
    }
    events_.clear();
    // Cleared before Rebind, which would otherwise only note the request again.
    updating_ = false;
    if (rebindRequested_) {
        rebindRequested_ = false;
        Rebind();
    }
}

}  // namespace engine
