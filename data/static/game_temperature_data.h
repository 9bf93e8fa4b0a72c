#pragma once
// Weights of the two temperature formulas and the curve over a world's progress.
#include "data/shared/base_data.h"
#include "engine/core/curve.h"

namespace Data {

class GameTemperatureData : public ::Data::Base::BaseDataSO {
public:
    float Randomize = 0.0f;
    float HeroHp = 0.0f;
    float BoughtUpgrades = 0.0f;
    float WinsAmount = 0.0f;
    float LoosesAmount = 0.0f;
    float IsLastBattleWasFailed = 0.0f;
    float HeroLevel = 0.0f;
    float BattleCurrency = 0.0f;
    float ShootingLevelCurrency = 0.0f;
    float Projectiles = 0.0f;
    float ShootingLevelRewardPercent = 0.0f;
    engine::AnimationCurve CureInWorld = engine::AnimationCurve::Constant(0.0f);

    void ResetData() override {}
};

}  // namespace Data
