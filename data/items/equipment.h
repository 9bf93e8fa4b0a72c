#pragma once
// The six gear slots at run time, kept in step with the saved equipment map, which every change
// writes straight into. An equipped item stays in the inventory.
#include <optional>
#include <string>
#include <vector>

#include "data/items/inventory.h"
#include "data/items/item_data.h"
#include "data/player/player_data.h"
#include "data/static/table_map.h"
#include "engine/ui/event.h"

namespace Client::Data::Core {

// Equipped pieces per set.
using SetInfoByType = Client::Data::TableMap<SetType, int>;

class Equipment {
public:
    using SavedMap = ::Data::PlayerData::EquipmentIdByType;
    // A slot present with no handle is empty; a slot may also be absent after an unequip.
    using SlotMap =
        Client::Data::TableMap<EquipmentType, std::optional<Client::Data::Equip::InventoryItemData>>;

    // Builds every slot from the saved map. A saved id that the inventory does not hold is
    // dropped from the saved map (with a warning) and its slot starts empty.
    Equipment(SavedMap& savedEquipment, Inventory& inventory, const ItemDatabase& database);

    // Puts the item in the slot of its type; an item already there is replaced.
    void EquipItem(const Client::Data::Equip::EquipmentItemData& itemData,
                   const Client::Data::Equip::InventoryItemData& inventoryItemData);
    // Empties the slot of the item's type (removing the slot's key) if this item is equipped.
    void UnequipItem(const Client::Data::Equip::EquipmentItemData& itemData,
                     const Client::Data::Equip::InventoryItemData& equipItemData);
    // Empties every occupied slot, in the order Body, Boots, Gloves, Hat, Ring, Weapon.
    void UnequipAllItem();
    bool IsItemEquipped(const Client::Data::Equip::InventoryItemData& inventoryItemData) const;
    // Equipped pieces of the set (0 to 6). An equipped item whose record is unknown throws.
    int GetSetEquipAmount(SetType setType) const;
    // The set with the most equipped pieces; the set counted first wins a tie; Cowboy when
    // nothing is equipped.
    SetType GetMaxSetAmount() const;

    SlotMap& GetEquipment() { return _slots; }
    const SlotMap& GetEquipment() const { return _slots; }
    SavedMap& SavedEquipment() const { return _saved; }

    // Raised after an item went into its slot. Nothing in the game listens.
    engine::Event<> EquipItemEvent;
    // Raised after a slot was emptied, with the item's record and saved id. Nothing listens.
    engine::Event<const Client::Data::Equip::ItemData&, const std::string&> UnequipItemEvent;

private:
    // The gear record of an owned item, or null when the item or its record is unknown or not gear.
    const Client::Data::Equip::EquipmentItemData* RecordOf(const std::string& savedId) const;

    SavedMap& _saved;
    Inventory& _inventory;
    const ItemDatabase& _database;
    SlotMap _slots{"Equipment slots"};
};

}  // namespace Client::Data::Core
