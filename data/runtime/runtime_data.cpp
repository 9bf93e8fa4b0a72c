/*
 * Answers questions about the current run from the player's save, the static tables and the
 * balance data, all reached through the shared data object. The world shape is worked out anew
 * from the saved indices at each call: the wave count decides which wave is last, that sets the
 * number of battles, and that decides the last battle and the boss battle. The badge queries
 * compare the save with prices and level limits without changing either. Gear level-up checks also
 * need the inventories that InitInventories builds; until then IsHasNewGear relies on the saved
 * new-item flag alone.
 */
#include "data/runtime/runtime_data.h"

#include <algorithm>
#include <climits>
#include <map>
#include <stdexcept>
#include <utility>

#include "data/curves/experience.h"
#include "data/player/player_data.h"
#include "data/runtime/meta_upgrade_grid.h"
#include "data/shared/shared_data.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/ecs/world.h"

namespace Data {

using Client::Data::Equip::EquipmentItemData;
using Client::Data::Equip::ItemData;
using StatsComponent = Assets::Scripts::ECS::_Features::Stats::Stats;

namespace {
constexpr int InventoryCapacity = 1000;
constexpr int MaxWavesAmount = 20;
constexpr int FirstWorldWavesAmount = 3;
}  // namespace

RuntimeData::~RuntimeData() = default;

// The method is const but hands out a mutable reference, so callers can change the save through
// it. A missing object throws instead of being dereferenced.
PlayerData& RuntimeData::Player() const {
    if (!SharedData || !SharedData->PlayerData) throw std::logic_error("RuntimeData: no player data");
    return *SharedData->PlayerData;
}

Client::Data::StaticData& RuntimeData::Static() const {
    if (!SharedData || !SharedData->StaticData) throw std::logic_error("RuntimeData: no static data");
    return *SharedData->StaticData;
}

BalanceData& RuntimeData::Balance() const {
    if (!SharedData || !SharedData->BalanceData) throw std::logic_error("RuntimeData: no balance data");
    return *SharedData->BalanceData;
}

const GameTemperatureData& RuntimeData::Weights() const {
    return Static().GameTemperatureData;
}

void RuntimeData::InitInventories() {
    auto& player = Player();
    auto& database = Static().ItemDatabase;
    // The equipment refers to the inventory: drop it first when rebuilding.
    Equipment.reset();
    Inventory =
        std::make_unique<Client::Data::Core::Inventory>(player.HeroInventory, database, InventoryCapacity);
    // Equipment is given *Inventory, so the inventory has to exist first.
    Equipment = std::make_unique<Client::Data::Core::Equipment>(player.HeroEquipment, *Inventory, database);
    // Set after both constructions succeed, so an exception in either one does not raise the flag.
    InventoriesReady = true;
}

// --- World shape ---

int RuntimeData::WavesAmount() const {
    // EventWorldIdx 0 gives 3 waves; from 17 on the count stays at 20.
    return std::min(Player().EventWorldIdx + FirstWorldWavesAmount, MaxWavesAmount);
}

bool RuntimeData::IsLastWave() const {
    return Player().WaveIdx >= WavesAmount() - 1;
}

int RuntimeData::BattlesAmount() const {
    // The last wave overrides the pattern: a world of 3 waves has 1, 2 and then 3 battles.
    if (IsLastWave()) return 3;
    // Waves repeat the pattern 1, 2, 2 battles.
    return Player().WaveIdx % 3 == 0 ? 1 : 2;
}

bool RuntimeData::IsLastBattle() const {
    return Player().BattleIdx >= BattlesAmount() - 1;
}

// With 3 battles this turns true at BattleIdx 3, where IsLastBattle, true from 2 on, still holds.
bool RuntimeData::IsLastBattlePlusOne() const {
    return Player().BattleIdx >= BattlesAmount();
}

bool RuntimeData::IsFirstBattle() const {
    return Player().BattleIdx == 0;
}

bool RuntimeData::IsWorldBossBattle() const {
    return IsLastWave() && IsLastBattle();
}

// --- Hero, experience, spending ---

bool RuntimeData::IsHeroEntitySet() const {
    // Index 0 with generation 0 stands for no entity. A set entity may still be dead, which
    // HeroHpInPercent checks separately.
    return HeroEntity.Index != 0 || HeroEntity.Generation != 0;
}

float RuntimeData::HeroHpInPercent() const {
    engine::ecs::World* world = HeroEntity.GetWorld();
    if (!world || !world->IsAlive(HeroEntity))
        throw std::logic_error("RuntimeData.HeroHpInPercent: the hero entity is not alive");
    auto* stats = world->TryGet<StatsComponent>(HeroEntity);
    if (!stats) throw std::logic_error("RuntimeData.HeroHpInPercent: the hero has no stats");
    const auto* hp = stats->Value.Find(StatType::MaxHp);
    if (!hp) throw std::logic_error("RuntimeData.HeroHpInPercent: the hero has no MaxHp stat");
    // The result is a fraction, not a number out of 100: 50 of 200 gives 0.25.
    return hp->Value / hp->MaxValue;
}

int RuntimeData::ExperienceToLevel(int level) const {
    // The member of the same name hides the free function, so the call must be qualified.
    return ::Data::ExperienceToLevel(Balance(), level);
}

int RuntimeData::ExperienceToNextLevel() const {
    const int level = Player().HeroLevel;
    if (level == INT_MAX) return 0;  // no level above: the cap
    // The subtraction is done in long long because the difference of two ints can overflow int;
    // the result is then clamped back.
    const long long need = static_cast<long long>(ExperienceToLevel(level + 1)) - ExperienceToLevel(level);
    return static_cast<int>(std::clamp<long long>(need, INT_MIN, INT_MAX));
}

float RuntimeData::LevelProgress() const {
    const int next = ExperienceToNextLevel();
    // A step of zero or less counts as full, which also avoids dividing by zero. Otherwise 30
    // experience of 120 gives 0.25.
    return next > 0 ? std::clamp(Player().Experience / static_cast<float>(next), 0.0f, 1.0f) : 1.0f;
}

double RuntimeData::GetBoughtUpgradesPrice() const {
    const auto& upgrades = Static().AllUpgrades;
    double sum = 0.0;
    for (const auto& [type, level] : Player().UpgradesLevel) {
        if (level <= 0) continue;
        auto record = std::find_if(upgrades.begin(), upgrades.end(),
                                   [type = type](const UpgradeData& u) { return u.UpgradeType == type; });
        if (record == upgrades.end()) {
            engine::Log::Warning(engine::Str("GetBoughtUpgradesPrice: no in-run upgrade record of type ",
                                             Client::Data::EnumToString(type), "; its level is not counted"));
            continue;
        }
        // The price of the next level, as the record's own GetPrice reads it.
        sum += record->GetPriceAtLevel(level);
    }
    return sum;
}

// --- Badges ---

bool RuntimeData::IsCanBuyHeroUpgrade() const {
    const auto& player = Player();
    const auto& upgrades = Static().HeroMetaUpgradesModifiers;
    // Limits the columns to the records present, so upgrades[column] below stays in range.
    const int columns = std::min(MetaUpgradeGrid::Columns, static_cast<int>(upgrades.size()));
    if (columns == 0) return false;
    const int slots = static_cast<int>(player.BuyStateHeroMetaUpgrades.size());
    // The next purchasable slot is the first one of an open row not yet bought.
    for (int slot = 1; slot < slots; ++slot) {
        const int row = MetaUpgradeGrid::Row(slot);
        const int column = MetaUpgradeGrid::Column(slot);
        // Rows never decrease as slots rise, so the first locked row ends the search.
        if (!MetaUpgradeGrid::IsRowUnlocked(row, player.HeroLevel)) break;
        if (column >= columns || player.BuyStateHeroMetaUpgrades[slot]) continue;
        // The first open unbought slot alone decides. At hero level 2 with slots 1 to 4 bought,
        // slot 5 is tested: row 1, column 1.
        return upgrades[column].CanBuyItByLevelWith(row, player.Crystals);
    }
    return false;
}

bool RuntimeData::IsHasNewGear() const {
    const auto& player = Player();
    const bool canUpgrade = InventoriesReady && IsHaveItemForUpgrade();
    engine::Log::Info(engine::Str("IsHasNewGear ", player.IsWeHaveNewItem ? "True" : "False", " ",
                                  canUpgrade ? "True" : "False"));
    return player.IsWeHaveNewItem || canUpgrade;
}

// Inventory must already be built, since it is dereferenced unchecked here; IsHaveItemForUpgrade
// tests it before calling.
bool RuntimeData::CanLevelUp(const std::string& savedId, const std::string& soId) const {
    const auto* gear = dynamic_cast<const EquipmentItemData*>(Static().FindItem(soId));
    if (!gear) return false;  // the inventory holds gear only
    const auto* saved = Inventory->SavedInventory().Find(savedId);
    if (!saved) return false;
    // The level-up of the gear screen charges the costs at the current level and stops at the
    // maximum level of the item's rarity.
    if (saved->Level >= gear->Levels.At(saved->Rarity)) return false;
    // The same record is passed twice: as the item for the crystal price and as gear for the
    // scroll cost.
    return IsWeCanBuy(*gear, *gear, saved->Level);
}

bool RuntimeData::IsHaveItemForUpgrade() const {
    if (!Inventory) return false;
    bool any = false;
    for (const auto& item : Inventory->GetInventory())
        if (CanLevelUp(item.SavedId, item.SoId)) any = true;
    return any;
}

bool RuntimeData::IsWeCanBuy(const ItemData& item, const EquipmentItemData& equipItemData, int level) const {
    const auto& player = Player();
    const float price = item.Price.GetValueByLevel(level);
    const float scrolls = equipItemData.Scrolls.GetValueByLevel(level);
    // Scrolls are counted per equipment type, and a type without an entry counts as 0. Owning
    // exactly the cost is enough for both scrolls and crystals.
    const int* owned = player.ScrollEquipment.Find(equipItemData.EquipmentType);
    return scrolls <= static_cast<float>(owned ? *owned : 0) && player.Crystals >= price;
}

bool RuntimeData::IsHaveMerge() const {
    std::map<std::pair<std::string, Rarity>, int> counts;
    // Copies match on record and rarity, whatever their level: three Common copies at levels 0, 1
    // and 4 qualify, two Common and one of another rarity do not.
    for (const auto& [savedId, saved] : Player().HeroInventory)
        if (++counts[{saved.SoId, saved.Rarity}] >= 3) return true;
    return false;
}

}  // namespace Data
