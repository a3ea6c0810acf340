#pragma once
// The platform's own alert dialogs, one or two buttons, not cancelable. Where there are none
// (every platform but Android), the title and message are logged and nothing calls back.
#include <functional>
#include <optional>
#include <string_view>

namespace game {

struct AndroidNativePopup {
    // `closed` runs once the dialog is dismissed.
    static void Show(std::string_view title, std::string_view message, std::string_view button,
                     std::function<void()> closed);
    // true for the positive button, false for the negative, nothing for a dismissal.
    static void Show(std::string_view title, std::string_view message, std::string_view positive,
                     std::string_view negative, std::function<void(std::optional<bool>)> answered);
};

}  // namespace game
