#include "data/curves/experience.h"

#include <cmath>

namespace Data {

int ExperienceToLevel(const BalanceData& balance, int level) {
    const float value = balance.LevelBaseCoef * powf(balance.LevelMultiCoef, static_cast<float>(level));
    return static_cast<int>(value);
}

}  // namespace Data
