/*
 * Checks the player record's whole way to disk and back: defaults, saving, loading and what
 * becomes of a file that cannot be used in full. A start first gives the record its defaults and
 * then lays the values of the save file over them, so what the file lacks or has wrong keeps its
 * default. Anything the loaded record cannot hold is reported in the log, and the old file is kept
 * aside before a save can replace it. Tests start a second time by copying the shared data,
 * pointing the copy at another player record and calling ManualStart on it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "started_from_save.h"
#include "temp_data_folder.h"

namespace {

using Client::Data::EquipmentType;
using Client::Data::Rarity;
using Client::Data::StatModifierType;
using Client::Data::StatType;
using Client::Data::TutorialStep;
using Client::Data::UpgradeType;
using Client::Data::Core::SharedData;
using Data::PlayerData;
using Data::Base::LoadResult;
using engine::LogLevel;

// Joins n copies with commas and none at the end: "0" three times gives "0,0,0", and n = 0 gives
// an empty text.
std::string Repeat(const std::string& item, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + item;
    return out;
}

// What a new player's record looks like with start money 150 and the in-run upgrades
// Attack, MaxHp, Heal25.
std::string FreshRecordText() {
    std::string tasks;
    for (int i = 0; i < 5; ++i)
        tasks += std::string(i ? "," : "") + "{\"Id\":" + std::to_string(i) +
                 ",\"IsCompleted\":false,\"IsRewardTaken\":false,\"CurrentValue\":0}";
    // Compared byte for byte, so the order of the members and the number format count too:
    // fractional types keep a ".0", whole numbers do not. The keys of UpgradesLevel, 2, 0 and 14,
    // stand in the order of the upgrade list and are not sorted.
    return "{\"IsGameLaunchedBefore\":false,\"IsVibrationOn\":true,\"IsMusicOn\":true,\"IsEffectsOn\":true,"
           "\"MusicVolume\":0.5,\"EffectsVolume\":0.5,\"Currency\":0.0,\"Crystals\":150.0,\"WaveIdx\":0,"
           "\"BattleIdx\":0,\"ShootingLevelIdx\":0,\"WorldIdx\":0,\"EventWorldIdx\":0,\"HeroLevel\":1,"
           "\"Experience\":0.0,\"Projectiles\":0,\"LastBoughtHeroUpgradeNum\":0,\"BoughtHeroUpgradeLevel\":0,"
           "\"EarnedInCurrentWorldXp\":0,\"EarnedInCurrentWorldCurrency\":0.0,\"IsLastWorldCompleted\":false,"
           "\"IsLastWorldWasRestarted\":false,\"IsAnotherWorldSelected\":false,\"CurrentTutorialStep\":0,"
           "\"CreatedItemCounter\":10000,\"HealAmount\":0,\"IsWeHaveNewItem\":false,\"WinsAmount\":0,"
           "\"LoosesAmount\":0,\"IsLastBattleWasFailed\":false,\"ShootingLevelRewardPercent\":0.5,"
           "\"TodayCompletedTaskCoutner\":0,\"IsTodayTaskCompleted\":false,"
           "\"TutrorialStates\":{\"keyData\":[0,1,2,3,4,5],\"valueData\":[" +
           Repeat("false", 6) +
           "]},"
           "\"UpgradesLevel\":{\"keyData\":[2,0,14],\"valueData\":[0,0,0]},"
           "\"HeroMetaUpgradeLevel\":{\"keyData\":[0,1,2],\"valueData\":[0,0,0]},"
           "\"BuyStateHeroMetaUpgrades\":[" +
           Repeat("false", 90) +
           "],"
           "\"BattleUpgrades\":{\"keyData\":[],\"valueData\":[]},"
           "\"TasksData\":[" +
           tasks +
           "],"
           "\"NumberOfFailsPerLevel\":{\"keyData\":[0,1,2,3,4,5,6,7,8,9],\"valueData\":[" +
           Repeat("0", 10) +
           "]},"
           "\"HeroEquipment\":{\"keyData\":[],\"valueData\":[]},"
           "\"HeroInventory\":{\"keyData\":[],\"valueData\":[]},"
           "\"ScrollEquipment\":{\"keyData\":[0,1,2,3,4,5],\"valueData\":[0,0,0,0,0,0]}}";
}

// The shared data points at members of the test object. Nothing is started in the set-up, so a
// test can still change the tables, write a save file or fill the record before it calls
// ManualStart.
class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every save and load writes the whole record to the log; keep the console readable.
        engine::Log::SetConsoleLevel(LogLevel::Warning);
        // Shows up as the Crystals of a new player, not as Currency.
        balance.StartMoney = 150;
        SetUpgrades({UpgradeType::Attack, UpgradeType::MaxHp, UpgradeType::Heal25});
        // Each item id used in the saves below needs a record here, because a load drops owned
        // items whose record no longer exists.
        for (const char* id : {"sword_1", "ring_2", "a", "b"}) {
            tables.ItemDatabase.push_back(std::make_unique<Client::Data::Equip::ItemData>());
            tables.ItemDatabase.back()->Id = id;
        }
        shared.PlayerData = &player;
        shared.StaticData = &tables;
        shared.BalanceData = &balance;
    }
    // Replaces the whole list. The order given is the order in which the player's upgrade levels
    // are created.
    void SetUpgrades(const std::vector<UpgradeType>& types) {
        tables.AllUpgrades.clear();
        for (UpgradeType type : types) {
            Data::UpgradeData upgrade;
            upgrade.UpgradeType = type;
            tables.AllUpgrades.push_back(upgrade);
        }
    }
    // A record filled with values that differ from the defaults everywhere.
    void FillWithProgress(PlayerData& p) {
        // Many of these numbers have no exact binary form or need many digits, such as 0.1f, 1/3
        // and 0.1 + 0.2, so a writer that rounds too early is noticed. 1e15 + 0.5 is exact in a
        // double but takes 17 digits.
        p.IsVibrationOn = false;
        p.MusicVolume = 0.1f;
        p.EffectsVolume = 0.3f;
        p.Currency = 1e15 + 0.5;
        p.Crystals = 12345.678;
        p.WaveIdx = 3;
        p.WorldIdx = 2;
        p.EventWorldIdx = 17;
        p.HeroLevel = 42;
        p.Experience = 1234.5678f;
        p.EarnedInCurrentWorldCurrency = 0.1 + 0.2;
        p.CurrentTutorialStep = TutorialStep::BuyHeroMetaUpgrade;
        // One above the highest item id used below, 10002, so the next item gets an id that is
        // still free.
        p.CreatedItemCounter = 10003;
        p.ShootingLevelRewardPercent = 1.0f / 3.0f;
        p.TutrorialStates.Set(TutorialStep::HowToShoot, true);
        p.UpgradesLevel.Set(UpgradeType::Attack, 4);
        p.HeroMetaUpgradeLevel.Set(StatType::Defence, 9);
        p.BuyStateHeroMetaUpgrades[0] = true;
        // The last of the 90 flags. The record must already have its flag list and its tasks when
        // this helper runs, since it assigns to existing entries.
        p.BuyStateHeroMetaUpgrades[89] = true;
        p.BattleUpgrades.Set(StatType::Attack, {0.25f, StatModifierType::PercentAddition, 2});
        p.TasksData[1] = {1, true, false, 77};
        p.NumberOfFailsPerLevel.Set(3, 2);
        p.HeroInventory.Set("10000", {"sword_1", 3, Rarity::Epic});
        p.HeroInventory.Set("10002", {"ring_2", 1, Rarity::Mythical});
        p.HeroEquipment.Set(EquipmentType::Weapon, "10000");
        p.ScrollEquipment.Set(EquipmentType::Ring, 11);
    }

    // The console level is global to the process, so it has to be set back or later tests would
    // run with it.
    void TearDown() override { engine::Log::SetConsoleLevel(LogLevel::Info); }

    TempDataFolder folder;
    engine::LogCapture log;
    Client::Data::StaticData tables;
    Data::BalanceData balance;
    PlayerData player;
    SharedData shared;
};

// Without a save file the start is an ordinary one: no error is logged, and the defaults stay in
// memory until the first real save.
TEST_F(SaveTest, FreshStartHoldsEveryDefaultAndWritesNothing) {
    shared.ManualStart();
    EXPECT_EQ(player.ToJsonText(), FreshRecordText());
    EXPECT_FALSE(player.IsGameLaunchedBefore);
    EXPECT_FALSE(folder.ReadSave().has_value());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, folder.SaveFolder()));
}

// InjectData alone is tested here, without a load. It puts progress back to the start but respects
// what a designer entered in the record, such as the reward share and maps that already have
// entries.
TEST_F(SaveTest, DefaultsStepResetsProgressAndKeepsAuthoredValues) {
    FillWithProgress(player);
    player.ShootingLevelRewardPercent = 0.75f;
    // Emptied first, so that the Rage entry is the only one and the count below can tell kept from
    // refilled.
    player.BattleUpgrades = {};
    player.BattleUpgrades.Set(StatType::Rage, {3, StatModifierType::Flat, 0});
    // One authored entry must stay one; only an empty map is given the ten default levels.
    player.NumberOfFailsPerLevel = {{4, 1}};
    // Authored keys 0, 2 and 7: keys 0 to 2 become 0 (1 is added), 7 stays.
    player.HeroMetaUpgradeLevel = {{StatType::MaxHp, 3}, {StatType::Attack, 5}, {StatType::LifeSteal, 1}};
    player.TutrorialStates = {{TutorialStep::HowToShoot, true}, {TutorialStep::BuyHeroMetaUpgrade, true}};
    // Two tasks stay two instead of growing to five. The stored Id 9 becomes the position in the
    // list, 1, and the progress of the task is cleared.
    player.TasksData.resize(2);
    player.TasksData[1] = {9, true, true, 5};

    player.InjectData(shared);

    EXPECT_DOUBLE_EQ(player.Crystals, 150.0);
    EXPECT_EQ(player.HeroLevel, 1);
    EXPECT_EQ(player.CreatedItemCounter, 10000);
    EXPECT_FLOAT_EQ(player.ShootingLevelRewardPercent, 0.75f);
    EXPECT_EQ(player.BattleUpgrades.Count(), 1);
    EXPECT_EQ(player.NumberOfFailsPerLevel.Count(), 1);
    EXPECT_EQ(player.UpgradesLevel.Keys(),
              (std::vector<UpgradeType>{UpgradeType::Attack, UpgradeType::MaxHp, UpgradeType::Heal25}));
    // Authored keys keep their places. Defence was missing and is appended, so it comes after
    // LifeSteal.
    EXPECT_EQ(
        player.HeroMetaUpgradeLevel.Keys(),
        (std::vector<StatType>{StatType::MaxHp, StatType::Attack, StatType::LifeSteal, StatType::Defence}));
    EXPECT_EQ(player.HeroMetaUpgradeLevel.At(StatType::MaxHp), 0);
    EXPECT_EQ(player.HeroMetaUpgradeLevel.At(StatType::Attack), 0);
    EXPECT_EQ(player.HeroMetaUpgradeLevel.At(StatType::Defence), 0);
    EXPECT_EQ(player.HeroMetaUpgradeLevel.At(StatType::LifeSteal), 1);
    // Two authored tutorial entries: keys 0 and 1 become false; step 4 keeps its value.
    EXPECT_FALSE(player.TutrorialStates.At(TutorialStep::CollectBullets));
    EXPECT_FALSE(player.TutrorialStates.At(TutorialStep::HowToShoot));
    EXPECT_TRUE(player.TutrorialStates.At(TutorialStep::BuyHeroMetaUpgrade));
    ASSERT_EQ(player.TasksData.size(), 2u);
    EXPECT_EQ(player.TasksData[1], (PlayerData::TaskGoalData{1, false, false, 0}));
    EXPECT_TRUE(player.HeroInventory.Empty());
    EXPECT_TRUE(player.HeroEquipment.Empty());
    EXPECT_EQ(player.ScrollEquipment.Count(), 6);
    EXPECT_EQ(player.BuyStateHeroMetaUpgrades, std::vector<bool>(90, false));
}

// Levels are stored per type, so two entries of one type could not be told apart. The start must
// refuse such a table.
TEST_F(SaveTest, ARepeatedInRunUpgradeTypeStopsTheStart) {
    SetUpgrades({UpgradeType::Attack, UpgradeType::Fury, UpgradeType::Attack});
    // Written as try and catch because the message matters too: it has to name the repeated type
    // so that the table can be corrected.
    try {
        shared.ManualStart();
        ADD_FAILURE() << "the start completed";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("repeats the upgrade type Attack"), std::string::npos)
            << e.what();
    }
}

// The text written by the first record must come out again from the second, which has seen nothing
// but the file.
TEST_F(SaveTest, SaveAndLoadGiveTheSameBytes) {
    // The start comes before the filling, since it would otherwise put the values back to their
    // defaults.
    shared.ManualStart();
    FillWithProgress(player);
    // Going to the background is a moment of saving, as is quitting.
    shared.OnApplicationPause(true);
    const auto first = folder.ReadSave();
    ASSERT_TRUE(first.has_value());
    // The save is compact, with no blanks or line breaks at all.
    EXPECT_EQ(first->find_first_of(" \n\r\t"), std::string::npos);
    // Nothing in the test sets the first flag: saving turns it on, which is how a later start can
    // tell a returning player from a new one.
    EXPECT_EQ(first->rfind("{\"IsGameLaunchedBefore\":true,\"IsVibrationOn\":false,", 0), 0u);

    PlayerData reloaded;
    // The copy shares the tables and the balance; only the player record is exchanged.
    SharedData again = shared;
    again.PlayerData = &reloaded;
    again.ManualStart();
    EXPECT_EQ(reloaded.ToJsonText(), *first);
    // Exact comparison on purpose: the text must carry enough digits to restore the same float or
    // double, bit for bit.
    EXPECT_EQ(reloaded.MusicVolume, 0.1f);
    EXPECT_EQ(reloaded.Experience, 1234.5678f);
    EXPECT_EQ(reloaded.ShootingLevelRewardPercent, 1.0f / 3.0f);
    EXPECT_EQ(reloaded.Currency, 1e15 + 0.5);
    EXPECT_EQ(reloaded.EarnedInCurrentWorldCurrency, 0.1 + 0.2);
    EXPECT_EQ(reloaded.HeroInventory, player.HeroInventory);
    EXPECT_EQ(reloaded.BattleUpgrades, player.BattleUpgrades);
    EXPECT_EQ(reloaded.TasksData, player.TasksData);
    EXPECT_EQ(reloaded.BuyStateHeroMetaUpgrades, player.BuyStateHeroMetaUpgrades);

    again.OnApplicationQuit();
    // Loading and saving again changes nothing, so repeated sessions do not let the numbers drift.
    EXPECT_EQ(folder.ReadSave(), first);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// The file is replaced (a new one renamed over it) only when its text changes.
TEST_F(SaveTest, ASaveOfUnchangedProgressLeavesTheFileAlone) {
    // Returns the inode number, or 0 when there is no file. A replacement is created while the old
    // file still exists and therefore has another number, so equal numbers mean the file was not
    // replaced.
    const auto fileId = [&] {
        struct stat st {};
        return ::stat(folder.SaveFile().c_str(), &st) == 0 ? st.st_ino : 0;
    };
    shared.ManualStart();
    shared.OnApplicationPause(true);
    const auto written = fileId();
    ASSERT_NE(written, 0u);
    // Neither of these two saves may touch the disk, as the text is the same as the one already
    // written.
    shared.OnApplicationPause(true);
    shared.OnApplicationQuit();
    EXPECT_EQ(fileId(), written);
    // The smallest kind of change, a single number, must be enough to cause a write.
    player.Currency += 5;
    shared.OnApplicationQuit();
    EXPECT_NE(fileId(), written);
    EXPECT_NE(folder.ReadSave()->find("\"Currency\":5.0"), std::string::npos) << *folder.ReadSave();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A save without most of its members, as an older game could have left it, is no error; whatever
// is missing keeps its default.
TEST_F(SaveTest, KeysMissingFromTheFileKeepTheirDefaults) {
    folder.WriteSave(R"({"Currency":250})");
    shared.ManualStart();
    EXPECT_DOUBLE_EQ(player.Currency, 250);

    PlayerData expected;
    SharedData other = shared;
    other.PlayerData = &expected;
    // The expected record gets its defaults without any load and then the one value of the file.
    // Comparing the full texts covers every other member at once.
    expected.InjectData(other);
    expected.Currency = 250;
    EXPECT_EQ(player.ToJsonText(), expected.ToJsonText());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Defaults are merged member by member, not inside a map or list: one that is present in the file
// replaces the default completely, even if it is shorter or longer.
TEST_F(SaveTest, APresentMapOrListReplacesTheDefaultWhole) {
    folder.WriteSave(R"({"UpgradesLevel":{"keyData":[0],"valueData":[3]},"BuyStateHeroMetaUpgrades":[)" +
                     Repeat("true", 95) + R"(],"TasksData":[{"Id":4,"CurrentValue":2}]})");
    shared.ManualStart();
    // The upgrade types the designer list adds later are missing until the next hero set-up.
    EXPECT_EQ(player.UpgradesLevel.Keys(), std::vector<UpgradeType>{UpgradeType::MaxHp});
    EXPECT_EQ(player.UpgradesLevel.At(UpgradeType::MaxHp), 3);
    // 95 flags are kept although the default has 90; the length is not adjusted on loading.
    EXPECT_EQ(player.BuyStateHeroMetaUpgrades, std::vector<bool>(95, true));
    ASSERT_EQ(player.TasksData.size(), 1u);
    // Members absent from a list element get false and 0, while the Id comes from the file and not
    // from the position in the list.
    EXPECT_EQ(player.TasksData[0], (PlayerData::TaskGoalData{4, false, false, 2}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Nothing from the file was lost, so no copy is made.
    EXPECT_TRUE(folder.SetAsideFiles().empty());
}

// Pair i is made of element i of both lists, and elements without a partner are left out. The
// inventory has three ids but two items, so "10002" is dropped; the fails map has one key but
// three values, so 6 and 7 are dropped.
TEST_F(SaveTest, MapsAreRebuiltFromThePairsBothListsCoverAndWhatIsLeftOutIsKeptAside) {
    const std::string text =
        R"({"HeroInventory":{"keyData":["10000","10001","10002"],"valueData":[)"
        R"({"SoId":"a","Level":1,"Rarity":0},{"SoId":"b","Level":2,"Rarity":3}]},)"
        R"("ScrollEquipment":{"keyData":[0,1,2,3,4,5,1],"valueData":[1,2,3,4,5,6,20]},)"
        R"("NumberOfFailsPerLevel":{"keyData":[1],"valueData":[5,6,7]},"CreatedItemCounter":10003})";
    folder.WriteSave(text);
    shared.ManualStart();
    EXPECT_EQ(player.HeroInventory.Count(), 2);
    EXPECT_EQ(player.HeroInventory.At("10001"), (PlayerData::ItemSaveData{"b", 2, Rarity::Epic}));
    EXPECT_FALSE(player.HeroInventory.ContainsKey("10002"));
    EXPECT_EQ(player.HeroInventory.keyData.size(), 3u);  // the lists stay as read
    EXPECT_EQ(player.ScrollEquipment.Count(), 6);
    EXPECT_EQ(player.ScrollEquipment.At(EquipmentType::Ring), 20);  // a repeated key keeps the later value
    EXPECT_EQ(player.NumberOfFailsPerLevel.Count(), 1);
    EXPECT_EQ(player.NumberOfFailsPerLevel.At(1), 5);

    // The next save would lose the unpaired elements and the earlier pair of the repeated key.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // Each entry names the place in the file, the reason and the lost value, so the player's data
    // could be restored by hand.
    for (const char* dropped : {R"(HeroInventory.keyData[2] (no value) = "10002")",
                                "ScrollEquipment[1] (repeated key, a later pair wins) = 2",
                                "NumberOfFailsPerLevel.valueData[1] (no key) = 6",
                                "NumberOfFailsPerLevel.valueData[2] (no key) = 7"})
        EXPECT_TRUE(log.Contains(LogLevel::Error, dropped)) << dropped;
    const auto aside = folder.SetAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(engine::ReadTextFile(aside[0]), text);
    // Loading does not touch the save itself; only a later save would replace it.
    EXPECT_EQ(folder.ReadSave(), text);
}

// Every value of the file that the loaded record no longer holds is named in one error, after a
// copy of the file as it was has been set aside.
TEST_F(SaveTest, WhatTheLoadDropsIsNamedOnceAndTheFileIsKeptFirst) {
    const struct {
        const char* name;
        std::string json;
        // Pieces of text that must all appear in the one error. A gear slot that refers to a
        // dropped item is dropped with it and named as well.
        std::vector<std::string> dropped;
    } cases[] = {
        {"a key the record does not have", R"({"Currency":5,"NoSuchKey":[1,2]})", {"NoSuchKey = [1,2]"}},
        {"a member an item does not have",
         R"({"CreatedItemCounter":10001,"HeroInventory":{"keyData":["10000"],)"
         R"("valueData":[{"SoId":"a","Level":1,"Rarity":0,"Shiny":true}]}})",
         {R"(HeroInventory["10000"].Shiny = true)"}},
        {"a map member besides the two lists",
         R"({"NumberOfFailsPerLevel":{"keyData":[],"valueData":[],"x":1}})",
         {"NumberOfFailsPerLevel.x = 1"}},
        {"an upgrade type the game does not know",
         R"({"UpgradesLevel":{"keyData":[0,99],"valueData":[1,4]}})",
         {"UpgradesLevel[99] = 4"}},
        {"an item whose record is gone, with its gear slot",
         R"({"CreatedItemCounter":10002,"HeroInventory":{"keyData":["10000","10001"],"valueData":[)"
         R"({"SoId":"a","Level":1,"Rarity":0},{"SoId":"retired","Level":7,"Rarity":4}]},)"
         R"("HeroEquipment":{"keyData":[0,1],"valueData":["10000","10001"]}})",
         {R"(HeroInventory["10001"] = {"SoId":"retired","Level":7,"Rarity":4})",
          R"(HeroEquipment[1] = "10001")"}},
        {"a repeated member name",
         R"({"Currency":5,"Currency":7})",
         {R"(repeated key "Currency" at the top level (only its last value is kept))"}},
    };
    for (const auto& c : cases) {
        StartedFromSave run(shared, c.json);
        // The names are references into the run object: its folder, its captured log, its player
        // record and its shared data. Each case therefore works on its own file.
        auto& [fresh, lines, p, s] = run;

        s.ManualStart();

        // Nothing may be logged twice, and the checks further down rely on this start having gone
        // as planned.
        ASSERT_EQ(lines.Count(LogLevel::Error), 1) << c.name;
        for (const auto& dropped : c.dropped) EXPECT_TRUE(lines.Contains(LogLevel::Error, dropped)) << c.name;
        const auto aside = fresh.SetAsideFiles();
        ASSERT_EQ(aside.size(), 1u) << c.name;
        EXPECT_EQ(engine::ReadTextFile(aside[0]), c.json) << c.name;
        // The error also tells where the copy is, so that it can be found from the log alone.
        EXPECT_TRUE(lines.Contains(LogLevel::Error, "the file as it was is kept as " + aside[0])) << c.name;

        // The next save writes only what the game keeps; the copy stays, and a second start
        // finds nothing more to drop.
        s.SaveData();
        PlayerData back;
        SharedData b = shared;
        b.PlayerData = &back;
        // Opened after the save, so it collects the lines of the second start only.
        engine::LogCapture again;
        b.ManualStart();
        EXPECT_EQ(again.Count(LogLevel::Error), 0) << c.name;
        EXPECT_EQ(fresh.SetAsideFiles().size(), 1u) << c.name;
    }
}

// A text that cannot be read as a record gives no values at all. The player begins anew, but the
// file is moved away and not deleted.
TEST_F(SaveTest, AnUnreadableFileIsSetAsideAndTheStartCompletesWithDefaults) {
    // Made from a record of its own, so the test's player stays untouched. It is the source of the
    // two texts that are cut short.
    const std::string valid = [&] {
        PlayerData p;
        SharedData s = shared;
        s.PlayerData = &p;
        p.InjectData(s);
        FillWithProgress(p);
        return p.ToJsonText();
    }();
    // The cases range from text that is no JSON to valid JSON that is not an object. The binary
    // text states its length of 4, because it begins with a zero byte and would otherwise end
    // there as an empty string.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"garbage", "this is not a save"},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"cut before the last brace", valid.substr(0, valid.size() - 1)},
        {"empty", ""},
        {"a list", "[1,2,3]"},
        {"a number", "42"},
        {"binary", std::string("\x00\xff\xfe{", 4)},
    };
    for (const auto& c : cases) {
        StartedFromSave run(shared, c.text);
        auto& [fresh, lines, p, s] = run;

        s.ManualStart();

        EXPECT_EQ(p.ToJsonText(), FreshRecordText()) << c.name;
        // The unreadable file is moved, so no save is left in its place. A readable file with some
        // losses is copied instead and stays where it was.
        EXPECT_FALSE(fresh.ReadSave().has_value()) << c.name;
        const auto aside = fresh.SetAsideFiles();
        ASSERT_EQ(aside.size(), 1u) << c.name;
        EXPECT_EQ(engine::ReadTextFile(aside[0]), c.text) << c.name;
        EXPECT_TRUE(lines.Contains(LogLevel::Error, "moved to")) << c.name;

        // The next save writes a good file beside the one set aside.
        s.SaveData();
        PlayerData back;
        SharedData b = shared;
        b.PlayerData = &back;
        b.ManualStart();
        // A new record has this flag off, so true proves that the second start read the file just
        // written.
        EXPECT_TRUE(back.IsGameLaunchedBefore) << c.name;
        EXPECT_EQ(fresh.SetAsideFiles().size(), 1u) << c.name;
    }
}

// One bad value must not cost the rest of the file. HeroLevel 7 stands in every case to show that
// the good values are still taken over.
TEST_F(SaveTest, ValuesOfTheWrongKindKeepTheirDefaultsAndTheFileIsKept) {
    // Some of these have the right type but cannot be represented: 2.5 is no whole number,
    // 4294967296 is 2^32 and too large for a 32-bit int, and 1e300 is beyond the largest float,
    // about 3.4e38. A number or null where another type is expected is refused, not converted.
    const struct {
        const char* json;
        const char* badPath;
    } cases[] = {
        {R"({"HeroLevel":7,"Currency":"lots"})", "Currency"},
        {R"({"HeroLevel":7,"WaveIdx":2.5})", "WaveIdx"},
        {R"({"HeroLevel":7,"WaveIdx":4294967296})", "WaveIdx"},
        {R"({"HeroLevel":7,"IsMusicOn":1})", "IsMusicOn"},
        {R"({"HeroLevel":7,"MusicVolume":1e300})", "MusicVolume"},
        {R"({"HeroLevel":7,"Crystals":null})", "Crystals"},
        {R"({"HeroLevel":7,"HeroInventory":{"keyData":[1],"valueData":[{"SoId":"x"}]}})",
         "HeroInventory.keyData[0]"},
        {R"({"HeroLevel":7,"TasksData":[{"Id":true}]})", "TasksData[0].Id"},
        {R"({"HeroLevel":7,"BattleUpgrades":[]})", "BattleUpgrades"},
    };
    for (const auto& c : cases) {
        StartedFromSave run(shared, c.json);
        auto& [fresh, lines, p, s] = run;

        s.ManualStart();

        EXPECT_EQ(p.HeroLevel, 7) << c.json;
        // Defaults plus the one good value. The full comparison also shows that a map with a bad
        // key is not filled in part.
        PlayerData expected;
        SharedData e = shared;
        e.PlayerData = &expected;
        expected.InjectData(e);
        expected.HeroLevel = 7;
        EXPECT_EQ(p.ToJsonText(), expected.ToJsonText()) << c.json;
        // The error gives the path of the value, down to the list index, followed by a colon.
        EXPECT_TRUE(lines.Contains(LogLevel::Error, std::string(c.badPath) + ":")) << c.json;
        EXPECT_EQ(fresh.ReadSave(), std::string(c.json)) << c.json;
        const auto aside = fresh.SetAsideFiles();
        ASSERT_EQ(aside.size(), 1u) << c.json;
        EXPECT_EQ(engine::ReadTextFile(aside[0]), std::string(c.json)) << c.json;
    }
}

// The log line is cut but the file is not: all 2000 items must come back.
TEST_F(SaveTest, ALargeRecordIsLoggedAsItsFirstKilobytesAndItsSize) {
    shared.ManualStart();
    for (int i = 0; i < 2000; ++i)
        player.HeroInventory.Set(std::to_string(10000 + i), {"a", 1, Rarity::Rare});
    // The ids run from 10000 to 11999, so 12000 is the next free one.
    player.CreatedItemCounter = 12000;
    shared.SaveData();
    const std::string text = *folder.ReadSave();
    // Makes sure the record is big enough for the log line to be shortened, which is what the
    // checks below expect.
    ASSERT_GT(text.size(), 50000u);

    PlayerData back;
    SharedData b = shared;
    b.PlayerData = &back;
    b.ManualStart();
    EXPECT_EQ(back.HeroInventory.Count(), 2000);

    // Once when saved, once when loaded.
    const std::string shown = text.substr(0, Data::Base::kLoggedTextBytes) + "... (" +
                              std::to_string(text.size()) + " bytes in all)";
    int lines = 0;
    for (const auto& line : log.Lines()) {
        // rfind with position 0 matches only at the start of the line, so lines that merely
        // mention the record are passed over.
        if (line.Text.rfind("{\"IsGameLaunchedBefore\"", 0) != 0) continue;
        ++lines;
        // The exact text is checked: the first kLoggedTextBytes bytes, then the size of the whole.
        EXPECT_EQ(line.Text, shown);
    }
    EXPECT_EQ(lines, 2);
}

// JSON has no form for infinity or NaN, so each such value is replaced by a finite one when saving
// and reported by its path. The game goes on, and the next start finds a file it can read.
TEST_F(SaveTest, NonFiniteNumbersAreNeverWritten) {
    shared.ManualStart();
    player.Currency = std::numeric_limits<double>::infinity();
    player.Crystals = -std::numeric_limits<double>::infinity();
    player.MusicVolume = std::numeric_limits<float>::quiet_NaN();
    player.BattleUpgrades.Set(StatType::Attack,
                              {std::numeric_limits<float>::infinity(), StatModifierType::Flat, 0});
    shared.SaveData();

    const auto text = folder.ReadSave();
    ASSERT_TRUE(text.has_value());
    // Null would be refused on loading as a value of the wrong kind, so it must not stand in for a
    // number.
    EXPECT_EQ(text->find("null"), std::string::npos);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Currency is not a finite number"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "BattleUpgrades.valueData[0].Value is not a finite number"));

    PlayerData back;
    SharedData b = shared;
    b.PlayerData = &back;
    b.ManualStart();
    // Positive infinity becomes the largest number of the field's own type, here the double's
    // maximum and for the modifier below the float's. NaN becomes 0.
    EXPECT_EQ(back.Currency, std::numeric_limits<double>::max());
    // Negative infinity is saved as the lowest double, which is a valid number but a negative
    // amount, and the load brings that to 0.
    EXPECT_EQ(back.Crystals, 0.0) << "the lowest number is no amount of crystals";
    EXPECT_EQ(back.MusicVolume, 0.0f);
    EXPECT_EQ(back.BattleUpgrades.At(StatType::Attack).Value, std::numeric_limits<float>::max());
}

}  // namespace
