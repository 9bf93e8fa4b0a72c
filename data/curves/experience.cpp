#include "data/curves/experience.h"

#include <climits>
#include <cmath>

namespace Data {

int ExperienceToLevel(const BalanceData& balance, int level) {
    const float value = balance.LevelBaseCoef * powf(balance.LevelMultiCoef, static_cast<float>(level));
    // A float outside the int range has no int (the cast is undefined): the curve saturates, so a
    // very high level reads as a need of 0, which the level-up treats as the cap.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace Data
