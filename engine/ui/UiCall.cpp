/*
 * Converts a wired call's argument between JSON and UiCallArg, and sends calls to their targets.
 * Read picks the kind from the JSON type, Write maps it back, and Invoke uses it to choose between
 * the stored value and the one the control passes in.
 */
#include "engine/ui/UiCall.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

void FieldTraits<UiCallArg>::Read(const Json& v, UiCallArg& out, FieldReader& r) {
    // Reset first, so that null and rejected values leave the kind Dynamic.
    out = UiCallArg{};
    if (v.is_null()) return;
    if (v.is_boolean()) {
        out.kind = UiCallArg::Kind::Bool;
        out.b = v.get<bool>();
    } else if (v.is_number_integer()) {
        // Tested at 64 bits, because get<int32_t> would silently wrap a value such as 3000000000.
        // Integers must be handled before is_number, which accepts them too.
        if (v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX) {
            r.Error("the argument does not fit a 32-bit integer");
            return;
        }
        out.kind = UiCallArg::Kind::Int;
        out.i = v.get<int32_t>();
    } else if (v.is_number()) {
        out.kind = UiCallArg::Kind::Float;
        out.f = v.get<float>();
    } else if (v.is_string()) {
        out.kind = UiCallArg::Kind::Text;
        out.s = v.get<std::string>();
    } else {
        detail::ReadError(r, "an integer, a number, a text, true or false", v);
    }
}

namespace {
Json ArgJson(const UiCallArg& v) {
    switch (v.kind) {
        case UiCallArg::Kind::Bool:
            return v.b;
        case UiCallArg::Kind::Int:
            return v.i;
        case UiCallArg::Kind::Float:
            return v.f;
        case UiCallArg::Kind::Text:
            return v.s;
        case UiCallArg::Kind::Dynamic:
            break;
    }
    // Dynamic becomes null, which Read turns back into Dynamic.
    return nullptr;
}
}  // namespace

void FieldTraits<UiCallArg>::Write(const UiCallArg& v, Json& out) {
    out = ArgJson(v);
}

void UiCall::Invoke(const MessageArg& value) const {
    Object* object = target.Get();
    if (!object) {
        LogWarning("[UI] \"{}\" has no target (missing or destroyed)", method);
        return;
    }
    MessageArg argument = value;
    // A fixed argument replaces the control's value; Dynamic leaves it as passed in.
    switch (arg.kind) {
        case UiCallArg::Kind::Bool:
            argument = MessageArg(arg.b);
            break;
        case UiCallArg::Kind::Int:
            argument = MessageArg(arg.i);
            break;
        case UiCallArg::Kind::Float:
            argument = MessageArg(arg.f);
            break;
        case UiCallArg::Kind::Text:
            argument = MessageArg(std::string_view(arg.s));
            break;
        case UiCallArg::Kind::Dynamic:
            break;
    }
    object->SendMessage(method, argument, Receiver::Required);
}

void InvokeAll(const std::vector<UiCall>& calls, const MessageArg& value) {
    // A call may change the list (a handler that rewires the button), so copy the targets first.
    std::vector<UiCall> copy = calls;
    // Calls run in list order; one without a target logs a warning and does not stop the rest.
    for (const auto& call : copy) call.Invoke(value);
}

}  // namespace engine
