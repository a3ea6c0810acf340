/*
 * Records analytics events in memory and, when a path is given, also appends each as one line of
 * JSON to a file.
 */
#include "game/platform/DesktopAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game::platform {

DesktopAnalytics::DesktopAnalytics(std::string path, ServiceRecord& record, std::function<UtcTime()> clock)
    : path_(std::move(path)), record_(record), clock_(std::move(clock)) {}

void DesktopAnalytics::Start(std::string_view, bool) {
    if (started_) return;
    // Set before the file is opened, so a failed open is not retried and later events still reach
    // the record.
    started_ = true;
    record_.Add("AnalyticsStart");
    if (path_.empty()) return;
    file_.open(path_, std::ios::app | std::ios::binary);
    if (!file_) engine::LogError("[Platform] cannot write analytics to {}; events are only recorded", path_);
}

void DesktopAnalytics::LogEvent(std::string_view eventId, const Parameters& parameters) {
    if (!started_) return;
    record_.Add("AnalyticsEvent", eventId);
    if (!file_.is_open()) return;
    const nlohmann::json line = {
        {"time", FormatRoundTripTime(clock_())}, {"event", eventId}, {"parameters", parameters}};
    // Ids come from the game but may carry any text; dump escapes it and never throws on bad UTF-8.
    file_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushing after each line keeps earlier events out of the stream's buffer, where a crash
    // would lose them.
    file_.flush();
}

}  // namespace game::platform
