/*
 * Turns numbers into short display text and supplies small helpers for random rarities, angles,
 * layer masks, paths and integer series. Format scales the number and picks a suffix and a format,
 * DecimalsOf reads the decimal count from that format, and FormatNumber writes the digits.
 * FormatFloat reuses FormatNumber when a fixed number of decimals is asked for. The functions keep
 * no state of their own between calls.
 */
#include "data/utility/utility.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "engine/core/paths.h"

namespace Client::DevTools::MyTools {

namespace {

// The value as a 32-bit float rounded to a whole number, halves to the even number.
double RoundedAsFloat(double value) {
    // Casting a double beyond the float range is undefined, so such values become infinities
    // first. Positive infinity still compares as at least minValue, which keeps the loop in Format
    // dividing.
    if (value > std::numeric_limits<float>::max()) return std::numeric_limits<double>::infinity();
    if (value < std::numeric_limits<float>::lowest()) return -std::numeric_limits<double>::infinity();
    return std::nearbyint(static_cast<float>(value));
}

// Decimals of an "N<d>" format ("N" alone is 2).
int DecimalsOf(const std::string& format) {
    if (format.empty() || (format[0] != 'N' && format[0] != 'n'))
        throw std::invalid_argument("Unsupported number format \"" + format + "\"");
    if (format.size() == 1) return 2;
    int decimals = 0;
    auto [ptr, ec] = std::from_chars(format.data() + 1, format.data() + format.size(), decimals);
    // The ptr test rejects trailing characters, so "N2x" throws instead of passing as 2.
    if (ec != std::errc() || ptr != format.data() + format.size() || decimals > 15)
        throw std::invalid_argument("Unsupported number format \"" + format + "\"");
    return decimals;
}

int DigitsBeforePoint(double value) {
    // A value below 1 still counts as one digit: 0.5 floors to 0, the loop is skipped and n stays
    // 1.
    double whole = std::floor(std::fabs(value));
    int n = 1;
    while (whole >= 10.0) {
        whole = std::floor(whole / 10.0);
        ++n;
    }
    return n;
}

}  // namespace

std::string Utility::FormatNumber(double value, int decimals) {
    if (!std::isfinite(value)) return "";
    // The exact decimal digits, well past the kept ones, so that halves are seen as halves.
    char buffer[512];
    // The largest double has 309 whole digits, so with the point and 40 extra decimals the buffer
    // still has room for over 100 kept ones. The extra decimals also guarantee that a point and a
    // digit to round on exist, even when decimals is 0.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value), std::chars_format::fixed,
                                decimals + 40);
    if (result.ec != std::errc()) return "";
    const std::string text(buffer, result.ptr);
    const auto point = text.find('.');
    // The digits are joined without the point so that a carry can run from the decimals into the
    // whole part. For 0.125 with 2 decimals this is "012", the next digit is 5, and the result
    // becomes "013", printed as 0.13.
    std::string digits = text.substr(0, point) + text.substr(point + 1, static_cast<std::size_t>(decimals));
    const bool roundUp = text[point + 1 + static_cast<std::size_t>(decimals)] >= '5';
    if (roundUp) {
        std::size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
            // Reached with i at 0 only when every digit was a 9, as the break leaves the loop
            // otherwise. 9.999 with 2 decimals goes from "999" to "000" to "1000", hence 10.00;
            // wholeCount is taken afterwards to include the new digit.
            if (i == 0) digits.insert(digits.begin(), '1');
        }
    }
    const std::size_t wholeCount = digits.size() - static_cast<std::size_t>(decimals);
    const std::string whole = digits.substr(0, wholeCount);
    std::string out;
    const bool isZero = digits.find_first_not_of('0') == std::string::npos;
    if (value < 0 && !isZero) out += '-';
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: for 1234 that is at i = 1,
        // with 3 left.
        if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    if (decimals > 0) {
        out += '.';
        out += digits.substr(wholeCount);
    }
    return out;
}

std::string Utility::FormatFloat(float value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (decimals >= 0) {
        std::string text = FormatNumber(value, decimals);
        std::erase(text, ',');
        return text;
    }
    // Shortest round trip; plain digits below 1e15, where the invariant pattern switches to
    // "1E+15".
    char buffer[64];
    const bool large = std::fabs(value) >= 1e15f;
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value,
                                      large ? std::chars_format::scientific : std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (const auto e = text.find('e'); e != std::string::npos) text[e] = 'E';
    return text;
}

std::string Utility::Format(double target, const std::string& lowDecimalFormat, int maxValue, int minValue,
                            bool isIgnoreLowDecWhenLessThanMinValue, bool autoFormat) {
    // Dividing a non-finite number never ends; it has no short text.
    if (!std::isfinite(target)) return "";
    std::string format = lowDecimalFormat;
    const char* suffix = "";
    const int last = static_cast<int>(shortNotation.size()) - 1;
    // Example with the defaults: 1234567 becomes 1234.567, then 1.234567 with i = 2, and prints as
    // "1.23M". The loop tests the rounded value so that 999500 does not show as "1,000k": 999.5
    // rounds to 1000, one more division follows, and the text is "1.00M".
    if (target >= maxValue) {
        target /= 1000.0;
        int i = 1;
        // Past the table the result is empty whatever follows, so stop there (also ends the loop
        // for a minValue of 0 or less).
        while (i <= last && RoundedAsFloat(target) >= minValue) {
            target /= 1000.0;
            ++i;
        }
        if (autoFormat) {
            const int n = DigitsBeforePoint(target);
            format = n == 1 ? "N2" : n == 2 ? "N1" : n <= 5 ? "N0" : "N2";
        }
        if (i > last) return "";
        suffix = shortNotation[static_cast<std::size_t>(i)];
    } else if (isIgnoreLowDecWhenLessThanMinValue) {
        if ((-minValue < target && target < 0) || (0 < target && target < minValue)) format = "N0";
    }
    return FormatNumber(target, DecimalsOf(format)) + suffix;
}

std::uint8_t Utility::ToByte(float f) {
    // Clamping comes first because converting a float outside the byte range is undefined.
    // Truncation maps 0.5 to 127, and 255 needs a full 1.
    return static_cast<std::uint8_t>(engine::Mathf::Clamp01(f) * 255.0f);
}

std::string Utility::ToRGBHex(engine::Color c) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "#";
    for (float channel : {c.r, c.g, c.b}) {
        const std::uint8_t b = ToByte(channel);
        out += hex[b >> 4];
        out += hex[b & 0xF];
    }
    return out;
}

Rarity Utility::GetRandomRarity() {
    const float r = engine::Random::Value();
    // Thresholds are tested from the top down, so each rarity gets the gap up to the previous one:
    // 0.96 fails the first test and gives Legendary.
    if (r >= 0.98f) return Rarity::Mythical;
    if (r >= 0.95f) return Rarity::Legendary;
    if (r >= 0.9f) return Rarity::Epic;
    if (r >= 0.8f) return Rarity::Rare;
    if (r >= 0.7f) return Rarity::Uncommon;
    return Rarity::Common;
}

Rarity Utility::GetRandomSafe() {
    const float r = engine::Random::Value();
    if (r >= 0.95f) return Rarity::Rare;
    if (r >= 0.8f) return Rarity::Uncommon;
    return Rarity::Common;
}

float Utility::GetAngleByDirection(engine::Vector3 direction) {
    // The factor is 180 / pi; the direction (0, 1) gives 90 and need not be normalized.
    return std::atan2(direction.y, direction.x) * 57.29578f;
}

engine::Quaternion Utility::GetQuaternionByDirection(engine::Vector3 direction) {
    return engine::Quaternion::EulerZ(GetAngleByDirection(direction));
}

bool Utility::ApproximatelyQuaternions(engine::Quaternion a, engine::Quaternion b, float acceptableRange) {
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q describe the same rotation, so the sign of the dot product is dropped. Both inputs
    // are expected to be unit quaternions.
    return 1.0f - std::fabs(dot) < acceptableRange;
}

int Utility::ToLayer(int mask) {
    const auto bits = static_cast<std::uint32_t>(mask);
    // std::bit_width accepts only unsigned types, hence the cast. Mask 8 is four bits wide and
    // gives layer 3.
    return static_cast<int>(std::bit_width(bits)) - 1;
}

std::string Utility::GetDataPath() {
    return (std::filesystem::path(engine::Paths::PersistentDataPath()) / SaveDataPathName).string();
}

int Utility::GetNumberFromString(const std::string& s) {
    const auto start = s.find_first_of("0123456789");
    if (start == std::string::npos) return 0;
    long long value = 0;
    for (std::size_t i = start; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        value = value * 10 + (s[i] - '0');
        // Checked after each digit, so the long long stays far from its own limit however long the
        // run is.
        if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

std::string Utility::ConvertToTime(float seconds) {
    // One second is added before flooring: 59.2 becomes 60 and reads "01:00". Totals below zero
    // are shown as zero.
    const double total = std::floor(static_cast<double>(seconds) + 1.0);
    const long long whole = total > 0 ? static_cast<long long>(total) : 0;
    const long long hours = whole / 3600;
    const long long minutes = (whole / 60) % 60;
    const long long secs = whole % 60;
    auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    std::string out;
    if (whole > 3600) out = std::to_string(hours) + ":";
    return out + two(minutes) + ":" + two(secs);
}

double Utility::Truncate2(double value, int digits) {
    const double scale = std::pow(10.0, digits);
    // Cuts toward zero for both signs: 1.239 with 2 digits gives 1.23, and -1.239 gives -1.23.
    return std::trunc(value * scale) / scale;
}

double Utility::RoundToX(double num, int digits) {
    // Zero must leave here, since its log10 is minus infinity and could not be cast to int. For
    // 12345 and 3 digits, integerDigits is 5 and scale 100, so 123.45 rounds to 123 and returns
    // 12300.
    if (!std::isfinite(num) || num == 0.0) return num;
    const int integerDigits = static_cast<int>(std::floor(std::log10(std::fabs(num)))) + 1;
    if (integerDigits <= digits) return num;
    const double scale = std::pow(10.0, integerDigits - digits);
    return std::nearbyint(num / scale) * scale;
}

long long Utility::Fib(int n) {
    if (n <= 0) return 0;
    long long a = 0, b = 1;
    // b holds Fib(i) at the start of each pass, so n = 1 skips the loop and returns 1. Results fit
    // in long long up to n = 92.
    for (int i = 1; i < n; ++i) {
        const long long next = a + b;
        a = b;
        b = next;
    }
    return b;
}

long long Utility::Fac(int x) {
    long long product = 1;
    // 20 is the largest x whose product fits in long long.
    for (int i = 2; i <= x; ++i) product *= i;
    return product;
}

}  // namespace Client::DevTools::MyTools
