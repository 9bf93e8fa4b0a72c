#pragma once
// Game types in screen content: enumerations by the game's names for their values, and keyed map
// fields (SerializableDictionary) as two parallel lists, { "keyData": [...], "valueData": [...] }.
#include <string>
#include <utility>
#include <vector>

#include "data/static/enum_names.h"
#include "engine/scene/type_registry.h"

namespace Client {

// Content names an enumeration's values as the game does ("Easy", "HowToShoot").
template <class E>
void RegisterContentEnum() {
    std::vector<std::pair<std::string, E>> names;
    for (const auto& [value, name] : Client::Data::EnumNames<E>::List())
        names.emplace_back(std::string(name), value);
    engine::RegisterEnumNames<E>(names);
}

template <class K, class V>
struct KeyedContent {
    std::vector<K> keyData;
    std::vector<V> valueData;
};

// Describes the map field `member` of Target under `name`; `recordName` names its content record.
template <class Target, class Base, class Map, class Declaring>
void KeyedField(engine::FieldBuilder<Target, Base>& builder, const std::string& recordName,
                const std::string& name, Map Declaring::*member) {
    using C = KeyedContent<typename Map::KeyType, typename Map::MappedType>;
    engine::DescribeRecord<C>(recordName).Field("keyData", &C::keyData).Field("valueData", &C::valueData);
    builder.template Property<C>(
        name,
        [member](const Target& owner) {
            C c;
            for (const auto& [key, value] : owner.*member) {
                c.keyData.push_back(key);
                c.valueData.push_back(value);
            }
            return c;
        },
        [member](Target& owner, const C& c) {
            Map& map = owner.*member;
            map.Clear();
            for (std::size_t i = 0; i < c.keyData.size() && i < c.valueData.size(); ++i)
                map.Set(c.keyData[i], c.valueData[i]);
        });
}

}  // namespace Client
