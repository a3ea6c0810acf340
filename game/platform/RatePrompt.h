#pragma once
// The rate-us popup: a message and three buttons. The answer comes once, later, on the main thread.
#include <functional>
#include <string>

namespace game::platform {

enum class RateAnswer { Rate, Remind, Decline, Dismissed };

constexpr const char* RateAnswerName(RateAnswer answer) {
    switch (answer) {
        case RateAnswer::Rate:
            return "Rate";
        case RateAnswer::Remind:
            return "Remind";
        case RateAnswer::Decline:
            return "Decline";
        case RateAnswer::Dismissed:
            break;
    }
    return "Dismissed";
}

struct RatePromptTexts {
    std::string title;
    std::string message;
    std::string rateButton;
    std::string remindButton;
    std::string declineButton;
};

class RatePrompt {
  public:
    using Callback = std::function<void(RateAnswer)>;

    virtual ~RatePrompt() = default;
    // False when a prompt is already showing; this one is then not shown and never answered.
    virtual bool Show(const RatePromptTexts& texts, Callback callback) = 0;
    virtual bool IsShowing() const = 0;
};

}  // namespace game::platform
