/*
 * Runs the start, load, repair and save of a player record against real files, then compares the
 * record, the captured log and what is left on disk. The fixture points one SharedData at a player
 * and small static tables; ManualStart fills in defaults, reads the save over them and repairs the
 * result. Tests that need a second player copy that SharedData and point the copy at another
 * record, while the tables stay shared. The kill and full-disk tests do their risky writes in a
 * forked child, so the parent survives to inspect the files.
 */
#include "data/shared/shared_data.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/player/player_data.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/scene/type_registry.h"
#include "started_from_save.h"
#include "temp_data_folder.h"

namespace {

using Client::Data::EquipmentType;
using Client::Data::Rarity;
using Client::Data::UpgradeType;
using Client::Data::Core::SharedData;
using Data::PlayerData;
using Data::Base::LoadResult;
using engine::LogLevel;

// The shared object points at the other members, so copying it copies those pointers too. A copy
// still works on this player until its PlayerData is changed.
class SharedDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every save and load writes the whole record to the log; keep the console readable.
        engine::Log::SetConsoleLevel(LogLevel::Warning);
        // This becomes the starting amount of Crystals, which the start-up test tells apart from
        // its own -1 and 7.
        balance.StartMoney = 40;
        // The table sizes set limits for the repair: with three worlds the last valid WorldIdx is
        // 2, and with two tasks TasksData is padded to two entries.
        tables.Worlds.resize(3);
        // These are the only item records, so an owned item with another SoId, such as "gone",
        // counts as unknown.
        for (const char* id : {"sword", "ring"}) {
            tables.ItemDatabase.push_back(std::make_unique<Client::Data::Equip::ItemData>());
            tables.ItemDatabase.back()->Id = id;
        }
        tables.Tasks.resize(2);
        for (UpgradeType type : {UpgradeType::Fury, UpgradeType::Poison}) {
            Data::UpgradeData upgrade;
            upgrade.UpgradeType = type;
            tables.AllUpgrades.push_back(upgrade);
        }
        shared.PlayerData = &player;
        shared.StaticData = &tables;
        shared.BalanceData = &balance;
    }
    // A valid save of a player with progress, written with the same rules.
    std::string ValidSave() {
        PlayerData p;
        // Working on a copy keeps the fixture's own player untouched, so a test can still load the
        // returned text into it.
        SharedData s = shared;
        s.PlayerData = &p;
        // Injection fills in the defaults, so it has to come before the progress set below.
        p.InjectData(s);
        p.WorldIdx = 2;
        // The counter must lie above the highest owned id, here 10001. Otherwise the repair would
        // raise it and the loaded record would no longer match this text.
        p.CreatedItemCounter = 10002;
        p.HeroInventory.Set("10000", {"sword", 2, Rarity::Rare});
        p.HeroInventory.Set("10001", {"ring", 1, Rarity::Common});
        // Equipment stores an inventory key, not an item id; a key missing from the inventory
        // would be removed on loading.
        p.HeroEquipment.Set(EquipmentType::Weapon, "10000");
        return p.ToJsonText();
    }

    // The console level belongs to the whole process, so it would carry over into later tests if
    // it were not put back.
    void TearDown() override { engine::Log::SetConsoleLevel(LogLevel::Info); }

    TempDataFolder folder;
    engine::LogCapture log;
    Client::Data::StaticData tables;
    Data::BalanceData balance;
    PlayerData player;
    SharedData shared;
};

TEST_F(SharedDataTest, StartUpRunsItsStepsInOrder) {
    folder.WriteSave(R"({"Crystals":7})");
    // Neither the default of 40 nor the 7 in the file, so the value seen in each hook tells which
    // steps have already run.
    player.Crystals = -1;
    std::vector<std::string> steps;
    shared.Hooks.CreateRuntimeData = [&] {
        // Before the defaults and the lookup maps.
        EXPECT_EQ(player.Crystals, -1);
        EXPECT_EQ(tables.AllUpgradeDataByUpgradeType.Count(), 0);
        steps.push_back("create runtime");
        return std::shared_ptr<Data::RuntimeData>();
    };
    shared.Hooks.InjectRuntimeData = [&](SharedData&) {
        // After the defaults and the static data, before the file.
        EXPECT_EQ(player.Crystals, 40);
        EXPECT_EQ(player.UpgradesLevel.Count(), 2);
        EXPECT_EQ(tables.AllUpgradeDataByUpgradeType.Count(), 2);
        steps.push_back("inject runtime");
    };

    shared.ManualStart();

    EXPECT_EQ(steps, (std::vector<std::string>{"create runtime", "inject runtime"}));
    // The file is read last, so its 7 replaces the default of 40.
    EXPECT_DOUBLE_EQ(player.Crystals, 7);
}

TEST_F(SharedDataTest, SavesOnlyWhenGoingToTheBackgroundOrQuitting) {
    shared.ManualStart();
    player.Currency = 99;
    // False means coming back to the foreground, which must not write anything.
    shared.OnApplicationPause(false);
    EXPECT_FALSE(folder.ReadSave().has_value());

    // The data folder does not exist yet; the save creates it.
    EXPECT_FALSE(std::filesystem::exists(folder.SaveFolder()));
    shared.OnApplicationPause(true);
    auto text = folder.ReadSave();
    ASSERT_TRUE(text.has_value());
    // The test never sets this flag; it is already true in the first save after a start.
    EXPECT_NE(text->find("\"IsGameLaunchedBefore\":true"), std::string::npos);
    EXPECT_NE(text->find("\"Currency\":99.0"), std::string::npos);

    player.Currency = 100;
    shared.OnApplicationQuit();
    text = folder.ReadSave();
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("\"Currency\":100.0"), std::string::npos);
}

TEST_F(SharedDataTest, IsASceneComponent) {
    // Creating by name works from the registry, so the type has to be registered first.
    Client::Data::Core::RegisterSharedDataType();
    auto created = engine::ComponentRegistry::Instance().Create("SharedData");
    ASSERT_NE(created, nullptr);
    EXPECT_NE(dynamic_cast<SharedData*>(created.get()), nullptr);
}

TEST_F(SharedDataTest, ResetChangesNothing) {
    shared.ManualStart();
    player.HeroLevel = 5;
    player.HeroInventory.Set("10000", {"sword", 1, Rarity::Common});
    // Comparing the whole JSON text catches a change in any saved field, not just in the two set
    // above.
    const std::string before = player.ToJsonText();
    shared.ResetData();
    EXPECT_EQ(player.ToJsonText(), before);
}

TEST_F(SharedDataTest, AValidFileNeedsNoRepair) {
    const std::string valid = ValidSave();
    folder.WriteSave(valid);
    shared.ManualStart();
    EXPECT_EQ(player.ToJsonText(), valid);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Loading alone does not rewrite the file, so its text stays the same byte for byte.
    EXPECT_EQ(folder.ReadSave(), valid);
}

TEST_F(SharedDataTest, ValuesThatWouldBreakTheGameAreRepairedAfterLoading) {
    struct Case {
        const char* name;
        std::string json;
        std::function<void(const PlayerData&)> check;
        const char* logged;
    };
    // The repaired value depends on the other data. WorldIdx 9 drops to 2, the last of three
    // worlds. A counter of 10005 that equals an owned id moves to 10006, one past the highest
    // numbered id; the key "old" is not a number and does not disturb this.
    const std::vector<Case> cases = {
        {"world index past the table", R"({"WorldIdx":9})",
         [](const PlayerData& p) { EXPECT_EQ(p.WorldIdx, 2); }, "WorldIdx 9"},
        {"negative world index", R"({"WorldIdx":-1})", [](const PlayerData& p) { EXPECT_EQ(p.WorldIdx, 0); },
         "WorldIdx -1"},
        {"short bought-state list", R"({"BuyStateHeroMetaUpgrades":[true,false,true]})",
         [](const PlayerData& p) {
             // The three stored flags keep their places at the front and 87 false ones are added
             // behind them. The size is asserted first because the checks below index into the
             // list.
             ASSERT_EQ(p.BuyStateHeroMetaUpgrades.size(), 90u);
             EXPECT_TRUE(p.BuyStateHeroMetaUpgrades[0]);
             EXPECT_TRUE(p.BuyStateHeroMetaUpgrades[2]);
             EXPECT_FALSE(p.BuyStateHeroMetaUpgrades[89]);
         },
         "BuyStateHeroMetaUpgrades had 3"},
        {"missing scroll slots", R"({"ScrollEquipment":{"keyData":[0,3],"valueData":[4,6]}})",
         [](const PlayerData& p) {
             // The file holds slots 0 and 3, which are Weapon and Hat. The other four are added
             // with 0, without touching the stored 4 and 6.
             EXPECT_EQ(p.ScrollEquipment.Count(), 6);
             EXPECT_EQ(p.ScrollEquipment.At(EquipmentType::Weapon), 4);
             EXPECT_EQ(p.ScrollEquipment.At(EquipmentType::Hat), 6);
             EXPECT_EQ(p.ScrollEquipment.At(EquipmentType::Boots), 0);
         },
         "slot type 5"},
        {"item counter at an owned id",
         R"({"CreatedItemCounter":10005,"HeroInventory":{"keyData":["10005","10001","old"],"valueData":[)"
         R"({"SoId":"ring"},{"SoId":"ring"},{"SoId":"ring"}]}})",
         [](const PlayerData& p) { EXPECT_EQ(p.CreatedItemCounter, 10006); }, "CreatedItemCounter 10005"},
        {"unknown item record",
         R"({"CreatedItemCounter":10002,"HeroInventory":{"keyData":["10000","10001"],"valueData":[)"
         R"({"SoId":"sword","Level":2},{"SoId":"gone","Level":4,"Rarity":5}]},)"
         R"("HeroEquipment":{"keyData":[0,1],"valueData":["10000","10001"]}})",
         [](const PlayerData& p) {
             // Item 10001 has the unknown SoId, so it goes from the inventory and its equipment
             // entry goes with it. Leaving that entry would equip an item that no longer exists.
             // The counter stays at 10002, already above both ids.
             EXPECT_EQ(p.HeroInventory.Keys(), std::vector<std::string>{"10000"});
             EXPECT_EQ(p.HeroEquipment.Keys(), std::vector<EquipmentType>{EquipmentType::Weapon});
             EXPECT_EQ(p.CreatedItemCounter, 10002);
         },
         "\"gone\" (level 4, rarity 5)"},
        {"equipped id that is not owned", R"({"HeroEquipment":{"keyData":[2],"valueData":["12345"]}})",
         [](const PlayerData& p) { EXPECT_TRUE(p.HeroEquipment.Empty()); }, "holds item 12345"},
    };
    for (const auto& c : cases) {
        StartedFromSave run(shared, c.json);
        // These names must be references into run: s works on the p held there, so a copied p
        // would not show what the start did.
        auto& [fresh, lines, p, s] = run;
        s.ManualStart();
        c.check(p);
        EXPECT_TRUE(lines.Contains(LogLevel::Warning, c.logged)) << c.name;
        // The file itself is not touched by the repair.
        EXPECT_EQ(fresh.ReadSave(), c.json) << c.name;
    }
}

// Every value read from the save is checked against its range: out of it, the value is clamped
// or set to its default, with a "Save repair:" line, and the game can start with it.
TEST_F(SharedDataTest, ValuesOutOfTheirRangeAreRepairedWithALogLine) {
    struct Case {
        std::string json;
        std::function<void(const PlayerData&)> check;
        const char* logged;
    };
    // Numbers go to the nearest limit, so a MusicVolume of 1.5 becomes 1 and an EffectsVolume of
    // -0.25 becomes 0. An unknown enum value has no nearest neighbour and takes a default, as
    // Rarity 9 becomes Common. An unknown enum used as a map key takes its entry with it.
    const std::vector<Case> cases = {
        {R"({"CreatedItemCounter":10001,"HeroInventory":{"keyData":["10000"],)"
         R"("valueData":[{"SoId":"sword","Level":3,"Rarity":9}]}})",
         [](const PlayerData& p) { EXPECT_EQ(p.HeroInventory.At("10000").Rarity, Rarity::Common); },
         "HeroInventory[10000].Rarity 9 is not a known value; set to Common"},
        {R"({"CreatedItemCounter":10001,"HeroInventory":{"keyData":["10000"],)"
         R"("valueData":[{"SoId":"sword","Level":-4}]}})",
         [](const PlayerData& p) { EXPECT_EQ(p.HeroInventory.At("10000").Level, 0); },
         "HeroInventory[10000].Level -4 is below 0; set to 0"},
        {R"({"Currency":-5})", [](const PlayerData& p) { EXPECT_EQ(p.Currency, 0.0); },
         "Currency -5 is below 0"},
        {R"({"Crystals":-0.5})", [](const PlayerData& p) { EXPECT_EQ(p.Crystals, 0.0); }, "Crystals -0.5"},
        {R"({"EarnedInCurrentWorldCurrency":-1})",
         [](const PlayerData& p) { EXPECT_EQ(p.EarnedInCurrentWorldCurrency, 0.0); },
         "EarnedInCurrentWorldCurrency -1"},
        {R"({"HeroLevel":0})", [](const PlayerData& p) { EXPECT_EQ(p.HeroLevel, 1); },
         "HeroLevel 0 is below 1"},
        {R"({"MusicVolume":1.5})", [](const PlayerData& p) { EXPECT_EQ(p.MusicVolume, 1.0f); },
         "MusicVolume 1.5 is above 1; set to 1"},
        {R"({"EffectsVolume":-0.25})", [](const PlayerData& p) { EXPECT_EQ(p.EffectsVolume, 0.0f); },
         "EffectsVolume -0.25 is below 0"},
        {R"({"CurrentTutorialStep":17})",
         [](const PlayerData& p) {
             EXPECT_EQ(p.CurrentTutorialStep, Client::Data::TutorialStep::CollectBullets);
         },
         "CurrentTutorialStep 17 is not a known value; set to CollectBullets"},
        {R"({"WaveIdx":-2,"BattleIdx":-1,"Projectiles":-3,"HealAmount":-1})",
         [](const PlayerData& p) {
             // One file holds four bad numbers, and each is repaired on its own; the log check
             // looks for the Projectiles line only.
             EXPECT_EQ(p.WaveIdx, 0);
             EXPECT_EQ(p.BattleIdx, 0);
             EXPECT_EQ(p.Projectiles, 0);
             EXPECT_EQ(p.HealAmount, 0);
         },
         "Projectiles -3 is below 0"},
        {R"({"LastBoughtHeroUpgradeNum":500,"BoughtHeroUpgradeLevel":-1})",
         [](const PlayerData& p) {
             // The upper limit of 90 equals the length of the bought-state list, so 500 comes down
             // to 90 while -1 goes up to 0.
             EXPECT_EQ(p.LastBoughtHeroUpgradeNum, 90);
             EXPECT_EQ(p.BoughtHeroUpgradeLevel, 0);
         },
         "LastBoughtHeroUpgradeNum 500 is above 90"},
        {R"({"CreatedItemCounter":12})", [](const PlayerData& p) { EXPECT_EQ(p.CreatedItemCounter, 10000); },
         "CreatedItemCounter 12 is below 10000"},
        {R"({"HeroMetaUpgradeLevel":{"keyData":[0,1],"valueData":[2000000000,-1]}})",
         [](const PlayerData& p) {
             // Each value in the map is clamped separately: the huge one to 90, the negative one
             // to 0. Both keys are known, so both entries stay.
             EXPECT_EQ(p.HeroMetaUpgradeLevel.At(Client::Data::StatType::MaxHp), 90);
             EXPECT_EQ(p.HeroMetaUpgradeLevel.At(Client::Data::StatType::Defence), 0);
         },
         "HeroMetaUpgradeLevel[0] 2000000000 is above 90"},
        {R"({"BattleUpgrades":{"keyData":[2],"valueData":[{"Value":1,"Type":7,"Order":0}]}})",
         [](const PlayerData& p) {
             // Only the bad Type is replaced; the entry under key 2 remains in the map.
             EXPECT_EQ(p.BattleUpgrades.At(Client::Data::StatType::Attack).Type,
                       Client::Data::StatModifierType::Flat);
         },
         "BattleUpgrades[2].Type 7 is not a known value; set to Flat"},
        {R"({"ScrollEquipment":{"keyData":[0,1,2,3,4,5,6],"valueData":[-1,0,0,0,0,0,3]}})",
         [](const PlayerData& p) {
             // Seven keys are stored and six are known. Key 6 goes together with its value 3, and
             // Weapon's -1 is raised to 0.
             EXPECT_EQ(p.ScrollEquipment.Count(), 6);
             EXPECT_EQ(p.ScrollEquipment.At(EquipmentType::Weapon), 0);
         },
         "ScrollEquipment holds the key 6, which is not a known value; removed"},
        {R"({"TutrorialStates":{"keyData":[0,40],"valueData":[true,true]}})",
         [](const PlayerData& p) {
             // The entry with key 40 is removed, while the known key 0 keeps its true.
             EXPECT_EQ(p.TutrorialStates.Count(), 1);
             EXPECT_TRUE(p.TutrorialStates.At(Client::Data::TutorialStep::CollectBullets));
         },
         "TutrorialStates holds the key 40"},
        {R"({"TasksData":[{"Id":-1,"CurrentValue":-7}]})",
         [](const PlayerData& p) {
             ASSERT_EQ(p.TasksData.size(), 2u) << "padded to the task table";
             // The stored task had Id -1 and progress -7; it gets its position as Id and a
             // progress of 0. The added second task gets Id 1 in the same way.
             EXPECT_EQ(p.TasksData[0], (PlayerData::TaskGoalData{0, false, false, 0}));
             EXPECT_EQ(p.TasksData[1], (PlayerData::TaskGoalData{1, false, false, 0}));
         },
         "TasksData had 1 of 2 tasks"},
    };
    for (const auto& c : cases) {
        StartedFromSave run(shared, c.json);
        auto& [fresh, lines, p, s] = run;
        s.ManualStart();
        c.check(p);
        // The prefix is joined to the fragment, so the fragment has to be the very start of the
        // repair message.
        EXPECT_TRUE(lines.Contains(LogLevel::Warning, std::string("Save repair: ") + c.logged)) << c.json;
        // Repaired again, nothing is left to repair.
        const std::string repaired = p.ToJsonText();
        // A second pass must find every value within its limits. If it changed something again, a
        // record could drift a little with each load.
        p.RepairAfterLoad(s.RepairRules());
        EXPECT_EQ(p.ToJsonText(), repaired) << c.json;
    }
}

TEST_F(SharedDataTest, AFileThatIsThereButCannotBeReadStopsTheStartAndIsNeverReplaced) {
    // A folder where the save file should be: it exists and cannot be read.
    std::filesystem::create_directories(folder.SaveFile());
    // Catching the exception by hand lets the message be examined. ADD_FAILURE records a start
    // that completed but does not leave the test, so the checks on disk still run.
    try {
        shared.ManualStart();
        ADD_FAILURE() << "the start completed";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(folder.SaveFile() + " cannot be read: Is a directory"), std::string::npos)
            << message;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.SaveFile())) << "not moved aside";
    // A file that cannot be read is not handled like one with damaged contents: no copy is kept
    // and nothing is moved.
    EXPECT_TRUE(folder.SetAsideFiles().empty());
    // Nothing writes the defaults over it either.
    EXPECT_FALSE(shared.OnApplicationQuit());
    EXPECT_TRUE(std::filesystem::is_directory(folder.SaveFile()));
    // After the failed start the record in memory does not hold the player's progress, so the save
    // is refused with an error line and the quit call returns false.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not written"));
}

TEST_F(SharedDataTest, AFailedSaveTellsTheReason) {
    shared.ManualStart();
    // The data folder's place is taken by a file: the folder cannot be made.
    std::filesystem::create_directories(std::filesystem::path(folder.SaveFolder()).parent_path());
    engine::WriteTextFileAtomic(folder.SaveFolder(), "not a folder");
    EXPECT_FALSE(shared.OnApplicationQuit());
    // The expected text stops after the last colon because the reason that follows comes from the
    // system and may differ between platforms.
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "could not write " + folder.SaveFile() + ": cannot create the folder " + folder.SaveFolder() + ": "));
}

TEST_F(SharedDataTest, WithoutItemRecordsNoOwnedItemIsRemoved) {
    const std::string valid = ValidSave();
    // With no item records at all, every owned item would look unknown. The repair must then leave
    // the inventory alone, or a missing table would cost the player both items and the equipped
    // weapon.
    tables.ItemDatabase.clear();
    folder.WriteSave(valid);
    shared.ManualStart();
    EXPECT_EQ(player.HeroInventory.Count(), 2);
    EXPECT_EQ(player.ToJsonText(), valid);
}

TEST_F(SharedDataTest, AKillDuringSavingNeverLeavesAnUnreadableFile) {
    shared.ManualStart();
    // A large record makes each write long enough to be cut in the middle.
    for (int i = 0; i < 3000; ++i)
        player.HeroInventory.Set(std::to_string(10000 + i), {"sword", i % 30, Rarity::Epic});
    // The ids run from 10000 to 12999, so 13000 is the first free one and the load has no counter
    // to repair.
    player.CreatedItemCounter = 13000;
    // A complete save has to exist before the first round, since that round may kill the child
    // during its very first write.
    shared.SaveData();

    for (int round = 0; round < 20; ++round) {
        // The pipe carries one byte for each save the child is about to write, which lets the
        // parent time the kill.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        // The child gets its own copy of the player but saves to the same file as the parent reads
        // later.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            engine::Log::SetConsoleLevel(LogLevel::Error);
            // A save logs the record's text just before it writes the file: tell the parent then,
            // so that the kill lands while the file is being written.
            engine::Log::AddSink([&](const engine::LogLine& line) {
                const char writing = 1;
                // The opening brace tells the record's text from other Info lines. If the byte
                // cannot be sent, the child exits by itself and the WIFSIGNALED check below fails.
                if (line.Level == LogLevel::Info && !line.Text.empty() && line.Text[0] == '{' &&
                    ::write(ready[1], &writing, 1) != 1)
                    ::_exit(1);
            });
            // The loop has no end of its own; the child runs until it is killed. Currency numbers
            // the saves from 1, so the file tells which save it came from.
            for (int n = 1;; ++n) {
                player.Currency = n;
                shared.SaveData();
            }
        }
        ::close(ready[1]);
        // Let the child finish a different number of saves each round, then kill it as it starts
        // writing the next one.
        char writing;
        // The parent has closed its write end, so if the child dies early the read returns 0 and
        // the test fails here instead of waiting for ever.
        for (int n = 0; n <= round % 4; ++n) ASSERT_EQ(::read(ready[0], &writing, 1), 1);
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure that nothing is still writing when the file is loaded
        // below.
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ready[0]);
        EXPECT_TRUE(WIFSIGNALED(status));

        PlayerData back;
        // Loading goes into an empty record, so the 3000 items can only come from the file and not
        // from the player still in memory.
        SharedData b = shared;
        b.PlayerData = &back;
        // This capture starts just before the load, so the error count covers this round alone.
        engine::LogCapture lines;
        b.ManualStart();
        EXPECT_EQ(lines.Count(LogLevel::Error), 0) << "round " << round;
        EXPECT_EQ(back.HeroInventory.Count(), 3000) << "round " << round;
        // In round 2 the parent reads three bytes: the third save is starting, so saves 1 and 2
        // are complete and Currency is at least 2. In round 0 no new save needs to be complete,
        // and the file may still be the one written before the loop.
        EXPECT_GE(back.Currency, round % 4) << "round " << round;  // the saves finished before the kill
        EXPECT_TRUE(folder.SetAsideFiles().empty());
    }
}

TEST_F(SharedDataTest, ACopyOfADamagedFileIsWholeOrNotThereWhenTheDiskFillsUp) {
    // A save with one value of the wrong kind, so that the load keeps a copy of it.
    std::string damaged = R"({"Currency":"lots","HeroInventory":{"keyData":[)";
    // The keys and values stand in two separate JSON lists, so the values are collected here and
    // joined on after the keys. One loop builds both, which keeps them the same length.
    std::string values;
    for (int i = 0; i < 2000; ++i) {
        damaged += (i ? "," : "") + ("\"" + std::to_string(10000 + i) + "\"");
        values += std::string(i ? "," : "") + R"({"SoId":"sword","Level":12,"Rarity":3})";
    }
    // The ids end at 11999, so the counter is valid and the text in Currency remains the value of
    // the wrong kind.
    damaged += R"(],"valueData":[)" + values + R"(]},"CreatedItemCounter":12000})";
    folder.WriteSave(damaged);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child has to leave through _exit; returning would let it carry on with the test runner's
    // remaining work as a second process.
    if (child == 0) {
        // Files may grow to half the save's size only, as on a disk that is almost full.
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process, so the code meets it like a full disk. The limit applies to the whole process
        // and the hard limit is lowered too, hence the separate child.
        const rlim_t half = damaged.size() / 2;
        const rlimit limit{half, half};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        engine::Log::SetConsoleLevel(LogLevel::Error);
        PlayerData p;
        SharedData s = shared;
        s.PlayerData = &p;
        s.ManualStart();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit code 0 means the start ran to its end even though there was no room for the copy.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The original must survive unchanged, as it is now the only place that still holds the
    // player's data.
    EXPECT_EQ(folder.ReadSave(), damaged);
    std::vector<std::string> files;
    // Listing the whole folder finds a leftover under any name, including a temporary one that a
    // search for set-aside copies might pass over.
    for (const auto& e : std::filesystem::directory_iterator(folder.SaveFolder()))
        files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"Data.PlayerData.json"})
        << "no cut-off copy, no temporary file";
}

}  // namespace
