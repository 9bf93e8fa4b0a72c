#include "data/static/records.h"

#include <cmath>
#include <stdexcept>

namespace Data {

double UpgradeData::GetPriceAtLevel(int level) const {
    return BasePrice * powf(PriceProgressionCoef, static_cast<float>(level));
}

bool UpgradeData::CanBuyAtLevel(int level, double earnedCoins) const {
    return GetPriceAtLevel(level) <= earnedCoins && level < MaxLevel;
}

double MetaUpgradeData::GetPriceByLevel(int level) const {
    return BasePrice * powf(PriceProgressionCoef, static_cast<float>(level));
}

float MetaUpgradeData::GetValueByLevel(int level) const {
    if (level == 0) return BaseValue;
    return BaseValue * powf(ValueProgressionCoef, static_cast<float>(level));
}

float MetaUpgradeData::GetValueByLevelOne() const { return BaseValue * ValueProgressionCoef; }

void TaskData::ResetData() { throw std::logic_error("TaskData.ResetData: not implemented"); }

}  // namespace Data
