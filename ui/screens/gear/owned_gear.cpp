/*
 * Joins the runtime inventory with the saved rarity and level and the static item records, giving
 * plain entries that the two sorts then order for display. The remaining functions are lookups
 * that fall back to a default when nothing matches.
 */
#include "ui/screens/gear/owned_gear.h"

#include <algorithm>
#include <tuple>

#include "data/items/item_data.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "data/static/static_data.h"

namespace Client::Infrastructure::UI::Screens::Equipment {

using Client::Data::Equip::EquipmentItemData;

std::vector<OwnedGear> OwnedGearInInventoryOrder(const Client::Data::Core::SharedData& data) {
    std::vector<OwnedGear> gear;
    const ::Data::RuntimeData& runtime = *data.RuntimeData;
    if (!runtime.Inventory) return gear;
    const auto& saved = runtime.Inventory->SavedInventory();
    for (const auto& item : runtime.Inventory->GetInventory()) {
        // The cast yields null both for an unknown id and for an item that is not gear, so the one
        // check below drops either. Entries keep a pointer to the record, not a copy.
        auto* record = dynamic_cast<EquipmentItemData*>(data.StaticData->FindItem(item.SoId));
        const auto* owned = saved.Find(item.SavedId);
        if (!record || !owned) continue;
        gear.push_back({record, item.SavedId, owned->Rarity, owned->Level});
    }
    return gear;
}

void SortForList(std::vector<OwnedGear>& gear) {
    // Swapping a and b for the last two fields reverses only their order. Within one set and slot
    // type, rarity 2 level 3 comes before rarity 1 level 9, since (1, 9) < (2, 3). Full ties keep
    // their inventory order.
    std::stable_sort(gear.begin(), gear.end(), [](const OwnedGear& a, const OwnedGear& b) {
        // Rarity and level descending: b's on the left.
        return std::tuple(a.Record->SetType, a.Record->EquipmentType, b.Rarity, b.Level) <
               std::tuple(b.Record->SetType, b.Record->EquipmentType, a.Rarity, a.Level);
    });
}

void SortForSet(std::vector<OwnedGear>& gear) {
    std::stable_sort(gear.begin(), gear.end(), [](const OwnedGear& a, const OwnedGear& b) {
        return std::tuple(b.Rarity, b.Level) < std::tuple(a.Rarity, a.Level);
    });
}

bool IsEquipped(const ::Data::PlayerData& player, const std::string& savedId) {
    for (const auto& [slot, id] : player.HeroEquipment)
        if (id == savedId) return true;
    return false;
}

engine::Color RarityColor(const Client::Data::StaticData& tables, Client::Data::Rarity rarity) {
    const engine::Color* color = tables.RarityColors.Find(rarity);
    return color ? *color : engine::Color::White();
}

std::string RaritySlot(const Client::Data::StaticData& tables, Client::Data::Rarity rarity) {
    const std::string* sprite = tables.RaritySlots.Find(rarity);
    return sprite ? *sprite : std::string();
}

}  // namespace Client::Infrastructure::UI::Screens::Equipment
