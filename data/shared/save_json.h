#pragma once
// Reading and writing saved values as JSON.
//
// JsonField<T>::Write turns a value into JSON; JsonField<T>::Read checks the JSON's kind strictly
// and throws SaveFormatError, naming the path of the bad value, when it does not fit. Writing never
// produces a non-finite number: such a value is replaced (NaN by 0, infinities by the largest
// finite value of their sign) and an error is logged.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "data/shared/serializable_dictionary.h"
#include "engine/core/json.h"

namespace Client::SaveFormat {

using engine::OrderedJson;

class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A finite double for the JSON text, logging what was replaced.
double FiniteForSave(double value, double lowest, double highest, const std::string& path);
// A float as the double whose shortest text reads back as the same float ("0.1", not
// "0.10000000149011612").
double FloatForSave(float value, const std::string& path);

std::string KindName(const OrderedJson& j);
[[noreturn]] void ThrowWrongKind(const std::string& path, const char* expected, const OrderedJson& j);

template <class T>
struct JsonField;

template <>
struct JsonField<bool> {
    static OrderedJson Write(bool v, const std::string&) { return v; }
    static bool Read(const OrderedJson& j, const std::string& path) {
        if (!j.is_boolean()) ThrowWrongKind(path, "true or false", j);
        return j.get<bool>();
    }
};

// Whole numbers of 32 bits; a number with a fraction or out of range is refused.
std::int64_t ReadWholeNumber(const OrderedJson& j, const std::string& path, std::int64_t lo, std::int64_t hi);

template <>
struct JsonField<int> {
    static OrderedJson Write(int v, const std::string&) { return v; }
    static int Read(const OrderedJson& j, const std::string& path) {
        return static_cast<int>(
            ReadWholeNumber(j, path, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
};

template <>
struct JsonField<float> {
    static OrderedJson Write(float v, const std::string& path) { return FloatForSave(v, path); }
    static float Read(const OrderedJson& j, const std::string& path);
};

template <>
struct JsonField<double> {
    static OrderedJson Write(double v, const std::string& path) {
        return FiniteForSave(v, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max(),
                             path);
    }
    static double Read(const OrderedJson& j, const std::string& path) {
        if (!j.is_number()) ThrowWrongKind(path, "a number", j);
        return j.get<double>();
    }
};

template <>
struct JsonField<std::string> {
    static OrderedJson Write(const std::string& v, const std::string&) { return v; }
    static std::string Read(const OrderedJson& j, const std::string& path) {
        if (!j.is_string()) ThrowWrongKind(path, "a text", j);
        return j.get<std::string>();
    }
};

// Enumerations are stored as their integer values.
template <class T>
requires std::is_enum_v<T>
struct JsonField<T> {
    static OrderedJson Write(T v, const std::string&) { return static_cast<int>(v); }
    static T Read(const OrderedJson& j, const std::string& path) {
        return static_cast<T>(JsonField<int>::Read(j, path));
    }
};

template <class T>
struct JsonField<std::vector<T>> {
    static OrderedJson Write(const std::vector<T>& v, const std::string& path) {
        OrderedJson out = OrderedJson::array();
        for (std::size_t i = 0; i < v.size(); ++i) {
            const T& element = v[i];
            out.push_back(JsonField<T>::Write(element, path + "[" + std::to_string(i) + "]"));
        }
        return out;
    }
    static std::vector<T> Read(const OrderedJson& j, const std::string& path) {
        if (!j.is_array()) ThrowWrongKind(path, "a list", j);
        std::vector<T> out;
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            out.push_back(JsonField<T>::Read(j[i], path + "[" + std::to_string(i) + "]"));
        return out;
    }
};

// std::vector<bool> hands out proxies, so it gets its own element loop.
template <>
struct JsonField<std::vector<bool>> {
    static OrderedJson Write(const std::vector<bool>& v, const std::string&) {
        OrderedJson out = OrderedJson::array();
        for (bool b : v) out.push_back(b);
        return out;
    }
    static std::vector<bool> Read(const OrderedJson& j, const std::string& path) {
        if (!j.is_array()) ThrowWrongKind(path, "a list", j);
        std::vector<bool> out;
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            out.push_back(JsonField<bool>::Read(j[i], path + "[" + std::to_string(i) + "]"));
        return out;
    }
};

template <class T>
concept IsSerializableDictionary = std::derived_from<
    T, SerializableDictionary<typename T::KeyType, typename T::MappedType, typename T::HasherType>>;

// A map is {"keyData":[...],"valueData":[...]}: written from its pairs in enumeration order; read
// into the two lists, then rebuilt from them. A missing list reads as empty.
template <class T>
requires IsSerializableDictionary<T>
struct JsonField<T> {
    using K = typename T::KeyType;
    using V = typename T::MappedType;

    static OrderedJson Write(const T& map, const std::string& path) {
        OrderedJson keys = OrderedJson::array();
        OrderedJson values = OrderedJson::array();
        std::size_t i = 0;
        for (const auto& [key, value] : map) {
            keys.push_back(JsonField<K>::Write(key, path + ".keyData[" + std::to_string(i) + "]"));
            values.push_back(JsonField<V>::Write(value, path + ".valueData[" + std::to_string(i) + "]"));
            ++i;
        }
        OrderedJson out = OrderedJson::object();
        out["keyData"] = std::move(keys);
        out["valueData"] = std::move(values);
        return out;
    }
    static T Read(const OrderedJson& j, const std::string& path) {
        if (!j.is_object()) ThrowWrongKind(path, "a map object", j);
        T map;
        if (auto it = j.find("keyData"); it != j.end())
            map.keyData = JsonField<std::vector<K>>::Read(*it, path + ".keyData");
        if (auto it = j.find("valueData"); it != j.end())
            map.valueData = JsonField<std::vector<V>>::Read(*it, path + ".valueData");
        map.OnAfterDeserialize();
        return map;
    }
};

// For nested records: a member present in the object replaces the field.
template <class T>
void ReadMember(const OrderedJson& object, const char* name, T& field, const std::string& path) {
    if (auto it = object.find(name); it != object.end()) field = JsonField<T>::Read(*it, path + "." + name);
}
inline void RequireObject(const OrderedJson& j, const std::string& path) {
    if (!j.is_object()) ThrowWrongKind(path, "an object", j);
}

// What of a loaded file the record written from it no longer holds, one entry per value, each
// naming its path and the value: members the record does not have, map pairs that were removed
// or that lost to a repeated key, pairs without a partner in the other list, list elements
// past the written length. Values the record holds with another value are not listed (the
// repairs log those).
std::vector<std::string> ValuesNotKept(const OrderedJson& file, const OrderedJson& written);

// A nested record saved as an object, one member per field. JsonField<T> derives from it and
// lists the saved fields once, in the order they are written and read:
//     template <class Record, class F>
//     static void Members(Record& v, F&& f) { f("Id", v.Id); f("Name", v.Name); }
// Reading starts from a default T; a member present in the object replaces its field.
template <class T>
struct RecordJsonField {
    static OrderedJson Write(const T& v, const std::string& path) {
        OrderedJson out = OrderedJson::object();
        JsonField<T>::Members(v, [&](const char* name, const auto& field) {
            out[name] = JsonField<std::decay_t<decltype(field)>>::Write(field, path + "." + name);
        });
        return out;
    }
    static T Read(const OrderedJson& j, const std::string& path) {
        RequireObject(j, path);
        T v;
        JsonField<T>::Members(v, [&](const char* name, auto& field) { ReadMember(j, name, field, path); });
        return v;
    }
};

}  // namespace Client::SaveFormat
