/*
 * Resets, saves, loads and repairs the player's persistent state. InjectData stores the shared
 * data and writes the starting values. A load then calls OverwriteFromJson, which lays the saved
 * fields over those values, and after it AfterLoad, which corrects ranges, enumeration values and
 * item references. Reading and writing both walk the fields through VisitFields, so a field's name
 * is its JSON key in both directions. A repair logs a warning and keeps the rest of the save.
 */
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

// Record is a template parameter so that one member list can serve a const record as well as a
// mutable one. The strings are the keys in the save.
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

// The pointer is set first because the defaults read the starting crystals and the upgrade list
// through it. The object is not owned and must outlive this one.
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
            // A repeated type is a mistake in the authored list and is reported by name. The throw
            // leaves the fields below this point without their defaults.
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
    // 0 to 5 are the EquipmentType values. A new slot type needs this bound raised together with
    // the one in RepairMaps.
    for (int slot = 0; slot <= 5; ++slot) ScrollEquipment.Set(static_cast<EquipmentType>(slot), 0);

    // Resets the entries in place, relying on keys that run from 0 without gaps: a count of 3 sets
    // keys 0, 1 and 2. The count is read before the loop, so a key added by Set cannot lengthen
    // it.
    const int metaCount = HeroMetaUpgradeLevel.Count();
    for (int key = 0; key < metaCount; ++key) HeroMetaUpgradeLevel.Set(static_cast<StatType>(key), 0);

    BuyStateHeroMetaUpgrades.assign(BuyStateSlotCount, false);

    const int tutorialCount = TutrorialStates.Count();
    for (int key = 0; key < tutorialCount; ++key) TutrorialStates.Set(static_cast<TutorialStep>(key), false);

    // The list keeps its length, and each row's Id is its own index, because tasks are looked up
    // by position.
    for (std::size_t i = 0; i < TasksData.size(); ++i)
        TasksData[i] = TaskGoalData{static_cast<int>(i), false, false, 0};
}

// Not const: the dictionary fields get their OnBeforeSerialize call before WrittenJson reads them.
// Calling WrittenJson directly skips that step.
engine::OrderedJson PlayerData::ToJson() {
    VisitFields(*this, [&](const char*, auto& field) {
        if constexpr (Client::SaveFormat::IsSerializableDictionary<std::decay_t<decltype(field)>>)
            field.OnBeforeSerialize();
    });
    return WrittenJson();
}

// Keys appear in the order in which VisitFields visits the fields, as the ordered JSON object
// keeps insertion order.
engine::OrderedJson PlayerData::WrittenJson() const {
    engine::OrderedJson out = engine::OrderedJson::object();
    VisitFields(*this, [&](const char* name, const auto& field) {
        out[name] = JsonField<std::decay_t<decltype(field)>>::Write(field, name);
    });
    return out;
}

std::string PlayerData::ToJsonText() {
    // An indent of -1 gives compact text on one line. The replace handler swaps invalid UTF-8 for
    // the replacement character, where the default would throw and the save would not be written.
    return ToJson().dump(-1, ' ', false, engine::OrderedJson::error_handler_t::replace);
}

std::vector<std::string> PlayerData::OverwriteFromJson(const engine::OrderedJson& object) {
    std::vector<std::string> errors;
    VisitFields(*this, [&](const char* name, auto& field) {
        using T = std::decay_t<decltype(field)>;
        auto it = object.find(name);
        // A key absent from the save leaves the field at its present value, so a save without a
        // newer field still loads.
        if (it == object.end()) return;
        try {
            // The assignment happens after Read has returned, so a field that fails to read keeps
            // its earlier value. The loop goes on with the remaining fields, and the caller gets
            // one message for each failure. Exceptions of other types pass through.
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

namespace {

void Repaired(const std::string& what) {
    Log::Warning("Save repair: " + what);
}

// Value and bound share one deduced type, so the literal at a call must match the field: 0.0f for
// a float, 0.0 for a double, 0 for an int.
template <class T>
void AtLeast(const std::string& name, T& value, T lowest) {
    // Written as >= so that a NaN, which fails every ordered comparison, falls through and is set
    // to the lowest value.
    if (value >= lowest) return;
    Repaired(Str(name, " ", value, " is below ", lowest, "; set to ", lowest));
    value = lowest;
}

template <class T>
void Within(const std::string& name, T& value, T lowest, T highest) {
    // The lower bound comes first and also replaces a NaN, so the test below sees a real number.
    // For a range of 0 to 1, -0.2 becomes 0 and 1.5 becomes 1.
    AtLeast(name, value, lowest);
    if (value <= highest) return;
    Repaired(Str(name, " ", value, " is above ", highest, "; set to ", highest));
    value = highest;
}

template <class E>
bool IsKnown(E value) {
    // A loaded enumeration may hold an integer that no enumerator has, so the number itself is
    // looked up.
    return Client::Data::EnumFromInt<E>(static_cast<long long>(value)).has_value();
}

template <class E>
void KnownOr(const std::string& name, E& value, E fallback) {
    if (IsKnown(value)) return;
    Repaired(Str(name, " ", static_cast<long long>(value), " is not a known value; set to ",
                 Client::Data::EnumToString(fallback)));
    value = fallback;
}

// Removes the pairs whose key is not a value of its enumeration.
template <class Map>
void RemoveUnknownKeys(const char* name, Map& map) {
    // Walks Keys() and not the map, because the body removes pairs.
    for (const auto& key : map.Keys()) {
        if (IsKnown(key)) continue;
        Repaired(Str(name, " holds the key ", static_cast<long long>(key),
                     ", which is not a known value; removed"));
        map.Remove(key);
    }
}

template <class Map, class T>
void ValuesAtLeast(const char* name, Map& map, T lowest) {
    // The test repeats the one in AtLeast so that the name text is built only for a value that
    // needs repair.
    for (auto& [key, value] : map)
        if (value < lowest) AtLeast(Str(name, "[", static_cast<long long>(key), "]"), value, lowest);
}

}  // namespace

// The order matters. RepairItems compares owned ids with CreatedItemCounter, which RepairScalars
// has already raised to its minimum, and it checks the gear slots after RepairMaps has dropped the
// unknown ones.
void PlayerData::RepairAfterLoad(const PlayerDataRepairRules& rules) {
    RepairScalars(rules);
    RepairMaps();
    RepairLists(rules);
    RepairItems(rules);
}

void PlayerData::RepairScalars(const PlayerDataRepairRules& rules) {
    Within("MusicVolume", MusicVolume, 0.0f, 1.0f);
    Within("EffectsVolume", EffectsVolume, 0.0f, 1.0f);
    AtLeast("Currency", Currency, 0.0);
    AtLeast("Crystals", Crystals, 0.0);
    AtLeast("WaveIdx", WaveIdx, 0);
    AtLeast("BattleIdx", BattleIdx, 0);
    AtLeast("ShootingLevelIdx", ShootingLevelIdx, 0);
    // The upper bound applies only when the world count is known. With 5 worlds, a saved index of
    // 7 becomes 4.
    if (rules.WorldCount > 0)
        Within("WorldIdx", WorldIdx, 0, rules.WorldCount - 1);
    else
        AtLeast("WorldIdx", WorldIdx, 0);
    AtLeast("EventWorldIdx", EventWorldIdx, 0);
    AtLeast("HeroLevel", HeroLevel, 1);
    AtLeast("Experience", Experience, 0.0f);
    AtLeast("Projectiles", Projectiles, 0);
    // Slot numbers run from 1 to the slot count, three slots a row.
    Within("LastBoughtHeroUpgradeNum", LastBoughtHeroUpgradeNum, 0, BuyStateSlotCount);
    Within("BoughtHeroUpgradeLevel", BoughtHeroUpgradeLevel, 0, BuyStateSlotCount / 3);
    AtLeast("EarnedInCurrentWorldXp", EarnedInCurrentWorldXp, 0);
    AtLeast("EarnedInCurrentWorldCurrency", EarnedInCurrentWorldCurrency, 0.0);
    KnownOr("CurrentTutorialStep", CurrentTutorialStep, TutorialStep::CollectBullets);
    AtLeast("CreatedItemCounter", CreatedItemCounter, FirstItemId);
    AtLeast("HealAmount", HealAmount, 0);
    AtLeast("WinsAmount", WinsAmount, 0);
    AtLeast("LoosesAmount", LoosesAmount, 0);
    AtLeast("ShootingLevelRewardPercent", ShootingLevelRewardPercent, 0.0f);
    AtLeast("TodayCompletedTaskCoutner", TodayCompletedTaskCoutner, 0);
}

void PlayerData::RepairMaps() {
    // In each map the unknown keys go first, so no value is repaired in a pair that is about to be
    // removed.
    RemoveUnknownKeys("TutrorialStates", TutrorialStates);
    RemoveUnknownKeys("UpgradesLevel", UpgradesLevel);
    ValuesAtLeast("UpgradesLevel", UpgradesLevel, 0);
    RemoveUnknownKeys("HeroMetaUpgradeLevel", HeroMetaUpgradeLevel);
    // Each bought slot raises one stat by one level.
    for (auto& [stat, level] : HeroMetaUpgradeLevel)
        if (level < 0 || level > BuyStateSlotCount)
            Within(Str("HeroMetaUpgradeLevel[", static_cast<int>(stat), "]"), level, 0, BuyStateSlotCount);
    RemoveUnknownKeys("BattleUpgrades", BattleUpgrades);
    for (auto& [stat, modifier] : BattleUpgrades)
        if (!IsKnown(modifier.Type))
            KnownOr(Str("BattleUpgrades[", static_cast<int>(stat), "].Type"), modifier.Type,
                    Client::Data::StatModifierType::Flat);
    ValuesAtLeast("NumberOfFailsPerLevel", NumberOfFailsPerLevel, 0);
    RemoveUnknownKeys("HeroEquipment", HeroEquipment);
    RemoveUnknownKeys("ScrollEquipment", ScrollEquipment);
    ValuesAtLeast("ScrollEquipment", ScrollEquipment, 0);
    // Gives all six slot types an entry after a load, as InitDefaultValues does for a new player.
    for (int slot = 0; slot <= 5; ++slot) {
        const auto type = static_cast<EquipmentType>(slot);
        if (!ScrollEquipment.ContainsKey(type)) {
            Repaired(Str("ScrollEquipment had no entry for slot type ", slot, "; set to 0"));
            ScrollEquipment.Set(type, 0);
        }
    }
}

void PlayerData::RepairLists(const PlayerDataRepairRules& rules) {
    // Only grows the list: bought slots keep their positions, and a longer list is left as it is.
    if (BuyStateHeroMetaUpgrades.size() < static_cast<std::size_t>(BuyStateSlotCount)) {
        Repaired(Str("BuyStateHeroMetaUpgrades had ", BuyStateHeroMetaUpgrades.size(), " of ",
                     BuyStateSlotCount, " slots; the missing ones are not bought"));
        BuyStateHeroMetaUpgrades.resize(BuyStateSlotCount, false);
    }
    // The daily tasks index this list by task id.
    if (rules.TaskCount > 0 && TasksData.size() < static_cast<std::size_t>(rules.TaskCount)) {
        Repaired(Str("TasksData had ", TasksData.size(), " of ", rules.TaskCount,
                     " tasks; the missing ones start anew"));
        // New rows take their index as Id. With 2 saved rows and 5 tasks, the rows added have Ids
        // 2, 3 and 4.
        for (int i = static_cast<int>(TasksData.size()); i < rules.TaskCount; ++i)
            TasksData.push_back(TaskGoalData{i, false, false, 0});
    }
    for (std::size_t i = 0; i < TasksData.size(); ++i) {
        if (TasksData[i].Id < 0) AtLeast(Str("TasksData[", i, "].Id"), TasksData[i].Id, 0);
        if (TasksData[i].CurrentValue < 0)
            AtLeast(Str("TasksData[", i, "].CurrentValue"), TasksData[i].CurrentValue, 0);
    }
}

void PlayerData::RepairItems(const PlayerDataRepairRules& rules) {
    // A save may hold many items: the names are made only for what is repaired.
    for (auto& [id, item] : HeroInventory) {
        if (!IsKnown(item.Rarity))
            KnownOr(Str("HeroInventory[", id, "].Rarity"), item.Rarity, Client::Data::Rarity::Common);
        if (item.Level < 0) AtLeast(Str("HeroInventory[", id, "].Level"), item.Level, 0);
    }

    // Ids are never reused, also those of items removed below.
    long long highestId = -1;
    for (const auto& [id, item] : HeroInventory) {
        // New ids are the decimal text of an int, so an id with other characters cannot clash with
        // one. At most 18 digits are accepted because such a number fits in a long long, which
        // keeps stoll from throwing.
        if (id.empty() || id.size() > 18 ||
            !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        highestId = std::max(highestId, std::stoll(id));
    }
    // The counter must be above the highest owned id, or Inventory::AddItem would throw once it
    // reached an id in use. With a counter of 12 and an owned id of 40, the next id becomes 41. If
    // no id is numeric, highestId stays -1.
    if (highestId >= CreatedItemCounter) {
        // One more than this id would not fit in the int counter, so the counter is left unchanged
        // and an error is logged.
        if (highestId >= std::numeric_limits<int>::max()) {
            Log::Error(Str("Save repair: the item id ", highestId, " leaves no room for new item ids"));
        } else {
            Repaired(Str("CreatedItemCounter ", CreatedItemCounter, " is not above the owned item id ",
                         highestId, "; set to ", highestId + 1));
            CreatedItemCounter = static_cast<int>(highestId + 1);
        }
    }

    // The check is optional and is skipped when no lookup was supplied. It matters because the
    // Inventory constructor throws for an owned item without a record.
    if (rules.IsItemKnown) {
        for (const std::string& id : HeroInventory.Keys()) {
            const ItemSaveData& item = *HeroInventory.Find(id);
            if (rules.IsItemKnown(item.SoId)) continue;
            // The message reads the item through a reference into the map, so it has to be built
            // before the removal.
            Repaired(Str("owned item ", id, " has no item record \"", item.SoId, "\" (level ", item.Level,
                         ", rarity ", static_cast<int>(item.Rarity), "); removed"));
            HeroInventory.Remove(id);
        }
    }

    // Runs after the removals above, so a slot that held an item just removed is emptied too.
    for (const EquipmentType slot : HeroEquipment.Keys()) {
        const std::string& id = *HeroEquipment.Find(slot);
        if (HeroInventory.ContainsKey(id)) continue;
        Repaired(
            Str("gear slot ", static_cast<int>(slot), " holds item ", id, ", which is not owned; emptied"));
        HeroEquipment.Remove(slot);
    }
}

}  // namespace Data
