#pragma once
// A keyed designer table: a serializable map that knows its own name, so that a repeated key at
// start-up or a missing key in a reader is reported with the table and the key.
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "data/shared/serializable_dictionary.h"
#include "data/static/enum_names.h"

namespace Client::Data {

class TableKeyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class K, class V>
class TableMap : public Client::SerializableDictionary<K, V> {
    using Base = Client::SerializableDictionary<K, V>;

public:
    TableMap() = default;
    explicit TableMap(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Adds a pair; a key already present throws TableKeyError naming the table and the key.
    void Add(const K& key, V value) {
        if (Base::ContainsKey(key)) throw TableKeyError(_name + ": repeated key " + KeyText(key));
        Base::Add(key, std::move(value));
    }
    // The value of a key; a missing key throws TableKeyError naming the table and the key.
    V& At(const K& key) {
        if (V* v = Base::Find(key)) return *v;
        throw TableKeyError(_name + ": no entry for key " + KeyText(key));
    }
    const V& At(const K& key) const {
        if (const V* v = Base::Find(key)) return *v;
        throw TableKeyError(_name + ": no entry for key " + KeyText(key));
    }

    // Standard-container spellings of Count and Empty.
    std::size_t size() const { return static_cast<std::size_t>(Base::Count()); }
    bool empty() const { return Base::Empty(); }

    static std::string KeyText(const K& key) {
        std::ostringstream out;
        if constexpr (NamedEnum<K>)
            out << EnumToString(key);
        else if constexpr (std::is_enum_v<K>)
            out << static_cast<long long>(key);
        else
            out << key;
        return out.str();
    }

private:
    std::string _name;
};

}  // namespace Client::Data
