/*
 * Turns the JSON files of the content folder's "tables" directory into the game's designer tables,
 * collecting problems in a report instead of stopping at the first. Loader goes through the files
 * in a fixed order and hands each one to a reader, which describes its records as lists of named
 * fields. The work has two halves: reading, which a helper thread may do, and completing, which
 * makes the price records and checks the rules on the main thread. LoadContentTables runs both
 * halves in one call, while ContentTablesLoad starts the first in the background and does the
 * second in Finish. Raw file contents can be read ahead by StartReadingContentTables.
 */
#include "data/static/content_loader.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "data/static/content_rules.h"
#include "data/static/json_fields.h"
#include "engine/core/json.h"
#include "engine/core/log.h"

namespace Client::Data {

using namespace ContentJson;
using engine::Json;

// Joins the parts from the widest to the narrowest and skips an empty record or field. File
// "tables/items.json", record "Items[3]" and field "Price" give "tables/items.json: Items[3]:
// Price: " and then the problem; an error about a whole file gives just the file and the problem.
std::string ContentError::ToString() const {
    std::string text = File;
    if (!Record.empty()) text += ": " + Record;
    if (!Field.empty()) text += ": " + Field;
    return text + ": " + Problem;
}

std::string ContentReport::ErrorText() const {
    std::string text;
    for (const auto& e : Errors) text += e.ToString() + "\n";
    return text;
}

// Keeps one badly broken file from burying the errors of the others. With perFile 2 and five
// errors in one file, the first two are listed and a closing line says that 3 more are not shown,
// 5 in all.
std::vector<std::string> ContentReport::ErrorLines(std::size_t perFile) const {
    std::vector<std::string> lines;
    std::map<std::string, std::size_t> shown, hidden;
    for (const auto& e : Errors) {
        if (shown[e.File] < perFile) {
            ++shown[e.File];
            lines.push_back(e.ToString());
        } else {
            ++hidden[e.File];
        }
    }
    // The closing lines come after all the listed errors and are sorted by file name, because the
    // counts sit in an ordered map.
    for (const auto& [file, count] : hidden)
        lines.push_back(
            engine::Str(file, ": ", count, " more error(s) not shown (", shown[file] + count, " in all)"));
    return lines;
}

std::string ContentReport::Summary() const {
    std::string text;
    for (const auto& [name, count] : Counts) text += name + ": " + std::to_string(count) + "\n";
    return text;
}

// The order is part of the contract, since a reference is resolved while its file is read.
// stats.json must come before gear.json, whose bonuses point to stat records, and items.json and
// gear.json must come before static.json and rewards.json, which name items by id. The list is a
// static, so a reference to it stays good for background jobs.
const std::vector<std::string>& ContentTableFiles() {
    static const std::vector<std::string> files{
        "balance.json",    "temperature.json", "audio.json",  "stats.json",    "items.json",
        "gear.json",       "static.json",      "worlds.json", "upgrades.json", "meta_upgrades.json",
        "characters.json", "rewards.json",     "blocks.json", "tasks.json"};
    return files;
}

namespace {

// A premade field's price as the tables give it. The records themselves are scene components,
// which only the main thread may make; a load on a helper thread reads these, and the main thread
// makes the records from them.
struct PriceRow {
    float SumPrice = 0.0f;
    int DifficultyLevel = 0;
};

// Fills one set of tables in one pass. It writes straight into the tables it was given, so after
// errors they may hold a mix of read, partly read and untouched values; the report tells whether
// they can be used.
class Loader {
public:
    Loader(ContentTables& tables, ContentReport& report) : _t(tables), _sink(report) {}

    // AllShootingLevelPrices as read, when the file had the list.
    std::optional<std::vector<PriceRow>> Prices;

    // Reads the files in list order, from the contents read ahead when `read` is given and
    // otherwise from disk. A file that fails is skipped and the next ones are still read, so one
    // run can report the problems of several files.
    void LoadAll(const std::string& folder, ContentTablesRead* read) {
        const std::filesystem::path dir = std::filesystem::path(folder) / "tables";
        // The background jobs write into read->Files, so they must have ended before the loop
        // below takes anything out of it.
        if (read) read->Jobs.Wait();
        const auto& names = ContentTableFiles();
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string& name = names[i];
            const std::string shown = "tables/" + name;
            // The contents are moved out, so one ContentTablesRead serves a single load.
            auto json = read ? Report(_sink, std::move(read->Files[i]), shown)
                             : ParseFile(_sink, (dir / name).string(), shown);
            if (!json) continue;
            // Members looks up names in the top level, so anything but an object has to be turned
            // away here.
            if (!json->is_object()) {
                _sink.Error({shown, "", ""}, "wrong type: expected an object, found " + TypeName(*json));
                continue;
            }
            // Must be set before Dispatch: the readers take the file name for their error paths
            // from it.
            _file = shown;
            Dispatch(name, *json);
        }
    }

private:
    Path At(const std::string& record) const { return {_file, record, ""}; }

    // Reads the listed top-level members of a file; other members are reported.
    void Members(const Json& j,
                 const std::vector<std::pair<std::string, std::function<void(const Json&)>>>& members,
                 bool allRequired = true) {
        // The readers run in the order of `members`, not in the order of the file, so the outcome
        // does not depend on how a designer sorts the file. The caller must pass a JSON object.
        for (const auto& [name, read] : members) {
            auto it = j.find(name);
            if (it == j.end()) {
                if (allRequired) _sink.Error({_file, name, ""}, "missing table");
                continue;
            }
            read(*it);
        }
        // The second pass goes the other way and looks for names in the file that no reader
        // claims. A misspelt table thus gives two errors, "missing table" for the right name and
        // "unknown table" for the wrong one.
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const auto& m : members) known = known || m.first == it.key();
            if (!known) _sink.Error({_file, it.key(), ""}, "unknown table");
        }
    }

    // Reads a JSON list into a vector, one record per element, and gives `read` a path such as
    // "Worlds[2]" for its errors. What a record looks like is left wholly to `read`.
    template <class R>
    void List(const Json& j, const std::string& table, std::vector<R>& out,
              const std::function<void(const Json&, R&, const Path&)>& read) {
        if (!j.is_array()) {
            _sink.Error(At(table), "wrong type: expected a list, found " + TypeName(j));
            return;
        }
        // Cleared only after the type check, so a table of the wrong type leaves the old records
        // in place.
        out.clear();
        for (size_t i = 0; i < j.size(); ++i) {
            R record{};
            read(j[i], record, At(table + "[" + std::to_string(i) + "]"));
            // The record is added even when reading it reported errors, which keeps positions here
            // equal to those in the file. Growing the vector can move the records, so no pointer
            // to one may be kept before the list is complete.
            out.push_back(std::move(record));
        }
    }

    void Dispatch(const std::string& name, const Json& j);

    // Field readers that resolve references to other tables.
    bool ReadItemRef(const Json& j, Equip::ItemData*& out, const Path& at) {
        std::string id;
        if (!ContentJson::Read(_sink, j, id, at)) return false;
        out = _t.Static.FindItem(id);
        if (!out) {
            _sink.Error(at, "unknown item id " + Quote(id));
            return false;
        }
        return true;
    }
    // Finds the stat record for a stat type. The pointer goes into the AllStats vector, so that
    // list must not be refilled or resized while gear still points to it.
    bool ReadStatRef(const Json& j, const ::Data::StatData*& out, const Path& at) {
        StatType type{};
        if (!ContentJson::Read(_sink, j, type, at)) return false;
        out = nullptr;
        // The scan does not stop at a match, so with two records of one type the later one is
        // used.
        for (const auto& s : _t.Static.AllStats)
            if (s.StatType == type) out = &s;
        if (!out) {
            _sink.Error(at, "no stat record for " + Quote(EnumToString(type)) + " in tables/stats.json");
            return false;
        }
        return true;
    }

    void ReadBalance(const Json& j);
    void ReadTemperature(const Json& j, ::Data::GameTemperatureData& out, const Path& at);
    void ReadAudio(const Json& j);
    void ReadItems(const Json& j, const std::string& table);
    void ReadStaticMisc(const Json& j);
    void ReadUpgrade(const Json& j, ::Data::UpgradeData& out, const Path& at);
    void ReadEnemy(const Json& j, ::Data::EnemyData& out, const Path& at);
    void ReadRewardData(const Json& j, Equip::RewardData& out, const Path& at);
    void ReadTasks(const Json& j);

    ContentTables& _t;
    Sink _sink;
    std::string _file;
};

// Picks the reader by file name. The names must match those in ContentTableFiles: a name without a
// branch here falls through to the end and its file is left unread without an error. Each branch
// returns at once, so a file goes to one reader.
void Loader::Dispatch(const std::string& name, const Json& j) {
    auto& s = _t.Static;
    if (name == "balance.json") return ReadBalance(j);
    if (name == "temperature.json")
        return ReadTemperature(j, s.GameTemperatureData, At("GameTemperatureData"));
    if (name == "audio.json") return ReadAudio(j);
    if (name == "stats.json")
        return Members(j, {{"AllStats", [&](const Json& v) {
                                // These records are what ReadStatRef searches when the gear
                                // bonuses are read later.
                                List<::Data::StatData>(
                                    v, "AllStats", s.AllStats,
                                    [&](const Json& r, ::Data::StatData& d, const Path& at) {
                                        using D = ::Data::StatData;
                                        // The field table is built anew for each record here,
                                        // which costs a little time but keeps it beside its use.
                                        Fields<D> f;
                                        f.Req("StatType", &D::StatType)
                                            .Req("IsPercent", &D::IsPercent)
                                            .Req("StatSprite", &D::StatSprite)
                                            .Req("StatName", &D::StatName)
                                            .Req("StatShortName", &D::StatShortName);
                                        ReadRecord(_sink, r, d, f, at);
                                    });
                            }}});
    if (name == "items.json") return Members(j, {{"Items", [&](const Json& v) { ReadItems(v, "Items"); }}});
    if (name == "gear.json") return Members(j, {{"Gear", [&](const Json& v) { ReadItems(v, "Gear"); }}});
    if (name == "static.json") return ReadStaticMisc(j);
    if (name == "worlds.json")
        return Members(j, {{"Worlds", [&](const Json& v) {
                                List<::Data::WorldData>(
                                    v, "Worlds", s.Worlds,
                                    [&](const Json& r, ::Data::WorldData& d, const Path& at) {
                                        using D = ::Data::WorldData;
                                        Fields<D> f;
                                        f.Req("Id", &D::Id)
                                            .Req("Type", &D::Type)
                                            .Req("WorldName", &D::WorldName)
                                            .Req("WorldSprite", &D::WorldSprite)
                                            .Req("Difficulty", &D::Difficulty)
                                            .Req("Prefab", &D::Prefab)
                                            .Req("ParallaxPrefab", &D::ParallaxPrefab)
                                            .Req("RunSectionPrefab", &D::RunSectionPrefab)
                                            .Req("BattleSectionPrefab", &D::BattleSectionPrefab)
                                            .Opt("BattleSectionWithTopPrefab", &D::BattleSectionWithTopPrefab)
                                            .Req("OstNum", &D::OstNum);
                                        ReadRecord(_sink, r, d, f, at);
                                    });
                            }}});
    if (name == "upgrades.json")
        return Members(j, {{"AllUpgrades", [&](const Json& v) {
                                List<::Data::UpgradeData>(v, "AllUpgrades", s.AllUpgrades,
                                                          [&](const Json& r, ::Data::UpgradeData& d,
                                                              const Path& at) { ReadUpgrade(r, d, at); });
                            }}});
    if (name == "meta_upgrades.json")
        return Members(j, {{"HeroMetaUpgradesModifiers", [&](const Json& v) {
                                List<::Data::MetaUpgradeData>(
                                    v, "HeroMetaUpgradesModifiers", s.HeroMetaUpgradesModifiers,
                                    [&](const Json& r, ::Data::MetaUpgradeData& d, const Path& at) {
                                        using D = ::Data::MetaUpgradeData;
                                        Fields<D> f;
                                        f.Req("StatType", &D::StatType)
                                            .Req("StatModifier", &D::StatModifier)
                                            .Req("BaseValue", &D::BaseValue)
                                            .Req("ValueProgressionCoef", &D::ValueProgressionCoef)
                                            .Req("UpgradeName", &D::UpgradeName)
                                            .Req("UpgradeDescription", &D::UpgradeDescription)
                                            .Req("UpgradeSprite", &D::UpgradeSprite)
                                            .Req("BasePrice", &D::BasePrice)
                                            .Req("PriceProgressionCoef", &D::PriceProgressionCoef);
                                        ReadRecord(_sink, r, d, f, at);
                                    });
                            }}});
    if (name == "characters.json")
        return Members(
            j, {{"HeroStartData",
                 [&](const Json& v) {
                     using D = ::Data::CharacterData;
                     // The hero is a single record rather than a list, so it is read in place into
                     // the static data.
                     Fields<D> f;
                     f.Req("Stats", &D::Stats).Req("BulletPrefab", &D::BulletPrefab);
                     ReadRecord(_sink, v, s.HeroStartData, f, At("HeroStartData"));
                 }},
                {"BossEnemyData", [&](const Json& v) { ReadEnemy(v, s.BossEnemyData, At("BossEnemyData")); }},
                {"AllEnemies", [&](const Json& v) {
                     List<::Data::EnemyData>(
                         v, "AllEnemies", s.AllEnemies,
                         [&](const Json& r, ::Data::EnemyData& d, const Path& at) { ReadEnemy(r, d, at); });
                 }}});
    if (name == "rewards.json")
        return Members(
            j,
            {{"CompletedRewardLevelData",
              [&](const Json& v) {
                  List<Equip::RewardData>(
                      v, "CompletedRewardLevelData", s.CompletedRewardLevelData,
                      [&](const Json& r, Equip::RewardData& d, const Path& at) { ReadRewardData(r, d, at); });
              }},
             {"FailedRewardLevelData",
              [&](const Json& v) {
                  List<Equip::RewardData>(
                      v, "FailedRewardLevelData", s.FailedRewardLevelData,
                      [&](const Json& r, Equip::RewardData& d, const Path& at) { ReadRewardData(r, d, at); });
              }},
             {"SafeRewards", [&](const Json& v) {
                  if (!v.is_object()) {
                      _sink.Error(At("SafeRewards"), "wrong type: expected an object, found " + TypeName(v));
                      return;
                  }
                  // The old rewards go only once the value is known to be an object.
                  s.SafeRewards.Clear();
                  for (auto it = v.begin(); it != v.end(); ++it) {
                      Rarity rarity{};
                      std::string problem;
                      // The keys are rarity names and have to be turned into the enum first. A key
                      // that is no rarity is reported and its reward skipped, while the rest are
                      // still read.
                      if (!ReadKey(it.key(), rarity, problem)) {
                          _sink.Error(At("SafeRewards"), problem);
                          continue;
                      }
                      Equip::RewardData reward;
                      // The key becomes part of the path, so an error inside a reward names the
                      // rarity it belongs to.
                      ReadRewardData(it.value(), reward, At("SafeRewards." + it.key()));
                      s.SafeRewards[rarity] = std::move(reward);
                  }
              }}});
    if (name == "blocks.json")
        return Members(
            j,
            {{"AllBlocksData", [&](const Json& v) {
                  using D = ::Data::AllBlocksData;
                  Fields<D> f;
                  f.Req("Icons", &D::Icons).Req("Backgrounds", &D::Backgrounds).Req("Prefabs", &D::Prefabs);
                  ReadRecord(_sink, v, s.AllBlocksData, f, At("AllBlocksData"));
              }}});
    if (name == "tasks.json") return ReadTasks(j);
}

// Lists the fields of the balance record, with Req for those that must be in the file and Opt for
// those that may be left out. The names are the exact JSON keys, so their spelling, "Dailyy"
// included, must match the file.
void Loader::ReadBalance(const Json& j) {
    using D = ::Data::BalanceData;
    Fields<D> f;
    f.Req("EnemyMovementSpeed", &D::EnemyMovementSpeed)
        .Req("AimSpeed", &D::AimSpeed)
        .Req("PushForceCoef", &D::PushForceCoef)
        .Req("BattleCellDistance", &D::BattleCellDistance)
        .Req("BulletSpeed", &D::BulletSpeed)
        .Req("ExpByEnemyMultiplier", &D::ExpByEnemyMultiplier)
        .Req("BackgroundOffset", &D::BackgroundOffset)
        .Opt("ShootingLineOffset", &D::ShootingLineOffset)
        .Opt("ShootingLineSpeed", &D::ShootingLineSpeed)
        .Req("ProjectileSpeed", &D::ProjectileSpeed)
        .Req("CurrencyByBlockLevel", &D::CurrencyByBlockLevel)
        .Req("InvertedGun", &D::InvertedGun)
        .Req("SpeedUpScale", &D::SpeedUpScale)
        .Opt("TimeToDropItem", &D::TimeToDropItem)
        .Req("TimeToDespawnDeadBody", &D::TimeToDespawnDeadBody)
        .Req("TimeToResetDailyyTasks", &D::TimeToResetDailyyTasks)
        .Req("DespawnVfxTime", &D::DespawnVfxTime)
        .Req("HideWorldUiTime", &D::HideWorldUiTime)
        .Req("ReloadTime", &D::ReloadTime)
        .Req("MultiGateReloadTime", &D::MultiGateReloadTime)
        .Req("HeroTurnDelayTime", &D::HeroTurnDelayTime)
        .Req("ShowSpeedUpPanelTime", &D::ShowSpeedUpPanelTime)
        .Opt("OfflineTimeHourCap", &D::OfflineTimeHourCap)
        .Req("StartMoney", &D::StartMoney)
        .Req("LevelMultiCoef", &D::LevelMultiCoef)
        .Req("LevelBaseCoef", &D::LevelBaseCoef)
        .Req("ProjectilesInDrum", &D::ProjectilesInDrum)
        .Opt("WorldDifficultyMultiplier", &D::WorldDifficultyMultiplier)
        .Req("RandomSpawnOrGenerateShootingLevelValue", &D::RandomSpawnOrGenerateShootingLevelValue)
        .Req("SafeHealth", &D::SafeHealth)
        .Req("LevelToOpenGearTab", &D::LevelToOpenGearTab)
        .Opt("LaunchDropItemForce", &D::LaunchDropItemForce)
        .Req("ExplosionRadius", &D::ExplosionRadius)
        .Opt("ExplosionForce", &D::ExplosionForce)
        .Opt("DropItemSpeed", &D::DropItemSpeed)
        .Req("DebugProjectilesAmount", &D::DebugProjectilesAmount)
        .Req("IsTestUpgrades", &D::IsTestUpgrades);
    // The reader uses `f` by reference, which holds because Members calls its readers before it
    // returns.
    Members(
        j, {{"BalanceData", [&](const Json& v) { ReadRecord(_sink, v, _t.Balance, f, At("BalanceData")); }}});
}

// The path passed in is left unused; the reader builds the same one from the table name.
void Loader::ReadTemperature(const Json& j, ::Data::GameTemperatureData& out, const Path&) {
    using D = ::Data::GameTemperatureData;
    Fields<D> f;
    f.Req("Randomize", &D::Randomize)
        .Req("HeroHp", &D::HeroHp)
        .Req("BoughtUpgrades", &D::BoughtUpgrades)
        .Req("WinsAmount", &D::WinsAmount)
        .Req("LoosesAmount", &D::LoosesAmount)
        .Req("IsLastBattleWasFailed", &D::IsLastBattleWasFailed)
        .Req("HeroLevel", &D::HeroLevel)
        .Req("BattleCurrency", &D::BattleCurrency)
        .Req("ShootingLevelCurrency", &D::ShootingLevelCurrency)
        .Req("Projectiles", &D::Projectiles)
        .Req("ShootingLevelRewardPercent", &D::ShootingLevelRewardPercent)
        .Req("CureInWorld", &D::CureInWorld);
    Members(j, {{"GameTemperatureData",
                 [&](const Json& v) { ReadRecord(_sink, v, out, f, At("GameTemperatureData")); }}});
}

// Reads the two mixer names and the five sound lists. All five lists share one field table, so a
// field added to it applies to every list.
void Loader::ReadAudio(const Json& j) {
    Fields<Sound> sf;
    sf.Req("name", &Sound::name)
        .Req("clip", &Sound::clip)
        .Opt("volume", &Sound::volume)
        .Opt("volumeVariance", &Sound::volumeVariance)
        .Opt("pitch", &Sound::pitch)
        .Opt("pitchVariance", &Sound::pitchVariance)
        .Opt("loop", &Sound::loop)
        .Req("mixer", &Sound::mixer);
    auto& a = _t.Audio;
    auto list = [&](const char* name, std::vector<Sound>& out) {
        // `name` is captured by value because the reader runs after this helper has returned and
        // its parameter is gone. `out` may stay a reference, since it is bound to a list inside
        // the audio table, which lives on.
        return std::pair<std::string, std::function<void(const Json&)>>{
            name, [&, name](const Json& v) {
                List<Sound>(v, name, out, [&](const Json& r, Sound& d, const Path& at) {
                    ReadRecord(_sink, r, d, sf, at);
                });
            }};
    };
    Members(j, {{"musicMixer",
                 [&](const Json& v) { ContentJson::Read(_sink, v, a.musicMixer, At("musicMixer")); }},
                {"effectsMixer",
                 [&](const Json& v) { ContentJson::Read(_sink, v, a.effectsMixer, At("effectsMixer")); }},
                list("sounds", a.sounds),
                list("soundtrackSounds", a.soundtrackSounds),
                list("uiSounds", a.uiSounds),
                list("shootingLevelSounds", a.shootingLevelSounds),
                list("battleSounds", a.battleSounds)});
}

// Reads either items.json or gear.json; both add to the one ItemDatabase. Unlike List it does not
// clear first, because the second file would then wipe out the items of the first. Loading again
// into filled tables would therefore report each Id as repeated.
void Loader::ReadItems(const Json& j, const std::string& table) {
    if (!j.is_array()) {
        _sink.Error(At(table), "wrong type: expected a list, found " + TypeName(j));
        return;
    }
    // The field tables of each kind of item, made once for the whole list. Only gear is bought up
    // by level; other items may leave out their price curve.
    auto base = [](auto& fields, bool priced) -> auto& {
        fields.Req("Id", &Equip::ItemData::Id)
            .Req("ItemType", &Equip::ItemData::ItemType)
            .Req("Rarity", &Equip::ItemData::Rarity)
            .Req("ItemName", &Equip::ItemData::ItemName);
        if (priced)
            fields.Req("Price", &Equip::ItemData::Price);
        else
            fields.Opt("Price", &Equip::ItemData::Price);
        return fields.Req("ItemSprite", &Equip::ItemData::ItemSprite);
    };
    using Gear = Equip::EquipmentItemData;
    using Scroll = Equip::ScrollItemData;
    // Shared by the list of bonuses and the single set bonus of a gear record. It must be declared
    // before gearFields, whose readers hold a reference to it.
    Fields<Gear::StatBonus> bonusFields;
    bonusFields.Req("Rarity", &Gear::StatBonus::Rarity)
        .Custom("StatData", true,
                [this](Sink&, const Json& s, Gear::StatBonus& r, const Path& sp) {
                    return ReadStatRef(s, r.StatData, sp);
                })
        .Req("StatModifier", &Gear::StatBonus::StatModifier)
        .Req("Description", &Gear::StatBonus::Description);
    Fields<Gear> gearFields;
    base(gearFields, true)
        .Req("EquipmentType", &Gear::EquipmentType)
        .Req("SetType", &Gear::SetType)
        .Req("Levels", &Gear::Levels)
        .Req("StartFromThisWorld", &Gear::StartFromThisWorld)
        .Req("Scrolls", &Gear::Scrolls)
        .Opt("BasicStatModifierFill", &Gear::BasicStatModifierFill)
        .Req("BasicStatType", &Gear::BasicStatType)
        .Req("BasicStatModifier", &Gear::BasicStatModifier)
        .Custom("Bonuses", true,
                [&bonusFields](Sink& s, const Json& v, Gear& r, const Path& p) {
                    return ReadRecordList(s, v, r.Bonuses, bonusFields, p);
                })
        .Custom("SetBonus", true, [&bonusFields](Sink& s, const Json& v, Gear& r, const Path& p) {
            return ReadRecord(s, v, r.SetBonus, bonusFields, p);
        });
    Fields<Scroll> scrollFields;
    base(scrollFields, false).Req("EquipmentType", &Scroll::EquipmentType);
    Fields<Equip::ItemData> plainFields;
    base(plainFields, false);

    for (size_t i = 0; i < j.size(); ++i) {
        const Json& r = j[i];
        Path at = At(table + "[" + std::to_string(i) + "]");
        // Adds the Id to the path when it can be had, giving for example "Gear[4] 'boots'", which
        // is easier to find in a long list than a bare position. The Id is checked to be there and
        // to be a string before it is taken, as this runs before the record itself has been
        // checked.
        if (r.is_object() && r.contains("Id") && r["Id"].is_string())
            at = At(table + "[" + std::to_string(i) + "] '" + r["Id"].get<std::string>() + "'");
        // A record without an ItemType is read as a plain item, so its other fields are still
        // checked; the missing type is reported because plainFields requires it.
        ItemType type = ItemType::Coin;
        if (!r.is_object()) {
            _sink.Error(at, "wrong type: expected an object, found " + TypeName(r));
            continue;
        }
        // The type is needed before the record is read, since it decides which class to make and
        // which field table applies.
        if (auto it = r.find("ItemType"); it != r.end())
            ContentJson::Read(_sink, *it, type, at.WithField("ItemType"));

        std::unique_ptr<Equip::ItemData> item;
        // The record is read while the pointer still has its own class, because the gear and
        // scroll fields are out of reach through the base pointer.
        if (type == ItemType::Equip) {
            auto gear = std::make_unique<Gear>();
            ReadRecord(_sink, r, *gear, gearFields, at);
            item = std::move(gear);
        } else if (type == ItemType::Scroll) {
            auto scroll = std::make_unique<Scroll>();
            ReadRecord(_sink, r, *scroll, scrollFields, at);
            item = std::move(scroll);
        } else {
            item = std::make_unique<Equip::ItemData>();
            ReadRecord(_sink, r, *item, plainFields, at);
        }
        // Checked before the item is added, as it would otherwise find itself. An empty Id is left
        // out of the check, so that several records without one do not also count as repeats. A
        // repeated item is reported but still added.
        if (!item->Id.empty() && _t.Static.FindItem(item->Id))
            _sink.Error(at.WithField("Id"), "repeated key " + Quote(item->Id) + " in ItemDatabase");
        // Each item is its own heap object, so item pointers handed out earlier stay good while
        // the database grows.
        _t.Static.ItemDatabase.push_back(std::move(item));
    }
}

// Reads the single values, small lists and lookup tables of static.json. The items must be loaded
// by now, because the scroll table and the four item fields are resolved to item pointers here.
void Loader::ReadStaticMisc(const Json& j) {
    auto& s = _t.Static;
    // Makes the name and reader pair for a member that needs no special handling. The JSON name is
    // copied into the reader, which outlives this call, while `out` is bound to a member of the
    // static data.
    auto field = [&](const char* name, auto& out) {
        return std::pair<std::string, std::function<void(const Json&)>>{
            name, [&, name](const Json& v) { ContentJson::Read(_sink, v, out, At(name)); }};
    };
    // Like `field`, but the JSON value is an item id and the result a pointer to that item.
    auto itemRef = [&](const char* name, Equip::ItemData*& out) {
        return std::pair<std::string, std::function<void(const Json&)>>{
            name, [&, name](const Json& v) { ReadItemRef(v, out, At(name)); }};
    };
    using P = PrefabData;
    Fields<P> pf;
    pf.Req("EmptyPrefab", &P::EmptyPrefab)
        .Req("EarnInfoPrefab", &P::EarnInfoPrefab)
        .Req("BattleViewPrefab", &P::BattleViewPrefab)
        .Req("ShootingLevelViewPrefab", &P::ShootingLevelViewPrefab)
        .Req("DropBulletPrefab", &P::DropBulletPrefab)
        .Req("DropCurrencyPrefab", &P::DropCurrencyPrefab)
        .Req("DropItemPrefab", &P::DropItemPrefab)
        .Req("ProjectilePrefab", &P::ProjectilePrefab)
        .Req("WeddingPrefab", &P::WeddingPrefab)
        .Req("PointerPrefab", &P::PointerPrefab)
        .Req("HeroPrefab", &P::HeroPrefab)
        .Req("HitBlockVfxPrefab", &P::HitBlockVfxPrefab)
        .Req("BloodVfxPrefab", &P::BloodVfxPrefab)
        .Req("DeathVfxPrefab", &P::DeathVfxPrefab)
        .Req("UpgradeHeroVfxPrefab", &P::UpgradeHeroVfxPrefab)
        .Req("ProjectileHitVfxPrefab", &P::ProjectileHitVfxPrefab)
        .Req("SpawnBulletVfxPrefab", &P::SpawnBulletVfxPrefab)
        .Req("LifeStealVfxPrefab", &P::LifeStealVfxPrefab)
        .Req("PoisonVfxPrefab", &P::PoisonVfxPrefab)
        .Req("StunVfxPrefab", &P::StunVfxPrefab)
        .Req("DynamiteExplosionVfxPrefab", &P::DynamiteExplosionVfxPrefab)
        .Req("HealVfxPrefab", &P::HealVfxPrefab)
        .Req("DamageWorldUiPrefab", &P::DamageWorldUiPrefab)
        .Req("WorldUiPrefab", &P::WorldUiPrefab)
        .Req("AddCurrencyWorldUiPrefab", &P::AddCurrencyWorldUiPrefab)
        .Req("PoolPrefabData", &P::PoolPrefabData);
    Fields<PriceRow> spf;
    spf.Req("SumPrice", &PriceRow::SumPrice).Req("DifficultyLevel", &PriceRow::DifficultyLevel);
    Members(j,
            {{"PrefabData", [&](const Json& v) { ReadRecord(_sink, v, s.PrefabData, pf, At("PrefabData")); }},
             field("AlwaysLoadWorldId", s.AlwaysLoadWorldId),
             field("AllShootingLevels", s.AllShootingLevels),
             {"AllShootingLevelPrices",
              [&](const Json& v) {
                  // Made before reading so that an empty list in the file still counts as a list
                  // that was given.
                  Prices.emplace();
                  List<PriceRow>(
                      v, "AllShootingLevelPrices", *Prices,
                      [&](const Json& r, PriceRow& d, const Path& at) { ReadRecord(_sink, r, d, spf, at); });
                  // List leaves its output empty for a wrong type, which would look like a list
                  // with no prices. Without a value here, CompleteTables leaves the price records
                  // as they were.
                  if (!v.is_array()) Prices.reset();
              }},
             field("RarityColors", s.RarityColors),
             field("RaritySlots", s.RaritySlots),
             field("UpgradeCardSprites", s.UpgradeCardSprites),
             field("SafeSkins", s.SafeSkins),
             field("OpenSafeSkins", s.OpenSafeSkins),
             {"ScrollsItemData",
              [&](const Json& v) {
                  if (!v.is_object()) {
                      _sink.Error(At("ScrollsItemData"),
                                  "wrong type: expected an object, found " + TypeName(v));
                      return;
                  }
                  // Rebuilt from nothing, so a type that is no longer in the file does not keep
                  // its old scroll.
                  s.ScrollsItemData.Clear();
                  for (auto it = v.begin(); it != v.end(); ++it) {
                      EquipmentType type{};
                      std::string problem;
                      if (!ReadKey(it.key(), type, problem)) {
                          _sink.Error(At("ScrollsItemData"), problem);
                          continue;
                      }
                      Equip::ItemData* item = nullptr;
                      const Path at{_file, "ScrollsItemData", it.key()};
                      // An unknown item has been reported by ReadItemRef; skipping it keeps null
                      // pointers out of the table and makes `item` sound to use below.
                      if (!ReadItemRef(it.value(), item, at)) continue;
                      // An item of another kind is reported, yet it is still stored on the next
                      // line.
                      if (item->ItemType != ItemType::Scroll)
                          _sink.Error(at, "item " + Quote(item->Id) + " is not a scroll");
                      s.ScrollsItemData[type] = item;
                  }
              }},
             itemRef("CrystalItemData", s.CrystalItemData),
             itemRef("CoinItemData", s.CoinItemData),
             itemRef("ExtraShootItemData", s.ExtraShootItemData),
             itemRef("HealItemData", s.HealItemData),
             {"BigSkins",
              [&](const Json& v) {
                  // The file holds plain lists of numbers by key, while the table wraps each list
                  // in a record with a Value. So {"1": [4, 5]} is first read as key 1 with the
                  // list 4, 5, and that list is then copied into BigSkins[1].Value.
                  TableMap<int, std::vector<int>> raw;
                  ContentJson::Read(_sink, v, raw, At("BigSkins"));
                  s.BigSkins.Clear();
                  for (auto& [k, list] : raw) s.BigSkins[k].Value = list;
              }},
             {"AxeSkins",
              [&](const Json& v) {
                  // The same two steps as for BigSkins.
                  TableMap<int, std::vector<int>> raw;
                  ContentJson::Read(_sink, v, raw, At("AxeSkins"));
                  s.AxeSkins.Clear();
                  for (auto& [k, list] : raw) s.AxeSkins[k].Value = list;
              }},
             field("TutorDependenceByStep", s.TutorDependenceByStep),
             field("NewPositionByCurrentPositions", s.NewPositionByCurrentPositions),
             field("GroundTag", s.GroundTag),
             field("RaycastMask", s.RaycastMask),
             field("PlayerMask", s.PlayerMask),
             field("BlocksMask", s.BlocksMask)});
}

// Used for the AllUpgrades table and also for the mutations of an enemy, so a field made required
// here becomes required in characters.json too.
void Loader::ReadUpgrade(const Json& j, ::Data::UpgradeData& out, const Path& at) {
    using D = ::Data::UpgradeData;
    Fields<D> f;
    f.Req("UpgradeType", &D::UpgradeType)
        .Req("RarityLevel", &D::RarityLevel)
        .Req("IsHealUpgrade", &D::IsHealUpgrade)
        .Req("IsGameChanger", &D::IsGameChanger)
        .Req("IsTesting", &D::IsTesting)
        .Req("IsNotForBossFight", &D::IsNotForBossFight)
        .Opt("IsHaveStat", &D::IsHaveStat)
        .Req("StatType", &D::StatType)
        .Req("StatModifier", &D::StatModifier)
        .Req("IsOnlyForNextBattle", &D::IsOnlyForNextBattle)
        .Req("UpgradeName", &D::UpgradeName)
        .Req("UpgradeDescription", &D::UpgradeDescription)
        .Req("UpgradeSprite", &D::UpgradeSprite)
        .Req("MaxLevel", &D::MaxLevel)
        .Req("BasePrice", &D::BasePrice)
        .Req("PriceProgressionCoef", &D::PriceProgressionCoef);
    ReadRecord(_sink, j, out, f, at);
}

// Reads one enemy, whether it is the boss or an element of AllEnemies. Three of its fields are
// nested lists or maps that need readers of their own; the others are plain.
void Loader::ReadEnemy(const Json& j, ::Data::EnemyData& out, const Path& at) {
    using D = ::Data::EnemyData;
    using M = ::Data::MultipliersByLevel;
    Fields<D> f;
    f.Req("Stats", &D::Stats)
        .Req("BulletPrefab", &D::BulletPrefab)
        .Req("Prefab", &D::Prefab)
        .Req("EnemyType", &D::EnemyType)
        .Req("IsBoss", &D::IsBoss)
        .Opt("Level", &D::Level)
        .Req("Experience", &D::Experience)
        .Custom("Mutations", true,
                [this](Sink& s, const Json& v, D& r, const Path& p) {
                    if (!v.is_array()) {
                        s.Error(p, "wrong type: expected a list, found " + TypeName(v));
                        return false;
                    }
                    // Emptied first, so the result holds just what the file lists.
                    r.Mutations.clear();
                    for (size_t i = 0; i < v.size(); ++i) {
                        ::Data::UpgradeData u;
                        // Each mutation is a full upgrade record with its index added to the path,
                        // so an error points to the one element.
                        ReadUpgrade(v[i], u, p.WithIndex(i));
                        r.Mutations.push_back(u);
                    }
                    // True means that the list itself was read. Errors within a mutation are
                    // already in the report, and the mutation is kept all the same.
                    return true;
                })
        .Custom("MultiplierByLevels", true,
                [](Sink& s, const Json& v, D& r, const Path& p) {
                    Fields<M> mf;
                    mf.Req("HpAutoLevelingMultiplier", &M::HpAutoLevelingMultiplier)
                        .Req("AttackAutoLevelingMultiplier", &M::AttackAutoLevelingMultiplier)
                        .Opt("DeffenceAutoLevelingMultiplier", &M::DeffenceAutoLevelingMultiplier);
                    return ReadRecordList(s, v, r.MultiplierByLevels, mf, p);
                })
        .Req("AttackAnimationName", &D::AttackAnimationName)
        .Custom("LevelSkins", true, [](Sink& s, const Json& v, D& r, const Path& p) {
            TableMap<int, std::vector<int>> raw;
            // On failure it leaves before the clear, so the skins stay as they were.
            if (!ContentJson::Read(s, v, raw, p)) return false;
            r.LevelSkins.Clear();
            for (auto& [k, list] : raw) r.LevelSkins[k].Value = list;
            return true;
        });
    ReadRecord(_sink, j, out, f, at);
}

// Reads one reward, which is a list of entries each naming an item. It serves the completed,
// failed and safe reward tables, and needs the items to be loaded.
void Loader::ReadRewardData(const Json& j, Equip::RewardData& out, const Path& at) {
    using R = Equip::RewardItemData;
    // The entry fields live outside the reader below, which uses them by reference; both are done
    // with when this call ends.
    Fields<R> lf;
    lf.Custom("ItemData", true,
              [this](Sink&, const Json& v, R& r, const Path& p) { return ReadItemRef(v, r.ItemData, p); })
        .Req("Amount", &R::Amount)
        .Req("Rarity", &R::Rarity)
        .Req("DropChance", &R::DropChance);
    Fields<Equip::RewardData> f;
    f.Custom("Rewards", true, [&](Sink& s, const Json& v, Equip::RewardData& r, const Path& p) {
        return ReadRecordList(s, v, r.Rewards, lf, p);
    });
    ReadRecord(_sink, j, out, f, at);
}

// Works in two steps, because a task may depend on one that comes later in the file. The first
// step reads the tasks and notes the Ids they depend on, the second turns those Ids into pointers.
void Loader::ReadTasks(const Json& j) {
    auto& s = _t.Static;
    // Runs parallel to s.Tasks: entry i is the Id that task i depends on.
    std::vector<int> dependencies;
    Members(j, {{"Tasks", [&](const Json& v) {
                     using D = ::Data::TaskData;
                     List<D>(v, "Tasks", s.Tasks, [&](const Json& r, D& d, const Path& at) {
                         // Stands for "no dependency" and stays when the optional field is left
                         // out, so a task with a negative Id cannot be depended on.
                         int dependency = -1;
                         Fields<D> f;
                         f.Req("Id", &D::Id)
                             .Req("TaskType", &D::TaskType)
                             .Req("PointId", &D::PointId)
                             .Req("IsCameraMovingToPoint", &D::IsCameraMovingToPoint)
                             .Req("IsArrowNavigationNeeded", &D::IsArrowNavigationNeeded)
                             .Req("cameraType", &D::cameraType)
                             .Req("TaskDescriptionText", &D::TaskDescriptionText)
                             .Req("GoalValue", &D::GoalValue)
                             .Req("HasTaskDependency", &D::HasTaskDependency)
                             .Req("Reward", &D::Reward)
                             .Custom("DependencyTask", false,
                                     [&](Sink& sk, const Json& dv, D&, const Path& p) {
                                         return ContentJson::Read(sk, dv, dependency, p);
                                     });
                         ReadRecord(_sink, r, d, f, at);
                         // Added for each record, even a faulty one, since List keeps those too
                         // and the two lists must stay in step.
                         dependencies.push_back(dependency);
                     });
                 }}});
    // Dependencies name another task by its Id.
    for (size_t i = 0; i < s.Tasks.size() && i < dependencies.size(); ++i) {
        if (dependencies[i] < 0) continue;
        // With Id 7 in Tasks[0] and a DependencyTask of 7 in Tasks[1], the second task ends up
        // pointing to the first. The pointers go into the vector itself, so they are taken only
        // now that it has stopped growing, and Tasks must not be resized or copied elsewhere on
        // the strength of them.
        for (const auto& t : s.Tasks)
            if (t.Id == dependencies[i]) s.Tasks[i].DependencyTask = &t;
        if (!s.Tasks[i].DependencyTask)
            _sink.Error({_file, "Tasks[" + std::to_string(i) + "]", "DependencyTask"},
                        "no task with Id " + std::to_string(dependencies[i]));
    }
}

}  // namespace

// Starts reading the raw files in the background and returns without waiting for them. The caller
// has to keep the result alive until the load that uses it is done.
std::unique_ptr<ContentTablesRead> StartReadingContentTables(const std::string& contentFolder) {
    auto read = std::make_unique<ContentTablesRead>();
    read->ContentFolder = contentFolder;
    const auto& names = ContentTableFiles();
    // Sized before the jobs start, because they write through a pointer to the elements and a
    // later resize would move those.
    read->Files.resize(names.size());
    const std::filesystem::path dir = std::filesystem::path(contentFolder) / "tables";
    // The pointer stays right after the return, as only the owner of the object changes hands and
    // not the object. `names` refers to a static list, so it outlives the jobs.
    read->Jobs =
        engine::BackgroundJobs(names.size(), [files = read->Files.data(), dir, &names](std::size_t i) {
            // Each job writes just the slot of its own index, so the jobs need no lock between
            // them.
            files[i] = ContentJson::ReadFile((dir / names[i]).string());
        });
    return read;
}

namespace {

// What may run on a helper thread: the files read into the tables (nothing in them is a scene
// object). False without a tables folder.
bool ReadTables(const std::string& contentFolder, ContentTables& tables, ContentTablesRead* read,
                ContentReport& report, std::optional<std::vector<PriceRow>>& prices) {
    // Checked up front so that a wrong folder gives one clear error rather than one for each table
    // file.
    if (!std::filesystem::is_directory(std::filesystem::path(contentFolder) / "tables")) {
        report.Errors.push_back({contentFolder, "", "", "no tables folder in the content folder"});
        return false;
    }
    Loader loader(tables, report);
    // Contents read ahead are used only if they come from this same folder. The comparison is by
    // text, so "data" and "data/" count as different; the files are then simply read again.
    loader.LoadAll(contentFolder, read && read->ContentFolder == contentFolder ? read : nullptr);
    // The loader ends with this function, so its price rows are handed out for CompleteTables to
    // use.
    prices = std::move(loader.Prices);
    return true;
}

// The rest, on the main thread: the price records made, then the rules checked.
void CompleteTables(ContentTables& tables, ContentReport& report,
                    const std::optional<std::vector<PriceRow>>& prices) {
    // No value means that the file had no usable price list, and the records are then left alone.
    // An empty list does have a value and clears them.
    if (prices) {
        auto& out = tables.Static.AllShootingLevelPrices;
        out.clear();
        for (const PriceRow& row : *prices) {
            ::Data::ShootingLevelPriceCalculate record;
            record._sumPrice = row.SumPrice;
            record._difficultyLevel = row.DifficultyLevel;
            out.push_back(std::move(record));
        }
    }
    // Comes last, when the tables and the price records are in place. It also runs when reading
    // found errors, so the report can name both kinds at once.
    CheckContentRules(tables, report);
}

// Logs a limited number of errors per file and then the full count, and returns whether the report
// is free of errors. The count comes from the whole list, so it can be higher than the number of
// lines above it.
bool LogReport(const std::string& contentFolder, const ContentReport& report) {
    for (const auto& line : report.ErrorLines(kLoggedErrorsPerFile)) engine::Log::Error("Content: " + line);
    if (!report.Ok())
        engine::Log::Error(engine::Str("Content: ", report.Errors.size(), " error(s) in ", contentFolder,
                                       "; the game cannot start"));
    return report.Ok();
}

}  // namespace

// Does both halves on the calling thread. That has to be the main thread, because the price
// records made in the second half are scene components. Without a tables folder the second half is
// left out.
ContentReport LoadContentTables(const std::string& contentFolder, ContentTables& tables,
                                ContentTablesRead* read) {
    ContentReport report;
    std::optional<std::vector<PriceRow>> prices;
    if (ReadTables(contentFolder, tables, read, report, prices)) CompleteTables(tables, report, prices);
    return report;
}

// The same load for a caller that needs just a yes or no; the details go to the log and the report
// is dropped.
bool LoadContentTablesOrLog(const std::string& contentFolder, ContentTables& tables,
                            ContentTablesRead* read) {
    return LogReport(contentFolder, LoadContentTables(contentFolder, tables, read));
}

// What the helper thread and Finish share. The helper writes it and Finish reads it only after
// waiting, so it needs no lock.
struct ContentTablesLoad::State {
    std::string ContentFolder;
    // Not owned: the tables must outlive the load, as the helper thread writes into them.
    ContentTables* Tables;
    ContentReport Report;
    std::optional<std::vector<PriceRow>> Prices;
    // Stays false when there is no tables folder, which tells Finish that there is nothing to
    // complete.
    bool Read = false;
};

// Starts the reading half on a helper thread at once. From here until Finish has waited, the
// caller must leave the tables alone and keep `read`, if given, alive.
ContentTablesLoad::ContentTablesLoad(const std::string& contentFolder, ContentTables& tables,
                                     ContentTablesRead* read)
    : _state(std::make_unique<State>()) {
    _state->ContentFolder = contentFolder;
    _state->Tables = &tables;
    // The job gets the address of the heap state rather than of this object, and the state is
    // filled in before the job starts.
    _jobs = engine::BackgroundJobs(1, [state = _state.get(), read](std::size_t) {
        state->Read = ReadTables(state->ContentFolder, *state->Tables, read, state->Report, state->Prices);
    });
}

// Defined here, where State is a complete type, because the unique_ptr needs that to delete it.
ContentTablesLoad::~ContentTablesLoad() = default;

// Ends the load and tells whether the game can start. Call it once and on the main thread, since
// it makes the scene records; a second call would make them and run the rules again.
bool ContentTablesLoad::Finish() {
    // Until this returns the helper may still be writing the state and the tables, so nothing
    // below may move above it.
    _jobs.Wait();
    if (_state->Read) CompleteTables(*_state->Tables, _state->Report, _state->Prices);
    return LogReport(_state->ContentFolder, _state->Report);
}

}  // namespace Client::Data
