// The runtime rules over the shipped tables: every world can be played through, the hero's sheet
// can be built with the strongest gear, and the premade fields can be chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "data/static/content_loader.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ecs/world.h"
#include "temp_data_folder.h"

namespace {

using Client::Data::ContentTables;
using Data::StatType;

// Runs the runtime rules over the real content tables instead of small made-up ones, to catch data
// that breaks a formula or leaves a choice empty. SetUp loads the tables, points the shared object
// at them and at a fresh player, starts it and creates the inventories. The tests then steer the
// runtime by writing to that player, whose indexes, levels and counters it reads. One walks
// through each world, one compares hero stats before and after gearing up, and one chooses premade
// fields at different temperatures.
class RuntimeContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        // A fixed seed makes the unscripted draws repeat from run to run.
        engine::Random::Seed(7);
        const auto report = Client::Data::LoadContentTables(GAME_CONTENT_DIR, tables);
        // A fatal failure here skips the test body, so no test runs on partly loaded tables.
        ASSERT_TRUE(report.Ok()) << report.ErrorText();
        shared.StaticData = &tables.Static;
        shared.BalanceData = &tables.Balance;
        shared.AudioData = &tables.Audio;
        shared.PlayerData = &player;
        // The table and player pointers are set before the start, and the runtime object is
        // fetched only after it.
        shared.ManualStart();
        runtime = shared.RuntimeData.get();
        runtime->InitInventories();
    }
    void TearDown() override { engine::Log::SetConsoleLevel(engine::LogLevel::Info); }

    TempDataFolder folder;
    ContentTables tables;
    Data::PlayerData player;
    Client::Data::Core::SharedData shared;
    // Not owned: it points into shared and is valid only as long as shared is.
    Data::RuntimeData* runtime = nullptr;
};

TEST_F(RuntimeContentTest, EveryWorldCanBePlayedThrough) {
    engine::ecs::World world;
    const auto hero = world.NewEntity();
    runtime->HeroEntity = hero;
    for (int w = 0; w < static_cast<int>(tables.Static.Worlds.size()); ++w) {
        SCOPED_TRACE(engine::Str("world ", w));
        player.WorldIdx = w;
        // Both indexes get the same world, so the rules see world w whichever one they read.
        player.EventWorldIdx = w;
        world.Add<Assets::Scripts::ECS::_Features::Stats::Stats>(hero).Value = runtime->CalculateHeroStats();
        int bosses = 0;
        // The player's own fields serve as loop counters because the runtime finds the current
        // wave and battle there.
        for (player.WaveIdx = 0; player.WaveIdx < runtime->WavesAmount(); ++player.WaveIdx) {
            runtime->GameTemperatureNextFrame();
            for (player.BattleIdx = 0; !runtime->IsLastBattlePlusOne(); ++player.BattleIdx) {
                const auto& enemies = runtime->GenerateEnemiesForBattle();
                ASSERT_FALSE(enemies.empty());
                // The bool adds 0 or 1, so the total must be exactly 1 for each world: a missing
                // boss and a repeated one both fail.
                bosses += runtime->IsWorldBossBattle();
                for (auto* enemy : enemies) {
                    Data::GenerateEnemyAutoLevelingStats(*enemy, shared);
                    // The finite check is needed because infinity would pass the test for being
                    // above zero.
                    EXPECT_TRUE(std::isfinite(enemy->AutoLevelingHp) && enemy->AutoLevelingHp > 0);
                    EXPECT_TRUE(std::isfinite(enemy->AutoLevelingAttack) && enemy->AutoLevelingAttack > 0);
                }
                const float t = runtime->GetGameTemperature();
                EXPECT_TRUE(t >= -1 && t <= 1);
            }
        }
        EXPECT_EQ(bosses, 1);
    }
}

TEST_F(RuntimeContentTest, TheSheetHoldsWithTheStrongestGear) {
    const auto start = runtime->CalculateHeroStats();
    // A local copy of the counter supplies unique ids without advancing the player's own.
    int counter = player.CreatedItemCounter;
    std::set<Data::EquipmentType> filled;
    for (const auto& item : tables.Static.ItemDatabase) {
        const auto* gear = dynamic_cast<const Client::Data::Equip::EquipmentItemData*>(item.get());
        // The null test must come first, since the second half dereferences gear. insert reports
        // false for a slot already filled, so the first piece found for each slot is used.
        if (!gear || !filled.insert(gear->EquipmentType).second) continue;
        const int level = gear->Levels.At(Data::Rarity::Mythical);
        runtime->Inventory->AddItem(*gear, Data::Rarity::Mythical, level, counter);
        // The inventory appends, so back() is the handle of the item just added.
        runtime->Equipment->EquipItem(*gear, runtime->Inventory->GetInventory().back());
    }
    ASSERT_EQ(filled.size(), 6u);
    // The binding is a reference, so this writes 30 into the player's map.
    for (auto& [type, level] : player.HeroMetaUpgradeLevel) level = 30;
    const auto sheet = runtime->CalculateHeroStats();
    EXPECT_EQ(sheet.Keys(), start.Keys());
    for (StatType type : {StatType::MaxHp, StatType::Attack})
        EXPECT_GT(sheet.At(type).Value, start.At(type).Value) << Client::Data::EnumToString(type);
}

TEST_F(RuntimeContentTest, PremadeFieldsCanBeChosenAtEveryTemperature) {
    const auto& levels = tables.Static.AllShootingLevels;
    ASSERT_FALSE(levels.empty()) << "premade fields are shipped";
    // Players that put the average of the two temperatures into each band of the choice: below
    // -0.5 (many wins, a full reward share and projectiles in hand), above 0.4 (many losses), and
    // between (a fresh player).
    struct Band {
        const char* name;
        int wins, losses, projectiles;
        float rewardPercent;
    };
    for (const Band& band :
         {Band{"cold", 2000, 0, 200, 0.9f}, Band{"hot", 0, 100, 0, 0.0f}, Band{"middle", 0, 0, 0, 0.5f}}) {
        SCOPED_TRACE(band.name);
        player.WinsAmount = band.wins;
        player.LoosesAmount = band.losses;
        player.Projectiles = band.projectiles;
        player.ShootingLevelRewardPercent = band.rewardPercent;
        engine::LogCapture log;
        for (double draw : {-1.0, 0.0, 1.0}) {
            // One draw for each of the two temperatures. The pick among the candidates is not
            // scripted, so the check below accepts any shipped field.
            engine::ScriptedRandom script{draw, draw};
            const auto& chosen = runtime->GetShootingLevel();
            EXPECT_NE(std::find(levels.begin(), levels.end(), chosen), levels.end());
        }
        // When nothing fits, the first field is returned with a warning. That field would pass the
        // membership check, so only the warning count reveals an empty band.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "every temperature band has a fitting field";
    }
}

}  // namespace
