#pragma once
// Named messages: sent by name with at most one argument, they call at once every component of the
// target object that answers the name, in component order. Inactive or destroyed objects get no
// calls; disabled components still answer (only the frame callbacks follow the enabled flag).
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Handle.h"

namespace engine {

class Object;
class Component;

// What a contact message carries: the other party and where they touched.
struct ContactInfo {
    Object* other = nullptr;
    Component* otherCollider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // points toward the receiver
    glm::vec3 relativeVelocity{0.0f};
    glm::vec3 moveDirection{0.0f};
    float moveLength = 0.0f;
};

enum class ArgKind { None, Bool, Int, Float, Text, Object, Contact };

const char* ArgKindName(ArgKind kind);

// The one argument of a message. Text is a view: a receiver that keeps it must copy it.
class MessageArg {
  public:
    MessageArg() = default;
    MessageArg(bool v) : value_(v) {}
    MessageArg(int32_t v) : value_(v) {}
    MessageArg(float v) : value_(v) {}
    MessageArg(std::string_view v) : value_(v) {}
    MessageArg(const char* v) : value_(std::string_view(v)) {}
    MessageArg(const std::string& v) : value_(std::string_view(v)) {}
    MessageArg(Object* v) : value_(v) {}
    MessageArg(const ContactInfo& v) : value_(&v) {}

    ArgKind Kind() const { return static_cast<ArgKind>(value_.index()); }
    bool AsBool() const { return std::get<bool>(value_); }
    int32_t AsInt() const { return std::get<int32_t>(value_); }
    float AsFloat() const { return std::get<float>(value_); }
    std::string_view AsText() const { return std::get<std::string_view>(value_); }
    Object* AsObject() const { return std::get<Object*>(value_); }
    const ContactInfo& AsContact() const { return *std::get<const ContactInfo*>(value_); }

  private:
    std::variant<std::monostate, bool, int32_t, float, std::string_view, Object*, const ContactInfo*> value_;
};

enum class Receiver { Optional, Required };

// Messages nested deeper than this (a message whose handler sends a message...) are dropped with
// an error, so cyclic wiring in content ends instead of overflowing the stack. Once the cap is hit,
// every further send is dropped until the outermost send returns, so a cycle that fans out ends
// too instead of doubling its work at every level.
inline constexpr int kMessageNestingCap = 64;

// Each returns whether any component received the message.
bool SendMessage(Object* target, std::string_view name, const MessageArg& arg = {},
                 Receiver receiver = Receiver::Optional);
// To the object, then its parent, and so on up to the root.
bool SendMessageUpwards(Object* target, std::string_view name, const MessageArg& arg = {},
                        Receiver receiver = Receiver::Optional);
// To the object and every descendant (depth first, parents before children).
bool BroadcastMessage(Object* target, std::string_view name, const MessageArg& arg = {},
                      Receiver receiver = Receiver::Optional);

}  // namespace engine
