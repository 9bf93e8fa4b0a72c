#include "data/shared/save_json.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/log.h"

namespace Client::SaveFormat {

double FiniteForSave(double value, double lowest, double highest, const std::string& path) {
    if (std::isfinite(value)) return value;
    const double replacement = std::isnan(value) ? 0.0 : (value > 0 ? highest : lowest);
    engine::Log::Error(engine::Str("Save: ", path, " is not a finite number (", value, "); saved as ",
                                   replacement, " instead"));
    return replacement;
}

double FloatForSave(float value, const std::string& path) {
    const double finite =
        FiniteForSave(value, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max(), path);
    const float f = static_cast<float>(finite);
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer) - 1, f);
    if (ec != std::errc()) return static_cast<double>(f);
    *end = '\0';
    const double shortest = std::strtod(buffer, nullptr);
    // Fall back to the exact value should the short text not come back as the same float.
    return static_cast<float>(shortest) == f ? shortest : static_cast<double>(f);
}

std::string KindName(const OrderedJson& j) {
    return j.type_name();
}

void ThrowWrongKind(const std::string& path, const char* expected, const OrderedJson& j) {
    throw SaveFormatError(path + ": expected " + expected + ", found " + KindName(j));
}

std::int64_t ReadWholeNumber(const OrderedJson& j, const std::string& path, std::int64_t lo,
                             std::int64_t hi) {
    auto outOfRange = [&]() {
        throw SaveFormatError(path + ": " + j.dump() + " is not a whole number from " + std::to_string(lo) +
                              " to " + std::to_string(hi));
    };
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(hi)) outOfRange();
        return static_cast<std::int64_t>(v);
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < lo || v > hi) outOfRange();
        return v;
    }
    if (j.is_number_float()) {
        const double v = j.get<double>();
        if (!(v >= static_cast<double>(lo) && v <= static_cast<double>(hi)) || std::trunc(v) != v)
            outOfRange();
        return static_cast<std::int64_t>(v);
    }
    ThrowWrongKind(path, "a whole number", j);
}

float JsonField<float>::Read(const OrderedJson& j, const std::string& path) {
    if (!j.is_number()) ThrowWrongKind(path, "a number", j);
    const double v = j.get<double>();
    const float f = static_cast<float>(v);
    if (!std::isfinite(f)) throw SaveFormatError(path + ": " + j.dump() + " is too large for a 32-bit float");
    return f;
}

}  // namespace Client::SaveFormat
