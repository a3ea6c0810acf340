/*
 * Delivers a named message in two phases: it collects the matching components into a list, then
 * calls them in that order. The three public functions differ only in the Reach they pass to
 * Dispatch. A static depth counter picks the list for the current nesting level, so a handler that
 * sends again leaves the list being walked above it untouched.
 */
#include "engine/core/Message.h"

#include <array>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Holds Refs rather than pointers because an earlier handler may end the life of a later receiver.
struct Delivery {
    Ref<Component> component;
    Ref<Object> object;
    const MessageInfo* message;  // null: the built-in CancelInvoke
};

// One reusable receiver list per nesting depth: dispatch allocates nothing once warmed up.
std::array<std::vector<Delivery>, kMessageNestingCap + 1>& Buffers() {
    static std::array<std::vector<Delivery>, kMessageNestingCap + 1> buffers;
    return buffers;
}

int& Depth() {
    static int depth = 0;
    return depth;
}

// Set when the cap was hit; cleared when the outermost send returns.
bool& Overflowed() {
    static bool overflowed = false;
    return overflowed;
}

// Interned during static initialization, which works because the name table is built on first use.
const NameId kCancelInvoke = InternName("CancelInvoke");

void Collect(Object& object, NameId name, std::vector<Delivery>& out) {
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    for (const auto& c : object.Components()) {
        if (c->IsDestroyed()) continue;
        if (const MessageInfo* info = c->Type().FindMessage(name)) {
            // A component type with its own CancelInvoke message gets that call instead of the
            // built-in one.
            out.push_back({Ref<Component>(c.get()), Ref<Object>(&object), info});
        } else if (name == kCancelInvoke) {
            out.push_back({Ref<Component>(c.get()), Ref<Object>(&object), nullptr});
        }
    }
}

// An inactive object ends the walk for its whole subtree.
void CollectDescendants(Object& object, NameId name, std::vector<Delivery>& out) {
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    Collect(object, name, out);
    for (Object* child : object.Children()) CollectDescendants(*child, name, out);
}

enum class Reach { Self, Upwards, Descendants };

// Returns true once the collected list is non-empty, even if each entry is then skipped or rejects
// the argument.
bool Dispatch(Object* target, std::string_view name, const MessageArg& arg, Receiver receiver, Reach reach) {
    if (!target) return false;
    int& depth = Depth();
    if (depth > 0 && Overflowed()) return false;
    // The outermost send runs at depth 0, so 64 sends can be open at once and the next one is
    // dropped here.
    if (depth >= kMessageNestingCap) {
        Overflowed() = true;
        LogError("[Messages] \"{}\" to {} dropped: messages nested {} deep (cyclic wiring?)", name,
                 target->Name(), kMessageNestingCap);
        return false;
    }
    // A name not seen before is added to the table, even when nothing answers it.
    NameId id = InternName(name);
    std::vector<Delivery>& receivers = Buffers()[static_cast<size_t>(depth)];
    receivers.clear();
    switch (reach) {
        case Reach::Self:
            Collect(*target, id, receivers);
            break;
        case Reach::Upwards:
            // Each ancestor is tested separately, so an inactive target is skipped while its
            // active parent still receives.
            for (Object* o = target; o; o = o->Parent()) Collect(*o, id, receivers);
            break;
        case Reach::Descendants:
            CollectDescendants(*target, id, receivers);
            break;
    }
    if (receivers.empty()) {
        if (receiver == Receiver::Required) {
            LogError("[Messages] \"{}\" sent to {} has no receiver", name, target->Name());
        }
        return false;
    }
    // Raised before the first handler runs, so that nested sends use the next buffer.
    ++depth;
    // The list is a snapshot: handlers may switch off or destroy what comes later, which then
    // gets no call.
    for (size_t i = 0; i < receivers.size(); ++i) {
        Delivery r = receivers[i];
        Component* c = r.component.Get();
        Object* o = r.object.Get();
        if (!c || !o || c->IsDestroyed() || !o->ActiveInHierarchy()) continue;
        if (!r.message) {
            c->CancelInvoke();
            continue;
        }
        // A false result is reported as an argument mismatch, and the remaining receivers are
        // still called.
        if (!r.message->call(*c, arg)) {
            LogError("[Messages] \"{}\" on {} takes {}, but was sent {}", name, c->Type().name,
                     ArgKindName(r.message->arg), ArgKindName(arg.Kind()));
        }
    }
    if (--depth == 0) Overflowed() = false;
    return true;
}

}  // namespace

// The phrases complete the mismatch error, as in "takes an int, but was sent a text".
const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::Text:
            return "a text";
        case ArgKind::Object:
            return "an object";
        case ArgKind::Contact:
            return "a contact";
    }
    return "?";
}

bool SendMessage(Object* target, std::string_view name, const MessageArg& arg, Receiver receiver) {
    return Dispatch(target, name, arg, receiver, Reach::Self);
}

bool SendMessageUpwards(Object* target, std::string_view name, const MessageArg& arg, Receiver receiver) {
    return Dispatch(target, name, arg, receiver, Reach::Upwards);
}

bool BroadcastMessage(Object* target, std::string_view name, const MessageArg& arg, Receiver receiver) {
    return Dispatch(target, name, arg, receiver, Reach::Descendants);
}

}  // namespace engine
