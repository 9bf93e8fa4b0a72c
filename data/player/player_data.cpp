#include "data/player/player_data.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "data/shared/save_json.h"
#include "data/shared/shared_data.h"
#include "data/static/enum_names.h"
#include "data/stats/stat_json.h"
#include "engine/core/log.h"

namespace Client::SaveFormat {

template <>
struct JsonField<::Data::PlayerData::ItemSaveData> : RecordJsonField<::Data::PlayerData::ItemSaveData> {
    template <class Record, class F>
    static void Members(Record& v, F&& f) {
        f("SoId", v.SoId);
        f("Level", v.Level);
        f("Rarity", v.Rarity);
    }
};

template <>
struct JsonField<::Data::PlayerData::TaskGoalData> : RecordJsonField<::Data::PlayerData::TaskGoalData> {
    template <class Record, class F>
    static void Members(Record& v, F&& f) {
        f("Id", v.Id);
        f("IsCompleted", v.IsCompleted);
        f("IsRewardTaken", v.IsRewardTaken);
        f("CurrentValue", v.CurrentValue);
    }
};

}  // namespace Client::SaveFormat

namespace Data {

using Client::SaveFormat::JsonField;
using engine::Log;
using engine::Str;

void PlayerData::InjectData(Client::Data::Core::SharedData& sharedData) {
    SharedData = &sharedData;
    InitDefaultValues();
}

void PlayerData::InitDefaultValues() {
    IsGameLaunchedBefore = false;
    IsVibrationOn = true;
    IsMusicOn = true;
    IsEffectsOn = true;
    MusicVolume = 0.5f;
    EffectsVolume = 0.5f;
    Currency = 0;
    Crystals = SharedData ? SharedData->StartMoney() : 0.0;
    WaveIdx = 0;
    BattleIdx = 0;
    ShootingLevelIdx = 0;
    WorldIdx = 0;
    EventWorldIdx = 0;
    HeroLevel = 1;
    Experience = 0;
    Projectiles = 0;
    LastBoughtHeroUpgradeNum = 0;
    BoughtHeroUpgradeLevel = 0;
    EarnedInCurrentWorldXp = 0;
    EarnedInCurrentWorldCurrency = 0;
    IsLastWorldCompleted = false;
    IsLastWorldWasRestarted = false;
    IsAnotherWorldSelected = false;
    CurrentTutorialStep = TutorialStep::CollectBullets;
    CreatedItemCounter = FirstItemId;
    HealAmount = 0;
    IsWeHaveNewItem = false;
    WinsAmount = 0;
    LoosesAmount = 0;
    IsLastBattleWasFailed = false;
    TodayCompletedTaskCoutner = 0;
    IsTodayTaskCompleted = false;
    // ShootingLevelRewardPercent, BattleUpgrades and NumberOfFailsPerLevel keep their authored values.

    UpgradesLevel = LevelByUpgradeType();
    if (SharedData) {
        for (UpgradeType type : SharedData->AllUpgradeTypes()) {
            if (UpgradesLevel.ContainsKey(type))
                throw std::invalid_argument(
                    Str("The in-run upgrade list (StaticData.AllUpgrades) repeats the upgrade type ",
                        Client::Data::EnumToString(type)));
            UpgradesLevel.Add(type, 0);
        }
    }

    HeroEquipment = EquipmentIdByType();
    HeroInventory = InventoryItemById();

    ScrollEquipment = EquipmentScrollByType();
    for (int slot = 0; slot <= 5; ++slot) ScrollEquipment.Set(static_cast<EquipmentType>(slot), 0);

    const int metaCount = HeroMetaUpgradeLevel.Count();
    for (int key = 0; key < metaCount; ++key) HeroMetaUpgradeLevel.Set(static_cast<StatType>(key), 0);

    BuyStateHeroMetaUpgrades.assign(BuyStateSlotCount, false);

    const int tutorialCount = TutrorialStates.Count();
    for (int key = 0; key < tutorialCount; ++key) TutrorialStates.Set(static_cast<TutorialStep>(key), false);

    for (std::size_t i = 0; i < TasksData.size(); ++i)
        TasksData[i] = TaskGoalData{static_cast<int>(i), false, false, 0};
}

engine::OrderedJson PlayerData::ToJson() {
    engine::OrderedJson out = engine::OrderedJson::object();
    VisitFields(*this, [&](const char* name, auto& field) {
        using T = std::decay_t<decltype(field)>;
        if constexpr (Client::SaveFormat::IsSerializableDictionary<T>) field.OnBeforeSerialize();
        out[name] = JsonField<T>::Write(field, name);
    });
    return out;
}

std::string PlayerData::ToJsonText() {
    return ToJson().dump(-1, ' ', false, engine::OrderedJson::error_handler_t::replace);
}

std::vector<std::string> PlayerData::OverwriteFromJson(const engine::OrderedJson& object) {
    std::vector<std::string> errors;
    VisitFields(*this, [&](const char* name, auto& field) {
        using T = std::decay_t<decltype(field)>;
        auto it = object.find(name);
        if (it == object.end()) return;
        try {
            field = JsonField<T>::Read(*it, name);
        } catch (const Client::SaveFormat::SaveFormatError& e) {
            errors.push_back(e.what());
        }
    });
    return errors;
}

void PlayerData::AfterLoad() {
    RepairAfterLoad(SharedData ? SharedData->RepairRules() : PlayerDataRepairRules{});
}

void PlayerData::RepairAfterLoad(const PlayerDataRepairRules& rules) {
    auto repaired = [](const std::string& what) { Log::Warning("Save repair: " + what); };

    if (rules.WorldCount > 0 && (WorldIdx < 0 || WorldIdx >= rules.WorldCount)) {
        const int fixed = WorldIdx < 0 ? 0 : rules.WorldCount - 1;
        repaired(Str("WorldIdx ", WorldIdx, " is outside the ", rules.WorldCount, " worlds; set to ", fixed));
        WorldIdx = fixed;
    }

    if (BuyStateHeroMetaUpgrades.size() < static_cast<std::size_t>(BuyStateSlotCount)) {
        repaired(Str("BuyStateHeroMetaUpgrades had ", BuyStateHeroMetaUpgrades.size(), " of ",
                     BuyStateSlotCount, " slots; the missing ones are not bought"));
        BuyStateHeroMetaUpgrades.resize(BuyStateSlotCount, false);
    }

    for (int slot = 0; slot <= 5; ++slot) {
        const auto type = static_cast<EquipmentType>(slot);
        if (!ScrollEquipment.ContainsKey(type)) {
            repaired(Str("ScrollEquipment had no entry for slot type ", slot, "; set to 0"));
            ScrollEquipment.Set(type, 0);
        }
    }

    // Ids are never reused, also those of items removed below.
    long long highestId = -1;
    for (const auto& [id, item] : HeroInventory) {
        if (id.empty() || id.size() > 18 ||
            !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        highestId = std::max(highestId, std::stoll(id));
    }
    if (highestId >= CreatedItemCounter) {
        if (highestId >= std::numeric_limits<int>::max()) {
            Log::Error(Str("Save repair: the item id ", highestId, " leaves no room for new item ids"));
        } else {
            repaired(Str("CreatedItemCounter ", CreatedItemCounter, " is not above the owned item id ",
                         highestId, "; set to ", highestId + 1));
            CreatedItemCounter = static_cast<int>(highestId + 1);
        }
    }

    if (rules.IsItemKnown) {
        for (const std::string& id : HeroInventory.Keys()) {
            const ItemSaveData& item = *HeroInventory.Find(id);
            if (rules.IsItemKnown(item.SoId)) continue;
            repaired(Str("owned item ", id, " has no item record \"", item.SoId, "\" (level ", item.Level,
                         ", rarity ", static_cast<int>(item.Rarity), "); removed"));
            HeroInventory.Remove(id);
        }
    }

    for (const EquipmentType slot : HeroEquipment.Keys()) {
        const std::string& id = *HeroEquipment.Find(slot);
        if (HeroInventory.ContainsKey(id)) continue;
        repaired(
            Str("gear slot ", static_cast<int>(slot), " holds item ", id, ", which is not owned; emptied"));
        HeroEquipment.Remove(slot);
    }
}

}  // namespace Data
