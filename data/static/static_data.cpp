/*
 * Hands the shared data to the upgrade records, indexes enemies, stats and upgrades by type, and
 * answers item and layer queries. The maps point into the vectors of StaticData, so fill those
 * lists before InjectData and rebuild after anything that reallocates them.
 */
#include "data/static/static_data.h"

#include "data/utility/utility.h"

#include "engine/scene/layers.h"

namespace Client::Data {

void StaticData::InjectData(Core::SharedData* sharedData) {
    for (auto& upgrade : AllUpgrades) upgrade.Inject(sharedData);
    for (auto& upgrade : HeroMetaUpgradesModifiers) upgrade.Inject(sharedData);
    BuildLookupMaps();
}

void StaticData::BuildLookupMaps() {
    // Clearing first lets a rebuild run again without its own earlier keys counting as repeats.
    Enemies.Clear();
    for (auto& enemy : AllEnemies) Enemies.Add(enemy.EnemyType, &enemy);
    StatsData.Clear();
    for (auto& stat : AllStats) StatsData.Add(stat.StatType, &stat);
    AllUpgradeDataByUpgradeType.Clear();
    for (auto& upgrade : AllUpgrades) AllUpgradeDataByUpgradeType.Add(upgrade.UpgradeType, &upgrade);
}

Equip::ItemData* StaticData::FindItem(const std::string& id) const {
    for (const auto& item : ItemDatabase)
        if (item && item->Id == id) return item.get();
    return nullptr;
}

int StaticData::GetPlayerLayer() const {
    return Client::DevTools::MyTools::Utility::ToLayer(PlayerMask);
}
int StaticData::GetBlocksLayer() const {
    return Client::DevTools::MyTools::Utility::ToLayer(BlocksMask);
}
int StaticData::GetInvertedProjectileLayer() const {
    const int layer = engine::Layers::NameToLayer("Projectile");
    // Layer 3 gives ~8, which is -9 as an int: every bit but bit 3.
    return layer >= 0 ? static_cast<int>(~(1u << layer)) : ~0;
}

}  // namespace Client::Data
