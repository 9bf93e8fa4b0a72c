#pragma once
// A keyed designer table: insertion-ordered pairs with unique keys. Lookups of a missing key
// throw, naming the table; adding a key twice throws, naming the table and the key.
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/static/enum_names.h"

namespace Client::Data {

class TableKeyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class K, class V>
class TableMap {
public:
    using Pair = std::pair<K, V>;

    TableMap() = default;
    explicit TableMap(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Adds a pair; a key already present is a data error.
    void Add(const K& key, V value) {
        if (Find(key)) throw TableKeyError(_name + ": repeated key " + KeyText(key));
        _pairs.emplace_back(key, std::move(value));
    }
    // Sets the value of a key, adding it when absent.
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        _pairs.emplace_back(key, V{});
        return _pairs.back().second;
    }
    const V& at(const K& key) const {
        if (const V* v = Find(key)) return *v;
        throw TableKeyError(_name + ": no entry for key " + KeyText(key));
    }
    V& at(const K& key) {
        if (V* v = Find(key)) return *v;
        throw TableKeyError(_name + ": no entry for key " + KeyText(key));
    }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
    V* Find(const K& key) {
        for (auto& p : _pairs)
            if (p.first == key) return &p.second;
        return nullptr;
    }
    const V* Find(const K& key) const {
        for (const auto& p : _pairs)
            if (p.first == key) return &p.second;
        return nullptr;
    }
    bool Remove(const K& key) {
        for (auto it = _pairs.begin(); it != _pairs.end(); ++it)
            if (it->first == key) {
                _pairs.erase(it);
                return true;
            }
        return false;
    }
    void Clear() { _pairs.clear(); }
    size_t size() const { return _pairs.size(); }
    bool empty() const { return _pairs.empty(); }
    auto begin() { return _pairs.begin(); }
    auto end() { return _pairs.end(); }
    auto begin() const { return _pairs.begin(); }
    auto end() const { return _pairs.end(); }

private:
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

    std::string _name;
    std::vector<Pair> _pairs;
};

}  // namespace Client::Data
