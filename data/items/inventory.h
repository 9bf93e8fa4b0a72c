#pragma once
// The player's owned items at run time: light handles kept in step with the saved inventory map,
// which every change writes straight into.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/items/item_data.h"
#include "data/player/player_data.h"

namespace Client::Data::Core {

using ItemDatabase = std::vector<std::unique_ptr<Client::Data::Equip::ItemData>>;

// The first record of the database with this id, or null.
const Client::Data::Equip::ItemData* FindItemRecord(const ItemDatabase& database, const std::string& id);

class Inventory {
public:
    using SavedMap = ::Data::PlayerData::InventoryItemById;
    using ItemEvent = std::function<void(const Client::Data::Equip::ItemData&)>;

    // Builds a handle for every saved item, in the saved map's order. A saved item whose record
    // is not in the database throws std::runtime_error naming both ids.
    Inventory(SavedMap& savedInventory, const ItemDatabase& database, int capacity);

    // Creates an owned item with the saved id createdId (as decimal text) and the given rarity and
    // level, then advances createdId. An id that is already owned throws std::runtime_error and
    // changes nothing.
    void AddItem(const Client::Data::Equip::ItemData& itemData, Rarity rarity, int level, int& createdId);
    // Removes an owned item from the saved map and its handle from the list. Without a handle it
    // throws std::runtime_error after the saved entry was removed.
    void RemoveItem(const Client::Data::Equip::ItemData& itemData, const std::string& savedId);

    const std::vector<Client::Data::Equip::InventoryItemData>& GetInventory() const { return _items; }
    SavedMap& SavedInventory() const { return _saved; }
    int Capacity() const { return _capacity; }

    ItemEvent onAddItemEvent;
    ItemEvent onRemoveItemEvent;

private:
    SavedMap& _saved;
    const ItemDatabase& _database;
    std::vector<Client::Data::Equip::InventoryItemData> _items;
    int _capacity = 0;
};

}  // namespace Client::Data::Core
