#pragma once
// The player's saved progress and settings: the only object written to disk.
//
// The public fields below are the keys of the save file, in file order. The file is one line of
// JSON in <persistent data folder>/SaveData/Data.PlayerData.json; maps are stored as
// {"keyData":[...],"valueData":[...]} and enumerations as integers.
#include <functional>
#include <string>
#include <vector>

#include "data/enums.h"
#include "data/shared/base_data.h"
#include "data/shared/serializable_dictionary.h"
#include "data/stats/stat.h"

namespace Data {

// What the repair after a load may check; an unset check is skipped.
struct PlayerDataRepairRules {
    int WorldCount = -1;                                  // number of worlds; -1 when unknown
    int TaskCount = -1;                                   // number of daily-task records; -1 when unknown
    std::function<bool(const std::string&)> IsItemKnown;  // whether an item record has this Id
};

class PlayerData : public Data::Base::SaveLoadDataSO {
public:
    using StatModifier = Client::ECS::CurrentGame::Player::StatModifier;

    struct ItemSaveData {
        std::string SoId;  // Id of the item's record in the item database
        int Level = 0;
        Client::Data::Rarity Rarity = Client::Data::Rarity::Common;
        friend bool operator==(const ItemSaveData&, const ItemSaveData&) = default;
    };
    struct TaskGoalData {
        int Id = 0;
        bool IsCompleted = false;
        bool IsRewardTaken = false;
        int CurrentValue = 0;
        friend bool operator==(const TaskGoalData&, const TaskGoalData&) = default;
    };

    class TutorialStateData : public Client::SerializableDictionary<TutorialStep, bool> {
    public:
        using SerializableDictionary::SerializableDictionary;
    };
    class LevelByUpgradeType : public Client::SerializableDictionary<UpgradeType, int> {
    public:
        using SerializableDictionary::SerializableDictionary;
    };
    class LevelByStatType : public Client::SerializableDictionary<StatType, int> {
    public:
        using SerializableDictionary::SerializableDictionary;
    };
    class ModifierByStatType : public Client::SerializableDictionary<StatType, StatModifier> {
    public:
        using SerializableDictionary::SerializableDictionary;
    };
    class NumberOfFailsPerLevelData : public Client::SerializableDictionary<int, int> {
    public:
        using SerializableDictionary::SerializableDictionary;
    };
    class EquipmentIdByType : public Client::SerializableDictionary<EquipmentType, std::string> {
    public:
        using SerializableDictionary::SerializableDictionary;
    };
    class InventoryItemById : public Client::SerializableDictionary<std::string, ItemSaveData> {
    public:
        using SerializableDictionary::SerializableDictionary;
    };
    class EquipmentScrollByType : public Client::SerializableDictionary<EquipmentType, int> {
    public:
        using SerializableDictionary::SerializableDictionary;
    };
    // Declared for completeness; no field uses them.
    class ItemLevelById : public Client::SerializableDictionary<std::string, int> {
    public:
        using SerializableDictionary::SerializableDictionary;
    };
    class ItemRarityById : public Client::SerializableDictionary<std::string, Client::Data::Rarity> {
    public:
        using SerializableDictionary::SerializableDictionary;
    };

    static constexpr int BuyStateSlotCount = 90;
    static constexpr int FirstItemId = 10000;

    // Saved fields, in file order. Values here are the authored ones; InitDefaultValues sets the
    // defaults of a new player over them.
    bool IsGameLaunchedBefore = false;
    bool IsVibrationOn = true;
    bool IsMusicOn = true;
    bool IsEffectsOn = true;
    float MusicVolume = 0.5f;
    float EffectsVolume = 0.5f;
    double Currency = 0;
    double Crystals = 0;
    int WaveIdx = 0;
    int BattleIdx = 0;
    int ShootingLevelIdx = 0;
    int WorldIdx = 0;
    int EventWorldIdx = 0;
    int HeroLevel = 1;
    float Experience = 0;
    int Projectiles = 0;
    int LastBoughtHeroUpgradeNum = 0;
    int BoughtHeroUpgradeLevel = 0;
    int EarnedInCurrentWorldXp = 0;
    double EarnedInCurrentWorldCurrency = 0;
    bool IsLastWorldCompleted = false;
    bool IsLastWorldWasRestarted = false;
    bool IsAnotherWorldSelected = false;
    TutorialStep CurrentTutorialStep = TutorialStep::CollectBullets;
    int CreatedItemCounter = FirstItemId;
    int HealAmount = 0;
    bool IsWeHaveNewItem = false;
    int WinsAmount = 0;
    int LoosesAmount = 0;
    bool IsLastBattleWasFailed = false;
    float ShootingLevelRewardPercent = 0.5f;
    int TodayCompletedTaskCoutner = 0;
    bool IsTodayTaskCompleted = false;
    TutorialStateData TutrorialStates{{TutorialStep::CollectBullets, false},
                                      {TutorialStep::HowToShoot, false},
                                      {TutorialStep::GoToHeroMetaUpgradeScreen, false},
                                      {TutorialStep::GoToBuyPanelHeroMetaUpgrade, false},
                                      {TutorialStep::BuyHeroMetaUpgrade, false},
                                      {TutorialStep::GoToBackMainMenuScreen, false}};
    LevelByUpgradeType UpgradesLevel;
    LevelByStatType HeroMetaUpgradeLevel{{StatType::MaxHp, 0}, {StatType::Defence, 0}, {StatType::Attack, 0}};
    std::vector<bool> BuyStateHeroMetaUpgrades = std::vector<bool>(BuyStateSlotCount, false);
    ModifierByStatType BattleUpgrades;
    std::vector<TaskGoalData> TasksData = std::vector<TaskGoalData>(5);
    NumberOfFailsPerLevelData NumberOfFailsPerLevel{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0},
                                                    {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}};
    EquipmentIdByType HeroEquipment;
    InventoryItemById HeroInventory;
    EquipmentScrollByType ScrollEquipment;

    // Calls f(name, field) for every saved field in file order.
    template <class Self, class F>
    static void VisitFields(Self& self, F&& f);

    // Stores the reference, then applies the defaults.
    void InjectData(Client::Data::Core::SharedData& sharedData);
    // The defaults of a new player; reads the start money and the in-run upgrade list of the
    // designer tables through the shared data object. Throws std::invalid_argument when that list
    // repeats an upgrade type.
    void InitDefaultValues();
    // Changes nothing.
    void ResetData() override {}

    // Brings every value back into its range, logging each change as "Save repair: ...": values
    // out of range are clamped or set to their defaults, pairs whose key is not a known value are
    // removed, owned items without a record and gear slots holding what is not owned are removed,
    // missing slots are added. A valid record is left as it is.
    void RepairAfterLoad(const PlayerDataRepairRules& rules);

    // The whole record as JSON (refills the stored lists of every map first).
    engine::OrderedJson ToJson() override;
    engine::OrderedJson WrittenJson() const override;
    std::string ToJsonText();
    std::vector<std::string> OverwriteFromJson(const engine::OrderedJson& object) override;
    std::string FullTypeName() const override { return "Data.PlayerData"; }

protected:
    void AfterLoad() override;

private:
    void RepairScalars(const PlayerDataRepairRules& rules);
    void RepairMaps();
    void RepairLists(const PlayerDataRepairRules& rules);
    void RepairItems(const PlayerDataRepairRules& rules);
};

template <class Self, class F>
void PlayerData::VisitFields(Self& self, F&& f) {
    f("IsGameLaunchedBefore", self.IsGameLaunchedBefore);
    f("IsVibrationOn", self.IsVibrationOn);
    f("IsMusicOn", self.IsMusicOn);
    f("IsEffectsOn", self.IsEffectsOn);
    f("MusicVolume", self.MusicVolume);
    f("EffectsVolume", self.EffectsVolume);
    f("Currency", self.Currency);
    f("Crystals", self.Crystals);
    f("WaveIdx", self.WaveIdx);
    f("BattleIdx", self.BattleIdx);
    f("ShootingLevelIdx", self.ShootingLevelIdx);
    f("WorldIdx", self.WorldIdx);
    f("EventWorldIdx", self.EventWorldIdx);
    f("HeroLevel", self.HeroLevel);
    f("Experience", self.Experience);
    f("Projectiles", self.Projectiles);
    f("LastBoughtHeroUpgradeNum", self.LastBoughtHeroUpgradeNum);
    f("BoughtHeroUpgradeLevel", self.BoughtHeroUpgradeLevel);
    f("EarnedInCurrentWorldXp", self.EarnedInCurrentWorldXp);
    f("EarnedInCurrentWorldCurrency", self.EarnedInCurrentWorldCurrency);
    f("IsLastWorldCompleted", self.IsLastWorldCompleted);
    f("IsLastWorldWasRestarted", self.IsLastWorldWasRestarted);
    f("IsAnotherWorldSelected", self.IsAnotherWorldSelected);
    f("CurrentTutorialStep", self.CurrentTutorialStep);
    f("CreatedItemCounter", self.CreatedItemCounter);
    f("HealAmount", self.HealAmount);
    f("IsWeHaveNewItem", self.IsWeHaveNewItem);
    f("WinsAmount", self.WinsAmount);
    f("LoosesAmount", self.LoosesAmount);
    f("IsLastBattleWasFailed", self.IsLastBattleWasFailed);
    f("ShootingLevelRewardPercent", self.ShootingLevelRewardPercent);
    f("TodayCompletedTaskCoutner", self.TodayCompletedTaskCoutner);
    f("IsTodayTaskCompleted", self.IsTodayTaskCompleted);
    f("TutrorialStates", self.TutrorialStates);
    f("UpgradesLevel", self.UpgradesLevel);
    f("HeroMetaUpgradeLevel", self.HeroMetaUpgradeLevel);
    f("BuyStateHeroMetaUpgrades", self.BuyStateHeroMetaUpgrades);
    f("BattleUpgrades", self.BattleUpgrades);
    f("TasksData", self.TasksData);
    f("NumberOfFailsPerLevel", self.NumberOfFailsPerLevel);
    f("HeroEquipment", self.HeroEquipment);
    f("HeroInventory", self.HeroInventory);
    f("ScrollEquipment", self.ScrollEquipment);
}

}  // namespace Data
