/*
 * Turns animator JSON into AnimatorController objects and remembers the outcome of each load for
 * the rest of the run. Load looks in the shared cache, reads the file if needed and hands the JSON
 * to FromJson, which drives Parser through the parameters and then the layers. That order matters,
 * because names are resolved to indices into lists that must already be filled. Problems are
 * appended to one error list while parsing carries on, so a single load can report many of them,
 * and FromJson returns a controller only if the list did not grow. The FieldTraits functions store
 * a controller as its name and read it back through Load.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>

#include "engine/anim/AnimContent.h"
#include "engine/core/AssetName.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// A null handle in this map means the file was tried and did not load, so finding an entry is not
// the same as having a controller.
std::map<std::string, AnimatorControllerHandle, std::less<>>& Cache() {
    static std::map<std::string, AnimatorControllerHandle, std::less<>> cache;
    return cache;
}

// Checks that an object has only the listed entries.
bool OnlyKeys(const Json& json, std::initializer_list<const char*> allowed, const std::string& context,
              std::vector<std::string>& errors) {
    // Each unknown entry is reported, not just the first. The callers here ignore the result,
    // since a grown error list is already enough to make FromJson return null.
    bool ok = true;
    for (const auto& [key, value] : json.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known) {
            errors.push_back(context + ": unknown entry \"" + key + "\"");
            ok = false;
        }
    }
    return ok;
}

// A missing key counts as success and leaves `out` untouched, so the member initialisers in the
// header act as the file format's defaults. False means only that the key is there with the wrong
// type. Whole numbers are accepted too: 1 reads as 1.0.
bool ReadNumber(const Json& json, const char* key, float& out, const std::string& context,
                std::vector<std::string>& errors) {
    if (!json.contains(key)) return true;
    if (!json[key].is_number()) {
        errors.push_back(context + ": \"" + key + "\" must be a number");
        return false;
    }
    out = json[key].get<float>();
    return true;
}

// Same contract as ReadNumber. The numbers 0 and 1 are refused, because is_boolean accepts only
// true and false.
bool ReadBool(const Json& json, const char* key, bool& out, const std::string& context,
              std::vector<std::string>& errors) {
    if (!json.contains(key)) return true;
    if (!json[key].is_boolean()) {
        errors.push_back(context + ": \"" + key + "\" must be true or false");
        return false;
    }
    out = json[key].get<bool>();
    return true;
}

// Working state of one FromJson call. It holds references to that call's objects, so it must not
// outlive them, and it is filled by position, so reordering the fields means changing the
// initialiser in FromJson as well.
struct Parser {
    AnimatorController& controller;
    const Json& inlineClips;
    std::vector<std::string>& errors;
    const std::filesystem::path& root;
    // Inline clips already parsed, by name. States that name the same clip share one object, and a
    // clip that failed is stored as well, so its errors are not repeated for each state using it.
    std::map<std::string, AnimationClipHandle> parsedInline;

    // Resolves a state's clip in a fixed order: an object written in place, a name already parsed,
    // a name in the controller's "clips", then a clip file under `root`. An inline clip therefore
    // hides a file of the same name.
    AnimationClipHandle Clip(const Json& value, const std::string& context) {
        // A clip written in place has no name to be found by, so it is not kept in parsedInline
        // and each such state gets its own object.
        if (value.is_object()) return AnimationClip::FromJson(value, "", context, errors);
        if (!value.is_string()) {
            errors.push_back(context + ": \"clip\" must be a clip name or an inline clip");
            return nullptr;
        }
        std::string clipName = value.get<std::string>();
        if (auto it = parsedInline.find(clipName); it != parsedInline.end()) return it->second;
        if (inlineClips.is_object() && inlineClips.contains(clipName)) {
            auto clip = AnimationClip::FromJson(inlineClips[clipName], clipName,
                                                controller.name + " clip \"" + clipName + "\"", errors);
            parsedInline[clipName] = clip;
            return clip;
        }
        // Collected apart from the main list so that each message can be prefixed with the state
        // that asked for the clip.
        std::vector<std::string> clipErrors;
        AnimationClipHandle clip = AnimationClip::Load(clipName, clipErrors, root);
        for (const auto& e : clipErrors) errors.push_back(context + ": " + e);
        return clip;
    }

    // Must run before any layer is parsed: states and conditions keep parameters as indices into
    // the list built here.
    void Parameters(const Json& json) {
        if (!json.is_array()) {
            errors.push_back(controller.name + ": \"parameters\" must be an array");
            return;
        }
        for (const Json& p : json) {
            std::string context = controller.name + " parameter";
            // The order of these tests matters. Indexing a const Json with a missing key is not
            // allowed, so each contains has to come before the lookup it guards.
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("type") ||
                !p["type"].is_string()) {
                errors.push_back(context + ": needs a \"name\" and a \"type\"");
                continue;
            }
            AnimatorParameter parameter;
            parameter.name = p["name"].get<std::string>();
            context += " \"" + parameter.name + "\"";
            OnlyKeys(p, {"name", "type", "default"}, context, errors);
            std::string type = p["type"].get<std::string>();
            if (type == "float")
                parameter.type = AnimatorParameterType::Float;
            else if (type == "int")
                parameter.type = AnimatorParameterType::Int;
            else if (type == "bool")
                parameter.type = AnimatorParameterType::Bool;
            else if (type == "trigger")
                parameter.type = AnimatorParameterType::Trigger;
            else
                errors.push_back(context + ": type must be float, int, bool or trigger");
            // After an unknown type, parameter.type is still Float, so the default is checked as a
            // float. Type "text" with default true gives two errors, one for the type and one for
            // the default.
            if (p.contains("default")) {
                const Json& d = p["default"];
                bool ok = false;
                switch (parameter.type) {
                    case AnimatorParameterType::Float:
                        ok = d.is_number();
                        if (ok) parameter.defaultValue = d.get<float>();
                        break;
                    case AnimatorParameterType::Int:
                        // Only JSON integers pass: 3 is accepted, 3.0 is not. The value is kept as
                        // a float, which is exact for whole numbers up to 16777216.
                        ok = d.is_number_integer();
                        if (ok) parameter.defaultValue = static_cast<float>(d.get<int>());
                        break;
                    case AnimatorParameterType::Bool:
                        ok = d.is_boolean();
                        if (ok) parameter.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
                        break;
                    case AnimatorParameterType::Trigger:
                        ok = d.is_boolean();
                        if (ok) parameter.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
                        break;
                }
                if (!ok) errors.push_back(context + ": default does not fit the type");
            }
            // Has to come before the push_back, or the parameter would find itself and every one
            // would count as declared twice.
            if (controller.FindParameter(parameter.name) >= 0) errors.push_back(context + ": declared twice");
            controller.parameters.push_back(std::move(parameter));
        }
    }

    // Appends one state to the layer. Its position in layer.states is the index that transitions
    // and defaultState refer to.
    void State(const Json& s, AnimatorLayer& layer, const std::string& layerContext) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            errors.push_back(layerContext + ": a state needs a \"name\"");
            return;
        }
        AnimatorState state;
        state.name = s["name"].get<std::string>();
        std::string context = layerContext + " state \"" + state.name + "\"";
        OnlyKeys(s, {"name", "clip", "speed", "speedParameter", "loop"}, context, errors);
        // Transitions use this word as a source meaning any state, so a real state with that name
        // could not be told apart from it.
        if (state.name == "AnyState") errors.push_back(context + ": \"AnyState\" is reserved");
        if (layer.FindState(state.name) >= 0) errors.push_back(context + ": declared twice");
        // A missing or null "clip" leaves the handle null, which Length() counts as one second.
        if (s.contains("clip") && !s["clip"].is_null()) state.clip = Clip(s["clip"], context);
        ReadNumber(s, "speed", state.speed, context, errors);
        if (s.contains("speedParameter")) {
            int p = s["speedParameter"].is_string()
                        ? controller.FindParameter(s["speedParameter"].get<std::string>())
                        : -1;
            // The p < 0 test must come first: cast to size_t, -1 would become a huge index. A
            // "speedParameter" that is not a string also arrives here as -1 and gets the same
            // message.
            if (p < 0 || controller.parameters[static_cast<size_t>(p)].type != AnimatorParameterType::Float)
                errors.push_back(context + ": \"speedParameter\" must name a float parameter");
            state.speedParameter = p;
        }
        // Maps a yes/no entry onto three values: absent stays -1 and the clip decides, false gives
        // 0, true gives 1.
        if (s.contains("loop")) {
            bool loop = false;
            if (ReadBool(s, "loop", loop, context, errors)) state.loopOverride = loop ? 1 : 0;
        }
        layer.states.push_back(std::move(state));
    }

    // Adds a condition only once its parameter, mode and threshold have been accepted. Parameters
    // are looked up by name here and kept as an index.
    void Condition(const Json& c, AnimatorTransition& transition, const std::string& context) {
        if (!c.is_object() || !c.contains("parameter") || !c["parameter"].is_string() ||
            !c.contains("mode") || !c["mode"].is_string()) {
            errors.push_back(context + ": a condition needs a \"parameter\" and a \"mode\"");
            return;
        }
        OnlyKeys(c, {"parameter", "mode", "threshold"}, context, errors);
        AnimatorCondition condition;
        std::string parameterName = c["parameter"].get<std::string>();
        condition.parameter = controller.FindParameter(parameterName);
        if (condition.parameter < 0) {
            errors.push_back(context + ": no parameter \"" + parameterName + "\"");
            return;
        }
        std::string mode = c["mode"].get<std::string>();
        static const std::pair<const char*, AnimatorConditionMode> kModes[] = {
            {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
            {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
            {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
        bool found = false;
        // Mode names must match exactly, including case, so "greater" is unknown.
        for (const auto& [n, m] : kModes) {
            if (mode == n) {
                condition.mode = m;
                found = true;
            }
        }
        if (!found) {
            errors.push_back(context + ": unknown mode \"" + mode +
                             "\" (If, IfNot, Greater, Less, Equals, NotEqual)");
            return;
        }
        AnimatorParameterType type = controller.parameters[static_cast<size_t>(condition.parameter)].type;
        // Bools and triggers are both on/off values and take the same modes. Of the numeric types,
        // only ints may use Equals and NotEqual.
        bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        bool fits = false;
        switch (condition.mode) {
            case AnimatorConditionMode::If:
            case AnimatorConditionMode::IfNot:
                fits = flag;
                break;
            case AnimatorConditionMode::Greater:
            case AnimatorConditionMode::Less:
                fits = !flag;
                break;
            case AnimatorConditionMode::Equals:
            case AnimatorConditionMode::NotEqual:
                fits = type == AnimatorParameterType::Int;
                break;
        }
        if (!fits) {
            errors.push_back(context + ": mode " + mode + " does not fit parameter \"" + parameterName +
                             "\"");
            return;
        }
        // For a bool or trigger the threshold is not read and stays 0. For a number a missing
        // threshold is 0 as well, so "Greater" on runSpeed without one is stored as greater than
        // 0.
        if (!flag && !ReadNumber(c, "threshold", condition.threshold, context, errors)) return;
        transition.conditions.push_back(condition);
    }

    // Needs all the layer's states in place. The transition is stored once in layer.transitions,
    // and its index goes either to the source state or to anyStateTransitions, in file order.
    void Transition(const Json& t, AnimatorLayer& layer, const std::string& layerContext) {
        if (!t.is_object() || !t.contains("from") || !t["from"].is_string() || !t.contains("to") ||
            !t["to"].is_string()) {
            errors.push_back(layerContext + ": a transition needs \"from\" and \"to\" state names");
            return;
        }
        std::string from = t["from"].get<std::string>();
        std::string to = t["to"].get<std::string>();
        std::string context = layerContext + " transition " + from + " -> " + to;
        OnlyKeys(t,
                 {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "fixedDuration",
                  "offset", "interruption", "canTransitionToSelf"},
                 context, errors);
        AnimatorTransition transition;
        // kAnyState and FindState's "not found" are both -1, so transition.from alone cannot tell
        // "AnyState" from a misspelt name. That is why the checks below also look at the `from`
        // string.
        transition.from = from == "AnyState" ? kAnyState : layer.FindState(from);
        transition.to = layer.FindState(to);
        if (from != "AnyState" && transition.from < 0)
            errors.push_back(context + ": no state \"" + from + "\"");
        if (transition.to < 0) errors.push_back(context + ": no state \"" + to + "\"");
        if (t.contains("conditions")) {
            if (!t["conditions"].is_array())
                errors.push_back(context + ": \"conditions\" must be an array");
            else
                for (const Json& c : t["conditions"]) Condition(c, transition, context);
        }
        // Entries left out keep the defaults of AnimatorTransition: no exit time, exitTime 1,
        // duration 0 in seconds, offset 0.
        ReadBool(t, "hasExitTime", transition.hasExitTime, context, errors);
        ReadNumber(t, "exitTime", transition.exitTime, context, errors);
        ReadNumber(t, "duration", transition.duration, context, errors);
        ReadBool(t, "fixedDuration", transition.fixedDuration, context, errors);
        ReadNumber(t, "offset", transition.offset, context, errors);
        ReadBool(t, "canTransitionToSelf", transition.canTransitionToSelf, context, errors);
        if (t.contains("interruption")) {
            const Json& i = t["interruption"];
            // Comparing a Json with text is true only for a string with that content, so a number
            // or null falls through to the error.
            if (i == "none")
                transition.interruption = TransitionInterruption::None;
            else if (i == "current")
                transition.interruption = TransitionInterruption::CurrentState;
            else if (i == "next")
                transition.interruption = TransitionInterruption::NextState;
            else
                errors.push_back(context + ": \"interruption\" must be none, current or next");
        }
        // Only the lower bound is checked. An exitTime of 2.5 is accepted, and so is 0 for any of
        // the three.
        if (transition.duration < 0.0f || transition.exitTime < 0.0f || transition.offset < 0.0f)
            errors.push_back(context + ": duration, exit time and offset cannot be negative");
        // Exit time is measured in the source state's normalised time, and an any-state transition
        // has no one source state.
        if (transition.from == kAnyState && transition.hasExitTime)
            errors.push_back(context + ": any-state transitions have no exit time");
        // Without either it would fire on every update.
        if (transition.conditions.empty() && !transition.hasExitTime)
            errors.push_back(context + ": needs a condition or an exit time");
        // Only the flag is refused here. An ordinary transition may still name the same state in
        // "from" and "to".
        if (transition.from != kAnyState && transition.canTransitionToSelf)
            errors.push_back(context + ": \"canTransitionToSelf\" is for any-state transitions");
        // Stops before an unresolved index is used. Without the `from` test, a misspelt source
        // would be -1 and get filed as an any-state transition.
        if (transition.to < 0 || (from != "AnyState" && transition.from < 0)) return;
        // Taken before the push_back below, so it is the slot the transition is about to fill:
        // with two already stored, this one is 2. Indices stay valid when the vectors grow or the
        // layer is moved, which pointers into them might not.
        int index = static_cast<int>(layer.transitions.size());
        if (transition.from == kAnyState)
            layer.anyStateTransitions.push_back(index);
        else
            layer.states[static_cast<size_t>(transition.from)].transitions.push_back(index);
        layer.transitions.push_back(std::move(transition));
    }

    // Builds one layer and appends it to the controller. Messages use the layer's number, counted
    // from 0, until its name is known.
    void Layer(const Json& l, size_t number) {
        std::string context = controller.name + " layer " + std::to_string(number);
        if (!l.is_object()) {
            errors.push_back(context + ": must be an object");
            return;
        }
        AnimatorLayer layer;
        if (l.contains("name") && l["name"].is_string()) {
            layer.name = l["name"].get<std::string>();
            context = controller.name + " layer \"" + layer.name + "\"";
        }
        OnlyKeys(l, {"name", "weight", "defaultState", "states", "transitions"}, context, errors);
        ReadNumber(l, "weight", layer.weight, context, errors);
        // defaultState starts as 0, so a layer without states would have an index that points at
        // nothing.
        if (!l.contains("states") || !l["states"].is_array() || l["states"].empty()) {
            errors.push_back(context + ": needs at least one state in \"states\"");
            return;
        }
        // All states are read before the first transition, so a transition may name any state of
        // the layer wherever it stands in the file.
        for (const Json& s : l["states"]) State(s, layer, context);
        // Without this entry defaultState stays 0, so the first state listed is the default.
        if (l.contains("defaultState")) {
            layer.defaultState =
                l["defaultState"].is_string() ? layer.FindState(l["defaultState"].get<std::string>()) : -1;
            if (layer.defaultState < 0) {
                errors.push_back(context + ": \"defaultState\" must name one of its states");
                layer.defaultState = 0;
            }
        }
        if (l.contains("transitions")) {
            if (!l["transitions"].is_array())
                errors.push_back(context + ": \"transitions\" must be an array");
            else
                for (const Json& t : l["transitions"]) Transition(t, layer, context);
        }
        controller.layers.push_back(std::move(layer));
    }
};

}  // namespace

// An override of 1 gives Loop whatever the clip says, even with no clip. An override of 0 turns
// Loop and PingPong into Once but leaves ClampForever alone, as that does not repeat. With -1 the
// clip's own mode is used, or Once without a clip.
AnimationWrapMode AnimatorState::WrapMode() const {
    if (loopOverride == 1) return AnimationWrapMode::Loop;
    AnimationWrapMode clipMode = clip ? clip->wrapMode : AnimationWrapMode::Once;
    if (loopOverride == 0 && (clipMode == AnimationWrapMode::Loop || clipMode == AnimationWrapMode::PingPong))
        return AnimationWrapMode::Once;
    return clipMode;
}

// Exact match in list order, -1 if there is none. That is the same value as kAnyState, so callers
// must tell the two apart themselves.
int AnimatorLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

// Returns the index, or -1 if there is none. During parsing it sees only the parameters added so
// far, which is how Parameters spots a name declared twice.
int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json, std::string name,
                                                                 std::vector<std::string>& errors,
                                                                 const std::filesystem::path& root) {
    // The caller's list may already hold messages, so success is judged by growth: 2 before and 2
    // after is a success, 3 after is a failure.
    size_t errorsBefore = errors.size();
    auto controller = std::make_shared<AnimatorController>();
    controller->name = std::move(name);
    if (!json.is_object()) {
        errors.push_back(controller->name + ": a controller must be an object");
        return nullptr;
    }
    OnlyKeys(json, {"parameters", "clips", "layers"}, controller->name, errors);
    static const Json kNoClips = Json::object();
    // Both choices are const objects that already exist, so this binds a reference without
    // copying. A temporary empty object in place of kNoClips would force a copy of the whole
    // "clips" block.
    const Json& clips = json.contains("clips") ? json["clips"] : kNoClips;
    if (!clips.is_object())
        errors.push_back(controller->name + ": \"clips\" must be an object of named clips");
    Parser parser{*controller, clips, errors, root, {}};
    if (json.contains("parameters")) parser.Parameters(json["parameters"]);
    if (!json.contains("layers") || !json["layers"].is_array() || json["layers"].empty()) {
        errors.push_back(controller->name + ": needs at least one layer in \"layers\"");
    } else {
        for (size_t i = 0; i < json["layers"].size(); ++i) parser.Layer(json["layers"][i], i);
    }
    if (errors.size() != errorsBefore) return nullptr;
    return controller;
}

// Cached by file, so two content folders never share a controller by name.
static std::string ControllerKey(std::string_view name, const std::filesystem::path& root) {
    // Load opens this same string, so the key and the file cannot drift apart. Roots are compared
    // as written: two spellings of one folder give two entries.
    return (root / "animators" / (std::string(name) + ".json")).string();
}

// Looks in the cache itself before calling the other overload, which adds a "did not load" message
// for each cached failure. Returning early keeps a broken controller from being logged on every
// call.
AnimatorControllerHandle AnimatorController::Load(std::string_view name, const std::filesystem::path& root) {
    auto& cache = Cache();
    if (auto it = cache.find(ControllerKey(name, root)); it != cache.end()) return it->second;
    std::vector<std::string> errors;
    AnimatorControllerHandle controller = Load(name, errors, root);
    for (const auto& e : errors) LogError("[Anim] {}", e);
    return controller;
}

// The call that first tries a file gets the detailed errors. Later calls for a failed one get a
// single "did not load" line, so they still learn that the null is a failure.
AnimatorControllerHandle AnimatorController::Load(std::string_view name, std::vector<std::string>& errors,
                                                  const std::filesystem::path& root) {
    auto& cache = Cache();
    const std::string key = ControllerKey(name, root);
    if (auto it = cache.find(key); it != cache.end()) {
        if (!it->second) errors.push_back("animator \"" + std::string(name) + "\" did not load");
        return it->second;
    }
    AnimatorControllerHandle result;
    std::string file = "animators/" + std::string(name) + ".json";
    if (!IsSafeAssetName(name)) {
        errors.push_back("\"" + std::string(name) + "\" is not an animator name");
    } else {
        std::ifstream in(key);
        if (!in) {
            errors.push_back(file + ": no such animator");
        } else {
            // With exceptions turned off by the last argument, malformed text gives a discarded
            // value instead of throwing.
            Json json = Json::parse(in, nullptr, false);
            if (json.is_discarded())
                errors.push_back(file + ": not valid JSON");
            else
                result = FromJson(json, std::string(name), errors, root);
        }
    }
    // Stored whatever the outcome, refused names and missing files included. A file added or
    // repaired later is not picked up until ClearControllerCache has run.
    cache.emplace(key, result);
    return result;
}

// Only the name is written, not the content or the root folder, so reading it back depends on the
// content root of the world doing the reading.
void FieldTraits<AnimatorControllerHandle>::Write(const AnimatorControllerHandle& v, Json& out) {
    out = v ? Json(v->name) : Json(nullptr);
}

void FieldTraits<AnimatorControllerHandle>::Read(const Json& v, AnimatorControllerHandle& out,
                                                 FieldReader& r) {
    // Clearing first means that null, a value of the wrong type and a failed load all leave an
    // empty handle instead of the previous controller.
    out.reset();
    if (v.is_null()) return;
    if (!v.is_string()) {
        detail::ReadError(r, "an animator name", v);
        return;
    }
    std::vector<std::string> errors;
    // Uses the overload that returns its errors, so they are reported through the FieldReader and
    // not written to the log.
    out = AnimatorController::Load(v.get<std::string>(), errors, r.GetWorld().ContentRoot());
    for (const auto& e : errors) r.Error(e);
}

namespace detail {
// Forgets failures as well as successes, so the next Load reads the file again. Controllers still
// held through a handle stay alive, and a reload creates a separate object beside them.
void ClearControllerCache() {
    Cache().clear();
}
}  // namespace detail

}  // namespace engine
