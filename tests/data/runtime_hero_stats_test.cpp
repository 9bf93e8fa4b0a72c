// The hero's stat sheet from the start stats, permanent upgrades and gear, and enemy levelling
// against a virtual hero.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime_test_fixture.h"

namespace {

using Data::EquipmentType;
using Data::Rarity;
using Data::SetType;
using Data::StatModifierType;
using Data::StatType;
using engine::ScriptedRandom;

class HeroStatsTest : public RuntimeFixture {
protected:
    // The order of the AddMetaUpgrade calls matters: it sets the grid's columns. Slots 1, 4, 7 are
    // Attack, slots 2, 5, 8 are MaxHp and slots 3, 6, 9 are Defence. The start stats have their
    // own order, which is the order of the finished sheet.
    HeroStatsTest() {
        auto& start = tables.HeroStartData.Stats;
        start.Set(StatType::MaxHp, Stat(100));
        start.Set(StatType::Defence, Stat(0));
        start.Set(StatType::Attack, Stat(10));
        AddMetaUpgrade(StatType::Attack, 2, 2);  // 2, 4, 8, ...
        AddMetaUpgrade(StatType::MaxHp, 10, 1);  // 10 at every level
        AddMetaUpgrade(StatType::Defence, 0.5f, 1);
    }

    // The value at row r is baseValue x coef ^ r, so a coefficient of 1 gives the same amount in
    // every row.
    void AddMetaUpgrade(StatType type, float baseValue, float coef) {
        Data::MetaUpgradeData upgrade;
        upgrade.StatType = type;
        upgrade.StatModifier.Type = StatModifierType::Flat;
        upgrade.BaseValue = baseValue;
        upgrade.ValueProgressionCoef = coef;
        tables.HeroMetaUpgradesModifiers.push_back(upgrade);
    }

    // Gear whose basic stat gives 1, 2, 3, 4 at levels 0 to 3, whose rarity bonus entry i gives
    // +i health (entry 0 would give 1000), and whose set bonus gives +100 attack.
    void AddGear(const std::string& id, EquipmentType slot, SetType set, StatType basic) {
        auto gear = std::make_unique<EquipmentItemData>();
        gear->Id = id;
        gear->ItemType = Data::ItemType::Equip;
        gear->EquipmentType = slot;
        gear->SetType = set;
        gear->BasicStatType = basic;
        // The entry's index is the item level, so gear made here has levels 0 to 3 only.
        for (float v : {1.0f, 2.0f, 3.0f, 4.0f})
            gear->BasicStatModifier.push_back({v, StatModifierType::Flat, 1});
        // One entry per rarity, and an item gets those from 1 up to its own rarity. Rare (2)
        // receives 1 + 2 = 3 health, Mythical (5) receives 1 + 2 + 3 + 4 + 5 = 15. The 1000 of
        // entry 0 makes it obvious if that entry is ever applied.
        for (int i = 0; i < 6; ++i) {
            EquipmentItemData::StatBonus bonus;
            bonus.Rarity = static_cast<Rarity>(i);
            bonus.StatData = StatRecord(StatType::MaxHp);
            bonus.StatModifier = {i == 0 ? 1000.0f : static_cast<float>(i), StatModifierType::Flat, 1};
            gear->Bonuses.push_back(bonus);
        }
        gear->SetBonus.StatData = StatRecord(StatType::Attack);
        gear->SetBonus.StatModifier = {100.0f, StatModifierType::Flat, 2};
        tables.ItemDatabase.push_back(std::move(gear));
    }

    // Owns an item of a record and equips it in its slot.
    void Equip(const std::string& savedId, const std::string& soId, Rarity rarity, int level) {
        // The inventory holds the item, while the slot holds only its saved id. Both entries are
        // needed for the item to be worn.
        player.HeroInventory.Set(savedId, {soId, level, rarity});
        // The slot is taken from the record, so AddGear must have been called for this soId
        // before.
        auto* gear = dynamic_cast<EquipmentItemData*>(tables.FindItem(soId));
        player.HeroEquipment.Set(gear->EquipmentType, savedId);
    }

    // Keeps the order of the modifiers, so comparisons check the sequence in which they were added
    // as well as their values.
    std::vector<float> ModifierValues(const Stat& stat) {
        std::vector<float> values;
        for (const auto& m : stat.Modifiers()) values.push_back(m.Value);
        return values;
    }
};

// Without modifiers the current, base and maximum values all equal the start value, and the sheet
// lists the stats in the order of the start data.
TEST_F(HeroStatsTest, NoUpgradesAndNoGearGiveTheStartStats) {
    runtime.InitInventories();
    const auto sheet = runtime.CalculateHeroStats();
    EXPECT_EQ(sheet.Keys(), (std::vector<StatType>{StatType::MaxHp, StatType::Defence, StatType::Attack}));
    for (const auto& [type, stat] : sheet) {
        SCOPED_TRACE(Client::Data::EnumToString(type));
        EXPECT_TRUE(stat.Modifiers().empty());
        EXPECT_EQ(stat.Value, tables.HeroStartData.Stats.At(type).Value);
        EXPECT_EQ(stat.BaseValue, stat.Value);
        EXPECT_EQ(stat.MaxValue, stat.Value);
    }
}

// The grid's columns are the records Attack, MaxHp, Defence; a slot's row is its upgrade level.
TEST_F(HeroStatsTest, EachBoughtSlotGivesItsColumnsUpgradeAtItsRowsLevel) {
    // A slot's row is (slot - 1) / 3. Slot 7 is Attack in row 2 and gives 2 x 2 x 2 = 8 even
    // though rows 0 and 1 are not bought. Slot 5 is MaxHp in row 1 and gives 10.
    struct Case {
        const char* name;
        std::vector<int> slots;
        std::vector<float> attack, health;  // the modifiers' values, in slot order
    };
    const std::vector<Case> cases = {
        {"nothing bought", {}, {}, {}},
        {"the first cell", {1}, {2}, {}},
        {"row 2 alone gives row 2's value", {7}, {8}, {}},
        {"a column bought up to row 2", {7, 1, 4}, {2, 4, 8}, {}},
        {"two columns, out of order", {5, 1, 2}, {2}, {10, 10}},
    };
    // The counter per stat is not read: the sheet follows the bought cells.
    player.HeroMetaUpgradeLevel.Set(StatType::Attack, 9);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player.BuyStateHeroMetaUpgrades.assign(Data::PlayerData::BuyStateSlotCount, false);
        player.BuyStateHeroMetaUpgrades[0] = true;  // slot 0 is no cell
        for (int slot : c.slots) player.BuyStateHeroMetaUpgrades[slot] = true;
        // The inventories are built before a sheet is asked for, here as in the other hero stat
        // tests, even when no gear is worn.
        runtime.InitInventories();
        const auto sheet = runtime.CalculateHeroStats();
        const auto& attack = sheet.At(StatType::Attack);
        EXPECT_EQ(ModifierValues(attack), c.attack);
        EXPECT_EQ(ModifierValues(sheet.At(StatType::MaxHp)), c.health);
        // Starts from the hero's own attack of 10; slots 1, 4 and 7 together make 10 + 2 + 4 + 8 =
        // 24.
        float sum = 10;
        for (float v : c.attack) sum += v;
        EXPECT_FLOAT_EQ(attack.Value, sum);
        EXPECT_FLOAT_EQ(attack.ValueAfterMetaUpgrades, attack.Value);
        EXPECT_TRUE(sheet.At(StatType::Defence).Modifiers().empty());
    }
}

// A rare sword at level 2 gives 3 attack, so 10 + 3 = 13, and 1 + 2 health, so 103. A mythical one
// at level 3 gives 14 and 115.
TEST_F(HeroStatsTest, AnItemGetsItsBasicStatAtItsLevelAndTheBonusesOfItsRarity) {
    AddGear("sword", EquipmentType::Weapon, SetType::Cowboy, StatType::Attack);
    struct Case {
        Rarity rarity;
        int level;
        float attack, health;
    };
    for (const Case c : {Case{Rarity::Common, 0, 11, 100}, Case{Rarity::Rare, 2, 13, 103},
                         Case{Rarity::Mythical, 3, 14, 115}}) {
        SCOPED_TRACE(Client::Data::EnumToString(c.rarity));
        player.HeroInventory.Clear();
        player.HeroEquipment.Clear();
        Equip("10000", "sword", c.rarity, c.level);
        runtime.InitInventories();
        const auto sheet = runtime.CalculateHeroStats();
        EXPECT_FLOAT_EQ(sheet.At(StatType::Attack).Value, c.attack);
        EXPECT_FLOAT_EQ(sheet.At(StatType::MaxHp).Value, c.health);
        // Each rarity above Common adds one bonus modifier, so the count equals the rarity's
        // number: none for Common, 2 for Rare, 5 for Mythical.
        EXPECT_EQ(sheet.At(StatType::MaxHp).Modifiers().size(), static_cast<size_t>(c.rarity));
    }
}

// Below four pieces of a set nothing is added. From four on, each worn piece brings the bonus
// once: 4 pieces give 10 + 400 = 410 attack, 5 give 510.
TEST_F(HeroStatsTest, TheSetBonusCountsOncePerPieceFromTheFourthPieceOn) {
    const std::vector<std::pair<std::string, EquipmentType>> cowboy = {{"c_weapon", EquipmentType::Weapon},
                                                                       {"c_hat", EquipmentType::Hat},
                                                                       {"c_boots", EquipmentType::Boots},
                                                                       {"c_gloves", EquipmentType::Gloves},
                                                                       {"c_body", EquipmentType::Body}};
    // The basic stat is Defence so that attack changes through the set bonus alone.
    for (const auto& [id, slot] : cowboy) AddGear(id, slot, SetType::Cowboy, StatType::Defence);
    AddGear("f_ring", EquipmentType::Ring, SetType::Frost, StatType::Defence);
    for (int pieces = 3; pieces <= 5; ++pieces) {
        SCOPED_TRACE(pieces);
        player.HeroInventory.Clear();
        player.HeroEquipment.Clear();
        for (int i = 0; i < pieces; ++i) Equip(std::to_string(10000 + i), cowboy[i].first, Rarity::Common, 0);
        // The ring belongs to another set. With three cowboy pieces it makes four worn items in
        // total, which would trigger the bonus if pieces were counted without regard to their set.
        Equip("20000", "f_ring", Rarity::Common, 0);
        runtime.InitInventories();
        const float expected = pieces >= 4 ? 10 + 100.0f * pieces : 10;
        EXPECT_FLOAT_EQ(runtime.CalculateHeroStats().At(StatType::Attack).Value, expected);
    }
}

TEST_F(HeroStatsTest, AFullSheetWithUpgradesGearAndASetBonus) {
    AddGear("c_weapon", EquipmentType::Weapon, SetType::Cowboy, StatType::Attack);
    AddGear("c_hat", EquipmentType::Hat, SetType::Cowboy, StatType::MaxHp);
    AddGear("c_boots", EquipmentType::Boots, SetType::Cowboy, StatType::Defence);
    AddGear("c_gloves", EquipmentType::Gloves, SetType::Cowboy, StatType::Attack);
    AddGear("f_ring", EquipmentType::Ring, SetType::Frost, StatType::Attack);
    // Attack at rows 0 and 1, health at row 0.
    for (int slot : {1, 4, 2}) player.BuyStateHeroMetaUpgrades[slot] = true;
    Equip("10000", "c_weapon", Rarity::Rare, 2);
    Equip("10001", "c_hat", Rarity::Common, 0);
    Equip("10002", "c_boots", Rarity::Uncommon, 1);
    Equip("10003", "c_gloves", Rarity::Common, 0);
    Equip("10004", "f_ring", Rarity::Epic, 0);
    // An owned piece that is not worn adds nothing.
    player.HeroInventory.Set("10005", {"c_hat", 3, Rarity::Mythical});
    runtime.InitInventories();

    const auto sheet = runtime.CalculateHeroStats();
    // Attack: 10 + upgrades 2, 4 + basics 3 (weapon), 1 (gloves), 1 (ring) + set bonus 4 x 100.
    EXPECT_FLOAT_EQ(sheet.At(StatType::Attack).Value, 421);
    // Two upgrades, three basic stats and four set bonuses; the set bonus is entered once per
    // piece and not as one modifier of 400.
    EXPECT_EQ(sheet.At(StatType::Attack).Modifiers().size(), 9u);
    // Health: 100 + upgrade 10 + hat basic 1 + bonuses 1, 2 (weapon), 1 (boots), 1, 2, 3 (ring).
    EXPECT_FLOAT_EQ(sheet.At(StatType::MaxHp).Value, 121);
    // Only the boots give defence, 2 at level 1. Slot 3, the first Defence upgrade, is not bought.
    EXPECT_FLOAT_EQ(sheet.At(StatType::Defence).Value, 2);
    for (const auto& [type, stat] : sheet) {
        // In spite of its name this value includes the gear as well, so it equals the final value.
        EXPECT_FLOAT_EQ(stat.ValueAfterMetaUpgrades, stat.Value);
        EXPECT_FLOAT_EQ(stat.MaxValue, stat.Value);
    }
    // The sheet is new on every call.
    EXPECT_FLOAT_EQ(runtime.CalculateHeroStats().At(StatType::Attack).Value, 421);
}

// A slot that points to an unknown item costs the player only that piece. The sword still counts,
// 10 + 2 = 12, and the warning names the id that was not found.
TEST_F(HeroStatsTest, AnEquippedIdMissingFromTheInventoryIsSkipped) {
    AddGear("sword", EquipmentType::Weapon, SetType::Cowboy, StatType::Attack);
    AddGear("hat", EquipmentType::Hat, SetType::Cowboy, StatType::Attack);
    Equip("10000", "sword", Rarity::Common, 1);
    runtime.InitInventories();
    // Written after the inventories were built, so it is the calculation that meets the unknown
    // id.
    player.HeroEquipment.Set(EquipmentType::Hat, "99999");
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(runtime.CalculateHeroStats().At(StatType::Attack).Value, 12);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "99999"));
}

// The hero's start data has health, defence and attack only. A modifier for Evasion has no stat to
// go to, and the calculation throws instead of dropping it silently.
TEST_F(HeroStatsTest, GearOnAStatTheHeroLacksIsAContentError) {
    AddGear("cloak", EquipmentType::Body, SetType::Dead, StatType::Evasion);
    Equip("10000", "cloak", Rarity::Common, 0);
    runtime.InitInventories();
    EXPECT_THROW(runtime.CalculateHeroStats(), std::runtime_error);
}

class EnemyLevellingTest : public HeroStatsTest {
protected:
    EnemyLevellingTest() {
        // The runtime data is a member of the fixture, so the shared pointer gets a deleter that
        // does nothing. The default one would delete an object that was never allocated on its
        // own.
        shared.RuntimeData = std::shared_ptr<Data::RuntimeData>(&runtime, [](Data::RuntimeData*) {});
        // The other weights are 0 in the fixture, so the random draw enters the temperature in
        // full and a case can choose it exactly.
        Weights().Randomize = 1.0f;
        auto& multipliers = Enemy(Data::EnemyType::Melee).MultiplierByLevels;
        // Entries are picked by the player's WorldIdx. The two differ in every number, so reading
        // the wrong one changes the result.
        multipliers.push_back({1.0f, 1.0f, 1.0f});
        multipliers.push_back({3.0f, 0.5f, 7.0f});
    }
};

// Health is k x hero attack x the first multiplier, and attack is k x hero health x the second,
// with k = 1 - 0.25 x temperature. In the first world that is 0.95 x 10 x 3 = 28.5 and 0.95 x 100
// x 0.5 = 47.5. The cold case draws -1, which makes the temperature -0.8 and k 1.2.
TEST_F(EnemyLevellingTest, HealthFollowsTheVirtualHerosAttackAndAttackItsHealth) {
    struct Case {
        const char* name;
        int eventWorld;
        double draw;  // the game temperature is 0.2 plus the draw
        float hp, attack;
    };
    const std::vector<Case> cases = {
        // Start stats only: attack 10, health 100; k = 1 - 0.25 x 0.2 = 0.95.
        {"first world", 0, 0.0, 0.95f * 10 * 3, 0.95f * 100 * 0.5f},
        // Every upgrade once per completed world: attack 10 + 2 + 4, health 100 + 10 + 10.
        {"two worlds completed", 2, 0.0, 0.95f * 16 * 3, 0.95f * 120 * 0.5f},
        // Temperature 1 makes enemies weaker (k 0.75), -1 stronger (k 1.25).
        {"hot", 0, 0.8, 0.75f * 10 * 3, 0.75f * 100 * 0.5f},
        {"cold", 0, -1.0, 1.2f * 10 * 3, 1.2f * 100 * 0.5f},
    };
    // The virtual hero ignores what the player bought.
    player.HeroMetaUpgradeLevel.Set(StatType::Attack, 9);
    // Two indexes are at work: WorldIdx selects the multipliers and stays at 1, while
    // EventWorldIdx says how many worlds of upgrades the virtual hero has.
    player.WorldIdx = 1;
    auto& enemy = Enemy(Data::EnemyType::Melee);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player.EventWorldIdx = c.eventWorld;
        // Scripts exactly one draw for this case and is created anew in each round.
        ScriptedRandom script{c.draw};
        // Writes its results into the enemy record. The same record is used for every case, so the
        // values must be replaced and not built upon.
        Data::GenerateEnemyAutoLevelingStats(enemy, shared);
        EXPECT_FLOAT_EQ(enemy.AutoLevelingHp, c.hp);
        EXPECT_FLOAT_EQ(enemy.AutoLevelingAttack, c.attack);
    }
}

// Entries exist for worlds 0 and 1 only, so world 2 must stop with an error; falling back to the
// last entry would hide the gap in the tables.
TEST_F(EnemyLevellingTest, AWorldWithoutMultipliersIsAContentError) {
    player.WorldIdx = 2;
    EXPECT_THROW(Data::GenerateEnemyAutoLevelingStats(Enemy(Data::EnemyType::Melee), shared),
                 std::runtime_error);
}

}  // namespace
