#pragma once
// Date-times as the review bookkeeping stores them: ISO 8601 with seven fraction digits and the
// offset ("2026-12-25T22:30:05.1234567+00:00", the round-trip form), written and read without the
// process locale, always in UTC.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game::platform {

using UtcTime = std::chrono::system_clock::time_point;

// Always written with a +00:00 offset.
std::string FormatRoundTripTime(UtcTime time);
// Accepts the round-trip form with any offset, "Z", or no offset (taken as UTC), with 0 to 7
// fraction digits; anything else (junk, a date that does not exist, an offset out of range) is
// nullopt.
std::optional<UtcTime> ParseRoundTripTime(std::string_view text);

}  // namespace game::platform
