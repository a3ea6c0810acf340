/*
 * Both overloads first ask the platform's alert service whether it is supported, then either hand
 * it the texts and the callback or log the texts and return.
 */
#include "game/services/AndroidNativePopup.h"

#include "engine/core/Log.h"
#include "game/platform/PlatformServices.h"

namespace game {

using platform::Platform;

void AndroidNativePopup::Show(std::string_view title, std::string_view message, std::string_view button,
                              std::function<void()> closed) {
    // On this path `closed` is dropped without a call, so a caller must not make its next step
    // depend on it.
    if (!Platform().Alerts().Supported()) {
        engine::LogInfo("{} : {}", title, message);
        return;
    }
    Platform().Alerts().Show(title, message, button, std::move(closed));
}

void AndroidNativePopup::Show(std::string_view title, std::string_view message, std::string_view positive,
                              std::string_view negative, std::function<void(std::optional<bool>)> answered) {
    if (!Platform().Alerts().Supported()) {
        engine::LogInfo("{} : {}", title, message);
        return;
    }
    Platform().Alerts().Show(title, message, positive, negative, std::move(answered));
}

}  // namespace game
