#pragma once
// A hash map that keeps its pairs in insertion order and can be stored as two parallel lists.
//
// Only `keyData` and `valueData` are stored; the map itself is rebuilt from them after a read.
// Every keyed table of the game is a named, empty subclass of this template.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <list>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Client {

template <class K, class V, class Hash = std::hash<K>>
class SerializableDictionary {
public:
    using KeyType = K;
    using MappedType = V;
    using HasherType = Hash;
    using Pair = std::pair<const K, V>;
    using iterator = typename std::list<Pair>::iterator;
    using const_iterator = typename std::list<Pair>::const_iterator;

    // The stored form. Refilled from the map before a write; the map is rebuilt from them after a
    // read. Between those two moments they are not kept in step with the map.
    std::vector<K> keyData;
    std::vector<V> valueData;

    SerializableDictionary() = default;
    SerializableDictionary(std::initializer_list<std::pair<K, V>> pairs) {
        for (const auto& p : pairs) Set(p.first, p.second);
    }
    SerializableDictionary(const SerializableDictionary& other)
        : keyData(other.keyData), valueData(other.valueData), _pairs(other._pairs) {
        Reindex();
    }
    SerializableDictionary(SerializableDictionary&& other) noexcept
        : keyData(std::move(other.keyData)),
          valueData(std::move(other.valueData)),
          _pairs(std::move(other._pairs)),
          _index(std::move(other._index)) {
        other._pairs.clear();
        other._index.clear();
    }
    SerializableDictionary& operator=(const SerializableDictionary& other) {
        if (this != &other) {
            keyData = other.keyData;
            valueData = other.valueData;
            std::list<Pair> copy(other._pairs);  // keys are const: rebuild rather than assign
            _pairs.swap(copy);
            Reindex();
        }
        return *this;
    }
    SerializableDictionary& operator=(SerializableDictionary&& other) noexcept {
        if (this != &other) {
            keyData = std::move(other.keyData);
            valueData = std::move(other.valueData);
            _pairs = std::move(other._pairs);
            _index = std::move(other._index);
            other._pairs.clear();
            other._index.clear();
        }
        return *this;
    }
    virtual ~SerializableDictionary() = default;

    // The value of the key, added with a default value when missing. References stay valid until
    // that pair is removed.
    V& operator[](const K& key) {
        if (auto it = _index.find(key); it != _index.end()) return it->second->second;
        return Insert(key, V{})->second;
    }
    // The value of the key; throws std::out_of_range when the key is missing.
    V& At(const K& key) {
        if (auto* v = Find(key)) return *v;
        throw std::out_of_range("The given key was not present in the dictionary.");
    }
    const V& At(const K& key) const {
        if (const auto* v = Find(key)) return *v;
        throw std::out_of_range("The given key was not present in the dictionary.");
    }
    // Adds a new pair; throws std::invalid_argument when the key is already present.
    void Add(const K& key, V value) {
        if (ContainsKey(key))
            throw std::invalid_argument("An item with the same key has already been added.");
        Insert(key, std::move(value));
    }
    // Adds the pair, or replaces the value of a present key (which keeps its place).
    void Set(const K& key, V value) {
        if (auto* v = Find(key)) {
            *v = std::move(value);
            return;
        }
        Insert(key, std::move(value));
    }
    bool ContainsKey(const K& key) const { return _index.find(key) != _index.end(); }
    V* Find(const K& key) {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &it->second->second;
    }
    const V* Find(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &it->second->second;
    }
    bool TryGetValue(const K& key, V& out) const {
        if (const auto* v = Find(key)) {
            out = *v;
            return true;
        }
        return false;
    }
    // Removes the pair; the others keep their order. False when the key was missing.
    bool Remove(const K& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return false;
        _pairs.erase(it->second);
        _index.erase(it);
        return true;
    }
    void Clear() {
        _pairs.clear();
        _index.clear();
    }
    int Count() const { return static_cast<int>(_pairs.size()); }
    bool Empty() const { return _pairs.empty(); }
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(_pairs.size());
        for (const auto& p : _pairs) keys.push_back(p.first);
        return keys;
    }

    iterator begin() { return _pairs.begin(); }
    iterator end() { return _pairs.end(); }
    const_iterator begin() const { return _pairs.begin(); }
    const_iterator end() const { return _pairs.end(); }

    // Before the map is written: the lists become the pairs in enumeration order.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        keyData.reserve(_pairs.size());
        valueData.reserve(_pairs.size());
        for (const auto& p : _pairs) {
            keyData.push_back(p.first);
            valueData.push_back(p.second);
        }
    }
    // After the lists were read: the map holds the pairs both lists cover; a repeated key ends
    // with its later value. The lists are left as read.
    void OnAfterDeserialize() {
        Clear();
        const std::size_t n = std::min(keyData.size(), valueData.size());
        _index.reserve(n);
        for (std::size_t i = 0; i < n; ++i) Set(keyData[i], valueData[i]);
    }

    // Equal when both hold the same pairs in the same order (the stored lists are not compared).
    friend bool operator==(const SerializableDictionary& a, const SerializableDictionary& b) {
        return a._pairs == b._pairs;
    }

private:
    iterator Insert(const K& key, V value) {
        auto it = _pairs.emplace(_pairs.end(), key, std::move(value));
        _index.emplace(key, it);
        return it;
    }
    void Reindex() {
        _index.clear();
        for (auto it = _pairs.begin(); it != _pairs.end(); ++it) _index.emplace(it->first, it);
    }

    std::list<Pair> _pairs;
    std::unordered_map<K, iterator, Hash> _index;
};

}  // namespace Client
