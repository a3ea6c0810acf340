#pragma once
// A call wired in content: when a button is clicked (or a toggle or slider changes), send the
// named message to the target object, with a fixed argument or, when "arg" is left out, the
// control's new value (a toggle's flag, a slider's number). In a scene file:
//   "onClick": [{"target": {"ref": "saveSlots"}, "method": "ClickSlot", "arg": 2}]
// Integers, numbers with a decimal point, text and true/false are told apart by how they are
// written. The target must answer the message: a missing receiver is logged as an error.
#include <string>

#include "engine/core/FieldTraits.h"
#include "engine/core/Handle.h"
#include "engine/core/Message.h"

namespace engine {

class Object;

struct UiCallArg {
    enum class Kind { Dynamic, Bool, Int, Float, Text };
    Kind kind = Kind::Dynamic;
    bool b = false;
    int32_t i = 0;
    float f = 0.0f;
    std::string s;
};

template <>
struct FieldTraits<UiCallArg> : PlainFieldTraits<UiCallArg, FieldKind::Other> {
    static void Read(const Json& v, UiCallArg& out, FieldReader& r);
    static void Write(const UiCallArg& v, Json& out);
};

struct UiCall {
    Ref<Object> target;
    std::string method;
    UiCallArg arg;

    // Sends the message; `value` is used when the call has no fixed argument.
    void Invoke(const MessageArg& value = {}) const;

    static void DescribeFields(StructFields<UiCall>& f) {
        f.Field("target", &UiCall::target);
        f.Field("method", &UiCall::method);
        f.Field("arg", &UiCall::arg);
    }
};

void InvokeAll(const std::vector<UiCall>& calls, const MessageArg& value = {});

}  // namespace engine
