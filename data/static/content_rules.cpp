/*
 * Checks the loaded tables against one another and collects each broken rule as an error in a
 * report. Control enters at CheckContentRules, which builds a short-lived Rules and calls Run. Run
 * goes through the tables group by group, leaves the repeated patterns to small helpers and ends
 * with the record counts. The tables are only read, and the report is the one thing written. A
 * broken rule adds an error and the walk goes on, so a later check must cope with tables that an
 * earlier one has refused.
 */
#include "data/static/content_rules.h"

#include <algorithm>
#include <set>

#include "data/static/enum_names.h"

namespace Client::Data {

namespace {

namespace Equip = Client::Data::Equip;

// Holds references and copies nothing, so the tables must be complete before Run starts, and both
// the tables and the report must outlive the object.
class Rules {
public:
    Rules(const ContentTables& t, ContentReport& r) : _t(t), _r(r) {}

    // Errors from these checks reach the report through here. Callers pass the bare file name and
    // the folder prefix is added in this one place: "upgrades.json" is reported as
    // "tables/upgrades.json".
    void Error(const std::string& file, const std::string& record, const std::string& field,
               const std::string& problem) {
        _r.Errors.push_back({"tables/" + file, record, field, problem});
    }

    // Compares each record with the ones before it through a member pointer, so one body serves
    // lists with different record and key types. K needs a name list, because the message prints
    // the key by name. The number of comparisons grows with the square of the list length.
    template <class R, class K>
    void UniqueKeys(const std::vector<R>& list, K R::*key, const std::string& file, const std::string& table,
                    const std::string& field) {
        for (size_t i = 0; i < list.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (list[i].*key == list[j].*key) {
                    Error(file, table + "[" + std::to_string(i) + "]", field,
                          "repeated key '" + EnumToString(list[i].*key) + "' (first at " + table + "[" +
                              std::to_string(j) + "])");
                    // Stops at the earliest match, so a repeated record gives one error that
                    // points at the first copy. With the same key at 0, 2 and 5, records 2 and 5
                    // both name [0].
                    break;
                }
    }

    // Walks the name list of StatType and not the record's own entries, since a missing entry
    // cannot be found by looking at those present. A stat added to that name list becomes required
    // of the hero, the boss and each enemy.
    void EveryStat(const ::Data::StatByType& stats, const std::string& file, const std::string& record) {
        for (StatType type : EnumValues<StatType>())
            if (!stats.ContainsKey(type))
                Error(file, record, "Stats",
                      "no entry for " + EnumToString(type) + " (characters need every stat)");
    }

    // Tests presence only: extra keys in the map pass, and the values are not looked at.
    template <class K, class V>
    void HasKeys(const TableMap<K, V>& map, const std::vector<K>& keys, const std::string& file,
                 const std::string& record) {
        for (const K& k : keys)
            if (!map.ContainsKey(k)) Error(file, record, EnumToString(k), "no entry");
    }

    // The skin checks depend on the set of world types gathered just before them. The other groups
    // use nothing that an earlier group computed, so their order only decides the order of the
    // errors.
    void Run() {
        const auto& s = _t.Static;
        UniqueKeys(s.AllUpgrades, &::Data::UpgradeData::UpgradeType, "upgrades.json", "AllUpgrades",
                   "UpgradeType");
        UniqueKeys(s.AllEnemies, &::Data::EnemyData::EnemyType, "characters.json", "AllEnemies", "EnemyType");
        UniqueKeys(s.AllStats, &::Data::StatData::StatType, "stats.json", "AllStats", "StatType");

        // Lookups that the battle and the upgrade draw make by key.
        for (EnemyType type : {EnemyType::Melee, EnemyType::Range, EnemyType::BossMelee})
            if (std::none_of(s.AllEnemies.begin(), s.AllEnemies.end(),
                             [&](const auto& e) { return e.EnemyType == type; }))
                Error("characters.json", "AllEnemies", "EnemyType", "no enemy of type " + EnumToString(type));
        // These types are required by value, not by position, so the records may stand anywhere in
        // the list. A missing one has no index to report, hence the bare table name as the record.
        for (UpgradeType type :
             {UpgradeType::FreeMaxHp, UpgradeType::Heal25, UpgradeType::Heal50, UpgradeType::Heal100})
            if (std::none_of(s.AllUpgrades.begin(), s.AllUpgrades.end(),
                             [&](const auto& u) { return u.UpgradeType == type; }))
                Error("upgrades.json", "AllUpgrades", "UpgradeType",
                      "no upgrade of type " + EnumToString(type));
        for (size_t i = 0; i < s.AllUpgrades.size(); ++i) {
            const auto& upgrade = s.AllUpgrades[i];
            if (upgrade.MaxLevel < 1)
                Error("upgrades.json", "AllUpgrades[" + std::to_string(i) + "]", "MaxLevel",
                      "must be 1 or more");
            // An offer whose cards the player cannot buy gets FreeMaxHp as its first card instead.
            if (upgrade.UpgradeType == UpgradeType::FreeMaxHp && upgrade.GetPriceAtLevel(0) != 0)
                Error("upgrades.json", "AllUpgrades[" + std::to_string(i) + "]", "BasePrice",
                      "FreeMaxHp must cost 0 at level 0 (an upgrade offer that the player cannot buy gets it "
                      "as its first card)");
        }
        if (s.HeroMetaUpgradesModifiers.size() < 3)
            Error("meta_upgrades.json", "HeroMetaUpgradesModifiers", "",
                  "needs at least 3 records (one per column)");

        // Characters.
        if (s.Worlds.empty()) Error("worlds.json", "Worlds", "", "needs at least one world");
        EveryStat(s.HeroStartData.Stats, "characters.json", "HeroStartData");
        EveryStat(s.BossEnemyData.Stats, "characters.json", "BossEnemyData");
        // A set, so that worlds sharing a type lead to one skin check, and at most one error, per
        // character and type.
        std::set<int> worldTypes;
        for (size_t i = 0; i < s.Worlds.size(); ++i) {
            const int type = s.Worlds[i].Type;
            if (type < 0 || type > 5)
                Error("worlds.json", "Worlds[" + std::to_string(i) + "]", "Type", "must be 0 to 5");
            worldTypes.insert(type);
            // Types wrap round after 5. A world of type 2 adds 2 and 3; a world of type 5 adds 5
            // and 0, because 5 + 1 is past the last type.
            worldTypes.insert(type + 1 > 5 ? 0 : type + 1);  // the story boss shows the next type
        }
        // Reads worldTypes by reference at the time of the call, so it must be called after the
        // loop that fills the set. A missing list and an empty one give the same error, as neither
        // holds a skin. With no worlds the set is empty and nothing is reported here; the error
        // for Worlds covers that case.
        auto skins = [&](const ::Data::EnemyData& e, const std::string& record) {
            for (int type : worldTypes) {
                const auto* list = e.LevelSkins.Find(type);
                if (!list || list->Value.empty())
                    Error("characters.json", record, "LevelSkins",
                          "no skins for world type " + std::to_string(type));
            }
        };
        skins(s.BossEnemyData, "BossEnemyData");
        for (size_t i = 0; i < s.AllEnemies.size(); ++i) {
            const auto& e = s.AllEnemies[i];
            const std::string record = "AllEnemies[" + std::to_string(i) + "]";
            EveryStat(e.Stats, "characters.json", record);
            skins(e, record);
            // Needs at least one entry per world: with 5 worlds, 4 entries are reported and 6
            // pass.
            if (e.MultiplierByLevels.size() < s.Worlds.size())
                Error("characters.json", record, "MultiplierByLevels",
                      "has " + std::to_string(e.MultiplierByLevels.size()) + " entries for " +
                          std::to_string(s.Worlds.size()) + " worlds");
        }

        // Safes, rarities and slots.
        const std::vector<Rarity> safeRarities{Rarity::Common, Rarity::Uncommon, Rarity::Rare};
        // Checked by length, unlike the maps below, which are checked key by key: 2 entries fail
        // and 3 pass.
        if (_t.Balance.SafeHealth.size() < safeRarities.size())
            Error("balance.json", "BalanceData", "SafeHealth",
                  "needs an entry for Common, Uncommon and Rare");
        HasKeys(s.SafeSkins, safeRarities, "static.json", "SafeSkins");
        HasKeys(s.OpenSafeSkins, safeRarities, "static.json", "OpenSafeSkins");
        HasKeys(s.SafeRewards, safeRarities, "rewards.json", "SafeRewards");
        // Colours and slots are required for all six rarities, not just the three that safes use.
        HasKeys(s.RarityColors, EnumValues<Rarity>(), "static.json", "RarityColors");
        HasKeys(s.RaritySlots, EnumValues<Rarity>(), "static.json", "RaritySlots");
        HasKeys(s.ScrollsItemData, EnumValues<EquipmentType>(), "static.json", "ScrollsItemData");
        HasKeys(s.TutorDependenceByStep, EnumValues<TutorialStep>(), "static.json", "TutorDependenceByStep");
        if (s.UpgradeCardSprites.size() < 3)
            Error("static.json", "UpgradeCardSprites", "", "needs 3 card sprites (cheap, middle, dear)");
        // The lengths must be equal, so a price record too many is an error just as one too few
        // is.
        if (s.AllShootingLevelPrices.size() != s.AllShootingLevels.size())
            Error("static.json", "AllShootingLevelPrices", "",
                  "has " + std::to_string(s.AllShootingLevelPrices.size()) + " records for " +
                      std::to_string(s.AllShootingLevels.size()) + " premade fields");
        // A draw above the threshold places a premade field; with none listed the choice fails.
        if (s.AllShootingLevels.empty() && _t.Balance.RandomSpawnOrGenerateShootingLevelValue < 1.0f)
            Error("static.json", "AllShootingLevels", "",
                  "lists no premade field, while BalanceData.RandomSpawnOrGenerateShootingLevelValue "
                  "below 1 lets a level place one");
        const auto& blocks = s.AllBlocksData;
        // The lists are counted from level 1, so 4 entries cover levels 1 to 4. Prefabs need fewer
        // levels than backgrounds and icons.
        if (blocks.Prefabs.size() < 4)
            Error("blocks.json", "AllBlocksData", "Prefabs", "needs levels 1 to 4");
        if (blocks.Backgrounds.size() < 9)
            Error("blocks.json", "AllBlocksData", "Backgrounds", "needs levels 1 to 9");
        if (blocks.Icons.size() < 9) Error("blocks.json", "AllBlocksData", "Icons", "needs levels 1 to 9");

        // Gear records.
        for (size_t i = 0; i < s.ItemDatabase.size(); ++i) {
            // The database mixes item classes behind one pointer type. The cast picks out the gear
            // and gives null for other items, which these checks skip.
            const auto* gear = dynamic_cast<const Equip::EquipmentItemData*>(s.ItemDatabase[i].get());
            if (!gear) continue;
            const std::string record = "Gear '" + gear->Id + "'";
            HasKeys(gear->Levels, EnumValues<Rarity>(), "gear.json", record + " Levels");
            // A missing mythical entry was already reported by HasKeys above, so it is passed over
            // here and gives no second error. Levels 0 to the maximum take top + 1 entries, and
            // one more is shown: a mythical maximum of 10 needs 12 entries, indices 0 to 11.
            if (const int* top = gear->Levels.Find(Rarity::Mythical))
                if (static_cast<int>(gear->BasicStatModifier.size()) < *top + 2)
                    Error("gear.json", record, "BasicStatModifier",
                          "has " + std::to_string(gear->BasicStatModifier.size()) + " levels; needs " +
                              std::to_string(*top + 2) + " (0 to the mythical maximum, and one more shown)");
            if (gear->Bonuses.size() != 6)
                Error("gear.json", record, "Bonuses", "needs 6 entries, one per rarity");
            if (!s.HeroStartData.Stats.ContainsKey(gear->BasicStatType))
                Error("gear.json", record, "BasicStatType", "the hero has no such stat");
        }

        // Reward tables.
        auto rewards = [&](const Equip::RewardData& data, const std::string& record) {
            for (size_t i = 0; i < data.Rewards.size(); ++i) {
                const auto* item = data.Rewards[i].ItemData;
                // A reward line may have no item; there is then no class to compare with its type.
                if (!item) continue;
                const std::string field = "Rewards[" + std::to_string(i) + "].ItemData";
                // Compares the declared ItemType with the real class of the item. Only Equip and
                // Scroll have such a rule, so an item of another type passes whatever its class.
                if (item->ItemType == ItemType::Equip && !dynamic_cast<const Equip::EquipmentItemData*>(item))
                    Error("rewards.json", record, field, "gear line with an item that is not gear");
                if (item->ItemType == ItemType::Scroll && !dynamic_cast<const Equip::ScrollItemData*>(item))
                    Error("rewards.json", record, field, "scroll line with an item that is not a scroll");
            }
        };
        // An empty list needs an error of its own, because the loops below would pass over it in
        // silence.
        if (s.CompletedRewardLevelData.empty())
            Error("rewards.json", "CompletedRewardLevelData", "", "needs at least one reward list");
        if (s.FailedRewardLevelData.empty())
            Error("rewards.json", "FailedRewardLevelData", "", "needs at least one reward list");
        for (size_t i = 0; i < s.CompletedRewardLevelData.size(); ++i)
            rewards(s.CompletedRewardLevelData[i], "CompletedRewardLevelData[" + std::to_string(i) + "]");
        for (size_t i = 0; i < s.FailedRewardLevelData.size(); ++i)
            rewards(s.FailedRewardLevelData[i], "FailedRewardLevelData[" + std::to_string(i) + "]");
        // Map entries have no index, so the record is named by its key, for example
        // "SafeRewards.Rare".
        for (const auto& [rarity, data] : s.SafeRewards) rewards(data, "SafeRewards." + EnumToString(rarity));

        // Stats that cards and permanent upgrades change must exist on the hero.
        for (size_t i = 0; i < s.AllUpgrades.size(); ++i)
            if (!s.HeroStartData.Stats.ContainsKey(s.AllUpgrades[i].StatType))
                Error("upgrades.json", "AllUpgrades[" + std::to_string(i) + "]", "StatType",
                      "the hero has no such stat");
        for (size_t i = 0; i < s.HeroMetaUpgradesModifiers.size(); ++i)
            if (!s.HeroStartData.Stats.ContainsKey(s.HeroMetaUpgradesModifiers[i].StatType))
                Error("meta_upgrades.json", "HeroMetaUpgradesModifiers[" + std::to_string(i) + "]",
                      "StatType", "the hero has no such stat");

        // Reached whether or not errors were found, so a refused load still has its counts.
        Counts();
    }

    // Assigns the whole list of counts, so a second run replaces them, whereas errors are appended
    // and would pile up.
    void Counts() {
        const auto& s = _t.Static;
        // Both are parts of the ItemDatabase total. An item that is neither gear nor scroll shows
        // up in the total alone.
        size_t gear = 0, scrolls = 0;
        for (const auto& item : s.ItemDatabase) {
            if (dynamic_cast<const Equip::EquipmentItemData*>(item.get())) ++gear;
            if (dynamic_cast<const Equip::ScrollItemData*>(item.get())) ++scrolls;
        }
        const auto& a = _t.Audio;
        _r.Counts = {{"Worlds", s.Worlds.size()},
                     {"AllEnemies", s.AllEnemies.size()},
                     {"AllUpgrades", s.AllUpgrades.size()},
                     {"HeroMetaUpgradesModifiers", s.HeroMetaUpgradesModifiers.size()},
                     {"AllStats", s.AllStats.size()},
                     {"ItemDatabase", s.ItemDatabase.size()},
                     {"ItemDatabase gear", gear},
                     {"ItemDatabase scrolls", scrolls},
                     {"CompletedRewardLevelData", s.CompletedRewardLevelData.size()},
                     {"FailedRewardLevelData", s.FailedRewardLevelData.size()},
                     {"SafeRewards", static_cast<size_t>(s.SafeRewards.Count())},
                     {"AllBlocksData levels", s.AllBlocksData.Prefabs.size()},
                     {"AllShootingLevels", s.AllShootingLevels.size()},
                     {"Tasks", s.Tasks.size()},
                     {"Sounds", a.sounds.size() + a.soundtrackSounds.size() + a.uiSounds.size() +
                                    a.shootingLevelSounds.size() + a.battleSounds.size()}};
    }

private:
    const ContentTables& _t;
    ContentReport& _r;
};

}  // namespace

// The temporary lives until the end of the statement, by which time Run has finished; the results
// stay behind in the report.
void CheckContentRules(const ContentTables& tables, ContentReport& report) {
    Rules(tables, report).Run();
}

}  // namespace Client::Data
