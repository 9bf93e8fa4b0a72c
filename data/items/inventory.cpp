/*
 * Keeps the list of owned-item handles matched to the saved inventory map. Construction checks
 * that each saved item has a record; adding and removing then change the map first, the list
 * second, and call the optional listener last, so a listener sees both already updated.
 */
#include "data/items/inventory.h"

#include <algorithm>
#include <stdexcept>

namespace Client::Data::Core {

using Client::Data::Equip::InventoryItemData;
using Client::Data::Equip::ItemData;

const ItemData* FindItemRecord(const ItemDatabase& database, const std::string& id) {
    // A linear scan that skips null entries; with duplicate ids the first one wins.
    for (const auto& item : database)
        if (item && item->Id == id) return item.get();
    return nullptr;
}

Inventory::Inventory(SavedMap& savedInventory, const ItemDatabase& database, int capacity)
    : _saved(savedInventory), _database(database), _capacity(capacity) {
    for (const auto& [savedId, saved] : _saved) {
        const ItemData* record = FindItemRecord(_database, saved.SoId);
        if (!record)
            throw std::runtime_error("Inventory: owned item " + savedId + " names the unknown item record '" +
                                     saved.SoId + "'");
        _items.push_back({savedId, record->Id});
    }
}

void Inventory::AddItem(const ItemData& itemData, Rarity rarity, int level, int& createdId) {
    const std::string id = std::to_string(createdId);
    // Checked before the first write, so a counter that lags behind the owned ids leaves the map,
    // the list and the counter as they were.
    if (_saved.ContainsKey(id))
        throw std::runtime_error("Inventory.AddItem: saved id " + id + " is already owned");
    _saved.Add(id, {itemData.Id, level, rarity});
    _items.push_back({id, itemData.Id});
    createdId += 1;
    if (onAddItemEvent) onAddItemEvent(itemData);
}

void Inventory::RemoveItem(const ItemData& itemData, const std::string& savedId) {
    _saved.Remove(savedId);
    auto it = std::find_if(_items.begin(), _items.end(),
                           [&](const InventoryItemData& item) { return item.SavedId == savedId; });
    if (it == _items.end()) throw std::runtime_error("Inventory.RemoveItem: no owned item " + savedId);
    _items.erase(it);
    if (onRemoveItemEvent) onRemoveItemEvent(itemData);
}

}  // namespace Client::Data::Core
