/*
 * Folds an alert's title and message into a single "Alert" record entry.
 */
#include "game/platform/DesktopAlerts.h"

#include <fmt/format.h>

namespace game::platform {

void DesktopAlerts::Note(std::string_view title, std::string_view message) {
    record_.Add("Alert", fmt::format("{} : {}", title, message));
}

}  // namespace game::platform
