/*
 * Holds the tuning numbers that the content loader fills from the "BalanceData" object of
 * balance.json, where each field is listed by name as required or optional.
 */
#pragma once
// Designer tuning values read across the game.
#include <vector>

#include "data/shared/base_data.h"
#include "engine/core/math.h"

namespace Data {

// A new field also needs a line in Loader::ReadBalance, otherwise the table has no way to set it.
class BalanceData : public ::Data::Base::BaseDataSO {
public:
    float EnemyMovementSpeed = 0.0f;
    float AimSpeed = 0.0f;
    float PushForceCoef = 0.0f;
    float BattleCellDistance = 0.0f;
    float BulletSpeed = 0.0f;
    float ExpByEnemyMultiplier = 0.0f;
    engine::Vector3 BackgroundOffset;
    engine::Vector3 ShootingLineOffset;
    float ShootingLineSpeed = 0.0f;
    float ProjectileSpeed = 0.0f;
    float CurrencyByBlockLevel = 0.0f;
    bool InvertedGun = false;
    // Starts at 1 rather than 0, so that as a factor it changes nothing until the table sets it.
    float SpeedUpScale = 1.0f;
    float TimeToDropItem = 0.0f;
    float TimeToDespawnDeadBody = 0.0f;
    float TimeToResetDailyyTasks = 0.0f;  // hours
    float DespawnVfxTime = 0.0f;
    float HideWorldUiTime = 0.0f;
    float ReloadTime = 0.0f;
    float MultiGateReloadTime = 0.0f;
    float HeroTurnDelayTime = 0.0f;
    float ShowSpeedUpPanelTime = 0.0f;
    engine::Vector2 OfflineTimeHourCap;
    double StartMoney = 0.0;
    float LevelMultiCoef = 1.0f;
    float LevelBaseCoef = 0.0f;
    int ProjectilesInDrum = 0;
    float WorldDifficultyMultiplier = 0.0f;
    float RandomSpawnOrGenerateShootingLevelValue = 1.0f;
    std::vector<int> SafeHealth;
    int LevelToOpenGearTab = 0;
    engine::Vector2 LaunchDropItemForce;
    float ExplosionRadius = 0.0f;
    float ExplosionForce = 0.0f;
    float DropItemSpeed = 0.0f;
    int DebugProjectilesAmount = 0;
    bool IsTestUpgrades = false;

    // Does nothing, so a reset keeps the values that were loaded.
    void ResetData() override {}
};

}  // namespace Data
