#pragma once
// Item records found by text id, reward tables, and the light handle of an owned item.
#include <memory>
#include <string>
#include <vector>

#include "data/curves/balance_curve.h"
#include "data/enums.h"
#include "data/static/stat_refs.h"
#include "data/static/table_map.h"

namespace Data {
class StatData;
}

namespace Client::Data::Equip {

class ItemData {
public:
    virtual ~ItemData() = default;
    std::string Id;
    Client::Data::ItemType ItemType = Client::Data::ItemType::Coin;
    Client::Data::Rarity Rarity = Client::Data::Rarity::Common;
    std::string ItemName;
    BalanceCurve Price;
    std::string ItemSprite;
};

class EquipmentItemData : public ItemData, public Client::Data::IStatModifierSource {
public:
    using LevelsInRarity = Client::Data::TableMap<Client::Data::Rarity, int>;

    struct StatBonus {
        Client::Data::Rarity Rarity = Client::Data::Rarity::Common;
        const ::Data::StatData* StatData = nullptr;
        Client::Data::StatModifier StatModifier;
        std::string Description;
    };

    Client::Data::EquipmentType EquipmentType = Client::Data::EquipmentType::Weapon;
    Client::Data::SetType SetType = Client::Data::SetType::Cowboy;
    LevelsInRarity Levels{"EquipmentItemData.Levels"};
    int StartFromThisWorld = 0;
    BalanceCurve Scrolls;
    BalanceCurve BasicStatModifierFill;
    Client::Data::StatType BasicStatType = Client::Data::StatType::Attack;
    std::vector<Client::Data::StatModifier> BasicStatModifier;  // by item level
    std::vector<StatBonus> Bonuses;                             // by Rarity value, six entries
    StatBonus SetBonus;

    // Authoring helper: one flat modifier per level up to the mythical maximum, with the
    // values of BasicStatModifierFill's custom list.
    void FillBasicStatModifier();
};

class ScrollItemData : public ItemData {
public:
    Client::Data::EquipmentType EquipmentType = Client::Data::EquipmentType::Weapon;
};

struct RewardItemData {
    Client::Data::Equip::ItemData* ItemData = nullptr;
    int Amount = 0;
    Client::Data::Rarity Rarity = Client::Data::Rarity::Common;
    float DropChance = 0.0f;
};

class RewardData {
public:
    std::vector<RewardItemData> Rewards;
};

// An owned item: its key in the saved inventory and its record id.
struct InventoryItemData {
    std::string SavedId;
    std::string SoId;
    bool operator==(const InventoryItemData&) const = default;
};

}  // namespace Client::Data::Equip
