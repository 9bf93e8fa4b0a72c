#pragma once
// The state of the running game that is never saved, and the rules derived from it and from the
// saved record: the shape of a world, the hero's health share, experience needs, the badges of
// the menus, the two temperatures with what they choose, and the hero's stat sheet.
#include <memory>
#include <string>
#include <vector>

#include "data/enums.h"
#include "data/items/equipment.h"
#include "data/items/inventory.h"
#include "data/runtime/game_state_type.h"
#include "data/shared/base_data.h"
#include "data/shared/serializable_dictionary.h"
#include "data/static/records.h"
#include "engine/ecs/entity.h"
#include "engine/scene/object.h"

namespace engine {
class Transform;
}
namespace Client::Data {
class StaticData;
}
namespace Client::Data::Equip {
class ItemData;
class EquipmentItemData;
}  // namespace Client::Data::Equip

namespace Data {

class BalanceData;
class GameTemperatureData;
class PlayerData;

class RuntimeData : public ::Data::Base::BaseData {
public:
    // Declared for the tables; no field uses it.
    class ValueByEnemyType : public Client::SerializableDictionary<EnemyType, float> {
    public:
        using SerializableDictionary::SerializableDictionary;
    };
    using HeroStatSheet = Client::SerializableDictionary<StatType, Stat>;

    // Set by the start-up.
    using BaseData::SharedData;

    Client::Data::GameStateType CurrentGameStateType = Client::Data::GameStateType::None;
    Client::Data::GameStateType PreviousGameStateType = Client::Data::GameStateType::None;
    int CurrentTaskId = -1;
    float CurrentBattleEnemiesHp = 0.0f;
    float AllEnemiesBattleHp = 0.0f;
    int LastWorldIdx = -1;
    int LastBattleWaveIdx = -1;
    int LastBattleIdx = -1;
    int LastShootingLevelIdx = -1;
    int ProjectilesOnLevel = 0;
    bool IsGameSpeedUp = false;
    double ShootingLevelMoney = 0.0;
    double TempDroppedCoins = 0.0;
    bool IsGotLevelUp = false;
    bool IsEnemyDiedPreviously = false;
    engine::Ref<engine::Transform> BattleBackgroundHandler;
    std::vector<EnemyData*> EnemiesForBattle;  // shared records; one record may appear twice
    int GameTemperatureFrameNum = 1;
    int ExtraShoots = 0;
    int StartLevelBullets = 0;
    bool InventoriesReady = false;
    double CurrentShootingLevelReward = 0.0;
    engine::ecs::Entity NextBossEntity;
    engine::ecs::Entity HeroEntity;
    std::unique_ptr<Client::Data::Core::Equipment> Equipment;
    std::unique_ptr<Client::Data::Core::Inventory> Inventory;

    RuntimeData() = default;
    ~RuntimeData() override;
    RuntimeData(const RuntimeData&) = delete;
    RuntimeData& operator=(const RuntimeData&) = delete;

    void InjectData(Client::Data::Core::SharedData& sharedData) { SharedData = &sharedData; }
    void ResetData() override {}

    // Builds the runtime inventory and equipment over the saved maps.
    void InitInventories();

    // World shape: waves per world, battles per wave, and where the current battle stands.
    int WavesAmount() const;
    int BattlesAmount() const;
    bool IsLastWave() const;
    bool IsLastBattle() const;
    bool IsLastBattlePlusOne() const;
    bool IsFirstBattle() const;
    bool IsWorldBossBattle() const;

    // The hero's health over its maximum. Throws std::logic_error when the hero entity is gone.
    float HeroHpInPercent() const;
    // The experience from the hero's level to the next; 0 or less where the curve tops out.
    int ExperienceToNextLevel() const;
    // The share of the way to the next level, 0 to 1, as the level bars fill; a next level that
    // costs nothing counts as reached (1), never a division by zero.
    float LevelProgress() const;
    int ExperienceToLevel(int level) const;
    // The next-level prices of every in-run upgrade bought at least once.
    double GetBoughtUpgradesPrice() const;

    // Menu badges.
    bool IsCanBuyHeroUpgrade() const;
    bool IsHasNewGear() const;
    bool IsHaveItemForUpgrade() const;
    bool IsHaveMerge() const;
    bool IsWeCanBuy(const Client::Data::Equip::ItemData& item,
                    const Client::Data::Equip::EquipmentItemData& equipItemData, int level) const;

    // The two temperatures in [-1, 1]; each call draws its random term anew.
    float GetGameTemperature() const;
    float GetShootingLevelTemperature() const;
    // The world curve's value at the step counter's share of the world's waves: the term both
    // temperatures subtract, and what the developer overlay shows.
    float WorldCurveValue() const;
    // One step of the world curve per wave set-up: 1 to WavesAmount(), then 1 again.
    void GameTemperatureNextFrame();
    // The enemy set of the next battle, also kept in EnemiesForBattle.
    const std::vector<EnemyData*>& GenerateEnemiesForBattle();
    // Appends a ranged enemy with the chance `random`, a melee one otherwise.
    void AddRandomTypeEnemy(std::vector<EnemyData*>& list, float random) const;
    // True: place a premade block field; false: generate one.
    bool SpawnOrGenerateShootingLevel() const;
    // The template id of the premade field to place.
    const std::string& GetShootingLevel() const;
    int GetRandomLevelIndexBelowSumPrice(float minimumSumPrice, int level) const;

    // The hero's stats from the start stats, the permanent upgrades and the equipped gear.
    HeroStatSheet CalculateHeroStats() const;

private:
    PlayerData& Player() const;
    Client::Data::StaticData& Static() const;
    BalanceData& Balance() const;
    const GameTemperatureData& Weights() const;
    bool IsHeroEntitySet() const;
    bool CanLevelUp(const std::string& savedId, const std::string& soId) const;
};

// Stats built from a character's authored stats: each authored Value becomes a base value.
RuntimeData::HeroStatSheet StartStats(const CharacterData& character);
// Adds the modifiers of the permanent upgrades of `statType` for the levels 0 to levels - 1,
// saving the value after each one.
void AddMetaUpgradeLevels(RuntimeData::HeroStatSheet& sheet, const std::vector<MetaUpgradeData>& upgrades,
                          StatType statType, int levels);

// Levels the enemy record against a virtual hero that owns every permanent upgrade once per
// world completed, scaled by the game temperature and the multipliers of the current world.
// Writes AutoLevelingHp and AutoLevelingAttack on the shared record.
void GenerateEnemyAutoLevelingStats(EnemyData& enemy, Client::Data::Core::SharedData& sharedData);

}  // namespace Data
