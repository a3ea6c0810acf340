#pragma once
// Turns a trigger message into any named message with one chosen parameter, so a switch can call
// an operation that knows nothing of trigger ids ("SetSpeed" 4.5 on a fan, "Open" on a door).
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace game {

enum class parameterTypesEnum : int32_t {
    none_ = 0,
    bool_ = 1,
    int_ = 2,
    float_ = 3,
    string_ = 4,
    gameObject_ = 5,
};

class TavoTriggerSendMessage : public engine::Component {
    ENGINE_COMPONENT(TavoTriggerSendMessage, engine::Component)
  public:
    /// The object the message goes to; it must answer it (a missing handler is reported).
    engine::Ref<engine::Object> target;
    /// The message sent; empty sends nothing.
    std::string message;
    /// Which of the parameters below goes with the message.
    parameterTypesEnum parameterType = parameterTypesEnum::none_;
    bool boolParameter = false;
    int32_t intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
    engine::Ref<engine::Object> goParameter;
    /// The id this adapter answers; it has no "OnDeactivate".
    int32_t triggerID = 0;

    void OnActivate(int32_t id);

    static void Describe(engine::TypeBuilder<TavoTriggerSendMessage>& t);
};

}  // namespace game

template <>
struct engine::EnumNames<game::parameterTypesEnum> {
    static constexpr std::pair<const char*, game::parameterTypesEnum> values[] = {
        {"none_", game::parameterTypesEnum::none_},
        {"bool_", game::parameterTypesEnum::bool_},
        {"int_", game::parameterTypesEnum::int_},
        {"float_", game::parameterTypesEnum::float_},
        {"string_", game::parameterTypesEnum::string_},
        {"gameObject_", game::parameterTypesEnum::gameObject_},
    };
};
