#pragma once
// Timestamps stored as text: milliseconds since 1970-01-01 00:00 universal time in plain
// decimal digits (a leading minus for instants before 1970); an empty text stores nothing.
#include <optional>
#include <string>
#include <string_view>

#include "core/services/time/date_time.h"

namespace Client::Infrastructure::Services {

std::string ToTimestampText(const DateTimeOffset& time);
// The instant (offset 0) that the text denotes; nothing for an empty text, anything but
// digits, or a number out of range.
std::optional<DateTimeOffset> ParseTimestampText(std::string_view text);

}  // namespace Client::Infrastructure::Services
