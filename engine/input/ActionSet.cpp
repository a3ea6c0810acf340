/*
 * Keeps a list of named actions with current and default bindings, and turns device states into a
 * value, held state and press/release edges for each. Callers add the actions first, then name the
 * four that make up the move, since those names are resolved to list positions on the spot.
 * Editing and loading change only the bindings; their effect shows at the next Evaluate, which
 * compares against the held state left by the previous one.
 */
#include "engine/input/ActionSet.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

InputAction& ActionSet::Add(std::string name, std::vector<Binding> defaults) {
    // Replacing in place keeps the action's index, so the stored move indices and forcedHeld
    // positions still match.
    if (InputAction* existing = FindMutable(name)) {
        *existing = InputAction(std::move(name), std::move(defaults));
        return *existing;
    }
    // Growing the vector may move its elements, so references returned by earlier calls can become
    // invalid.
    actions_.emplace_back(std::move(name), std::move(defaults));
    return actions_.back();
}

int ActionSet::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i].Name() == name) return static_cast<int>(i);
    }
    return -1;
}

const InputAction* ActionSet::Find(std::string_view name) const {
    int i = IndexOf(name);
    return i < 0 ? nullptr : &actions_[i];
}

InputAction* ActionSet::FindMutable(std::string_view name) {
    int i = IndexOf(name);
    return i < 0 ? nullptr : &actions_[i];
}

void ActionSet::SetMoveActions(std::string_view left, std::string_view right, std::string_view down,
                               std::string_view up) {
    // An unknown name stores -1, which Evaluate reads as a value of 0.
    moveLeft_ = IndexOf(left);
    moveRight_ = IndexOf(right);
    moveDown_ = IndexOf(down);
    moveUp_ = IndexOf(up);
}

bool ActionSet::Rebind(std::string_view action, const Binding& binding) {
    InputAction* a = FindMutable(action);
    if (!a) return false;
    std::erase_if(a->bindings_, [&](const Binding& b) { return b.kind == binding.kind; });
    a->bindings_.push_back(binding);
    return true;
}

bool ActionSet::AddBinding(std::string_view action, const Binding& binding) {
    InputAction* a = FindMutable(action);
    if (!a) return false;
    // A binding already present is not added twice, yet the call still returns true.
    if (std::find(a->bindings_.begin(), a->bindings_.end(), binding) == a->bindings_.end())
        a->bindings_.push_back(binding);
    return true;
}

bool ActionSet::RemoveBinding(std::string_view action, const Binding& binding) {
    InputAction* a = FindMutable(action);
    if (!a) return false;
    std::erase(a->bindings_, binding);
    return true;
}

bool ActionSet::SetBindings(std::string_view action, std::vector<Binding> bindings) {
    InputAction* a = FindMutable(action);
    if (!a) return false;
    a->bindings_ = std::move(bindings);
    return true;
}

void ActionSet::ResetBindings() {
    for (auto& a : actions_) a.bindings_ = a.defaults_;
}

bool ActionSet::IsDefault() const {
    return std::all_of(actions_.begin(), actions_.end(),
                       [](const InputAction& a) { return a.HasDefaultBindings(); });
}

nlohmann::json ActionSet::SaveBindings() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& a : actions_) {
        // Skipping unchanged actions lets them follow the defaults in force at load time. An
        // action stripped of its default bindings is saved as an empty list, which loads back as
        // unbound.
        if (a.HasDefaultBindings()) continue;
        nlohmann::json list = nlohmann::json::array();
        for (const auto& b : a.Bindings()) list.push_back(b.ToString());
        out[a.Name()] = std::move(list);
    }
    return out;
}

std::vector<std::string> ActionSet::LoadBindings(const nlohmann::json& saved) {
    std::vector<std::string> problems;
    // Resetting first means actions absent from the saved data, or rejected below, end at their
    // defaults and not at earlier edits.
    ResetBindings();
    if (!saved.is_object()) {
        problems.push_back("saved bindings are not an object of actions");
        return problems;
    }
    for (const auto& [name, list] : saved.items()) {
        InputAction* a = FindMutable(name);
        if (!a) {
            problems.push_back("unknown action \"" + name + "\"");
            continue;
        }
        if (!list.is_array()) {
            problems.push_back("bindings of \"" + name + "\" are not a list");
            continue;
        }
        // Entries gather in a local list and replace the action's bindings only if all parse, so
        // one bad entry never leaves a half-loaded action.
        std::vector<Binding> bindings;
        bool ok = true;
        for (const auto& entry : list) {
            auto b = entry.is_string() ? Binding::Parse(entry.get<std::string>()) : std::nullopt;
            if (!b) {
                problems.push_back("unreadable binding " + entry.dump() + " of \"" + name + "\"");
                ok = false;
                break;
            }
            bindings.push_back(*b);
        }
        if (ok) a->bindings_ = std::move(bindings);
    }
    return problems;
}

void ActionSet::Evaluate(const ActionInputs& inputs) {
    for (size_t i = 0; i < actions_.size(); ++i) {
        InputAction& a = actions_[i];
        float value = 0.0f;
        if (i < inputs.forcedHeld.size() && inputs.forcedHeld[i]) value = 1.0f;
        for (const Binding& b : a.bindings_) {
            // 1 is a full press, so further bindings are not consulted.
            if (value >= 1.0f) break;
            if (b.kind == Binding::Kind::Key) {
                if (inputs.keyboard && inputs.keyboard->Held(b.code)) value = 1.0f;
            } else if (b.code >= 0 && b.code < kControlCount) {
                for (const PadState* pad : inputs.pads) {
                    if (pad) value = std::max(value, pad->Get(static_cast<Control>(b.code)));
                }
            }
        }
        // The second test matters when pressThreshold is 0: an untouched control would otherwise
        // count as held.
        bool held = value >= pressThreshold && value > 0.0f;
        // Both edges need the old held_, so it is overwritten after them. With threshold 0.5,
        // values 0.3, 0.6, 0.7 give pressed only at 0.6; a second evaluation with the same input
        // clears it.
        a.pressed_ = held && !a.held_;
        a.released_ = !held && a.held_;
        a.held_ = held;
        a.value_ = value;
    }
    auto valueOf = [&](int index) { return index >= 0 ? actions_[index].value_ : 0.0f; };
    glm::vec2 move(valueOf(moveRight_) - valueOf(moveLeft_), valueOf(moveUp_) - valueOf(moveDown_));
    float length = glm::length(move);
    // Right and up at 1 give (1, 1), length about 1.41, scaled to about (0.71, 0.71). Shorter
    // moves keep their analog length, and a zero move is never divided.
    move_ = length > 1.0f ? move / length : move;
}

}  // namespace engine
