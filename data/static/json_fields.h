#pragma once
// Reading designer records from JSON with field tables: every field is checked for presence and
// type, unknown members are reported, and each problem names its file, record and field.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/curves/balance_curve.h"
#include "data/static/content_loader.h"
#include "data/static/enum_names.h"
#include "data/static/stat_refs.h"
#include "data/static/table_map.h"
#include "engine/core/curve.h"
#include "engine/core/json.h"
#include "engine/core/math.h"

namespace Client::Data::ContentJson {

using engine::Json;

// Where a value sits: the file, the record and the dotted field path inside the record.
// Where a value sits: file, record and field ("Bonuses[2].StatModifier"). A reader going down
// a record makes a step per field or element; the steps point at their parent and name what the
// json (or the field table) holds, so that nothing is spelled out unless an error is reported.
// A step must not outlive its parent.
class Path {
public:
    Path(std::string file, std::string record, std::string field = "")
        : _file(std::move(file)), _record(std::move(record)), _field(std::move(field)) {}

    Path WithField(std::string_view name) const { return Path(this, name, kNoIndex); }
    Path WithIndex(size_t i) const { return Path(this, {}, i); }
    Path WithRecord(const std::string& record) const { return {File(), record}; }

    const std::string& File() const { return _parent ? _parent->File() : _file; }
    const std::string& Record() const { return _parent ? _parent->Record() : _record; }
    std::string Field() const {
        if (!_parent) return _field;
        std::string field = _parent->Field();
        if (_index != kNoIndex) return field + "[" + std::to_string(_index) + "]";
        return field.empty() ? std::string(_name) : field + "." + std::string(_name);
    }

private:
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);
    Path(const Path* parent, std::string_view name, size_t index) : _parent(parent), _name(name), _index(index) {}

    const Path* _parent = nullptr;
    std::string_view _name;
    size_t _index = kNoIndex;
    std::string _file, _record, _field;  // of the first step
};

class Sink {
public:
    explicit Sink(ContentReport& report) : _report(report) {}
    void Error(const Path& at, const std::string& problem) {
        _report.Errors.push_back({at.File(), at.Record(), at.Field(), problem});
    }
    ContentReport& Report() { return _report; }

private:
    ContentReport& _report;
};

std::string TypeName(const Json& j);

// Reads and parses a table file. Reports an unreadable file, a parse error, and every member
// repeated within one object (which a plain parse would silently collapse to the last one).
std::optional<Json> ParseFile(Sink& sink, const std::string& path, const std::string& shownName);
// The same in two steps, so that files can be read and parsed on helper threads: ReadFile
// touches nothing shared, and Report hands its problems to the sink afterwards.
ParsedFile ReadFile(const std::string& path);
std::optional<Json> Report(Sink& sink, ParsedFile file, const std::string& shownName);
std::string Quote(const std::string& text);

// Scalar and structured readers. Each returns false after reporting the problem.
bool Read(Sink& sink, const Json& j, bool& out, const Path& at);
bool Read(Sink& sink, const Json& j, int& out, const Path& at);
bool Read(Sink& sink, const Json& j, float& out, const Path& at);
bool Read(Sink& sink, const Json& j, double& out, const Path& at);
bool Read(Sink& sink, const Json& j, std::string& out, const Path& at);
bool Read(Sink& sink, const Json& j, engine::Color& out, const Path& at);
bool Read(Sink& sink, const Json& j, engine::Vector2& out, const Path& at);
bool Read(Sink& sink, const Json& j, engine::Vector3& out, const Path& at);
bool Read(Sink& sink, const Json& j, engine::AnimationCurve& out, const Path& at);
bool Read(Sink& sink, const Json& j, StatModifier& out, const Path& at);
bool Read(Sink& sink, const Json& j, Stat& out, const Path& at);
bool Read(Sink& sink, const Json& j, Equip::BalanceCurve& out, const Path& at);

template <NamedEnum E>
bool Read(Sink& sink, const Json& j, E& out, const Path& at) {
    std::optional<E> value;
    if (j.is_string())
        value = EnumFromString<E>(j.get<std::string>());
    else if (j.is_number_integer())
        value = EnumFromInt<E>(j.get<long long>());
    else {
        sink.Error(at, "wrong type: expected a name or a whole number, found " + TypeName(j));
        return false;
    }
    if (!value) {
        sink.Error(at, "unknown value " + (j.is_string() ? Quote(j.get<std::string>()) : j.dump()) +
                           " (expected one of: " + EnumNameList<E>() + ")");
        return false;
    }
    out = *value;
    return true;
}

// Reads every element of a list with readOne(element, value, place) into out (emptied first).
template <class T, class ReadOne>
bool ReadList(Sink& sink, const Json& j, std::vector<T>& out, const Path& at, ReadOne readOne) {
    if (!j.is_array()) {
        sink.Error(at, "wrong type: expected a list, found " + TypeName(j));
        return false;
    }
    out.clear();
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        T value{};
        ok = readOne(j[i], value, at.WithIndex(i)) && ok;
        out.push_back(std::move(value));
    }
    return ok;
}

template <class T>
bool Read(Sink& sink, const Json& j, std::vector<T>& out, const Path& at) {
    return ReadList(sink, j, out, at, [&](const Json& e, T& v, const Path& p) { return Read(sink, e, v, p); });
}

// Map keys are written as object member names: enumeration names (or their numbers), whole
// numbers, decimal numbers or plain text.
template <class K>
bool ReadKey(const std::string& text, K& out, std::string& problem) {
    if constexpr (NamedEnum<K>) {
        if (auto v = EnumFromString<K>(text)) {
            out = *v;
            return true;
        }
        try {
            size_t used = 0;
            long long n = std::stoll(text, &used);
            if (used == text.size())
                if (auto v = EnumFromInt<K>(n)) {
                    out = *v;
                    return true;
                }
        } catch (...) {
        }
        problem = "unknown key " + Quote(text) + " (expected one of: " + EnumNameList<K>() + ")";
        return false;
    } else if constexpr (std::is_same_v<K, std::string>) {
        out = text;
        return true;
    } else {
        try {
            size_t used = 0;
            if constexpr (std::is_integral_v<K>)
                out = static_cast<K>(std::stoll(text, &used));
            else
                out = static_cast<K>(std::stod(text, &used));
            if (used == text.size()) return true;
        } catch (...) {
        }
        problem = "key " + Quote(text) + " is not a number";
        return false;
    }
}

template <class K, class V>
bool Read(Sink& sink, const Json& j, TableMap<K, V>& out, const Path& at) {
    if (!j.is_object()) {
        sink.Error(at, "wrong type: expected an object of keyed entries, found " + TypeName(j));
        return false;
    }
    out.Clear();
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        K key{};
        std::string problem;
        if (!ReadKey(it.key(), key, problem)) {
            sink.Error(at, problem);
            ok = false;
            continue;
        }
        V value{};
        if (!Read(sink, it.value(), value, at.WithField(it.key()))) {
            ok = false;
            continue;
        }
        out[key] = std::move(value);
    }
    return ok;
}

// A table of the fields of one record type R.
template <class R>
class Fields {
public:
    using Reader = std::function<bool(Sink&, const Json&, R&, const Path&)>;
    struct Field {
        std::string Name;
        bool Required;
        Reader Read;
    };

    template <class T, class B>
    Fields& Req(const char* name, T B::*member) {
        return Add(name, true, member);
    }
    template <class T, class B>
    Fields& Opt(const char* name, T B::*member) {
        return Add(name, false, member);
    }
    Fields& Custom(const char* name, bool required, Reader reader) {
        _fields.push_back({name, required, std::move(reader)});
        return *this;
    }
    const std::vector<Field>& List() const { return _fields; }

private:
    template <class T, class B>
    Fields& Add(const char* name, bool required, T B::*member) {
        static_assert(std::is_base_of_v<B, R>);
        _fields.push_back({name, required, [member](Sink& s, const Json& j, R& r, const Path& at) {
                               return ContentJson::Read(s, j, static_cast<B&>(r).*member, at);
                           }});
        return *this;
    }
    std::vector<Field> _fields;
};

// Reads every field of the table from the object; reports missing required fields, wrong
// types and members the record does not have.
template <class R>
bool ReadRecord(Sink& sink, const Json& j, R& record, const Fields<R>& fields, const Path& at) {
    if (!j.is_object()) {
        sink.Error(at, "wrong type: expected an object, found " + TypeName(j));
        return false;
    }
    bool ok = true;
    std::size_t found = 0;
    for (const auto& f : fields.List()) {
        auto it = j.find(f.Name);
        if (it == j.end()) {
            if (f.Required) {
                sink.Error(at.WithField(f.Name), "missing field");
                ok = false;
            }
            continue;
        }
        ++found;
        ok = f.Read(sink, *it, record, at.WithField(f.Name)) && ok;
    }
    if (found == j.size()) return ok;  // every member is a field
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const auto& f : fields.List()) known = known || f.Name == it.key();
        if (!known) {
            sink.Error(at.WithField(it.key()), "unknown field");
            ok = false;
        }
    }
    return ok;
}

// Reads a list of records of one field table into out (emptied first).
template <class R>
bool ReadRecordList(Sink& sink, const Json& j, std::vector<R>& out, const Fields<R>& fields, const Path& at) {
    return ReadList(sink, j, out, at,
                    [&](const Json& e, R& r, const Path& p) { return ReadRecord(sink, e, r, fields, p); });
}

}  // namespace Client::Data::ContentJson
