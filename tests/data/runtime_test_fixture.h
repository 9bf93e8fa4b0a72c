#pragma once
// A small set of tables, a new player's record and the runtime data over them, for the tests of
// the runtime rules. All temperature weights are 0 and the world curve is flat at 0, so a test
// turns on only the terms it looks at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/items/item_data.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ecs/world.h"

class RuntimeFixture : public ::testing::Test {
protected:
    using Stat = Client::Data::Stat;
    using StatModifier = Client::Data::StatModifier;
    using StatsComponent = Assets::Scripts::ECS::_Features::Stats::Stats;
    using EquipmentItemData = Client::Data::Equip::EquipmentItemData;

    RuntimeFixture() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        for (auto type : {Data::EnemyType::Melee, Data::EnemyType::Range, Data::EnemyType::BossMelee}) {
            Data::EnemyData enemy;
            enemy.EnemyType = type;
            tables.AllEnemies.push_back(std::move(enemy));
        }
        for (auto type : {Data::StatType::MaxHp, Data::StatType::Defence, Data::StatType::Attack}) {
            Data::StatData stat;
            stat.StatType = type;
            tables.AllStats.push_back(stat);
        }
        tables.BuildLookupMaps();
        shared.StaticData = &tables;
        shared.BalanceData = &balance;
        shared.PlayerData = &player;
        player.InjectData(shared);
        runtime.InjectData(shared);
    }
    ~RuntimeFixture() override {
        engine::Random::ClearScript();
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    }

    Data::EnemyData& Enemy(Data::EnemyType type) { return *tables.Enemies.At(type); }
    const Data::StatData* StatRecord(Data::StatType type) { return tables.StatsData.At(type); }

    // A hero entity whose health is `hp` of `maxHp`.
    void SetHero(float hp, float maxHp) {
        hero = world.NewEntity();
        Stat health(maxHp);
        health.Value = hp;
        world.Add<StatsComponent>(hero).Value.Set(Data::StatType::MaxHp, health);
        runtime.HeroEntity = hero;
    }

    Data::GameTemperatureData& Weights() { return tables.GameTemperatureData; }

    Client::Data::StaticData tables;
    Data::BalanceData balance;
    Data::PlayerData player;
    Client::Data::Core::SharedData shared;
    Data::RuntimeData runtime;
    engine::ecs::World world;
    engine::ecs::Entity hero;
};
