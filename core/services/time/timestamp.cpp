/*
 * Writes instants as decimal milliseconds since 1970 and reads them back, refusing text that is
 * not entirely such a number; the clock offset is not kept.
 */
#include "core/services/time/timestamp.h"

#include <charconv>

namespace Client::Infrastructure::Services {

namespace {
// Milliseconds of 0001-01-01 and of 9999-12-31 23:59:59.999 relative to 1970.
constexpr std::int64_t MinUnixMs = -62'135'596'800'000LL;
constexpr std::int64_t MaxUnixMs = 253'402'300'799'999LL;
}  // namespace

std::string ToTimestampText(const DateTimeOffset& time) {
    return std::to_string(time.ToUnixTimeMilliseconds());
}

std::optional<DateTimeOffset> ParseTimestampText(std::string_view text) {
    if (text.empty()) return {};
    std::int64_t ms = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (*first == '+') return {};
    auto [end, error] = std::from_chars(first, last, ms);
    // The whole text must be consumed, so "12a" fails; a number too large for 64 bits sets the
    // error.
    if (error != std::errc() || end != last) return {};
    // Limits results to years 1 to 9999, which also keeps the conversion to ticks from
    // overflowing.
    if (ms < MinUnixMs || ms > MaxUnixMs) return {};
    return DateTimeOffset::FromUnixTimeMilliseconds(ms);
}

}  // namespace Client::Infrastructure::Services
