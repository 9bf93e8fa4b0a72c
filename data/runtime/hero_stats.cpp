// The hero's stat sheet, and the levelling of enemies against a virtual hero of the world reached.
#include <stdexcept>
#include <string>
#include <vector>

#include "data/player/player_data.h"
#include "data/runtime/meta_upgrade_grid.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"

namespace Data {

using Client::Data::Equip::EquipmentItemData;
using Sheet = RuntimeData::HeroStatSheet;

namespace {

// The stat of the sheet; a stat the start stats lack is a content error.
Stat& StatOf(Sheet& sheet, StatType type, const std::string& what) {
    if (Stat* stat = sheet.Find(type)) return *stat;
    throw std::runtime_error(engine::Str("Hero stats: ", what, " changes ", Client::Data::EnumToString(type),
                                         ", which the hero's start stats do not hold"));
}

void AddAndSave(Stat& stat, const StatModifier& modifier) {
    stat.AddModifier(modifier);
    stat.SaveThisMetaModifier();
}

struct EquippedPiece {
    const PlayerData::ItemSaveData* Saved = nullptr;
    const EquipmentItemData* Record = nullptr;
};

// The equipped gear in slot order. An id the inventory lacks, or a record that is not gear, is
// skipped with a warning.
std::vector<EquippedPiece> EquippedGear(const PlayerData& player, const Client::Data::StaticData& tables) {
    std::vector<EquippedPiece> pieces;
    for (const auto& [slot, savedId] : player.HeroEquipment) {
        if (savedId.empty()) continue;
        const auto* saved = player.HeroInventory.Find(savedId);
        if (!saved) {
            engine::Log::Warning(engine::Str("Hero stats: the equipped item ", savedId,
                                             " is not in the inventory; it is skipped"));
            continue;
        }
        const auto* record = dynamic_cast<const EquipmentItemData*>(tables.FindItem(saved->SoId));
        if (!record) {
            engine::Log::Warning(engine::Str("Hero stats: the equipped item ", savedId, " (", saved->SoId,
                                             ") has no gear record; it is skipped"));
            continue;
        }
        pieces.push_back({saved, record});
    }
    return pieces;
}

StatType BonusStat(const EquipmentItemData::StatBonus& bonus, const EquipmentItemData& record) {
    if (!bonus.StatData)
        throw std::runtime_error("Hero stats: a bonus of item " + record.Id + " names no stat");
    return bonus.StatData->StatType;
}

}  // namespace

Sheet StartStats(const CharacterData& character) {
    Sheet sheet;
    for (const auto& [type, stat] : character.Stats) sheet.Set(type, Stat(stat.Value));
    return sheet;
}

namespace {

// The modifier of a permanent upgrade at one level, on its stat.
void AddMetaUpgrade(Sheet& sheet, const MetaUpgradeData& upgrade, int level) {
    StatModifier modifier;
    modifier.Value = upgrade.GetValueByLevel(level);
    modifier.Type = upgrade.StatModifier.Type;
    modifier.Order = 0;
    AddAndSave(StatOf(sheet, upgrade.StatType, "a permanent upgrade"), modifier);
}

// Every bought cell of the grid, in slot order: the upgrade of its column at the level of its
// row, so a purchase gives the value of the row that was paid for.
void AddBoughtMetaUpgrades(Sheet& sheet, const std::vector<bool>& bought,
                           const std::vector<MetaUpgradeData>& upgrades) {
    namespace Grid = MetaUpgradeGrid;
    for (int slot = 1; slot < static_cast<int>(bought.size()); ++slot) {
        if (!bought[slot]) continue;
        const int column = Grid::Column(slot);
        if (column >= static_cast<int>(upgrades.size()))
            throw std::runtime_error(engine::Str("Hero stats: the bought slot ", slot, " is in column ",
                                                 column, ", which HeroMetaUpgradesModifiers lacks"));
        AddMetaUpgrade(sheet, upgrades[column], Grid::Row(slot));
    }
}

}  // namespace

void AddMetaUpgradeLevels(Sheet& sheet, const std::vector<MetaUpgradeData>& upgrades, StatType statType,
                          int levels) {
    for (int level = 0; level < levels; ++level)
        for (const auto& upgrade : upgrades)
            if (upgrade.StatType == statType) AddMetaUpgrade(sheet, upgrade, level);
}

Sheet RuntimeData::CalculateHeroStats() const {
    const auto& player = Player();
    const auto& tables = Static();
    Sheet sheet = StartStats(tables.HeroStartData);

    AddBoughtMetaUpgrades(sheet, player.BuyStateHeroMetaUpgrades, tables.HeroMetaUpgradesModifiers);

    const auto gear = EquippedGear(player, tables);
    for (const auto& piece : gear) {
        const auto& modifiers = piece.Record->BasicStatModifier;
        const int level = piece.Saved->Level;
        if (level < 0 || level >= static_cast<int>(modifiers.size()))
            throw std::runtime_error(
                engine::Str("Hero stats: item ", piece.Record->Id, " has no basic stat for level ", level));
        AddAndSave(StatOf(sheet, piece.Record->BasicStatType, "the basic stat of item " + piece.Record->Id),
                   modifiers[level]);
    }

    // Rarity bonuses: an item of rarity r carries the bonus entries 1 to r.
    for (const auto& piece : gear) {
        const int rarity = static_cast<int>(piece.Saved->Rarity);
        for (int i = 1; i <= 5 && i <= rarity; ++i) {
            if (i >= static_cast<int>(piece.Record->Bonuses.size()))
                throw std::runtime_error(
                    engine::Str("Hero stats: item ", piece.Record->Id, " has no bonus entry ", i));
            const auto& bonus = piece.Record->Bonuses[i];
            AddAndSave(StatOf(sheet, BonusStat(bonus, *piece.Record), "a bonus of item " + piece.Record->Id),
                       bonus.StatModifier);
        }
    }

    // Set bonus: counted once for every equipped piece of a set worn with four or more pieces.
    if (!Equipment) throw std::logic_error("CalculateHeroStats: the inventories are not built yet");
    for (const auto& piece : gear) {
        if (Equipment->GetSetEquipAmount(piece.Record->SetType) < 4) continue;
        const auto& bonus = piece.Record->SetBonus;
        AddAndSave(
            StatOf(sheet, BonusStat(bonus, *piece.Record), "the set bonus of item " + piece.Record->Id),
            bonus.StatModifier);
    }
    return sheet;
}

void GenerateEnemyAutoLevelingStats(EnemyData& enemy, Client::Data::Core::SharedData& sharedData) {
    if (!sharedData.PlayerData || !sharedData.StaticData || !sharedData.RuntimeData)
        throw std::logic_error("GenerateEnemyAutoLevelingStats: the shared data is not started");
    const auto& player = *sharedData.PlayerData;
    const auto& tables = *sharedData.StaticData;

    Sheet hero = StartStats(tables.HeroStartData);
    for (const auto& [type, level] : player.HeroMetaUpgradeLevel)
        AddMetaUpgradeLevels(hero, tables.HeroMetaUpgradesModifiers, type, player.EventWorldIdx);

    const float k = 1.0f - 0.25f * sharedData.RuntimeData->GetGameTemperature();
    if (player.WorldIdx < 0 || player.WorldIdx >= static_cast<int>(enemy.MultiplierByLevels.size()))
        throw std::runtime_error(engine::Str("GenerateEnemyAutoLevelingStats: enemy ", enemy.Prefab,
                                             " has no MultiplierByLevels entry for world ", player.WorldIdx));
    const auto& m = enemy.MultiplierByLevels[player.WorldIdx];
    // An enemy's health follows the hero's attack, its attack the hero's health.
    enemy.AutoLevelingHp =
        k * (StatOf(hero, StatType::Attack, "enemy levelling").Value * m.HpAutoLevelingMultiplier);
    enemy.AutoLevelingAttack =
        k * (StatOf(hero, StatType::MaxHp, "enemy levelling").Value * m.AttackAutoLevelingMultiplier);
}

}  // namespace Data
