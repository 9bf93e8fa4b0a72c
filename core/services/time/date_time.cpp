/*
 * Converts between tick counts and calendar fields, and reads web dates. FromUtc checks its fields
 * and turns them into ticks through DaysFromCivil; the field getters go the other way, adding the
 * offset first, then splitting off the date with CivilFromDays or a time part with ClockPart.
 * Stored ticks are universal time, so the offset matters only when fields are read. ParseHttpDate
 * builds on FromUtc and reuses the day count to check the weekday.
 */
#include "core/services/time/date_time.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <sstream>

namespace Client::Infrastructure::Services {

namespace {

// Ticks from 0001-01-01 to 1970-01-01: 719,162 days of 864,000,000,000 ticks each.
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000LL;

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; FromUtc tests the month before it calls
// this.
int DaysInMonth(int y, int m) {
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[static_cast<std::size_t>(m - 1)];
}

// Days since 0001-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last,
    // where it shifts no later month.
    y -= m <= 2;
    // Eras are blocks of 400 years, or 146,097 days. Taking 399 off a negative year makes the
    // truncating division round down.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Months from March run 31, 30, 31, 30, 31 days, 153 per five, so the formula gives the days
    // before a month: April is month 1 and (153 + 2) / 5 = 31. For 1970-01-01 the year is 1969,
    // this value is 306, and the function returns 719,162.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // 306: days from 0000-03-01 to 0001-01-01
}

struct Civil {
    int Year, Month, Day;
};

// Inverse of DaysFromCivil: it moves the day count to the March-based calendar, then peels off
// era, year, day of year and month.
Civil CivilFromDays(std::int64_t days) {
    days += 306;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    // Removes the leap days so that a plain division by 365 gives the year. The last term keeps
    // day 146,096, the final one of an era, in year 399 instead of 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the following calendar year, undoing the shift made in
    // DaysFromCivil.
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// Division that rounds down: -1 by 10,000 gives -1, where the plain operator gives 0. Clock ticks
// go below zero when a negative offset is applied near the start of year 1. The divisor must not
// be zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Monday comes first because ParseHttpDate compares the index with the day count modulo 7.
constexpr std::array<const char*, 7> DayNames{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<const char*, 12> MonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Both arguments need at least three characters. The casts matter because tolower is undefined for
// negative char values.
bool SameLetters(std::string_view text, const char* name) {
    for (std::size_t i = 0; i < 3; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    }
    return true;
}

// Reads exactly n digits at pos.
bool Digits(std::string_view text, std::size_t pos, std::size_t n, int& out) {
    // On failure the output is left untouched.
    if (pos + n > text.size()) return false;
    int v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

}  // namespace

std::optional<DateTimeOffset> DateTimeOffset::FromUtc(int year, int month, int day, int hour, int minute,
                                                      int second, int millisecond) {
    // The order matters: the month is known to be valid before DaysInMonth uses it. A leap second,
    // 60, is refused below.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return {};
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return {};
    if (millisecond < 0 || millisecond > 999) return {};
    // The tick constants are 64-bit, so each product is computed in 64 bits even though the fields
    // are int.
    const std::int64_t ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay +
                               hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                               second * TimeSpan::TicksPerSecond +
                               millisecond * TimeSpan::TicksPerMillisecond;
    return DateTimeOffset(ticks, 0);
}

DateTimeOffset DateTimeOffset::FromUnixTimeMilliseconds(std::int64_t ms) {
    return DateTimeOffset(UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond, 0);
}

std::int64_t DateTimeOffset::ToUnixTimeMilliseconds() const {
    // Rounding down puts an instant one tick before 1970 at -1 rather than 0. The epoch is a whole
    // number of milliseconds, so its division loses nothing.
    return FloorDiv(_utcTicks, TimeSpan::TicksPerMillisecond) -
           UnixEpochTicks / TimeSpan::TicksPerMillisecond;
}

DateTimeOffset DateTimeOffset::UtcNow() {
    using namespace std::chrono;
    const auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // A microsecond is 10 ticks.
    return DateTimeOffset(UnixEpochTicks + since * 10, 0);
}

DateTimeOffset DateTimeOffset::Now() {
    DateTimeOffset utc = UtcNow();
    const std::time_t seconds = static_cast<std::time_t>(utc.ToUnixTimeMilliseconds() / 1000);
    std::tm local{};
    // Asks for the offset at this very instant, so daylight saving time is included.
    localtime_r(&seconds, &local);
    // tm_gmtoff is in seconds east of universal time: 7200 becomes 120 minutes.
    return DateTimeOffset(utc._utcTicks, static_cast<int>(local.tm_gmtoff / 60));
}

namespace {
std::int64_t ClockTicks(std::int64_t utcTicks, int offsetMinutes) {
    return utcTicks + offsetMinutes * TimeSpan::TicksPerMinute;
}
// How many whole units have passed since the start of the current period of a clock time: the
// hour within the day, the minute within the hour, ...
int ClockPart(std::int64_t clockTicks, std::int64_t periodTicks, std::int64_t unitTicks) {
    // Rounding the period down keeps the remainder from going negative. For the minute of
    // 10:35:20, the remainder within the hour is 35 min 20 s, which gives 35.
    return static_cast<int>((clockTicks - FloorDiv(clockTicks, periodTicks) * periodTicks) / unitTicks);
}
}  // namespace

int DateTimeOffset::Year() const {
    // The offset is added before the split into days, so 23:30 universal time at +60 minutes
    // already belongs to the next date.
    return CivilFromDays(FloorDiv(ClockTicks(_utcTicks, _offsetMinutes), TimeSpan::TicksPerDay)).Year;
}
int DateTimeOffset::Month() const {
    return CivilFromDays(FloorDiv(ClockTicks(_utcTicks, _offsetMinutes), TimeSpan::TicksPerDay)).Month;
}
int DateTimeOffset::Day() const {
    return CivilFromDays(FloorDiv(ClockTicks(_utcTicks, _offsetMinutes), TimeSpan::TicksPerDay)).Day;
}
int DateTimeOffset::Hour() const {
    return ClockPart(ClockTicks(_utcTicks, _offsetMinutes), TimeSpan::TicksPerDay, TimeSpan::TicksPerHour);
}
int DateTimeOffset::Minute() const {
    return ClockPart(ClockTicks(_utcTicks, _offsetMinutes), TimeSpan::TicksPerHour, TimeSpan::TicksPerMinute);
}
int DateTimeOffset::Second() const {
    return ClockPart(ClockTicks(_utcTicks, _offsetMinutes), TimeSpan::TicksPerMinute,
                     TimeSpan::TicksPerSecond);
}
int DateTimeOffset::Millisecond() const {
    return ClockPart(ClockTicks(_utcTicks, _offsetMinutes), TimeSpan::TicksPerSecond,
                     TimeSpan::TicksPerMillisecond);
}

std::string DateTimeOffset::ToString() const {
    std::ostringstream out;
    // The fill character persists but a width applies to one value only, hence the repeated setw.
    // The sign is written apart from the absolute offset, so -30 minutes prints as -00:30, though
    // -30 / 60 is 0.
    out << std::setfill('0') << std::setw(4) << Year() << '-' << std::setw(2) << Month() << '-'
        << std::setw(2) << Day() << ' ' << std::setw(2) << Hour() << ':' << std::setw(2) << Minute() << ':'
        << std::setw(2) << Second() << '.' << std::setw(3) << Millisecond() << ' '
        << (_offsetMinutes < 0 ? '-' : '+') << std::setw(2) << std::abs(_offsetMinutes) / 60 << ':'
        << std::setw(2) << std::abs(_offsetMinutes) % 60;
    return out.str();
}

std::optional<DateTimeOffset> ParseHttpDate(std::string_view text) {
    // Positions in "ddd, dd MMM yyyy HH:mm:ss GMT".
    if (text.size() != 29) return {};
    // The length check above keeps every fixed position used from here on inside the text.
    auto at = [&](std::size_t pos, char c) { return text[pos] == c; };
    if (!at(3, ',') || !at(4, ' ') || !at(7, ' ') || !at(11, ' ') || !at(16, ' ') || !at(19, ':') ||
        !at(22, ':') || !at(25, ' ') || text.substr(26) != "GMT")
        return {};
    int dayName = -1;
    for (std::size_t i = 0; i < DayNames.size(); ++i) {
        if (SameLetters(text.substr(0, 3), DayNames[i])) dayName = static_cast<int>(i);
    }
    int month = 0;
    for (std::size_t i = 0; i < MonthNames.size(); ++i) {
        if (SameLetters(text.substr(8, 3), MonthNames[i])) month = static_cast<int>(i) + 1;
    }
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (dayName < 0 || month == 0 || !Digits(text, 5, 2, day) || !Digits(text, 12, 4, year) ||
        !Digits(text, 17, 2, hour) || !Digits(text, 20, 2, minute) || !Digits(text, 23, 2, second))
        return {};
    // Refuses dates that have the right shape but do not exist, such as 31 Feb.
    auto result = DateTimeOffset::FromUtc(year, month, day, hour, minute, second);
    if (!result) return {};
    // 0001-01-01 was a Monday; the named day must agree with the date.
    const std::int64_t days = result->UtcTicks() / TimeSpan::TicksPerDay;
    // For 1970-01-01, 719,162 % 7 is 3, the index of Thu.
    if (days % 7 != dayName) return {};
    return result;
}

}  // namespace Client::Infrastructure::Services
