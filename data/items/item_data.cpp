/*
 * Fills a gear record's per-level stat modifiers from its authored values, replacing what was
 * there; without a Mythical level count the list ends up empty.
 */
#include "data/items/item_data.h"

namespace Client::Data::Equip {

void EquipmentItemData::FillBasicStatModifier() {
    BasicStatModifier.clear();
    const int count =
        Levels.ContainsKey(Client::Data::Rarity::Mythical) ? Levels.At(Client::Data::Rarity::Mythical) : 0;
    const auto& values = BasicStatModifierFill.customValues;
    for (int i = 0; i < count; ++i) {
        Client::Data::StatModifier mod;
        // With a count of 30 and 25 values, entries 25 to 29 get 0.
        mod.Value = i < static_cast<int>(values.size()) ? values[i] : 0.0f;
        mod.Type = Client::Data::StatModifierType::Flat;
        mod.Order = 0;
        BasicStatModifier.push_back(mod);
    }
}

}  // namespace Client::Data::Equip
