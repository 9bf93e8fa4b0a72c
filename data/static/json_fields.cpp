/*
 * Turns JSON values into typed data and reports what it refuses to a Sink, together with the path
 * of the value. Larger types build on smaller ones: float goes through double, vectors and colour
 * lists go through float, and records go through a field table and ReadRecord. Whole files take
 * two steps: ReadFile gathers a document and its problems without a sink, and Report later passes
 * the problems on and hands over the document.
 */
#include "data/static/json_fields.h"

#include <cmath>
#include <limits>

#include "engine/core/json.h"

namespace Client::Data::ContentJson {

// Supplies the words that follow "found" in the type errors, so they have to read well in the
// middle of a sentence.
std::string TypeName(const Json& j) {
    static const engine::JsonKindNames kContentNames{.Null = "null",
                                                     .Bool = "true/false",
                                                     .Integer = "a whole number",
                                                     .Float = "a decimal number",
                                                     .String = "text",
                                                     .Array = "a list",
                                                     .Object = "an object",
                                                     .Other = "something else"};
    return engine::JsonKindName(j, kContentNames);
}

std::string Quote(const std::string& text) {
    return "'" + text + "'";
}

bool Read(Sink& sink, const Json& j, bool& out, const Path& at) {
    if (!j.is_boolean()) {
        sink.Error(at, "wrong type: expected true or false, found " + TypeName(j));
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool Read(Sink& sink, const Json& j, int& out, const Path& at) {
    // A number parsed as a decimal is refused, not rounded.
    if (!j.is_number_integer()) {
        sink.Error(at, "wrong type: expected a whole number, found " + TypeName(j));
        return false;
    }
    // Read as long long first, so that a number too big for int is reported and not cut down. With
    // a 32-bit int, 3000000000 is above 2147483647 and is refused, leaving `out` as it was.
    const long long v = j.get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        sink.Error(at, "number out of range: " + j.dump());
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool Read(Sink& sink, const Json& j, double& out, const Path& at) {
    // Accepts whole numbers as well as decimals, so a designer can write 2 for 2.0.
    if (!j.is_number()) {
        sink.Error(at, "wrong type: expected a number, found " + TypeName(j));
        return false;
    }
    out = j.get<double>();
    if (!std::isfinite(out)) {
        sink.Error(at, "number is not finite");
        return false;
    }
    return true;
}

bool Read(Sink& sink, const Json& j, float& out, const Path& at) {
    // Goes through the double overload to share its type and finiteness checks; `out` is written
    // only after they pass.
    double d = 0;
    if (!Read(sink, j, d, at)) return false;
    out = static_cast<float>(d);
    return true;
}

bool Read(Sink& sink, const Json& j, std::string& out, const Path& at) {
    if (!j.is_string()) {
        sink.Error(at, "wrong type: expected text, found " + TypeName(j));
        return false;
    }
    out = j.get<std::string>();
    return true;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Marks a character that is not a hex digit; it cannot be confused with a digit, as those give
    // 0 to 15.
    return -1;
}

// The caller's array must have room for maxCount floats and hold the defaults beforehand, because
// elements that the list leaves out are not written.
bool ReadFloats(Sink& sink, const Json& j, float* out, size_t minCount, size_t maxCount, const Path& at,
                const char* what) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        sink.Error(at, std::string("wrong type: expected ") + what + ", found " + TypeName(j));
        return false;
    }
    bool ok = true;
    // Read stands to the left of && so that it runs even after a failure; swapped round, the
    // elements after the first bad one would go unreported.
    for (size_t i = 0; i < j.size(); ++i) ok = Read(sink, j[i], out[i], at.WithIndex(i)) && ok;
    return ok;
}
}  // namespace

bool Read(Sink& sink, const Json& j, engine::Color& out, const Path& at) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        // The two accepted lengths are both odd, so the digits after '#' form whole pairs and
        // text[i + 1] below stays inside the text.
        const bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#';
        int bytes[4] = {0, 0, 0, 255};
        bool digitsOk = shapeOk;
        // Index i steps over the pairs at 1, 3, 5 and 7, and (i - 1) / 2 turns them into bytes 0
        // to 3. "#FF8000" gives 255, 128, 0 and keeps the preset alpha of 255.
        for (size_t i = 1; digitsOk && i < text.size(); i += 2) {
            const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
            if (hi < 0 || lo < 0)
                digitsOk = false;
            else
                bytes[(i - 1) / 2] = hi * 16 + lo;
        }
        if (!digitsOk) {
            sink.Error(at, "bad colour " + Quote(text) + " (expected #RRGGBB or #RRGGBBAA)");
            return false;
        }
        out = engine::Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
        return true;
    }
    // Alpha starts at 1, so [1, 0.5, 0] is a fully opaque colour.
    float c[4] = {1, 1, 1, 1};
    if (!ReadFloats(sink, j, c, 3, 4, at, "a colour (#RRGGBB or [r, g, b, a])")) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool Read(Sink& sink, const Json& j, engine::Vector2& out, const Path& at) {
    float v[2] = {0, 0};
    if (!ReadFloats(sink, j, v, 2, 2, at, "[x, y]")) return false;
    out = {v[0], v[1]};
    return true;
}

bool Read(Sink& sink, const Json& j, engine::Vector3& out, const Path& at) {
    // Two numbers are enough: [3, 4] keeps the preset z and gives (3, 4, 0).
    float v[3] = {0, 0, 0};
    if (!ReadFloats(sink, j, v, 2, 3, at, "[x, y, z]")) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool Read(Sink& sink, const Json& j, engine::AnimationCurve& out, const Path& at) {
    std::string error;
    if (!engine::AnimationCurve::FromJson(j, out, error)) {
        sink.Error(at, "bad curve: " + error);
        return false;
    }
    return true;
}

bool Read(Sink& sink, const Json& j, StatModifier& out, const Path& at) {
    Fields<StatModifier> fields;
    fields.Req("Value", &StatModifier::Value)
        .Req("Type", &StatModifier::Type)
        .Opt("Order", &StatModifier::Order);
    return ReadRecord(sink, j, out, fields, at);
}

// A stat template is written as its value alone.
bool Read(Sink& sink, const Json& j, Stat& out, const Path& at) {
    float value = 0;
    if (!Read(sink, j, value, at)) return false;
    out = Stat(value);
    return true;
}

bool Read(Sink& sink, const Json& j, Equip::BalanceCurve& out, const Path& at) {
    using C = Equip::BalanceCurve;
    Fields<C> fields;
    fields.Req("growthType", &C::growthType)
        .Opt("maxValue", &C::maxValue)
        .Opt("minValue", &C::minValue)
        .Opt("isRounding", &C::isRounding)
        .Opt("roundingMultiple", &C::roundingMultiple)
        .Opt("maxLevel", &C::maxLevel)
        .Opt("curve", &C::curve)
        .Opt("customValues", &C::customValues)
        .Opt("testLevel", &C::testLevel)
        .Opt("currentValue", &C::currentValue);
    // Stops here on failure, so the range checks below do not judge a record that was not read
    // properly.
    if (!ReadRecord(sink, j, out, fields, at)) return false;
    bool ok = true;
    if (out.maxLevel < 1) {
        sink.Error(at.WithField("maxLevel"), "must be 1 or more");
        ok = false;
    }
    // The multiple matters only when rounding is on, so its value is not checked otherwise. Both
    // range checks run, so one pass can report both.
    if (out.isRounding && out.roundingMultiple < 1) {
        sink.Error(at.WithField("roundingMultiple"), "must be 1 or more");
        ok = false;
    }
    return ok;
}

// Takes no sink and keeps problems in the result, so reading can happen apart from reporting.
// Document stays empty when the file cannot be read or parsed.
ParsedFile ReadFile(const std::string& path) {
    ParsedFile file;
    std::string reason;
    auto text = engine::ReadTextFile(path, &reason);
    if (!text) {
        file.Problems.push_back({"", "", "cannot read the file: " + reason});
        return file;
    }
    std::vector<engine::RepeatedJsonKey> repeats;
    file.Document = engine::ParseJsonListingRepeats(*text, repeats, &reason);
    if (!file.Document) {
        file.Problems.push_back({"", "", "not valid JSON: " + reason});
        return file;
    }
    // A repeated key is a problem, but the document is kept so that the rest of the file can still
    // be checked.
    for (const auto& repeat : repeats)
        file.Problems.push_back({repeat.Where, repeat.Key, "repeated key " + Quote(repeat.Key)});
    return file;
}

// Takes the file by value because the document is moved out of it; a caller that keeps its
// ParsedFile has to move or copy it in. An empty result means there is nothing to read, with the
// reason already reported.
std::optional<Json> Report(Sink& sink, ParsedFile file, const std::string& shownName) {
    for (const auto& [record, field, problem] : file.Problems)
        sink.Error({shownName, record, field}, problem);
    return std::move(file.Document);
}

std::optional<Json> ParseFile(Sink& sink, const std::string& path, const std::string& shownName) {
    return Report(sink, ReadFile(path), shownName);
}

}  // namespace Client::Data::ContentJson
