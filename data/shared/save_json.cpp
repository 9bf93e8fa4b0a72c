/*
 * Converts numbers between memory and JSON under strict checks, and finds which values of a loaded
 * file its record no longer holds. Readers throw an error naming the path of the bad value, while
 * writers replace a number that JSON cannot express and log it. The search for lost values walks
 * the file's JSON and the rewritten JSON side by side, extending the path as it descends. Stored
 * maps are matched by key, plain lists by position.
 */
#include "data/shared/save_json.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <unordered_map>

#include "engine/core/log.h"

namespace Client::SaveFormat {

double FiniteForSave(double value, double lowest, double highest, const std::string& path) {
    if (std::isfinite(value)) return value;
    // NaN compares false with everything, so it needs its own test before the sign is looked at.
    const double replacement = std::isnan(value) ? 0.0 : (value > 0 ? highest : lowest);
    engine::Log::Error(engine::Str("Save: ", path, " is not a finite number (", value, "); saved as ",
                                   replacement, " instead"));
    return replacement;
}

double FloatForSave(float value, const std::string& path) {
    // The limits are those of float, not double, so an infinity becomes a value that still fits
    // when cast back.
    const double finite =
        FiniteForSave(value, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max(), path);
    const float f = static_cast<float>(finite);
    char buffer[64];
    // Without a precision, to_chars gives the shortest text that identifies the float. It writes
    // no terminator, so one byte is held back for the zero that strtod needs.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer) - 1, f);
    if (ec != std::errc()) return static_cast<double>(f);
    *end = '\0';
    // strtod follows the C locale. Where the decimal mark is a comma, "0.1" would be read as 0,
    // and the comparison below then picks the exact value.
    const double shortest = std::strtod(buffer, nullptr);
    // Fall back to the exact value should the short text not come back as the same float.
    return static_cast<float>(shortest) == f ? shortest : static_cast<double>(f);
}

std::string KindName(const OrderedJson& j) {
    return j.type_name();
}

// Never returns, which is why the readers go straight on to use the value after calling it.
void ThrowWrongKind(const std::string& path, const char* expected, const OrderedJson& j) {
    throw SaveFormatError(path + ": expected " + expected + ", found " + KindName(j));
}

std::int64_t ReadWholeNumber(const OrderedJson& j, const std::string& path, std::int64_t lo,
                             std::int64_t hi) {
    auto outOfRange = [&]() {
        throw SaveFormatError(path + ": " + j.dump() + " is not a whole number from " + std::to_string(lo) +
                              " to " + std::to_string(hi));
    };
    // The JSON library counts unsigned numbers as integers too, so this test comes first: a value
    // above the signed 64-bit range would otherwise wrap. Only hi is checked here, which requires
    // lo to be 0 or less and hi not negative, as with the limits of int.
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
        // The negated range test also refuses NaN, and it runs before the cast, which is undefined
        // for values that do not fit. 3.0 is taken as 3, while 3.5 is refused.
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
    // The check is made after narrowing: 1e39 is finite as a double but not as a float.
    if (!std::isfinite(f)) throw SaveFormatError(path + ": " + j.dump() + " is too large for a 32-bit float");
    return f;
}

namespace {

std::string Shown(const OrderedJson& value) {
    constexpr std::size_t kMaxShown = 120;
    std::string text = value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    if (text.size() > kMaxShown) text = text.substr(0, kMaxShown) + "...";
    return text;
}

// A map key as a text that compares equal for equal keys (2 and 2.0 are the same key).
std::string KeyText(const OrderedJson& key) {
    if (key.is_number_float()) {
        const double v = key.get<double>();
        // The limit lies just under the largest 64-bit integer, about 9.22e18, so the cast is
        // defined. 2.0 becomes "2", the same text as the whole number 2.
        if (std::trunc(v) == v && std::fabs(v) < 9.2e18) return std::to_string(static_cast<std::int64_t>(v));
    }
    // Text keys keep their quotes in the dump, so the text "2" and the number 2 stay different
    // keys.
    return key.dump();
}

// One of the two lists is enough, because reading a map takes a missing list as empty.
bool IsStoredMap(const OrderedJson& j) {
    return j.is_object() && (j.contains("keyData") || j.contains("valueData"));
}

class NotKeptFinder {
public:
    std::vector<std::string> Found;

    // Stored maps are tested first because they are objects too, and as plain objects their pairs
    // would be compared by position. Single values and pairs of different kinds match no branch
    // and are not reported.
    void Compare(const OrderedJson& file, const OrderedJson& written, const std::string& path) {
        if (IsStoredMap(file) && IsStoredMap(written))
            CompareMaps(file, written, path);
        else if (file.is_object() && written.is_object())
            CompareObjects(file, written, path);
        else if (file.is_array() && written.is_array())
            CompareLists(file, written, path);
    }

private:
    void Add(const std::string& path, const OrderedJson& value) {
        Found.push_back(path + " = " + Shown(value));
    }
    static std::string Member(const std::string& path, const std::string& name) {
        // The root has an empty path, so a top-level member reads "Name" and not ".Name".
        return path.empty() ? name : path + "." + name;
    }

    void CompareObjects(const OrderedJson& file, const OrderedJson& written, const std::string& path) {
        // Only the file's members are walked, so members that exist only in the written record are
        // not reported.
        for (auto it = file.begin(); it != file.end(); ++it) {
            auto kept = written.find(it.key());
            if (kept == written.end())
                Add(Member(path, it.key()), it.value());
            else
                Compare(it.value(), *kept, Member(path, it.key()));
        }
    }

    void CompareLists(const OrderedJson& file, const OrderedJson& written, const std::string& path) {
        // Elements are matched by position. If a repair removes the first of five, the entry
        // reported is [4], the position past the written end, not the one removed.
        for (std::size_t i = 0; i < file.size(); ++i) {
            const std::string at = path + "[" + std::to_string(i) + "]";
            if (i < written.size())
                Compare(file[i], written[i], at);
            else
                Add(at, file[i]);
        }
    }

    void CompareMaps(const OrderedJson& file, const OrderedJson& written, const std::string& path) {
        // Reading a map takes just its two lists, so any other member in the object is lost at the
        // next save.
        for (auto it = file.begin(); it != file.end(); ++it)
            if (it.key() != "keyData" && it.key() != "valueData") Add(Member(path, it.key()), it.value());
        // Static, because the lambda returns a reference to it that must stay valid after the
        // call.
        static const OrderedJson kEmpty = OrderedJson::array();
        auto list = [](const OrderedJson& map, const char* name) -> const OrderedJson& {
            auto it = map.find(name);
            return it != map.end() && it->is_array() ? *it : kEmpty;
        };
        const OrderedJson& keys = list(file, "keyData");
        const OrderedJson& values = list(file, "valueData");
        // A pair needs both halves: with three keys and two values, two pairs count and keyData[2]
        // is reported as having no value.
        const std::size_t pairs = std::min(keys.size(), values.size());
        for (std::size_t i = pairs; i < keys.size(); ++i)
            Add(path + ".keyData[" + std::to_string(i) + "] (no value)", keys[i]);
        for (std::size_t i = pairs; i < values.size(); ++i)
            Add(path + ".valueData[" + std::to_string(i) + "] (no key)", values[i]);

        const OrderedJson& writtenKeys = list(written, "keyData");
        const OrderedJson& writtenValues = list(written, "valueData");
        // Mostly the record writes the pairs back as the file had them: compare them in step.
        bool inStep = writtenKeys.size() == pairs && writtenValues.size() == pairs;
        for (std::size_t i = 0; inStep && i < pairs; ++i) inStep = keys[i] == writtenKeys[i];
        // Equal keys in equal order need no index, and each value is compared with its partner
        // directly.
        if (inStep) {
            for (std::size_t i = 0; i < pairs; ++i)
                Compare(values[i], writtenValues[i], path + "[" + KeyText(keys[i]) + "]");
            return;
        }

        // Pairs were removed, added or reordered, so written values are looked up by key text
        // instead of position.
        std::unordered_map<std::string, std::size_t> writtenIndex;
        for (std::size_t i = 0; i < std::min(writtenKeys.size(), writtenValues.size()); ++i)
            writtenIndex[KeyText(writtenKeys[i])] = i;
        std::unordered_map<std::string, std::size_t> last;
        // Later positions overwrite earlier ones. For the keys 7, 8, 7 the entry for 7 ends as 2,
        // so pair 0 is reported as repeated and pair 2 is compared.
        for (std::size_t i = 0; i < pairs; ++i) last[KeyText(keys[i])] = i;

        for (std::size_t i = 0; i < pairs; ++i) {
            const std::string key = KeyText(keys[i]);
            const std::string at = path + "[" + key + "]";
            if (last[key] != i) {
                Add(at + " (repeated key, a later pair wins)", values[i]);
                continue;
            }
            auto kept = writtenIndex.find(key);
            if (kept == writtenIndex.end())
                Add(at, values[i]);
            else
                Compare(values[i], writtenValues[kept->second], at);
        }
    }
};

}  // namespace

std::vector<std::string> ValuesNotKept(const OrderedJson& file, const OrderedJson& written) {
    NotKeptFinder finder;
    finder.Compare(file, written, "");
    // A member of a local object is not moved by a plain return, so the move avoids copying the
    // list.
    return std::move(finder.Found);
}

}  // namespace Client::SaveFormat
