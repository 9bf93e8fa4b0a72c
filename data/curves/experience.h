#pragma once
// The hero's experience curve.
#include "data/static/balance_data.h"

namespace Data {

// Experience at a hero level: LevelBaseCoef * LevelMultiCoef^level in float, truncated toward
// zero, saturated at the int range. The need for the next level is the difference of two
// consecutive values.
int ExperienceToLevel(const BalanceData& balance, int level);

}  // namespace Data
