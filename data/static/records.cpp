/*
 * Computes prices, stat values and affordability of upgrade records as a base times a coefficient
 * raised to the level, and draws enemy skins. The level formulas use the record's own fields;
 * GetPrice, CanBuyIt, CanBuyItByLevel and GetValue take levels or balances from the player's saved
 * record, so Inject must have supplied SharedData before those four are called.
 */
#include "data/static/records.h"

#include <cmath>
#include <stdexcept>

#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "engine/core/random.h"
#include "engine/scene/type_registry.h"

namespace Data {

double UpgradeData::GetPriceAtLevel(int level) const {
    return BasePrice * powf(PriceProgressionCoef, static_cast<float>(level));
}

bool UpgradeData::CanBuyAtLevel(int level, double earnedCoins) const {
    // The level counts purchases already made, so a MaxLevel of 1 allows a purchase at level 0 and
    // refuses one at level 1.
    return GetPriceAtLevel(level) <= earnedCoins && level < MaxLevel;
}

double MetaUpgradeData::GetPriceByLevel(int level) const {
    return BasePrice * powf(PriceProgressionCoef, static_cast<float>(level));
}

float MetaUpgradeData::GetValueByLevel(int level) const {
    if (level == 0) return BaseValue;
    return BaseValue * powf(ValueProgressionCoef, static_cast<float>(level));
}

float MetaUpgradeData::GetValueByLevelOne() const {
    return BaseValue * ValueProgressionCoef;
}

int EnemyData::GetNextSkinNum(int worldType, int /*level*/) const {
    const auto& skins = LevelSkins.At(worldType).Value;
    if (skins.empty())
        throw Client::Data::TableKeyError(LevelSkins.Name() + ": no skins for world type " +
                                          std::to_string(worldType));
    // The list size is passed as the upper bound, so Range must exclude it: three skins give
    // indices 0 to 2.
    return skins[engine::Random::Range(0, static_cast<int>(skins.size()))];
}

void RegisterShootingLevelPriceCalculateType() {
    engine::ComponentRegistry::Instance()
        .Register<ShootingLevelPriceCalculate>("ShootingLevelPriceCalculate")
        .Field("_difficultyLevel", &ShootingLevelPriceCalculate::_difficultyLevel);
}

void TaskData::ResetData() {
    throw std::logic_error("TaskData.ResetData: not implemented");
}

}  // namespace Data

// Operations that read the player's saved record through the shared data object.
namespace Data {

double UpgradeData::GetPrice() const {
    return GetPriceAtLevel(SharedData->PlayerData->UpgradesLevel.At(UpgradeType));
}

bool UpgradeData::CanBuyIt() const {
    const auto& player = *SharedData->PlayerData;
    return CanBuyAtLevel(player.UpgradesLevel.At(UpgradeType), player.EarnedInCurrentWorldCurrency);
}

bool MetaUpgradeData::CanBuyItByLevel(int level) const {
    return CanBuyItByLevelWith(level, SharedData->PlayerData->Crystals);
}

float MetaUpgradeData::GetValue() const {
    const int* level = SharedData->PlayerData->HeroMetaUpgradeLevel.Find(StatType);
    // Not bought yet means 0 here, unlike GetValueByLevel(0), which gives BaseValue. With
    // BaseValue 10 and coefficient 2, level 0 gives 0 and level 1 gives 20.
    if (!level || *level <= 0) return 0.0f;
    return BaseValue * powf(ValueProgressionCoef, static_cast<float>(*level));
}

}  // namespace Data
