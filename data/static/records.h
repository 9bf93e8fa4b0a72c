#pragma once
// Designer records: worlds, characters and enemies, in-run and permanent upgrades, stat display
// data, block looks and daily-task templates. Templates, sprites and sounds are held by id.
#include <string>
#include <vector>

#include "data/enums.h"
#include "data/shared/base_data.h"
#include "data/static/stat_refs.h"
#include "data/static/table_map.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"

// The block provider of the scene bridge (core/bridge/providers.h), counted by the price record.
class BlockMonoProvider;

namespace Client::Data::Core {
class SharedData;
}

namespace Data {

using Client::Data::Stat;
using Client::Data::StatModifier;
using Client::Data::TableMap;

using StatByType = TableMap<StatType, Stat>;

struct MultipliersByLevel {
    float HpAutoLevelingMultiplier = 1.0f;
    float AttackAutoLevelingMultiplier = 1.0f;
    float DeffenceAutoLevelingMultiplier = 1.0f;
};

struct EnemiesSkins {
    std::vector<int> Value;
};

using EnemySkinByWorldType = TableMap<int, EnemiesSkins>;

// An in-run upgrade card, bought with the coins earned in the current world.
class UpgradeData : public ::Data::Base::BaseDataSO {
public:
    Client::Data::UpgradeType UpgradeType = Client::Data::UpgradeType::MaxHp;
    int RarityLevel = 0;
    bool IsHealUpgrade = false;
    bool IsGameChanger = false;
    bool IsTesting = false;
    bool IsNotForBossFight = false;
    bool IsHaveStat = false;
    Client::Data::StatType StatType = Client::Data::StatType::MaxHp;
    Client::Data::StatModifier StatModifier;
    bool IsOnlyForNextBattle = false;
    std::string UpgradeName;
    std::string UpgradeDescription;
    std::string UpgradeSprite;
    int MaxLevel = 1;
    double BasePrice = 0.0;
    float PriceProgressionCoef = 1.0f;

    void Inject(Client::Data::Core::SharedData* sharedData) { SharedData = sharedData; }
    // Price of the next level given the level already bought: BasePrice * coef^level.
    double GetPriceAtLevel(int level) const;
    // Affordable from the world's earnings and not at the maximum level.
    bool CanBuyAtLevel(int level, double earnedCoins) const;
    // The same, reading the bought level and the earnings from the player's record.
    double GetPrice() const;
    bool CanBuyIt() const;
    float GetValue() const { return 0.0f; }
};

// A permanent hero upgrade, bought with crystals.
class MetaUpgradeData : public ::Data::Base::BaseDataSO {
public:
    Client::Data::StatType StatType = Client::Data::StatType::MaxHp;
    Client::Data::StatModifier StatModifier;
    float BaseValue = 0.0f;
    float ValueProgressionCoef = 1.0f;
    std::string UpgradeName;
    std::string UpgradeDescription;
    std::string UpgradeSprite;
    double BasePrice = 0.0;
    float PriceProgressionCoef = 1.0f;

    void Inject(Client::Data::Core::SharedData* sharedData) { SharedData = sharedData; }
    double GetPriceByLevel(int level) const;
    bool CanBuyItByLevel(int level) const;
    bool CanBuyItByLevelWith(int level, double crystals) const { return crystals >= GetPriceByLevel(level); }
    float GetValueByLevel(int level) const;
    float GetValueByLevelOne() const;
    // The value at the level bought so far, 0 when nothing is bought.
    float GetValue() const;
};

class CharacterData : public ::Data::Base::BaseDataSO {
public:
    StatByType Stats{"CharacterData.Stats"};
    std::string BulletPrefab;
};

class EnemyData : public CharacterData {
public:
    std::string Prefab;
    Client::Data::EnemyType EnemyType = Client::Data::EnemyType::Melee;
    bool IsBoss = false;
    int Level = 0;
    float Experience = 0.0f;
    std::vector<UpgradeData> Mutations;
    std::vector<MultipliersByLevel> MultiplierByLevels;
    Client::Data::AttackAnimationNameType AttackAnimationName =
        Client::Data::AttackAnimationNameType::attack_knife;
    EnemySkinByWorldType LevelSkins{"EnemyData.LevelSkins"};
    float AutoLevelingHp = 0.0f;
    float AutoLevelingAttack = 0.0f;

    // A skin number drawn uniformly from the list of the world type; the level is not used.
    // A world type without skins throws TableKeyError.
    int GetNextSkinNum(int worldType, int level) const;
};

class WorldData : public ::Data::Base::BaseDataSO {
public:
    int Id = 0;
    int Type = 0;
    std::string WorldName;
    std::string WorldSprite;
    Client::Data::Difficulty Difficulty = Client::Data::Difficulty::Easy;
    std::string Prefab;
    std::string ParallaxPrefab;
    std::string RunSectionPrefab;
    std::string BattleSectionPrefab;
    std::string BattleSectionWithTopPrefab;
    int OstNum = 0;
};

class StatData : public ::Data::Base::BaseDataSO {
public:
    Client::Data::StatType StatType = Client::Data::StatType::MaxHp;
    bool IsPercent = false;
    std::string StatSprite;
    std::string StatName;
    std::string StatShortName;
};

// Block looks by level: element i belongs to block level i + 1.
class AllBlocksData : public ::Data::Base::BaseDataSO {
public:
    std::vector<std::string> Icons;
    std::vector<engine::Color> Backgrounds;
    std::vector<std::string> Prefabs;
};

class TaskData : public ::Data::Base::BaseDataSO {
public:
    int Id = 0;
    Client::Data::TaskType TaskType = Client::Data::TaskType::GetMoney;
    int PointId = 0;
    bool IsCameraMovingToPoint = false;
    bool IsArrowNavigationNeeded = false;
    int cameraType = 0;
    std::string TaskDescriptionText;
    int GoalValue = 0;
    bool HasTaskDependency = false;
    double Reward = 0.0;
    const TaskData* DependencyTask = nullptr;
    void ResetData() override;
};

// Price record of a premade shooting-level field: the summed block levels times ten, and the
// field's difficulty. A scene component on the root of every premade field template, where
// _difficultyLevel is authored; StaticData.AllShootingLevelPrices holds one per premade field,
// read from the tables with the price Calculate() gives.
class ShootingLevelPriceCalculate : public engine::Component {
public:
    std::vector<engine::Ref<::BlockMonoProvider>> _blocks;
    float _sumPrice = 0.0f;
    int _difficultyLevel = 0;
    float SumPrice() const { return _sumPrice; }
    int DifficultyLevel() const { return _difficultyLevel; }

    // Authoring time (content tools; nothing in the running game calls it): _blocks becomes
    // every block provider of the template, its own object and every child, inactive ones
    // included, and _sumPrice the sum of their levels times ten. A template, so that the block
    // provider (a bridge type above this layer) is named only where it is known.
    template <class Block = ::BlockMonoProvider>
    void Calculate() {
        _blocks.clear();
        for (Block* block : GetGameObject().GetComponentsInChildren<Block>(true)) _blocks.emplace_back(block);
        _sumPrice = CalculatedSumPrice<Block>();
    }
    // The _sumPrice that Calculate() would write, leaving the record as it is.
    template <class Block = ::BlockMonoProvider>
    float CalculatedSumPrice() const {
        float sum = 0.0f;
        for (const Block* block : GetGameObject().GetComponentsInChildren<Block>(true))
            sum += static_cast<float>(block->Value.Level * 10);
        return sum;
    }
};

// Registers ShootingLevelPriceCalculate ("_difficultyLevel" authored) for scene content.
void RegisterShootingLevelPriceCalculateType();

}  // namespace Data
