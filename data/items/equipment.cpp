/*
 * Keeps two maps in step: the run-time slots, which hold item handles, and the saved map, which
 * holds saved ids. The constructor fills the slots from the saved map; equipping and unequipping
 * change both maps and then raise their event. Set counts are worked out on request, from the
 * saved id through the inventory to the item record. The saved map, inventory and database are
 * held by reference, so they must outlive this object.
 */
#include "data/items/equipment.h"

#include <algorithm>
#include <stdexcept>

#include "data/static/enum_names.h"
#include "engine/core/log.h"

namespace Client::Data::Core {

using Client::Data::Equip::EquipmentItemData;
using Client::Data::Equip::InventoryItemData;
using Client::Data::Equip::ItemData;

Equipment::Equipment(SavedMap& savedEquipment, Inventory& inventory, const ItemDatabase& database)
    : _saved(savedEquipment), _inventory(inventory), _database(database) {
    for (EquipmentType type : Client::Data::EnumValues<EquipmentType>()) _slots.Add(type, std::nullopt);

    // Stale slots are collected first and removed after the loop, because removing from _saved
    // while walking it would disturb the iteration.
    std::vector<EquipmentType> notOwned;
    for (const auto& [slot, savedId] : _saved) {
        const auto* owned = _inventory.SavedInventory().Find(savedId);
        if (!owned) {
            notOwned.push_back(slot);
            continue;
        }
        _slots[slot] = InventoryItemData{savedId, owned->SoId};
    }
    // An equipped id must be owned; a stale one would break the hero's stat sheet at the next
    // world start, so it leaves the saved equipment here.
    for (EquipmentType slot : notOwned) {
        engine::Log::Warning(engine::Str("Equipment: slot ", Client::Data::EnumToString(slot), " named item ",
                                         *_saved.Find(slot), ", which is not owned; the slot is now empty"));
        _saved.Remove(slot);
    }
}

void Equipment::EquipItem(const EquipmentItemData& itemData, const InventoryItemData& inventoryItemData) {
    // UnequipItem gets the new handle, so it acts only when this same item is already worn. A
    // different item in the slot is replaced by the two assignments below.
    if (_slots.ContainsKey(itemData.EquipmentType)) UnequipItem(itemData, inventoryItemData);
    _slots[itemData.EquipmentType] = inventoryItemData;
    _saved[itemData.EquipmentType] = inventoryItemData.SavedId;
    EquipItemEvent.Invoke();
}

void Equipment::UnequipItem(const EquipmentItemData& itemData, const InventoryItemData& equipItemData) {
    if (!IsItemEquipped(equipItemData)) return;
    _slots.Remove(itemData.EquipmentType);
    _saved.Remove(itemData.EquipmentType);
    UnequipItemEvent.Invoke(itemData, equipItemData.SavedId);
}

void Equipment::UnequipAllItem() {
    for (EquipmentType slot : {EquipmentType::Body, EquipmentType::Boots, EquipmentType::Gloves,
                               EquipmentType::Hat, EquipmentType::Ring, EquipmentType::Weapon}) {
        const auto* held = _slots.Find(slot);
        if (!held || !held->has_value()) continue;
        // A copy, not a reference: UnequipItem removes the slot's key and still passes the saved
        // id to its event afterwards.
        const InventoryItemData handle = **held;
        if (const EquipmentItemData* record = RecordOf(handle.SavedId)) UnequipItem(*record, handle);
    }
}

bool Equipment::IsItemEquipped(const InventoryItemData& item) const {
    // Both ids must match; a slot without a handle is passed over.
    for (const auto& [slot, held] : _slots)
        if (held && held->SavedId == item.SavedId && held->SoId == item.SoId) return true;
    return false;
}

int Equipment::GetSetEquipAmount(SetType setType) const {
    int count = 0;
    for (const auto& [slot, savedId] : _saved) {
        const auto* owned = _inventory.SavedInventory().Find(savedId);
        if (!owned) continue;
        const ItemData* record = FindItemRecord(_database, owned->SoId);
        // Stricter than RecordOf, which returns null here: an owned item without a record stops
        // the count instead of lowering it.
        if (!record)
            throw std::runtime_error("Equipment: equipped item " + savedId +
                                     " names the unknown item record '" + owned->SoId + "'");
        const auto* gear = dynamic_cast<const EquipmentItemData*>(record);
        if (gear && gear->SetType == setType) ++count;
    }
    return count;
}

SetType Equipment::GetMaxSetAmount() const {
    SetInfoByType counts{"SetInfoByType"};
    for (const auto& [slot, savedId] : _saved)
        if (const EquipmentItemData* gear = RecordOf(savedId)) counts[gear->SetType] += 1;
    SetType best = SetType::Cowboy;
    int bestCount = 0;
    // The strict comparison keeps the earlier set on a tie: with Frost 2, Dead 1, Lava 2 in that
    // order, Frost stays, since 2 > 2 is false.
    for (const auto& [set, count] : counts)
        if (count > bestCount) {
            best = set;
            bestCount = count;
        }
    return best;
}

const EquipmentItemData* Equipment::RecordOf(const std::string& savedId) const {
    const auto* owned = _inventory.SavedInventory().Find(savedId);
    if (!owned) return nullptr;
    return dynamic_cast<const EquipmentItemData*>(FindItemRecord(_database, owned->SoId));
}

}  // namespace Client::Data::Core
