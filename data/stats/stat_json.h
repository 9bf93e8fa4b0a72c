#pragma once
// A stat modifier as saved: Value, Type and Order (the source is never saved).
#include "data/shared/save_json.h"
#include "data/stats/stat.h"

namespace Client::SaveFormat {

template <>
struct JsonField<Client::ECS::CurrentGame::Player::StatModifier> {
    using StatModifier = Client::ECS::CurrentGame::Player::StatModifier;
    static OrderedJson Write(const StatModifier& m, const std::string& path) {
        OrderedJson out = OrderedJson::object();
        out["Value"] = JsonField<float>::Write(m.Value, path + ".Value");
        out["Type"] = JsonField<StatModifierType>::Write(m.Type, path + ".Type");
        out["Order"] = JsonField<int>::Write(m.Order, path + ".Order");
        return out;
    }
    static StatModifier Read(const OrderedJson& j, const std::string& path) {
        RequireObject(j, path);
        StatModifier m;
        ReadMember(j, "Value", m.Value, path);
        ReadMember(j, "Type", m.Type, path);
        ReadMember(j, "Order", m.Order, path);
        return m;
    }
};

}  // namespace Client::SaveFormat
