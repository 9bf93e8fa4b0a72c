#pragma once
// The static designer tables and the lookup maps built from them at start-up.
#include <memory>
#include <string>
#include <vector>

#include "data/items/item_data.h"
#include "data/shared/base_data.h"
#include "data/static/game_temperature_data.h"
#include "data/static/records.h"
#include "data/static/table_map.h"
#include "engine/core/math.h"

namespace Client::Data::Core {
class SharedData;
}

namespace Client::Data {

// Object templates spawned by the game, by template id, and the pool size of pooled templates.
class PrefabData {
public:
    using PoolPrefab = TableMap<std::string, int>;

    std::string EmptyPrefab;
    std::string EarnInfoPrefab;
    std::string BattleViewPrefab;
    std::string ShootingLevelViewPrefab;
    std::string DropBulletPrefab;
    std::string DropCurrencyPrefab;
    std::string DropItemPrefab;
    std::string ProjectilePrefab;
    std::string WeddingPrefab;
    std::string PointerPrefab;
    std::string HeroPrefab;
    std::string HitBlockVfxPrefab;
    std::string BloodVfxPrefab;
    std::string DeathVfxPrefab;
    std::string UpgradeHeroVfxPrefab;
    std::string ProjectileHitVfxPrefab;
    std::string SpawnBulletVfxPrefab;
    std::string LifeStealVfxPrefab;
    std::string PoisonVfxPrefab;
    std::string StunVfxPrefab;
    std::string DynamiteExplosionVfxPrefab;
    std::string HealVfxPrefab;
    std::string DamageWorldUiPrefab;
    std::string WorldUiPrefab;
    std::string AddCurrencyWorldUiPrefab;
    PoolPrefab PoolPrefabData{"PrefabData.PoolPrefabData"};
};

class StaticData : public ::Data::Base::BaseDataSO {
public:
    struct ListInt {
        std::vector<int> Value;
    };
    using UpgradeDataByUpgradeType = TableMap<UpgradeType, ::Data::UpgradeData*>;
    using StatDataByType = TableMap<StatType, ::Data::StatData*>;
    using EnemyDataByType = TableMap<EnemyType, ::Data::EnemyData*>;
    using RarityColorByRarity = TableMap<Rarity, engine::Color>;
    using RaritySlotByRarity = TableMap<Rarity, std::string>;
    using SafeSkinByType = TableMap<Rarity, std::string>;
    using SafeRewardByType = TableMap<Rarity, Equip::RewardData>;
    using ScrollsView = TableMap<EquipmentType, Equip::ItemData*>;
    using BigSkinsByNum = TableMap<int, ListInt>;
    using TutorialDependenceByStep = TableMap<TutorialStep, bool>;
    using NewPositionByCurrentPosition = TableMap<float, float>;

    StaticData() = default;
    StaticData(const StaticData&) = delete;
    StaticData& operator=(const StaticData&) = delete;
    StaticData(StaticData&&) = default;
    StaticData& operator=(StaticData&&) = default;

    Client::Data::PrefabData PrefabData;
    std::vector<::Data::WorldData> Worlds;
    int AlwaysLoadWorldId = -1;
    ::Data::GameTemperatureData GameTemperatureData;
    std::vector<::Data::MetaUpgradeData> HeroMetaUpgradesModifiers;
    std::vector<::Data::UpgradeData> AllUpgrades;
    UpgradeDataByUpgradeType AllUpgradeDataByUpgradeType{"StaticData.AllUpgradeDataByUpgradeType"};
    std::vector<::Data::StatData> AllStats;
    std::vector<::Data::ShootingLevelPriceCalculate> AllShootingLevelPrices;
    std::vector<std::string> AllShootingLevels;  // premade field template ids
    ::Data::AllBlocksData AllBlocksData;
    RarityColorByRarity RarityColors{"StaticData.RarityColors"};
    RaritySlotByRarity RaritySlots{"StaticData.RaritySlots"};
    StatDataByType StatsData{"StaticData.StatsData"};
    std::vector<std::unique_ptr<Equip::ItemData>> ItemDatabase;
    std::vector<Equip::RewardData> CompletedRewardLevelData;
    std::vector<Equip::RewardData> FailedRewardLevelData;
    std::vector<std::string> UpgradeCardSprites;
    SafeSkinByType SafeSkins{"StaticData.SafeSkins"};
    SafeSkinByType OpenSafeSkins{"StaticData.OpenSafeSkins"};
    SafeRewardByType SafeRewards{"StaticData.SafeRewards"};
    ScrollsView ScrollsItemData{"StaticData.ScrollsItemData"};
    Equip::ItemData* CrystalItemData = nullptr;
    Equip::ItemData* CoinItemData = nullptr;
    Equip::ItemData* ExtraShootItemData = nullptr;
    Equip::ItemData* HealItemData = nullptr;
    BigSkinsByNum BigSkins{"StaticData.BigSkins"};
    BigSkinsByNum AxeSkins{"StaticData.AxeSkins"};
    TutorialDependenceByStep TutorDependenceByStep{"StaticData.TutorDependenceByStep"};
    std::vector<::Data::TaskData> Tasks;
    NewPositionByCurrentPosition NewPositionByCurrentPositions{"StaticData.NewPositionByCurrentPositions"};
    ::Data::CharacterData HeroStartData;
    ::Data::EnemyData BossEnemyData;
    std::vector<::Data::EnemyData> AllEnemies;
    EnemyDataByType Enemies{"StaticData.Enemies"};
    std::string GroundTag;
    int RaycastMask = 0;
    int PlayerMask = 0;
    int BlocksMask = 0;

    // Start-up: gives every upgrade record the shared data, then rebuilds Enemies, StatsData and
    // AllUpgradeDataByUpgradeType from their lists. A repeated key throws TableKeyError naming
    // the map and the key.
    void InjectData(Core::SharedData* sharedData);
    // The three lookup maps alone (InjectData's last steps).
    void BuildLookupMaps();

    // The first item record with this id, or null.
    Equip::ItemData* FindItem(const std::string& id) const;

    // Layer numbers of the single-layer masks.
    int GetPlayerLayer() const;
    int GetBlocksLayer() const;
    // Every layer bit set except the one of the layer named "Projectile" (all bits while no layer
    // has that name).
    int GetInvertedProjectileLayer() const;

    void ResetData() override {}
};

}  // namespace Client::Data
