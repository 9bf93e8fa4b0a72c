// The runtime data: its start, the shape of a world, experience, spending and the menu badges.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime_test_fixture.h"
#include "temp_data_folder.h"

namespace {

using Data::EquipmentType;
using Data::Rarity;
using Data::SetType;
using Data::StatType;
using Data::UpgradeType;

class RuntimeDataTest : public RuntimeFixture {};

// ManualStart is handed only the three input pointers; the runtime data comes out of it. The
// values below are what the rest of the game may rely on right after start: -1 stands for no world
// and no task yet, and the inventories stay null until InitInventories is called.
TEST_F(RuntimeDataTest, TheStartUpCreatesItAndHandsItTheSharedData) {
    TempDataFolder folder;
    Client::Data::Core::SharedData started;
    started.StaticData = &tables;
    started.BalanceData = &balance;
    started.PlayerData = &player;
    started.ManualStart();
    ASSERT_NE(started.RuntimeData, nullptr);
    const auto& runtime = *started.RuntimeData;
    // The address is compared, not the contents: the runtime data must refer to the very object
    // that was started, not to a copy of it.
    EXPECT_EQ(runtime.SharedData, &started);
    EXPECT_EQ(runtime.CurrentGameStateType, Client::Data::GameStateType::None);
    EXPECT_EQ(runtime.GameTemperatureFrameNum, 1);
    EXPECT_EQ(runtime.LastWorldIdx, -1);
    EXPECT_EQ(runtime.CurrentTaskId, -1);
    EXPECT_FALSE(runtime.InventoriesReady);
    EXPECT_EQ(runtime.Inventory, nullptr);
    EXPECT_EQ(runtime.HeroEntity, engine::ecs::Entity{});
    // This calls a rule instead of reading a field, so it also shows that the player record is
    // reachable through the shared data: event world 0 has 3 waves.
    EXPECT_EQ(runtime.WavesAmount(), 3);
}

// The first line is the position written into the player record, the rest is what the runtime must
// answer for it. The expected wave counts follow world index + 3 with a ceiling of 20: world 2
// gives 5, world 17 gives 20, and world 30 would give 33 but stays at 20.
struct ShapeCase {
    int eventWorld, wave, battle;
    int waves, battles;
    bool lastWave, lastBattle, plusOne, first, boss;
};

TEST_F(RuntimeDataTest, WorldShape) {
    const std::vector<ShapeCase> cases = {
        // First world, first battle: 3 waves, its first wave has one battle.
        {0, 0, 0, 3, 1, false, true, false, true, false},
        // A middle battle of a world of 5 waves (waves of 1, 2, 2, 1, 3 battles).
        {2, 1, 0, 5, 2, false, false, false, true, false},
        {2, 1, 1, 5, 2, false, true, false, false, false},
        {2, 2, 1, 5, 2, false, true, false, false, false},
        {2, 3, 0, 5, 1, false, true, false, true, false},
        // The last wave has three battles and its last one is the boss battle.
        {2, 4, 1, 5, 3, true, false, false, false, false},
        {2, 4, 2, 5, 3, true, true, false, false, true},
        // Past the wave's last battle.
        {2, 3, 1, 5, 1, false, true, true, false, false},
        {0, 2, 3, 3, 3, true, true, true, false, true},
        // The world size stops at 20 waves.
        {17, 19, 2, 20, 3, true, true, false, false, true},
        {30, 18, 0, 20, 1, false, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::Str("world ", c.eventWorld, " wave ", c.wave, " battle ", c.battle));
        // The runtime reads the same player object, so a new position takes effect at once,
        // without injecting anything again.
        player.EventWorldIdx = c.eventWorld;
        player.WaveIdx = c.wave;
        player.BattleIdx = c.battle;
        EXPECT_EQ(runtime.WavesAmount(), c.waves);
        EXPECT_EQ(runtime.BattlesAmount(), c.battles);
        EXPECT_EQ(runtime.IsLastWave(), c.lastWave);
        // A position beyond the end still counts as the last battle: wave 3 of world 2 has one
        // battle, and index 1 there is both last and last plus one. A caller that needs the exact
        // last battle must test both.
        EXPECT_EQ(runtime.IsLastBattle(), c.lastBattle);
        EXPECT_EQ(runtime.IsLastBattlePlusOne(), c.plusOne);
        // Only index 0 is first, so in a wave of one battle the same battle is first and last at
        // once.
        EXPECT_EQ(runtime.IsFirstBattle(), c.first);
        EXPECT_EQ(runtime.IsWorldBossBattle(), c.boss);
    }
}

// The health share is Value over the maximum, 30 / 120 = 0.25. Experience for a level is base x
// multiplier ^ level, cut to a whole number.
TEST_F(RuntimeDataTest, HeroHealthShareAndExperienceNeed) {
    SetHero(30, 120);
    EXPECT_FLOAT_EQ(runtime.HeroHpInPercent(), 0.25f);
    // The runtime still holds the handle of the destroyed entity. Asking for its health is a
    // programming error and must throw, not return a share of 0.
    world.Destroy(hero);
    EXPECT_THROW(runtime.HeroHpInPercent(), std::logic_error);

    balance.LevelBaseCoef = 100;
    balance.LevelMultiCoef = 1.5f;
    player.HeroLevel = 2;
    EXPECT_EQ(runtime.ExperienceToLevel(3), 337);  // 337.5 truncated
    // Each total is truncated before the subtraction: level 3 needs 337, level 2 needs 100 x 1.5 x
    // 1.5 = 225, which leaves 112.
    EXPECT_EQ(runtime.ExperienceToNextLevel(), 337 - 225);
}

// One upgrade contributes base price x coefficient ^ level, not the sum of what was paid for it.
// Attack at level 2 gives 100 x 2 x 2 = 400 and MaxHp at level 1 gives 50 x 1.5 = 75. Evasion at
// level 0 is not bought and adds nothing; counted, it would add 10.
TEST_F(RuntimeDataTest, BoughtUpgradesCountTheirNextLevelPrice) {
    for (auto [type, price, coef] :
         {std::tuple{UpgradeType::Attack, 100.0, 2.0f}, std::tuple{UpgradeType::MaxHp, 50.0, 1.5f},
          std::tuple{UpgradeType::Evasion, 10.0, 1.0f}}) {
        Data::UpgradeData upgrade;
        upgrade.UpgradeType = type;
        upgrade.BasePrice = price;
        upgrade.PriceProgressionCoef = coef;
        tables.AllUpgrades.push_back(upgrade);
    }
    EXPECT_EQ(runtime.GetBoughtUpgradesPrice(), 0.0);
    player.UpgradesLevel.Set(UpgradeType::Attack, 2);
    player.UpgradesLevel.Set(UpgradeType::MaxHp, 1);
    player.UpgradesLevel.Set(UpgradeType::Evasion, 0);
    EXPECT_DOUBLE_EQ(runtime.GetBoughtUpgradesPrice(), 400 + 75);

    // A saved level of an upgrade the tables no longer hold is left out, with a warning.
    engine::LogCapture log;
    player.UpgradesLevel.Set(UpgradeType::Fury, 1);
    EXPECT_DOUBLE_EQ(runtime.GetBoughtUpgradesPrice(), 475);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Fury"));
}

// --- Badges ---

class RuntimeBadgesTest : public RuntimeFixture {
protected:
    RuntimeBadgesTest() {
        // Permanent upgrades of the three columns cost 10, 20, 30 crystals at level 0, doubling
        // with every level (row).
        for (auto [type, price] : {std::pair{StatType::MaxHp, 10.0}, std::pair{StatType::Defence, 20.0},
                                   std::pair{StatType::Attack, 30.0}}) {
            Data::MetaUpgradeData upgrade;
            upgrade.StatType = type;
            upgrade.BasePrice = price;
            upgrade.PriceProgressionCoef = 2;
            tables.HeroMetaUpgradesModifiers.push_back(upgrade);
        }
        tables.InjectData(&shared);

        // A sword that costs 50, 100, 200 crystals and 2, 4, 8 scrolls at levels 0, 1, 2, with
        // level 3 the maximum of a rare sword.
        auto sword = std::make_unique<EquipmentItemData>();
        sword->Id = "sword";
        sword->ItemType = Data::ItemType::Equip;
        sword->EquipmentType = EquipmentType::Weapon;
        // Only Rare gets a maximum level, so the tests that level the sword use rare ones.
        sword->Levels.Set(Rarity::Rare, 3);
        // Rounding is off so that the entries below come back unchanged and a test can sit exactly
        // on a price or one unit below it.
        for (auto* curve : {&sword->Price, &sword->Scrolls}) {
            curve->growthType = Data::GrowthType::Custom;
            curve->isRounding = false;
        }
        // A curve's value for level L is its entry L + 1.
        sword->Price.customValues = {0, 50, 100, 200, 400};
        // Entry 0 is only a filler: level 0 reads entry 1 (2 scrolls), level 2 reads entry 3 (8),
        // and level 3 reads entry 4 (16).
        sword->Scrolls.customValues = {0, 2, 4, 8, 16};
        tables.ItemDatabase.push_back(std::move(sword));
        // The ring has no curves and no maximum levels. It serves as a second record where tests
        // need a different item or a different slot.
        auto ring = std::make_unique<EquipmentItemData>();
        ring->Id = "ring";
        ring->ItemType = Data::ItemType::Equip;
        ring->EquipmentType = EquipmentType::Ring;
        tables.ItemDatabase.push_back(std::move(ring));
    }
};

// Slot n lies in row (n - 1) / 3 and column (n - 1) % 3, and its price is the column's price
// doubled once per row. Slot 4 is column 0 of row 1, so 10 x 2 = 20; slot 7 is row 2, so 40. Hero
// level 1 opens the first row, and each further level opens one more.
TEST_F(RuntimeBadgesTest, HeroUpgradeBadgeShowsWhenTheNextOpenSlotIsAffordable) {
    struct Case {
        const char* name;
        int heroLevel;
        double crystals;
        // Slot numbers in the order of purchase; the last one is also stored as the latest
        // purchase.
        std::vector<int> bought;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"a new player with the first price", 1, 10, {}, true},
        {"a new player one crystal short", 1, 9, {}, false},
        {"the second slot is next", 1, 19, {1}, false},
        {"the second slot affordable", 1, 20, {1}, true},
        {"slots bought out of order", 1, 30, {1, 2}, true},
        {"the open row is bought out", 1, 1000, {1, 2, 3}, false},
        {"the next row opens with the hero level", 2, 20, {1, 2, 3}, true},
        {"the next row costs more", 2, 19, {1, 2, 3}, false},
        // Slot 3 (30 crystals) comes before slot 4 (20 crystals).
        {"the next open slot decides, not a cheaper later one", 2, 25, {1, 2}, false},
        {"the next open slot affordable", 2, 30, {1, 2}, true},
        {"past the second purchase", 3, 40, {1, 2, 3, 4, 5, 6}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player.HeroLevel = c.heroLevel;
        player.Crystals = c.crystals;
        // Flags are indexed by slot number, so entry 0 belongs to no cell. Resetting all of them
        // keeps the purchases of the previous case out of this one.
        player.BuyStateHeroMetaUpgrades.assign(Data::PlayerData::BuyStateSlotCount, false);
        for (int slot : c.bought) player.BuyStateHeroMetaUpgrades[slot] = true;
        player.LastBoughtHeroUpgradeNum = c.bought.empty() ? 0 : c.bought.back();
        // Whole-number division gives the count of rows finished up to the latest purchase: slot 2
        // gives 0, slot 3 gives 1, slot 6 gives 2.
        player.BoughtHeroUpgradeLevel = player.LastBoughtHeroUpgradeNum / 3;
        EXPECT_EQ(runtime.IsCanBuyHeroUpgrade(), c.expected);
    }
}

// With nothing left to buy the badge must stay off, whatever the level and the money. Freeing slot
// 89 turns it on again: that is row 29, column 1, priced 20 x 2^29, about 1.07e10, far below 1e30,
// and hero level 40 has its row open.
TEST_F(RuntimeBadgesTest, HeroUpgradeBadgeOnAFullBoard) {
    player.HeroLevel = 40;
    player.Crystals = 1e30;
    player.BuyStateHeroMetaUpgrades.assign(Data::PlayerData::BuyStateSlotCount, true);
    EXPECT_FALSE(runtime.IsCanBuyHeroUpgrade());
    player.BuyStateHeroMetaUpgrades[89] = false;  // the last slot of the board
    EXPECT_TRUE(runtime.IsCanBuyHeroUpgrade());
}

// The badge must agree with what a level-up really costs: the price at the item's current level,
// not at the one it would reach. At level 1 that is 100 crystals and 4 scrolls, and both are
// needed.
TEST_F(RuntimeBadgesTest, GearBadgeTestsTheLevelUpTheGearScreenPerforms) {
    struct Case {
        const char* name;
        int level;
        double crystals;
        int scrolls;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"the costs of the current level are met", 1, 100, 4, true},
        {"one crystal short", 1, 99, 4, false},
        {"one scroll short", 1, 100, 3, false},
        {"a lower level is cheaper", 0, 50, 2, true},
        {"at the maximum level nothing is charged", 3, 1e9, 1000, false},
    };
    player.HeroInventory.Set("10000", {"sword", 0, Rarity::Rare});
    // Built once before the loop. The cases then edit the level in the saved map itself, and the
    // checks see it without building the inventories again.
    runtime.InitInventories();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player.HeroInventory.At("10000").Level = c.level;
        player.Crystals = c.crystals;
        player.ScrollEquipment.Set(EquipmentType::Weapon, c.scrolls);
        EXPECT_EQ(runtime.IsHaveItemForUpgrade(), c.expected);
        // The new-item flag is off here, so this badge depends on the upgrade test alone.
        EXPECT_EQ(runtime.IsHasNewGear(), c.expected);
    }
}

// At level 2 the sword costs 200 crystals and 8 scrolls, exactly what the player has, so equal
// amounts are enough. Level 3 asks for 400 and 16.
TEST_F(RuntimeBadgesTest, IsWeCanBuyComparesTheCostsAtTheGivenLevel) {
    // Casting to a reference throws std::bad_cast when the record is not gear, so a wrong set-up
    // ends the test here.
    const auto& sword = dynamic_cast<const EquipmentItemData&>(*tables.FindItem("sword"));
    player.Crystals = 200;
    player.ScrollEquipment.Set(EquipmentType::Weapon, 8);
    EXPECT_TRUE(runtime.IsWeCanBuy(sword, sword, 2));
    EXPECT_FALSE(runtime.IsWeCanBuy(sword, sword, 3));
    // The scrolls are those of the gear record's slot.
    player.ScrollEquipment.Set(EquipmentType::Weapon, 0);
    player.ScrollEquipment.Set(EquipmentType::Ring, 8);
    EXPECT_FALSE(runtime.IsWeCanBuy(sword, sword, 2));
}

// The item could be paid for easily, yet without InitInventories the upgrade half of the badge
// answers no instead of failing. The new-item flag needs no inventories and lights the badge by
// itself. In the log line the flag comes first, the upgrade result second.
TEST_F(RuntimeBadgesTest, NewGearBadgeBeforeTheInventoriesExist) {
    player.HeroInventory.Set("10000", {"sword", 0, Rarity::Rare});
    player.Crystals = 1e9;
    player.ScrollEquipment.Set(EquipmentType::Weapon, 1000);
    engine::LogCapture log;
    EXPECT_FALSE(runtime.IsHasNewGear());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "IsHasNewGear False False"));
    player.IsWeHaveNewItem = true;
    EXPECT_TRUE(runtime.IsHasNewGear());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "IsHasNewGear True False"));
}

// Items are grouped by record and rarity together; the level plays no part, as the three swords at
// levels 0, 2 and 1 show. InitInventories is not called, so the answer comes from the saved maps.
TEST_F(RuntimeBadgesTest, MergeBadgeNeedsThreeOfTheSameRecordAndRarity) {
    struct Case {
        const char* name;
        std::vector<Data::PlayerData::ItemSaveData> items;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"empty", {}, false},
        {"three alike",
         {{"sword", 0, Rarity::Rare}, {"sword", 2, Rarity::Rare}, {"sword", 1, Rarity::Rare}},
         true},
        {"a third of another rarity",
         {{"sword", 0, Rarity::Rare}, {"sword", 0, Rarity::Rare}, {"sword", 0, Rarity::Epic}},
         false},
        {"a third of another record",
         {{"sword", 0, Rarity::Rare}, {"sword", 0, Rarity::Rare}, {"ring", 0, Rarity::Rare}},
         false},
        {"three alike among others",
         {{"ring", 0, Rarity::Common},
          {"sword", 0, Rarity::Common},
          {"ring", 0, Rarity::Common},
          {"sword", 0, Rarity::Rare},
          {"ring", 0, Rarity::Common}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both maps are emptied, since items left from the previous case would be counted in this
        // one.
        player.HeroInventory.Clear();
        player.HeroEquipment.Clear();
        for (size_t i = 0; i < c.items.size(); ++i)
            player.HeroInventory.Set(std::to_string(10000 + i), c.items[i]);
        // An equipped item counts like any other.
        if (!c.items.empty()) player.HeroEquipment.Set(EquipmentType::Weapon, "10000");
        EXPECT_EQ(runtime.IsHaveMerge(), c.expected);
    }
}

TEST_F(RuntimeBadgesTest, InventoriesAreBuiltOverTheSavedMaps) {
    player.HeroInventory.Set("10000", {"sword", 1, Rarity::Rare});
    player.HeroInventory.Set("10001", {"ring", 0, Rarity::Common});
    player.HeroEquipment.Set(EquipmentType::Ring, "10001");
    runtime.InitInventories();
    // The pointers are dereferenced below, so the test has to stop here if either is missing.
    ASSERT_TRUE(runtime.InventoriesReady);
    ASSERT_NE(runtime.Inventory, nullptr);
    ASSERT_NE(runtime.Equipment, nullptr);
    EXPECT_EQ(runtime.Inventory->GetInventory().size(), 2u);
    EXPECT_EQ(runtime.Inventory->Capacity(), 1000);
    // An equipped item is identified by its saved id together with its record id.
    EXPECT_TRUE(runtime.Equipment->IsItemEquipped({"10001", "ring"}));

    // Changes go straight into the saved record.
    int counter = 10002;
    // The new item takes its key from the counter: 10002 becomes "10002". The player's map is then
    // checked directly, because it is what a save writes out.
    runtime.Inventory->AddItem(*tables.FindItem("ring"), Rarity::Epic, 0, counter);
    EXPECT_TRUE(player.HeroInventory.ContainsKey("10002"));
}

}  // namespace
