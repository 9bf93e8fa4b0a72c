// The two temperatures that steer difficulty, and what they choose: the enemy set of a battle and
// the premade block field. A high temperature means an easier game.
#include <algorithm>
#include <stdexcept>

#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace Data {

namespace {
// Both temperatures pass through here last, so callers can rely on the range whatever the weights
// add up to: a sum of 1.6 becomes 1.
float ClampTemperature(float t) {
    return std::clamp(t, -1.0f, 1.0f);
}
}  // namespace

// The world curve is read at the share of the world's waves that the step counter has reached.
float RuntimeData::WorldCurveValue() const {
    // With 10 waves, step 3 reads the curve at 0.3. The casts matter: whole-number division would
    // give 0 for every step before the last.
    const float position = static_cast<float>(GameTemperatureFrameNum) / static_cast<float>(WavesAmount());
    return Weights().CureInWorld.Evaluate(position);
}

float RuntimeData::GetGameTemperature() const {
    const auto& w = Weights();
    const auto& player = Player();
    // Health counts around 0.75. With a HeroHp weight of 1, a hero at 25% gives 0.2 + 0.5 = 0.7,
    // and a full one 0.2 - 0.25 = -0.05. Without a hero entity the term is left out, since
    // HeroHpInPercent() throws then.
    float t = IsHeroEntitySet() ? 0.2f + (0.75f - HeroHpInPercent()) * w.HeroHp : 0.2f;
    t -= w.BoughtUpgrades * static_cast<float>(GetBoughtUpgradesPrice());
    t -= static_cast<float>(player.WinsAmount) * w.WinsAmount;
    t += static_cast<float>(player.LoosesAmount) * w.LoosesAmount;
    t += player.IsLastBattleWasFailed ? w.IsLastBattleWasFailed : 0.0f;
    t += player.BoughtHeroUpgradeLevel < player.EventWorldIdx ? w.HeroLevel : 0.0f;
    t += engine::Random::Range(-w.Randomize, w.Randomize);
    t -= WorldCurveValue();
    return ClampTemperature(t);
}

float RuntimeData::GetShootingLevelTemperature() const {
    const auto& w = Weights();
    const auto& player = Player();
    // A share of exactly 0.5 still takes the positive weight.
    float t = player.ShootingLevelRewardPercent > 0.5f ? -w.ShootingLevelRewardPercent
                                                       : w.ShootingLevelRewardPercent;
    t -= w.Projectiles * static_cast<float>(player.Projectiles);
    t += engine::Random::Range(-w.Randomize, w.Randomize);
    t -= WorldCurveValue();
    return ClampTemperature(t);
}

void RuntimeData::GameTemperatureNextFrame() {
    GameTemperatureFrameNum += 1;
    // With 5 waves the counter runs 1, 2, 3, 4, 5, 1. Should the world have fewer waves than the
    // counter, the next step also returns it to 1.
    if (WavesAmount() < GameTemperatureFrameNum) GameTemperatureFrameNum = 1;
}

// The result refers to the member list, so the next call clears and refills what an earlier caller
// still holds.
const std::vector<EnemyData*>& RuntimeData::GenerateEnemiesForBattle() {
    EnemiesForBattle.clear();
    // The last battle of the last wave is the boss alone; no temperature is read for it.
    if (IsLastWave() && IsLastBattle()) {
        EnemiesForBattle.push_back(Static().Enemies.At(EnemyType::BossMelee));
        return EnemiesForBattle;
    }
    if (GetGameTemperature() < -0.75f) {
        // The player is doing very well: three enemies, mostly melee.
        for (int i = 0; i < 3; ++i) AddRandomTypeEnemy(EnemiesForBattle, 0.2f);
        return EnemiesForBattle;
    }
    // The easy case gives one enemy, and a second about one time in four.
    if (GetGameTemperature() > 0.25f) {
        AddRandomTypeEnemy(EnemiesForBattle, 0.75f);
        if (engine::Random::Range(0.0f, 1.0f) > 0.75f) AddRandomTypeEnemy(EnemiesForBattle, 0.75f);
        return EnemiesForBattle;
    }
    // The middle case gives one to three enemies. The two extra ones are drawn independently, so
    // all three come about one time in eight.
    AddRandomTypeEnemy(EnemiesForBattle, 0.5f);
    if (engine::Random::Range(0.0f, 1.0f) > 0.75f) AddRandomTypeEnemy(EnemiesForBattle, 0.5f);
    if (engine::Random::Range(0.0f, 1.0f) > 0.5f) AddRandomTypeEnemy(EnemiesForBattle, 0.5f);
    return EnemiesForBattle;
}

void RuntimeData::AddRandomTypeEnemy(std::vector<EnemyData*>& list, float random) const {
    const EnemyType type = engine::Random::Range(0.0f, 1.0f) <= random ? EnemyType::Range : EnemyType::Melee;
    list.push_back(Static().Enemies.At(type));
}

bool RuntimeData::SpawnOrGenerateShootingLevel() const {
    // The higher the balance value, the rarer a premade field: at 0.3 about 70% of the calls
    // return true.
    return engine::Random::Range(0.0f, 1.0f) > Balance().RandomSpawnOrGenerateShootingLevelValue;
}

const std::string& RuntimeData::GetShootingLevel() const {
    const float shooting = GetShootingLevelTemperature();
    // The mean of both temperatures decides: -0.9 and -0.3 give -0.6, hence a price of at least
    // 200. From -0.5 to 0.4 the defaults stand, which ask for no minimum price.
    const float temperature = (shooting + GetGameTemperature()) * 0.5f;
    float minimumSumPrice = 0.0f;
    int maximumDifficulty = 3;
    if (temperature < -0.5f) {
        minimumSumPrice = 200.0f;
        maximumDifficulty = 3;
    } else if (temperature > 0.4f) {
        minimumSumPrice = 500.0f;
        maximumDifficulty = 1;
    }
    const auto& levels = Static().AllShootingLevels;
    const int index = GetRandomLevelIndexBelowSumPrice(minimumSumPrice, maximumDifficulty);
    // The index was chosen from the price list, so it is checked against this one: an empty level
    // list would otherwise be read at 0.
    if (index < 0 || index >= static_cast<int>(levels.size()))
        throw std::runtime_error(engine::Str("GetShootingLevel: no premade shooting level ", index, " (",
                                             levels.size(), " in StaticData.AllShootingLevels)"));
    return levels[index];
}

// Returns a position in AllShootingLevelPrices that GetShootingLevel uses in AllShootingLevels, so
// both lists must keep the same order. Both limits are inclusive.
int RuntimeData::GetRandomLevelIndexBelowSumPrice(float minimumSumPrice, int level) const {
    const auto& prices = Static().AllShootingLevelPrices;
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(prices.size()); ++i)
        if (prices[i].SumPrice() >= minimumSumPrice && prices[i].DifficultyLevel() <= level)
            candidates.push_back(i);
    // Without a match the first level is used, even though it fails the filter; the caller gets no
    // sign of it but the warning.
    if (candidates.empty()) {
        engine::Log::Warning("No levels found below the specified sum price.");
        return 0;
    }
    return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
}

}  // namespace Data
