// The designer tables: lookup maps at start-up and the authored content set as the game loads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "data/static/content_ids.h"
#include "data/static/content_loader.h"
#include "data/static/sounds.h"
#include "engine/core/random.h"

namespace {

using namespace Client::Data;

// InjectData builds its lookup maps from the lists, and a key that occurs twice in a list has to
// stop it with a TableKeyError. The message must carry both the map and the key, since that is
// what leads a designer to the bad record.
TEST(StaticDataInject, ARepeatedKeyStopsTheStartNamingTheMapAndTheKey) {
    struct Case {
        const char* name;
        std::function<void(StaticData&)> repeat;
        const char* map;
        const char* key;
    };
    // The enemy case sets no type at all: two default records already share the key Melee. The
    // upgrade case puts Fury between the two Heal25 records, so a check of neighbours alone would
    // not pass.
    const std::vector<Case> cases = {
        {"enemy", [](StaticData& s) { s.AllEnemies.resize(2); }, "StaticData.Enemies", "Melee"},
        {"stat",
         [](StaticData& s) {
             s.AllStats.resize(2);
             s.AllStats[0].StatType = s.AllStats[1].StatType = StatType::Evasion;
         },
         "StaticData.StatsData", "Evasion"},
        {"upgrade",
         [](StaticData& s) {
             s.AllUpgrades.resize(3);
             s.AllUpgrades[0].UpgradeType = UpgradeType::Heal25;
             s.AllUpgrades[1].UpgradeType = UpgradeType::Fury;
             s.AllUpgrades[2].UpgradeType = UpgradeType::Heal25;
         },
         "StaticData.AllUpgradeDataByUpgradeType", "Heal25"},
    };
    for (const auto& c : cases) {
        // A fresh object for each case, so that a repeated key in one list cannot be what stops
        // the next case.
        StaticData data;
        c.repeat(data);
        try {
            // No shared data is needed here, as the repeated key is expected to end the call with
            // an error.
            data.InjectData(nullptr);
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const TableKeyError& e) {
            EXPECT_NE(std::string(e.what()).find(c.map), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
        }
    }
}

TEST(StaticDataInject, MapsAreRebuiltFromTheListsAndUpgradesGetTheSharedData) {
    StaticData data;
    ::Data::StatData stray;
    data.StatsData.Add(StatType::Rage, &stray);  // what the asset held before is discarded
    data.AllStats.resize(2);
    data.AllStats[0].StatType = StatType::MaxHp;
    data.AllStats[1].StatType = StatType::Attack;
    // The first enemy keeps the default type Melee and the second becomes Range, so the two keys
    // differ and the map can be built.
    data.AllEnemies.resize(2);
    data.AllEnemies[1].EnemyType = EnemyType::Range;
    data.AllUpgrades.resize(1);
    data.AllUpgrades[0].UpgradeType = UpgradeType::Stun;
    data.AllUpgrades[0].BasePrice = 30;
    data.HeroMetaUpgradesModifiers.resize(1);
    data.HeroMetaUpgradesModifiers[0].BasePrice = 5;

    ::Data::PlayerData player;
    player.UpgradesLevel[UpgradeType::Stun] = 0;
    // Exactly the base price of the hero upgrade below, so the purchase check covers the boundary:
    // 5 crystals are enough for a price of 5.
    player.Crystals = 5;
    Core::SharedData shared;
    shared.PlayerData = &player;
    data.InjectData(&shared);

    EXPECT_EQ(data.StatsData.Count(), 2);
    EXPECT_FALSE(data.StatsData.ContainsKey(StatType::Rage));
    // The maps hold the addresses of the list elements, not copies. The lists must therefore be
    // filled before InjectData, and a list that moves its elements afterwards would leave the maps
    // pointing at old memory.
    EXPECT_EQ(data.StatsData.At(StatType::Attack), &data.AllStats[1]);
    EXPECT_EQ(data.Enemies.At(EnemyType::Range), &data.AllEnemies[1]);
    EXPECT_EQ(data.AllUpgradeDataByUpgradeType.At(UpgradeType::Stun), &data.AllUpgrades[0]);
    // GetPrice takes no level. At the player's level 0 for Stun the price is the plain base price
    // of 30.
    EXPECT_DOUBLE_EQ(data.AllUpgrades[0].GetPrice(), 30);
    EXPECT_TRUE(data.HeroMetaUpgradesModifiers[0].CanBuyItByLevel(0));
    // A reader asking for a key that is not there gets an error naming the map.
    try {
        data.Enemies.At(EnemyType::BossRange);
        ADD_FAILURE() << "no error";
    } catch (const TableKeyError& e) {
        EXPECT_NE(std::string(e.what()).find("StaticData.Enemies"), std::string::npos);
    }
}

// The layer getters read a mask as the shared rule does: the highest set bit, -1 for none.
TEST(StaticDataLayers, GettersFollowTheSharedMaskRule) {
    // The pairs are a mask and its expected layer. (1 << 8) | 1 has bits 0 and 8 set and gives 8;
    // INT32_MIN has only the sign bit set, which must count as layer 31 and not be taken for a
    // negative, empty mask.
    const std::pair<int, int> cases[] = {{0, -1}, {1, 0}, {1 << 8, 8}, {(1 << 8) | 1, 8}, {INT32_MIN, 31}};
    for (const auto& [mask, layer] : cases) {
        Client::Data::StaticData tables;
        tables.PlayerMask = mask;
        tables.BlocksMask = mask;
        EXPECT_EQ(tables.GetPlayerLayer(), layer) << mask;
        EXPECT_EQ(tables.GetBlocksLayer(), layer) << mask;
    }
}

TEST(NameTables, SoundsAndAnimations) {
    EXPECT_EQ(Sounds::WorldMusic(3), "ost_world_3");
    EXPECT_EQ(Sounds::LooseSound, "loose");
}

// The authored content set, loaded exactly as the game loads it.
class ContentSet : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the content is read from disk a single time
    // and the tests share one set of tables. A change one test makes to them is visible to those
    // that run later.
    static void SetUpTestSuite() {
        tables = new ContentTables();
        report = new ContentReport(LoadContentTables(GAME_CONTENT_DIR, *tables));
    }
    static void TearDownTestSuite() {
        delete tables;
        delete report;
    }
    static ContentTables* tables;
    static ContentReport* report;
};
ContentTables* ContentSet::tables = nullptr;
ContentReport* ContentSet::report = nullptr;

TEST_F(ContentSet, LoadsWithoutErrorsAndStartsUp) {
    // An ASSERT, not an EXPECT: after a failed load the checks below would only add noise, or read
    // records that are not there. The loader's own error text is printed instead.
    ASSERT_TRUE(report->Ok()) << report->ErrorText();
    ::Data::PlayerData player;
    Core::SharedData shared;
    shared.StaticData = &tables->Static;
    shared.BalanceData = &tables->Balance;
    shared.AudioData = &tables->Audio;
    shared.PlayerData = &player;
    player.InjectData(shared);
    tables->Static.InjectData(&shared);
    EXPECT_DOUBLE_EQ(player.Crystals, tables->Balance.StartMoney);
    // The levels are keyed by upgrade type, so the counts agree only when each listed upgrade has
    // a type of its own.
    EXPECT_EQ(player.UpgradesLevel.Count(), static_cast<int>(tables->Static.AllUpgrades.size()));
    EXPECT_EQ(tables->Static.Enemies.Count(), 4);
}

TEST_F(ContentSet, HoldsEveryRecordTheGameNeeds) {
    ASSERT_TRUE(report->Ok()) << report->ErrorText();
    const auto& s = tables->Static;
    EXPECT_GE(s.Worlds.size(), 6u);
    // A set counts distinct types, so a repeated record cannot make up for a missing one. The
    // repeat itself is what InjectData stops on.
    std::set<UpgradeType> types;
    for (const auto& u : s.AllUpgrades) types.insert(u.UpgradeType);
    EXPECT_EQ(types.size(), 24u) << "every in-run upgrade type once";
    EXPECT_EQ(s.AllStats.size(), 14u);

    // Gear: the six slots of each of the five sets.
    std::set<std::pair<SetType, EquipmentType>> gear;
    // The database also admits items that are not gear; the cast gives null for those and they are
    // skipped. Collecting pairs of set and slot means 5 * 6 = 30 can be reached only with distinct
    // combinations.
    for (const auto& item : s.ItemDatabase)
        if (const auto* g = dynamic_cast<const Equip::EquipmentItemData*>(item.get()))
            gear.insert({g->SetType, g->EquipmentType});
    EXPECT_EQ(gear.size(), 30u);

    for (const auto* item : {s.CrystalItemData, s.CoinItemData, s.ExtraShootItemData, s.HealItemData})
        EXPECT_NE(item, nullptr);

    // Every listed sound id is one the game plays; the world music covers every world.
    std::set<std::string> sounds;
    // Gathers the names the audio table lists, so the checks below can look up ids that the code
    // builds or names itself, such as the music of each world's OstNum.
    for (const Sound* sound : tables->Audio.AllSounds()) sounds.insert(sound->name);
    for (const auto& world : s.Worlds)
        EXPECT_TRUE(sounds.count(Sounds::WorldMusic(world.OstNum))) << world.OstNum;
    for (const auto& name : {Sounds::MusicMainMenuSound, Sounds::ShootSound, Sounds::UiClickSound})
        EXPECT_TRUE(sounds.count(name)) << name;
}

TEST_F(ContentSet, ListsTheSpritesAndTemplatesItNames) {
    ASSERT_TRUE(report->Ok()) << report->ErrorText();
    // The checks after this are samples of different routes to an id: a single field, a record in
    // a list, an item reached by pointer and a value in a map keyed by rarity.
    const auto ids = CollectReferencedIds(*tables);
    EXPECT_TRUE(ids.Templates.count(tables->Static.PrefabData.HeroPrefab));
    EXPECT_TRUE(ids.Templates.count(tables->Static.AllEnemies[0].Prefab));
    EXPECT_TRUE(ids.Sprites.count(tables->Static.CrystalItemData->ItemSprite));
    EXPECT_TRUE(ids.Sprites.count(tables->Static.RaritySlots.At(Rarity::Mythical)));
    EXPECT_FALSE(ids.Sprites.count(""));
}

TEST_F(ContentSet, GearCostsAndNeedsGrowWithLevel) {
    ASSERT_TRUE(report->Ok()) << report->ErrorText();
    for (const auto& item : tables->Static.ItemDatabase) {
        const auto* gear = dynamic_cast<const Equip::EquipmentItemData*>(item.get());
        if (!gear) continue;
        // The level limit at the highest rarity tested is used as the top level of the piece.
        const int top = gear->Levels.At(Rarity::Mythical);
        float lastPrice = 0, lastScrolls = 0;
        // Stops before the top level, so with a top of 10 the levels 1 to 9 are read. Equal
        // neighbours pass, as the costs may stay level but not fall; the price must also be above
        // zero.
        for (int level = 1; level < top; ++level) {
            const float price = gear->Price.GetValueByLevel(level);
            const float scrolls = gear->Scrolls.GetValueByLevel(level);
            EXPECT_GE(price, lastPrice) << gear->Id << " level " << level;
            EXPECT_GE(scrolls, lastScrolls) << gear->Id << " level " << level;
            EXPECT_GT(price, 0) << gear->Id;
            lastPrice = price;
            lastScrolls = scrolls;
        }
        // The modifiers are indexed by the level itself, not by level - 1, so index top has to
        // exist.
        EXPECT_GT(gear->BasicStatModifier[top].Value, gear->BasicStatModifier[1].Value) << gear->Id;
    }
}

}  // namespace

namespace {

TEST(EnemySkins, DrawnFromTheListOfTheWorldType) {
    ::Data::EnemyData enemy;
    enemy.LevelSkins[2].Value = {7, 8, 9};
    {
        // Each scripted draw is an index into the list {7, 8, 9}: 0 gives 7, 2 gives 9 and 1 gives
        // 8. The braces end the script before the error check below.
        engine::ScriptedRandom random{0, 2, 1};
        EXPECT_EQ(enemy.GetNextSkinNum(2, 99), 7);
        EXPECT_EQ(enemy.GetNextSkinNum(2, 0), 9);
        EXPECT_EQ(enemy.GetNextSkinNum(2, 0), 8);
    }
    // World type 4 has no list in LevelSkins, which is reported as a missing key and not answered
    // with a skin of another type.
    EXPECT_THROW(enemy.GetNextSkinNum(4, 0), Client::Data::TableKeyError);
}

}  // namespace
