/*
 * Resolves a child path and property name to a binding, then writes animated values through it.
 * Bind caches each result under its path and property and returns an index, which stays usable
 * until Reset. Each frame the owner stages values by index and calls Apply, which writes
 * transforms first, grouped by object, and then the other properties in the order they were
 * staged. Objects and components are looked up through Ref at each use, so a target that has gone
 * is skipped.
 */
#include "engine/anim/PropertyBindings.h"

#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/QuatUtil.h"

namespace engine {
namespace {

// The getter may be empty. Such a property can be written but has no rest value.
struct CustomProperty {
    AnimatedSetter setter;
    AnimatedGetter getter;
};

// Node-based, so bindings may keep pointers to entries.
std::map<std::string, CustomProperty, std::less<>>& CustomProperties() {
    // Made on first use, so registration works even during static initialisation. The transparent
    // std::less<> lets Resolve search with a string_view without building a string.
    static std::map<std::string, CustomProperty, std::less<>> properties;
    return properties;
}

// Colour letters are aliases of the vector ones, so "color.g" and "color.y" name the same
// component. An empty name gives -1.
int AxisOf(std::string_view name) {
    if (name == "x" || name == "r") return 0;
    if (name == "y" || name == "g") return 1;
    if (name == "z" || name == "b") return 2;
    if (name == "w" || name == "a") return 3;
    return -1;
}

// Scalar kinds count 0, which makes Resolve refuse any channel on them.
int ComponentCount(FieldKind kind) {
    switch (kind) {
        case FieldKind::Vec2:
            return 2;
        case FieldKind::Vec3:
            return 3;
        case FieldKind::Vec4:
            return 4;
        default:
            return 0;
    }
}

// IsA also accepts derived types, so a curve may name a base class. The first live match in
// component order is used.
Component* FindComponentOfType(Object& object, const TypeInfo& type) {
    for (const auto& c : object.Components()) {
        if (!c->IsDestroyed() && c->Type().IsA(type)) return c.get();
    }
    return nullptr;
}

}  // namespace

void RegisterAnimatedProperty(std::string typeAndProperty, AnimatedSetter setter, AnimatedGetter getter) {
    // Registering a name again replaces the functions inside the same map entry, so bindings that
    // already point to it use the new ones.
    CustomProperties()[std::move(typeAndProperty)] = CustomProperty{std::move(setter), std::move(getter)};
}

namespace detail {

// Values staged but not yet applied are dropped, and indices handed out earlier must not be used
// again.
void PropertyBindings::Reset(Object* root) {
    root_ = root;
    bindings_.clear();
    transforms_.clear();
    stagedOthers_.clear();
    index_.clear();
}

int PropertyBindings::Bind(std::string_view path, std::string_view property) {
    std::string key;
    key.reserve(path.size() + property.size() + 1);
    key.append(path).append("|").append(property);
    // Failures are cached as -1 too, so a child added after a failed bind is not picked up until
    // Reset.
    if (auto it = index_.find(key); it != index_.end()) return it->second;
    Binding binding;
    std::string why;
    int index = -1;
    if (Resolve(path, property, binding, why)) {
        index = static_cast<int>(bindings_.size());
        bindings_.push_back(std::move(binding));
        Binding& b = bindings_.back();
        if (b.kind == Kind::Position || b.kind == Kind::Euler || b.kind == Kind::Scale) {
            int slot = -1;
            // One slot per object: curves for localPosition.x and localScale.y of the same child
            // end up in the same slot.
            for (size_t i = 0; i < transforms_.size(); ++i) {
                if (transforms_[i].object == b.object) slot = static_cast<int>(i);
            }
            if (slot < 0) {
                slot = static_cast<int>(transforms_.size());
                transforms_.push_back(TransformSlot{b.object});
            }
            b.transformSlot = slot;
            // Nine channels in groups of three. localEulerAngles.y gives 3 + 1 = 4, and Apply
            // turns it back with 4 / 3 = 1 (euler) and 4 % 3 = 1 (y).
            int channel = (b.kind == Kind::Position ? 0 : b.kind == Kind::Euler ? 3 : 6) + b.axis;
            transforms_[static_cast<size_t>(slot)].channel[channel] = index;
        }
        // Read would return 0 for a custom property without a getter, and that must not pass for a
        // captured value.
        b.hasRest = b.kind != Kind::Custom || (b.getter && *b.getter);
        if (b.hasRest) b.rest = Read(b);
    } else {
        Object* root = root_.Get();
        LogWarning("[Anim] {}: curve \"{}\" on \"{}\" is not animated: {}", root ? root->Name() : "?",
                   property, path.empty() ? "(self)" : path, why);
    }
    index_.emplace(std::move(key), index);
    return index;
}

bool PropertyBindings::Resolve(std::string_view path, std::string_view property, Binding& out,
                               std::string& why) {
    Object* root = root_.Get();
    if (!root) {
        why = "no animated object";
        return false;
    }
    Object* target = path.empty() ? root : root->FindChild(path);
    if (!target) {
        why = "no child at that path";
        return false;
    }
    out.object = target;
    size_t dot = property.find('.');
    // Split at the first dot: "Light.color.r" gives "Light" and "color.r". Without a dot, head is
    // the whole name and rest is empty.
    std::string_view head = property.substr(0, dot);
    std::string_view rest = dot == std::string_view::npos ? std::string_view() : property.substr(dot + 1);
    if (property == "active") {
        out.kind = Kind::Active;
        return true;
    }
    if (head == "localPosition" || head == "localEulerAngles" || head == "localScale") {
        int axis = AxisOf(rest);
        // AxisOf also knows w and a as 3, which a transform does not have. A bare "localPosition"
        // arrives as -1 and is refused as well.
        if (axis < 0 || axis > 2) {
            why = "transform channels are .x, .y or .z";
            return false;
        }
        out.kind = head == "localPosition"      ? Kind::Position
                   : head == "localEulerAngles" ? Kind::Euler
                                                : Kind::Scale;
        out.axis = axis;
        out.rootPosition = out.kind == Kind::Position && target == root;
        return true;
    }
    if (rest.empty()) {
        why = "unknown property (transform channels, \"active\" or \"Type.field\")";
        return false;
    }
    const TypeInfo* type = TypeRegistry::Get().Find(head);
    if (!type) {
        why = "no component type \"" + std::string(head) + "\"";
        return false;
    }
    Component* component = FindComponentOfType(*target, *type);
    if (!component) {
        why = "the object has no " + std::string(head);
        return false;
    }
    out.component = component;
    auto& custom = CustomProperties();
    // Looked up by the full name as the curve writes it, ahead of "enabled" and the reflected
    // fields, so a registered property takes precedence over a field of the same name.
    if (auto it = custom.find(property); it != custom.end()) {
        out.kind = Kind::Custom;
        out.setter = &it->second.setter;
        out.getter = &it->second.getter;
        return true;
    }
    if (rest == "enabled") {
        out.kind = Kind::Enabled;
        return true;
    }
    // Fields are searched on the component's own type, so those of a derived class are found even
    // when the curve names its base.
    const TypeInfo& actual = component->Type();
    if (const FieldInfo* field = actual.FindField(rest)) {
        if (field->kind != FieldKind::Float && field->kind != FieldKind::Int &&
            field->kind != FieldKind::Bool) {
            why = "field \"" + std::string(rest) + "\" is a vector: name a channel (.x, .y, ...)";
            return false;
        }
        out.kind = Kind::Field;
        out.field = field;
        return true;
    }
    // Split at the last dot, after the whole text has failed to match a field: "offset.x" becomes
    // field "offset" and axis 0.
    size_t last = rest.rfind('.');
    if (last != std::string_view::npos) {
        const FieldInfo* field = actual.FindField(rest.substr(0, last));
        int axis = AxisOf(rest.substr(last + 1));
        // The axis has to be below the component count, as Read and Write index the field with it
        // unchecked: ".z" on a Vec2 is 2 against 2 and fails.
        if (field && axis >= 0 && axis < ComponentCount(field->kind)) {
            out.kind = Kind::Field;
            out.field = field;
            out.axis = axis;
            return true;
        }
        if (field) {
            why = "field \"" + std::string(rest.substr(0, last)) + "\" has no channel \"" +
                  std::string(rest.substr(last + 1)) + "\"";
            return false;
        }
    }
    why = std::string(head) + " has no animatable field \"" + std::string(rest) + "\"";
    return false;
}

// Booleans read as 1 or 0 and integers as floats, so every kind can be blended as a number. A
// target that is gone reads as 0.
float PropertyBindings::Read(const Binding& b) const {
    Object* object = b.object.Get();
    if (!object) return 0.0f;
    const Transform& t = object->GetTransform();
    switch (b.kind) {
        case Kind::Position:
            return t.LocalPosition()[b.axis];
        case Kind::Euler:
            return t.LocalEulerAngles()[b.axis];
        case Kind::Scale:
            return t.LocalScale()[b.axis];
        case Kind::Active:
            return object->ActiveSelf() ? 1.0f : 0.0f;
        default:
            break;
    }
    Component* c = b.component.Get();
    if (!c) return 0.0f;
    switch (b.kind) {
        case Kind::Enabled:
            return c->Enabled() ? 1.0f : 0.0f;
        case Kind::Custom:
            return (b.getter && *b.getter) ? (*b.getter)(*c) : 0.0f;
        default:
            break;
    }
    void* address = b.field->address(static_cast<void*>(c));
    switch (b.field->kind) {
        case FieldKind::Float:
            return *static_cast<float*>(address);
        case FieldKind::Int:
            return static_cast<float>(*static_cast<int32_t*>(address));
        case FieldKind::Bool:
            return *static_cast<bool*>(address) ? 1.0f : 0.0f;
        default:
            // Resolve lets only vector kinds with a valid axis get this far. The vector is treated
            // as consecutive floats.
            return static_cast<float*>(address)[b.axis];
    }
}

// Handles everything but transform channels, which Apply writes itself.
void PropertyBindings::Write(Binding& b, float value) {
    Object* object = b.object.Get();
    if (!object) return;
    if (b.kind == Kind::Active) {
        // A blended value counts as on only above one half: 0.5 is off, 0.51 is on.
        bool active = value > 0.5f;
        // Set only on a change, so holding the same value over many frames does not switch the
        // object again.
        if (object->ActiveSelf() != active) object->SetActive(active);
        return;
    }
    Component* c = b.component.Get();
    if (!c) return;
    switch (b.kind) {
        case Kind::Enabled: {
            bool enabled = value > 0.5f;
            if (c->Enabled() != enabled) c->SetEnabled(enabled);
            return;
        }
        case Kind::Custom:
            if (*b.setter) (*b.setter)(*c, value);
            return;
        default:
            break;
    }
    void* address = b.field->address(static_cast<void*>(c));
    switch (b.field->kind) {
        case FieldKind::Float:
            *static_cast<float*>(address) = value;
            break;
        // Rounded rather than truncated: a curve reaching 1.999 writes 2, not 1.
        case FieldKind::Int:
            *static_cast<int32_t*>(address) = static_cast<int32_t>(std::lround(value));
            break;
        case FieldKind::Bool:
            *static_cast<bool*>(address) = value > 0.5f;
            break;
        default:
            static_cast<float*>(address)[b.axis] = value;
            break;
    }
}

// The index must come from Bind and not be -1. Staging twice before Apply keeps the last value and
// queues the binding once.
void PropertyBindings::Stage(int index, float value) {
    Binding& b = bindings_[static_cast<size_t>(index)];
    if (!b.staged) {
        b.staged = true;
        if (b.transformSlot >= 0)
            transforms_[static_cast<size_t>(b.transformSlot)].staged = true;
        else
            stagedOthers_.push_back(index);
    }
    b.value = value;
}

void PropertyBindings::Apply() {
    for (TransformSlot& slot : transforms_) {
        if (!slot.staged) continue;
        slot.staged = false;
        Object* object = slot.object.Get();
        // Which of position, euler and scale have a staged channel; the other groups are neither
        // read nor written.
        bool any[3] = {false, false, false};
        for (int ch = 0; ch < 9; ++ch) {
            if (slot.channel[ch] >= 0 && bindings_[static_cast<size_t>(slot.channel[ch])].staged)
                any[ch / 3] = true;
        }
        if (!object) {
            // The flags must be cleared even without an object, because Stage marks the slot only
            // when the binding is not staged yet.
            for (int ch = 0; ch < 9; ++ch)
                if (slot.channel[ch] >= 0) bindings_[static_cast<size_t>(slot.channel[ch])].staged = false;
            continue;
        }
        Transform& t = object->GetTransform();
        glm::vec3 values[3];
        // Starting from the current values keeps the channels no curve drives: animating only
        // localPosition.y leaves x and z as they were.
        if (any[0]) values[0] = t.LocalPosition();
        if (any[1]) values[1] = t.LocalEulerAngles();
        if (any[2]) values[2] = t.LocalScale();
        for (int ch = 0; ch < 9; ++ch) {
            int index = slot.channel[ch];
            if (index < 0) continue;
            Binding& b = bindings_[static_cast<size_t>(index)];
            if (!b.staged) continue;
            b.staged = false;
            values[ch / 3][ch % 3] = b.value;
        }
        // With both groups staged, position and rotation are set in one call.
        if (any[0] && any[1])
            t.SetLocalPositionAndRotation(values[0], QuatFromEuler(values[1]));
        else if (any[0])
            t.SetLocalPosition(values[0]);
        else if (any[1])
            t.SetLocalEulerAngles(values[1]);
        if (any[2]) t.SetLocalScale(values[2]);
    }
    // Switching objects on or off runs their callbacks right here; the owner defers any rebinding
    // they ask for until this is done.
    for (size_t i = 0; i < stagedOthers_.size(); ++i) {
        Binding& b = bindings_[static_cast<size_t>(stagedOthers_[i])];
        // Cleared before the write, so that a later Stage queues the binding again.
        b.staged = false;
        Write(b, b.value);
    }
    stagedOthers_.clear();
}

}  // namespace detail
}  // namespace engine
