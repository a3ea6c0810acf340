/*
 * Converts between a UTC time point and its text form, counting in 100 ns ticks so that the seven
 * fraction digits are whole numbers and no floating point is involved. Writing splits the ticks
 * since the epoch into a date and ever smaller units. Reading walks the text once from left to
 * right, with one position that Digits and Expect move forward, and builds the time only after
 * each part has been checked.
 */
#include "game/platform/RoundTripTime.h"

#include <fmt/format.h>

namespace game::platform {

namespace {

using namespace std::chrono;
using Ticks = duration<int64_t, std::ratio<1, 10000000>>;  // 100 ns, the form's fraction unit

// Reads exactly `count` digits at `pos`.
std::optional<int> Digits(std::string_view text, size_t& pos, size_t count) {
    // Failure leaves pos where it was; only a full run of digits moves it.
    if (pos + count > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return value;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::string FormatRoundTripTime(UtcTime time) {
    // Rounding down rather than toward zero keeps the remainder of the day non-negative before
    // 1970: one tick before the epoch gives 1969-12-31T23:59:59.9999999.
    const auto ticks = floor<Ticks>(time.time_since_epoch());
    const sys_days day = floor<days>(sys_time<Ticks>(ticks));
    const year_month_day date{day};
    auto rest = ticks - duration_cast<Ticks>(day.time_since_epoch());
    const auto h = duration_cast<hours>(rest);
    rest -= h;
    const auto m = duration_cast<minutes>(rest);
    rest -= m;
    const auto s = duration_cast<seconds>(rest);
    rest -= s;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}+00:00", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), h.count(),
                       m.count(), s.count(), rest.count());
}

std::optional<UtcTime> ParseRoundTripTime(std::string_view text) {
    size_t pos = 0;
    auto y = Digits(text, pos, 4);
    if (!y || !Expect(text, pos, '-')) return std::nullopt;
    auto mo = Digits(text, pos, 2);
    if (!mo || !Expect(text, pos, '-')) return std::nullopt;
    auto d = Digits(text, pos, 2);
    if (!d || !Expect(text, pos, 'T')) return std::nullopt;
    auto h = Digits(text, pos, 2);
    if (!h || !Expect(text, pos, ':')) return std::nullopt;
    auto mi = Digits(text, pos, 2);
    if (!mi || !Expect(text, pos, ':')) return std::nullopt;
    auto s = Digits(text, pos, 2);
    if (!s) return std::nullopt;
    const year_month_day date{year(*y), month(static_cast<unsigned>(*mo)), day(static_cast<unsigned>(*d))};
    // Digits accepts any two digits, so month 13 or 30 February is caught here, as is a leap
    // second written as 60.
    if (!date.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        size_t count = 0;
        // An eighth digit is left unread and then fails as an unknown offset sign.
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && count < 7) {
            fraction = fraction * 10 + (text[pos] - '0');
            ++pos;
            ++count;
        }
        if (count == 0) return std::nullopt;
        // Scales a short fraction to ticks: ".5" reads as 5, and six more zeros make 5000000
        // ticks, half a second.
        for (; count < 7; ++count) fraction *= 10;
    }
    minutes offset{0};
    if (pos < text.size()) {
        const char sign = text[pos];
        if (sign == 'Z') {
            ++pos;
        } else if (sign == '+' || sign == '-') {
            ++pos;
            auto oh = Digits(text, pos, 2);
            if (!oh || !Expect(text, pos, ':')) return std::nullopt;
            auto om = Digits(text, pos, 2);
            if (!om || *oh > 14 || *om > 59) return std::nullopt;
            offset = hours(*oh) + minutes(*om);
            if (sign == '-') offset = -offset;
        } else {
            return std::nullopt;
        }
    }
    if (pos != text.size()) return std::nullopt;
    const auto local =
        sys_days(date).time_since_epoch() + hours(*h) + minutes(*mi) + seconds(*s) + Ticks(fraction);
    // The offset is how far local time runs ahead of UTC, so it is subtracted: 12:00+02:00 becomes
    // 10:00 UTC.
    return UtcTime(duration_cast<system_clock::duration>(local - offset));
}

}  // namespace game::platform
