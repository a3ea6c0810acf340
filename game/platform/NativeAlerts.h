#pragma once
// The platform's own alert dialogs (Android's AlertDialog). Where there are none, Supported() is
// false and nothing is shown or answered.
#include <functional>
#include <optional>
#include <string_view>

namespace game::platform {

class NativeAlerts {
  public:
    virtual ~NativeAlerts() = default;
    virtual bool Supported() const = 0;
    // One button; `closed` runs once the dialog is dismissed.
    virtual void Show(std::string_view title, std::string_view message, std::string_view button,
                      std::function<void()> closed) = 0;
    // Two buttons: true for the positive one, false for the negative, nothing for a dismissal.
    virtual void Show(std::string_view title, std::string_view message, std::string_view positive,
                      std::string_view negative, std::function<void(std::optional<bool>)> answered) = 0;
};

}  // namespace game::platform
