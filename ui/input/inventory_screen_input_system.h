#pragma once
// The gear screen's operations: equip, unequip, unequip all, the way to the merge screen, one
// level up and as many levels as the player can pay. The player data changes at once (crystals,
// scrolls, item levels, equipment), then the gear screen is rebuilt from it.
#include <string>

#include "ui/input/user_interface_input_system.h"

namespace Client::Data::Equip {
class ItemData;
class EquipmentItemData;
}  // namespace Client::Data::Equip

namespace Client::ECS::_Core::Input::Systems {

class InventoryScreenInputSystem : public Client::UserInterfaceInputSystem {
public:
    using ItemData = Client::Data::Equip::ItemData;

    void Init() override;

private:
    void OnEquipButtonTap(ItemData* itemData, std::string savedId);
    void OnUnequipButtonTap(ItemData* itemData, std::string savedId);
    void OnUnequipAllButtonTap();
    void OnGoToMergeButtonTap();
    void OnLevelUpButtonTap(ItemData* itemData, std::string savedId);
    void OnMaxLevelUpButtonTap(ItemData* itemData, std::string savedId);

    // The gear record of an owned item; null, with a log line, for a record that is not gear or
    // a saved id that is not owned.
    const Client::Data::Equip::EquipmentItemData* OwnedGear(const ItemData* itemData,
                                                            const std::string& savedId,
                                                            const char* operation) const;
    // Pays for one level from the item's current level when the player can, below its maximum.
    bool BuyOneLevel(const Client::Data::Equip::EquipmentItemData& gear, const std::string& savedId);
    // Asks the currency systems to refresh the crystal displays (a subtraction of 0).
    void RefreshCrystals();
    void UpdateScreen();
};

}  // namespace Client::ECS::_Core::Input::Systems
