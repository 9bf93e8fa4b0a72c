/*
 * Checks the loaded tables for gaps that the loot code would run into during a level and collects
 * a message for each one found. Each check runs whatever the earlier ones found, so a single call
 * reports the gaps together, in the order of the checks. An empty result means that none of these
 * checks failed. The tables are only read, never repaired.
 */
#include "shooting/loot/loot_content.h"

#include "data/static/balance_data.h"
#include "data/static/enum_names.h"
#include "data/static/static_data.h"

namespace Client {

namespace {

using Data::Rarity;

// What Utility.GetRandomSafe and GetRandomRarity can draw.
constexpr Rarity SafeRarities[] = {Rarity::Common, Rarity::Uncommon, Rarity::Rare};
constexpr Rarity ItemRarities[] = {Rarity::Common, Rarity::Uncommon,  Rarity::Rare,
                                   Rarity::Epic,   Rarity::Legendary, Rarity::Mythical};

std::string Name(Rarity rarity) {
    return Data::EnumToString(rarity);
}

}  // namespace

std::vector<std::string> LootContentProblems(const Data::StaticData& tables,
                                             const ::Data::BalanceData& balance) {
    std::vector<std::string> problems;
    for (Rarity rarity : SafeRarities) {
        const std::string what = " has no entry for the safe rarity " + Name(rarity);
        // SafeHealth is indexed by the rarity's numeric value, so its size must exceed that value:
        // a rarity of value 2 needs at least three entries. The skin and reward tables are looked
        // up by key instead.
        if (static_cast<std::size_t>(rarity) >= balance.SafeHealth.size())
            problems.push_back("tables/balance.json: SafeHealth" + what);
        if (!tables.SafeSkins.Find(rarity)) problems.push_back("tables/static.json: SafeSkins" + what);
        if (!tables.OpenSafeSkins.Find(rarity))
            problems.push_back("tables/static.json: OpenSafeSkins" + what);
        if (!tables.SafeRewards.Find(rarity)) problems.push_back("tables/rewards.json: SafeRewards" + what);
    }
    for (Rarity rarity : ItemRarities)
        if (!tables.RarityColors.Find(rarity))
            problems.push_back("tables/static.json: RarityColors has no colour for the rarity " +
                               Name(rarity));
    if (tables.ScrollsItemData.empty()) problems.push_back("tables/static.json: ScrollsItemData is empty");
    if (!tables.HealItemData) problems.push_back("tables/static.json: HealItemData is missing");
    if (!tables.ExtraShootItemData) problems.push_back("tables/static.json: ExtraShootItemData is missing");
    // Gear and other items share one database, so the record's dynamic type decides which file the
    // message names.
    for (const auto& item : tables.ItemDatabase)
        if (item->ItemSprite.empty())
            problems.push_back(std::string(dynamic_cast<const Data::Equip::EquipmentItemData*>(item.get())
                                               ? "tables/gear.json: the gear "
                                               : "tables/items.json: the item ") +
                               item->Id + " has no ItemSprite");
    return problems;
}

}  // namespace Client
