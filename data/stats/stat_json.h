#pragma once
// A stat modifier as saved: Value, Type and Order (the source is never saved).
#include "data/shared/save_json.h"
#include "data/stats/stat.h"

namespace Client::SaveFormat {

template <>
struct JsonField<Client::ECS::CurrentGame::Player::StatModifier>
    : RecordJsonField<Client::ECS::CurrentGame::Player::StatModifier> {
    template <class Record, class F>
    static void Members(Record& m, F&& f) {
        f("Value", m.Value);
        f("Type", m.Type);
        f("Order", m.Order);
    }
};

}  // namespace Client::SaveFormat
