#pragma once
// The owned gear as the gear and merge screens list it: each owned item with its gear record,
// its rarity and level, in the orders the screens show.
#include <string>
#include <vector>

#include "data/enums.h"
#include "engine/core/math.h"

namespace Client::Data::Core {
class SharedData;
}
namespace Client::Data {
class StaticData;
}
namespace Data {
class PlayerData;
}
namespace Client::Data::Equip {
class EquipmentItemData;
}

namespace Client::Infrastructure::UI::Screens::Equipment {

struct OwnedGear {
    Client::Data::Equip::EquipmentItemData* Record = nullptr;
    std::string SavedId;
    Client::Data::Rarity Rarity = Client::Data::Rarity::Common;
    int Level = 0;
};

// The runtime inventory in its order, each item with the first item record of its id. Items
// whose record is unknown or not gear, and handles the saved inventory lacks, are left out.
// Empty until the runtime inventory exists.
std::vector<OwnedGear> OwnedGearInInventoryOrder(const Client::Data::Core::SharedData& data);

// The all-items order, stable: set, then slot type, ascending; then rarity, then level,
// descending.
void SortForList(std::vector<OwnedGear>& gear);
// The order inside a set, stable: rarity, then level, descending.
void SortForSet(std::vector<OwnedGear>& gear);

// Whether the saved equipment holds the item (the equipped mark of a list slot).
bool IsEquipped(const ::Data::PlayerData& player, const std::string& savedId);

// The rarity's colour (white when the table lacks it) and slot background (none), as the item
// widgets and the rarity texts take them.
engine::Color RarityColor(const Client::Data::StaticData& tables, Client::Data::Rarity rarity);
std::string RaritySlot(const Client::Data::StaticData& tables, Client::Data::Rarity rarity);

}  // namespace Client::Infrastructure::UI::Screens::Equipment
