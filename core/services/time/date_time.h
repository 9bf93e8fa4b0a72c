#pragma once
// Instants and durations in 100-nanosecond ticks, the way the time service stores them: an
// instant is a universal-time tick count since 0001-01-01 00:00 plus the offset of the clock it
// was read from. Durations split into days, hours, minutes, seconds and milliseconds with
// truncation toward zero, so a negative duration has negative parts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Client::Infrastructure::Services {

class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : _ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
        : _ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                 seconds * TicksPerSecond + milliseconds * TicksPerMillisecond) {}

    static constexpr TimeSpan FromSeconds(double s) {
        return TimeSpan(static_cast<std::int64_t>(s * TicksPerSecond));
    }
    static constexpr TimeSpan FromMilliseconds(std::int64_t ms) { return TimeSpan(ms * TicksPerMillisecond); }
    static constexpr TimeSpan Zero() { return TimeSpan(); }

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((_ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((_ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((_ticks / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((_ticks / TicksPerMillisecond) % 1000); }
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(_ticks + o._ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(_ticks - o._ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t _ticks = 0;
};

class DateTimeOffset {
public:
    // The default value is the earliest instant, year 1, with offset 0.
    constexpr DateTimeOffset() = default;
    constexpr DateTimeOffset(std::int64_t utcTicks, int offsetMinutes)
        : _utcTicks(utcTicks), _offsetMinutes(offsetMinutes) {}

    // A universal-time calendar instant (offset 0); nothing when a field is out of range.
    static std::optional<DateTimeOffset> FromUtc(int year, int month, int day, int hour, int minute,
                                                 int second, int millisecond = 0);
    static DateTimeOffset FromUnixTimeMilliseconds(std::int64_t ms);
    // The machine's clock: universal time, and local time with the machine's offset.
    static DateTimeOffset UtcNow();
    static DateTimeOffset Now();

    constexpr std::int64_t UtcTicks() const { return _utcTicks; }
    constexpr int OffsetMinutes() const { return _offsetMinutes; }
    std::int64_t ToUnixTimeMilliseconds() const;

    // Calendar fields of the clock time (universal time + offset).
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    constexpr DateTimeOffset operator+(TimeSpan span) const {
        return {_utcTicks + span.Ticks(), _offsetMinutes};
    }
    constexpr DateTimeOffset operator-(TimeSpan span) const {
        return {_utcTicks - span.Ticks(), _offsetMinutes};
    }
    // The difference of the two instants (offsets do not matter).
    constexpr TimeSpan operator-(const DateTimeOffset& o) const { return TimeSpan(_utcTicks - o._utcTicks); }
    // Same instant and same offset.
    constexpr bool operator==(const DateTimeOffset&) const = default;

    // "yyyy-MM-dd HH:mm:ss.fff +hh:mm", for logs and test messages.
    std::string ToString() const;

private:
    std::int64_t _utcTicks = 0;
    int _offsetMinutes = 0;
};

// Parses exactly "ddd, dd MMM yyyy HH:mm:ss 'GMT'" with English day and month abbreviations
// (matched without regard to case), two-digit day, hour, minute and second, a four-digit year,
// a day name that agrees with the date, and nothing before or after. The time is universal
// (offset 0). Nothing when the text does not match.
std::optional<DateTimeOffset> ParseHttpDate(std::string_view text);

}  // namespace Client::Infrastructure::Services
