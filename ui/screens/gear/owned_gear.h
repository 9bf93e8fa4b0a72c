#pragma once
// The owned gear as the gear and merge screens list it: each owned item with its gear record,
// its rarity and level, in the orders the screens show.
#include <string>
#include <vector>

#include "data/enums.h"

namespace Client::Data::Core {
class SharedData;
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

}  // namespace Client::Infrastructure::UI::Screens::Equipment
